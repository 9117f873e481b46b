#pragma once
// vesk's command lines and what completes their last word: the one table that the completion entry
// (`vesk-completions __complete`) and each shell's script are checked against.

#include <string>
#include <vector>

#include "cli/records.hpp"
#include "cli_parse/cmdline/command.hpp"

namespace vesk_test {

/// What a command line completes to, besides its words.
enum class Offer {
  Words,    ///< the words listed, and no file names
  Files,    ///< file names (the shell lists them), for a path value
  Nothing,  ///< nothing at all
  Error,    ///< nothing: the words before do not parse
};

struct CompletionCase {
  /// Words separated by blanks, as typed (a word may be quoted with ' or ", and the last one may be left
  /// open); the last one (empty after a blank) is completed.
  std::string line;
  std::vector<std::string> words;
  Offer offer;
};

/// The names of the visible subcommands of `command`, in declaration order: what the help lists.
inline std::vector<std::string> visible_subcommands(const cli_parse::cmdline::Command& command) {
  std::vector<std::string> names;
  for (const cli_parse::cmdline::Command& sub : command.subcommands())
    if (!sub.is_hidden()) names.emplace_back(sub.name());
  return names;
}

/// vesk's visible top-level subcommands, from its declaration.
inline const std::vector<std::string> kVisibleCommands = visible_subcommands(vesk::Cli::build_command());

inline std::vector<std::string> with_help(std::vector<std::string> names) {
  names.push_back("help");
  return names;
}

inline const std::vector<CompletionCase> kCompletionCases = {
    // visible subcommands in declaration order, then help; no hidden ones, no aliases
    {"vesk ", with_help(kVisibleCommands), Offer::Words},
    {"vesk li", {"list", "live", "list-working"}, Offer::Words},
    {"vesk s", {"setup", "send", "stop", "session-resume"}, Offer::Words},
    {"vesk _", {}, Offer::Nothing},
    {"vesk hook", {}, Offer::Nothing},
    {"vesk live st", {"start", "stop"}, Offer::Words},
    // aliases and hidden commands are followed like the names
    {"vesk deliver t --", {"--reply-to", "--deferred", "--help"}, Offer::Words},
    {"vesk ask t -", {"--help", "-h"}, Offer::Words},
    {"vesk _echo-commune --f", {"--force", "--forward-to-self"}, Offer::Words},
    // options per subcommand; not one already given, nor one that conflicts with a given one
    {"vesk poll x --ti", {"--timeout"}, Offer::Words},
    {"vesk list -", {"--all", "--offline", "--here", "--help", "-h"}, Offer::Words},
    {"vesk list --all --", {"--here", "--help"}, Offer::Words},
    {"vesk list --offline --here -", {"--help", "-h"}, Offer::Words},
    {"vesk live signoff -", {"--message", "-m", "--help", "-h"}, Offer::Words},
    // values: file names for a path, also after "--opt="; nothing for text
    {"vesk new-alarm --message-file ", {}, Offer::Files},
    {"vesk new-alarm --message-file d", {}, Offer::Files},
    {"vesk new-alarm --message-file=", {}, Offer::Files},
    {"vesk new-alarm --message-file=b", {}, Offer::Files},
    {"vesk poll x --timeout ", {}, Offer::Nothing},
    {"vesk live signoff -m ", {}, Offer::Nothing},
    // a rest-of-line list: nothing after its first word, options included
    {"vesk new-alarm me 5m hello ", {}, Offer::Nothing},
    {"vesk new-alarm me 5m hello -", {}, Offer::Nothing},
    {"vesk new-alarm me 5m hello --message-file ", {}, Offer::Nothing},
    // an option's value is not a positional: the list has not begun
    {"vesk new-alarm me --message-file f 5m -", {"--help", "-h"}, Offer::Words},
    // after "--" every word is a positional: no options, and an option's name is no option
    {"vesk new-alarm -- me 5m -", {}, Offer::Nothing},
    {"vesk new-alarm me -- 5m --message-file ", {}, Offer::Nothing},
    // help names commands at every level
    {"vesk help ", kVisibleCommands, Offer::Words},
    {"vesk help live pi", {"pick-spec"}, Offer::Words},
    {"vesk live help st", {"start", "stop"}, Offer::Words},
    {"vesk help h", {}, Offer::Nothing},
    // a word holding a character at which readline splits words (":", "@", "="): one word all the same
    {"vesk new-alarm s 10:30 --", {"--message-file", "--help"}, Offer::Words},
    {"vesk send user@host --", {"--reply-to", "--deferred", "--help"}, Offer::Words},
    // quoted words are read without their quotes, the word under completion too, even left open
    {"vesk \"li", {"list", "live", "list-working"}, Offer::Words},
    {"vesk \"live\" st", {"start", "stop"}, Offer::Words},
    {"vesk 'live' 'st", {"start", "stop"}, Offer::Words},
    {"vesk new-alarm --message-file \"d", {}, Offer::Files},
    // words that do not parse
    {"vesk nope ", {}, Offer::Error},
    {"vesk poll x --timeout soon ", {}, Offer::Error},
};

}  // namespace vesk_test
