#pragma once
// Whether a command's declaration has been checked (rules.hpp), carried by the command itself.
//
// A command built in a constant expression was checked as it was built, and is marked so from the
// start. One built at run time is not; in a build without NDEBUG, its first parse checks it and sets the
// mark, so that later parses of it, and of copies made after, do not check it again. A setter called at
// run time clears the mark of the command it returns. `RunMark` marks what only a run can check.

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

  // Parses on several threads may share a command: the mark is read and set atomically.
  bool is_set() const noexcept { return std::atomic_ref<bool>(checked_).load(std::memory_order_relaxed); }
  void set() const noexcept { std::atomic_ref<bool>(checked_).store(true, std::memory_order_relaxed); }

 private:
  static_assert(std::atomic_ref<bool>::required_alignment <= alignof(bool));
  // Set on a command that is otherwise const: a parse takes its root by const reference.
  mutable bool checked_;
};

}  // namespace cli_parse::cmdline::detail

namespace cli_parse::cmdline::detail {

/// Whether a check that only a run can make has been made on a command (its defaults of types that
/// cannot be parsed at compile time): unset until its first parse sets it, in a constant expression too.
/// Copies made at run time carry it over.
class RunMark {
 public:
  constexpr RunMark() noexcept = default;
  constexpr RunMark(const RunMark& other) noexcept : done_(!std::is_constant_evaluated() && other.is_set()) {}
  constexpr RunMark& operator=(const RunMark& other) noexcept {
    done_ = !std::is_constant_evaluated() && other.is_set();
    return *this;
  }
  ~RunMark() = default;

  bool is_set() const noexcept { return std::atomic_ref<bool>(done_).load(std::memory_order_relaxed); }
  void set() const noexcept { std::atomic_ref<bool>(done_).store(true, std::memory_order_relaxed); }

 private:
  mutable bool done_ = false;
};

}  // namespace cli_parse::cmdline::detail
