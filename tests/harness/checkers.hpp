#pragma once
// Strict little readers for the machine formats, so that tests check real well-formedness
// rather than the look of the text.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "support/expected.hpp"

namespace harness_test {

/// A JSON scalar; the reports only ever write flat objects of these.
using JsonValue = std::variant<std::nullptr_t, bool, double, std::string>;

/// A flat JSON object with its keys in the order written.
using JsonObject = std::vector<std::pair<std::string, JsonValue>>;

/// Parses one JSON object whose values are scalars, and nothing else. Strings must be valid
/// UTF-8 with no raw control characters; escapes are decoded. The error names the offset.
support::Expected<JsonObject, std::string> parse_json_object(std::string_view text);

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
/// balance, attribute values must be quoted and hold no '<' or bare '&', every reference must
/// name a character XML allows, and the text must be valid UTF-8 of allowed characters.
support::Expected<XmlElement, std::string> parse_xml_document(std::string_view text);

}  // namespace harness_test
