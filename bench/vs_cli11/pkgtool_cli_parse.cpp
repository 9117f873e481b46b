// pkgtool's command line declared with cli_parse (the builder and typed handles), for
// bench/vs_cli11.sh: the same command line as pkgtool_cli11.cpp, read into the same values.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/handle.hpp"
#include "cli_parse/cmdline/report.hpp"
#include "pkgtool.hpp"

namespace {

namespace cl = cli_parse::cmdline;

constexpr cl::Choice kColors[] = {"auto", "always", "never"};
// The name is part of the handle's type, and the same handle later fetches the value. The global()
// mark here and on kColor stands where the CLI11 build calls fallthrough() on its subcommands.
constexpr auto kVerbose = cl::flag<"verbose">().short_name('v').global().help("Say what is done");
// With a default, get() yields a plain string that can be assigned directly to Values::color.
constexpr auto kColor = cl::option<"color", std::string>()
                            .value_name("WHEN")
                            .choices(kColors)
                            .default_value("auto")
                            .global()
                            .env("PKGTOOL_COLOR")
                            .help("When to use colour");
// A group has two uses: table() describes the arguments to a Command, and read() gives typed
// access to the matches. Both must come from the same group.
constexpr cl::Args kRootArgs{kVerbose, kColor};

constexpr auto kPackages = cl::positional<"packages", std::vector<std::string>>().required();
// There is no default, so the value read is optional and the caller chooses what absence means.
constexpr auto kPrefix = cl::option<"prefix", std::filesystem::path>().help("Where to install");
constexpr auto kDryRun = cl::flag<"dry_run">().help("Show what would be done");
// The default is written as text although the value is a number; it matches the CLI11 build's
// initial 4.
constexpr auto kJobs =
    cl::option<"jobs", std::uint32_t>().range(1, 64).default_value("4").help("Downloads at once");
// The field is called tags, but the user types --tag, hence the explicit long name.
constexpr auto kTags =
    cl::option<"tags", std::vector<std::string>>().long_name("tag").help("Tag what is installed");
constexpr cl::Args kInstallArgs{kPackages, kPrefix, kDryRun, kJobs, kTags};

constexpr auto kPackage = cl::positional<"package", std::string>().required();
constexpr auto kPurge = cl::flag<"purge">().help("Remove its settings too");
// The other flag is named by a string, so renaming kPurge's "purge" means changing it here too.
constexpr auto kKeepConfig = cl::flag<"keep_config">().conflicts_with("purge").help("Keep its settings");
constexpr cl::Args kRemoveArgs{kPackage, kPurge, kKeepConfig};

constexpr auto kTerm = cl::positional<"term", std::string>().required();
// Left without a default so that an absent limit stays distinct from `--limit 0`.
constexpr auto kLimit = cl::option<"limit", std::uint64_t>().help("At most this many results");
constexpr cl::Args kSearchArgs{kTerm, kLimit};

// One handle serves both get and set, since it belongs to two groups.
constexpr auto kKey = cl::positional<"key", std::string>().required();
constexpr auto kValue = cl::positional<"value", std::string>().required();
constexpr cl::Args kGetArgs{kKey};
constexpr cl::Args kSetArgs{kKey, kValue};
constexpr cl::Command kConfigCommands[] = {
    cl::Command("get").args(kGetArgs.table()).about("Print a setting"),
    cl::Command("set").args(kSetArgs.table()).about("Change a setting"),
};

constexpr cl::Command kCommands[] = {
    cl::Command("install").args(kInstallArgs.table()).about("Install packages"),
    cl::Command("remove").args(kRemoveArgs.table()).about("Remove a package"),
    cl::Command("search").args(kSearchArgs.table()).about("Search the package index"),
    cl::Command("config")
        .subcommands(kConfigCommands)
        .subcommand_required()
        .about("Read or change a setting"),
    cl::Command("debug-dump").about("Print the state").hidden(),
};
// The whole command tree is a compile-time constant, so a call to pkgtool() spends its time on
// parsing and reading, not on declaring.
constexpr auto kRoot = cl::Command("pkgtool")
                           .about("A small package manager")
                           .version("0.1.0")
                           .args(kRootArgs.table())
                           .subcommands(kCommands)
                           .subcommand_required();

}  // namespace

// Parses into matches, reads the root's values, then follows the chosen subcommand by name and
// reads its matches with the group that declared them.
std::string pkgtool(int argc, char** argv, int& status) {
  // The views point into argv without copying the characters, and the program name stays as the
  // first word.
  const std::vector<std::string_view> words(argv, argv + argc);
  auto parsed = kRoot.try_parse(words);
  if (!parsed) {
    status = cl::report_error(parsed.error());
    return {};
  }
  status = 0;
  const auto root = kRootArgs.read(*parsed);
  Values v;
  v.verbose = root.get(kVerbose);
  v.color = root.get(kColor);
  // Dereferenced below without a test, which relies on subcommand_required() in kRoot; the nested
  // take under config relies on the same call there.
  auto sub = parsed->take_subcommand();
  if (sub->name == "install") {
    const auto a = kInstallArgs.read(sub->matches);
    // A missing prefix becomes an empty string, as in the CLI11 build. native() refers into a
    // temporary path, so it must be copied within this expression, as it is here.
    v.command = Install{a.get(kPackages), a.get(kPrefix).value_or("").native(), a.get(kDryRun), a.get(kJobs),
                        a.get(kTags)};
  } else if (sub->name == "remove") {
    const auto a = kRemoveArgs.read(sub->matches);
    v.command = Remove{a.get(kPackage), a.get(kPurge), a.get(kKeepConfig)};
  } else if (sub->name == "search") {
    const auto a = kSearchArgs.read(sub->matches);
    v.command = Search{a.get(kTerm), a.get(kLimit)};
  } else if (sub->name == "config") {
    auto chosen = sub->matches.take_subcommand();
    if (chosen->name == "get") {
      v.command = Get{kGetArgs.read(chosen->matches).get(kKey)};
    } else {
      // Only get and set are declared under config, so anything other than get is set. A further
      // subcommand would need its own branch.
      const auto a = kSetArgs.read(chosen->matches);
      v.command = Set{a.get(kKey), a.get(kValue)};
    }
  }
  // debug-dump matches no branch, so its command stays empty and the line shows only verbose and
  // color.
  return describe(v);
}
