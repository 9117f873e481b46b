/*
 * Checks the debug text of values: quoted and escaped strings and paths, bare numbers and bools,
 * Some/None, bracketed lists and named records. Tables of inputs fix the exact escapes, both for
 * valid text and for bytes that are not UTF-8. Round-trip tests then write many byte strings, undo
 * the escapes with a strict reader defined here, and compare the bytes. The last tests combine the
 * writers, with a record type from another namespace standing inside optionals, vectors and other
 * records. The writers append to a string the caller owns, which is what lets them nest.
 */
#include "cli_parse/record/debug_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/support/unicode.hpp"
#include "test_support/utf8.hpp"

// A type outside cli_parse::record with a debug text of its own, as a value type of a program's own has:
// its write overload lives next to it and is found by argument-dependent lookup from the generic writers.
namespace sample {

struct Target {
  std::string name;
  // Shows both forms of an optional field: 8080 is written as Some(8080), an empty port as None.
  std::optional<std::uint32_t> port;
};

// Appends one record to whatever out already holds, so a Target can stand in the middle of a list
// or of another record. The fields appear in the order of the calls, and finish() ends the chain.
void write(std::string& out, const Target& target) {
  cli_parse::record::StructWriter(out, "Target")
      .field("name", target.name)
      .field("port", target.port)
      .finish();
}

}  // namespace sample

namespace {

using cli_parse::record::debug_text;

// One input and its exact debug text, used for valid and invalid text alike.
struct TextCase {
  // Becomes part of the test's name, so it must be unique within its suite and made of letters,
  // digits and underscores.
  const char* label;
  // A std::string and not a C string, because some inputs contain a zero byte.
  std::string input;
  std::string expected;
};

// Keeps test names and failure output readable instead of dumping the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }

// Names each test after its label, so one row can be picked with a filter.
std::string case_label(const testing::TestParamInfo<TextCase>& param) { return param.param.label; }

class TextEscapes : public testing::TestWithParam<TextCase> {};

// Runs each row through the string_view and std::string forms, which must agree, and then through
// write() on a string that already has content.
TEST_P(TextEscapes, WritesQuotedEscapedText) {
  const TextCase& c = GetParam();
  EXPECT_EQ(debug_text(std::string_view(c.input)), c.expected);
  EXPECT_EQ(debug_text(c.input), c.expected);
  // Appends rather than overwrites.
  std::string out = "prefix ";
  cli_parse::record::write(out, c.input);
  EXPECT_EQ(out, "prefix " + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Valid, TextEscapes,
    testing::Values(TextCase{"plain", "myid", R"("myid")"}, TextCase{"empty", "", R"("")"},
                    TextCase{"space_kept", "a b", R"("a b")"},
                    TextCase{"quote_backslash_lf", "\"\\\n", R"("\"\\\n")"},
                    TextCase{"single_quote_kept", "it's", R"("it's")"},
                    TextCase{"tab_cr_nul", std::string("a\tb\rc\0d", 7), R"("a\tb\rc\0d")"},
                    TextCase{"other_c0_control", "\x01\x1f", R"("\u{1}\u{1f}")"},
                    TextCase{"del", "\x7f", R"("\u{7f}")"}, TextCase{"c1_control", "\u0085", R"("\u{85}")"},
                    TextCase{"zero_width_space_cf", "a\u200Bb", R"("a\u{200b}b")"},
                    TextCase{"soft_hyphen_cf", "\u00AD", R"("\u{ad}")"},
                    TextCase{"no_break_space_zs", "\u00A0", R"("\u{a0}")"},
                    TextCase{"ideographic_space_zs", "\u3000", R"("\u{3000}")"},
                    TextCase{"line_separator_zl", "\u2028", R"("\u{2028}")"},
                    TextCase{"private_use_co", "\uE000", R"("\u{e000}")"},
                    TextCase{"unassigned_cn", "\u0378", R"("\u{378}")"},
                    TextCase{"noncharacter_cn", "\U0010FFFF", R"("\u{10ffff}")"},
                    TextCase{"combining_acute_extend", "e\u0301", R"("e\u{301}")"},
                    TextCase{"variation_selector_extend", "\u2764\uFE0F", "\"\u2764\\u{fe0f}\""},
                    TextCase{"latin_kept", "caf\u00E9", "\"caf\u00E9\""},
                    TextCase{"cjk_kept", "\u65E5\u672C", "\"\u65E5\u672C\""},
                    TextCase{"emoji_kept", "\U0001F600", "\"\U0001F600\""},
                    TextCase{"modifier_letter_kept", "\u02B0", "\"\u02B0\""},
                    // The ends of the well-formed ranges next to the ill-formed ones.
                    TextCase{"utf8_range_edges", "\u0080\uD7FF\uE000\U00010000\U0010FFFD",
                             "\"\\u{80}\\u{d7ff}\\u{e000}\U00010000\\u{10fffd}\""}),
    case_label);

// Each byte that is not part of a well-formed character is written as \x and two upper-case hex
// digits, and reading resumes right after it. E6 followed by the two bytes of é gives \xE6 and
// then an intact é. Overlong forms, surrogates and values above U+10FFFF are escaped byte by byte:
// F4 90 80 80 would be U+110000. In the first row "b" is a separate literal because it would
// otherwise be taken as another digit of \xFF.
INSTANTIATE_TEST_SUITE_P(
    InvalidUtf8, TextEscapes,
    testing::Values(TextCase{"lone_ff", std::string("a\xFF") + "b", R"("a\xFFb")"},
                    TextCase{"lone_continuation", "\x80", R"("\x80")"},
                    TextCase{"truncated_at_end", "ok\xE6\x97", R"("ok\xE6\x97")"},
                    TextCase{"truncated_before_ascii", "\xF0\x9F\x98z", R"("\xF0\x9F\x98z")"},
                    TextCase{"truncated_before_valid_char", "\xE6\u00E9", "\"\\xE6\u00E9\""},
                    TextCase{"overlong_slash", "\xC0\xAF", R"("\xC0\xAF")"},
                    TextCase{"overlong_three_byte", "\xE0\x80\xAF", R"("\xE0\x80\xAF")"},
                    TextCase{"overlong_four_byte", "\xF0\x8F\xBF\xBF", R"("\xF0\x8F\xBF\xBF")"},
                    TextCase{"surrogate_high", "\xED\xA0\x80", R"("\xED\xA0\x80")"},
                    TextCase{"surrogate_low", "\xED\xBF\xBF", R"("\xED\xBF\xBF")"},
                    TextCase{"above_max_code_point", "\xF4\x90\x80\x80", R"("\xF4\x90\x80\x80")"},
                    TextCase{"lead_f5", "\xF5\x80\x80\x80", R"("\xF5\x80\x80\x80")"},
                    TextCase{"escaped_char_after_invalid", "\xC3\n", R"("\xC3\n")"}),
    case_label);

// Characters assigned since Unicode 15.0 show as themselves (marks among them escaped like other
// Grapheme_Extend characters), and the code points next to them that are still unassigned in 17.0 stay
// escaped. Each is checked in the tables and in the debug text built on them.
struct CharacterCase {
  const char* label;
  char32_t code_point;
  // What the table says, which is not the same as being shown: the combining marks below are
  // printable and are still escaped.
  bool printable;
  // True forces the escape even for a printable character. A character shows as itself only with
  // printable true and this false.
  bool grapheme_extend;
  std::string expected;  // the debug text of the character alone
};

void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.label; }

class NewerCharacters : public testing::TestWithParam<CharacterCase> {};

// Checks the two tables before the text, so a failure tells whether the data or the writer is
// wrong.
TEST_P(NewerCharacters, TablesAndDebugTextFollowTheDatabase) {
  const CharacterCase& c = GetParam();
  EXPECT_EQ(cli_parse::support::unicode::is_printable(c.code_point), c.printable);
  EXPECT_EQ(cli_parse::support::unicode::is_grapheme_extend(c.code_point), c.grapheme_extend);
  std::string input;
  // Encodes the code point with the test's own helper, since the writer takes UTF-8 text and not
  // code points.
  test_support::append_utf8(input, c.code_point);
  EXPECT_EQ(debug_text(input), c.expected);
}

// The neighbours pin the ends of the ranges. 0x2EBF0 and 0x2EE5D are printable while 0x2EBEF and
// 0x2EE5E are not, so a table range that is off by one at either end fails.
INSTANTIATE_TEST_SUITE_P(
    Unicode17, NewerCharacters,
    testing::Values(
        // Unicode 16.0: an emoji, a Cyrillic capital letter; 15.1: the first of CJK Extension I.
        CharacterCase{"face_with_bags_under_eyes_16_0", 0x1FAE9, true, false, "\"\U0001FAE9\""},
        CharacterCase{"cyrillic_capital_tje_16_0", 0x1C89, true, false, "\"\u1C89\""},
        CharacterCase{"cjk_extension_i_first_15_1", 0x2EBF0, true, false, "\"\U0002EBF0\""},
        CharacterCase{"cjk_extension_i_last_15_1", 0x2EE5D, true, false, "\"\U0002EE5D\""},
        // Unicode 17.0: an emoji and a currency sign.
        CharacterCase{"distorted_face_17_0", 0x1FAEA, true, false, "\"\U0001FAEA\""},
        CharacterCase{"saudi_riyal_sign_17_0", 0x20C1, true, false, "\"\u20C1\""},
        // Combining marks of 16.0 and 17.0: printable, and escaped as Grapheme_Extend.
        CharacterCase{"arabic_pepet_mark_16_0", 0x0897, true, true, R"("\u{897}")"},
        CharacterCase{"combining_mark_17_0", 0x1ACF, true, true, R"("\u{1acf}")"},
        // Their neighbours that 17.0 leaves unassigned.
        CharacterCase{"after_distorted_face", 0x1FAEB, false, false, R"("\u{1faeb}")"},
        CharacterCase{"after_cyrillic_small_tje", 0x1C8B, false, false, R"("\u{1c8b}")"},
        CharacterCase{"before_cjk_extension_i", 0x2EBEF, false, false, R"("\u{2ebef}")"},
        CharacterCase{"after_cjk_extension_i", 0x2EE5E, false, false, R"("\u{2ee5e}")"},
        CharacterCase{"after_saudi_riyal_sign", 0x20C2, false, false, R"("\u{20c2}")"}),
    [](const testing::TestParamInfo<CharacterCase>& param) { return std::string(param.param.label); });

// Reverses the text escapes, so a round trip shows that no input byte is dropped, duplicated or
// reordered. Returns nullopt for output that is not a quoted literal made of known escapes.
std::optional<std::string> unescape(std::string_view quoted) {
  // The size is tested first: front() and back() need a character, and a lone quote would
  // otherwise count as both the opening and the closing one.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  const std::string_view body = quoted.substr(1, quoted.size() - 2);
  std::string bytes;
  for (std::size_t i = 0; i < body.size(); ++i) {
    // A bare quote inside the body would have ended the literal early, so the writer must have
    // escaped it.
    if (body[i] == '"') return std::nullopt;
    if (body[i] != '\\') {
      // Any other byte is copied as it is, including the bytes of multi-byte characters.
      bytes += body[i];
      continue;
    }
    // Steps onto the character after the backslash, and rejects a backslash with nothing behind
    // it.
    if (++i == body.size()) return std::nullopt;
    switch (body[i]) {
      case '"':
        bytes += '"';
        break;
      case '\\':
        bytes += '\\';
        break;
      case 't':
        bytes += '\t';
        break;
      case 'n':
        bytes += '\n';
        break;
      case 'r':
        bytes += '\r';
        break;
      case '0':
        bytes += '\0';
        break;
      // Here i is on the x, and both digits must still lie inside the body. For \xFF it moves on
      // to the second F, and the loop's own step then leaves the escape.
      case 'x': {
        if (i + 2 >= body.size()) return std::nullopt;
        const std::string hex(body.substr(i + 1, 2));
        // Lower-case digits are refused, which holds the writer to one spelling. It also keeps
        // stoul from throwing on text that is not a number.
        if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) return std::nullopt;
        bytes += static_cast<char>(std::stoul(hex, nullptr, 16));
        i += 2;
        break;
      }
      case 'u': {
        const std::size_t close = body.find('}', i);
        // With the brace at i + 1, close is at least i + 2, so the length computed below cannot
        // wrap around. For u{1f} with i at 0, close is 4 and the length is 2.
        if (i + 1 >= body.size() || body[i + 1] != '{' || close == std::string_view::npos)
          return std::nullopt;
        const std::string hex(body.substr(i + 2, close - i - 2));
        // Accepts one to six lower-case digits without a leading zero, except for a single 0. Six
        // digits at most also keep the number within the range of stoul.
        if (hex.empty() || hex.size() > 6 || hex.find_first_not_of("0123456789abcdef") != std::string::npos ||
            (hex.size() > 1 && hex[0] == '0')) {
          return std::nullopt;
        }
        const auto c = static_cast<char32_t>(std::stoul(hex, nullptr, 16));
        // Surrogates and values above 0x10FFFF are not characters, so an escape naming one is an
        // error and never reaches the encoder.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        test_support::append_utf8(bytes, c);
        // Leaves i on the closing brace, and the loop's step moves past it.
        i = close;
        break;
      }
      // An unknown escape fails instead of being copied, so a new escape in the writer needs a
      // case here as well.
      default:
        return std::nullopt;
    }
  }
  return bytes;
}

// ASSERT returns from this helper only. It keeps an empty result from being dereferenced, while
// the caller's loop goes on to the next input.
void expect_round_trip(const std::string& input) {
  const std::string written = debug_text(input);
  const std::optional<std::string> back = unescape(written);
  ASSERT_TRUE(back.has_value()) << written;
  ASSERT_EQ(*back, input) << written;
}

// Tries all 256 single bytes and all 65536 pairs; the empty string is the "empty" row above. The
// counters are ints because an unsigned char could never reach 256 and the loops would not end.
TEST(TextRoundTrip, EveryStringOfUpToTwoBytes) {
  for (int a = 0; a < 256; ++a) {
    expect_round_trip(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) {
      const char pair[] = {static_cast<char>(a), static_cast<char>(b)};
      // The length is passed because the pair has no terminator and may contain zero bytes.
      expect_round_trip(std::string(pair, 2));
    }
  }
}

// Every non-ASCII lead byte followed by bytes at the edges of the well-formed ranges.
TEST(TextRoundTrip, MultiByteBoundaries) {
  // These values sit on both sides of the limits for a second byte, which depend on the lead: E0
  // needs at least A0, ED at most 9F, F0 at least 90, F4 at most 8F. ASCII bytes and further lead
  // bytes cover sequences that are broken off early.
  const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                 0xC0, 0xC2, 0xDF, 0xE0, 0xED, 0xF0, 0xF4, 0xFF};
  for (int lead = 0x80; lead < 0x100; ++lead) {
    for (const unsigned char b : edges) {
      for (const unsigned char c : edges) {
        for (const unsigned char d : edges) {
          const char bytes[] = {static_cast<char>(lead), static_cast<char>(b), static_cast<char>(c),
                                static_cast<char>(d)};
          // The first three bytes alone test a sequence cut off by the end of the text. F0 90 80
          // is incomplete and must come back as three escaped bytes, while a fourth byte 80 makes
          // it U+10000.
          expect_round_trip(std::string(bytes, 3));
          expect_round_trip(std::string(bytes, 4));
        }
      }
    }
  }
}

// A path is written without a type name around it, and bytes that are not UTF-8 are kept as
// escapes, just as in strings.
TEST(PathText, EscapesLikeTextOverNativeBytes) {
  EXPECT_EQ(debug_text(std::filesystem::path("/tmp/a b/\u00E9.txt")), "\"/tmp/a b/\u00E9.txt\"");
  EXPECT_EQ(debug_text(std::filesystem::path(std::string("dir/\xFF\xFE\n"))), R"("dir/\xFF\xFE\n")");
  EXPECT_EQ(debug_text(std::filesystem::path()), R"("")");
}

// The largest value of each width is checked, since a detour through a narrower or signed type
// would change it.
TEST(ScalarText, BoolsAndUnsignedIntegers) {
  EXPECT_EQ(debug_text(true), "true");
  EXPECT_EQ(debug_text(false), "false");
  EXPECT_EQ(debug_text(std::uint64_t{0}), "0");
  EXPECT_EQ(debug_text(std::uint64_t{42}), "42");
  EXPECT_EQ(debug_text(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(debug_text(std::uint32_t{0}), "0");
  EXPECT_EQ(debug_text(std::numeric_limits<std::uint32_t>::max()), "4294967295");
}

// A literal decays to a pointer, and C++ prefers converting a pointer to bool over building a
// string_view. Without an overload that catches it, this would print true.
TEST(ScalarText, StringLiteralIsTextNotBool) { EXPECT_EQ(debug_text("a\"b"), R"("a\"b")"); }

TEST(OptionalText, SomeWrapsTheInnerValueAndNoneStandsAlone) {
  EXPECT_EQ(debug_text(std::optional<std::string>("from")), R"(Some("from"))");
  EXPECT_EQ(debug_text(std::optional<std::string>()), "None");
  EXPECT_EQ(debug_text(std::optional<std::uint64_t>(7)), "Some(7)");
  EXPECT_EQ(debug_text(std::optional<std::uint32_t>()), "None");
  EXPECT_EQ(debug_text(std::optional<bool>(false)), "Some(false)");
  // The outer optional holds a value that is itself empty, so the result must be Some(None) and
  // not collapse to None.
  EXPECT_EQ(debug_text(std::optional<std::optional<std::uint64_t>>(std::optional<std::uint64_t>())),
            "Some(None)");
}

// The separator stands only between items, so an empty list is [] and a single item has no comma.
// Each item goes through the writer of its own type, which quotes strings and leaves numbers bare.
TEST(VectorText, ItemsAreCommaSeparatedInBrackets) {
  EXPECT_EQ(debug_text(std::vector<std::string>{}), "[]");
  EXPECT_EQ(debug_text(std::vector<std::string>{"x"}), R"(["x"])");
  EXPECT_EQ(debug_text(std::vector<std::string>{"a", "b"}), R"(["a", "b"])");
  EXPECT_EQ(debug_text(std::vector<std::uint64_t>{1, 2, 3}), "[1, 2, 3]");
  EXPECT_EQ(debug_text(std::optional<std::vector<std::string>>(std::vector<std::string>{"a\tb"})),
            R"(Some(["a\tb"]))");
  EXPECT_EQ(debug_text(std::vector<std::optional<std::uint32_t>>{std::nullopt, 5u}), "[None, Some(5)]");
}

// Fields keep the order of the calls, and an empty optional or a false flag is still written, not
// left out.
TEST(StructWriter, WritesNamedFieldsInOrder) {
  std::string out;
  cli_parse::record::StructWriter(out, "Send")
      .field("target", std::string("target"))
      .field("from", std::optional<std::string>("from"))
      .field("reply_to", std::optional<std::string>())
      .field("deferred", false)
      .finish();
  EXPECT_EQ(out, R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: false })");
}

TEST(StructWriter, SingleField) {
  std::string out;
  cli_parse::record::StructWriter(out, "Limit").field("count", std::uint64_t{3}).finish();
  EXPECT_EQ(out, "Limit { count: 3 }");
}

// Without fields there are no braces. The text already in out shows that the name is appended.
TEST(StructWriter, NoFieldsWritesTheBareName) {
  std::string out = "x = ";
  cli_parse::record::StructWriter(out, "Quit").finish();
  EXPECT_EQ(out, "x = Quit");
}

// The optional and vector writers reach sample::write through the namespace of their item type.
// Moving that overload out of sample would break these calls.
TEST(StructWriter, RecordOverloadsComposeThroughArgumentDependentLookup) {
  const sample::Target target{"home", 8080u};
  EXPECT_EQ(debug_text(target), R"(Target { name: "home", port: Some(8080) })");
  EXPECT_EQ(debug_text(std::optional<sample::Target>(sample::Target{"x", std::nullopt})),
            R"(Some(Target { name: "x", port: None }))");
  EXPECT_EQ(debug_text(std::vector<sample::Target>{{"a", 1u}, {"b", std::nullopt}}),
            R"([Target { name: "a", port: Some(1) }, Target { name: "b", port: None }])");

  std::string out;
  // A record inside a record is written bare, not quoted like text, and an empty list of records
  // needs no item to print as [].
  cli_parse::record::StructWriter(out, "Outer")
      .field("inner", target)
      .field("empty", std::vector<sample::Target>{})
      .finish();
  EXPECT_EQ(out, R"(Outer { inner: Target { name: "home", port: Some(8080) }, empty: [] })");
}

}  // namespace
