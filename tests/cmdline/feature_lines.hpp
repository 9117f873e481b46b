#pragma once
// Tables of command lines and what each gives, for the parser's features on small declarations of their
// own: the matches, with every value taken out exactly once, or the error. One fixture, `Features`,
// which each test file instantiates with its own rows (its test is defined in features_test.cpp).

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/environment.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/help.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/support/path.hpp"

namespace feature_lines {

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::ArgGroup;
using cli_parse::cmdline::Command;

/// A value of a type of the tests' own: a size with a unit, "10k" or "3M", in bytes.
struct Size {
  std::uint64_t bytes = 0;
};
bool cli_parse_value(std::string_view text, Size& size, std::string& error);

// --- matches as text ---

// Bytes as they can be compared and shown: controls, DEL and bytes above ASCII as \xNN.
inline std::string shown(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F) {
      constexpr std::string_view kHex = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

inline std::string text_of(const std::string& v) { return shown(v); }
inline std::string text_of(const std::filesystem::path& v) {
  return shown(cli_parse::support::word_from_path(v));
}
inline std::string text_of(std::uint64_t v) { return std::to_string(v); }
inline std::string text_of(std::uint32_t v) { return std::to_string(v); }
inline std::string text_of(std::int64_t v) { return std::to_string(v); }
inline std::string text_of(std::int32_t v) { return std::to_string(v); }
// The shortest text that reads back as the same double ("0.5", "2000", "5e-324").
inline std::string text_of(double v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}
inline std::string text_of(bool v) { return v ? "true" : "false"; }
inline std::string text_of(const Size& v) { return std::to_string(v.bytes) + "B"; }

// Takes out the value(s) of `arg` as `T`, as one value or all of them as the argument is declared, and
// checks that they are gone afterwards. "" when nothing is stored; a "!" note when a value could be
// taken twice or vanished; "*" after a default, "$" after a value from the environment.
template <class T>
std::string take(cli_parse::cmdline::Matches& m, const Arg& arg) {
  const auto source = m.value_source(arg.id());
  std::string value;
  bool got = false;
  if (arg.is_multiple()) {
    if (const auto values = m.take_many<T>(arg.id())) {
      got = true;
      for (const T& v : *values) value += (value.empty() ? "" : ",") + text_of(v);
    }
  } else if (const auto v = m.take_one<T>(arg.id())) {
    got = true;
    value = text_of(*v);
  }
  if (got != source.has_value()) value += got ? "!unannounced" : "!vanished";
  if (m.value_source(arg.id()) || m.take_one<T>(arg.id()) || m.take_many<T>(arg.id())) value += "!twice";
  if (!got && value.empty()) return "";
  const char* mark = source == cli_parse::cmdline::ValueSource::Default       ? "*"
                     : source == cli_parse::cmdline::ValueSource::Environment ? "$"
                                                                              : "";
  return value + mark;
}

// The matches as "name{id=value id=v1,v2 id=default*}", every stored value shown (flags too, false
// when absent) and taken out once; a chosen subcommand follows as " > name{...}".
inline std::string dump(cli_parse::cmdline::Matches& m, const Command& cmd) {
  std::string out(cmd.name());
  out += '{';
  bool first = true;
  for (const Arg& a : cmd.args()) {
    std::string value;
    const auto is = [&](const cli_parse::cmdline::ValueType& type) { return &a.value_type() == &type; };
    using cli_parse::cmdline::value_type_of;
    if (a.is_count()) {
      value = take<std::uint32_t>(m, a);
    } else if (a.is_flag() || is(value_type_of<bool>())) {
      value = take<bool>(m, a);
    } else if (is(value_type_of<std::filesystem::path>())) {
      value = take<std::filesystem::path>(m, a);
    } else if (is(value_type_of<std::uint64_t>())) {
      value = take<std::uint64_t>(m, a);
    } else if (is(value_type_of<std::uint32_t>())) {
      value = take<std::uint32_t>(m, a);
    } else if (is(value_type_of<std::int64_t>())) {
      value = take<std::int64_t>(m, a);
    } else if (is(value_type_of<std::int32_t>())) {
      value = take<std::int32_t>(m, a);
    } else if (is(value_type_of<double>())) {
      value = take<double>(m, a);
    } else if (is(value_type_of<Size>())) {
      value = take<Size>(m, a);
    } else {
      value = take<std::string>(m, a);
    }
    if (value.empty()) continue;
    out += first ? "" : " ";
    out.append(a.id()).append("=").append(value);
    first = false;
  }
  out += '}';
  if (auto sub = m.take_subcommand()) {
    const Command* sub_cmd = cmd.find_subcommand(sub->name);
    out += " > ";
    out += sub_cmd ? dump(sub->matches, *sub_cmd) : "<undeclared " + std::string(sub->name) + ">";
  }
  return out;
}

// What parsing `words` with `cmd` gives: the matches as dump() shows them, or "Kind: message".
inline std::string outcome(
    const Command& cmd, const std::vector<std::string_view>& words,
    const cli_parse::cmdline::TextStyle& style = {},
    const cli_parse::cmdline::Environment& environment = cli_parse::cmdline::Environment::of({})) {
  std::vector<std::string_view> all{cmd.name()};
  all.insert(all.end(), words.begin(), words.end());
  auto result = cmd.try_parse(all, environment);
  if (!result.has_value()) {
    const cli_parse::cmdline::Error& error = result.error();
    // help is laid out as `style` says; any other error is its one-line message
    const bool help = error.kind() == cli_parse::cmdline::ErrorKind::DisplayHelp ||
                      error.kind() == cli_parse::cmdline::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand;
    return std::string(cli_parse::cmdline::kind_name(error.kind())) + ": " +
           (help ? error.render(style) : error.message());
  }
  return dump(*result, cmd);
}

// --- the table ---

/// A command line and what it gives; `environment` holds the variables set for it (none by default).
struct Line {
  std::string_view name;
  const Command* command;
  std::vector<std::string_view> words;
  std::string_view outcome;
  std::vector<cli_parse::cmdline::Environment::Variable> environment{};
};

// A failing row is named by its name alone.
inline void PrintTo(const Line& line, std::ostream* out) { *out << line.name; }

class Features : public testing::TestWithParam<Line> {};

inline constexpr auto line_name = [](const testing::TestParamInfo<Line>& row) {
  return std::string(row.param.name);
};

}  // namespace feature_lines
