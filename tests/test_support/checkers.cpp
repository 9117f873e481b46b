#include "test_support/checkers.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "cli_parse/support/decimal.hpp"
#include "test_support/reports.hpp"
#include "test_support/utf8.hpp"

namespace test_support {
namespace {

// Carries a fault out of any depth of nested reader calls. The offset is in bytes from the start
// of the text and becomes part of the message.
struct ParseError : std::runtime_error {
  ParseError(const std::string& what, std::size_t offset)
      : std::runtime_error(what + " at offset " + std::to_string(offset)) {}
};

// Strict UTF-8: the code point at `pos` and its length, or nothing if the bytes are malformed.
std::optional<std::pair<char32_t, std::size_t>> decode(std::string_view text, std::size_t pos) {
  // Reads as unsigned, since the range tests below would go wrong on a negative char. The caller
  // must pass a position inside the text, because the lead byte is read before any length check.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned char lead = b(0);
  std::size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) return std::pair<char32_t, std::size_t>{lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is malformed, and this check must come before the
  // continuation bytes are read.
  if (pos + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((b(i) & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits. For C3 A9 the lead leaves 0x03, and (0x03 << 6) | 0x29
    // gives 0xE9.
    c = (c << 6) | (b(i) & 0x3F);
  }
  // Smallest code point that needs each length, indexed by length. It refuses overlong forms: C0
  // AF decodes to 0x2F, which is below 0x80 and should have been one byte.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return std::pair<char32_t, std::size_t>{c, length};
}

// The characters XML 1.0 allows. Of the controls below 0x20 only tab, line feed and carriage
// return pass, and surrogates, U+FFFE and U+FFFF do not.
bool xml_char(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  JsonObject object() {
    JsonObject result;
    skip_space();
    expect('{');
    skip_space();
    if (peek() == '}') {
      ++pos_;
    } else {
      for (;;) {
        skip_space();
        // Kept from before the key is read, so a duplicate is reported at its opening quote and
        // not after it.
        const std::size_t key_at = pos_;
        std::string key = string();
        // Entries stay in the order of the text, so duplicates are found by a scan through the
        // ones so far.
        for (const auto& entry : result) {
          if (entry.first == key) throw ParseError("duplicate key " + key, key_at);
        }
        skip_space();
        expect(':');
        skip_space();
        result.emplace_back(std::move(key), value());
        skip_space();
        if (peek() == ',') {
          // After a comma the loop goes straight on to read a key, so {"a":1,} fails at the
          // closing brace.
          ++pos_;
          continue;
        }
        expect('}');
        break;
      }
    }
    skip_space();
    if (pos_ != text_.size()) throw ParseError("trailing text", pos_);
    return result;
  }

 private:
  // Gives NUL at the end of the text, which matches no character the callers look for, so they
  // need no bounds check of their own.
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  void expect(char c) {
    if (peek() != c) throw ParseError(std::string("expected '") + c + "'", pos_);
    ++pos_;
  }

  void skip_space() {
    while (pos_ < text_.size() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
      ++pos_;
  }

  JsonValue value() {
    const char c = peek();
    if (c == '"') return string();
    if (c == '-' || (c >= '0' && c <= '9')) return number();
    for (const auto& [word, literal] :
         {std::pair<std::string_view, JsonValue>{"true", true}, {"false", false}, {"null", nullptr}}) {
      // Only the prefix is matched. Something like "truex" is still refused, because object() then
      // finds x where it expects a comma or a brace.
      if (text_.substr(pos_).starts_with(word)) {
        pos_ += word.size();
        return literal;
      }
    }
    throw ParseError("expected a scalar value", pos_);
  }

  unsigned hex4() {
    if (pos_ + 4 > text_.size()) throw ParseError("short \\u escape", pos_);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
    // from_chars stops at the first character that is not a hex digit, so the end is checked as
    // well: "12G4" would otherwise pass as 0x12.
    if (ec != std::errc() || end != text_.data() + pos_ + 4) throw ParseError("bad \\u escape", pos_);
    pos_ += 4;
    return value;
  }

  std::string string() {
    expect('"');
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) throw ParseError("unterminated string", pos_);
      const auto byte = static_cast<unsigned char>(text_[pos_]);
      if (byte == '"') {
        ++pos_;
        return out;
      }
      if (byte < 0x20) throw ParseError("raw control character in string", pos_);
      if (byte != '\\') {
        // A whole code point is checked and copied at a time, so the result is valid UTF-8
        // wherever the text was not escaped.
        const auto decoded = decode(text_, pos_);
        if (!decoded) throw ParseError("invalid UTF-8 in string", pos_);
        out.append(text_.substr(pos_, decoded->second));
        pos_ += decoded->second;
        continue;
      }
      ++pos_;
      const char escape = peek();
      ++pos_;
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          char32_t c = hex4();
          // A low surrogate may only appear as the second half of a pair, which the next branch
          // consumes itself.
          if (c >= 0xDC00 && c <= 0xDFFF) throw ParseError("lone low surrogate", pos_);
          if (c >= 0xD800 && c <= 0xDBFF) {
            if (!text_.substr(pos_).starts_with("\\u")) throw ParseError("lone high surrogate", pos_);
            pos_ += 2;
            const char32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) throw ParseError("bad surrogate pair", pos_);
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          }
          append_utf8(out, c);
          break;
        }
        default:
          throw ParseError("unknown escape", pos_ - 1);
      }
    }
  }

  double number() {
    const std::size_t start = pos_;
    const auto digits = [&] {
      const std::size_t first = pos_;
      while (peek() >= '0' && peek() <= '9') ++pos_;
      if (pos_ == first) throw ParseError("expected digits", pos_);
    };
    if (peek() == '-') ++pos_;
    if (peek() == '0') {
      ++pos_;
    } else {
      digits();
    }
    if (peek() == '.') {
      ++pos_;
      digits();
    }
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      digits();
    }
    return cli_parse::support::nearest_double(text_.substr(start, pos_ - start));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads a declaration and one root element by recursive descent. Comments, processing instructions
// and a DOCTYPE are not supported and end in an error.
class XmlReader {
  // Bounds the recursion, and with it the stack used. The root has depth 0, so 65 nested levels
  // are read and the next is refused.
  static constexpr int kMaxDepth = 64;

 public:
  explicit XmlReader(std::string_view text) : text_(text) {}

  XmlElement document() {
    // Checking every character up front lets the rest of the reader copy text byte by byte without
    // cutting or passing on malformed UTF-8.
    check_characters();
    // The declaration must be the very first thing, with not even a space before it. Its contents
    // are skipped up to "?>" without being read.
    if (!rest().starts_with("<?xml ")) throw ParseError("missing XML declaration", pos_);
    const auto end = text_.find("?>");
    if (end == std::string_view::npos) throw ParseError("unterminated XML declaration", pos_);
    pos_ = end + 2;
    skip_space();
    XmlElement root = element(0);
    skip_space();
    if (pos_ != text_.size()) throw ParseError("content after the root element", pos_);
    return root;
  }

 private:
  std::string_view rest() const { return text_.substr(pos_); }
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  void expect(std::string_view what) {
    if (!rest().starts_with(what)) throw ParseError("expected '" + std::string(what) + "'", pos_);
    pos_ += what.size();
  }

  void skip_space() {
    while (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r') ++pos_;
  }

  void check_characters() const {
    for (std::size_t i = 0; i < text_.size();) {
      const auto decoded = decode(text_, i);
      if (!decoded) throw ParseError("invalid UTF-8", i);
      if (!xml_char(decoded->first)) throw ParseError("character not allowed in XML", i);
      i += decoded->second;
    }
  }

  // Accepts ASCII names only. A digit, '-' or '.' may follow but not begin a name.
  std::string name() {
    const std::size_t start = pos_;
    const auto name_char = [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c == '-' ||
             c == '.' || (c >= '0' && c <= '9');
    };
    const char first = peek();
    if (first == '-' || first == '.' || (first >= '0' && first <= '9'))
      throw ParseError("expected a name", pos_);
    while (pos_ < text_.size() && name_char(peek())) ++pos_;
    if (pos_ == start) throw ParseError("expected a name", pos_);
    return std::string(text_.substr(start, pos_ - start));
  }

  // After '&': one entity or character reference, decoded.
  void reference(std::string& out) {
    const auto end = text_.find(';', pos_);
    if (end == std::string_view::npos) throw ParseError("unterminated reference", pos_);
    // The position stays at the start of the body until the end of the method, so each error
    // points there.
    const std::string_view body = text_.substr(pos_, end - pos_);
    if (body == "amp") {
      out += '&';
    } else if (body == "lt") {
      out += '<';
    } else if (body == "gt") {
      out += '>';
    } else if (body == "quot") {
      out += '"';
    } else if (body == "apos") {
      out += '\'';
    } else if (body.starts_with('#')) {
      const bool hex = body.starts_with("#x");
      const std::string_view digits = body.substr(hex ? 2 : 1);
      std::uint32_t code = 0;
      const auto [ptr, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      // All digits must be used up, and the character must be one XML allows. So &#x41; gives A,
      // while &#0; is refused although the check of the raw text could not see it.
      if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || !xml_char(code)) {
        throw ParseError("bad character reference", pos_);
      }
      append_utf8(out, code);
    } else {
      throw ParseError("unknown entity", pos_);
    }
    pos_ = end + 1;
  }

  // Reads the start tag with its attributes, then the content up to the matching end tag. A
  // self-closing tag returns early and has neither text nor children.
  XmlElement element(int depth) {
    if (depth > kMaxDepth) throw ParseError("elements nested too deeply", pos_);
    expect("<");
    XmlElement result;
    result.name = name();
    for (;;) {
      const std::size_t before = pos_;
      skip_space();
      if (rest().starts_with("/>")) {
        pos_ += 2;
        return result;
      }
      if (peek() == '>') {
        ++pos_;
        break;
      }
      // Each attribute needs white space in front of it: in a="1"b="2" nothing was skipped before
      // b, so the position has not moved.
      if (pos_ == before) throw ParseError("expected space before an attribute", pos_);
      std::string key = name();
      for (const auto& attribute : result.attributes) {
        if (attribute.first == key) throw ParseError("duplicate attribute " + key, pos_);
      }
      skip_space();
      expect("=");
      skip_space();
      const char quote = peek();
      if (quote != '"' && quote != '\'') throw ParseError("unquoted attribute value", pos_);
      ++pos_;
      std::string value;
      for (;;) {
        const char c = peek();
        if (pos_ >= text_.size()) throw ParseError("unterminated attribute value", pos_);
        ++pos_;
        // Only the quote that opened the value closes it, so the other kind may stand inside. A
        // quote written as a reference is decoded below and never reaches this test.
        if (c == quote) break;
        if (c == '<') throw ParseError("'<' in an attribute value", pos_ - 1);
        if (c == '&') {
          reference(value);
        } else {
          value += c;
        }
      }
      result.attributes.emplace_back(std::move(key), std::move(value));
    }
    for (;;) {
      if (pos_ >= text_.size()) throw ParseError("unclosed element " + result.name, pos_);
      // The end tag and CDATA are tested before the plain '<', which would take either of them for
      // a child element.
      if (rest().starts_with("</")) {
        pos_ += 2;
        if (name() != result.name) throw ParseError("mismatched end tag for " + result.name, pos_);
        skip_space();
        expect(">");
        return result;
      }
      if (rest().starts_with("<![CDATA[")) {
        pos_ += 9;
        const auto end = text_.find("]]>", pos_);
        if (end == std::string_view::npos) throw ParseError("unterminated CDATA section", pos_);
        // CDATA is copied as it stands, so an & or < in it is not interpreted.
        result.text.append(text_.substr(pos_, end - pos_));
        pos_ = end + 3;
      } else if (peek() == '<') {
        result.children.push_back(element(depth + 1));
      } else if (peek() == '&') {
        ++pos_;
        reference(result.text);
      } else {
        if (rest().starts_with("]]>")) throw ParseError("']]>' in text", pos_);
        // All the element's own text is gathered in one string, white space included, and its
        // place among the children is lost: a<b/>c leaves "ac".
        result.text += peek();
        ++pos_;
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

cli_parse::support::Expected<JsonObject, std::string> parse_json_object(std::string_view text) {
  try {
    return JsonReader(text).object();
  } catch (const ParseError& error) {
    return cli_parse::support::unexpected(std::string(error.what()));
  }
}

std::vector<JsonObject> json_lines(std::string_view report) {
  std::vector<JsonObject> objects;
  for (const std::string& line : lines(report)) {
    auto parsed = parse_json_object(line);
    // A line that does not parse fails the test without stopping it and is left out, so the result
    // can be shorter than the report.
    EXPECT_TRUE(parsed.has_value()) << line << ": " << (parsed ? "" : parsed.error());
    if (parsed) objects.push_back(std::move(*parsed));
  }
  return objects;
}

std::vector<std::string> keys(const JsonObject& object) {
  std::vector<std::string> result;
  for (const auto& entry : object) result.push_back(entry.first);
  return result;
}

// The markers for a missing key and for a value of another type show up in the caller's failed
// comparison and say what was wrong.
std::string string_field(const JsonObject& object, std::string_view key) {
  for (const auto& [name, value] : object) {
    if (name != key) continue;
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : "<not a string>";
  }
  return "<missing>";
}

// A missing key and a value that is not a number both give -1.
double number_field(const JsonObject& object, std::string_view key) {
  for (const auto& [name, value] : object) {
    if (name != key) continue;
    const auto* number = std::get_if<double>(&value);
    return number != nullptr ? *number : -1;
  }
  return -1;
}

std::string XmlElement::attribute(std::string_view key) const {
  for (const auto& [name_, value] : attributes) {
    // The first match is the only one in a parsed element, as the reader refuses duplicate
    // attributes.
    if (name_ == key) return value;
  }
  return "<missing>";
}

// Looks at direct children only, in document order. The pointers lead into this element's own
// list, so they last only while the element lives and its children are not changed.
std::vector<const XmlElement*> XmlElement::children_named(std::string_view child_name) const {
  std::vector<const XmlElement*> result;
  for (const auto& child : children) {
    if (child.name == child_name) result.push_back(&child);
  }
  return result;
}

cli_parse::support::Expected<XmlElement, std::string> parse_xml_document(std::string_view text) {
  try {
    return XmlReader(text).document();
  } catch (const ParseError& error) {
    return cli_parse::support::unexpected(std::string(error.what()));
  }
}

}  // namespace test_support
