#pragma once
// What a case is, and how a case says that it failed.
//
// A registry is a constant array of descriptors sorted by name; a case is a plain
// function that fails by throwing, usually through `fail` or one of the checks below.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <source_location>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cli_parse::harness {

/// What a case is expected to do when it runs.
enum class Outcome : std::uint8_t { Pass, ShouldFail };

/// Where a case comes from: a unit case or an integration case.
enum class CaseKind : std::uint8_t { Unit, Integration };

/// The name reports give a kind: "unit" or "integration".
constexpr std::string_view kind_name(CaseKind kind) noexcept {
  return kind == CaseKind::Unit ? "unit" : "integration";
}

/// The constant description of one case; literal, so a registry can be a `constexpr` array.
struct CaseDescriptor {
  std::string_view name{};
  std::string_view source_file{};
  std::uint32_t start_line = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_line = 0;
  std::uint32_t end_col = 0;
  bool ignored = false;
  std::string_view ignore_message{};
  Outcome expected = Outcome::Pass;
  // Both mean "building it was the test": the case is reported passed without being called.
  bool compile_only = false;
  bool no_run = false;
  CaseKind kind = CaseKind::Integration;
  void (*function)() = nullptr;
};

/// The exception a failing case throws: the message and where it was raised.
class Failure : public std::runtime_error {
 public:
  /// A failure with `message`, raised at `where`.
  Failure(const std::string& message, std::source_location where);

  /// The failure text, without the location, every byte of it (`what()` ends at a NUL).
  std::string_view message() const noexcept { return *message_; }
  /// Where the failure was raised.
  const std::source_location& where() const noexcept { return where_; }

 private:
  // Shared, so that copying the exception cannot throw.
  std::shared_ptr<const std::string> message_;
  std::source_location where_;
};

/// Fails the running case with `message`, recording the caller's location.
[[noreturn]] void fail(std::string message, std::source_location where = std::source_location::current());

/// Fails with "assertion failed: <condition_text>" unless `condition` holds.
inline void check(bool condition, std::string_view condition_text,
                  std::source_location where = std::source_location::current()) {
  if (!condition) fail("assertion failed: " + std::string(condition_text), where);
}

/// Fails with `message` alone unless `condition` holds.
inline void check_message(bool condition, std::string_view message,
                          std::source_location where = std::source_location::current()) {
  if (!condition) fail(std::string(message), where);
}

/// Fails with the left and right operand texts, already rendered by the caller, unless `equal`.
void check_eq_texts(bool equal, std::string_view left_text, std::string_view right_text,
                    std::source_location where = std::source_location::current());

/// The stream a case writes its output to. While a case runs, this is a stream of its own: its text
/// is captured for the report (or, without capture, passed on as it is written), a line at a time,
/// so that lines written by several threads at once stay whole; the rest of a line goes at a flush
/// or when the case ends. Outside a case it is std::cout. The stream stays valid until the run ends, so a
/// case may hand it to a thread it starts; what is written to it after the case has ended is dropped. A
/// thread the case starts with cli_parse::harness::case_thread (harness/case_thread.hpp) writes to the case's
/// output through its own case_output().
std::ostream& case_output();

/// True when the names of `registry` are unique and ascending in byte order; for `static_assert`.
consteval bool is_sorted_and_unique(std::span<const CaseDescriptor> registry) {
  const auto before = [](std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      const auto x = static_cast<unsigned char>(a[i]);
      const auto y = static_cast<unsigned char>(b[i]);
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  };
  for (std::size_t i = 1; i < registry.size(); ++i) {
    if (!before(registry[i - 1].name, registry[i].name)) return false;
  }
  return true;
}

}  // namespace cli_parse::harness
