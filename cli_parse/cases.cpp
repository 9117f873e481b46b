#include "cli_parse/cases.hpp"

#include <optional>

#include "cli_parse/checks.hpp"

namespace vesk::suite::cases {

// Each body is handed its case's command line from the table (case_table.def), so that the
// benchmarks, the fuzz seeds and the tests use exactly the words checked here. The bodies follow the
// order of the case source, by area; the registry orders the cases by name.

using cli_parse::harness::check;

// --- listener and delivery ---

// `setup testid`: the mode defaults to listen.
void parse_setup(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& setup = expect_variant<vesk::Setup>(commands, "expected Setup, got ");
  check_eq(setup.id, "testid");
  check_eq(setup.mode, "listen");
}

// `setup testid wait`: an explicit mode.
void parse_setup_with_mode(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& setup = expect_variant<vesk::Setup>(commands, "expected Setup, got ");
  check_eq(setup.id, "testid");
  check_eq(setup.mode, "wait");
}

// `poll myid`: every flag off and the default timeout.
void parse_poll_minimal(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& poll = expect_variant<vesk::Poll>(commands, "expected Poll, got ");
  check_eq(poll.id, "myid");
  check_eq(poll.mode, "listen");
  check(!poll.setup, "!setup");
  check(!poll.live, "!live");
  check(!poll.psyche, "!psyche");
  check_eq(poll.timeout, 500);
}

// `poll myid listen --setup --live --psyche`: every flag on.
void parse_poll_all_flags(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& poll = expect_variant<vesk::Poll>(commands, "expected Poll, got ");
  check_eq(poll.id, "myid");
  check_eq(poll.mode, "listen");
  check(poll.setup, "setup");
  check(poll.live, "live");
  check(poll.psyche, "psyche");
  check_eq(poll.timeout, 500);
}

// `poll myid --session-id ...`: the session id is kept.
void parse_poll_session_id(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& poll = expect_variant<vesk::Poll>(commands, "expected Poll, got ");
  check_eq(poll.id, "myid");
  check_eq(poll.session_id, "abc-123-uuid");
}

// `send target from`.
void parse_send(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send, got ");
  check_eq(send.target, "target");
  check_eq(send.from, "from");
  check_eq(send.reply_to, std::nullopt);
  check(!send.deferred, "!deferred");
}

// `send target`: no sender.
void parse_send_without_from(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send, got ");
  check_eq(send.target, "target");
  check_eq(send.from, std::nullopt);
  check_eq(send.reply_to, std::nullopt);
  check(!send.deferred, "!deferred");
}

// `send target --reply-to myid`.
void parse_send_with_reply_to(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send with --reply-to, got ");
  check_eq(send.target, "target");
  check_eq(send.from, std::nullopt);
  check_eq(send.reply_to, "myid");
  check(!send.deferred, "!deferred");
}

// `send target from --deferred`.
void parse_send_deferred(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send with --deferred, got ");
  check_eq(send.target, "target");
  check_eq(send.from, "from");
  check_eq(send.reply_to, std::nullopt);
  check(send.deferred, "deferred");
}

// `deliver target from`: the alias of send.
void parse_deliver_alias(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& send = expect_variant<vesk::Send>(commands, "expected Send (via deliver alias), got ");
  check_eq(send.target, "target");
  check_eq(send.from, "from");
  check_eq(send.reply_to, std::nullopt);
  check(!send.deferred, "!deferred");
}

// `ring target from`.
void parse_ring(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& ring = expect_variant<vesk::Ring>(commands, "expected Ring, got ");
  check_eq(ring.target, "target");
  check_eq(ring.from, "from");
}

// `ring target`: no sender.
void parse_ring_without_from(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& ring = expect_variant<vesk::Ring>(commands, "expected Ring, got ");
  check_eq(ring.target, "target");
  check_eq(ring.from, std::nullopt);
}

// `ask target from`: the alias of ring.
void parse_ask_alias(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& ring = expect_variant<vesk::Ring>(commands, "expected Ring (via ask alias), got ");
  check_eq(ring.target, "target");
  check_eq(ring.from, "from");
}

// `reply sender myid`: the deprecated reply command still parses.
void parse_reply_deprecated(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& reply = expect_variant<vesk::Reply>(commands, "expected Reply (deprecated), got ");
  check_eq(reply.sender, "sender");
  check_eq(reply.my_id, "myid");
}

// --- housekeeping ---

// `doctor`: without --fix.
void parse_doctor(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& doctor = expect_variant<vesk::Doctor>(commands, "expected Doctor, got ");
  check(!doctor.fix, "!fix");
}

// `doctor --fix`.
void parse_doctor_fix(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& doctor = expect_variant<vesk::Doctor>(commands, "expected Doctor, got ");
  check(doctor.fix, "fix");
}

// `list`: every filter off.
void parse_list(Words words) {
  const vesk::Commands commands = parse_command(words);
  check_matches<vesk::List>(
      commands, [](const vesk::List& list) { return !list.all && !list.offline && !list.here; },
      "matches!(cli.command.unwrap(), Commands::List\n    { all: false, offline: false, here: false })");
}

// `stop myid`.
void parse_stop_id(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& stop = expect_variant<vesk::Stop>(commands, "expected Stop, got ");
  check_eq(stop.id, "myid");
  check(!stop.all, "!all");
}

// `stop --all`.
void parse_stop_all(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& stop = expect_variant<vesk::Stop>(commands, "expected Stop, got ");
  check_eq(stop.id, std::nullopt);
  check(stop.all, "all");
}

// `cleanup-session`: no session id.
void parse_cleanup_session(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& cleanup = expect_variant<vesk::CleanupSession>(commands, "expected CleanupSession, got ");
  check_eq(cleanup.session_id, std::nullopt);
}

// `cleanup-session sess123`.
void parse_cleanup_session_with_id(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& cleanup = expect_variant<vesk::CleanupSession>(commands, "expected CleanupSession, got ");
  check_eq(cleanup.session_id, "sess123");
}

// `gsd-setup`.
void parse_gsd_setup(Words words) {
  const vesk::Commands commands = parse_command(words);
  check_matches<vesk::GsdSetup>(commands, "matches!(cli.command.unwrap(), Commands::GsdSetup)");
}

// `reboot myid`.
void parse_reboot(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& reboot = expect_variant<vesk::Reboot>(commands, "expected Reboot, got ");
  check_eq(reboot.id, "myid");
}

// `reboot`: no id.
void parse_reboot_without_id(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& reboot = expect_variant<vesk::Reboot>(commands, "expected Reboot, got ");
  check_eq(reboot.id, std::nullopt);
}

// `stash myid`: no psyche.
void parse_stash(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& stash = expect_variant<vesk::Stash>(commands, "expected Stash, got ");
  check_eq(stash.id, "myid");
  check_eq(stash.has_psyche, std::nullopt);
}

// `stash myid has_psyche`.
void parse_stash_with_psyche(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& stash = expect_variant<vesk::Stash>(commands, "expected Stash, got ");
  check_eq(stash.id, "myid");
  check_eq(stash.has_psyche, "has_psyche");
}

// `session-resume`.
void parse_session_resume(Words words) {
  const vesk::Commands commands = parse_command(words);
  check_matches<vesk::SessionResume>(commands, "matches!(cli.command.unwrap(), Commands::SessionResume)");
}

// --- live ---

// `live start waffle`: no period.
void parse_live_start(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& start = expect_variant<vesk::live::Start>(commands, "expected Live Start, got ");
  check_eq(start.id, "waffle");
  check_eq(start.period, std::nullopt);
}

// `live start waffle --period 600`.
void parse_live_start_period(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& start = expect_variant<vesk::live::Start>(commands, "expected Live Start, got ");
  check_eq(start.id, "waffle");
  check_eq(start.period, 600);
}

// `live stop myid`.
void parse_live_stop(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& stop = expect_variant<vesk::live::Stop>(commands, "expected Live Stop, got ");
  check_eq(stop.id, "myid");
  check(!stop.all, "!all");
}

// `live stop --all`.
void parse_live_stop_all(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& stop = expect_variant<vesk::live::Stop>(commands, "expected Live Stop, got ");
  check_eq(stop.id, std::nullopt);
  check(stop.all, "all");
}

// `live list`: every filter off.
void parse_live_list(Words words) {
  const vesk::Commands commands = parse_command(words);
  // The filters are part of the variant check: a set one fails with the variant message.
  expect_variant<vesk::live::List>(commands, "expected Live List, got ", [](const vesk::live::List& list) {
    return !list.all && !list.offline && !list.here;
  });
}

// `live commune selfid`.
void parse_live_commune(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& commune = expect_variant<vesk::live::Commune>(commands, "expected Live Commune, got ");
  check_eq(commune.self_id, "selfid");
}

// `live commune`: no id.
void parse_live_commune_no_id(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& commune = expect_variant<vesk::live::Commune>(commands, "expected Live Commune, got ");
  check_eq(commune.self_id, std::nullopt);
}

// `live amend-signoff dunmo extra work done`: the trailing words form the message.
void parse_live_amend_signoff(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& amend = expect_variant<vesk::live::AmendSignoff>(commands, "expected Live AmendSignoff, got ");
  check_eq(amend.self_id, "dunmo");
  check_eq(amend.message, {"extra", "work", "done"});
}

// `live pulse-wait 120`.
void parse_live_pulse_wait(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& pulse = expect_variant<vesk::live::PulseWait>(commands, "expected Live PulseWait, got ");
  check_eq(pulse.seconds, 120);
}

// `live list-psyches`.
void parse_live_list_psyches(Words words) {
  const vesk::Commands commands = parse_command(words);
  expect_variant<vesk::live::ListPsyches>(commands, "expected Live ListPsyches, got ");
}

// `live context-save selfid summary text`: the trailing words form the summary.
void parse_live_context_save(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& save = expect_variant<vesk::live::ContextSave>(commands, "expected Live ContextSave, got ");
  check_eq(save.self_id, "selfid");
  check_eq(save.summary, {"summary", "text"});
}

// `live psyche-download selfid`.
void parse_live_psyche_download(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& download =
      expect_variant<vesk::live::PsycheDownload>(commands, "expected Live PsycheDownload, got ");
  check_eq(download.self_id, "selfid");
}

// `live clear-psyche selfid`.
void parse_live_clear_psyche(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& clear = expect_variant<vesk::live::ClearPsyche>(commands, "expected Live ClearPsyche, got ");
  check_eq(clear.self_id, "selfid");
}

// `live revive myid`: no period.
void parse_live_revive(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& revive = expect_variant<vesk::live::Revive>(commands, "expected Live Revive, got ");
  check_eq(revive.id, "myid");
  check_eq(revive.period, std::nullopt);
}

// `live revive myid --period 300`.
void parse_live_revive_period(Words words) {
  const vesk::Commands commands = parse_command(words);
  const auto& revive = expect_variant<vesk::live::Revive>(commands, "expected Live Revive, got ");
  check_eq(revive.id, "myid");
  check_eq(revive.period, 300);
}

// --- errors ---

// `foobar` names no subcommand and must not parse.
void reject_unknown_subcommand(Words words) {
  expect_parse_error(words, "unknown subcommand 'foobar' should fail to parse");
}

}  // namespace vesk::suite::cases
