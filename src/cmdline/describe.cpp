#include "cmdline/describe.hpp"

#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/support/escape.hpp"
#include "cmdline/outside_values.hpp"

namespace cli_parse::cmdline::detail {

std::string quote(std::string_view word) { return "'" + support::display_word(word) + "'"; }

std::vector<const Arg*> options_of(CommandPath path) {
  std::vector<const Arg*> options;
  // Testing before decrementing lets the unsigned level reach 0 without wrapping, and an empty
  // path gives an empty list. With two commands, level 1 adds its visible options and level 0 just
  // its visible global ones.
  for (std::size_t level = path.size(); level-- > 0;) {
    const bool current = level + 1 == path.size();
    for (const Arg& a : path[level]->args())
      if (!a.is_positional() && !a.is_hidden() && (current || a.is_global())) options.push_back(&a);
  }
  return options;
}

std::string option_names(const Arg& arg) {
  std::string names;
  if (arg.short_name() != 0) names = {'-', arg.short_name()};
  if (!arg.long_name().empty()) {
    if (!names.empty()) names += ", ";
    names.append(arg.is_negatable() ? "--[no-]" : "--").append(arg.long_name());
  }
  return names;
}

namespace {

// The variable that its command's prefix gives `arg`, an argument of a command of `path`, or none: read
// through what reads the prefix's values.
std::string prefixed_variable(const Arg& arg, CommandPath path) {
  for (const Command* c : path)
    if (c->outside_values() != nullptr && &arg >= c->args().data() &&
        &arg < c->args().data() + c->args().size())
      return c->outside_values()->variable_of(*c, arg);
  return {};
}

}  // namespace

std::string value_spelling(const Arg& arg) {
  if (!arg.takes_value()) return {};
  const std::string name = "<" + std::string(arg.value_name()) + ">";
  if (arg.takes_several_at_once()) {
    // each value by its name, those that may be left out in brackets: " <FROM> <TO>", " <N> [<N>]"
    std::string names;
    for (std::uint32_t i = 0; i < arg.at_once_max(); ++i) {
      const std::string one =
          i < arg.value_names().size() ? "<" + std::string(arg.value_names()[i]) + ">" : name;
      names += " " + (i < arg.at_once_min() ? one : "[" + one + "]");
    }
    return names;
  }
  return arg.has_implicit_value() ? "[=" + name + "]" : " " + name;
}

std::string arg_help(const Arg& arg, CommandPath path, HelpLength length) {
  std::string text(length == HelpLength::Long && !arg.long_help().empty() ? arg.long_help() : arg.help());
  const auto fact = [&](std::string_view what, std::string_view value, std::string_view after = {}) {
    if (!text.empty()) text += ' ';
    text.append("[").append(what).append(": ").append(value).append(after).append("]");
  };
  const auto list = [](auto&& items, auto&& name) {
    std::string out;
    for (const auto& item : items) out.append(out.empty() ? "" : ", ").append(name(item));
    return out;
  };
  // (A negatable flag's default is shown where it is on: off is what a flag is unless given.)
  if (arg.has_default() && !arg.is_flag()) {
    fact("default", arg.default_value());
  } else if (arg.is_negatable() && arg.flag_default()) {
    fact("default", "true");
  } else if (std::string kept; arg.kept_default() != nullptr && arg.kept_default()(kept, arg)) {
    if (arg.is_negatable()) {
      if (kept == "true") fact("default", kept);
    } else if (arg.is_flag()) {
      // A flag that the program's value stands for (one of a flag choice) is marked as the default.
      text.append(text.empty() ? "" : " ").append("[default]");
    } else {
      fact("default", kept);
    }
  }
  if (!arg.choices().empty())
    fact("possible values", list(arg.choices(), [](const Choice& c) { return c.name; }));
  if (arg.value_delimiter() != 0) {
    if (!text.empty()) text += ' ';
    text.append("[separated by '").append(1, arg.value_delimiter()).append("']");
  }
  // The variable's name, never its value: help is shown to anyone, and a value may be a secret.
  if (!arg.env().empty()) {
    fact("env", arg.env(), "=");
  } else if (const std::string prefixed = prefixed_variable(arg, path); !prefixed.empty()) {
    fact("env", prefixed, "=");
  }
  if (!arg.visible_aliases().empty())
    fact("aliases", list(arg.visible_aliases(), [](std::string_view a) { return "--" + std::string(a); }));
  return text;
}

}  // namespace cli_parse::cmdline::detail
