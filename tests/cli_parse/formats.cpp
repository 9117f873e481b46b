#include "formats.hpp"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

namespace cli_parse_test {
namespace {

using support::unexpected;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool at_end() const noexcept { return pos_ >= text_.size(); }
  char peek() const noexcept { return at_end() ? '\0' : text_[pos_]; }
  char take() noexcept { return at_end() ? '\0' : text_[pos_++]; }
  bool take(std::string_view word) noexcept {
    if (text_.substr(pos_).starts_with(word)) {
      pos_ += word.size();
      return true;
    }
    return false;
  }
  void skip_blanks() noexcept {
    while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
  }
  std::string_view rest() const noexcept { return text_.substr(pos_); }
  void advance(std::size_t count) noexcept { pos_ += count; }
  std::string where() const { return " at offset " + std::to_string(pos_); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::optional<std::uint32_t> hex_value(std::string_view digits) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}

// --- JSON ---

support::Expected<std::string, std::string> json_string(Reader& in) {
  if (in.take() != '"') return unexpected("expected a string" + in.where());
  std::string value;
  while (true) {
    if (in.at_end()) return unexpected(std::string("unterminated string"));
    const char c = in.take();
    if (c == '"') return value;
    if (static_cast<unsigned char>(c) < 0x20) return unexpected("raw control character" + in.where());
    if (c != '\\') {
      value += c;
      continue;
    }
    switch (in.take()) {
      case '"':
        value += '"';
        break;
      case '\\':
        value += '\\';
        break;
      case '/':
        value += '/';
        break;
      case 'b':
        value += '\b';
        break;
      case 'f':
        value += '\f';
        break;
      case 'n':
        value += '\n';
        break;
      case 'r':
        value += '\r';
        break;
      case 't':
        value += '\t';
        break;
      case 'u': {
        const auto code = hex_value(in.rest().substr(0, 4));
        if (!code || in.rest().size() < 4) return unexpected("bad \\u escape" + in.where());
        in.advance(4);
        append_utf8(value, *code);
        break;
      }
      default:
        return unexpected("bad escape" + in.where());
    }
  }
}

support::Expected<JsonScalar, std::string> json_scalar(Reader& in) {
  if (in.peek() == '"') {
    auto text = json_string(in);
    if (!text) return unexpected(text.error());
    return JsonScalar(std::move(*text));
  }
  if (in.take("true")) return JsonScalar(true);
  if (in.take("false")) return JsonScalar(false);
  if (in.take("null")) return JsonScalar(nullptr);
  // A JSON number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  const std::string_view rest = in.rest();
  std::size_t n = 0;
  const auto digits = [&] {
    const std::size_t start = n;
    while (n < rest.size() && std::isdigit(static_cast<unsigned char>(rest[n])) != 0) ++n;
    return n - start;
  };
  if (n < rest.size() && rest[n] == '-') ++n;
  const std::size_t int_start = n;
  const std::size_t int_digits = digits();
  if (int_digits == 0 || (int_digits > 1 && rest[int_start] == '0'))
    return unexpected("bad value" + in.where());
  if (n < rest.size() && rest[n] == '.') {
    ++n;
    if (digits() == 0) return unexpected("bad fraction" + in.where());
  }
  if (n < rest.size() && (rest[n] == 'e' || rest[n] == 'E')) {
    ++n;
    if (n < rest.size() && (rest[n] == '+' || rest[n] == '-')) ++n;
    if (digits() == 0) return unexpected("bad exponent" + in.where());
  }
  double value = 0;
  std::from_chars(rest.data(), rest.data() + n, value);
  in.advance(n);
  return JsonScalar(value);
}

// --- XML ---

bool is_name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.' || c == ':';
}

support::Expected<std::string, std::string> xml_name(Reader& in) {
  std::string name;
  if (!is_name_char(in.peek()) || in.peek() == '-' || in.peek() == '.')
    return unexpected("expected a name" + in.where());
  while (is_name_char(in.peek())) name += in.take();
  return name;
}

// Character data up to `stop`, with references decoded; '<' may not appear in it.
support::Expected<std::string, std::string> xml_chars(Reader& in, char stop) {
  std::string value;
  while (!in.at_end() && in.peek() != stop) {
    const char c = in.take();
    if (c == '<') return unexpected("'<' in character data" + in.where());
    if (c != '&') {
      value += c;
      continue;
    }
    const std::string_view rest = in.rest();
    const std::size_t semi = rest.find(';');
    if (semi == std::string_view::npos) return unexpected("unterminated reference" + in.where());
    const std::string_view entity = rest.substr(0, semi);
    in.advance(semi + 1);
    if (entity == "lt")
      value += '<';
    else if (entity == "gt")
      value += '>';
    else if (entity == "amp")
      value += '&';
    else if (entity == "quot")
      value += '"';
    else if (entity == "apos")
      value += '\'';
    else if (entity.starts_with("#x")) {
      const auto code = hex_value(entity.substr(2));
      if (!code) return unexpected("bad character reference" + in.where());
      append_utf8(value, *code);
    } else if (entity.starts_with("#")) {
      std::uint32_t code = 0;
      const auto digits = entity.substr(1);
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
      if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return unexpected("bad character reference" + in.where());
      append_utf8(value, code);
    } else {
      return unexpected("unknown entity &" + std::string(entity) + ";" + in.where());
    }
  }
  return value;
}

support::Expected<XmlElement, std::string> xml_element(Reader& in, int depth) {
  if (depth > 64) return unexpected(std::string("nested too deeply"));
  if (in.take() != '<') return unexpected("expected '<'" + in.where());
  XmlElement element;
  auto name = xml_name(in);
  if (!name) return unexpected(name.error());
  element.name = std::move(*name);
  while (true) {
    const bool blank = in.peek() == ' ' || in.peek() == '\n' || in.peek() == '\t' || in.peek() == '\r';
    in.skip_blanks();
    if (in.take("/>")) return element;
    if (in.take(">")) break;
    if (!blank) return unexpected("expected a blank before an attribute" + in.where());
    auto key = xml_name(in);
    if (!key) return unexpected(key.error());
    in.skip_blanks();
    if (in.take() != '=') return unexpected("expected '='" + in.where());
    in.skip_blanks();
    const char quote = in.take();
    if (quote != '"' && quote != '\'') return unexpected("unquoted attribute value" + in.where());
    auto value = xml_chars(in, quote);
    if (!value) return unexpected(value.error());
    if (in.take() != quote) return unexpected("unterminated attribute value" + in.where());
    if (!element.attributes.emplace(std::move(*key), std::move(*value)).second)
      return unexpected("repeated attribute" + in.where());
  }
  while (true) {
    if (in.at_end()) return unexpected("unclosed element <" + element.name + ">");
    if (in.take("<![CDATA[")) {
      const std::size_t end = in.rest().find("]]>");
      if (end == std::string_view::npos) return unexpected("unterminated CDATA" + in.where());
      element.text += in.rest().substr(0, end);
      in.advance(end + 3);
    } else if (in.take("</")) {
      auto closing = xml_name(in);
      if (!closing || *closing != element.name)
        return unexpected("</" + (closing ? *closing : std::string("?")) + "> closes <" + element.name + ">");
      in.skip_blanks();
      if (in.take() != '>') return unexpected("expected '>'" + in.where());
      return element;
    } else if (in.peek() == '<') {
      auto child = xml_element(in, depth + 1);
      if (!child) return unexpected(child.error());
      element.children.push_back(std::move(*child));
    } else {
      auto text = xml_chars(in, '<');
      if (!text) return unexpected(text.error());
      element.text += *text;
    }
  }
}

}  // namespace

support::Expected<JsonObject, std::string> parse_json_object(std::string_view text) {
  Reader in(text);
  in.skip_blanks();
  if (in.take() != '{') return unexpected("expected '{'" + in.where());
  JsonObject object;
  in.skip_blanks();
  if (!in.take("}")) {
    while (true) {
      in.skip_blanks();
      auto key = json_string(in);
      if (!key) return unexpected(key.error());
      in.skip_blanks();
      if (in.take() != ':') return unexpected("expected ':'" + in.where());
      in.skip_blanks();
      auto value = json_scalar(in);
      if (!value) return unexpected(value.error());
      if (!object.emplace(std::move(*key), std::move(*value)).second)
        return unexpected("duplicate key" + in.where());
      in.skip_blanks();
      const char next = in.take();
      if (next == '}') break;
      if (next != ',') return unexpected("expected ',' or '}'" + in.where());
    }
  }
  in.skip_blanks();
  if (!in.at_end()) return unexpected("text after the object" + in.where());
  return object;
}

support::Expected<XmlElement, std::string> parse_xml_document(std::string_view text) {
  Reader in(text);
  if (in.take("<?xml")) {
    const std::size_t end = in.rest().find("?>");
    if (end == std::string_view::npos) return unexpected(std::string("unterminated declaration"));
    in.advance(end + 2);
  }
  in.skip_blanks();
  auto root = xml_element(in, 0);
  if (!root) return root;
  in.skip_blanks();
  if (!in.at_end()) return unexpected("text after the root element" + in.where());
  return root;
}

}  // namespace cli_parse_test
