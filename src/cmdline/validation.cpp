#include "cmdline/validation.hpp"

#include <string>
#include <vector>

namespace cli_parse::cmdline::detail {
namespace {

// Whether `a` and `b` belong to one group of `command` that admits a single member.
bool exclusive(const Command& command, const Arg& a, const Arg& b) noexcept {
  for (const ArgGroup& g : command.groups())
    if (!g.multiple && g.has(a.id()) && g.has(b.id())) return true;
  return false;
}

}  // namespace

const Arg* conflicting_arg(const Command& command, std::span<const std::uint32_t> given,
                           const Arg& arg) noexcept {
  const auto args = command.args();
  // Most commands have no group that admits a single member, and then no pair needs looking up in
  // the groups.
  bool exclusive_groups = false;
  for (const ArgGroup& g : command.groups()) exclusive_groups = exclusive_groups || !g.multiple;
  for (const std::uint32_t i : given) {
    const Arg& other = args[i];
    if (&other == &arg) continue;
    if (arg.conflicts_with() == other.id() || other.conflicts_with() == arg.id() ||
        (exclusive_groups && exclusive(command, arg, other))) {
      return &other;
    }
  }
  return nullptr;
}

Error help_on_nothing(CommandPath path) {
  return Error(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, path);
}

Error missing_required(CommandPath path, const Matches& matches) {
  ErrorContext context;
  const auto args = path.back()->args();
  for (std::uint32_t i = 0; i < args.size(); ++i)
    if (args[i].is_required() && !matches.is_given(i)) context.args.push_back(args[i]);
  return Error(ErrorKind::MissingRequiredArgument, path, std::move(context));
}

Error missing_subcommand(CommandPath path) {
  std::string names;
  for (const Command& sub : path.back()->subcommands()) {
    if (sub.is_hidden()) continue;
    if (!names.empty()) names += ", ";
    names += sub.name();
  }
  ErrorContext context;
  context.tips.push_back("subcommands: " + names);
  return Error(ErrorKind::MissingSubcommand, path, std::move(context));
}

}  // namespace cli_parse::cmdline::detail
