#pragma once
// Strict little readers for the machine formats, so that tests check real well-formedness
// rather than the look of the text.
//
//   for (const test_support::JsonObject& event : test_support::json_lines(report)) ...

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli_parse/support/expected.hpp"

namespace test_support {

/// A JSON scalar; the reports only ever write flat objects of these.
using JsonValue = std::variant<std::nullptr_t, bool, double, std::string>;

/// A flat JSON object with its keys in the order written.
using JsonObject = std::vector<std::pair<std::string, JsonValue>>;

/// Parses one JSON object whose values are scalars, and nothing else (blanks around it aside).
/// Strings must be valid UTF-8 with no raw control characters; escapes are decoded. Duplicate keys,
/// trailing commas and trailing text are errors. The error names the offset.
cli_parse::support::Expected<JsonObject, std::string> parse_json_object(std::string_view text);

/// Each line of a JSON-lines `report` parsed; a line that is not such an object fails the current
/// test and is left out.
std::vector<JsonObject> json_lines(std::string_view report);

/// The keys of `object`, in order.
std::vector<std::string> keys(const JsonObject& object);

/// The string value of `key`, or "<missing>" / "<not a string>".
std::string string_field(const JsonObject& object, std::string_view key);

/// The number value of `key`, or -1 when it is missing or not a number.
double number_field(const JsonObject& object, std::string_view key);

/// An element of a parsed XML document; text and CDATA are decoded and concatenated.
struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;
  std::string text;

  /// The decoded value of attribute `key`, or "<missing>".
  std::string attribute(std::string_view key) const;
  /// The direct children named `child_name`.
  std::vector<const XmlElement*> children_named(std::string_view child_name) const;
};

/// Parses an XML 1.0 document (declaration, one root element, no DTD) strictly: tags must
/// balance and nest at most 64 deep, names must start with a letter, '_' or ':', attributes must be
/// quoted, unrepeated and hold no '<' or bare '&', every reference must name a character XML allows,
/// and the text must be valid UTF-8 of allowed characters.
cli_parse::support::Expected<XmlElement, std::string> parse_xml_document(std::string_view text);

}  // namespace test_support
