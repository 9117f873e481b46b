#pragma once
// What of a command's declaration has been checked (rules.hpp), carried by the command itself.
//
// A command built in a constant expression was checked as it was built, and is marked so from the
// start. One built at run time is not; in a build without NDEBUG, its first parse checks it and sets the
// mark, so that later parses of it, and of copies made after, do not check it again. A setter called at
// run time clears the mark of the command it returns. The defaults that no constant expression could
// check (`Command::has_defaults_to_check`) have a mark of their own, which only a run sets.

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace cli_parse::cmdline::detail {

class CheckMark {
 public:
  /// What a mark is about: the declaration's rules, or the defaults left to the run.
  enum Part : std::uint8_t { kRules = 1, kDefaults = 2 };

  constexpr CheckMark() noexcept : parts_(std::is_constant_evaluated() ? kRules : 0) {}
  // A constant expression may not read a mutable member of an object made before it. It need not:
  // every command in a constant expression was made in one, and so was checked (but its defaults).
  constexpr CheckMark(const CheckMark& other) noexcept
      : parts_(std::is_constant_evaluated() ? std::uint8_t{kRules} : other.load()) {}
  constexpr CheckMark& operator=(const CheckMark& other) noexcept {
    parts_ = std::is_constant_evaluated() ? std::uint8_t{kRules} : other.load();
    return *this;
  }
  ~CheckMark() = default;

  // Parses on several threads may share a command: the mark is read and set atomically. (LLVM's
  // libc++ has no std::atomic_ref before version 19; GCC and clang have the builtins it is made of.)
  bool is_set(Part part = kRules) const noexcept { return (load() & part) != 0; }
#ifdef __cpp_lib_atomic_ref
  void set(Part part = kRules) const noexcept {
    std::atomic_ref<std::uint8_t>(parts_).fetch_or(part, std::memory_order_relaxed);
  }
#else
  void set(Part part = kRules) const noexcept { __atomic_fetch_or(&parts_, part, __ATOMIC_RELAXED); }
#endif

 private:
#ifdef __cpp_lib_atomic_ref
  static_assert(std::atomic_ref<std::uint8_t>::required_alignment <= alignof(std::uint8_t));
  std::uint8_t load() const noexcept {
    return std::atomic_ref<std::uint8_t>(parts_).load(std::memory_order_relaxed);
  }
#else
  std::uint8_t load() const noexcept { return __atomic_load_n(&parts_, __ATOMIC_RELAXED); }
#endif
  // Set on a command that is otherwise const: a parse takes its root by const reference.
  mutable std::uint8_t parts_;
};

}  // namespace cli_parse::cmdline::detail
