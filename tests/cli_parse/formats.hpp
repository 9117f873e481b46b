#pragma once
// Small strict readers for the machine-readable reports, so that tests check that the text really is
// JSON or XML rather than that it looks like it.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/expected.hpp"

namespace cli_parse_test {

/// A JSON scalar: null, true/false, a number or a string. The reports write nothing else.
using JsonScalar = std::variant<std::nullptr_t, bool, double, std::string>;

/// A flat JSON object: keys to scalars.
using JsonObject = std::map<std::string, JsonScalar, std::less<>>;

/// Parses `text` as exactly one JSON object whose values are scalars (surrounding blanks allowed).
/// Duplicate keys, trailing commas, raw control characters in strings and trailing text are errors.
support::Expected<JsonObject, std::string> parse_json_object(std::string_view text);

/// An XML element with its attributes (entities decoded), children, and text (CDATA included).
struct XmlElement {
  std::string name;
  std::map<std::string, std::string, std::less<>> attributes;
  std::vector<XmlElement> children;
  std::string text;
};

/// Parses `text` as an XML document: an optional `<?xml ...?>` declaration, then one root element
/// and nothing but blanks. Tags must balance, attribute values must be quoted, and `&` must begin
/// one of the five predefined entities or a character reference.
support::Expected<XmlElement, std::string> parse_xml_document(std::string_view text);

}  // namespace cli_parse_test
