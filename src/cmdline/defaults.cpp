#include "cmdline/defaults.hpp"

#include "cli_parse/cmdline/rules.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "cli_parse/cmdline/value_check.hpp"

namespace cli_parse::cmdline::detail {

void check_defaults(const Command& command) {
  const auto args = command.args();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Arg& a = args[i];
    if (!a.has_default() || (a.value_type().checked_at_compile_time && !a.has_escaped_default())) continue;
    if (check_default(a) == ValueFault::None) continue;
    RuleSite site(command.name());
    site.index = i;
    throw DeclarationError(rules::the_default_value_does_not_parse_as_the_value_type(site, a.id()));
  }
  for (const Command& sub : command.subcommands())
    if (sub.has_defaults_to_check()) check_defaults(sub);
}

}  // namespace cli_parse::cmdline::detail
