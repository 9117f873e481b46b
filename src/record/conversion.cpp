// The conversion's failures, made out of line, once: see conversion.hpp.

#include "cli_parse/record/conversion.hpp"

#include <string>
#include <utility>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/record/parse.hpp"

namespace cli_parse::record::detail {

// The id is copied into the message, so the view need only last for this call: "<ID>" ends the
// text as "not provided: <ID>".
Done missing(std::string_view id) {
  return support::unexpected(
      cmdline::Error::raw(cmdline::ErrorKind::MissingRequiredArgument,
                          "the following required argument was not provided: " + std::string(id)));
}

Done no_subcommand() {
  return support::unexpected(cmdline::Error::raw(cmdline::ErrorKind::MissingSubcommand,
                                                 "a subcommand is required but one was not provided"));
}

std::size_t place_by_id(const cmdline::Matches& matches, std::string_view id) { return matches.place_of(id); }

// For a word that was given but matched nothing, where no_subcommand has no word to quote; an
// empty name shows as ''.
Done unrecognized(std::string_view name) {
  return support::unexpected(cmdline::Error::raw(
      cmdline::ErrorKind::InvalidSubcommand, "the subcommand '" + std::string(name) + "' wasn't recognized"));
}

Done shown_against(const cmdline::Command& root, Done&& done) {
  if (!done && !done.error().is_formatted()) done.error().format(root);
  return std::move(done);
}

}  // namespace cli_parse::record::detail
