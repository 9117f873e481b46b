/*
 * Builds, without parsing, the outcome that a conformance case's words must give, and compares two
 * outcomes. The rows of kRows pair a case name with a builder; their order is checked at compile
 * time, and by_case() then places each builder in kBuilders at its case's index. A caller picks an
 * entry by that index, tests it for null, calls it with the words of the same case and hands the
 * result to difference(). The builders index the words without a length check, so they must not be
 * given another case's words.
 */
#include "bench/direct_records.hpp"

#include <cstddef>
#include <iterator>
#include <utility>

namespace bench {
namespace {

using vesk::suite::ParseResult;

// The record gets its own string, so it does not depend on the storage behind the view.
std::string text(std::string_view word) { return std::string(word); }

// Taking vesk::Commands by value lets a row pass a plain record such as vesk::Ring, which converts
// at the call and is then moved into the root record.
ParseResult top(vesk::Commands command) { return vesk::Cli{std::move(command)}; }

// Adds the inner layer of a nested command before top() adds the outer one. The extra command word
// shifts the arguments: these rows read them from w[3], while top-level rows start at w[2].
ParseResult live(vesk::LiveCommands command) { return top(vesk::Live{std::move(command)}); }

// The parser's answer to a word naming no subcommand of the root (with no close name to suggest).
ParseResult unknown_subcommand(Words w) {
  // The path holds the root alone because the word was refused at the first level. The context has
  // to be filled in as the parser would fill it, since difference() compares the error's message
  // and text as well as its kind.
  return cli_parse::support::unexpected(cli_parse::cmdline::Error(
      cli_parse::cmdline::ErrorKind::InvalidSubcommand,
      cli_parse::cmdline::ErrorContext{.path = {vesk::Cli::build_command()}, .word = text(w[1])}));
}

// A case's name and the builder of its outcome.
struct DirectRecord {
  // Supplies index(), the case's position in the case table, which both the order check and
  // by_case() rely on.
  vesk::suite::CaseName name;
  // A plain function pointer, so a lambda in a row can't capture anything; all it knows of the
  // case comes through `w`.
  Builder build;
};

// A row per case, in the order of the case table; `w` are the case's words (w[0] is the program name).
// clang-format off
constexpr DirectRecord kRows[] = {
    {"parse_ask_alias", [](Words w) { return top(vesk::Ring{text(w[2]), text(w[3])}); }},
    {"parse_cleanup_session", [](Words) { return top(vesk::CleanupSession{}); }},
    {"parse_cleanup_session_with_id", [](Words w) { return top(vesk::CleanupSession{text(w[2])}); }},
    {"parse_deliver_alias", [](Words w) { return top(vesk::Send{text(w[2]), text(w[3]), std::nullopt, false}); }},
    {"parse_doctor", [](Words) { return top(vesk::Doctor{}); }},
    {"parse_doctor_fix", [](Words) { return top(vesk::Doctor{true}); }},
    {"parse_gsd_setup", [](Words) { return top(vesk::GsdSetup{}); }},
    {"parse_list", [](Words) { return top(vesk::List{}); }},
    {"parse_live_amend_signoff", [](Words w) {
       // The inner braces gather w[4] to w[6] into one field; the number of words is fixed by this
       // case.
       return live(vesk::live::AmendSignoff{text(w[3]), {text(w[4]), text(w[5]), text(w[6])}}); }},
    {"parse_live_clear_psyche", [](Words w) { return live(vesk::live::ClearPsyche{text(w[3])}); }},
    {"parse_live_commune", [](Words w) { return live(vesk::live::Commune{text(w[3])}); }},
    {"parse_live_commune_no_id", [](Words) { return live(vesk::live::Commune{}); }},
    {"parse_live_context_save", [](Words w) {
       return live(vesk::live::ContextSave{text(w[3]), {text(w[4]), text(w[5])}}); }},
    {"parse_live_list", [](Words) { return live(vesk::live::List{}); }},
    {"parse_live_list_psyches", [](Words) { return live(vesk::live::ListPsyches{}); }},
    {"parse_live_psyche_download", [](Words w) { return live(vesk::live::PsycheDownload{text(w[3])}); }},
    {"parse_live_pulse_wait", [](Words) { return live(vesk::live::PulseWait{120}); }},
    {"parse_live_revive", [](Words w) { return live(vesk::live::Revive{text(w[3]), std::nullopt}); }},
    {"parse_live_revive_period", [](Words w) { return live(vesk::live::Revive{text(w[3]), 300}); }},
    {"parse_live_start", [](Words w) { return live(vesk::live::Start{text(w[3]), std::nullopt}); }},
    {"parse_live_start_period", [](Words w) { return live(vesk::live::Start{text(w[3]), 600}); }},
    {"parse_live_stop", [](Words w) { return live(vesk::live::Stop{text(w[3]), false}); }},
    {"parse_live_stop_all", [](Words) { return live(vesk::live::Stop{std::nullopt, true}); }},
    {"parse_poll_all_flags", [](Words w) {
       return top(vesk::Poll{text(w[2]), text(w[3]), true, true, true, 500, std::nullopt, std::nullopt, false}); }},
    {"parse_poll_minimal", [](Words w) {
       // Nothing fills in defaults here, so "listen" and 500 are written out. The row above copies
       // w[3] into the same field as "listen". A changed default in the grammar must be repeated
       // in these rows, or the comparison reports a difference.
       return top(vesk::Poll{text(w[2]), "listen", false, false, false, 500, std::nullopt, std::nullopt, false}); }},
    {"parse_poll_session_id", [](Words w) {
       // The value is taken from w[4], and w[3] is not copied into the record.
       return top(vesk::Poll{text(w[2]), "listen", false, false, false, 500, text(w[4]), std::nullopt, false}); }},
    {"parse_reboot", [](Words w) { return top(vesk::Reboot{text(w[2])}); }},
    {"parse_reboot_without_id", [](Words) { return top(vesk::Reboot{}); }},
    {"parse_reply_deprecated", [](Words w) { return top(vesk::Reply{text(w[2]), text(w[3])}); }},
    {"parse_ring", [](Words w) { return top(vesk::Ring{text(w[2]), text(w[3])}); }},
    {"parse_ring_without_from", [](Words w) { return top(vesk::Ring{text(w[2]), std::nullopt}); }},
    {"parse_send", [](Words w) { return top(vesk::Send{text(w[2]), text(w[3]), std::nullopt, false}); }},
    {"parse_send_deferred", [](Words w) {
       return top(vesk::Send{text(w[2]), text(w[3]), std::nullopt, true}); }},
    {"parse_send_with_reply_to", [](Words w) {
       // Here w[4] goes to the third field and the second stays empty, whereas parse_send fills
       // the second from w[3].
       return top(vesk::Send{text(w[2]), std::nullopt, text(w[4]), false}); }},
    {"parse_send_without_from", [](Words w) { return top(vesk::Send{text(w[2]), std::nullopt, std::nullopt, false}); }},
    {"parse_session_resume", [](Words) { return top(vesk::SessionResume{}); }},
    {"parse_setup", [](Words w) { return top(vesk::Setup{text(w[2]), "listen"}); }},
    {"parse_setup_with_mode", [](Words w) { return top(vesk::Setup{text(w[2]), text(w[3])}); }},
    {"parse_stash", [](Words w) { return top(vesk::Stash{text(w[2]), std::nullopt}); }},
    {"parse_stash_with_psyche", [](Words w) { return top(vesk::Stash{text(w[2]), text(w[3])}); }},
    {"parse_stop_all", [](Words) { return top(vesk::Stop{std::nullopt, true}); }},
    {"parse_stop_id", [](Words w) { return top(vesk::Stop{text(w[2]), false}); }},
    {"reject_unknown_subcommand", &unknown_subcommand},
};
// clang-format on

// Each row names a case of the table (CaseName checks that), each case at most once, in the table's
// order, so that a row cannot be lost among the others.
static_assert(
    [] {
      // Compares neighbours, starting at 1 so that i - 1 is valid. Indices 3, 3 or 5, 4 stop the
      // build; a gap such as 3, 5 passes, which is how a case may go without a builder.
      for (std::size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i - 1].name.index() >= kRows[i].name.index()) return false;
      return true;
    }(),
    "direct records: rows must follow the order of cli_parse/case_table.def, a case at most once");

// Turns the rows, which may skip cases, into an array with one slot per case.
constexpr std::array<Builder, vesk::suite::kCases.size()> by_case() {
  // The empty braces set the slots to null, and those without a row stay so: rows for indices 0
  // and 2 of three cases give {f0, null, f2}. Callers test for that null.
  std::array<Builder, vesk::suite::kCases.size()> builders{};
  for (const DirectRecord& row : kRows) builders[row.name.index()] = row.build;
  return builders;
}

}  // namespace

// A const array at namespace scope would be private to this source file; the extern declaration in
// the header is what lets the benchmarks link to it.
const std::array<Builder, vesk::suite::kCases.size()> kBuilders = by_case();

// Goes from coarse to fine and returns at the first difference, so later steps can rely on what
// earlier ones established.
std::string difference(const ParseResult& parsed, const ParseResult& expected) {
  // Past this check both sides hold a record or both hold an error, which makes the accesses to
  // either below valid.
  if (parsed.has_value() != expected.has_value()) {
    return parsed.has_value() ? "parsed into a record, expected an error"
                              : "failed with \"" + parsed.error().message() + "\", expected a record";
  }
  if (parsed.has_value()) {
    const auto& got = parsed->command;
    const auto& want = expected->command;
    if (got.has_value() != want.has_value()) return "the record names a command on one side only";
    // Both commands may be absent at this point; testing `got` avoids reading them then, and two
    // records without a command count as equal.
    if (got && !(*got == *want))
      return "record " + vesk::debug_text(*got) + ", expected " + vesk::debug_text(*want);
    return {};
  }
  const cli_parse::cmdline::Error& got = parsed.error();
  const cli_parse::cmdline::Error& want = expected.error();
  if (got.kind() != want.kind()) {
    return "error kind " + std::string(cli_parse::cmdline::kind_name(got.kind())) + ", expected " +
           std::string(cli_parse::cmdline::kind_name(want.kind()));
  }
  if (got.message() != want.message())
    return "error message \"" + got.message() + "\", expected \"" + want.message() + "\"";
  if (got.text() != want.text()) return "error text \"" + got.text() + "\", expected \"" + want.text() + "\"";
  return {};
}

}  // namespace bench
