// The inline vector the parser keeps its entries in.

#include <gtest/gtest.h>

#include <cstdint>

#include "cli_parse/support/small_vector.hpp"

namespace {

// Growing frees the old storage: an element of the vector itself, pushed at full capacity, must be
// read before that.
TEST(SmallVector, PushingItsOwnElementWhileGrowingKeepsTheValue) {
  cli_parse::support::SmallVector<std::uint64_t, 1> v;
  v.push_back(0x1234'5678'9abc'def0);
  for (int i = 0; i < 6; ++i) v.push_back(v[0]);  // grows from inline, then from the heap, twice
  ASSERT_EQ(v.size(), 7u);
  for (const std::uint64_t x : v) EXPECT_EQ(x, 0x1234'5678'9abc'def0u);
}

TEST(SmallVector, CopiesAndMovesKeepEveryElementInOrder) {
  cli_parse::support::SmallVector<int, 2> v;
  for (int i = 0; i < 5; ++i) v.push_back(i);
  const cli_parse::support::SmallVector<int, 2> copy = v;
  cli_parse::support::SmallVector<int, 2> moved = std::move(v);
  cli_parse::support::SmallVector<int, 2> small;
  small.push_back(7);
  cli_parse::support::SmallVector<int, 2> moved_inline = std::move(small);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(copy[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(moved[static_cast<std::size_t>(i)], i);
  }
  EXPECT_EQ(moved_inline.size(), 1u);
  EXPECT_EQ(moved_inline[0], 7);
  EXPECT_TRUE(small.empty());  // NOLINT(bugprone-use-after-move): a moved-from vector is empty
}

// Resizing keeps what is there and zeroes what is new, whether the new elements are inline, past the
// inline room, or where earlier elements stood before shrinking (their old values must not come back).
TEST(SmallVector, ResizeKeepsThePrefixAndZeroesTheRest) {
  cli_parse::support::SmallVector<std::uint64_t, 2> v;
  v.push_back(5);
  v.resize(2);
  EXPECT_EQ(v[0], 5u);
  EXPECT_EQ(v[1], 0u);
  v[1] = 9;
  v.resize(1);
  v.resize(6);  // past the inline room: the elements move to the heap
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0], 5u);
  for (std::size_t i = 1; i < v.size(); ++i) EXPECT_EQ(v[i], 0u) << i;
  v.resize(0);
  EXPECT_TRUE(v.empty());
}

}  // namespace
