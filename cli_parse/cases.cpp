#include "cli_parse/cases.hpp"

#include <optional>
#include <source_location>
#include <span>
#include <string_view>

#include "cli_parse/checks.hpp"
#include "cli_parse/registry.hpp"
#include "cli_parse/vectors.hpp"

namespace cli_parse::cases {
namespace {

using Words = std::span<const std::string_view>;

// Each case's words live in vectors.hpp, under the case's own name, so the benchmarks time exactly
// the command lines checked here.
static_assert([] {
  for (std::size_t i = 0; i < kRegistry.size(); ++i)
    if (kRegistry[i].name != vectors::kAll[i].name) return false;
  return true;
}());

cli::Commands parse_command(Words words, std::source_location where = std::source_location::current()) {
  return unwrap_command(unwrap_parsed(parse_args(words), where).command, where);
}

void expect_parse_error(Words words, std::string_view message,
                        std::source_location where = std::source_location::current()) {
  harness::check_message(!parse_args(words).has_value(), message, where);
}

}  // namespace

using harness::check;

// --- listener and delivery ---

void parse_setup() {
  const cli::Commands commands = parse_command(vectors::kParseSetup);
  const auto& setup = expect_variant<cli::Setup>(commands, "expected Setup, got ");
  check_eq(setup.id, "testid");
  check_eq(setup.mode, "listen");
}

void parse_setup_with_mode() {
  const cli::Commands commands = parse_command(vectors::kParseSetupWithMode);
  const auto& setup = expect_variant<cli::Setup>(commands, "expected Setup, got ");
  check_eq(setup.id, "testid");
  check_eq(setup.mode, "wait");
}

void parse_poll_minimal() {
  const cli::Commands commands = parse_command(vectors::kParsePollMinimal);
  const auto& poll = expect_variant<cli::Poll>(commands, "expected Poll, got ");
  check_eq(poll.id, "myid");
  check_eq(poll.mode, "listen");
  check(!poll.setup, "!setup");
  check(!poll.live, "!live");
  check(!poll.psyche, "!psyche");
  check_eq(poll.timeout, 500);
}

void parse_poll_all_flags() {
  const cli::Commands commands = parse_command(vectors::kParsePollAllFlags);
  const auto& poll = expect_variant<cli::Poll>(commands, "expected Poll, got ");
  check_eq(poll.id, "myid");
  check_eq(poll.mode, "listen");
  check(poll.setup, "setup");
  check(poll.live, "live");
  check(poll.psyche, "psyche");
  check_eq(poll.timeout, 500);
}

void parse_poll_session_id() {
  const cli::Commands commands = parse_command(vectors::kParsePollSessionId);
  const auto& poll = expect_variant<cli::Poll>(commands, "expected Poll, got ");
  check_eq(poll.id, "myid");
  check_eq(poll.session_id, "abc-123-uuid");
}

void parse_send() {
  const cli::Commands commands = parse_command(vectors::kParseSend);
  const auto& send = expect_variant<cli::Send>(commands, "expected Send, got ");
  check_eq(send.target, "target");
  check_eq(send.from, "from");
  check_eq(send.reply_to, std::nullopt);
  check(!send.deferred, "!deferred");
}

void parse_send_without_from() {
  const cli::Commands commands = parse_command(vectors::kParseSendWithoutFrom);
  const auto& send = expect_variant<cli::Send>(commands, "expected Send, got ");
  check_eq(send.target, "target");
  check_eq(send.from, std::nullopt);
  check_eq(send.reply_to, std::nullopt);
  check(!send.deferred, "!deferred");
}

void parse_send_with_reply_to() {
  const cli::Commands commands = parse_command(vectors::kParseSendWithReplyTo);
  const auto& send = expect_variant<cli::Send>(commands, "expected Send with --reply-to, got ");
  check_eq(send.target, "target");
  check_eq(send.from, std::nullopt);
  check_eq(send.reply_to, "myid");
  check(!send.deferred, "!deferred");
}

void parse_send_deferred() {
  const cli::Commands commands = parse_command(vectors::kParseSendDeferred);
  const auto& send = expect_variant<cli::Send>(commands, "expected Send with --deferred, got ");
  check_eq(send.target, "target");
  check_eq(send.from, "from");
  check_eq(send.reply_to, std::nullopt);
  check(send.deferred, "deferred");
}

void parse_deliver_alias() {
  const cli::Commands commands = parse_command(vectors::kParseDeliverAlias);
  const auto& send = expect_variant<cli::Send>(commands, "expected Send (via deliver alias), got ");
  check_eq(send.target, "target");
  check_eq(send.from, "from");
  check_eq(send.reply_to, std::nullopt);
  check(!send.deferred, "!deferred");
}

void parse_ring() {
  const cli::Commands commands = parse_command(vectors::kParseRing);
  const auto& ring = expect_variant<cli::Ring>(commands, "expected Ring, got ");
  check_eq(ring.target, "target");
  check_eq(ring.from, "from");
}

void parse_ring_without_from() {
  const cli::Commands commands = parse_command(vectors::kParseRingWithoutFrom);
  const auto& ring = expect_variant<cli::Ring>(commands, "expected Ring, got ");
  check_eq(ring.target, "target");
  check_eq(ring.from, std::nullopt);
}

void parse_ask_alias() {
  const cli::Commands commands = parse_command(vectors::kParseAskAlias);
  const auto& ring = expect_variant<cli::Ring>(commands, "expected Ring (via ask alias), got ");
  check_eq(ring.target, "target");
  check_eq(ring.from, "from");
}

void parse_reply_deprecated() {
  const cli::Commands commands = parse_command(vectors::kParseReplyDeprecated);
  const auto& reply = expect_variant<cli::Reply>(commands, "expected Reply (deprecated), got ");
  check_eq(reply.sender, "sender");
  check_eq(reply.my_id, "myid");
}

// --- housekeeping ---

void parse_doctor() {
  const cli::Commands commands = parse_command(vectors::kParseDoctor);
  const auto& doctor = expect_variant<cli::Doctor>(commands, "expected Doctor, got ");
  check(!doctor.fix, "!fix");
}

void parse_doctor_fix() {
  const cli::Commands commands = parse_command(vectors::kParseDoctorFix);
  const auto& doctor = expect_variant<cli::Doctor>(commands, "expected Doctor, got ");
  check(doctor.fix, "fix");
}

void parse_list() {
  const cli::Commands commands = parse_command(vectors::kParseList);
  check_matches<cli::List>(
      commands, [](const cli::List& list) { return !list.all && !list.offline && !list.here; },
      "matches!(cli.command.unwrap(), Commands::List\n    { all: false, offline: false, here: false })");
}

void parse_stop_id() {
  const cli::Commands commands = parse_command(vectors::kParseStopId);
  const auto& stop = expect_variant<cli::Stop>(commands, "expected Stop, got ");
  check_eq(stop.id, "myid");
  check(!stop.all, "!all");
}

void parse_stop_all() {
  const cli::Commands commands = parse_command(vectors::kParseStopAll);
  const auto& stop = expect_variant<cli::Stop>(commands, "expected Stop, got ");
  check_eq(stop.id, std::nullopt);
  check(stop.all, "all");
}

void parse_cleanup_session() {
  const cli::Commands commands = parse_command(vectors::kParseCleanupSession);
  const auto& cleanup = expect_variant<cli::CleanupSession>(commands, "expected CleanupSession, got ");
  check_eq(cleanup.session_id, std::nullopt);
}

void parse_cleanup_session_with_id() {
  const cli::Commands commands = parse_command(vectors::kParseCleanupSessionWithId);
  const auto& cleanup = expect_variant<cli::CleanupSession>(commands, "expected CleanupSession, got ");
  check_eq(cleanup.session_id, "sess123");
}

void parse_gsd_setup() {
  const cli::Commands commands = parse_command(vectors::kParseGsdSetup);
  check_matches<cli::GsdSetup>(commands, "matches!(cli.command.unwrap(), Commands::GsdSetup)");
}

void parse_reboot() {
  const cli::Commands commands = parse_command(vectors::kParseReboot);
  const auto& reboot = expect_variant<cli::Reboot>(commands, "expected Reboot, got ");
  check_eq(reboot.id, "myid");
}

void parse_reboot_without_id() {
  const cli::Commands commands = parse_command(vectors::kParseRebootWithoutId);
  const auto& reboot = expect_variant<cli::Reboot>(commands, "expected Reboot, got ");
  check_eq(reboot.id, std::nullopt);
}

void parse_stash() {
  const cli::Commands commands = parse_command(vectors::kParseStash);
  const auto& stash = expect_variant<cli::Stash>(commands, "expected Stash, got ");
  check_eq(stash.id, "myid");
  check_eq(stash.has_psyche, std::nullopt);
}

void parse_stash_with_psyche() {
  const cli::Commands commands = parse_command(vectors::kParseStashWithPsyche);
  const auto& stash = expect_variant<cli::Stash>(commands, "expected Stash, got ");
  check_eq(stash.id, "myid");
  check_eq(stash.has_psyche, "has_psyche");
}

void parse_session_resume() {
  const cli::Commands commands = parse_command(vectors::kParseSessionResume);
  check_matches<cli::SessionResume>(commands, "matches!(cli.command.unwrap(), Commands::SessionResume)");
}

// --- live ---

void parse_live_start() {
  const cli::Commands commands = parse_command(vectors::kParseLiveStart);
  const auto& start = expect_variant<cli::live::Start>(commands, "expected Live Start, got ");
  check_eq(start.id, "waffle");
  check_eq(start.period, std::nullopt);
}

void parse_live_start_period() {
  const cli::Commands commands = parse_command(vectors::kParseLiveStartPeriod);
  const auto& start = expect_variant<cli::live::Start>(commands, "expected Live Start, got ");
  check_eq(start.id, "waffle");
  check_eq(start.period, 600);
}

void parse_live_stop() {
  const cli::Commands commands = parse_command(vectors::kParseLiveStop);
  const auto& stop = expect_variant<cli::live::Stop>(commands, "expected Live Stop, got ");
  check_eq(stop.id, "myid");
  check(!stop.all, "!all");
}

void parse_live_stop_all() {
  const cli::Commands commands = parse_command(vectors::kParseLiveStopAll);
  const auto& stop = expect_variant<cli::live::Stop>(commands, "expected Live Stop, got ");
  check_eq(stop.id, std::nullopt);
  check(stop.all, "all");
}

void parse_live_list() {
  const cli::Commands commands = parse_command(vectors::kParseLiveList);
  // The filters are part of the variant check: a set one fails with the variant message.
  expect_variant<cli::live::List>(commands, "expected Live List, got ", [](const cli::live::List& list) {
    return !list.all && !list.offline && !list.here;
  });
}

void parse_live_commune() {
  const cli::Commands commands = parse_command(vectors::kParseLiveCommune);
  const auto& commune = expect_variant<cli::live::Commune>(commands, "expected Live Commune, got ");
  check_eq(commune.self_id, "selfid");
}

void parse_live_commune_no_id() {
  const cli::Commands commands = parse_command(vectors::kParseLiveCommuneNoId);
  const auto& commune = expect_variant<cli::live::Commune>(commands, "expected Live Commune, got ");
  check_eq(commune.self_id, std::nullopt);
}

void parse_live_amend_signoff() {
  const cli::Commands commands = parse_command(vectors::kParseLiveAmendSignoff);
  const auto& amend = expect_variant<cli::live::AmendSignoff>(commands, "expected Live AmendSignoff, got ");
  check_eq(amend.self_id, "dunmo");
  check_eq(amend.message, {"extra", "work", "done"});
}

void parse_live_pulse_wait() {
  const cli::Commands commands = parse_command(vectors::kParseLivePulseWait);
  const auto& pulse = expect_variant<cli::live::PulseWait>(commands, "expected Live PulseWait, got ");
  check_eq(pulse.seconds, 120);
}

void parse_live_list_psyches() {
  const cli::Commands commands = parse_command(vectors::kParseLiveListPsyches);
  expect_variant<cli::live::ListPsyches>(commands, "expected Live ListPsyches, got ");
}

void parse_live_context_save() {
  const cli::Commands commands = parse_command(vectors::kParseLiveContextSave);
  const auto& save = expect_variant<cli::live::ContextSave>(commands, "expected Live ContextSave, got ");
  check_eq(save.self_id, "selfid");
  check_eq(save.summary, {"summary", "text"});
}

void parse_live_psyche_download() {
  const cli::Commands commands = parse_command(vectors::kParseLivePsycheDownload);
  const auto& download =
      expect_variant<cli::live::PsycheDownload>(commands, "expected Live PsycheDownload, got ");
  check_eq(download.self_id, "selfid");
}

void parse_live_clear_psyche() {
  const cli::Commands commands = parse_command(vectors::kParseLiveClearPsyche);
  const auto& clear = expect_variant<cli::live::ClearPsyche>(commands, "expected Live ClearPsyche, got ");
  check_eq(clear.self_id, "selfid");
}

void parse_live_revive() {
  const cli::Commands commands = parse_command(vectors::kParseLiveRevive);
  const auto& revive = expect_variant<cli::live::Revive>(commands, "expected Live Revive, got ");
  check_eq(revive.id, "myid");
  check_eq(revive.period, std::nullopt);
}

void parse_live_revive_period() {
  const cli::Commands commands = parse_command(vectors::kParseLiveRevivePeriod);
  const auto& revive = expect_variant<cli::live::Revive>(commands, "expected Live Revive, got ");
  check_eq(revive.id, "myid");
  check_eq(revive.period, 300);
}

// --- errors ---

void reject_unknown_subcommand() {
  expect_parse_error(vectors::kRejectUnknownSubcommand, "unknown subcommand 'foobar' should fail to parse");
}

}  // namespace cli_parse::cases
