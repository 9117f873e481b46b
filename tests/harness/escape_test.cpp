// Escaping for the JSON and JUnit reports, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "cli_parse/harness/escape.hpp"

namespace {

struct EscapeCase {
  const char* label;
  std::string input;
  std::string expected;
};

TEST(JsonEscape, EscapesWhatJsonRequiresAndReplacesBrokenUtf8) {
  const EscapeCase cases[] = {
      {"plain", "abc", "abc"},
      {"quote and backslash", "say \"hi\" \\o/", R"(say \"hi\" \\o/)"},
      {"short escapes", "\b\f\n\r\t", R"(\b\f\n\r\t)"},
      {"other controls", std::string("\x00\x01\x1f\x7f", 4), R"(\u0000\u0001\u001f\u007f)"},
      {"valid UTF-8 kept", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"stray bytes",
       "a\xFF"
       "b\x80",
       R"(a\ufffdb\ufffd)"},
      {"truncated sequence", "x\xE2\x82", R"(x\ufffd\ufffd)"},
      {"overlong slash", "\xC0\xAF", R"(\ufffd\ufffd)"},
      {"UTF-16 surrogate", "\xED\xA0\x80", R"(\ufffd\ufffd\ufffd)"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", R"(\ufffd\ufffd\ufffd\ufffd)"},
  };
  for (const auto& c : cases) EXPECT_EQ(cli_parse::harness::json_escape(c.input), c.expected) << c.label;
}

TEST(XmlEscape, EscapesMarkupAndReplacesWhatXmlForbids) {
  const EscapeCase cases[] = {
      {"markup", R"(<a href="x">&'</a>)", "&lt;a href=&quot;x&quot;&gt;&amp;&apos;&lt;/a&gt;"},
      {"kept whitespace as references", "a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
      {"forbidden controls", std::string("\x00\x01\x1b", 3), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"broken UTF-8", "a\xFF", "a\xEF\xBF\xBD"},
      {"valid UTF-8 kept", "\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80"},
      // the edges of the characters XML takes: U+0020-U+D7FF, U+E000-U+FFFD, U+10000-U+10FFFF
      {"U+001F, U+0020", "\x1F\x20", "\xEF\xBF\xBD "},
      {"U+D7FF", "\xED\x9F\xBF", "\xED\x9F\xBF"},
      {"U+E000", "\xEE\x80\x80", "\xEE\x80\x80"},
      {"U+FFFD", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
      {"U+10000", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) EXPECT_EQ(cli_parse::harness::xml_escape(c.input), c.expected) << c.label;
}

TEST(XmlCdata, SplitsTheEndMarkerAndReplacesWhatXmlForbids) {
  const EscapeCase cases[] = {
      {"empty", "", "<![CDATA[]]>"},
      {"markup left alone", "<a> & b", "<![CDATA[<a> & b]]>"},
      {"end marker", "x]]>y", "<![CDATA[x]]]]><![CDATA[>y]]>"},
      {"end marker twice in a row", "]]>]]>", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
      {"extra brackets", "]]]>", "<![CDATA[]]]]]><![CDATA[>]]>"},
      {"brackets without the end", "]] >", "<![CDATA[]] >]]>"},
      {"controls", std::string("a\x00\tb\x01", 5), "<![CDATA[a\xEF\xBF\xBD\tb\xEF\xBF\xBD]]>"},
      {"carriage returns kept", "a\r\nb\r", "<![CDATA[a]]>&#13;<![CDATA[\nb]]>&#13;<![CDATA[]]>"},
      {"the edges of what XML takes", "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBE\xF4\x8F\xBF\xBF",
       "<![CDATA[\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF4\x8F\xBF\xBF]]>"},
  };
  for (const auto& c : cases) EXPECT_EQ(cli_parse::harness::xml_cdata(c.input), c.expected) << c.label;
}

}  // namespace
