// sift's program: parses its command line with its files of settings and prints each value of the
// commands chosen, one a line, with where it came from ("limit=50 (file sift.toml:2:9)").

#include "sift.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/config/tooling.hpp"
#include "cli_parse/support/command_line.hpp"
#include "cli_parse/support/path.hpp"

namespace {

namespace cl = cli_parse::cmdline;
namespace cfg = cli_parse::config;

std::string source_text(const cl::Matches& m, std::string_view id) {
  switch (*m.value_source(id)) {
    case cl::ValueSource::CommandLine:
      return "command line";
    case cl::ValueSource::Environment:
      return "environment";
    case cl::ValueSource::Default:
      return "default";
    case cl::ValueSource::File: {
      const cfg::Config* config = cfg::Config::of(m);
      return "file " + config->location(m, id)->text();
    }
  }
  return "?";
}

// Each value stored, as text: every argument of sift is of one of these types.
std::string values_text(const cl::Matches& m, const cl::Arg& a) {
  const std::string_view id = a.id();
  std::string out;
  const auto add = [&](const std::string& v) { out.append(out.empty() ? "" : ",").append(v); };
  if (a.is_count()) return std::to_string(*m.get_one<std::uint32_t>(id));
  if (a.is_flag()) return *m.get_one<bool>(id) ? "true" : "false";
  const cl::ValueType& type = a.value_type();
  if (&type == &cl::value_type_of<std::filesystem::path>()) {
    for (const auto& p : m.get_many<std::filesystem::path>(id)) add(cli_parse::support::word_from_path(p));
  } else if (&type == &cl::value_type_of<std::uint32_t>()) {
    for (const auto n : m.get_many<std::uint32_t>(id)) add(std::to_string(n));
  } else if (&type == &cl::value_type_of<std::uint64_t>()) {
    for (const auto n : m.get_many<std::uint64_t>(id)) add(std::to_string(n));
  } else if (&type == &cl::value_type_of<double>()) {
    for (const auto n : m.get_many<double>(id)) add(std::to_string(n));
  } else if (&type == &cl::value_type_of<std::chrono::milliseconds>()) {
    for (const auto n : m.get_many<std::chrono::milliseconds>(id)) add(std::to_string(n.count()) + "ms");
  } else {
    for (const auto& s : m.get_many<std::string>(id)) add(s);
  }
  return out;
}

void print(const cl::Matches& m, const std::string& prefix) {
  for (const cl::Arg& a : m.arguments()) {
    if (!m.contains(a.id())) continue;
    std::cout << prefix << a.id() << "=" << values_text(m, a) << " (" << source_text(m, a.id()) << ")\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const cli_parse::support::CommandLine words(argc, argv);
  auto parsed = cfg::try_parse(cfg::with_tooling<sift::kRoot>(), words, sift::kFiles);
  if (!parsed) return cl::report_error(parsed.error());
  if (const std::optional<int> status = cfg::run_tooling(sift::kRoot, *parsed, sift::kFiles)) return *status;
  print(*parsed, "");
  std::string prefix;
  std::optional<cl::SubcommandMatches> sub = parsed->take_subcommand();
  std::vector<cl::SubcommandMatches> levels;
  while (sub) {
    prefix += std::string(sub->name) + ".";
    print(sub->matches, prefix);
    std::optional<cl::SubcommandMatches> next = sub->matches.take_subcommand();
    levels.push_back(std::move(*sub));
    sub = std::move(next);
  }
  return 0;
}
