#pragma once
// The rules of rules.hpp run over a whole declaration, as a function: for tests and tools, in a constant
// expression or at run time. A declaration built in a constant expression needs no call of its own:
// it is checked as it is built, and one that breaks a rule does not compile.
//
//   const cli_parse::cmdline::Diagnostic d = cli_parse::cmdline::validate(root);
//   if (!d.ok()) ...  // d.problem, d.command, d.subject
//
// These are faults of the program, not of its input, so they are found once, ahead of any parse.

#include <stdexcept>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/rules.hpp"

namespace cli_parse::cmdline {

namespace detail {
/// The commands above one, the nearest first.
struct CommandsAbove {
  const Command* command;
  const CommandsAbove* up;
};
/// The rule of the conflicts of `cmd` and the commands below it with global options above them
/// (`Arg::conflicts_with_global`): each names a global option of a command above the one declaring it.
/// (Known only from the root.)
constexpr Diagnostic check_conflicts_above(const Command& cmd, const CommandsAbove* above) {
  for (const Arg& a : cmd.args()) {
    const std::string_view id = a.conflicts_with_global();
    if (id.empty()) continue;
    bool found = false;
    for (const CommandsAbove* c = above; c != nullptr && !found; c = c->up)
      for (const Arg& g : c->command->args()) found = found || (g.is_global() && g.id() == id);
    if (!found) return rules::a_conflict_names_no_global_option_above(cmd.name(), a.id());
  }
  const CommandsAbove here{&cmd, above};
  for (const Command& sub : cmd.subcommands())
    if (Diagnostic d = check_conflicts_above(sub, &here); !d.ok()) return d;
  return {};
}

/// `validate`'s rules about each command of the tree alone.
constexpr Diagnostic validate_each(const Command& cmd) {
  if (Diagnostic d = detail::check_args(cmd); !d.ok()) return d;
  if (Diagnostic d = detail::check_groups(cmd); !d.ok()) return d;
  if (Diagnostic d = detail::check_subcommands(cmd); !d.ok()) return d;
  if (Diagnostic d = detail::check_globals_below(cmd, cmd.subcommands()); !d.ok()) return d;
  for (const Command& sub : cmd.subcommands())
    if (Diagnostic d = validate_each(sub); !d.ok()) return d;
  return {};
}
}  // namespace detail

/// The first rule that `cmd` or a command below it breaks, or an ok diagnostic. In a constant
/// expression, a broken rule stops the build as it does when the declaration is built. `cmd` is taken
/// as the root: a conflict with a global option above (`Arg::conflicts_with_global`) is looked for
/// below it.
constexpr Diagnostic validate(const Command& cmd) {
  if (Diagnostic d = detail::validate_each(cmd); !d.ok()) return d;
  return detail::check_conflicts_above(cmd, nullptr);
}

/// A declaration that breaks a rule, found at run time: a fault of the program. Its message names the
/// rule, the command and the argument or name concerned:
/// "command 'tool' breaks a declaration rule: two arguments share a long option ('beta')".
class DeclarationError : public std::logic_error {
 public:
  explicit DeclarationError(const Diagnostic& diagnostic);
  /// What `validate` found. Its texts borrow from the declaration.
  const Diagnostic& diagnostic() const noexcept { return diagnostic_; }

 private:
  Diagnostic diagnostic_;
};

/// Throws `DeclarationError` for the first rule that `cmd` or a command below it breaks. What
/// `Command::try_parse` runs before the first parse of a command built at run time, in a build without
/// NDEBUG.
void check_declaration(const Command& cmd);

}  // namespace cli_parse::cmdline
