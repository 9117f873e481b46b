// pkgtool's command line declared with CLI11, for bench/vs_cli11.sh: the same command line as
// pkgtool_cli_parse.cpp, read into the same values.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "pkgtool.hpp"

// The options are bound to local variables that parse() writes into; the values are copied into
// Values afterwards. The app is declared anew on each call, so the driver's timing loop measures
// declaration and parsing together.
std::string pkgtool(int argc, char** argv, int& status) {
  CLI::App app{"A small package manager", "pkgtool"};
  app.set_version_flag("-V,--version", "0.1.0");
  app.require_subcommand(1);
  bool verbose = false;
  // An initial value doubles as the default: color stays "auto" when neither --color nor
  // PKGTOOL_COLOR is given.
  std::string color = "auto";
  app.add_flag("-v,--verbose", verbose, "Say what is done");
  app.add_option("--color", color, "When to use colour")
      ->check(CLI::IsMember({"auto", "always", "never"}))
      ->envname("PKGTOOL_COLOR");

  std::vector<std::string> packages, tags;
  std::string prefix;
  bool dry_run = false;
  std::uint32_t jobs = 4;
  // fallthrough() hands options the subcommand doesn't know to its parent, so -v and --color also
  // work after `install`.
  auto* install = app.add_subcommand("install", "Install packages")->fallthrough();
  install->add_option("packages", packages, "The packages to install")->required();
  install->add_option("--prefix", prefix, "Where to install");
  install->add_flag("--dry-run", dry_run, "Show what would be done");
  // Both bounds are allowed: 1 and 64 pass, 0 and 65 are errors.
  install->add_option("--jobs", jobs, "Downloads at once")->check(CLI::Range(1, 64));
  install->add_option("--tag", tags, "Tag what is installed");

  std::string package;
  bool purge = false, keep_config = false;
  auto* remove = app.add_subcommand("remove", "Remove a package")->fallthrough();
  remove->add_option("package", package)->required();
  auto* purge_flag = remove->add_flag("--purge", purge, "Remove its settings too");
  // The exclusion works both ways, whichever flag comes first.
  remove->add_flag("--keep-config", keep_config, "Keep its settings")->excludes(purge_flag);

  std::string term;
  std::uint64_t limit = 0;
  auto* search = app.add_subcommand("search", "Search the package index")->fallthrough();
  search->add_option("term", term)->required();
  // The option is kept because `limit` alone can't tell `--limit 0` from no limit.
  auto* limit_option = search->add_option("--limit", limit, "At most this many results");

  std::string key, value;
  auto* config = app.add_subcommand("config", "Read or change a setting")->fallthrough();
  config->require_subcommand(1);
  auto* get = config->add_subcommand("get", "Print a setting")->fallthrough();
  get->add_option("key", key)->required();
  auto* set = config->add_subcommand("set", "Change a setting")->fallthrough();
  // Shares `key` with get; config accepts exactly one subcommand, so the two can't both write it.
  set->add_option("key", key)->required();
  set->add_option("value", value)->required();
  // The empty group hides the subcommand from help, but it still parses and leaves the command
  // empty.
  app.add_subcommand("debug-dump", "Print the state")->group("");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version arrive here as exceptions too; exit() prints them and returns 0, while real
    // errors give a nonzero status.
    status = app.exit(e);
    return {};
  }
  status = 0;
  Values v;
  v.verbose = verbose;
  v.color = color;
  // One top-level subcommand is required, so at most one of these assignments runs. get and set
  // are tested directly, without asking config.
  if (install->parsed()) v.command = Install{packages, prefix, dry_run, jobs, tags};
  if (remove->parsed()) v.command = Remove{package, purge, keep_config};
  if (search->parsed()) v.command = Search{term, limit_option->count() ? std::optional(limit) : std::nullopt};
  if (get->parsed()) v.command = Get{key};
  if (set->parsed()) v.command = Set{key, value};
  return describe(v);
}
