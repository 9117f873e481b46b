#pragma once
// The conformance cases of the vesk grammar: each parses one constant command line and checks the
// record it becomes, failing through the harness at the first mismatch.

namespace cli_parse::cases {

// --- listener and delivery ---

/// `setup testid`: the mode defaults to listen.
void parse_setup();
/// `setup testid wait`: an explicit mode.
void parse_setup_with_mode();
/// `poll myid`: every flag off and the default timeout.
void parse_poll_minimal();
/// `poll myid listen --setup --live --psyche`: every flag on.
void parse_poll_all_flags();
/// `poll myid --session-id ...`: the session id is kept.
void parse_poll_session_id();
/// `send target from`.
void parse_send();
/// `send target`: no sender.
void parse_send_without_from();
/// `send target --reply-to myid`.
void parse_send_with_reply_to();
/// `send target from --deferred`.
void parse_send_deferred();
/// `deliver target from`: the alias of send.
void parse_deliver_alias();
/// `ring target from`.
void parse_ring();
/// `ring target`: no sender.
void parse_ring_without_from();
/// `ask target from`: the alias of ring.
void parse_ask_alias();
/// `reply sender myid`: the deprecated reply command still parses.
void parse_reply_deprecated();

// --- housekeeping ---

/// `doctor`: without --fix.
void parse_doctor();
/// `doctor --fix`.
void parse_doctor_fix();
/// `list`: every filter off.
void parse_list();
/// `stop myid`.
void parse_stop_id();
/// `stop --all`.
void parse_stop_all();
/// `cleanup-session`: no session id.
void parse_cleanup_session();
/// `cleanup-session sess123`.
void parse_cleanup_session_with_id();
/// `gsd-setup`.
void parse_gsd_setup();
/// `reboot myid`.
void parse_reboot();
/// `reboot`: no id.
void parse_reboot_without_id();
/// `stash myid`: no psyche.
void parse_stash();
/// `stash myid has_psyche`.
void parse_stash_with_psyche();
/// `session-resume`.
void parse_session_resume();

// --- live ---

/// `live start waffle`: no period.
void parse_live_start();
/// `live start waffle --period 600`.
void parse_live_start_period();
/// `live stop myid`.
void parse_live_stop();
/// `live stop --all`.
void parse_live_stop_all();
/// `live list`: every filter off.
void parse_live_list();
/// `live commune selfid`.
void parse_live_commune();
/// `live commune`: no id.
void parse_live_commune_no_id();
/// `live amend-signoff dunmo extra work done`: the trailing words form the message.
void parse_live_amend_signoff();
/// `live pulse-wait 120`.
void parse_live_pulse_wait();
/// `live list-psyches`.
void parse_live_list_psyches();
/// `live context-save selfid summary text`: the trailing words form the summary.
void parse_live_context_save();
/// `live psyche-download selfid`.
void parse_live_psyche_download();
/// `live clear-psyche selfid`.
void parse_live_clear_psyche();
/// `live revive myid`: no period.
void parse_live_revive();
/// `live revive myid --period 300`.
void parse_live_revive_period();

// --- errors ---

/// `foobar` names no subcommand and must not parse.
void reject_unknown_subcommand();

}  // namespace cli_parse::cases
