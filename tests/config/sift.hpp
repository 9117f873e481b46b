#pragma once
// sift: a small program that reads its settings from every source the parser has (its command line,
// response files, an environment prefix, TOML files), for the tests of the configuration layer.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/config/config.hpp"

namespace sift {

namespace cl = cli_parse::cmdline;

inline constexpr cl::Choice kColors[] = {{"auto"}, {"always"}, {"never"}};
inline constexpr cl::Choice kLevels[] = {{"trace"}, {"debug"}, {"info"}, {"warn"}, {"error"}};
inline constexpr cl::Choice kScopes[] = {{"user"}, {"system"}};

inline constexpr cl::Arg kRootArgs[] = {
    cl::Arg("verbose")
        .short_name('v')
        .long_name("verbose")
        .action(cl::Action::Count)
        .global()
        .help("Print more (repeat for more)"),
    cl::Arg("quiet")
        .short_name('q')
        .long_name("quiet")
        .action(cl::Action::SetTrue)
        .global()
        .conflicts_with("verbose")
        .help("Print nothing but the records"),
    cl::Arg("color")
        .long_name("color")
        .value_name("WHEN")
        .choices(kColors)
        .default_value("auto")
        .env("SIFT_COLOR")
        .help("When to use colour"),
    cl::Arg("pager").long_name("pager").action(cl::Action::SetTrue).global().help("Page the output"),
    cl::Arg("config")
        .short_name('c')
        .long_name("config")
        .value_name("FILE")
        .value_type<std::filesystem::path>()
        .global()
        .help("Read the settings from FILE"),
};

inline constexpr cl::Arg kQueryArgs[] = {
    cl::Arg("files")
        .value_name("FILE")
        .value_type<std::filesystem::path>()
        .action(cl::Action::Append)
        .help("The files to read"),
    cl::Arg("fields")
        .short_name('f')
        .long_name("fields")
        .value_name("FIELD")
        .action(cl::Action::Append)
        .help("The fields to print"),
    cl::Arg("limit")
        .short_name('n')
        .long_name("limit")
        .value_name("N")
        .value_type<std::uint32_t>()
        .range(1, 1000000)
        .default_value("100")
        .help("The most records to print"),
    cl::Arg("level").short_name('l').long_name("level").value_name("LEVEL").choices(kLevels).help(
        "The least level to print"),
    cl::Arg("since").long_name("since").value_name("TIME").help("Records since TIME"),
    cl::Arg("ratio").long_name("ratio").value_name("R").value_type<double>().default_value("0.5").help(
        "The share of records to sample"),
    cl::Arg("table").long_name("table").action(cl::Action::SetTrue).help("Print a table"),
    cl::Arg("json").long_name("json").action(cl::Action::SetTrue).help("Print JSON lines"),
};
inline constexpr std::string_view kFormats[] = {"table", "json"};
inline constexpr cl::ArgGroup kQueryGroups[] = {{"format", kFormats, false}};

inline constexpr cl::Arg kTailArgs[] = {
    cl::Arg("lines").long_name("lines").value_name("N").value_type<std::uint64_t>().default_value("10").help(
        "How many lines to show first"),
    cl::Arg("retry-delay")
        .long_name("retry-delay")
        .value_name("DELAY")
        .value_type<std::chrono::milliseconds>()
        .default_value("500ms")
        .help("How long to wait between tries"),
    cl::Arg("follow").long_name("follow").action(cl::Action::SetTrue).help("Keep reading as the file grows"),
};

inline constexpr cl::Arg kSetArgs[] = {
    cl::Arg("scope").long_name("scope").value_name("SCOPE").choices(kScopes).default_value("user").help(
        "Whose settings to change"),
    cl::Arg("key").value_name("KEY").help("The setting to change"),
};
inline constexpr cl::Command kConfigCommands[] = {
    cl::Command("set").args(kSetArgs).about("Change a setting"),
};

inline constexpr cl::Command kCommands[] = {
    cl::Command("query").args(kQueryArgs).groups(kQueryGroups).about("Query records"),
    cl::Command("tail").args(kTailArgs).about("Follow a file"),
    cl::Command("config").subcommands(kConfigCommands).about("Read and change settings"),
};

inline constexpr cl::Command kRoot = cl::Command("sift")
                                         .version("1.0.0")
                                         .about("Sift log records")
                                         .args(kRootArgs)
                                         .subcommands(kCommands)
                                         .env_prefix("SIFT_")
                                         .response_files();

/// The files sift reads: the one `--config` names, else the usual places.
inline constexpr cli_parse::config::Options kFiles{.option = "config"};

}  // namespace sift
