#pragma once
// What both declarations of pkgtool read a command line into, and the one line that shows it.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct Install {
  std::vector<std::string> packages;
  std::string prefix;
  bool dry_run;
  std::uint32_t jobs;
  std::vector<std::string> tags;
};
struct Remove {
  std::string package;
  bool purge, keep_config;
};
struct Search {
  std::string term;
  std::optional<std::uint64_t> limit;
};
struct Get {
  std::string key;
};
struct Set {
  std::string key, value;
};
struct Values {
  bool verbose = false;
  std::string color;
  std::variant<std::monostate, Install, Remove, Search, Get, Set> command;
};

/// The values on one line; the benchmark keeps it, so that no reading is optimised away.
std::string describe(const Values& values);

/// Parses pkgtool's command line and returns what it read; `status` is the exit status (0 when a
/// command was read; help, version and errors are printed as the library prints them).
std::string pkgtool(int argc, char** argv, int& status);
