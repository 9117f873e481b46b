#pragma once
// A small grammar that exercises every feature of the parser, and a dump of matches that tables of
// expectations can compare against.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "test_support/param_names.hpp"

namespace test_grammar {

using cli_parse::cmdline::Action;
using cli_parse::cmdline::Arg;
using cli_parse::cmdline::ArgGroup;
using cli_parse::cmdline::Command;
using cli_parse::cmdline::ValueType;

inline constexpr Arg kAddArgs[] = {
    Arg("path").value_name("PATH").required(true).value_type<std::filesystem::path>().help("Where to add"),
    Arg("mode").value_name("MODE").required(false).default_value("fast"),
    Arg("count").value_name("COUNT").value_type<std::uint64_t>().long_name("count").help("How many"),
    Arg("small").value_name("SMALL").value_type<std::uint32_t>().long_name("small"),
    Arg("force").action(Action::SetTrue).long_name("force").short_name('f').help("Overwrite"),
    Arg("dry_run").action(Action::SetTrue).long_name("dry-run").conflicts_with("force"),
    Arg("message").value_name("MESSAGE").long_name("message").short_name('m'),
    Arg("tag").value_name("TAG").action(Action::Append).long_name("tag").short_name('t'),
    Arg("level").value_name("LEVEL").value_type<std::uint64_t>().long_name("level").default_value("3"),
};
inline constexpr std::string_view kAddMembers[] = {"path",    "mode",    "count", "small", "force",
                                                   "dry_run", "message", "tag",   "level"};
inline constexpr ArgGroup kAddGroups[] = {{"Add", kAddMembers, true}};
inline constexpr std::string_view kAddAliases[] = {"a", "put"};

inline constexpr Arg kRunArgs[] = {
    Arg("name").value_name("NAME").required(true),
    Arg("rest").value_name("REST").one_or_more().action(Action::Append).rest_of_line(),
};
inline constexpr Arg kListArgs[] = {
    Arg("all").action(Action::SetTrue).long_name("all"),
    Arg("one").action(Action::SetTrue).long_name("one"),
    Arg("files").value_name("FILES").one_or_more().action(Action::Append),
};
inline constexpr std::string_view kListChoice[] = {"all", "one"};
inline constexpr ArgGroup kListGroups[] = {{"choice", kListChoice, false}};

inline constexpr Arg kPushArgs[] = {Arg("branch").value_name("BRANCH").required(false)};
inline constexpr Command kRemoteSubs[] = {
    Command("push").args(kPushArgs).about("Push a branch"),
    Command("prune").about("Prune stale branches"),
};

inline constexpr Command kToolSubs[] = {
    Command("add").groups(kAddGroups).args(kAddArgs).about("Add a file").aliases(kAddAliases),
    Command("run").args(kRunArgs).about("Run a command with its arguments"),
    Command("list").args(kListArgs).groups(kListGroups).about("List files"),
    Command("secret").about("Not for everyone").hidden(),
    Command("remote").subcommands(kRemoteSubs).subcommand_required().help_if_empty().about("Manage remotes"),
};

inline constexpr Command kTool = Command("tool")
                                     .about("A tool to test the parser with")
                                     .version("2.0")
                                     .subcommands(kToolSubs)
                                     .help_if_empty();

/// The matches as text, taken out argument by argument: "add{path=a mode=fast* tag=x,y}", where `*`
/// marks a default and flags show only when given. A chosen subcommand follows as "> name{...}".
inline std::string dump(cli_parse::cmdline::Matches& m, const Command& cmd) {
  std::string out(cmd.name());
  out += '{';
  bool first = true;
  for (const Arg& a : cmd.args()) {
    const auto source = m.value_source(a.id());
    if (!source) continue;
    if (a.is_flag() && source == cli_parse::cmdline::ValueSource::Default) continue;
    std::string value;
    const auto is = [&](const cli_parse::cmdline::ValueType& type) { return &a.value_type() == &type; };
    using cli_parse::cmdline::value_type_of;
    if (a.is_count()) {
      value = std::to_string(*m.take_one<std::uint32_t>(a.id()));
    } else if (a.is_flag() || is(value_type_of<bool>())) {
      value = *m.take_one<bool>(a.id()) ? "true" : "false";
    } else if (is(value_type_of<std::uint64_t>())) {
      value = std::to_string(*m.take_one<std::uint64_t>(a.id()));
    } else if (is(value_type_of<std::uint32_t>())) {
      value = std::to_string(*m.take_one<std::uint32_t>(a.id()));
    } else if (is(value_type_of<std::int64_t>())) {
      value = std::to_string(*m.take_one<std::int64_t>(a.id()));
    } else if (is(value_type_of<std::int32_t>())) {
      value = std::to_string(*m.take_one<std::int32_t>(a.id()));
    } else if (is(value_type_of<double>())) {
      value = std::to_string(*m.take_one<double>(a.id()));
    } else if (is(value_type_of<std::filesystem::path>())) {
      value = m.take_one<std::filesystem::path>(a.id())->string();
    } else if (a.storage() == cli_parse::cmdline::ValueStorage::Text) {
      const auto values = m.take_many<std::string>(a.id());
      for (const std::string& v : *values) value += (value.empty() ? "" : ",") + v;
    } else {
      value = "?";  // taken out only under its own type
    }
    out += first ? "" : " ";
    out.append(a.id()).append("=").append(value);
    if (source == cli_parse::cmdline::ValueSource::Default) out += '*';
    first = false;
  }
  out += '}';
  if (auto sub = m.take_subcommand()) {
    const Command* sub_cmd = cmd.find_subcommand(sub->name);
    out += " > " + dump(sub->matches, *sub_cmd);
  }
  return out;
}

/// Names a parameterised row by its place in the table and the words it parses (or, for a row of
/// declarations, the problem it shows), readably and the same on every run: "3_add_count_1".
inline constexpr auto row_name = [](const auto& info) {
  if constexpr (requires { info.param.words; }) {
    return test_support::row_name(info.index, info.param.words);
  } else {
    const std::string_view problem = info.param.problem;
    return test_support::row_name(info.index, std::span(&problem, 1));
  }
};

/// A parse of the test tool, keeping the words its matches borrow.
struct Parsed {
  std::vector<std::string_view> words;
  std::optional<cli_parse::support::Expected<cli_parse::cmdline::Matches, cli_parse::cmdline::Error>> result;
};

/// Parses `words` (the program name is put in front) with the test tool.
inline Parsed parse(const std::vector<std::string_view>& words) {
  Parsed p;
  p.words.push_back("tool");
  p.words.insert(p.words.end(), words.begin(), words.end());
  p.result.emplace(kTool.try_parse(p.words));
  return p;  // moving the vector keeps its buffer, so the matches stay valid
}

}  // namespace test_grammar
