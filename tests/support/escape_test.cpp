// The one rule by which outside text is shown: in debug text (double quotes) and in echoed words
// (single quotes).

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cli_parse/support/escape.hpp"

namespace {

// One input and its two expected forms. The expected texts leave out the surrounding quotes, since
// neither function under test is expected to add them.
struct Row {
  std::string_view name;
  std::string_view text;
  std::string_view in_double_quotes;
  std::string_view in_single_quotes;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// instead of a dump of the struct. It has to stay in the namespace of Row.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// clang-format off
constexpr Row kRows[] = {
    {"plain_ascii_and_letters", "plain é — →", "plain é — →", "plain é — →"},
    {"short_escapes", "a\tb\nc\rd", "a\\tb\\nc\\rd", "a\\tb\\nc\\rd"},
    {"nul", std::string_view("a\0b", 3), "a\\0b", "a\\0b"},
    {"the_quote_in_use_is_escaped_the_other_is_not", "say \"it's\"", "say \\\"it's\\\"", "say \"it\\'s\""},
    {"backslash", "C:\\dir", "C:\\\\dir", "C:\\\\dir"},
    {"terminal_escape_sequence", "\x1b]2;X\a\x1b[2J", "\\u{1b}]2;X\\u{7}\\u{1b}[2J", "\\u{1b}]2;X\\u{7}\\u{1b}[2J"},
    {"delete", "\x7f", "\\u{7f}", "\\u{7f}"},
    {"c1_control_csi", "\xc2\x9b" "31m", "\\u{9b}31m", "\\u{9b}31m"},
    {"bidi_override", "abc\xe2\x80\xae" "cba", "abc\\u{202e}cba", "abc\\u{202e}cba"},
    {"bidi_isolate", "\xe2\x81\xa6x\xe2\x81\xa9", "\\u{2066}x\\u{2069}", "\\u{2066}x\\u{2069}"},
    {"zero_width_space", "a\xe2\x80\x8b" "b", "a\\u{200b}b", "a\\u{200b}b"},
    {"no_break_space", "a\xc2\xa0" "b", "a\\u{a0}b", "a\\u{a0}b"},
    {"combining_marks", "e\xcc\x81\xe2\x83\x9d", "e\\u{301}\\u{20dd}", "e\\u{301}\\u{20dd}"},
    {"invalid_bytes", "\xff\xc3", "\\xFF\\xC3", "\\xFF\\xC3"},
    {"escaped_text_differs_from_the_bytes", "\\xFF", "\\\\xFF", "\\\\xFF"},
    {"surrogate_encoding_is_invalid", "\xed\xa0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},
};
// clang-format on

class Escape : public testing::TestWithParam<Row> {};

TEST_P(Escape, FollowsTheOneRule) {
  const Row& row = GetParam();
  std::string quoted;
  cli_parse::support::write_escaped(quoted, row.text, '"');
  EXPECT_EQ(quoted, row.in_double_quotes);
  EXPECT_EQ(cli_parse::support::display_word(row.text), row.in_single_quotes);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and needs each one
// unique, so a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Texts, Escape, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& param) {
                           return std::string(param.param.name);
                         });

// Whatever the bytes, an escaped word holds no byte below 0x20 and no DEL, and the escape is
// one-to-one: two different words never show the same.
TEST(Escape, EveryByteValueIsShownDistinctlyAndSafely) {
  std::string seen[256];
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // The explicit length of 1 lets the NUL byte through as a word of one byte. Bytes from 0x80 up
    // are malformed UTF-8 when alone, which puts the invalid-byte form under test too.
    seen[b] = cli_parse::support::display_word(std::string_view(&c, 1));
    for (const char out : seen[b]) {
      // Where char is signed, 0x80 and above would be negative and fail the comparison with 0x20,
      // hence the cast.
      const auto u = static_cast<unsigned char>(out);
      EXPECT_TRUE(u >= 0x20 && u != 0x7f) << "byte " << b;
    }
    // Each byte is compared with the ones before it, which covers all 32640 pairs once.
    for (int earlier = 0; earlier < b; ++earlier) EXPECT_NE(seen[earlier], seen[b]) << earlier << " " << b;
  }
}

}  // namespace
