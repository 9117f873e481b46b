// libFuzzer target over the values-from-files layer (cli_parse::config) and response files, on sift's
// declaration (tests/config/sift.hpp): tables at two depths, a global option, choices, a range, a
// float, a duration, lists, a counting flag, a conflict and an exclusive group.
//
// The input's first byte chooses what the rest is:
//   - even: a TOML file of settings, read for sift (Config::from_text) and, when it is read, asked
//     for the values of three command lines (one per table);
//   - odd: a response file, written to a file of its own and read as `sift query @FILE`.
// The target aborts when an outcome breaks a promise:
//   - an error has a non-empty message, valid UTF-8 without raw control characters, that names the
//     file; its status is 2; the text shown is clean but for its line breaks;
//   - a file that is read gives each value it gives through the argument's checks: the parse that
//     asks for them succeeds, or fails with a usage error of its own;
//   - the template of sift's file reads back as it is, with no value from it.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/config/config.hpp"
#include "sift.hpp"
#include "text_checks.hpp"

namespace {

namespace cl = cli_parse::cmdline;
namespace cfg = cli_parse::config;

[[noreturn]] void fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "config fuzzer: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

void fail_text(const std::string& what, std::string_view text) { fail(what.c_str(), text); }

void check_error(const cl::Error& error, std::string_view file) {
  // (A response file may ask for help or the version, as the command line may.)
  if (error.is_success()) return;
  if (error.exit_code() != 2) fail("a file's error is not a usage error", error.message());
  const std::string message = error.message();
  if (message.empty()) fail("an empty message", "");
  fuzz::check_clean("message", message, U"", fail_text);
  fuzz::check_clean("text", error.text(), U"\n", fail_text);
  if (!file.empty() && error.kind() != cl::ErrorKind::InvalidValue &&
      error.kind() != cl::ErrorKind::InvalidUtf8 && message.find(file) == std::string::npos)
    fail("an error does not name its file", message);
}

void check_template() {
  const std::string text = cfg::config_template(sift::kRoot, sift::kFiles);
  auto config = cfg::Config::from_text(sift::kRoot, "template.toml", text, sift::kFiles);
  if (!config) fail("the template does not read back", config.error().message());
}

void settings(std::string_view text) {
  auto config = cfg::Config::from_text(sift::kRoot, "fuzz.toml", text, sift::kFiles);
  if (!config) return check_error(config.error(), "fuzz.toml");
  const std::vector<std::vector<std::string_view>> lines = {
      {"sift", "query"}, {"sift", "-v", "tail"}, {"sift", "config", "set", "k"}};
  for (const auto& words : lines) {
    static constexpr cl::Environment::Variable kNone[] = {{"SIFT_UNSET", ""}};
    auto parsed = sift::kRoot.try_parse(words, cl::Environment::of(kNone).with_files(*config));
    if (!parsed) check_error(parsed.error(), {});
  }
}

void response_file(std::string_view text) {
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("cli_parse_fuzz_" + std::to_string(::getpid()) + ".rsp"))
          .string();
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) fail("cannot write the response file", file);
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size())
    fail("short write", file);
  std::fclose(out);
  const std::string at = "@" + file;
  const std::vector<std::string_view> words = {"sift", "query", at};
  static constexpr cl::Environment::Variable kNone[] = {{"SIFT_UNSET", ""}};
  auto parsed = sift::kRoot.try_parse(words, cl::Environment::of(kNone));
  if (!parsed) {
    check_error(parsed.error(),
                parsed.error().kind() == cl::ErrorKind::InvalidFile ? std::string_view(file) : "");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool template_checked = (check_template(), true);
  (void)template_checked;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1U) == 0) {
    settings(rest);
  } else {
    response_file(rest);
  }
  return 0;
}
