// The entries of a parse: a command line into matches, or where completion stands in it.

#include "cmdline/parser.hpp"

namespace cli_parse::cmdline {

support::Expected<Matches, Error> Command::try_parse(std::span<const std::string_view> words) const {
  static constexpr Environment kProcess = Environment::process();
  if (const auto* read = detail::prepare(*this, checked_)) return read->parse(*this, words, kProcess);
  return detail::Parser<false>(*this, words, kProcess).run();
}

support::Expected<Matches, Error> Command::try_parse(std::span<const std::string_view> words,
                                                     const Environment& environment) const {
  if (const auto* read = detail::prepare(*this, checked_)) return read->parse(*this, words, environment);
  return detail::Parser<false>(*this, words, environment).run();
}

detail::Position detail::locate(const Command& root, std::span<const std::string_view> words) {
  Position position;
  (void)Parser<true>(root, words, position).run();
  return position;
}

}  // namespace cli_parse::cmdline
