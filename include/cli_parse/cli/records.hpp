#pragma once
// The typed records a vesk command line becomes.
//
// Each subcommand is a plain struct holding its values outright; `Commands` is the union of the
// top-level subcommands and `LiveCommands` the union of those under `live`, both in declaration order.
// How each field is given on the command line is described once, in the field tables of grammar.hpp,
// which drive the declaration, the conversion from matches and the debug text alike.
//
// Plain data: the parser's types are only named here. Include "cli_parse/cmdline/error.hpp" to use
// the result of a parse and "cli_parse/cmdline/command.hpp" to use a declared command. The unions'
// copies, moves and destruction are compiled once, in the library (src/cli/records*.cpp), rather than
// in every file that holds a record.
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

#include "cli_parse/support/expected.hpp"

namespace cli_parse::cmdline {
class Command;
class Matches;
class Error;
}  // namespace cli_parse::cmdline

namespace vesk {

using Text = std::string;
using OptionalText = std::optional<std::string>;
using OptionalU64 = std::optional<std::uint64_t>;
using OptionalPath = std::optional<std::filesystem::path>;
using TextList = std::vector<std::string>;

/// One of the records of the union `Variant` (a `std::variant`).
template <class T, class Variant>
inline constexpr bool kIsAlternative = false;
template <class T, class... Records>
inline constexpr bool kIsAlternative<T, std::variant<Records...>> = (std::is_same_v<T, Records> || ...);
template <class T, class Variant>
concept AlternativeOf = kIsAlternative<std::remove_cvref_t<T>, Variant>;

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
class LiveCommands {
 public:
  using Variant =
      std::variant<live::Start, live::Stop, live::List, live::Commune, live::PulseWait, live::ListPsyches,
                   live::ContextSave, live::PsycheDownload, live::ClearPsyche, live::Revive, live::BootSpine,
                   live::Signoff, live::AmendSignoff, live::Fork, live::PickSpec>;

  /// Holds the first subcommand with empty values.
  LiveCommands() noexcept;
  /// Holds `alternative`, one of the records of the union.
  template <AlternativeOf<Variant> T>
  LiveCommands(
      T&& alternative)  // NOLINT(google-explicit-constructor, bugprone-forwarding-reference-overload)
      : value(std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(alternative)) {}
  LiveCommands(const LiveCommands&);
  LiveCommands(LiveCommands&&) noexcept;
  LiveCommands& operator=(const LiveCommands&);
  LiveCommands& operator=(LiveCommands&&) noexcept;
  ~LiveCommands();

  /// `command` with the live subcommands added in declaration order. Defined in declaration.hpp.
  static constexpr cli_parse::cmdline::Command declare_subcommands(cli_parse::cmdline::Command command);
  /// Takes the chosen live subcommand and its values out of the matches of `live`.
  static cli_parse::support::Expected<LiveCommands, cli_parse::cmdline::Error> from_matches(
      cli_parse::cmdline::Matches& matches);
  /// Replaces this value with the chosen live subcommand and its values, made in place (what
  /// `from_matches` does, into a value that already exists). After an error this holds the chosen
  /// subcommand with the values read before it.
  cli_parse::support::Expected<void, cli_parse::cmdline::Error> update_from_matches(
      cli_parse::cmdline::Matches& matches);

  Variant value;
};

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

/// The top-level subcommands, in declaration (and help, and comparison) order.
class Commands {
 public:
  using Variant =
      std::variant<Setup, Poll, Send, Ring, List, Whoami, Stop, CleanupSession, GsdSetup, Reboot, Signoff,
                   Stash, Reply, SessionResume, PluginSessionStart, Live, NewAlarm, VersionRemind,
                   HookSubagentStart, HookSubagentStop, ListWorking, PsycheWrapper, SpineWrapper,
                   TouchWrapper, HookCheck, HookIdle, HookPrompt, Doctor, EchoCommune>;

  /// Holds the first subcommand with empty values.
  Commands() noexcept;
  /// Holds `alternative`, one of the records of the union.
  template <AlternativeOf<Variant> T>
  Commands(T&& alternative)  // NOLINT(google-explicit-constructor, bugprone-forwarding-reference-overload)
      : value(std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(alternative)) {}
  Commands(const Commands&);
  Commands(Commands&&) noexcept;
  Commands& operator=(const Commands&);
  Commands& operator=(Commands&&) noexcept;
  ~Commands();

  /// `command` with the top-level subcommands added in declaration order. Defined in declaration.hpp.
  static constexpr cli_parse::cmdline::Command declare_subcommands(cli_parse::cmdline::Command command);
  /// Takes the chosen subcommand and its values out of `matches` (the root's matches).
  static cli_parse::support::Expected<Commands, cli_parse::cmdline::Error> from_matches(
      cli_parse::cmdline::Matches& matches);
  /// Replaces this value with the chosen subcommand and its values, made in place (what `from_matches`
  /// does, into a value that already exists). After an error this holds the chosen subcommand with the
  /// values read before it.
  cli_parse::support::Expected<void, cli_parse::cmdline::Error> update_from_matches(
      cli_parse::cmdline::Matches& matches);
  /// Whether `name` is one of the top-level subcommands' names (aliases are not).
  static bool is_subcommand_name(std::string_view name) noexcept;

  Variant value;
};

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
void write(std::string& out, const Commands& command);
void write(std::string& out, const LiveCommands& command);
std::string debug_text(const Commands& command);
std::string debug_text(const LiveCommands& command);

/// Equal when the same subcommand holds equal values.
bool operator==(const Commands& a, const Commands& b);
bool operator==(const LiveCommands& a, const LiveCommands& b);

}  // namespace vesk
