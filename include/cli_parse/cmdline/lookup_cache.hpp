#pragma once
// Where the tables that a parse looks the names of a large table of arguments or subcommands up in are
// kept (src/cmdline/lookup.hpp): with the table itself, in its first element.
//
// A command of a few arguments and subcommands is looked through in order, the fastest way there; a
// larger table has its names hashed, so that finding one costs the same among thousands. Those tables
// take room in proportion to the declaration, which a constant expression cannot leave behind, so they
// are made at the first parse that needs them, once for each table of arguments or subcommands, and
// kept by its first element: every command that borrows the table, a copy of a constant command
// included, shares them. A copy of an element starts without them.
//
// They are kept only for a table that a command took in a constant expression, which lives as long as
// the program (a constant can only point into static storage): the element then needs no destructor,
// which a constant array of elements must not have (GCC's undefined-behaviour sanitizer cannot compile
// one). A table taken at run time, which may die before the program does, is looked through in order.

#include <type_traits>

namespace cli_parse::cmdline::detail {

class ArgTableIndex;
class SubcommandTableIndex;
/// Frees tables made for a table of arguments or subcommands (src/cmdline/lookup.cpp).
void free_index(const ArgTableIndex* index) noexcept;
void free_index(const SubcommandTableIndex* index) noexcept;

template <class Index>
class TableCache {
 public:
  constexpr TableCache() noexcept = default;
  constexpr TableCache(const TableCache&) noexcept {}
  constexpr TableCache& operator=(const TableCache&) noexcept {
    if (!std::is_constant_evaluated()) release();
    return *this;
  }

  // Parses on several threads may share a table: its index is published atomically, and a thread that
  // made one too late frees its own. (LLVM's libc++ has no std::atomic_ref before version 19; GCC and
  // clang have the builtins it is made of.)
  const Index* load() const noexcept { return __atomic_load_n(&index_, __ATOMIC_ACQUIRE); }
  /// Keeps `index` unless another was kept first; the one kept.
  const Index* keep(const Index* index) const noexcept {
    const Index* expected = nullptr;
    if (__atomic_compare_exchange_n(&index_, &expected, index, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
      return index;
    free_index(index);
    return expected;
  }

 private:
  void release() noexcept {
    if (index_ != nullptr) free_index(index_);
    index_ = nullptr;
  }

  // Set in an element that is otherwise const: a parse reads its tables by const reference.
  mutable const Index* index_ = nullptr;
};

}  // namespace cli_parse::cmdline::detail
