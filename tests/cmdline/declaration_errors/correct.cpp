// expect: compiles
// Declarations that keep the rules, with every setting: groups set before the arguments they name, a
// version set before and after the arguments (an option named "version" where the command has none),
// aliases, nested subcommands, and constants made from other constants. Shows that the compile tests
// beside it fail for what they declare, not for how they are compiled.
#include <string_view>

#include <chrono>
#include <cstdint>
#include <string>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"
#include "cli_parse/cmdline/validate.hpp"

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::ArgGroup;
using cli_parse::cmdline::Command;

constexpr Arg kAddArgs[] = {
    Arg("path").value_type<std::filesystem::path>().required(true),
    Arg("mode").required(false).default_value("fast"),
    Arg("count").long_name("count").short_name('c').value_type<std::uint32_t>().default_value("4294967295"),
    Arg("force").long_name("force").short_name('f').action(Action::SetTrue),
    Arg("dry_run").long_name("dry-run").action(Action::SetTrue).conflicts_with("force"),
    Arg("tags").long_name("tag").action(Action::Append),
};
constexpr std::string_view kAddMembers[] = {"force", "dry_run"};
constexpr ArgGroup kAddGroups[] = {{"mode", kAddMembers, false}};
constexpr std::string_view kAddAliases[] = {"a", "put"};
constexpr Arg kRunArgs[] = {Arg("name").required(true), Arg("rest").one_or_more().rest_of_line()};
constexpr Arg kPushArgs[] = {Arg("version").long_name("version").short_name('V').action(Action::SetTrue)};
constexpr Command kRemoteSubs[] = {Command("push").args(kPushArgs), Command("pull")};
constexpr std::string_view kRemoteAliases[] = {"r"};

constexpr Command kSubs[] = {
    Command("add").groups(kAddGroups).args(kAddArgs).aliases(kAddAliases),
    Command("run").args(kRunArgs).version("1.0"),
    Command("remote").version("0.1").subcommands(kRemoteSubs).aliases(kRemoteAliases).subcommand_required(),
};
constexpr Command kRoot = Command("tool").version("2.0").subcommands(kSubs).help_if_empty();
constexpr Command kRenamed = kRoot.about("The same tool");
constexpr Command kCopy = kRenamed;
static_assert(cli_parse::cmdline::validate(kCopy).ok());

// The other files' faults mended: defaults a flag can undo are values, ranges fit their types, a
// floating and a duration default parse, and an id loses only its outer underscores.
namespace cl = cli_parse::cmdline;
constexpr auto kColor = cl::option<"color", bool>().default_value("true");
constexpr auto kRatio = cl::option<"ratio", double>().default_value("1e308");
constexpr auto kN = cl::option<"n", std::uint32_t>().range(0, 4294967295);
constexpr auto kTimeout = cl::option<"timeout", std::chrono::milliseconds>().default_value("250ms");
constexpr auto kClass = cl::option<"class_", std::string>();
constexpr cl::Args kValueArgs{kColor, kRatio, kN, kTimeout, kClass};
[[maybe_unused]] constexpr auto kValues = cl::Command("tool").args(kValueArgs.table());
static_assert(kClass.arg().long_name() == "class" && kClass.arg().value_name() == "CLASS");
