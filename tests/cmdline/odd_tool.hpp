#pragma once
// A small program of the tests' own, which gets its completion, man pages and reference from the one
// call (cmdline/tooling.hpp): a root without subcommands that requires an argument, under a name that
// is no shell identifier. odd_tool.cpp is the program; tooling_test.cpp runs it.

#include "cli_parse/cmdline/command.hpp"

namespace odd_tool {

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Choice;
using cli_parse::cmdline::Command;
using cli_parse::cmdline::ValueType;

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
