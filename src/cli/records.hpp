#pragma once
// The typed records a vesk command line becomes.
//
// Each subcommand is a plain struct holding its values outright; `Commands` is the set of the 29
// top-level subcommands and `LiveCommands` the set of the 15 under `live`, both in declaration order.
// How each field is given on the command line is said once, in the field tables of grammar.hpp, which
// drive the declaration, the conversion from matches and the debug text alike (cli_parse/record).
//
// The sets' operations that read the tables (their declaration, conversion, debug text and equality)
// are compiled once, in src/cli, so that including this header costs little: the tables are vesk's
// own and are not included here.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/record/subcommands.hpp"
#include "cli_parse/support/expected.hpp"

namespace vesk {

using Text = std::string;
using OptionalText = std::optional<std::string>;
using OptionalU64 = std::optional<std::uint64_t>;
using OptionalPath = std::optional<std::filesystem::path>;
using TextList = std::vector<std::string>;

// --- the subcommands of `live` ---
namespace live {

struct Start {
  Text id;
  OptionalU64 period;
};
struct Stop {
  OptionalText id;
  bool all = false;
};
struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
};
struct Commune {
  OptionalText self_id;
};
struct PulseWait {
  std::uint64_t seconds = 0;
};
struct ListPsyches {};
struct ContextSave {
  Text self_id;
  TextList summary;
};
struct PsycheDownload {
  OptionalText self_id;
};
struct ClearPsyche {
  OptionalText self_id;
};
struct Revive {
  Text id;
  OptionalU64 period;
};
struct BootSpine {
  Text id;
};
struct Signoff {
  Text id;
  OptionalText has_psyche;
  OptionalText message;
};
struct AmendSignoff {
  Text self_id;
  TextList message;
};
struct Fork {
  Text src;
  Text new_id;
  OptionalU64 period;
};
struct PickSpec {
  OptionalText resolve;
};

}  // namespace live

/// The subcommands of `live`, in declaration (and help, and comparison) order.
using LiveCommands =
    cli_parse::record::Subcommands<live::Start, live::Stop, live::List, live::Commune, live::PulseWait,
                                   live::ListPsyches, live::ContextSave, live::PsycheDownload,
                                   live::ClearPsyche, live::Revive, live::BootSpine, live::Signoff,
                                   live::AmendSignoff, live::Fork, live::PickSpec>;

// --- the top-level subcommands ---

struct Setup {
  Text id;
  Text mode;
};
struct Poll {
  Text id;
  Text mode;
  bool setup = false;
  bool live = false;
  bool psyche = false;
  std::uint64_t timeout = 0;
  OptionalText session_id;
  OptionalU64 pulse_interval;
  bool once = false;
};
struct Send {
  Text target;
  OptionalText from;
  OptionalText reply_to;
  bool deferred = false;
};
struct Ring {
  Text target;
  OptionalText from;
};
struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
};
struct Whoami {};
struct Stop {
  OptionalText id;
  bool all = false;
};
struct CleanupSession {
  OptionalText session_id;
};
struct GsdSetup {};
struct Reboot {
  OptionalText id;
};
struct Signoff {
  Text id;
  OptionalText has_psyche;
};
struct Stash {
  Text id;
  OptionalText has_psyche;
};
struct Reply {
  Text sender;
  OptionalText my_id;
};
struct SessionResume {};
struct PluginSessionStart {};
struct Live {
  LiveCommands command;
};
struct NewAlarm {
  Text self_id;
  Text time_spec;
  OptionalPath message_file;
  TextList message;
};
struct VersionRemind {
  Text old;
};
struct HookSubagentStart {};
struct HookSubagentStop {};
struct ListWorking {
  OptionalText self_id;
};
struct PsycheWrapper {
  Text self_id;
  std::uint64_t period = 0;
  std::uint32_t gen = 0;
  Text session_name;
};
struct SpineWrapper {
  Text spine_id;
  Text touch_id;
};
struct TouchWrapper {
  Text spine_id;
  Text touch_id;
};
struct HookCheck {};
struct HookIdle {};
struct HookPrompt {};
struct Doctor {
  bool fix = false;
};
struct EchoCommune {
  bool force = false;
  bool forward_to_self = false;
  Text session_uuid;
  Text self_id;
  Text psyche_id;
};

/// The 29 top-level subcommands, in declaration (and help, and comparison) order.
using Commands =
    cli_parse::record::Subcommands<Setup, Poll, Send, Ring, List, Whoami, Stop, CleanupSession, GsdSetup,
                                   Reboot, Signoff, Stash, Reply, SessionResume, PluginSessionStart, Live,
                                   NewAlarm, VersionRemind, HookSubagentStart, HookSubagentStop, ListWorking,
                                   PsycheWrapper, SpineWrapper, TouchWrapper, HookCheck, HookIdle, HookPrompt,
                                   Doctor, EchoCommune>;

/// The root record: the chosen top-level subcommand, if the matches name one.
struct Cli {
  std::optional<Commands> command;

  /// A fresh root command `vesk` with the whole grammar declared.
  static cli_parse::cmdline::Command build_command();
  /// Parses `words` (the first is the program name) into a record; parser and conversion errors come
  /// back formatted against the root command (and are rendered when shown: `Error::render`).
  static cli_parse::support::Expected<Cli, cli_parse::cmdline::Error> parse_words(
      std::span<const std::string_view> words);
  /// Converts the root's matches.
  static cli_parse::support::Expected<Cli, cli_parse::cmdline::Error> from_matches(
      cli_parse::cmdline::Matches& matches);
};

/// The single-line debug text of a record: `Send { target: "t", from: None, ... }`.
using cli_parse::record::debug_text;

}  // namespace vesk

// Compiled once, in src/cli (conversion.cpp, record_text.cpp): the sets' conversion, debug text and
// equality, which read the tables.
extern template cli_parse::record::Result<vesk::Commands> cli_parse::record::from_matches<vesk::Commands>(
    cli_parse::cmdline::Matches&);
extern template cli_parse::record::Result<vesk::LiveCommands>
cli_parse::record::from_matches<vesk::LiveCommands>(cli_parse::cmdline::Matches&);
extern template cli_parse::record::Done cli_parse::record::update_from_matches(cli_parse::cmdline::Matches&,
                                                                               vesk::Commands&);
extern template cli_parse::record::Done cli_parse::record::update_from_matches(cli_parse::cmdline::Matches&,
                                                                               vesk::LiveCommands&);
extern template bool cli_parse::record::is_subcommand_name<vesk::Commands>(std::string_view) noexcept;
extern template bool cli_parse::record::is_subcommand_name<vesk::LiveCommands>(std::string_view) noexcept;
extern template void cli_parse::record::write(std::string&, const vesk::Commands&);
extern template void cli_parse::record::write(std::string&, const vesk::LiveCommands&);
extern template bool cli_parse::record::operator==(const vesk::Commands&, const vesk::Commands&);
extern template bool cli_parse::record::operator==(const vesk::LiveCommands&, const vesk::LiveCommands&);
