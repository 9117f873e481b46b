/*
 * Holds constant argument lists as arrays of string views and gathers them in one table, `kAll`,
 * which pairs each list with its case's name. Nothing is parsed here: code takes one array by its
 * constant or walks `kAll`, then hands the words to a parser. The table's spans point into the
 * arrays instead of copying them, so the arrays must be declared before it. A new case needs an
 * array, a row at its sorted place and a larger array size; too small a size does not compile,
 * while too large a one leaves an empty entry at the end.
 */
#pragma once
// The command line of each conformance case, named after its case (`parse_setup` → `kParseSetup`):
// shared by the cases, which check what it parses into, and by the benchmarks, which time that parse.

#include <array>
#include <span>
#include <string_view>

namespace cli_parse::vectors {

// A row per case, laid out by hand.
// clang-format off

// --- listener and delivery ---

inline constexpr std::string_view kParseSetup[] = {"vesk", "setup", "testid"};
// The fourth word fills the mode position, so the case expects "wait" where `parse_setup` expects
// the default "listen".
inline constexpr std::string_view kParseSetupWithMode[] = {"vesk", "setup", "testid", "wait"};
inline constexpr std::string_view kParsePollMinimal[] = {"vesk", "poll", "myid"};
// The mode given here equals the default, so what sets this case apart from `parse_poll_minimal`
// is the three flags, each expected to be on.
inline constexpr std::string_view kParsePollAllFlags[] =
    {"vesk", "poll", "myid", "listen", "--setup", "--live", "--psyche"};
// The option and its value are two separate words, and the hyphens inside the value belong to it.
inline constexpr std::string_view kParsePollSessionId[] =
    {"vesk", "poll", "myid", "--session-id", "abc-123-uuid"};
inline constexpr std::string_view kParseSend[] = {"vesk", "send", "target", "from"};
inline constexpr std::string_view kParseSendWithoutFrom[] = {"vesk", "send", "target"};
// "myid" is the value of `--reply-to`, not a second positional: the case expects `reply_to` to be
// "myid" and `from` to stay `std::nullopt`.
inline constexpr std::string_view kParseSendWithReplyTo[] =
    {"vesk", "send", "target", "--reply-to", "myid"};
inline constexpr std::string_view kParseSendDeferred[] = {"vesk", "send", "target", "from", "--deferred"};
// The case expects a `Send` record from this word, with the same fields as `parse_send`.
inline constexpr std::string_view kParseDeliverAlias[] = {"vesk", "deliver", "target", "from"};
inline constexpr std::string_view kParseRing[] = {"vesk", "ring", "target", "from"};
inline constexpr std::string_view kParseRingWithoutFrom[] = {"vesk", "ring", "target"};
inline constexpr std::string_view kParseAskAlias[] = {"vesk", "ask", "target", "from"};
// The two ids differ, so swapped positions would fail the case: "sender" goes to `sender` and
// "myid" to `my_id`.
inline constexpr std::string_view kParseReplyDeprecated[] = {"vesk", "reply", "sender", "myid"};

// --- housekeeping ---

inline constexpr std::string_view kParseDoctor[] = {"vesk", "doctor"};
inline constexpr std::string_view kParseDoctorFix[] = {"vesk", "doctor", "--fix"};
inline constexpr std::string_view kParseList[] = {"vesk", "list"};
inline constexpr std::string_view kParseStopId[] = {"vesk", "stop", "myid"};
// The flag stands in place of an id, so the case expects `id` to be `std::nullopt` and `all` to be
// set.
inline constexpr std::string_view kParseStopAll[] = {"vesk", "stop", "--all"};
inline constexpr std::string_view kParseCleanupSession[] = {"vesk", "cleanup-session"};
inline constexpr std::string_view kParseCleanupSessionWithId[] = {"vesk", "cleanup-session", "sess123"};
inline constexpr std::string_view kParseGsdSetup[] = {"vesk", "gsd-setup"};
inline constexpr std::string_view kParseReboot[] = {"vesk", "reboot", "myid"};
inline constexpr std::string_view kParseRebootWithoutId[] = {"vesk", "reboot"};
inline constexpr std::string_view kParseStash[] = {"vesk", "stash", "myid"};
// The last word has no dashes: it is a positional, and the case expects its text in the
// `has_psyche` field.
inline constexpr std::string_view kParseStashWithPsyche[] = {"vesk", "stash", "myid", "has_psyche"};
inline constexpr std::string_view kParseSessionResume[] = {"vesk", "session-resume"};

// --- live ---

inline constexpr std::string_view kParseLiveStart[] = {"vesk", "live", "start", "waffle"};
// Words are text even where a number is meant; the case expects "600" to become the number 600 in
// `period`.
inline constexpr std::string_view kParseLiveStartPeriod[] =
    {"vesk", "live", "start", "waffle", "--period", "600"};
inline constexpr std::string_view kParseLiveStop[] = {"vesk", "live", "stop", "myid"};
inline constexpr std::string_view kParseLiveStopAll[] = {"vesk", "live", "stop", "--all"};
inline constexpr std::string_view kParseLiveList[] = {"vesk", "live", "list"};
inline constexpr std::string_view kParseLiveCommune[] = {"vesk", "live", "commune", "selfid"};
inline constexpr std::string_view kParseLiveCommuneNoId[] = {"vesk", "live", "commune"};
// The case expects "dunmo" as `self_id` and the three words after it as separate elements of
// `message`, not one joined string.
inline constexpr std::string_view kParseLiveAmendSignoff[] =
    {"vesk", "live", "amend-signoff", "dunmo", "extra", "work", "done"};
inline constexpr std::string_view kParseLivePulseWait[] = {"vesk", "live", "pulse-wait", "120"};
inline constexpr std::string_view kParseLiveListPsyches[] = {"vesk", "live", "list-psyches"};
inline constexpr std::string_view kParseLiveContextSave[] =
    {"vesk", "live", "context-save", "selfid", "summary", "text"};
inline constexpr std::string_view kParseLivePsycheDownload[] =
    {"vesk", "live", "psyche-download", "selfid"};
inline constexpr std::string_view kParseLiveClearPsyche[] = {"vesk", "live", "clear-psyche", "selfid"};
inline constexpr std::string_view kParseLiveRevive[] = {"vesk", "live", "revive", "myid"};
inline constexpr std::string_view kParseLiveRevivePeriod[] =
    {"vesk", "live", "revive", "myid", "--period", "300"};

// --- errors ---

inline constexpr std::string_view kRejectUnknownSubcommand[] = {"vesk", "foobar"};
// clang-format on

/// A case's name and its words (the first is the program name).
struct Vector {
  // Rows ascend by this in byte order, where `_` sorts before lowercase letters:
  // `parse_send_with_reply_to` comes before `parse_send_without_from`.
  std::string_view name;
  // Non-owning, with its length taken from the array it is built from: `kParseSetup` gives 3, the
  // program name included. The array must outlive the span.
  std::span<const std::string_view> words;
};

/// Every case's words, in the order of the registry (ascending by name).
inline constexpr std::array<Vector, 43> kAll = {{
    {"parse_ask_alias", kParseAskAlias},
    {"parse_cleanup_session", kParseCleanupSession},
    {"parse_cleanup_session_with_id", kParseCleanupSessionWithId},
    {"parse_deliver_alias", kParseDeliverAlias},
    {"parse_doctor", kParseDoctor},
    {"parse_doctor_fix", kParseDoctorFix},
    {"parse_gsd_setup", kParseGsdSetup},
    {"parse_list", kParseList},
    {"parse_live_amend_signoff", kParseLiveAmendSignoff},
    {"parse_live_clear_psyche", kParseLiveClearPsyche},
    {"parse_live_commune", kParseLiveCommune},
    {"parse_live_commune_no_id", kParseLiveCommuneNoId},
    {"parse_live_context_save", kParseLiveContextSave},
    {"parse_live_list", kParseLiveList},
    {"parse_live_list_psyches", kParseLiveListPsyches},
    {"parse_live_psyche_download", kParseLivePsycheDownload},
    {"parse_live_pulse_wait", kParseLivePulseWait},
    {"parse_live_revive", kParseLiveRevive},
    {"parse_live_revive_period", kParseLiveRevivePeriod},
    {"parse_live_start", kParseLiveStart},
    {"parse_live_start_period", kParseLiveStartPeriod},
    {"parse_live_stop", kParseLiveStop},
    {"parse_live_stop_all", kParseLiveStopAll},
    {"parse_poll_all_flags", kParsePollAllFlags},
    {"parse_poll_minimal", kParsePollMinimal},
    {"parse_poll_session_id", kParsePollSessionId},
    {"parse_reboot", kParseReboot},
    {"parse_reboot_without_id", kParseRebootWithoutId},
    {"parse_reply_deprecated", kParseReplyDeprecated},
    {"parse_ring", kParseRing},
    {"parse_ring_without_from", kParseRingWithoutFrom},
    {"parse_send", kParseSend},
    {"parse_send_deferred", kParseSendDeferred},
    {"parse_send_with_reply_to", kParseSendWithReplyTo},
    {"parse_send_without_from", kParseSendWithoutFrom},
    {"parse_session_resume", kParseSessionResume},
    {"parse_setup", kParseSetup},
    {"parse_setup_with_mode", kParseSetupWithMode},
    {"parse_stash", kParseStash},
    {"parse_stash_with_psyche", kParseStashWithPsyche},
    {"parse_stop_all", kParseStopAll},
    {"parse_stop_id", kParseStopId},
    {"reject_unknown_subcommand", kRejectUnknownSubcommand},
}};

}  // namespace cli_parse::vectors
