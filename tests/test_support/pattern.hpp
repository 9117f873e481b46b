#pragma once
// Regular expressions for the tests, compiled here once: <regex> is among the heaviest parts of the
// standard library to build, and a test that matches text with a `Pattern` does not instantiate it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

/// An ECMAScript regular expression, as std::regex reads it.
class Pattern {
 public:
  explicit Pattern(std::string_view expression);
  Pattern(Pattern&&) noexcept;
  Pattern& operator=(Pattern&&) noexcept;
  ~Pattern();

  /// Whether the whole of `text` matches.
  bool matches(std::string_view text) const;
  /// A match of the whole of `text`: the whole match, then each group (empty when it took no part).
  std::optional<std::vector<std::string>> match(std::string_view text) const;
  /// The first match within `text`: the whole match, then each group (empty when it took no part).
  std::optional<std::vector<std::string>> search(std::string_view text) const;
  /// `text` with every match replaced by `with` (which may name groups as $1, $2...).
  std::string replace(std::string_view text, std::string_view with) const;

 private:
  struct Compiled;
  std::unique_ptr<const Compiled> compiled_;
};

}  // namespace test_support
