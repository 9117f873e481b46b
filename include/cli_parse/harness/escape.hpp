#pragma once
// Escaping for the machine-readable reports. Case output is arbitrary bytes, so every
// function here also copes with text that is not valid UTF-8.

#include <string>
#include <string_view>

namespace cli_parse::harness {

/// `text` as the contents of a JSON string (without the quotes). Quote, backslash and the
/// C0 controls are escaped (short forms where JSON has them, else \u00XX), and so is 0x7F.
/// Each byte that is not part of valid UTF-8 becomes \uFFFD, so the result is always valid JSON.
std::string json_escape(std::string_view text);

/// `text` as an XML 1.0 attribute value (without the quotes). Markup characters and tab,
/// newline and carriage return become character references; the characters XML 1.0 forbids
/// (other C0 controls, U+FFFE, U+FFFF) and bytes that are not valid UTF-8 become U+FFFD.
std::string xml_escape(std::string_view text);

/// `text` as one or more complete CDATA sections: "]]>" is split across two sections, a carriage
/// return is a reference between two sections (inside one, a reader would make it a line feed), and
/// characters XML 1.0 forbids are replaced by U+FFFD as in `xml_escape`.
std::string xml_cdata(std::string_view text);

}  // namespace cli_parse::harness
