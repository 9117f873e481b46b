// Hostile and malformed command lines through the whole grammar: each one either becomes an exact
// record or a clear error of the right kind, never a crash, and no error text hands a terminal a raw
// control character from the command line. Cases found by the fuzzer (fuzz/) are kept here too.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/records.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/record/debug_text.hpp"
#include "cli_parse/support/escape.hpp"

namespace {

using cli_parse::cmdline::ErrorKind;

cli_parse::support::Expected<vesk::Cli, cli_parse::cmdline::Error> parse(
    const std::vector<std::string_view>& args) {
  std::vector<std::string_view> words{"vesk"};
  words.insert(words.end(), args.begin(), args.end());
  return vesk::Cli::parse_words(words);
}

// What vesk prints for a parsed command line: the record, or "None" when no subcommand was named.
std::string record_text(const vesk::Cli& cli) {
  return cli.command ? vesk::debug_text(*cli.command) : "None";
}

std::string label(const std::vector<std::string_view>& args) {
  std::string out = "vesk";
  for (std::string_view a : args) out += " [" + cli_parse::support::display_word(a) + "]";
  return out;
}

// Why `text` could upset a terminal, or "" when it is safe to print: not UTF-8, or a control character
// (C0, DEL or C1) other than a line break. Decoded here rather than with the parser's own checks.
std::string terminal_hazard(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if ((b < 0x20 && b != '\n') || b == 0x7F) return "control byte at " + std::to_string(i);
      ++i;
      continue;
    }
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (length == 0 || b > 0xF4 || i + length > text.size()) return "bad UTF-8 at " + std::to_string(i);
    char32_t c = b & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return "bad UTF-8 at " + std::to_string(i);
      c = (c << 6) | (next & 0x3Fu);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      return "bad UTF-8 at " + std::to_string(i);
    if (c <= 0x9F) return "C1 control at " + std::to_string(i);
    i += length;
  }
  return "";
}

// --- command lines the grammar accepts, odd as they look ---

struct Accepted {
  std::vector<std::string_view> args;
  std::string_view record;
};

TEST(BadInput, OddButValidCommandLinesBecomeTheseRecords) {
  const Accepted cases[] = {
      // A path keeps its bytes, whatever they are; its debug text shows the invalid ones as \xNN.
      {{"new-alarm", "s", "1", "--message-file", "\xff"},
       R"(NewAlarm { self_id: "s", time_spec: "1", message_file: Some("\xFF"), message: [] })"},
      {{"new-alarm", "s", "1", "--message-file=/tmp/\xc3\x28"},
       R"(NewAlarm { self_id: "s", time_spec: "1", message_file: Some("/tmp/\xC3("), message: [] })"},
      {{"new-alarm", "s", "1", "--message-file", ""},
       R"(NewAlarm { self_id: "s", time_spec: "1", message_file: Some(""), message: [] })"},
      // Empty and dash-only words are values.
      {{"setup", ""}, R"(Setup { id: "", mode: "listen" })"},
      {{"setup", "", ""}, R"(Setup { id: "", mode: "" })"},
      {{"setup", "-"}, R"(Setup { id: "-", mode: "listen" })"},
      {{"setup", "--", "--"}, R"(Setup { id: "--", mode: "listen" })"},
      {{"setup", "--", "-x", "---y"}, R"(Setup { id: "-x", mode: "---y" })"},
      {{"new-alarm", "s", "1", "--", "--x", "-y"},
       R"(NewAlarm { self_id: "s", time_spec: "1", message_file: None, message: ["--x", "-y"] })"},
      // Once the message has begun, every later word is part of it, dashes and all.
      {{"new-alarm", "s", "1", "hi", "--message-file", "f", "--help"},
       R"(NewAlarm { self_id: "s", time_spec: "1", message_file: None, message: ["hi", "--message-file", )"
       R"("f", "--help"] })"},
      // Numbers: leading zeros are fine, and the edges of each type hold.
      {{"live", "pulse-wait", "007"}, "Live { command: PulseWait { seconds: 7 } }"},
      {{"live", "pulse-wait", "0"}, "Live { command: PulseWait { seconds: 0 } }"},
      {{"live", "pulse-wait", "18446744073709551615"},
       "Live { command: PulseWait { seconds: 18446744073709551615 } }"},
      {{"live", "pulse-wait", "000000000000000000000018446744073709551615"},
       "Live { command: PulseWait { seconds: 18446744073709551615 } }"},
      {{"_psyche-wrapper", "s", "1", "04294967295", "n"},
       R"(PsycheWrapper { self_id: "s", period: 1, gen: 4294967295, session_name: "n" })"},
      {{"poll", "id", "--timeout=0"},
       R"(Poll { id: "id", mode: "listen", setup: false, live: false, psyche: false, timeout: 0, )"
       R"(session_id: None, pulse_interval: None, once: false })"},
      // Controls and escape sequences in text are kept, and shown escaped.
      {{"setup", "\x1b[31mred\x1b[0m"}, R"(Setup { id: "\u{1b}[31mred\u{1b}[0m", mode: "listen" })"},
      {{"setup",
        "\xc2\x9b"
        "2J",
        "a\tb\r\n"},
       R"(Setup { id: "\u{9b}2J", mode: "a\tb\r\n" })"},
      {{"live", "signoff", "id", "-m", "bye\x07"},
       R"(Live { command: Signoff { id: "id", has_psyche: None, message: Some("bye\u{7}") } })"},
      {{"live", "signoff", "id", "-m="},
       R"(Live { command: Signoff { id: "id", has_psyche: None, message: Some("") } })"},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(label(c.args));
    const auto cli = parse(c.args);
    ASSERT_TRUE(cli.has_value()) << cli.error().text();
    EXPECT_EQ(record_text(*cli), c.record);
  }
}

// --- command lines the grammar rejects ---

struct Rejected {
  std::vector<std::string_view> args;
  ErrorKind kind;
  std::string message;
};

TEST(BadInput, MalformedCommandLinesGiveAClearErrorOfTheRightKind) {
  constexpr std::string_view kU64 = "expected a whole number from 0 to 18446744073709551615";
  const std::string timeout = " for '--timeout <TIMEOUT>': " + std::string(kU64);
  const std::string seconds = " for '<SECONDS>': " + std::string(kU64);
  const Rejected cases[] = {
      // Text must be UTF-8: a lone byte, a surrogate, an overlong form, past U+10FFFF.
      {{"setup", "\xff"}, ErrorKind::InvalidUtf8, R"(invalid UTF-8 in the value of '<ID>': '\xFF')"},
      {{"setup", "\xed\xa0\x80"},
       ErrorKind::InvalidUtf8,
       R"(invalid UTF-8 in the value of '<ID>': '\xED\xA0\x80')"},
      {{"setup", "ok", "\xc0\xaf"},
       ErrorKind::InvalidUtf8,
       R"(invalid UTF-8 in the value of '[MODE]': '\xC0\xAF')"},
      {{"setup", "\xf4\x90\x80\x80"},
       ErrorKind::InvalidUtf8,
       R"(invalid UTF-8 in the value of '<ID>': '\xF4\x90\x80\x80')"},
      {{"poll", "id", "--session-id", "caf\xe9"},
       ErrorKind::InvalidUtf8,
       R"(invalid UTF-8 in the value of '--session-id <SESSION_ID>': 'caf\xE9')"},
      {{"live", "signoff", "id", "-m\xff"},
       ErrorKind::InvalidUtf8,
       R"(invalid UTF-8 in the value of '--message <MESSAGE>': '\xFF')"},
      {{"new-alarm", "s", "1", "hello", "w\xffrld"},
       ErrorKind::InvalidUtf8,
       R"(invalid UTF-8 in the value of '[MESSAGE]...': 'w\xFFrld')"},
      // Empty and dash-shaped words where a subcommand or an option is read.
      {{""}, ErrorKind::InvalidSubcommand, "unrecognized subcommand '' for 'vesk'"},
      {{"-"}, ErrorKind::InvalidSubcommand, "unrecognized subcommand '-' for 'vesk'"},
      {{"---x"}, ErrorKind::UnknownArgument, "unexpected argument '---x' for 'vesk'"},
      {{"setup", "---x"}, ErrorKind::UnknownArgument, "unexpected argument '---x' for 'vesk setup'"},
      {{"-="}, ErrorKind::UnknownArgument, "unexpected argument '-=' for 'vesk'"},
      {{"--=x"}, ErrorKind::UnknownArgument, "unexpected argument '--=x' for 'vesk'"},
      {{"setup", "--"},
       ErrorKind::MissingRequiredArgument,
       "the following required argument was not provided: <ID>"},
      // Numbers that are not plain decimals in range.
      {{"poll", "id", "--timeout="}, ErrorKind::InvalidValue, "invalid value ''" + timeout},
      {{"poll", "id", "--timeout", " 5"}, ErrorKind::InvalidValue, "invalid value ' 5'" + timeout},
      {{"poll", "id", "--timeout", "5 "}, ErrorKind::InvalidValue, "invalid value '5 '" + timeout},
      {{"poll", "id", "--timeout", "1 000"}, ErrorKind::InvalidValue, "invalid value '1 000'" + timeout},
      {{"poll", "id", "--timeout", "+5"}, ErrorKind::InvalidValue, "invalid value '+5'" + timeout},
      {{"poll", "id", "--timeout=-5"}, ErrorKind::InvalidValue, "invalid value '-5'" + timeout},
      {{"poll", "id", "--timeout", "0x10"}, ErrorKind::InvalidValue, "invalid value '0x10'" + timeout},
      {{"poll", "id", "--timeout", "1e3"}, ErrorKind::InvalidValue, "invalid value '1e3'" + timeout},
      {{"poll", "id", "--timeout", "1.5"}, ErrorKind::InvalidValue, "invalid value '1.5'" + timeout},
      {{"poll", "id", "--timeout", "\xd9\xa3"},
       ErrorKind::InvalidValue,
       "invalid value '\xd9\xa3'" + timeout},
      {{"live", "pulse-wait", "18446744073709551616"},
       ErrorKind::InvalidValue,
       "invalid value '18446744073709551616'" + seconds},
      {{"live", "pulse-wait", "99999999999999999999"},
       ErrorKind::InvalidValue,
       "invalid value '99999999999999999999'" + seconds},
      {{"live", "pulse-wait", ""}, ErrorKind::InvalidValue, "invalid value ''" + seconds},
      {{"_psyche-wrapper", "s", "1", "4294967296", "n"},
       ErrorKind::InvalidValue,
       "invalid value '4294967296' for '<GEN>': expected a whole number from 0 to 4294967295"},
      // A negative number reads as an option: after an option it is a missing value, alone an unknown one.
      {{"poll", "id", "--timeout", "-5"},
       ErrorKind::MissingValue,
       "a value is required for '--timeout <TIMEOUT>' but none was supplied: the next word, '-5', begins "
       "with a dash"},
      {{"live", "pulse-wait", "-5"},
       ErrorKind::UnknownArgument,
       "unexpected argument '-5' for 'vesk live pulse-wait'"},
      // Options given twice, flags given values.
      {{"live", "start", "w", "--period", "1", "--period", "1"},
       ErrorKind::ArgumentRepeated,
       "the argument '--period <PERIOD>' cannot be used multiple times"},
      {{"doctor", "--fix", "--fix"},
       ErrorKind::ArgumentRepeated,
       "the argument '--fix' cannot be used multiple times"},
      {{"doctor", "--fix=true"},
       ErrorKind::UnexpectedValue,
       "unexpected value 'true' for '--fix' found; no more were expected"},
      {{"doctor", "--fix="},
       ErrorKind::UnexpectedValue,
       "unexpected value '' for '--fix' found; no more were expected"},
      // help of something that does not exist.
      {{"help", "nosuch"}, ErrorKind::InvalidSubcommand, "unrecognized subcommand 'nosuch' for 'vesk'"},
      {{"help", "live", "nosuch"},
       ErrorKind::InvalidSubcommand,
       "unrecognized subcommand 'nosuch' for 'vesk live'"},
      {{"live", "help", "start", "x"},
       ErrorKind::InvalidSubcommand,
       "unrecognized subcommand 'x' for 'vesk live start'"},
  };
  for (const Rejected& c : cases) {
    SCOPED_TRACE(label(c.args));
    const auto cli = parse(c.args);
    ASSERT_FALSE(cli.has_value()) << record_text(*cli);
    EXPECT_EQ(cli_parse::cmdline::kind_name(cli.error().kind()), cli_parse::cmdline::kind_name(c.kind));
    EXPECT_EQ(cli.error().message(), c.message);
    EXPECT_TRUE(cli.error().text().starts_with("error: " + c.message + "\n")) << cli.error().text();
    EXPECT_EQ(cli.error().exit_code(), 2);
  }
}

// --- what reaches a terminal ---

TEST(BadInput, ErrorTextsShowControlCharactersEscaped) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view shown;  // how the hostile word appears in the text
  };
  const Case cases[] = {
      {{"\x1b]0;owned\x07"}, R"('\u{1b}]0;owned\u{7}')"},
      {{"\x1b[2J"}, R"('\u{1b}[2J')"},
      // Found by the fuzzer: a C1 control (here U+0084, then U+009B, the one-byte CSI) went out raw.
      {{"\x9dp\xc2\x84"
        "6a",
        "", "\x97"},
       R"('\x9Dp\u{84}6a')"},
      {{"\xc2\x9b"
        "31m"},
       R"('\u{9b}31m')"},
      {{"setup", "id", "mode", "\x7f\x08"}, R"('\u{7f}\u{8}')"},
      {{"--\x1b[1m"}, R"('--\u{1b}[1m')"},
      {{"--fix\r"}, R"('--fix\r')"},
      {{"-\x1b"}, R"('-\u{1b}')"},
      {{"doctor", "--fix=\x1b[5m"}, R"('\u{1b}[5m')"},
      {{"poll", "id", "--timeout", "\x1b[2J"}, R"('\u{1b}[2J')"},
      {{"setup", "\xff\x1b"}, R"('\xFF\u{1b}')"},
      {{"help", "live", "\n\x1b"}, R"('\n\u{1b}')"},
      {{"live", "pulse-wait", "1\xc2\x85"}, R"('1\u{85}')"},
      // Format and bidi controls would reorder or hide what is shown; a backslash or quote in the word
      // is escaped so that the echo of the text "\xFF" differs from that of the byte FF.
      {{"live", "start", "--period",
        "1\xe2\x80\xae"
        "2"},
       R"('1\u{202e}2')"},
      {{"\\xFF'"}, R"('\\xFF\'')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(label(c.args));
    const auto cli = parse(c.args);
    ASSERT_FALSE(cli.has_value()) << record_text(*cli);
    EXPECT_EQ(terminal_hazard(cli.error().text()), "") << cli.error().text();
    EXPECT_EQ(terminal_hazard(cli.error().message()), "");
    EXPECT_EQ(cli.error().message().find('\n'), std::string::npos);
    EXPECT_NE(cli.error().text().find(c.shown), std::string::npos) << cli.error().text();
  }
}

// --- sizes far beyond any real command line ---

TEST(BadInput, AMebibyteWordIsKeptAsTextAndNamedOnceInAnError) {
  const std::string huge(std::size_t{1} << 20, 'x');
  {
    const auto cli = parse({"setup", huge});
    ASSERT_TRUE(cli.has_value()) << cli.error().message().substr(0, 200);
    ASSERT_TRUE(cli->command.has_value());
    const auto* setup = std::get_if<vesk::Setup>(&cli->command->value);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->id, huge);
  }
  const std::string huge_option = "--" + huge;
  const std::vector<std::string_view> rejected[] = {{huge}, {huge_option}, {"help", huge}, {"live", huge}};
  for (const std::vector<std::string_view>& args : rejected) {
    const auto cli = parse(args);
    ASSERT_FALSE(cli.has_value());
    const std::string& text = cli.error().text();
    // The word is quoted once, with no more than a few lines of usage around it.
    EXPECT_LT(text.size(), huge.size() + 1024);
    const auto at = text.find(huge);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.find(huge, at + 1), std::string::npos);
  }
}

TEST(BadInput, AMillionWordsAreAllKeptInOrderOrRejectedAtTheFirstBadOne) {
  constexpr std::size_t kCount = 1'000'000;
  std::vector<std::string> message;
  message.reserve(kCount);
  for (std::size_t i = 0; i < kCount; ++i) message.push_back("w" + std::to_string(i));
  std::vector<std::string_view> args{"new-alarm", "self", "5m"};
  args.insert(args.end(), message.begin(), message.end());

  const auto cli = parse(args);
  ASSERT_TRUE(cli.has_value()) << cli.error().message();
  const auto* alarm = std::get_if<vesk::NewAlarm>(&cli->command.value().value);
  ASSERT_NE(alarm, nullptr);
  EXPECT_EQ(alarm->self_id, "self");
  EXPECT_EQ(alarm->time_spec, "5m");
  EXPECT_TRUE(alarm->message == message) << "the message words differ";

  // One invalid word at the very end still fails the whole line, naming that word.
  args.back() = "\xff";
  const auto bad_tail = parse(args);
  ASSERT_FALSE(bad_tail.has_value());
  EXPECT_EQ(bad_tail.error().kind(), ErrorKind::InvalidUtf8);

  // A command that takes no words rejects the first of a million.
  args[0] = "doctor";
  const auto doctor = parse(args);
  ASSERT_FALSE(doctor.has_value());
  EXPECT_EQ(doctor.error().kind(), ErrorKind::UnexpectedPositional);
  EXPECT_EQ(doctor.error().message(), "unexpected argument 'self' for 'vesk doctor'");

  // A million repeats of one flag: the second is the error.
  const std::vector<std::string_view> flags(kCount, "--fix");
  std::vector<std::string_view> repeated{"doctor"};
  repeated.insert(repeated.end(), flags.begin(), flags.end());
  const auto twice = parse(repeated);
  ASSERT_FALSE(twice.has_value());
  EXPECT_EQ(twice.error().kind(), ErrorKind::ArgumentRepeated);
}

}  // namespace
