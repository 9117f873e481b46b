// Records declared from their tables: the command each record becomes, argument by argument, and the
// names the scheme gives unless a table sets them.

#include "cli_parse/record/declaration.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/validate.hpp"
#include "record/sample_records.hpp"

namespace {

namespace cmdline = cli_parse::cmdline;
namespace record = cli_parse::record;

constexpr cmdline::Command kTool = record::command<sample::tool::Tool>();
static_assert(cmdline::validate(kTool).ok());

// One argument: each setting it was declared with, in a fixed order.
std::string describe(const cmdline::Arg& a) {
  std::string s = std::string(a.id()) + " " + std::string(a.value_name());
  if (!a.long_name().empty()) s += " --" + std::string(a.long_name());
  if (a.short_name() != 0) s += std::string(" -") + a.short_name();
  if (a.is_positional()) s += " positional";
  const cmdline::Required r = a.required_setting();
  s += r == cmdline::Required::Yes ? " required" : r == cmdline::Required::No ? " optional" : " unset";
  s += " " + std::string(a.value_type().name);
  s += a.action() == cmdline::Action::Set      ? " set"
       : a.action() == cmdline::Action::Append ? " append"
       : a.action() == cmdline::Action::Count  ? " count"
                                               : " set-true";
  if (a.is_one_or_more()) s += " 1..";
  if (a.min_values() != 0) s += " min=" + std::to_string(a.min_values());
  if (a.is_rest_of_line()) s += " rest";
  for (std::size_t i = 0; i < a.choices().size(); ++i) {
    const cmdline::Choice& c = a.choices()[i];
    s += (i == 0 ? " choices=" : "|") + std::string(c.name);
    if (c.has_value) s += "=" + std::to_string(c.value);
  }
  if (a.has_range()) s += " range=" + std::to_string(a.range().min) + ".." + std::to_string(a.range().max);
  if (a.has_default()) s += " default=" + std::string(a.default_value());
  if (!a.env().empty()) s += " env=" + std::string(a.env());
  if (!a.conflicts_with().empty()) s += " conflicts=" + std::string(a.conflicts_with());
  for (std::string_view id : a.conflicts_with_all()) s += " conflicts=" + std::string(id);
  for (std::string_view alias : a.aliases()) s += " alias=" + std::string(alias);
  for (std::string_view alias : a.visible_aliases()) s += " visible-alias=" + std::string(alias);
  if (!a.short_aliases().empty()) s += " short-aliases=" + std::string(a.short_aliases());
  if (a.is_global()) s += " global";
  if (a.is_hidden()) s += " hidden";
  if (!a.help().empty()) s += " help";
  return s;
}

// A command: its settings, then an argument a line.
std::string describe(const cmdline::Command& c) {
  std::string s(c.name());
  if (c.is_hidden()) s += " hidden";
  for (std::string_view a : c.aliases()) s += " alias=" + std::string(a);
  for (const cmdline::ArgGroup& g : c.groups()) {
    s += " group=" + std::string(g.name) + "[";
    for (std::size_t i = 0; i < g.members.size(); ++i) s += (i ? "," : "") + std::string(g.members[i]);
    s += "]";
  }
  if (c.is_subcommand_required()) s += " subcommand-required";
  if (c.is_help_if_empty()) s += " help-if-empty";
  if (!c.version().empty()) s += " version=" + std::string(c.version());
  if (!c.about().empty()) s += " about";
  s += "\n";
  for (const cmdline::Arg& a : c.args()) s += "  " + describe(a) + "\n";
  for (const cmdline::Command& sub : c.subcommands()) s += " > " + std::string(sub.name());
  return s;
}

const cmdline::Command& sub(const cmdline::Command& c, std::string_view name) {
  const cmdline::Command* found = c.find_subcommand(name);
  EXPECT_NE(found, nullptr) << name;
  return found ? *found : c;
}

// What each field's C++ type declares (a bool a flag; a plain value a required one, or an optional one
// with a default; an optional value one left unset; a list option a repeatable one, a list positional
// one or more words), with the names the scheme derives from the field's name (the id; the value name
// in upper case; the long option in kebab case) and each setting a table adds.
TEST(Declaration, EachFieldDeclaresWhatItsTypeAndSettingsSay) {
  struct Row {
    const cmdline::Command* command;
    std::string_view text;
  };
  const Row rows[] = {
      {&kTool,
       "tool group=Tool[verbose,config] version=3.1 about\n"
       "  verbose VERBOSE --verbose -v unset u32 count global\n"
       "  config FILE --config unset text set env=TOOL_CONFIG global\n"
       " > add > tune > run > remote"},
      {&sub(kTool, "add"),
       "add alias=put group=Add[name,files,tags,force,keep] about\n"
       "  name NAME positional required text set help\n"
       "  files FILES positional required path append 1..\n"
       "  tags TAG --tag -t unset text append 1.. min=2\n"
       "  force FORCE --force -f optional bool set-true alias=overwrite short-aliases=F\n"
       "  keep KEEP --keep optional bool set-true conflicts=force\n"},
      {&sub(kTool, "tune"),
       "tune group=Tune[level,mode,offset,ratio,size,shift,also] about\n"
       "  level LEVEL --level optional sample::tool::Level set choices=low|medium|high default=medium\n"
       "  mode MODE --mode unset sample::tool::Mode set choices=fast=10|safe=-3 help\n"
       "  offset OFFSET --offset optional i32 set range=-100..100 default=0\n"
       "  ratio RATIO --ratio optional f64 set default=1.5 visible-alias=scale\n"
       "  size SIZE --size unset sample::tool::Size set env=TOOL_SIZE\n"
       "  shift SHIFT --shift unset i64 set hidden\n"
       "  also ALSO --also unset sample::tool::Level append choices=low|medium|high\n"},
      {&sub(kTool, "run"),
       "run group=Run[program,args] about\n"
       "  program PROGRAM positional required text set\n"
       "  args ARGS positional unset text append 1.. rest\n"},
      // a record with a required set: the subcommand must be given, and nothing at all shows the help
      {&sub(kTool, "remote"),
       "remote group=Remote[dry_run] subcommand-required help-if-empty about\n"
       "  dry_run DRY_RUN --dry-run optional bool set-true\n"
       " > push > prune"},
      {&sub(sub(kTool, "remote"), "push"),
       "push group=Push[branch] about\n"
       "  branch BRANCH positional unset text set\n"},
      // no fields: no group
      {&sub(sub(kTool, "remote"), "prune"), "prune hidden about\n"},
  };
  for (const Row& row : rows) EXPECT_EQ(describe(*row.command), row.text);
}

// The subcommand names are the tables', each kept in one object, so that the conversion finds the
// name the parser records by its address.
TEST(Declaration, SubcommandNamesAreKeptOnce) {
  const cmdline::Command& add = sub(kTool, "add");
  EXPECT_EQ(add.name().data(), record::subcommand_name<sample::tool::Add>().data());
  EXPECT_EQ(record::subcommand_name<sample::tool::Prune>(), "prune");
  // a set's declaration, on its own, is the same subcommands in the same order
  constexpr cmdline::Command kRemotes =
      decltype(sample::tool::Remote::command)::declare_subcommands(cmdline::Command("remotes"));
  ASSERT_EQ(kRemotes.subcommands().size(), 2u);
  EXPECT_EQ(kRemotes.subcommands()[0].name(), "push");
  EXPECT_EQ(kRemotes.subcommands()[1].name(), "prune");
}

// The name a record's debug text shows is the struct's own, after its namespaces, unless set.
namespace {
struct Local {
  static constexpr auto cli_parse_record = record::describe("local");
};
}  // namespace
template <class T>
struct Wrapper {
  static constexpr auto cli_parse_record = record::describe("w");
};

TEST(Declaration, DebugNamesAreTheStructsOwn) {
  EXPECT_EQ(record::kRecord<sample::tool::Add>.debug_name, "Add");
  EXPECT_EQ(record::kRecord<sample::tool::Prune>.debug_name, "PruneAll");
  EXPECT_EQ(record::kRecord<Local>.debug_name, "Local");
  EXPECT_EQ(record::kRecord<Wrapper<sample::tool::Add>>.debug_name, "Wrapper<sample::tool::Add>");
  EXPECT_EQ(record::detail::short_type_name<int>(), "int");
}

}  // namespace
