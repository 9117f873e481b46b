// A TOML file read by a program's declaration: its tables are the commands, its keys the options' long
// names, each value checked as its argument checks a word.

#include <toml++/toml.h>
#include <charconv>
#include <sstream>

#include "cli_parse/cmdline/value_check.hpp"
#include "cli_parse/support/escape.hpp"
#include "cmdline/suggestions.hpp"
#include "config/state.hpp"

namespace cli_parse::config {
namespace {

namespace cl = cmdline;

// The TOML type an argument's values are written in.
enum class Kind : std::uint8_t { Boolean, Integer, Float, String };

Kind kind_of(const cl::Arg& arg) {
  if (arg.action() == cl::Action::SetTrue) return Kind::Boolean;
  if (arg.action() == cl::Action::Count || !arg.choices().empty()) {
    return arg.action() == cl::Action::Count ? Kind::Integer : Kind::String;
  }
  switch (arg.storage()) {
    case cl::ValueStorage::Unsigned:
    case cl::ValueStorage::Signed:
      return Kind::Integer;
    case cl::ValueStorage::Bits:
    case cl::ValueStorage::Object: {
      const cl::ValueType& type = arg.value_type();
      if (&type == &cl::value_type_of<bool>()) return Kind::Boolean;
      if (&type == &cl::value_type_of<double>() || &type == &cl::value_type_of<float>()) return Kind::Float;
      return Kind::String;
    }
    default:
      return Kind::String;
  }
}

std::string_view kind_name(Kind kind) {
  switch (kind) {
    case Kind::Boolean:
      return "a boolean";
    case Kind::Integer:
      return "an integer";
    case Kind::Float:
      return "a float";
    case Kind::String:
      break;
  }
  return "a string";
}

std::string_view type_name(toml::node_type type) {
  switch (type) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "an array";
    case toml::node_type::string:
      return "a string";
    case toml::node_type::integer:
      return "an integer";
    case toml::node_type::floating_point:
      return "a float";
    case toml::node_type::boolean:
      return "a boolean";
    case toml::node_type::date:
      return "a date";
    case toml::node_type::time:
      return "a time";
    case toml::node_type::date_time:
      return "a date and time";
    case toml::node_type::none:
      break;
  }
  return "nothing";
}

// A value as messages show it: a string's text, anything else as TOML writes it (cut short).
std::string shown(const toml::node& node) {
  if (const auto* s = node.as_string()) return s->get();
  std::ostringstream out;
  node.visit([&](const auto& n) { out << n; });
  std::string text = out.str();
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

// The word a value of `kind` is, or nothing when the value is of another type.
std::optional<std::string> word_of(const toml::node& node, Kind kind) {
  switch (kind) {
    case Kind::Boolean:
      if (const auto* b = node.as_boolean()) return std::string(b->get() ? "true" : "false");
      return std::nullopt;
    case Kind::Integer:
      if (const auto* i = node.as_integer()) return std::to_string(i->get());
      return std::nullopt;
    case Kind::Float: {
      // An integer is a float written without a fraction, as precise as the number it names.
      if (const auto* i = node.as_integer()) return std::to_string(i->get());
      const auto* f = node.as_floating_point();
      if (f == nullptr) return std::nullopt;
      char buffer[64];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, f->get()).ptr;
      return std::string(buffer, end);
    }
    case Kind::String:
      if (const auto* s = node.as_string()) return s->get();
      return std::nullopt;
  }
  return std::nullopt;
}

Location location_of(std::string_view file, const toml::source_region& source) {
  return Location{std::string(file), source.begin.line, source.begin.column};
}

// The root's option that names the file, and the options a file may set: named by a long name.
bool settable(const cl::Arg& arg) { return !arg.is_positional() && !arg.long_name().empty(); }

// The commands a table may be: visible or hidden, never a standalone one (the tooling's).
const cl::Command* subcommand_named(const cl::Command& command, std::string_view name) {
  for (const cl::Command& sub : command.subcommands())
    if (sub.name() == name && !sub.is_standalone()) return &sub;
  return nullptr;
}

class Reader {
 public:
  Reader(Config::State& state, std::string_view name) : state_(state), name_(name) {}

  void read_table(const toml::table& table, std::vector<const cl::Command*>& path, const std::string& name) {
    const cl::Command& command = *path.back();
    std::vector<const Entry*> present;
    for (auto&& [key, node] : table) {
      const std::string_view k = key.str();
      const Location where = location_of(name_, key.source());
      const cl::Arg* arg = nullptr;
      for (const cl::Arg& a : command.args())
        if (settable(a) && a.long_name() == k) arg = &a;
      const cl::Command* sub = subcommand_named(command, k);
      // A table is a subcommand's, where an option has the same name.
      if (sub != nullptr && node.is_table()) {
        path.push_back(sub);
        read_table(*node.as_table(), path, name.empty() ? std::string(k) : name + "." + std::string(k));
        path.pop_back();
      } else if (arg != nullptr && arg == state_.file_option) {
        fail(where, cl::Error::raw(cl::ErrorKind::UnknownArgument,
                                   quote(k) + " in " + where.text() +
                                       " names the file of settings: it cannot be set in one",
                                   {})
                        .format(path_of(path)));
      } else if (arg != nullptr) {
        if (const Entry* entry = value(node, *arg, k, path, name)) present.push_back(entry);
      } else if (sub != nullptr) {
        fail(where, cl::Error::raw(cl::ErrorKind::InvalidValue,
                                   quote(k) + " in " + where.text() + " is " +
                                       std::string(type_name(node.type())) + ", but names the subcommand '" +
                                       std::string(sub->name()) + "', whose options go in its table",
                                   {"write them under [" + table_name(name, k) + "]"})
                        .format(path_of(path)));
      } else if (!state_.options.allow_unknown_keys) {
        unknown(k, where, node.is_table(), path);
      }
    }
    conflicts(present, path);
  }

  std::optional<cl::Error> take_error() { return std::move(error_); }

 private:
  static std::string quote(std::string_view word) { return "'" + support::display_word(word) + "'"; }
  static std::string table_name(const std::string& name, std::string_view key) {
    return name.empty() ? std::string(key) : name + "." + std::string(key);
  }
  static cl::CommandPath path_of(const std::vector<const cl::Command*>& path) {
    return {path.data(), path.size()};
  }

  // Keeps `error` when it stands before every error found so far.
  void fail(const Location& where, cl::Error error) {
    if (error_ && std::pair(first_.line, first_.column) <= std::pair(where.line, where.column)) return;
    first_ = where;
    error_.emplace(std::move(error));
  }

  // The values `node` gives `arg`, kept as an entry of the table `table` under `key`.
  const Entry* value(const toml::node& node, const cl::Arg& arg, std::string_view key,
                     const std::vector<const cl::Command*>& path, const std::string& table) {
    const Kind kind = kind_of(arg);
    const bool list = arg.takes_value() && arg.is_multiple();
    const Location where = location_of(name_, node.source());
    std::vector<const toml::node*> items;
    if (list && node.is_array()) {
      for (const toml::node& item : *node.as_array()) items.push_back(&item);
    } else if (!list) {
      items.push_back(&node);
    }
    if (items.empty() && !node.is_array()) {
      wrong_type(node, arg, key, path,
                 "an array of " + std::string(kind_name(kind).substr(kind == Kind::Integer ? 3 : 2)) + "s");
      return nullptr;
    }
    if (list && items.size() < arg.min_values()) {
      fail(where,
           cl::Error::raw(cl::ErrorKind::TooFewValues,
                          quote(key) + " in " + where.text() + " needs at least " +
                              std::to_string(arg.min_values()) + " values, but " +
                              std::to_string(items.size()) + (items.size() == 1 ? " is given" : " are given"),
                          {})
               .format(path_of(path)));
      return nullptr;
    }
    Entry entry{&arg, std::string(key), where, {}, {}, {}, {}};
    for (const toml::node* item : items) {
      std::optional<std::string> word = word_of(*item, kind);
      if (!word) {
        wrong_type(*item, arg, key, path, std::string(kind_name(kind)));
        return nullptr;
      }
      const std::string place = location_of(name_, item->source()).text();
      if (!check(*word, arg, place, location_of(name_, item->source()), path)) return nullptr;
      entry.words.push_back(std::move(*word));
      entry.places.push_back(place);
    }
    // An empty array gives no value: the default stands.
    if (entry.words.empty()) return nullptr;
    Entry& kept = state_.entries.emplace_back(std::move(entry));
    kept.seal();
    state_.index.emplace(std::pair(table, &arg), &kept);  // an earlier file's stays
    return &kept;
  }

  // Whether `word` is a value of `arg`, as a word of the command line would be checked.
  bool check(const std::string& word, const cl::Arg& arg, const std::string& place, const Location& where,
             const std::vector<const cl::Command*>& path) {
    if (arg.is_flag()) {
      // (A boolean or an integer by its TOML type; a count may not be negative or too large.)
      if (!arg.is_count() || cl::parse_unsigned(word, UINT32_MAX)) return true;
    } else {
      cl::ParsedValue parsed;
      std::string why;
      const cl::ValueFault fault = cl::check_value(arg, word, parsed, &why);
      if (parsed.object != nullptr) arg.value_type().destroy(parsed.object);
      if (fault == cl::ValueFault::None) return true;
    }
    cl::ErrorContext context{.word = word, .args = {arg}, .place = place};
    std::string why;
    if (arg.has_own_parse()) {
      cl::ParsedValue parsed;
      (void)cl::detail::parse_by_type(arg.value_type(), word, parsed, &why);
      if (parsed.object != nullptr) arg.value_type().destroy(parsed.object);
    }
    context.reason = std::move(why);
    const std::string_view similar = cl::detail::closest_choice(arg, word);
    if (!similar.empty()) context.tips.push_back("a similar value exists: '" + std::string(similar) + "'");
    const bool text = arg.is_plain_text() && !arg.is_flag();
    fail(where, cl::Error(text ? cl::ErrorKind::InvalidUtf8 : cl::ErrorKind::InvalidValue, path_of(path),
                          std::move(context)));
    return false;
  }

  // A value whose TOML type is not the one `arg` takes (`wanted`): an error, never converted.
  void wrong_type(const toml::node& node, const cl::Arg& arg, std::string_view key,
                  const std::vector<const cl::Command*>& path, const std::string& wanted) {
    const Location where = location_of(name_, node.source());
    cl::ErrorContext context{.word = shown(node), .args = {arg}, .place = where.text()};
    const std::string gives = std::string(type_name(node.type()));
    if (arg.is_plain_text() && arg.takes_value()) {
      // (What text must be says nothing of TOML's types.)
      context.reason = "expected " + wanted + ", not " + gives;
    } else {
      context.tips.push_back(quote(key) + " takes " + wanted + ", and the file gives " + gives);
    }
    fail(where, cl::Error(cl::ErrorKind::InvalidValue, path_of(path), std::move(context)));
  }

  // A key that names no option of the command, nor a subcommand.
  void unknown(std::string_view key, const Location& where, bool is_table,
               const std::vector<const cl::Command*>& path) {
    const cl::Command& command = *path.back();
    const std::string at = "'" + cl::command_line(path_of(path)) + "'";
    std::vector<std::string> tips;
    if (is_table) {
      std::vector<std::string_view> names;
      for (const cl::Command& sub : command.subcommands())
        if (!sub.is_standalone() && !sub.is_hidden()) names.push_back(sub.name());
      const std::string_view similar = cl::detail::closest_name(key, names);
      if (!similar.empty()) tips.push_back("a similar subcommand exists: '" + std::string(similar) + "'");
      fail(where, cl::Error::raw(cl::ErrorKind::InvalidSubcommand,
                                 "unknown table " + quote(key) + " for " + at + " in " + where.text(),
                                 std::move(tips))
                      .format(path_of(path)));
      return;
    }
    std::vector<std::string_view> names;
    for (const cl::Arg& a : command.args()) {
      if (!settable(a) || &a == state_.file_option) continue;
      names.push_back(a.long_name());
      if (a.answers_to(key))
        tips.push_back("the key of " + quote(key) + " is '" + std::string(a.long_name()) + "'");
    }
    // A global option of a command above belongs in that command's table.
    for (std::size_t level = 0; level + 1 < path.size() && tips.empty(); ++level) {
      for (const cl::Arg& a : path[level]->args()) {
        if (!a.is_global() || !settable(a) || a.long_name() != key) continue;
        tips.push_back(quote(key) + " is an option of '" + cl::command_line(path_of(path).first(level + 1)) +
                       "': set it " + (level == 0 ? std::string("at the top of the file") : "in its table"));
      }
    }
    if (tips.empty()) {
      const std::string_view similar = cl::detail::closest_name(key, names);
      if (!similar.empty()) tips.push_back("a similar key exists: '" + std::string(similar) + "'");
    }
    fail(where,
         cl::Error::raw(cl::ErrorKind::UnknownArgument,
                        "unknown key " + quote(key) + " for " + at + " in " + where.text(), std::move(tips))
             .format(path_of(path)));
  }

  // Two keys of one table whose options may not be given together.
  void conflicts(const std::vector<const Entry*>& present, const std::vector<const cl::Command*>& path) {
    const cl::Command& command = *path.back();
    const auto in_conflict = [&](const cl::Arg& a, const cl::Arg& b) {
      if (a.names_conflict(b.id()) || b.names_conflict(a.id())) return true;
      for (const cl::ArgGroup& g : command.groups())
        if (!g.multiple && g.has(a.id()) && g.has(b.id())) return true;
      return false;
    };
    // A flag set to false, or a count of 0, says what leaving it out says: it stands beside anything.
    const auto off = [](const Entry* e) {
      return e->arg->is_flag() && (e->words.front() == "false" || e->words.front() == "0");
    };
    for (const Entry* a : present) {
      for (const Entry* b : present) {
        if (off(a) || off(b)) continue;
        const bool later =
            std::pair(a->location.line, a->location.column) > std::pair(b->location.line, b->location.column);
        if (!later || !in_conflict(*a->arg, *b->arg)) continue;
        fail(a->location,
             cl::Error::raw(cl::ErrorKind::ArgumentConflict,
                            "the key " + quote(a->key) + " in " + a->location.text() +
                                " cannot be used with " + quote(b->key) + " in " + b->location.text(),
                            {})
                 .format(path_of(path)));
      }
    }
  }

  Config::State& state_;
  std::string_view name_;
  std::optional<cl::Error> error_;
  Location first_;
};

// The first line whose keys have more than kMaxKeyParts parts in all, or 0. TOML's reader limits how
// deep arrays and inline tables nest, not how many parts a key has: a table a million levels deep,
// `[a.a.a...]`, would exhaust the stack of the reader before it could refuse it. Strings and comments
// are passed over; a dot counts where a key stands (at the start of a line, in a table's header, after
// `{` or a `,` of an inline table) until its `=`.
inline constexpr std::size_t kMaxKeyParts = 256;

std::size_t deep_line(std::string_view text) {
  std::size_t line = 1;
  std::size_t dots = 0;
  std::vector<char> open;  // the arrays and inline tables open around a value
  bool key = true;         // where a key stands
  bool header = false;     // in a table's header
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\n') {
      ++line;
      dots = 0;
      key = open.empty();
      continue;
    }
    if (c == '#') {
      while (at + 1 < text.size() && text[at + 1] != '\n') ++at;
      continue;
    }
    if (c == '"' || c == '\'') {
      // A string to its end, over lines when it is multi-line (three quotes).
      const bool multi = text.substr(at, 3) == std::string_view(c == '"' ? "\"\"\"" : "'''");
      const std::string_view close = multi ? text.substr(at, 3) : text.substr(at, 1);
      for (at += close.size(); at < text.size() && text.substr(at, close.size()) != close; ++at) {
        if (text[at] == '\n') {
          if (!multi) break;
          ++line;
        }
        if (c == '"' && text[at] == '\\') ++at;
      }
      if (multi && at < text.size()) at += 2;
      continue;
    }
    if (key && c == '.' && ++dots >= kMaxKeyParts) return line;
    if (key && open.empty() && !header && c == '[')
      header = true;
    else if (header && c == ']')
      header = key = false;
    else if (c == '=' && !header)
      key = false;
    else if (!key && (c == '[' || c == '{')) {
      open.push_back(c);
      key = c == '{';
    } else if (!open.empty() && (c == ']' || c == '}')) {
      open.pop_back();
    } else if (c == ',' && !open.empty() && open.back() == '{') {
      key = true;
    }
  }
  return 0;
}

}  // namespace

std::string Location::text() const {
  return support::display_word(file) + ":" + std::to_string(line) + ":" + std::to_string(column);
}

std::string table_of(cmdline::CommandPath path) {
  std::string name;
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (i > 1) name += '.';
    name += path[i]->name();
  }
  return name;
}

std::optional<cmdline::Error> read_text(Config::State& state, std::string_view name, std::string_view text) {
  const auto fail = [&](std::string message) {
    return cl::Error::raw(cl::ErrorKind::InvalidFile, std::move(message)).format(*state.root);
  };
  if (text.size() > kMaxFileSize) {
    return fail("the file of settings '" + support::display_word(name) + "' is larger than " +
                std::to_string(kMaxFileSize >> 20) + " MiB");
  }
  if (const std::size_t line = deep_line(text)) {
    return fail("the file of settings '" + support::display_word(name) +
                "' nests its tables too deep at line " + std::to_string(line) + ": a key has at most " +
                std::to_string(kMaxKeyParts) + " parts");
  }
  toml::table table;
  try {
    table = toml::parse(text, name);
  } catch (const toml::parse_error& e) {
    // (The reader's description may quote the file's bytes: escaped, as any word shown.)
    return fail("invalid TOML in " + location_of(name, e.source()).text() + ": " +
                support::display_word(e.description()));
  }
  state.files.emplace_back(name);
  std::vector<const cl::Command*> path{state.root};
  Reader reader(state, name);
  reader.read_table(table, path, {});
  return reader.take_error();
}

}  // namespace cli_parse::config
