/*
 * Turns a diagnostic from `validate` into an exception that carries both a readable message and
 * the diagnostic itself.
 */
#include "cli_parse/cmdline/validate.hpp"

#include <string>

#include "cli_parse/support/escape.hpp"

namespace cli_parse::cmdline {
namespace {

std::string message(const Diagnostic& d) {
  // Works on a copy, since the diagnostic is kept as it was: a problem "a_b" reads "a b" in the
  // message.
  std::string rule(d.problem);
  for (char& c : rule)
    if (c == '_') c = ' ';
  return "command '" + support::display_word(d.command) + "' breaks a declaration rule: " + rule + " ('" +
         support::display_word(d.subject) + "')";
}

}  // namespace

DeclarationError::DeclarationError(const Diagnostic& diagnostic)
    : std::logic_error(message(diagnostic)), diagnostic_(diagnostic) {}

void check_declaration(const Command& cmd) {
  if (const Diagnostic d = validate(cmd); !d.ok()) throw DeclarationError(d);
}

}  // namespace cli_parse::cmdline
