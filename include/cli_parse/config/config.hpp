#pragma once
// A program's settings from TOML files, read by its own declaration: no second table.
//
//   [query] limit = 50          ->  logq query --limit 50
//
// Keys are the options' long names (`limit`, `retry-delay`); a subcommand's options stand in its table
// (`[query]`, `[config.set]` deeper down); the root's options, global ones included, at the top of the
// file. A flag takes a boolean, a counting flag and a whole number an integer, a float a float or an
// integer, a list (an option given many times, or taking many values) an array of these, and every
// other value a string, which the argument reads as it reads a word: each value goes through the same
// checks as on the command line (value types, choices, ranges, durations), so a file cannot say what
// the command line could not, and a value of another TOML type is an error, never converted. A key that
// names no option is an error, with the nearest name, unless `Options::allow_unknown_keys`; so are two
// keys of one table whose options may not be given together.
//
// Precedence, for each value: the command line, then the environment, then the files, then the default
// (cmdline/file_values.hpp). A value from a file is `ValueSource::File` in the matches, and `location`
// says where it stands.
//
//   namespace cl = cli_parse::cmdline;
//   auto matches = cli_parse::config::try_parse(kRoot, words, {.option = "config"});
//   if (!matches) return cl::report_error(matches.error());
//
// The files: the one named by the root's option `Options::option` (on the command line, or by its
// environment variable), which must be there; else the usual places, each read when it is there
// (`Options::usual_places`, below). Files larger than `kMaxFileSize` are refused, as are names that are
// no regular file (a directory, a FIFO: never waited on), text that is not UTF-8 or not TOML, and
// tables nested deeper than TOML's reader allows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/file_values.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/support/expected.hpp"

namespace cli_parse::config {

/// The largest file read: 100 MiB.
inline constexpr std::size_t kMaxFileSize = std::size_t{100} << 20;

/// Which files a program reads, and how strictly.
struct Options {
  /// The id of the root's option that names the file to read instead of the usual places (`--config
  /// <FILE>`, declared by the program, text or a path); none when empty.
  std::string_view option{};
  /// Whether the usual places are read when no file is named: `$XDG_CONFIG_HOME/<program>/config.toml`
  /// (`~/.config/<program>/config.toml` when that variable is unset or not absolute), then
  /// `<dir>/<program>/config.toml` for each absolute directory of `$XDG_CONFIG_DIRS` (`/etc/xdg` when
  /// unset); a value from an earlier file wins. A file missing there is no error.
  bool usual_places = true;
  /// `<program>` in the usual places: the root's name when empty.
  std::string_view program{};
  /// Whether a key that names no option is passed over rather than an error.
  bool allow_unknown_keys = false;
};

/// Where a value stands in a file: 1-based line and column, as TOML's reader counts them.
struct Location {
  std::string file;
  std::uint32_t line = 0;
  std::uint32_t column = 0;

  /// "logq.toml:3:9".
  std::string text() const;
};

/// The files of one parse of a program's command line: given to a parse with the environment
/// (`environment.with_files(config)`), which asks it for every value that neither the command line nor
/// a variable gives. The files are chosen and read when the parse first asks (the file named on its
/// command line is known then), and kept: a `Config` serves one parse, and outlives its matches.
class Config final : public cmdline::FileValues {
 public:
  /// The files of `root`'s program (the root of the command lines parsed), as `options` says.
  explicit Config(const cmdline::Command& root, Options options = {});
  /// The file `name`, whose text is `text`, and no other: read at once.
  static support::Expected<Config, cmdline::Error> from_text(const cmdline::Command& root,
                                                             std::string_view name, std::string_view text,
                                                             Options options = {});
  Config(Config&& other) noexcept;
  Config& operator=(Config&& other) noexcept;
  ~Config() override;

  /// The files read so far, the one whose values win first.
  std::vector<std::string> files() const;
  /// Where the value of `id` in `matches` stands, when a file of this gave it.
  std::optional<Location> location(const cmdline::Matches& matches, std::string_view id) const;
  /// The `Config` that `matches` keep (those of `try_parse` below, or their subcommands'), or null.
  static const Config* of(const cmdline::Matches& matches) noexcept;

  std::optional<cmdline::FileValue> values(cmdline::CommandPath path, const cmdline::Arg& arg,
                                           const cmdline::Matches& matches,
                                           const cmdline::Environment& environment,
                                           std::optional<cmdline::Error>& error) const override;

  struct State;

 private:
  explicit Config(std::unique_ptr<State> state) noexcept;
  std::unique_ptr<State> state_;
};

/// Parses `words` of `root` with the files `options` chooses, which the matches keep (`Config::of`):
/// `root.try_parse(words, environment.with_files(config))`. An error of a file names it, with the line
/// and column where it says what it may not.
support::Expected<cmdline::Matches, cmdline::Error> try_parse(
    const cmdline::Command& root, std::span<const std::string_view> words, Options options = {},
    const cmdline::Environment& environment = cmdline::Environment::process());

/// The commented template of every option of `root` that a file may set, table by table: each with
/// its help text, its type or choices and its default, commented out (`# limit = 100`), so that the
/// program reads it back as it is; taking the `# ` from a line with a default sets that default.
/// `options.option` (the option that names the file) is left out.
std::string config_template(const cmdline::Command& root, const Options& options = {});

}  // namespace cli_parse::config
