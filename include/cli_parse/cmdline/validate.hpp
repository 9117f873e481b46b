#pragma once
// Checks that a declaration is consistent, in a constant expression when the declaration is one:
//
//   static_assert(cli_parse::cmdline::validate(kRoot).ok());
//
// These are faults of the program, not of its input, so they are found once, ahead of any parse.

#include <string_view>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/value.hpp"

namespace cli_parse::cmdline {

/// The first inconsistency found: what is wrong, in which command, about which argument or name.
struct Diagnostic {
  std::string_view problem;
  std::string_view command;
  std::string_view subject;
  constexpr bool ok() const noexcept { return problem.empty(); }
};

namespace detail {

constexpr Diagnostic check_args(const Command& cmd) {
  const auto args = cmd.args();
  bool optional_positional_seen = false;
  bool multiple_positional_seen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Arg& a = args[i];
    const auto bad = [&](std::string_view problem) { return Diagnostic{problem, cmd.name(), a.id()}; };
    if (a.id().empty()) return bad("an argument has no id");
    for (std::size_t j = 0; j < i; ++j) {
      const Arg& b = args[j];
      if (a.id() == b.id()) return bad("two arguments share an id");
      if (!a.long_name().empty() && a.long_name() == b.long_name())
        return bad("two arguments share a long option");
      if (a.short_name() != 0 && a.short_name() == b.short_name())
        return bad("two arguments share a short option");
    }
    if (a.long_name() == "help" || a.short_name() == 'h') return bad("the help option is built in");
    if (!cmd.version().empty() && (a.long_name() == "version" || a.short_name() == 'V'))
      return bad("the version option is built in");
    if (a.is_positional()) {
      if (a.is_flag()) return bad("a flag needs a long or short option");
      if (multiple_positional_seen) return bad("a positional follows a multi-valued positional");
      if (a.is_required() && optional_positional_seen)
        return bad("a required positional follows an optional one");
      optional_positional_seen = optional_positional_seen || !a.is_required();
      multiple_positional_seen = a.is_multiple();
    } else if (a.is_rest_of_line()) {
      return bad("only a positional can take the rest of the line");
    }
    if (a.has_default()) {
      std::uint64_t number = 0;
      if (!check_value(a.value_type(), a.default_value(), number).empty())
        return bad("the default value does not parse as the value type");
      if (a.is_required()) return bad("a required argument has a default value");
    }
    if (!a.conflicts_with().empty()) {
      if (a.conflicts_with() == a.id()) return bad("an argument conflicts with itself");
      if (!cmd.declares(a.conflicts_with())) return bad("a conflict names an undeclared argument");
    }
  }
  for (const ArgGroup& g : cmd.groups()) {
    for (std::string_view member : g.members)
      if (!cmd.declares(member))
        return Diagnostic{"a group names an undeclared argument", cmd.name(), member};
  }
  return {};
}

}  // namespace detail

/// The first inconsistency of `cmd` or of any command below it, or an ok diagnostic.
constexpr Diagnostic validate(const Command& cmd) {
  if (Diagnostic d = detail::check_args(cmd); !d.ok()) return d;
  const auto subs = cmd.subcommands();
  for (std::size_t i = 0; i < subs.size(); ++i) {
    const Command& s = subs[i];
    if (s.name() == "help") return {"the help subcommand is built in", cmd.name(), s.name()};
    for (std::size_t j = 0; j < i; ++j) {
      if (subs[j].name() == s.name()) return {"two subcommands share a name", cmd.name(), s.name()};
      for (std::string_view alias : subs[j].aliases())
        if (alias == s.name()) return {"a subcommand name is another's alias", cmd.name(), s.name()};
      for (std::string_view alias : s.aliases()) {
        if (alias == subs[j].name()) return {"an alias is already taken", cmd.name(), alias};
        for (std::string_view other : subs[j].aliases())
          if (alias == other) return {"an alias is already taken", cmd.name(), alias};
      }
    }
    if (Diagnostic d = validate(s); !d.ok()) return d;
  }
  return {};
}

}  // namespace cli_parse::cmdline
