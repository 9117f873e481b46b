#pragma once
// What may follow the words before the cursor: the answer a shell's completion asks a program for.
//
// The shell passes the words of its command line up to the cursor, the last one being the word under
// completion (empty after a blank). The answer comes from the parser's own walk over the words before
// it, so `--`, `--name=value`, clusters, aliases, hidden commands, rest-of-line positionals, options
// already given and conflicts are read exactly as a parse reads them:
//
//   const std::string_view words[] = {"pkgtool", "install", "vim", "--"};
//   cli_parse::cmdline::Completion answer = cli_parse::cmdline::complete(root, words);
//   std::string text = cli_parse::cmdline::render_completion(answer, /*descriptions=*/true);
//
// The text is one candidate a line ("candidate<TAB>description"), then a line ":<directive>", where the
// directive is a sum of the `Directive` bits: what the shell does besides offering the candidates.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"

namespace cli_parse::cmdline {

/// What the shell does besides offering the candidates; a completion answer sums these bits. Without
/// any (0), the shell completes file names when no candidate is given.
inline constexpr std::uint32_t kDirectiveError = 1;       ///< the words do not parse: offer nothing
inline constexpr std::uint32_t kDirectiveNoSpace = 2;     ///< no blank after the completed word
inline constexpr std::uint32_t kDirectiveNoFiles = 4;     ///< no file names, even without a candidate
inline constexpr std::uint32_t kDirectiveKeepOrder = 32;  ///< offer the candidates in the order given
// Without a candidate, what the shell offers in place of file names (`ValueHint`); the answer also has
// kDirectiveNoFiles, so a shell that does not know the bit offers nothing.
inline constexpr std::uint32_t kDirectiveDirectories = 8;  ///< directory names
inline constexpr std::uint32_t kDirectiveCommands = 64;    ///< command names
inline constexpr std::uint32_t kDirectiveHosts = 128;      ///< host names
inline constexpr std::uint32_t kDirectiveUsers = 256;      ///< user names

struct Candidate {
  std::string value;
  std::string description;  ///< one line; empty when there is nothing to say

  bool operator==(const Candidate&) const = default;
};

/// What an argument's completer (`Arg::completer`) gives: candidates for the value typed.
class Candidates {
 public:
  /// Offers `value`, with `description` (one line) where it has one.
  void add(std::string_view value, std::string_view description = {}) {
    list_.push_back({std::string(value), std::string(description)});
  }
  const std::vector<Candidate>& list() const noexcept { return list_; }

 private:
  std::vector<Candidate> list_;
};

struct Completion {
  std::vector<Candidate> candidates;  ///< each begins with the word under completion
  std::uint32_t directive = 0;

  bool operator==(const Completion&) const = default;
};

/// What may stand in place of the last of `words` (the first is the program name), as `root` declares.
Completion complete(const Command& root, std::span<const std::string_view> words);

/// The answer as a shell's completion reads it: a line per candidate, with its description after a tab
/// when `descriptions` holds, then ":<directive>".
std::string render_completion(const Completion& completion, bool descriptions);

}  // namespace cli_parse::cmdline
