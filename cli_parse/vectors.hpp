#pragma once
// The command line of each conformance case, named after its case: shared by the cases, which check
// what it parses into, and by the benchmarks, which time that parse.

#include <array>
#include <span>
#include <string_view>

namespace cli_parse::vectors {

// A row per case, laid out by hand.
// clang-format off

// --- listener and delivery ---

inline constexpr std::string_view parse_setup[] = {"vesk", "setup", "testid"};
inline constexpr std::string_view parse_setup_with_mode[] = {"vesk", "setup", "testid", "wait"};
inline constexpr std::string_view parse_poll_minimal[] = {"vesk", "poll", "myid"};
inline constexpr std::string_view parse_poll_all_flags[] =
    {"vesk", "poll", "myid", "listen", "--setup", "--live", "--psyche"};
inline constexpr std::string_view parse_poll_session_id[] =
    {"vesk", "poll", "myid", "--session-id", "abc-123-uuid"};
inline constexpr std::string_view parse_send[] = {"vesk", "send", "target", "from"};
inline constexpr std::string_view parse_send_without_from[] = {"vesk", "send", "target"};
inline constexpr std::string_view parse_send_with_reply_to[] =
    {"vesk", "send", "target", "--reply-to", "myid"};
inline constexpr std::string_view parse_send_deferred[] = {"vesk", "send", "target", "from", "--deferred"};
inline constexpr std::string_view parse_deliver_alias[] = {"vesk", "deliver", "target", "from"};
inline constexpr std::string_view parse_ring[] = {"vesk", "ring", "target", "from"};
inline constexpr std::string_view parse_ring_without_from[] = {"vesk", "ring", "target"};
inline constexpr std::string_view parse_ask_alias[] = {"vesk", "ask", "target", "from"};
inline constexpr std::string_view parse_reply_deprecated[] = {"vesk", "reply", "sender", "myid"};

// --- housekeeping ---

inline constexpr std::string_view parse_doctor[] = {"vesk", "doctor"};
inline constexpr std::string_view parse_doctor_fix[] = {"vesk", "doctor", "--fix"};
inline constexpr std::string_view parse_list[] = {"vesk", "list"};
inline constexpr std::string_view parse_stop_id[] = {"vesk", "stop", "myid"};
inline constexpr std::string_view parse_stop_all[] = {"vesk", "stop", "--all"};
inline constexpr std::string_view parse_cleanup_session[] = {"vesk", "cleanup-session"};
inline constexpr std::string_view parse_cleanup_session_with_id[] = {"vesk", "cleanup-session", "sess123"};
inline constexpr std::string_view parse_gsd_setup[] = {"vesk", "gsd-setup"};
inline constexpr std::string_view parse_reboot[] = {"vesk", "reboot", "myid"};
inline constexpr std::string_view parse_reboot_without_id[] = {"vesk", "reboot"};
inline constexpr std::string_view parse_stash[] = {"vesk", "stash", "myid"};
inline constexpr std::string_view parse_stash_with_psyche[] = {"vesk", "stash", "myid", "has_psyche"};
inline constexpr std::string_view parse_session_resume[] = {"vesk", "session-resume"};

// --- live ---

inline constexpr std::string_view parse_live_start[] = {"vesk", "live", "start", "waffle"};
inline constexpr std::string_view parse_live_start_period[] =
    {"vesk", "live", "start", "waffle", "--period", "600"};
inline constexpr std::string_view parse_live_stop[] = {"vesk", "live", "stop", "myid"};
inline constexpr std::string_view parse_live_stop_all[] = {"vesk", "live", "stop", "--all"};
inline constexpr std::string_view parse_live_list[] = {"vesk", "live", "list"};
inline constexpr std::string_view parse_live_commune[] = {"vesk", "live", "commune", "selfid"};
inline constexpr std::string_view parse_live_commune_no_id[] = {"vesk", "live", "commune"};
inline constexpr std::string_view parse_live_amend_signoff[] =
    {"vesk", "live", "amend-signoff", "dunmo", "extra", "work", "done"};
inline constexpr std::string_view parse_live_pulse_wait[] = {"vesk", "live", "pulse-wait", "120"};
inline constexpr std::string_view parse_live_list_psyches[] = {"vesk", "live", "list-psyches"};
inline constexpr std::string_view parse_live_context_save[] =
    {"vesk", "live", "context-save", "selfid", "summary", "text"};
inline constexpr std::string_view parse_live_psyche_download[] =
    {"vesk", "live", "psyche-download", "selfid"};
inline constexpr std::string_view parse_live_clear_psyche[] = {"vesk", "live", "clear-psyche", "selfid"};
inline constexpr std::string_view parse_live_revive[] = {"vesk", "live", "revive", "myid"};
inline constexpr std::string_view parse_live_revive_period[] =
    {"vesk", "live", "revive", "myid", "--period", "300"};

// --- errors ---

inline constexpr std::string_view reject_unknown_subcommand[] = {"vesk", "foobar"};
// clang-format on

/// A case's name and its words (the first is the program name).
struct Vector {
  std::string_view name;
  std::span<const std::string_view> words;
};

#define CLI_PARSE_VECTOR(name) \
  Vector { #name, name }

/// Every case's words, in the order of the registry (ascending by name).
inline constexpr std::array kAll = {
    CLI_PARSE_VECTOR(parse_ask_alias),
    CLI_PARSE_VECTOR(parse_cleanup_session),
    CLI_PARSE_VECTOR(parse_cleanup_session_with_id),
    CLI_PARSE_VECTOR(parse_deliver_alias),
    CLI_PARSE_VECTOR(parse_doctor),
    CLI_PARSE_VECTOR(parse_doctor_fix),
    CLI_PARSE_VECTOR(parse_gsd_setup),
    CLI_PARSE_VECTOR(parse_list),
    CLI_PARSE_VECTOR(parse_live_amend_signoff),
    CLI_PARSE_VECTOR(parse_live_clear_psyche),
    CLI_PARSE_VECTOR(parse_live_commune),
    CLI_PARSE_VECTOR(parse_live_commune_no_id),
    CLI_PARSE_VECTOR(parse_live_context_save),
    CLI_PARSE_VECTOR(parse_live_list),
    CLI_PARSE_VECTOR(parse_live_list_psyches),
    CLI_PARSE_VECTOR(parse_live_psyche_download),
    CLI_PARSE_VECTOR(parse_live_pulse_wait),
    CLI_PARSE_VECTOR(parse_live_revive),
    CLI_PARSE_VECTOR(parse_live_revive_period),
    CLI_PARSE_VECTOR(parse_live_start),
    CLI_PARSE_VECTOR(parse_live_start_period),
    CLI_PARSE_VECTOR(parse_live_stop),
    CLI_PARSE_VECTOR(parse_live_stop_all),
    CLI_PARSE_VECTOR(parse_poll_all_flags),
    CLI_PARSE_VECTOR(parse_poll_minimal),
    CLI_PARSE_VECTOR(parse_poll_session_id),
    CLI_PARSE_VECTOR(parse_reboot),
    CLI_PARSE_VECTOR(parse_reboot_without_id),
    CLI_PARSE_VECTOR(parse_reply_deprecated),
    CLI_PARSE_VECTOR(parse_ring),
    CLI_PARSE_VECTOR(parse_ring_without_from),
    CLI_PARSE_VECTOR(parse_send),
    CLI_PARSE_VECTOR(parse_send_deferred),
    CLI_PARSE_VECTOR(parse_send_with_reply_to),
    CLI_PARSE_VECTOR(parse_send_without_from),
    CLI_PARSE_VECTOR(parse_session_resume),
    CLI_PARSE_VECTOR(parse_setup),
    CLI_PARSE_VECTOR(parse_setup_with_mode),
    CLI_PARSE_VECTOR(parse_stash),
    CLI_PARSE_VECTOR(parse_stash_with_psyche),
    CLI_PARSE_VECTOR(parse_stop_all),
    CLI_PARSE_VECTOR(parse_stop_id),
    CLI_PARSE_VECTOR(reject_unknown_subcommand),
};

#undef CLI_PARSE_VECTOR

static_assert(kAll.size() == 43);

}  // namespace cli_parse::vectors
