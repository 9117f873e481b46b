// The commented template of a program's file of settings, from its declaration.

#include <charconv>
#include <cstdio>

#include "cli_parse/cmdline/value_check.hpp"
#include "config/state.hpp"

namespace cli_parse::config {
namespace {

namespace cl = cmdline;

bool bare(std::string_view key) {
  if (key.empty()) return false;
  for (const char c : key) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// `text` as a TOML basic string.
std::string toml_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string toml_key(std::string_view key) { return bare(key) ? std::string(key) : toml_string(key); }

// What a value of `arg` is, in words: its choices, else what its type says a word must be.
std::string expected_text(const cl::Arg& arg) {
  if (arg.action() == cl::Action::SetTrue) return "true or false";
  if (arg.is_count()) return "how many times it is given: a whole number from 0";
  if (!arg.choices().empty()) {
    std::string names;
    for (const cl::Choice& c : arg.choices()) names.append(names.empty() ? "" : ", ").append(c.name);
    return "one of " + names;
  }
  const cl::ValueType& type = arg.value_type();
  std::string text;
  if (type.expected == nullptr) {
    text = type.expected_text.empty() ? std::string(type.name) : std::string(type.expected_text);
  } else {
    const cl::Range range = arg.range();
    type.expected(type, text, arg.has_range() ? &range : nullptr);
  }
  if (text.starts_with("expected ")) text.erase(0, 9);
  return text;
}

// `word`, a value of `arg`, as TOML writes it in the argument's type.
std::string toml_value(const cl::Arg& arg, std::string_view word) {
  if (arg.action() == cl::Action::SetTrue) return word == "true" || word == "1" ? "true" : "false";
  if (arg.is_count()) return std::string(word);
  if (!arg.choices().empty()) return toml_string(word);
  const cl::ValueType& type = arg.value_type();
  cl::ParsedValue parsed;
  switch (arg.storage()) {
    case cl::ValueStorage::Unsigned:
    case cl::ValueStorage::Signed:
      if (cl::check_value(arg, word, parsed) != cl::ValueFault::None) return std::string(word);
      return arg.storage() == cl::ValueStorage::Signed
                 ? std::to_string(static_cast<std::int64_t>(parsed.number))
                 : std::to_string(parsed.number);
    case cl::ValueStorage::Bits:
      if (&type == &cl::value_type_of<bool>()) return word == "true" ? "true" : "false";
      if (&type == &cl::value_type_of<double>() || &type == &cl::value_type_of<float>()) {
        if (cl::check_value(arg, word, parsed) != cl::ValueFault::None) return std::string(word);
        const double value = &type == &cl::value_type_of<double>()
                                 ? cl::detail::from_bits<double>(parsed.number)
                                 : cl::detail::from_bits<float>(parsed.number);
        char buffer[64];
        std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        // TOML writes a float with a fraction or an exponent.
        if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
        return text;
      }
      return toml_string(word);
    default:
      return toml_string(word);
  }
}

void write_option(std::string& out, const cl::Arg& arg) {
  out += '\n';
  if (!arg.help().empty()) out.append("# ").append(arg.help()).append("\n");
  const bool list = arg.takes_value() && arg.is_multiple();
  std::string facts = list ? "a list, each " + expected_text(arg) : expected_text(arg);
  std::string value;
  if (arg.action() == cl::Action::SetTrue) {
    value = arg.has_default() ? toml_value(arg, arg.default_value()) : "false";
  } else if (arg.is_count()) {
    value = "0";
  } else if (arg.has_default()) {
    value = toml_value(arg, arg.default_value());
    if (list) value = "[" + value + "]";
  } else if (std::string kept; !list && arg.kept_default() != nullptr && arg.kept_default()(kept, arg)) {
    // The value a program keeps itself when the option is not given (a record's field: its struct's).
    value = toml_value(arg, kept);
  }
  facts += value.empty() ? "; no default" : "; default: " + value;
  out.append("# ").append(facts).append("\n");
  out.append("# ").append(toml_key(arg.long_name())).append(" = ");
  if (value.empty()) {
    out.append(list ? "[<" : "<").append(arg.value_name()).append(list ? ">, ...]" : ">");
  } else {
    out += value;
  }
  out += '\n';
}

void write_table(std::string& out, std::vector<const cl::Command*>& path, const std::string& name,
                 const Config::State& state) {
  const cl::Command& command = *path.back();
  bool header = false;
  for (const cl::Arg& a : command.args()) {
    if (a.is_positional() || a.long_name().empty() || a.is_hidden() || &a == state.file_option) continue;
    if (!header && !name.empty()) {
      out.append("\n# ").append(cl::command_line({path.data(), path.size()}));
      if (!command.about().empty()) out.append(": ").append(command.about());
      out.append("\n[").append(name).append("]\n");
    }
    header = true;
    write_option(out, a);
  }
  for (const cl::Command& sub : command.subcommands()) {
    if (sub.is_hidden() || sub.is_standalone()) continue;
    path.push_back(&sub);
    write_table(out, path, name.empty() ? toml_key(sub.name()) : name + "." + toml_key(sub.name()), state);
    path.pop_back();
  }
}

}  // namespace

std::string config_template(const cl::Command& root, const Options& options) {
  Config::State state;
  state.root = &root;
  state.options = options;
  state.file_option = options.option.empty() ? nullptr : root.find_arg(options.option);
  std::string out = "# The settings of " + std::string(root.name()) +
                    ", in TOML: every option a file may set, table by table, commented out\n"
                    "# with its default. Take the \"# \" from the line of a key to set it; the command line\n"
                    "# and the environment come first.\n";
  std::vector<const cl::Command*> path{&root};
  write_table(out, path, {}, state);
  return out;
}

}  // namespace cli_parse::config
