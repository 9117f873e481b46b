#pragma once
// The runner's command line, parsed by hand from a table of its options: the harness must not lean on
// the parser it tests. Words from the command line that an error or --help shows are escaped.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/support/expected.hpp"
#include "cli_parse/support/text_style.hpp"

namespace cli_parse::harness {

/// How results are written.
enum class Format : std::uint8_t { Pretty, Terse, Json, Junit };

/// When the human-readable formats use colour: --color, under the rule every program of the project
/// follows (support/text_style.hpp).
using ColorMode = support::ColorChoice;

/// What happens to cases marked ignored.
enum class IgnoredMode : std::uint8_t {
  Report,   ///< the default: they are reported ignored, not run
  Only,     ///< --ignored: only they are selected, and they run
  Include,  ///< --include-ignored: they run along with the rest
};

/// Everything the command line can ask for.
struct Options {
  bool help = false;
  bool list = false;
  std::vector<std::string> filters{};
  std::vector<std::string> skips{};
  bool exact = false;
  IgnoredMode ignored = IgnoredMode::Report;
  /// Unset means one per hardware thread.
  std::optional<std::size_t> test_threads{};
  Format format = Format::Pretty;
  ColorMode color = ColorMode::Auto;
  bool capture = true;
  bool show_output = false;
  bool shuffle = false;
  /// Set only by --shuffle-seed; a plain --shuffle draws a seed when the run starts.
  std::optional<std::uint64_t> shuffle_seed{};
  bool report_time = false;
  bool fail_fast = false;

  bool operator==(const Options&) const = default;
};

/// Parses `args` (args[0] is the program name). The error is the message without "error: ".
support::Expected<Options, std::string> parse_options(std::span<const std::string_view> args);

/// The --help text for a program called `program`.
std::string help_text(std::string_view program);

}  // namespace cli_parse::harness
