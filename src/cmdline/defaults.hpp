#pragma once
// What `Command::try_parse` checks of a declaration before its first parse: in a build without NDEBUG,
// a command built at run time, and in every build the defaults that no constant expression could check
// (those of value types whose words can only be parsed at run time, a type of the program's own say);
// and, before every parse, whether its response files are to be read.

#include "cli_parse/cmdline/check_mark.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "cmdline/response_files.hpp"

namespace cli_parse::cmdline::detail {

/// Throws `DeclarationError` (validate.hpp) for the first such default of `command` or of a command
/// below it that does not parse: the rule `the_default_value_does_not_parse_as_the_value_type`.
[[gnu::cold]] void check_defaults(const Command& command);

// A command built at run time is checked once, before its first parse, in a build without NDEBUG; one
// built in a constant expression was checked as it was built. The defaults that no constant expression
// could check are checked before the first parse in every build.
inline void check_once(const Command& command, const CheckMark& mark) {
#ifndef NDEBUG
  if (!mark.is_set()) {
    check_declaration(command);  // its defaults too, at run time
    mark.set();
    mark.set(CheckMark::kDefaults);
  }
#endif
  if (command.has_defaults_to_check() && !mark.is_set(CheckMark::kDefaults)) [[unlikely]] {
    check_defaults(command);
    mark.set(CheckMark::kDefaults);
  }
}

/// What comes before a parse of `command`: `check_once`; then what reads its response files, which
/// parses instead (Command::response_files), or null.
inline const ResponseFiles* prepare(const Command& command, const CheckMark& mark) {
  check_once(command, mark);
  return command.response_file_reader();
}

}  // namespace cli_parse::cmdline::detail
