#pragma once
// Response files (Command::response_files): the words of `@FILE` in its place, read before a parse and
// kept with its matches.

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/support/expected.hpp"

namespace cli_parse::cmdline::detail {

/// The words of a command line with its response files read in: views of the caller's words, and of
/// the words read, which this owns.
struct ExpandedWords {
  std::deque<std::string> read;  // (a deque: the views stay where they are as it grows)
  std::vector<std::string_view> words;
};

/// How deep response files may name each other, and how large each may be.
inline constexpr std::size_t kResponseFileDepth = 16;
inline constexpr std::size_t kResponseFileLimit = std::size_t{100} << 20;

/// `words` with each `@FILE` replaced by the words of FILE (Command::response_files), or the error of
/// kind InvalidFile that names the file that cannot be read or the line that is not well-formed.
support::Expected<std::unique_ptr<ExpandedWords>, Error> expand_response_files(
    std::span<const std::string_view> words);

struct ResponseFiles {
  /// Parses `words` of `root`, whose response files are on, as `Command::try_parse` does.
  support::Expected<Matches, Error> (*parse)(const Command& root, std::span<const std::string_view> words,
                                             const Environment& environment);
  /// `words` with their response files read in, for completion, to be freed by `destroy`; null when
  /// they name none or one cannot be read. (Freed through here, so that completion carries none of it.)
  ExpandedWords* (*expand)(std::span<const std::string_view> words);
  void (*destroy)(void* words) noexcept;
};

}  // namespace cli_parse::cmdline::detail
