/*
 * Wraps std::regex behind a pointer to a type completed here. The constructor compiles the
 * expression once, and the const methods run that one regex over the caller's characters, copying
 * matched text out so that results outlive the input.
 */
#include "test_support/pattern.hpp"

#include <iterator>
#include <regex>

namespace test_support {

struct Pattern::Compiled {
  std::regex regex;
};

namespace {

// Unmatched groups keep their place: (a)|(b) on "b" gives "b", "", "b".
std::vector<std::string> groups(const std::cmatch& match) {
  std::vector<std::string> result;
  result.reserve(match.size());
  for (const auto& group : match) result.push_back(group.matched ? group.str() : std::string());
  return result;
}

}  // namespace

// An invalid expression throws std::regex_error.
Pattern::Pattern(std::string_view expression)
    : compiled_(
          std::make_unique<const Compiled>(Compiled{std::regex(expression.begin(), expression.end())})) {}
// Defaulted here because unique_ptr needs Compiled complete to delete it. A moved-from Pattern
// holds no regex until it is assigned again.
Pattern::Pattern(Pattern&&) noexcept = default;
Pattern& Pattern::operator=(Pattern&&) noexcept = default;
Pattern::~Pattern() = default;

bool Pattern::matches(std::string_view text) const {
  return std::regex_match(text.data(), text.data() + text.size(), compiled_->regex);
}

std::optional<std::vector<std::string>> Pattern::match(std::string_view text) const {
  std::cmatch found;
  if (!std::regex_match(text.data(), text.data() + text.size(), found, compiled_->regex)) return std::nullopt;
  return groups(found);
}

std::optional<std::vector<std::string>> Pattern::search(std::string_view text) const {
  std::cmatch found;
  if (!std::regex_search(text.data(), text.data() + text.size(), found, compiled_->regex))
    return std::nullopt;
  return groups(found);
}

std::string Pattern::replace(std::string_view text, std::string_view with) const {
  std::string result;
  std::regex_replace(std::back_inserter(result), text.begin(), text.end(), compiled_->regex,
                     std::string(with));
  return result;
}

}  // namespace test_support
