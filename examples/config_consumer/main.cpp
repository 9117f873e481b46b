// A program that reads its settings from a TOML file, through cli_parse's configuration layer
// (cli_parse::config): the file that --config names, else ~/.config/greeter/config.toml and the
// system's folders. Each value says where it came from.
//
//   $ printf 'name = "file"\n[twice]\nsep = " & "\n' > greeter.toml
//   $ greeter --config greeter.toml twice
//   hello, file & hello, file (name from greeter.toml:1:8)

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/config/config.hpp"
#include "cli_parse/support/command_line.hpp"

namespace {

namespace cl = cli_parse::cmdline;
namespace cfg = cli_parse::config;

constexpr cl::Arg kRootArgs[] = {
    cl::Arg("config")
        .short_name('c')
        .long_name("config")
        .value_name("FILE")
        .value_type<std::filesystem::path>()
        .global()
        .help("Read the settings from FILE"),
    cl::Arg("name").long_name("name").value_name("NAME").default_value("world").help("Whom to greet"),
};
constexpr cl::Arg kTwiceArgs[] = {
    cl::Arg("sep").long_name("sep").value_name("TEXT").default_value(", ").help("What stands between"),
};
constexpr cl::Command kCommands[] = {cl::Command("twice").args(kTwiceArgs).about("Greet twice")};
constexpr cl::Command kRoot =
    cl::Command("greeter").version("1.0.0").about("Greet someone").args(kRootArgs).subcommands(kCommands);

}  // namespace

int main(int argc, char** argv) {
  const cli_parse::support::CommandLine words(argc, argv);
  auto matches = cfg::try_parse(kRoot, words, {.option = "config"});
  if (!matches) return cl::report_error(matches.error());
  const std::string name = *matches->get_one<std::string>("name");
  std::string line = "hello, " + name;
  if (std::optional<cl::SubcommandMatches> twice = matches->take_subcommand())
    line += *twice->matches.get_one<std::string>("sep") + line;
  if (const std::optional<cfg::Location> where = cfg::Config::of(*matches)->location(*matches, "name"))
    line += " (name from " + where->text() + ")";
  return cl::report_output(line + "\n");
}
