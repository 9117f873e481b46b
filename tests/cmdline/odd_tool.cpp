// odd-tool.v2 (odd_tool.hpp): the tooling commands from the one call, then its own work, which is to
// say what it would pack.

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/cmdline/tooling.hpp"
#include "odd_tool.hpp"

namespace {

namespace cl = cli_parse::cmdline;

// Parses the line against the root with the tooling commands added, lets run_tooling answer first,
// and otherwise prints the pack line; each path returns the exit status.
int pack(cl::Matches& matches) {
  // Both dereferences rely on a successful parse: the archive is required and the level has a
  // default.
  std::string text = "pack " + matches.take_one<std::filesystem::path>("archive")->string() + " (" +
                     *matches.take_one<std::string>("level") + "):";
  for (const std::filesystem::path& file :
       matches.take_many<std::filesystem::path>("files").value_or(std::vector<std::filesystem::path>{}))
    text += " " + file.string();
  return cl::report_output(text + "\n");
}

int run(int argc, char** argv) {
  const std::vector<std::string_view> words(argv, argv + argc);
  auto parsed = cl::with_tooling<odd_tool::kRoot>().try_parse(words);
  if (!parsed) return cl::report_error(parsed.error());
  // An engaged optional means a tooling command ran, so a status of 0 also ends the program here
  // instead of going on to pack.
  if (const std::optional<int> status = cl::run_tooling(odd_tool::kRoot, *parsed)) return *status;
  return pack(*parsed);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    return cl::report_out_of_memory();
  }
}
