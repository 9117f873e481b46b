#pragma once
// How arguments and words are named and described wherever they are shown: in help, manuals,
// completion answers and errors. One home for each text, so that they read alike everywhere.

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/help.hpp"

namespace cli_parse::cmdline::detail {

/// A word from the command line as messages show it: between single quotes, with what could drive a
/// terminal escaped ("'a\u{1b}b'").
std::string quote(std::string_view word);

/// The options the help of the last command of `path` lists (before the built-in ones): its own, then
/// the global options of the commands above it, the nearest first; hidden ones left out.
std::vector<const Arg*> options_of(CommandPath path);

/// An option's names as typed, without its value: "-m, --message", "--all", "-v".
std::string option_names(const Arg& arg);

/// How an option's value is spelled after its names: " <WHEN>", "[=<WHEN>]" where it may be left out
/// (`Arg::implicit_value`), " <FROM> <TO>" where it takes several at once; nothing for a flag.
std::string value_spelling(const Arg& arg);

/// What the help says of an argument: its help text (its long help text, where it has one, in the
/// long help), then what else a user should know of it in brackets ("Number of jobs [default: 4]").
/// `path`: the commands the argument may belong to, which give its environment variable (variable_of;
/// none when it is not an argument of theirs).
std::string arg_help(const Arg& arg, CommandPath path = {}, HelpLength length = HelpLength::Short);

}  // namespace cli_parse::cmdline::detail
