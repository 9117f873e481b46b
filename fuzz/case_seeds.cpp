// The conformance command lines as seeds of parse_words_fuzzer: one file per case of the table
// (cli_parse/case_table.def), named `case-<name>`, holding the case's words after the program name
// joined by NUL, the fuzzer's word separator.
//
//   case_seeds DIR            writes the seeds into DIR (fuzz/make_seeds.sh does this)
//   case_seeds --check DIR    names each seed of DIR that is missing, differs or belongs to no case;
//                             exits 1 when there is one

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "cli_parse/case_table.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "case-";

// What the seed of `row` holds.
std::string seed_of(const vesk::suite::CaseRow& row) {
  std::string seed;
  for (std::size_t i = 1; i < row.words.size(); ++i) {
    if (i > 1) seed += '\0';
    seed += row.words[i];
  }
  return seed;
}

bool write_seeds(const fs::path& dir) {
  for (const vesk::suite::CaseRow& row : vesk::suite::kCases) {
    const fs::path file = dir / (std::string(kPrefix) + std::string(row.name));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << seed_of(row);
    if (!out.flush()) {
      std::fprintf(stderr, "case_seeds: cannot write %s\n", file.c_str());
      return false;
    }
  }
  return true;
}

// Whether DIR holds exactly the seeds of the table; each difference is named on standard error.
bool check_seeds(const fs::path& dir) {
  bool current = true;
  std::set<std::string> expected;
  for (const vesk::suite::CaseRow& row : vesk::suite::kCases) {
    const std::string name = std::string(kPrefix) + std::string(row.name);
    expected.insert(name);
    std::ifstream in(dir / name, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: missing\n", name.c_str());
      current = false;
      continue;
    }
    const std::string held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (held != seed_of(row)) {
      std::fprintf(stderr, "%s: not the words of the case\n", name.c_str());
      current = false;
    }
  }
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(kPrefix) && expected.count(name) == 0) {
      std::fprintf(stderr, "%s: no case of that name\n", name.c_str());
      current = false;
    }
  }
  if (error) {
    std::fprintf(stderr, "case_seeds: cannot read %s: %s\n", dir.c_str(), error.message().c_str());
    return false;
  }
  if (!current) {
    std::fprintf(stderr,
                 "%s does not hold the seeds of the conformance cases: regenerate them with "
                 "scripts/regen-goldens.sh and review the diff\n",
                 dir.c_str());
  }
  return current;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc == 3 && first == "--check") return check_seeds(argv[2]) ? 0 : 1;
  if (argc == 2 && !first.starts_with("-")) return write_seeds(argv[1]) ? 0 : 1;
  std::fputs("usage: case_seeds [--check] DIR\n", stderr);
  return 2;
}
