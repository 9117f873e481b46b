#pragma once
// Where the values of arguments that are neither on the command line nor in the environment may come
// from before their defaults: files that a program reads its settings from. The parser knows only this
// interface; a configuration layer (cli_parse/config/) implements it, and a parse is given it with the
// environment (`Environment::with_files`).
//
// Precedence, per argument: the command line, then the environment, then the files, then the default.
// Each value a file gives goes through the argument's own checks, as a word of the command line would.

#include <optional>
#include <span>
#include <string_view>

#include "cli_parse/cmdline/help.hpp"

namespace cli_parse::cmdline {

class Arg;
class Error;
class Environment;
class Matches;

/// The values a file gives an argument, each as the command line would give it: a flag's "true" or
/// "false", a counting flag's count, any other value its word; with where each stands, for messages
/// ("logq.toml:3:9"; a message names the argument by its key there, its long name). Every view must
/// outlive the parse's matches.
struct FileValue {
  std::span<const std::string_view> words;
  std::span<const std::string_view> places;  ///< one per word
};

class FileValues {
 public:
  virtual ~FileValues() = default;
  /// The values the files give `arg`, an argument of the last command of `path`, which was given
  /// neither on the command line nor by the environment; nothing when they give none. `matches` are
  /// the root's, as the parse has filled them so far (every word is read; the levels above the last
  /// are finished), and `environment` the parse's. An error (a file that cannot be read, a key or a
  /// value it may not have) goes in `error` and ends the parse.
  virtual std::optional<FileValue> values(CommandPath path, const Arg& arg, const Matches& matches,
                                          const Environment& environment,
                                          std::optional<Error>& error) const = 0;

 protected:
  FileValues() = default;
  FileValues(const FileValues&) = default;
  FileValues& operator=(const FileValues&) = default;
};

}  // namespace cli_parse::cmdline
