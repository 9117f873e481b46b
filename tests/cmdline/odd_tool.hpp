#pragma once
// A small program of the tests' own, which gets its completion, man pages and reference from the one
// call (cmdline/tooling.hpp): a root without subcommands that requires an argument, under a name that
// is no shell identifier. odd_tool.cpp is the program; tooling_test.cpp runs it.

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/completion.hpp"

namespace odd_tool {

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Choice;
using cli_parse::cmdline::Command;
using cli_parse::cmdline::ValueType;

using cli_parse::cmdline::ValueHint;

// What may be recorded of each file: the names it knows, then those of ODD_TOOL_FIELDS (comma-separated),
// which a user's setup adds.
inline void complete_fields(std::string_view typed, cli_parse::cmdline::Candidates& out) {
  (void)typed;  // the candidates that do not begin with it are left out for the completer
  out.add("mode", "Permissions");
  out.add("mtime", "Time of the last change");
  out.add("size", "Length in bytes");
  const char* more = std::getenv("ODD_TOOL_FIELDS");  // NOLINT(concurrency-mt-unsafe): read once
  for (std::string_view names = more != nullptr ? more : ""; !names.empty();) {
    const std::size_t comma = std::min(names.find(','), names.size());
    if (comma != 0) out.add(names.substr(0, comma), "Of ODD_TOOL_FIELDS");
    names.remove_prefix(std::min(comma + 1, names.size()));
  }
}

inline constexpr Choice kLevels[] = {"fast", "best"};
inline constexpr Arg kArgs[] = {
    Arg("level")
        .long_name("level")
        .short_name('l')
        .value_name("LEVEL")
        .choices(kLevels)
        .default_value("fast")
        .help("How hard to pack"),
    Arg("out").long_name("out").short_name('o').value_name("FILE").value_type<std::filesystem::path>().help(
        "Where to write"),
    Arg("into").long_name("into").value_name("DIR").value_hint(ValueHint::Directory).help("Where to unpack"),
    Arg("filter")
        .long_name("filter")
        .value_name("PROGRAM")
        .value_hint(ValueHint::Executable)
        .help("A program to pipe it through"),
    Arg("host").long_name("host").value_name("HOST").value_hint(ValueHint::Hostname).help("Where to send it"),
    Arg("owner").long_name("owner").value_name("USER").value_hint(ValueHint::Username).help("Who owns it"),
    Arg("fields")
        .long_name("fields")
        .short_name('f')
        .value_name("FIELD")
        .action(Action::Append)
        .value_delimiter(',')
        .completer(complete_fields)
        .help("What to record of each file"),
    Arg("verbose").long_name("verbose").short_name('v').action(Action::SetTrue).help("Say more"),
    Arg("archive").value_name("ARCHIVE").required(true).value_type<std::filesystem::path>().help(
        "The archive to make"),
    Arg("files")
        .value_name("FILES")
        .value_type<std::filesystem::path>()
        .action(Action::Append)
        .one_or_more()
        .help("What to put in it"),
};

inline constexpr Command kRoot =
    Command("odd-tool.v2").about("Packs files into an archive").version("2.0.1").args(kArgs);

}  // namespace odd_tool
