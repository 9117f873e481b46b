// vesk's grammar end to end: command lines to records (as debug text), rejections, the declared
// commands and help listings. The conversion's own errors are in conversion_test.cpp.

#include <gtest/gtest.h>

#include "cli/records.hpp"
#include "cli_parse/case_table.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "test_support/golden.hpp"
#include "test_support/param_names.hpp"

namespace {

using cli_parse::cmdline::ErrorKind;

// Parses a line written without its program name: the word "vesk" is put in front and the whole
// goes to the real top-level parser, so an empty list stands for a bare `vesk`. Parser errors come
// back untouched, and help and version requests arrive as errors too. The words are views, so the
// text behind them has to outlive the call; the tables here pass string literals or words of the
// case table.
cli_parse::support::Expected<vesk::Cli, cli_parse::cmdline::Error> parse(
    const std::vector<std::string_view>& words) {
  std::vector<std::string_view> all{"vesk"};
  // The caller's words keep their order after the program name: {"poll", "myid"} is parsed as
  // vesk, poll, myid.
  all.insert(all.end(), words.begin(), words.end());
  return vesk::Cli::parse_words(all);
}

// The words of the conformance case `name` after the program name: the suite's command lines are
// taken from its table (cli_parse/case_table.def), not copied.
std::vector<std::string_view> case_line(vesk::suite::CaseName name) {
  // The first word of a table line is dropped because `parse` adds it again; left in, "vesk" would
  // be read as a subcommand. A line of vesk, live, start, waffle therefore gives live, start,
  // waffle. The line must hold at least one word, or begin() + 1 would pass its end. Only the
  // views are copied, not the characters they point to.
  const vesk::suite::Words words = name.row().words;
  return {words.begin() + 1, words.end()};
}

// A row's name: its place in the table and its words, the same on every run ("3_live_start_waffle").
const auto row_name = [](const auto& info) { return test_support::row_name(info.index, info.param.words); };

// --- command lines that parse ---

struct Parsed {
  // Written without the program name, as `parse` expects. `PrintTo` and `row_name` use these same
  // words, so a failing row can be recognised by its command line.
  std::vector<std::string_view> words;
  std::string_view text;  // the debug text of the Commands value
};
// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as the row type. Without it a failure would show the row as raw bytes instead of
// its command line.
void PrintTo(const Parsed& row, std::ostream* out) { test_support::print_words(row.words, *out); }

// Carries one row per test. The instantiations below share the single test body, and each adds its
// own prefix to the test names, so a new group of commands needs only another table.
class Parses : public testing::TestWithParam<Parsed> {};

// The two ASSERTs have an order to keep: the first makes sure there is a record before
// `cli->command` is touched, and the second is needed because a parse can succeed with no command
// at all. The comparison is on the whole debug text, so a field that a row's words never mention
// is still checked for its default.
TEST_P(Parses, IntoThisRecord) {
  auto cli = parse(GetParam().words);
  ASSERT_TRUE(cli.has_value()) << cli.error().text();
  ASSERT_TRUE(cli->command.has_value());
  EXPECT_EQ(vesk::debug_text(*cli->command), GetParam().text);
}

// Rows with few words pin the defaults: `poll myid` has to come out with mode "listen", timeout
// 500 and no pulse interval. Options and flags use up no positional place, wherever they stand: in
// `send --deferred t --reply-to=r f` the target is still t and the sender f. The alias rows expect
// the name of the real command, Send for `deliver` and Ring for `ask`.
INSTANTIATE_TEST_SUITE_P(
    ListenerAndDelivery, Parses,
    testing::Values(
        Parsed{case_line("parse_setup"), R"(Setup { id: "testid", mode: "listen" })"},
        Parsed{case_line("parse_setup_with_mode"), R"(Setup { id: "testid", mode: "wait" })"},
        Parsed{
            case_line("parse_poll_minimal"),
            R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, )"
            R"(session_id: None, pulse_interval: None, once: false })"},
        Parsed{case_line("parse_poll_all_flags"),
               R"(Poll { id: "myid", mode: "listen", setup: true, live: true, psyche: true, timeout: 500, )"
               R"(session_id: None, pulse_interval: None, once: false })"},
        // the option does not take the place of `mode`
        Parsed{
            case_line("parse_poll_session_id"),
            R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, )"
            R"(session_id: Some("abc-123-uuid"), pulse_interval: None, once: false })"},
        Parsed{
            {"poll", "myid", "--timeout", "2000", "--pulse-interval", "30", "--once"},
            R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 2000, )"
            R"(session_id: None, pulse_interval: Some(30), once: true })"},
        Parsed{case_line("parse_send"),
               R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
        Parsed{case_line("parse_deliver_alias"),
               R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
        Parsed{case_line("parse_send_without_from"),
               R"(Send { target: "target", from: None, reply_to: None, deferred: false })"},
        Parsed{case_line("parse_send_with_reply_to"),
               R"(Send { target: "target", from: None, reply_to: Some("myid"), deferred: false })"},
        Parsed{case_line("parse_send_deferred"),
               R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: true })"},
        Parsed{{"send", "--deferred", "t", "--reply-to=r", "f"},
               R"(Send { target: "t", from: Some("f"), reply_to: Some("r"), deferred: true })"},
        Parsed{case_line("parse_ring"), R"(Ring { target: "target", from: Some("from") })"},
        Parsed{case_line("parse_ask_alias"), R"(Ring { target: "target", from: Some("from") })"},
        Parsed{case_line("parse_ring_without_from"), R"(Ring { target: "target", from: None })"},
        Parsed{case_line("parse_reply_deprecated"), R"(Reply { sender: "sender", my_id: Some("myid") })"},
        Parsed{{"reply", "sender"}, R"(Reply { sender: "sender", my_id: None })"}),
    row_name);

// An absent flag reads as false and an absent optional word as None. The text follows the order of
// the record's fields, not of the command line, so `list --here --all` still shows all before
// here. `stop myid --all` keeps both values, since the grammar does not treat them as a conflict,
// unlike `--all` with `--offline` in the rejected rows.
INSTANTIATE_TEST_SUITE_P(
    Housekeeping, Parses,
    testing::Values(Parsed{case_line("parse_list"), "List { all: false, offline: false, here: false }"},
                    Parsed{{"list", "--offline", "--here"}, "List { all: false, offline: true, here: true }"},
                    Parsed{{"list", "--here", "--all"}, "List { all: true, offline: false, here: true }"},
                    Parsed{{"whoami"}, "Whoami"}, Parsed{{"stop"}, "Stop { id: None, all: false }"},
                    Parsed{case_line("parse_stop_id"), R"(Stop { id: Some("myid"), all: false })"},
                    Parsed{case_line("parse_stop_all"), "Stop { id: None, all: true }"},
                    Parsed{{"stop", "myid", "--all"}, R"(Stop { id: Some("myid"), all: true })"},
                    Parsed{case_line("parse_cleanup_session"), "CleanupSession { session_id: None }"},
                    Parsed{case_line("parse_cleanup_session_with_id"),
                           R"(CleanupSession { session_id: Some("sess123") })"},
                    Parsed{case_line("parse_gsd_setup"), "GsdSetup"},
                    Parsed{case_line("parse_reboot_without_id"), "Reboot { id: None }"},
                    Parsed{case_line("parse_reboot"), R"(Reboot { id: Some("myid") })"},
                    Parsed{{"signoff", "myid"}, R"(Signoff { id: "myid", has_psyche: None })"},
                    Parsed{case_line("parse_stash"), R"(Stash { id: "myid", has_psyche: None })"},
                    Parsed{case_line("parse_stash_with_psyche"),
                           R"(Stash { id: "myid", has_psyche: Some("has_psyche") })"},
                    Parsed{case_line("parse_session_resume"), "SessionResume"},
                    Parsed{{"plugin-session-start"}, "PluginSessionStart"},
                    Parsed{{"list-working"}, "ListWorking { self_id: None }"},
                    Parsed{{"list-working", "selfid"}, R"(ListWorking { self_id: Some("selfid") })"},
                    Parsed{case_line("parse_doctor"), "Doctor { fix: false }"},
                    Parsed{case_line("parse_doctor_fix"), "Doctor { fix: true }"}),
    row_name);

// The wrapper rows sit on the edges of their number types: 18446744073709551615 is the largest
// 64-bit period and 4294967295 the largest 32-bit gen; the rejected rows go one higher. In the
// path row the escape \xff ends at the dot, because a dot is no hex digit; a letter from a to f
// there would be taken into the escape. The expected text is a raw string, so its \xFF is four
// visible characters, as the debug text prints that byte.
INSTANTIATE_TEST_SUITE_P(
    AlarmHookAndWrapper, Parses,
    testing::Values(
        Parsed{{"new-alarm", "selfid", "600"},
               R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: None, message: [] })"},
        Parsed{
            {"new-alarm", "selfid", "600", "extra", "work", "done"},
            R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: None, message: ["extra", "work", "done"] })"},
        Parsed{
            {"new-alarm", "--message-file", "/tmp/body", "selfid", "600", "extra", "work", "done"},
            R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: Some("/tmp/body"), message: ["extra", "work", "done"] })"},
        Parsed{{"new-alarm", "selfid", "--message-file", "b", "600"},
               R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: Some("b"), message: [] })"},
        // after the first message word, nothing is an option
        Parsed{
            {"new-alarm", "selfid", "600", "extra", "--message-file", "done"},
            R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: None, message: ["extra", "--message-file", "done"] })"},
        // a path keeps its bytes, even when they are not UTF-8
        Parsed{
            {"new-alarm", "s", "1", "--message-file", "bad\xff.txt"},
            R"(NewAlarm { self_id: "s", time_spec: "1", message_file: Some("bad\xFF.txt"), message: [] })"},
        Parsed{{"version-remind", "1.10.9"}, R"(VersionRemind { old: "1.10.9" })"},
        Parsed{{"hook-subagent-start"}, "HookSubagentStart"},
        Parsed{{"hook-subagent-stop"}, "HookSubagentStop"}, Parsed{{"hook-check"}, "HookCheck"},
        Parsed{{"hook-idle"}, "HookIdle"}, Parsed{{"hook-prompt"}, "HookPrompt"},
        Parsed{{"_psyche-wrapper", "selfid", "600", "7", "sess123"},
               R"(PsycheWrapper { self_id: "selfid", period: 600, gen: 7, session_name: "sess123" })"},
        Parsed{
            {"_psyche-wrapper", "s", "18446744073709551615", "4294967295", "n"},
            R"(PsycheWrapper { self_id: "s", period: 18446744073709551615, gen: 4294967295, session_name: "n" })"},
        Parsed{{"_psyche-wrapper", "s", "0", "0", "n"},
               R"(PsycheWrapper { self_id: "s", period: 0, gen: 0, session_name: "n" })"},
        Parsed{{"_spine-wrapper", "sp", "to"}, R"(SpineWrapper { spine_id: "sp", touch_id: "to" })"},
        Parsed{{"_touch-wrapper", "sp", "to"}, R"(TouchWrapper { spine_id: "sp", touch_id: "to" })"},
        Parsed{
            {"_echo-commune", "sess123", "selfid", "myid"},
            R"(EchoCommune { force: false, forward_to_self: false, session_uuid: "sess123", self_id: "selfid", psyche_id: "myid" })"},
        Parsed{
            {"_echo-commune", "--force", "sess123", "selfid", "--forward-to-self", "myid"},
            R"(EchoCommune { force: true, forward_to_self: true, session_uuid: "sess123", self_id: "selfid", psyche_id: "myid" })"},
        Parsed{
            {"_echo-commune", "sess123", "selfid", "myid", "--forward-to-self"},
            R"(EchoCommune { force: false, forward_to_self: true, session_uuid: "sess123", self_id: "selfid", psyche_id: "myid" })"}),
    row_name);

// These records nest: the outer Live holds the record of the inner command, and both levels appear
// in the text. For `context-save` and `amend-signoff`, the first free word starts a tail that is
// kept as written, so `a --all -x` gives three words and no flag. In `signoff x -m bye` the option
// leaves the positional has_psyche at None. `fork same same` shows that the grammar does not
// compare the two ids; it only fills the fields.
INSTANTIATE_TEST_SUITE_P(
    Live, Parses,
    testing::Values(
        Parsed{case_line("parse_live_start"), R"(Live { command: Start { id: "waffle", period: None } })"},
        Parsed{case_line("parse_live_start_period"),
               R"(Live { command: Start { id: "waffle", period: Some(600) } })"},
        Parsed{case_line("parse_live_stop"), R"(Live { command: Stop { id: Some("myid"), all: false } })"},
        Parsed{case_line("parse_live_stop_all"), "Live { command: Stop { id: None, all: true } }"},
        Parsed{{"live", "stop", "myid", "--all"},
               R"(Live { command: Stop { id: Some("myid"), all: true } })"},
        Parsed{case_line("parse_live_list"),
               "Live { command: List { all: false, offline: false, here: false } }"},
        Parsed{{"live", "list", "--all", "--here"},
               "Live { command: List { all: true, offline: false, here: true } }"},
        Parsed{case_line("parse_live_commune"), R"(Live { command: Commune { self_id: Some("selfid") } })"},
        Parsed{case_line("parse_live_commune_no_id"), "Live { command: Commune { self_id: None } }"},
        Parsed{case_line("parse_live_pulse_wait"), "Live { command: PulseWait { seconds: 120 } }"},
        Parsed{case_line("parse_live_list_psyches"), "Live { command: ListPsyches }"},
        Parsed{case_line("parse_live_context_save"),
               R"(Live { command: ContextSave { self_id: "selfid", summary: ["summary", "text"] } })"},
        Parsed{{"live", "context-save", "selfid"},
               R"(Live { command: ContextSave { self_id: "selfid", summary: [] } })"},
        Parsed{{"live", "context-save", "selfid", "a", "--all", "-x"},
               R"(Live { command: ContextSave { self_id: "selfid", summary: ["a", "--all", "-x"] } })"},
        Parsed{case_line("parse_live_psyche_download"),
               R"(Live { command: PsycheDownload { self_id: Some("selfid") } })"},
        Parsed{{"live", "psyche-download"}, "Live { command: PsycheDownload { self_id: None } }"},
        Parsed{case_line("parse_live_clear_psyche"),
               R"(Live { command: ClearPsyche { self_id: Some("selfid") } })"},
        Parsed{{"live", "clear-psyche"}, "Live { command: ClearPsyche { self_id: None } }"},
        Parsed{case_line("parse_live_revive"), R"(Live { command: Revive { id: "myid", period: None } })"},
        Parsed{case_line("parse_live_revive_period"),
               R"(Live { command: Revive { id: "myid", period: Some(300) } })"},
        Parsed{{"live", "boot-spine", "sp"}, R"(Live { command: BootSpine { id: "sp" } })"},
        Parsed{{"live", "signoff", "x"},
               R"(Live { command: Signoff { id: "x", has_psyche: None, message: None } })"},
        Parsed{{"live", "signoff", "x", "has_psyche"},
               R"(Live { command: Signoff { id: "x", has_psyche: Some("has_psyche"), message: None } })"},
        Parsed{{"live", "signoff", "x", "-m", "bye"},
               R"(Live { command: Signoff { id: "x", has_psyche: None, message: Some("bye") } })"},
        Parsed{{"live", "signoff", "x", "--message", "bye"},
               R"(Live { command: Signoff { id: "x", has_psyche: None, message: Some("bye") } })"},
        Parsed{case_line("parse_live_amend_signoff"),
               R"(Live { command: AmendSignoff { self_id: "dunmo", message: ["extra", "work", "done"] } })"},
        Parsed{{"live", "amend-signoff", "dunmo"},
               R"(Live { command: AmendSignoff { self_id: "dunmo", message: [] } })"},
        Parsed{{"live", "amend-signoff", "dunmo", "note", "--all"},
               R"(Live { command: AmendSignoff { self_id: "dunmo", message: ["note", "--all"] } })"},
        Parsed{{"live", "fork", "same", "same"},
               R"(Live { command: Fork { src: "same", new_id: "same", period: None } })"},
        Parsed{{"live", "fork", "a", "b", "--period", "5"},
               R"(Live { command: Fork { src: "a", new_id: "b", period: Some(5) } })"},
        Parsed{{"live", "pick-spec"}, "Live { command: PickSpec { resolve: None } }"},
        Parsed{{"live", "pick-spec", "--resolve", "name"},
               R"(Live { command: PickSpec { resolve: Some("name") } })"}),
    row_name);

// A plain TEST, so it runs once and outside the row tables, though it shares their suite name. It
// compares the command values themselves rather than their text. Results are dereferenced
// directly, so the lines used here have to be ones that parse.
TEST(Parses, AnAliasGivesTheSameRecordAsItsCommand) {
  EXPECT_EQ(parse({"deliver", "t", "f", "--deferred"})->command,
            parse({"send", "t", "f", "--deferred"})->command);
  EXPECT_EQ(parse({"ask", "t"})->command, parse({"ring", "t"})->command);
  // The name lookup knows commands by their own names only. `deliver` parses, but as an alias of
  // `send`, so it is not a subcommand name, while the underscored internal commands are.
  EXPECT_FALSE(vesk::Commands::is_subcommand_name("deliver"));
  EXPECT_TRUE(vesk::Commands::is_subcommand_name("send"));
  EXPECT_TRUE(vesk::Commands::is_subcommand_name("_echo-commune"));
}

// --- command lines that are rejected ---

struct Rejected {
  std::vector<std::string_view> words;
  // The kind is all a row fixes; the wording of the message is left open. Help and version
  // requests belong in this table as well, because the parser reports them through the error side
  // of its result.
  ErrorKind kind;
};
// The same hook as for the parsed rows; each row type needs its own overload.
void PrintTo(const Rejected& row, std::ostream* out) { test_support::print_words(row.words, *out); }

// A fixture has one parameter type, so the rejected rows need a class apart from the one for
// parsed rows.
class Rejects : public testing::TestWithParam<Rejected> {};

TEST_P(Rejects, WithThisKindOfError) {
  auto cli = parse(GetParam().words);
  // A parse that wrongly succeeds prints what it produced. The command is tested first because a
  // successful result may hold none, and there would be nothing to print.
  ASSERT_FALSE(cli.has_value()) << (cli->command ? vesk::debug_text(*cli->command) : "no command");
  // Names are compared instead of enum values so that a failure shows both kinds in words. The
  // error's text is added to tell which argument caused it.
  EXPECT_EQ(cli_parse::cmdline::kind_name(cli.error().kind()), cli_parse::cmdline::kind_name(GetParam().kind))
      << cli.error().text();
}

// Several rows depend on how a leading dash is read. After `--pulse-interval`, -1 is not taken as
// the value, so the value is missing; after `pulse-wait`, -5 is looked up as an option and is
// unknown. A `--` ends options and subcommands alike, so in `live -- start` the last word is a
// stray positional. 4294967296 and 18446744073709551616 are one above the 32-bit and 64-bit
// limits. Conflicts are tried in both orders. The id of `setup` must be UTF-8, unlike the path of
// `new-alarm`.
INSTANTIATE_TEST_SUITE_P(
    Everywhere, Rejects,
    testing::Values(
        Rejected{{}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
        Rejected{{"live"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
        Rejected{case_line("reject_unknown_subcommand"), ErrorKind::InvalidSubcommand},
        Rejected{{"live", "strat"}, ErrorKind::InvalidSubcommand},
        Rejected{{"--help"}, ErrorKind::DisplayHelp},
        Rejected{{"help", "live", "start"}, ErrorKind::DisplayHelp},
        Rejected{{"poll", "--help"}, ErrorKind::DisplayHelp},
        Rejected{{"help", "nope"}, ErrorKind::InvalidSubcommand},
        Rejected{{"--version"}, ErrorKind::DisplayVersion}, Rejected{{"-V"}, ErrorKind::DisplayVersion},
        Rejected{{"setup"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"poll"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"send"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"deliver"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"ring"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"ask"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"reply"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"poll", "myid", "listen", "extra"}, ErrorKind::UnexpectedPositional},
        Rejected{{"poll", "myid", "--timeout", "soon"}, ErrorKind::InvalidValue},
        Rejected{{"poll", "myid", "--pulse-interval", "-1"}, ErrorKind::MissingValue},
        Rejected{{"poll", "myid", "--timeout", "1", "--timeout", "2"}, ErrorKind::ArgumentRepeated},
        Rejected{{"send", "t", "--reply-to", "--deferred"}, ErrorKind::MissingValue},
        Rejected{{"setup", "bad\xff"}, ErrorKind::InvalidUtf8},
        Rejected{{"list", "--all", "--offline"}, ErrorKind::ArgumentConflict},
        Rejected{{"list", "--offline", "--all"}, ErrorKind::ArgumentConflict},
        Rejected{{"signoff"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"stash"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"whoami", "myid"}, ErrorKind::UnexpectedPositional},
        Rejected{{"gsd-setup", "x"}, ErrorKind::UnexpectedPositional},
        Rejected{{"session-resume", "x"}, ErrorKind::UnexpectedPositional},
        Rejected{{"plugin-session-start", "x"}, ErrorKind::UnexpectedPositional},
        Rejected{{"stop", "a", "b"}, ErrorKind::UnexpectedPositional},
        Rejected{{"signoff", "a", "b", "c"}, ErrorKind::UnexpectedPositional},
        Rejected{{"cleanup-session", "--session-id", "x"}, ErrorKind::UnknownArgument},
        Rejected{{"doctor", "--fix=true"}, ErrorKind::UnexpectedValue},
        Rejected{{"new-alarm", "s"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"new-alarm", "s", "600", "--message-file"}, ErrorKind::MissingValue},
        Rejected{{"version-remind"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"version-remind", "1", "2"}, ErrorKind::UnexpectedPositional},
        Rejected{{"hook-check", "x"}, ErrorKind::UnexpectedPositional},
        Rejected{{"hook-idle", "--x"}, ErrorKind::UnknownArgument},
        Rejected{{"_psyche-wrapper", "s", "600", "7"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"_psyche-wrapper", "s", "soon", "7", "n"}, ErrorKind::InvalidValue},
        Rejected{{"_psyche-wrapper", "s", "600", "4294967296", "n"}, ErrorKind::InvalidValue},
        Rejected{{"_psyche-wrapper", "s", "18446744073709551616", "7", "n"}, ErrorKind::InvalidValue},
        Rejected{{"_spine-wrapper", "sp"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"_touch-wrapper", "sp"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"_echo-commune", "a", "b"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"_echo-commune", "a", "b", "c", "d"}, ErrorKind::UnexpectedPositional},
        Rejected{{"live", "start"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"live", "start", "x", "--period", "soon"}, ErrorKind::InvalidValue},
        Rejected{{"live", "revive"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"live", "boot-spine"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"live", "fork", "a"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"live", "list", "--offline", "--all"}, ErrorKind::ArgumentConflict},
        Rejected{{"live", "pulse-wait"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"live", "pulse-wait", "-5"}, ErrorKind::UnknownArgument},
        Rejected{{"live", "list-psyches", "x"}, ErrorKind::UnexpectedPositional},
        Rejected{{"live", "commune", "a", "b"}, ErrorKind::UnexpectedPositional},
        Rejected{{"live", "context-save"}, ErrorKind::MissingRequiredArgument},
        Rejected{{"live", "pick-spec", "--resolve"}, ErrorKind::MissingValue},
        Rejected{{"live", "--", "start"}, ErrorKind::UnexpectedPositional},
        // "--" with nothing after it gives nothing: the help, as for a bare "vesk" or "vesk live"
        Rejected{{"--"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
        Rejected{{"live", "--"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
        // help and version are flags: they take no value
        Rejected{{"--help=1"}, ErrorKind::UnexpectedValue},
        Rejected{{"live", "--help=x"}, ErrorKind::UnexpectedValue},
        Rejected{{"--version=1"}, ErrorKind::UnexpectedValue},
        // `help` has a help of its own at every level
        Rejected{{"help", "help"}, ErrorKind::DisplayHelp},
        Rejected{{"live", "help", "help"}, ErrorKind::DisplayHelp},
        Rejected{{"help", "live", "help"}, ErrorKind::DisplayHelp},
        Rejected{{"help", "--help"}, ErrorKind::DisplayHelp},
        // a parent's option does not follow into its subcommands
        Rejected{{"live", "start", "x", "--version"}, ErrorKind::UnknownArgument}),
    row_name);

// --- the declared commands ---

std::string describe(const cli_parse::cmdline::Command& c) {
  std::string s(c.name());
  if (c.is_hidden()) s += " hidden";
  for (std::string_view a : c.aliases()) s += " alias=" + std::string(a);
  for (const cli_parse::cmdline::ArgGroup& g : c.groups()) {
    s += " group=" + std::string(g.name) + "[";
    for (std::size_t i = 0; i < g.members.size(); ++i) s += (i ? "," : "") + std::string(g.members[i]);
    s += g.multiple ? "]" : "]exclusive";
  }
  if (c.is_subcommand_required()) s += " subcommand-required";
  if (c.is_help_if_empty()) s += " help-if-empty";
  for (const cli_parse::cmdline::Arg& a : c.args()) {
    s += " | " + std::string(a.id()) + " " + std::string(a.value_name());
    if (a.is_positional()) s += " positional";
    if (!a.long_name().empty()) s += " --" + std::string(a.long_name());
    if (a.short_name() != 0) s += std::string(" -") + a.short_name();
    const cli_parse::cmdline::Required r = a.required_setting();
    s += r == cli_parse::cmdline::Required::Yes  ? " required"
         : r == cli_parse::cmdline::Required::No ? " optional"
                                                 : " unset";
    s += " " + std::string(a.value_type().name);
    s += a.action() == cli_parse::cmdline::Action::Set      ? " set"
         : a.action() == cli_parse::cmdline::Action::Append ? " append"
                                                            : " set-true";
    if (a.is_one_or_more()) s += " 1..";
    if (a.is_rest_of_line()) s += " rest";
    if (a.has_default()) s += " default=" + std::string(a.default_value());
    if (!a.conflicts_with().empty()) s += " conflicts=" + std::string(a.conflicts_with());
    if (!a.help().empty()) s += " help";
  }
  return s + "\n";
}

// Every command as the declaration scheme derives it from the field tables: ids, value names, how
// each argument is given, its requirement (declared yes, declared no, or left unset), type, action,
// default and conflict; groups, aliases and hiding. A line per command, reviewed in the golden file.
TEST(Declaration, EveryCommandIsDeclaredByTheScheme) {
  // The root is described first, then each command in declared order, with its subcommands
  // directly below it. The order is part of the comparison, so moving a declaration counts as a
  // change.
  const cli_parse::cmdline::Command root = vesk::Cli::build_command();
  std::string all = describe(root);
  for (const cli_parse::cmdline::Command& c : root.subcommands()) {
    all += describe(c);
    // Two levels below the root are walked, the inner one indented by two spaces. A command nested
    // deeper would not show up in the text.
    for (const cli_parse::cmdline::Command& l : c.subcommands()) all += "  " + describe(l);
  }
  EXPECT_TRUE(test_support::matches_golden(all, "cli/declaration.txt"));
  // `describe` writes neither the about text nor the version, so the golden file cannot catch a
  // change in them; they are checked here for the root.
  EXPECT_EQ(root.about(), "Carrier vesk messaging for Claude Code");
  EXPECT_EQ(root.version(), "1.10.14");
}

// The names in the Commands section of a help text.
std::vector<std::string> listed_commands(const std::string& help) {
  std::vector<std::string> names;
  // A help text without this heading gives an empty list, not a failure; the comparison by the
  // caller then reports the difference.
  const auto start = help.find("Commands:\n");
  if (start == std::string::npos) return names;
  // Ten is the length of the heading with its newline: eight letters, the colon and the line
  // break. The scan thus starts at the first row under it.
  std::size_t line = start + 10;
  // The section ends at an empty line or at the end of the text, so sections that follow it, such
  // as options, are not read as commands.
  while (line < help.size() && help[line] != '\n') {
    // Rows are expected to end with a newline, because both the row's length and the start of the
    // next one are worked out from its position.
    const auto end = help.find('\n', line);
    const std::string_view row(help.data() + line, end - line);
    // A command row is indented by exactly two spaces; a deeper indent marks a continued
    // description and is skipped. In "  live    text" the name starts at 2 and the next space is
    // at 6, so four characters are taken. When nothing follows the name no space is found, and
    // substr stops at the end of the row.
    if (row.size() > 2 && row[2] != ' ') names.emplace_back(row.substr(2, row.find(' ', 2) - 2));
    line = end + 1;
  }
  return names;
}

// The list is compared with a golden file one name per line, which fixes both the set of visible
// commands and their order. The bare command line is an error of another kind than `--help`, so it
// is the messages that are compared, not the errors.
TEST(HelpListing, RootShowsItsVisibleCommandsInOrder) {
  auto help = parse({"--help"});
  EXPECT_TRUE(test_support::matches_golden(
      test_support::one_per_line(listed_commands(help.error().message())), "help/root_commands.txt"));
  // the same help answers a bare `vesk`
  EXPECT_EQ(parse({}).error().message(), help.error().message());
}

// The listing is reached through a bare `live`, which answers with its help because a subcommand
// is missing. No `--help` is needed to get the same Commands section.
TEST(HelpListing, LiveShowsItsCommandsInOrder) {
  auto help = parse({"live"});
  EXPECT_TRUE(test_support::matches_golden(
      test_support::one_per_line(listed_commands(help.error().message())), "help/live_commands.txt"));
}

// Being left out of the listing must not make a command unreachable by `help`. The usage line also
// pins the order of its four required words. It is searched for within the message, so the rest of
// the help text may change without breaking the test.
TEST(HelpListing, HiddenCommandsStillHaveHelp) {
  auto help = parse({"help", "_psyche-wrapper"});
  EXPECT_EQ(help.error().kind(), ErrorKind::DisplayHelp);
  EXPECT_NE(
      help.error().message().find("Usage: vesk _psyche-wrapper <SELF_ID> <PERIOD> <GEN> <SESSION_NAME>"),
      std::string::npos);
}

}  // namespace
