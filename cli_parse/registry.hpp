#pragma once
// The registry of the conformance cases: one descriptor per case, ascending by name.
//
// Each case is listed at the position recorded for it in `tests\cli_parse` (listings and JSON
// discovery report these), with the name starting at column 4.

#include <array>
#include <cstdint>
#include <string_view>

#include "cli_parse/cases.hpp"
#include "cli_parse/harness/case.hpp"

namespace cli_parse {
namespace detail {

/// The descriptor of an integration case `name` on `line` of the case file, run by `function`.
consteval harness::CaseDescriptor case_at(std::string_view name, std::uint32_t line, void (*function)()) {
  return harness::CaseDescriptor{
      .name = name,
      .source_file = "tests\\cli_parse",
      .start_line = line,
      .start_col = 4,
      .end_line = line,
      .end_col = 4 + static_cast<std::uint32_t>(name.size()),
      .ignored = false,
      .ignore_message = {},
      .expected = harness::Outcome::Pass,
      .compile_only = false,
      .no_run = false,
      .kind = harness::CaseKind::Integration,
      .function = function,
  };
}

}  // namespace detail

// Spelling each case once keeps a descriptor's name and its function from drifting apart.
#define CLI_PARSE_CASE(name, line) detail::case_at(#name, line, &cases::name)

/// The 43 conformance cases, ascending in byte order of name.
inline constexpr std::array kRegistry = {
    CLI_PARSE_CASE(parse_ask_alias, 197),
    CLI_PARSE_CASE(parse_cleanup_session, 257),
    CLI_PARSE_CASE(parse_cleanup_session_with_id, 268),
    CLI_PARSE_CASE(parse_deliver_alias, 158),
    CLI_PARSE_CASE(parse_doctor, 80),
    CLI_PARSE_CASE(parse_doctor_fix, 91),
    CLI_PARSE_CASE(parse_gsd_setup, 279),
    CLI_PARSE_CASE(parse_list, 223),
    CLI_PARSE_CASE(parse_live_amend_signoff, 421),
    CLI_PARSE_CASE(parse_live_clear_psyche, 476),
    CLI_PARSE_CASE(parse_live_commune, 399),
    CLI_PARSE_CASE(parse_live_commune_no_id, 410),
    CLI_PARSE_CASE(parse_live_context_save, 453),
    CLI_PARSE_CASE(parse_live_list, 387),
    CLI_PARSE_CASE(parse_live_list_psyches, 444),
    CLI_PARSE_CASE(parse_live_psyche_download, 465),
    CLI_PARSE_CASE(parse_live_pulse_wait, 433),
    CLI_PARSE_CASE(parse_live_revive, 487),
    CLI_PARSE_CASE(parse_live_revive_period, 499),
    CLI_PARSE_CASE(parse_live_start, 339),
    CLI_PARSE_CASE(parse_live_start_period, 351),
    CLI_PARSE_CASE(parse_live_stop, 363),
    CLI_PARSE_CASE(parse_live_stop_all, 375),
    CLI_PARSE_CASE(parse_poll_all_flags, 52),
    CLI_PARSE_CASE(parse_poll_minimal, 36),
    CLI_PARSE_CASE(parse_poll_session_id, 68),
    CLI_PARSE_CASE(parse_reboot, 285),
    CLI_PARSE_CASE(parse_reboot_without_id, 296),
    CLI_PARSE_CASE(parse_reply_deprecated, 210),
    CLI_PARSE_CASE(parse_ring, 173),
    CLI_PARSE_CASE(parse_ring_without_from, 185),
    CLI_PARSE_CASE(parse_send, 102),
    CLI_PARSE_CASE(parse_send_deferred, 144),
    CLI_PARSE_CASE(parse_send_with_reply_to, 130),
    CLI_PARSE_CASE(parse_send_without_from, 116),
    CLI_PARSE_CASE(parse_session_resume, 331),
    CLI_PARSE_CASE(parse_setup, 12),
    CLI_PARSE_CASE(parse_setup_with_mode, 24),
    CLI_PARSE_CASE(parse_stash, 307),
    CLI_PARSE_CASE(parse_stash_with_psyche, 319),
    CLI_PARSE_CASE(parse_stop_all, 245),
    CLI_PARSE_CASE(parse_stop_id, 233),
    CLI_PARSE_CASE(reject_unknown_subcommand, 513),
};

#undef CLI_PARSE_CASE

static_assert(kRegistry.size() == 43);
static_assert(harness::is_sorted_and_unique(kRegistry));

}  // namespace cli_parse
