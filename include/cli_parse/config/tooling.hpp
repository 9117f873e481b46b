#pragma once
// The tooling commands of a program that reads its settings from files (cmdline/tooling.hpp), with one
// more: `__generate config`, which prints the commented template of its file (config_template).
//
//   auto parsed = cli_parse::config::try_parse(cli_parse::config::with_tooling<kRoot>(), words, kFiles);
//   if (!parsed) return cl::report_error(parsed.error());
//   if (const std::optional<int> status = cli_parse::config::run_tooling(kRoot, *parsed, kFiles)) return *status;
//
//   logq __generate config > ~/.config/logq/config.toml
//
// A program that does not link this layer keeps `cmdline::with_tooling`, which has no such command:
// the parser knows nothing of files of settings.

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/cmdline/tooling.hpp"
#include "cli_parse/config/config.hpp"

namespace cli_parse::config {
namespace detail {

namespace cd = cmdline::detail;

/// The name of the command that prints the template, under `__generate`.
inline constexpr std::string_view kTemplateName = "config";

/// The tooling commands of `cmdline::with_tooling` for the program named `Program`, `__generate` with
/// `config` after its own.
template <support::FixedString Program>
struct Tooling {
  using Base = cd::Tooling<Program>;

  template <std::size_t... I>
  static constexpr std::array<cmdline::Command, sizeof...(I) + 1> generated(std::index_sequence<I...>) {
    return {Base::kCommands[I]...,
            cmdline::Command(kTemplateName)
                .about(cd::Joined<"Print a commented template of ", Program,
                                  "'s file of settings (TOML), with every option and its default">::view())};
  }
  static constexpr std::array<cmdline::Command, cd::kVisibleCommands + 1> kGenerated =
      generated(std::make_index_sequence<cd::kVisibleCommands>());

  static constexpr std::array<cmdline::Command, 3> kAdded = {Base::kAdded[0], Base::kAdded[1],
                                                             Base::kAdded[2].subcommands(kGenerated)};
};

template <const cmdline::Command& Root>
constexpr cmdline::Command subcommand_with_tooling(std::size_t i) {
  const std::span<const cmdline::Command> own = Root.subcommands();
  return i < own.size() ? own[i] : Tooling<cd::kNameOf<Root>>::kAdded[i - own.size()];
}

template <const cmdline::Command& Root, std::size_t... I>
constexpr std::array<cmdline::Command, sizeof...(I)> subcommands_with_tooling(std::index_sequence<I...>) {
  return {subcommand_with_tooling<Root>(I)...};
}

template <const cmdline::Command& Root>
inline constexpr std::array kSubcommandsWithTooling = subcommands_with_tooling<Root>(
    std::make_index_sequence<Root.subcommands().size() + Tooling<cd::kNameOf<Root>>::kAdded.size()>());

template <const cmdline::Command& Root>
inline constexpr cmdline::Command kWithTooling = Root.subcommands(kSubcommandsWithTooling<Root>);

}  // namespace detail

/// `Root` with the tooling commands of `cmdline::with_tooling` and `__generate config`, a constant.
template <const cmdline::Command& Root>
constexpr const cmdline::Command& with_tooling() noexcept {
  return detail::kWithTooling<Root>;
}

/// Runs the tooling command that `matches` (of `with_tooling<program>()`) chose, for `program`, the root
/// without it: `__generate config` prints the template of the files `options` reads; any other, as
/// `cmdline::run_tooling` does. Nothing when the program's own command line was parsed.
std::optional<int> run_tooling(const cmdline::Command& program, cmdline::Matches& matches,
                               const Options& options = {},
                               const cmdline::ReportStreams& streams = cmdline::ReportStreams::standard());

namespace detail {

/// The one call's parse and tooling for a program whose settings come from the files `options`
/// chooses (`try_parse`, `run_tooling`); `options` outlives the call. (config/record.hpp's
/// `parse_or_exit` is such a call.)
cmdline::detail::OneCallSteps one_call_steps(const Options& options) noexcept;

}  // namespace detail

}  // namespace cli_parse::config
