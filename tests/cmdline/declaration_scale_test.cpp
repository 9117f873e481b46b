// The declaration checks at scale. They look names up in tables rather than compare every pair of
// arguments or subcommands, and must find the same first broken rule as the pairwise comparison
// would, with the same names: random declarations over a few names, so that they clash often, are
// checked against that comparison written out plainly here; then large declarations built at run
// time, with one fault placed at the start, in the middle or at the end of the table, and an argument
// with many aliases (a table that grows as it fills).

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/validate.hpp"

namespace {

using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;
using cli_parse::cmdline::Diagnostic;

std::string text(const Diagnostic& d) {
  if (d.ok()) return "ok";
  return std::string(d.problem) + " (in '" + std::string(d.command) + "', about '" + std::string(d.subject) +
         "')";
}

// --- the pairwise comparison, as the rules read ---

bool answers_to(const Arg& a, std::string_view name) {
  if (!a.long_name().empty() && a.long_name() == name) return true;
  for (std::string_view alias : a.aliases())
    if (alias == name) return true;
  for (std::string_view alias : a.visible_aliases())
    if (alias == name) return true;
  return false;
}
bool answers_to(const Arg& a, char letter) {
  return (a.short_name() != 0 && a.short_name() == letter) ||
         a.short_aliases().find(letter) != std::string_view::npos;
}
bool share_a_long_option(const Arg& a, const Arg& b) {
  if (!a.long_name().empty() && answers_to(b, a.long_name())) return true;
  for (std::string_view alias : a.aliases())
    if (answers_to(b, alias)) return true;
  for (std::string_view alias : a.visible_aliases())
    if (answers_to(b, alias)) return true;
  return false;
}
bool share_a_short_option(const Arg& a, const Arg& b) {
  if (a.short_name() != 0 && answers_to(b, a.short_name())) return true;
  for (const char letter : a.short_aliases())
    if (answers_to(b, letter)) return true;
  return false;
}

// The first rule about names that the arguments of "c" break, each against every one before it.
Diagnostic compare_every_pair(const std::vector<Arg>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Arg& a = args[i];
    if (a.id().empty()) return {"an_argument_has_no_id", "c", a.id()};
    for (std::size_t j = 0; j < i; ++j) {
      if (a.id() == args[j].id()) return {"two_arguments_share_an_id", "c", a.id()};
      if (share_a_long_option(a, args[j])) return {"two_arguments_share_a_long_option", "c", a.id()};
      if (share_a_short_option(a, args[j])) return {"two_arguments_share_a_short_option", "c", a.id()};
    }
    if (answers_to(a, "help") || answers_to(a, 'h')) return {"the_help_option_is_built_in", "c", a.id()};
  }
  return {};
}

// The first rule about names that the subcommands of "c" break.
Diagnostic compare_every_pair(const std::vector<Command>& subs) {
  for (std::size_t i = 0; i < subs.size(); ++i) {
    const Command& s = subs[i];
    if (s.name() == "help") return {"the_help_subcommand_is_built_in", "c", s.name()};
    for (std::size_t j = 0; j < i; ++j) {
      if (subs[j].name() == s.name()) return {"two_subcommands_share_a_name", "c", s.name()};
      for (std::string_view alias : subs[j].aliases())
        if (alias == s.name()) return {"a_subcommand_name_is_an_alias_of_another", "c", s.name()};
      for (std::string_view alias : s.aliases()) {
        if (alias == subs[j].name()) return {"an_alias_is_already_taken", "c", alias};
        for (std::string_view other : subs[j].aliases())
          if (alias == other) return {"an_alias_is_already_taken", "c", alias};
      }
    }
  }
  return {};
}

// --- random declarations over few names ---

// Names and their lists, kept where the declarations can borrow them for as long as a test runs.
class Names {
 public:
  std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }
  std::span<const std::string_view> keep(std::vector<std::string_view> list) {
    return lists_.emplace_back(std::move(list));
  }

 private:
  std::deque<std::string> texts_;
  std::deque<std::vector<std::string_view>> lists_;
};

// One of `count` names ("n0", "n1", ...), now and then "help", "" or a longer one with the same
// first and last letters (which a hash must still tell apart).
std::string_view pick(std::mt19937& random, Names& names, int count) {
  const int k = static_cast<int>(random() % static_cast<unsigned>(count + 3));
  if (k == count) return "help";
  if (k == count + 1) return "";
  if (k == count + 2) return names.keep("n" + std::string(random() % 3 + 1, 'x') + "0");
  return names.keep("n" + std::to_string(k));
}
char pick_letter(std::mt19937& random) { return "abcdhxyz"[random() % 8]; }

std::vector<std::string_view> pick_some(std::mt19937& random, Names& names, int count) {
  std::vector<std::string_view> list;
  for (auto n = random() % 3; n > 0; --n) list.push_back(pick(random, names, count));
  return list;
}

Arg random_arg(std::mt19937& random, Names& names, int count) {
  // ids are rarely empty: an empty one ends the check at once
  std::string_view id = random() % 20 == 0 ? std::string_view() : pick(random, names, count);
  if (id.empty() && random() % 2 == 0) id = "id";
  Arg a(id.empty() ? id : names.keep("id-" + std::string(id)));
  if (random() % 3 != 0) a = a.long_name(pick(random, names, count));
  if (random() % 3 == 0) a = a.short_name(pick_letter(random));
  if (random() % 4 == 0) a = a.aliases(names.keep(pick_some(random, names, count)));
  if (random() % 4 == 0) a = a.visible_aliases(names.keep(pick_some(random, names, count)));
  if (random() % 4 == 0) {
    std::string letters;
    for (auto n = random() % 3; n > 0; --n) letters += pick_letter(random);
    a = a.short_aliases(names.keep(letters));
  }
  return a;
}

TEST(DeclarationChecks, NameTheFirstPairThatComparingEveryPairFinds) {
  std::mt19937 random(29);
  int broken = 0;
  for (int round = 0; round < 3000; ++round) {
    Names names;
    const int count = 3 + round % 40;  // few names: clashes are common; many: most pass
    std::vector<Arg> args;
    for (int n = static_cast<int>(random() % 12); n > 0; --n)
      args.push_back(random_arg(random, names, count));
    const Diagnostic expected = compare_every_pair(args);
    broken += expected.ok() ? 0 : 1;
    ASSERT_EQ(text(cli_parse::cmdline::validate(Command("c").args(args))), text(expected))
        << "round " << round;
  }
  // both sides of the rules were reached
  EXPECT_GT(broken, 500);
  EXPECT_LT(broken, 2500);
}

TEST(DeclarationChecks, NameTheFirstSubcommandsThatComparingEveryPairFinds) {
  std::mt19937 random(1000);
  int broken = 0;
  for (int round = 0; round < 3000; ++round) {
    Names names;
    const int count = 3 + round % 60;
    std::vector<Command> subs;
    for (int n = static_cast<int>(random() % 10); n > 0; --n) {
      std::string_view name = pick(random, names, count);
      if (name.empty() || (name == "help" && random() % 4 != 0)) name = "n0";
      Command s(name);
      if (random() % 2 == 0) s = s.aliases(names.keep(pick_some(random, names, count)));
      subs.push_back(s);
    }
    const Diagnostic expected = compare_every_pair(subs);
    broken += expected.ok() ? 0 : 1;
    ASSERT_EQ(text(cli_parse::cmdline::validate(Command("c").subcommands(subs))), text(expected))
        << "round " << round;
  }
  EXPECT_GT(broken, 500);
  EXPECT_LT(broken, 2500);
}

// --- large declarations ---

constexpr std::size_t kMany = 20000;

// `kMany` options "--o<N>" (id "o<N>"), the first 50 with a letter too ("-Z" is o49's), and one extra
// argument placed at `place`.
struct Large {
  Names names;
  std::vector<Arg> args;

  Large(const Arg& extra, std::size_t place) {
    for (std::size_t i = 0; i < kMany; ++i) {
      if (i == place) args.push_back(extra);
      const std::string_view name = names.keep("o" + std::to_string(i));
      Arg a = Arg(name).long_name(name);
      if (i < 50) a = a.short_name("abcdefgijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUWXYZ"[i]);
      args.push_back(a);
    }
    if (place >= kMany) args.push_back(extra);
  }
};

const std::string_view kTheLastAlias[] = {"x1", "x2", "o19999"};
const std::string_view kConflictLast[] = {"o0", "o19999"};
const std::string_view kConflictNone[] = {"o0", "o20000"};

struct Fault {
  const char* name;
  Arg extra;
  std::string_view rule;  // empty: none broken
  // Of two arguments that share a name, the later is named: the extra one, or the argument of the
  // table it shares the name with (`other`, at `other_place`) when placed before that.
  std::string_view other;
  std::size_t other_place;
};

TEST(DeclarationChecks, FindAFaultAnywhereInALargeTable) {
  const Fault faults[] = {
      {"the_same_id", Arg("o5").long_name("other"), "two_arguments_share_an_id", "o5", 5},
      {"the_same_long_option", Arg("x").long_name("o19999"), "two_arguments_share_a_long_option", "o19999",
       19999},
      {"an_alias_taken", Arg("x").long_name("x").visible_aliases(kTheLastAlias),
       "two_arguments_share_a_long_option", "o19999", 19999},
      {"the_same_letter", Arg("x").short_name('Z'), "two_arguments_share_a_short_option", "o49", 49},
      {"the_help_letter", Arg("x").long_name("x").short_aliases("Vh"), "the_help_option_is_built_in", "x", 0},
      {"a_conflict_with_the_last", Arg("x").long_name("x").conflicts_with_all(kConflictLast), "", "", 0},
      {"a_conflict_with_none", Arg("x").long_name("x").conflicts_with_all(kConflictNone),
       "a_conflict_names_an_undeclared_argument", "x", 0},
      {"a_new_name", Arg("x").long_name("o-19999"), "", "", 0},
  };
  for (const Fault& fault : faults) {
    for (const std::size_t place : {std::size_t{0}, kMany / 2, kMany}) {
      const Large large(fault.extra, place);
      const std::string_view subject = place > fault.other_place ? fault.extra.id() : fault.other;
      const std::string expected =
          fault.rule.empty() ? "ok"
                             : std::string(fault.rule) + " (in 'c', about '" + std::string(subject) + "')";
      EXPECT_EQ(text(cli_parse::cmdline::validate(Command("c").args(large.args))), expected)
          << fault.name << " at " << place;
    }
  }
}

TEST(DeclarationChecks, AnArgumentWithManyAliases) {
  Names names;
  std::vector<std::string_view> aliases;
  for (int i = 0; i < 5000; ++i) aliases.push_back(names.keep("alias-" + std::to_string(i)));
  const std::string_view taken[] = {"alias-4999"};
  const std::vector<Arg> apart{Arg("a").long_name("a").aliases(aliases), Arg("b").long_name("b")};
  const std::vector<Arg> clash{Arg("a").long_name("a").aliases(aliases),
                               Arg("b").long_name("b").aliases(taken)};
  EXPECT_EQ(text(cli_parse::cmdline::validate(Command("c").args(apart))), "ok");
  EXPECT_EQ(text(cli_parse::cmdline::validate(Command("c").args(clash))),
            "two_arguments_share_a_long_option (in 'c', about 'b')");
}

TEST(DeclarationChecks, FindAFaultAmongManySubcommands) {
  Names names;
  std::vector<Command> subs;
  for (std::size_t i = 0; i < kMany; ++i) {
    const std::string_view name = names.keep("s" + std::to_string(i));
    subs.push_back(Command(name).aliases(
        names.keep(std::vector<std::string_view>{names.keep("a" + std::string(name))})));
  }
  EXPECT_EQ(text(cli_parse::cmdline::validate(Command("c").subcommands(subs))), "ok");
  const std::string_view taken[] = {"as0"};
  subs.push_back(Command("last").aliases(taken));
  EXPECT_EQ(text(cli_parse::cmdline::validate(Command("c").subcommands(subs))),
            "an_alias_is_already_taken (in 'c', about 'as0')");
  subs.back() = Command("as19999");
  EXPECT_EQ(text(cli_parse::cmdline::validate(Command("c").subcommands(subs))),
            "a_subcommand_name_is_an_alias_of_another (in 'c', about 'as19999')");
}

}  // namespace
