#pragma once
// Whether a command's declaration has been checked (rules.hpp), carried by the command itself.
//
// A command built in a constant expression was checked as it was built, and is marked so from the
// start. One built at run time is not; in a build without NDEBUG, its first parse checks it and sets the
// mark, so that later parses of it, and of copies made after, do not check it again. A setter called at
// run time clears the mark of the command it returns.

#include <atomic>
#include <type_traits>

namespace cli_parse::cmdline::detail {

class CheckMark {
 public:
  constexpr CheckMark() noexcept : checked_(std::is_constant_evaluated()) {}
  // A constant expression may not read a mutable member of an object made before it. It need not:
  // every command in a constant expression was made in one, and so was checked.
  constexpr CheckMark(const CheckMark& other) noexcept
      : checked_(std::is_constant_evaluated() || other.is_set()) {}
  constexpr CheckMark& operator=(const CheckMark& other) noexcept {
    checked_ = std::is_constant_evaluated() || other.is_set();
    return *this;
  }
  ~CheckMark() = default;

  // Parses on several threads may share a command: the mark is read and set atomically. (LLVM's
  // libc++ has no std::atomic_ref before version 19; GCC and clang have the builtins it is made of.)
#ifdef __cpp_lib_atomic_ref
  bool is_set() const noexcept { return std::atomic_ref<bool>(checked_).load(std::memory_order_relaxed); }
  void set() const noexcept { std::atomic_ref<bool>(checked_).store(true, std::memory_order_relaxed); }
#else
  bool is_set() const noexcept { return __atomic_load_n(&checked_, __ATOMIC_RELAXED); }
  void set() const noexcept { __atomic_store_n(&checked_, true, __ATOMIC_RELAXED); }
#endif

 private:
#ifdef __cpp_lib_atomic_ref
  static_assert(std::atomic_ref<bool>::required_alignment <= alignof(bool));
#endif
  // Set on a command that is otherwise const: a parse takes its root by const reference.
  mutable bool checked_;
};

}  // namespace cli_parse::cmdline::detail
