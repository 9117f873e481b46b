#pragma once
// Declaration of a command: its arguments, argument groups and subcommands.
//
// A `Command` is a literal value that borrows its tables (arguments, groups, subcommands, aliases), which
// normally live in static storage. Building a command is therefore a handful of pointer copies, and a
// whole grammar can be a constant expression, checked as it is built: a declaration that breaks a rule
// (rules.hpp) does not compile. One built at run time is checked before its first parse in builds
// without NDEBUG.
//
//   namespace cl = cli_parse::cmdline;
//   constexpr cl::Arg kSearchArgs[] = {cl::Arg("term").required().help("What to look for")};
//   constexpr cl::Command kCommands[] = {
//       cl::Command("search").args(kSearchArgs).about("Search the package index"),
//   };
//   constexpr auto kRoot = cl::Command("pkgtool").version("0.1.0").subcommands(kCommands);
//
//   auto matches = kRoot.try_parse(words);  // Expected<Matches, Error>; never throws for bad input
//
// The lookups below are the ones help, manuals, completion and the checks find arguments and
// subcommands through; a parse finds what they find, in a large table through tables of hashed names
// made once for it (lookup_cache.hpp).

#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <string_view>
#include <type_traits>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/check_mark.hpp"
#include "cli_parse/cmdline/lookup_cache.hpp"
#include "cli_parse/support/expected.hpp"

namespace cli_parse::cmdline {

class Matches;
class Error;
class Environment;
class Command;

namespace detail {
/// What reads response files (`Command::response_files`): defined where it is, so that only a program
/// that turns them on carries it.
struct ResponseFiles;
extern const ResponseFiles kResponseFiles;
/// `root` with its response files off (and what was checked of it kept).
Command without_response_files(const Command& root) noexcept;
/// `command` with the arguments `table`, their rules not checked: for the record layer, which checks a
/// record's table itself (record/declaration.hpp) to name the field that breaks a rule.
constexpr Command unchecked_args(Command command, std::span<const Arg> table) noexcept;
/// The parts of a declaration whose setters check what they complete (rules.hpp).
enum class Setting : std::uint8_t { Args, Groups, Version, Subcommands };
/// In a constant expression, checks the rules that setting `setting` of `command` completes; nothing at
/// run time. Defined in rules.hpp, which this header includes at its end.
constexpr void check_set(const Command& command, Setting setting);
}  // namespace detail

/// A named set of argument ids. With `multiple` false, at most one member may be given.
struct ArgGroup {
  std::string_view name;
  std::span<const std::string_view> members;
  bool multiple = true;
  /// At least one member must be given (exactly one, where the group does not admit several).
  bool required = false;

  constexpr bool has(std::string_view id) const noexcept {
    for (std::string_view member : members)
      if (member == id) return true;
    return false;
  }
};

class Command {
 private:
  // Defined before the setters that call it: clang 14 cannot evaluate a member template in a constant
  // expression that it reaches before the template's definition.
  template <class M, class V>
  constexpr Command with(M Command::*member, V value) const noexcept {
    Command copy = *this;
    copy.*member = value;
    copy.checked_ = {};  // checked if made in a constant expression
    return copy;
  }
  template <class M, class V>
  constexpr Command with_checked(M Command::*member, V value, detail::Setting setting) const noexcept {
    Command copy = with(member, value);
    detail::check_set(copy, setting);
    return copy;
  }

 public:
  constexpr explicit Command(std::string_view name) noexcept : name_(name) {}
  // Defaulted after the class: LLVM's libc++ 16 cannot work out a copy of std::span<const Command>
  // while Command is incomplete.
  constexpr Command(const Command& other) noexcept;
  constexpr Command& operator=(const Command& other) noexcept;

  // Builder: each setter returns a modified copy. Tables are borrowed and must outlive the command.
  constexpr Command about(std::string_view text) const noexcept { return with(&Command::about_, text); }
  constexpr Command version(std::string_view text) const noexcept {
    return with_checked(&Command::version_, text, detail::Setting::Version);
  }
  constexpr Command args(std::span<const Arg> table) const noexcept {
    Command c = with_checked(&Command::args_, table, detail::Setting::Args);
    c.note_args();
    return c;
  }
  constexpr Command groups(std::span<const ArgGroup> table) const noexcept {
    Command c = with_checked(&Command::groups_, table, detail::Setting::Groups);
    c.exclusive_group_ = false;
    c.required_group_ = false;
    for (const ArgGroup& g : table) {
      c.exclusive_group_ = c.exclusive_group_ || !g.multiple;
      c.required_group_ = c.required_group_ || g.required;
    }
    c.line_rules_ = c.arg_rules_ || c.exclusive_group_ || c.has_requirements();
    return c;
  }
  constexpr Command subcommands(std::span<const Command> table) const noexcept {
    Command c = with_checked(&Command::subcommands_, table, detail::Setting::Subcommands);
    c.note_args();  // (the defaults to check at run time include the subcommands')
    c.visible_aliases_below_ = false;
    for (const Command& sub : table)
      c.visible_aliases_below_ = c.visible_aliases_below_ || !sub.visible_aliases_.empty();
    return c;
  }
  /// The built-in help flag's long option and letter ("help" and 'h' unless set), for a tool that
  /// uses `-h` for something else: another letter, none (0), or no help flag at all (both empty). Set
  /// before `args`, whose check reads it.
  constexpr Command help_flag(std::string_view long_name, char letter = 0) const noexcept {
    return with_checked(
        &Command::builtin_names_,
        BuiltinNames{long_name, letter, builtin_names_.version_long, builtin_names_.version_letter},
        detail::Setting::Args);
  }
  /// The built-in version flag's long option and letter ("version" and 'V' unless set), where the
  /// command has a version; both empty: none. Set before `args`.
  constexpr Command version_flag(std::string_view long_name, char letter = 0) const noexcept {
    return with_checked(&Command::builtin_names_,
                        BuiltinNames{builtin_names_.help_long, builtin_names_.help_letter, long_name, letter},
                        detail::Setting::Args);
  }
  /// A long option may be given by an unambiguous beginning of its name (`--verb` for `--verbose`);
  /// one that begins several is an error listing them. Off unless set; set, it holds below too.
  constexpr Command infer_long_options(bool yes = true) const noexcept {
    return with(&Command::infer_longs_, yes);
  }
  /// A subcommand may be named by an unambiguous beginning of its name or an alias (`bu` for
  /// `build`); one that begins several is an error listing them. Off unless set; set, it holds below.
  constexpr Command infer_subcommands(bool yes = true) const noexcept {
    return with(&Command::infer_subcommands_, yes);
  }
  /// Hidden aliases: accepted wherever the name may stand, never listed; matches record the name.
  constexpr Command aliases(std::span<const std::string_view> names) const noexcept {
    return with(&Command::aliases_, names);
  }
  /// Aliases accepted as the hidden ones are and listed beside the name in help ("[aliases: q]").
  constexpr Command visible_aliases(std::span<const std::string_view> names) const noexcept {
    return with(&Command::visible_aliases_, names);
  }
  /// What `--help` shows in place of the about text (`-h` shows the about text); lines may be broken
  /// with '\n', and a blank line parts paragraphs.
  constexpr Command long_about(std::string_view text) const noexcept {
    return with_text(&HelpTexts::long_about, text);
  }
  /// Text shown after the whole help (`-h` and `--help`), such as examples or where to read more.
  constexpr Command after_help(std::string_view text) const noexcept {
    return with_text(&HelpTexts::after_help, text);
  }
  /// What `--help` shows after the help in place of `after_help`: `-h` leaves it out.
  constexpr Command after_long_help(std::string_view text) const noexcept {
    return with_text(&HelpTexts::after_long_help, text);
  }
  /// The heading its parent's help lists it under, with the other subcommands of that heading, after
  /// the "Commands:" of those without one ("Administration").
  constexpr Command help_heading(std::string_view heading) const noexcept {
    return with_text(&HelpTexts::heading, heading);
  }
  /// Parsed as usual, left out of help listings.
  constexpr Command hidden(bool yes = true) const noexcept { return with(&Command::hidden_, yes); }
  /// Giving no subcommand is an error of kind MissingSubcommand.
  constexpr Command subcommand_required(bool yes = true) const noexcept {
    return with(&Command::subcommand_required_, yes);
  }
  /// Invoked with no arguments at all, the command answers with its help (this wins over
  /// `subcommand_required`).
  constexpr Command help_if_empty(bool yes = true) const noexcept {
    return with(&Command::help_if_empty_, yes);
  }
  /// Once chosen, the command line is this command's alone: the commands above it are not finished
  /// (their required arguments, minimum counts, environment variables and defaults are left alone), so
  /// that it can be given below a command whose own requirements it has nothing to do with, such as the
  /// commands a program adds to complete and document itself (tooling.hpp).
  constexpr Command standalone(bool yes = true) const noexcept { return with(&Command::standalone_, yes); }
  /// Each of the command's options that has no environment variable of its own (`Arg::env`) takes the
  /// variable `prefix` and its long name, in upper case with each `-` made `_` (`.env_prefix("LOGQ_")`:
  /// `--retry-delay` reads `LOGQ_RETRY_DELAY`), shown in help like any other (variable_of,
  /// environment.hpp). The options of its subcommands keep their own.
  constexpr Command env_prefix(std::string_view prefix) const noexcept {
    Command c = with(&Command::env_prefix_, prefix);
    c.note_args();
    return c;
  }
  /// Set on the root, a word `@FILE` of the command line is replaced by the words of FILE before it is
  /// parsed: words are separated by whitespace, and single and double quotes and backslashes are read
  /// as GCC reads them (`'a b'`, `"a b"` and `a\ b` are one word); a file may name others, up to a
  /// depth of 16, and one that names itself, directly or not, is an error; after `--`, a word that
  /// begins with `@` is a plain word, and so is `@` alone. A file that cannot be read is an error (of
  /// kind InvalidFile) that names it, and the line for one that is not well-formed. The words read live
  /// as long as the parse's matches. Completion reads the files too. A command line that begins with a
  /// standalone command (the tooling's, tooling.hpp) is taken as it is.
  constexpr Command response_files(bool yes = true) const noexcept {
    return with(&Command::response_files_, yes ? &detail::kResponseFiles : nullptr);
  }

  constexpr std::string_view name() const noexcept { return name_; }
  constexpr std::string_view about() const noexcept { return about_; }
  constexpr std::string_view version() const noexcept { return version_; }
  constexpr std::span<const Arg> args() const noexcept { return args_; }
  constexpr std::span<const ArgGroup> groups() const noexcept { return groups_; }
  constexpr std::span<const Command> subcommands() const noexcept { return subcommands_; }
  constexpr std::span<const std::string_view> aliases() const noexcept { return aliases_; }
  constexpr std::span<const std::string_view> visible_aliases() const noexcept { return visible_aliases_; }
  constexpr std::string_view long_about() const noexcept { return texts_.long_about; }
  constexpr std::string_view after_help() const noexcept { return texts_.after_help; }
  constexpr std::string_view after_long_help() const noexcept { return texts_.after_long_help; }
  constexpr std::string_view help_heading() const noexcept { return texts_.heading; }
  /// Whether `name` is one of its aliases, hidden or visible.
  constexpr bool has_alias(std::string_view name) const noexcept {
    for (std::string_view alias : aliases_)
      if (same_text(alias, name)) return true;
    for (std::string_view alias : visible_aliases_)
      if (same_text(alias, name)) return true;
    return false;
  }
  constexpr bool is_hidden() const noexcept { return hidden_; }
  constexpr bool infers_long_options() const noexcept { return infer_longs_; }
  constexpr bool infers_subcommands() const noexcept { return infer_subcommands_; }
  /// The built-in flags' names (`help_flag`, `version_flag`): empty and 0 where there is none.
  constexpr std::string_view help_long_name() const noexcept { return builtin_names_.help_long; }
  constexpr char help_letter() const noexcept { return builtin_names_.help_letter; }
  constexpr std::string_view version_long_name() const noexcept { return builtin_names_.version_long; }
  constexpr char version_letter() const noexcept { return builtin_names_.version_letter; }
  constexpr bool is_subcommand_required() const noexcept { return subcommand_required_; }
  constexpr bool is_help_if_empty() const noexcept { return help_if_empty_; }
  constexpr bool is_standalone() const noexcept { return standalone_; }
  constexpr std::string_view env_prefix() const noexcept { return env_prefix_; }
  constexpr bool has_response_files() const noexcept { return response_files_ != nullptr; }
  /// What reads its response files, or null.
  constexpr const detail::ResponseFiles* response_file_reader() const noexcept { return response_files_; }
  constexpr bool has_subcommands() const noexcept { return !subcommands_.empty(); }
  /// Whether a subcommand is shown (not hidden). A command whose subcommands are all hidden is shown,
  /// and reads a word that names none of them, as a command without subcommands: no `[COMMAND]` in its
  /// usage, no Commands section and no `help` subcommand, an unknown word an unexpected argument.
  constexpr bool has_visible_subcommands() const noexcept {
    for (const Command& c : subcommands_)
      if (!c.hidden_) return true;
    return false;
  }
  /// Whether a group of the command admits a single member.
  constexpr bool has_exclusive_group() const noexcept { return exclusive_group_; }
  /// Whether an argument asks for others, or is required according to others (`Arg::requires_arg`,
  /// `required_unless`, `required_if`), or a group must have a member given.
  constexpr bool has_requirements() const noexcept { return arg_requirements_ || required_group_; }
  /// Whether the command's arguments ask more of a command line than being given or not: an argument
  /// names a conflict, an environment variable (its own, or the command's prefix), a minimum count or a
  /// requirement, or has a default of several values, or a group admits a single member or needs one.
  constexpr bool has_line_rules() const noexcept { return line_rules_; }
  /// Whether the command has so many arguments or subcommands that a parse looks their names up in
  /// tables made for them (lookup_cache.hpp) rather than in order.
  constexpr bool has_many_names() const noexcept { return many_names_; }
  /// Past how many arguments, or subcommands, a command has many names.
  static constexpr std::size_t kManyArgs = 32;
  static constexpr std::size_t kManySubcommands = 16;
  /// The arguments that finishing the command's level looks at, one bit each by place, where it has
  /// few (`has_many_names` false): those required, read from the environment or needing several
  /// values. (The others need nothing when they are absent.)
  constexpr std::uint32_t check_mask() const noexcept { return check_mask_; }
  /// Whether the command, or one below it, has a default of a type whose words cannot be checked at
  /// compile time: it is checked before the first parse, in every build.
  constexpr bool has_defaults_to_check() const noexcept { return defaults_to_check_; }

  /// The argument declared with `id`, or null.
  constexpr const Arg* find_arg(std::string_view id) const noexcept {
    for (const Arg& a : args_)
      if (a.id() == id) return &a;
    return nullptr;
  }
  /// Whether an argument is declared with `id`. (A bool rather than a pointer for the compile-time
  /// checks: GCC cannot compare pointers in a constant expression that the undefined-behaviour
  /// sanitizer instruments.)
  constexpr bool declares(std::string_view id) const noexcept {
    for (const Arg& a : args_)
      if (a.id() == id) return true;
    return false;
  }
  /// The argument whose long option is `name` (without its dashes), or null.
  constexpr const Arg* find_long(std::string_view name) const noexcept {
    for (const Arg& a : args_)
      if (!a.long_name().empty() && same_text(a.long_name(), name)) return &a;
    return nullptr;
  }
  /// The argument whose short option is `letter`, or null.
  constexpr const Arg* find_short(char letter) const noexcept {
    for (const Arg& a : args_)
      if (a.short_name() != 0 && a.short_name() == letter) return &a;
    return nullptr;
  }
  /// The `n`th positional argument (counting from 0), or null.
  constexpr const Arg* positional(std::size_t n) const noexcept {
    for (const Arg& a : args_) {
      if (!a.is_positional()) continue;
      if (n == 0) return &a;
      --n;
    }
    return nullptr;
  }
  /// The subcommand named `name` or carrying it as an alias, or null.
  constexpr const Command* find_subcommand(std::string_view name) const noexcept {
    for (const Command& c : subcommands_)
      if (same_text(c.name_, name)) return &c;
    for (const Command& c : subcommands_)
      for (std::string_view alias : c.aliases_)
        if (same_text(alias, name)) return &c;
    if (visible_aliases_below_) {
      for (const Command& c : subcommands_)
        for (std::string_view alias : c.visible_aliases_)
          if (same_text(alias, name)) return &c;
    }
    return nullptr;
  }

  /// Where a parse keeps the tables it looks the names of a large table of subcommands that begins with
  /// this command up in (lookup_cache.hpp).
  constexpr const detail::TableCache<detail::SubcommandTableIndex>& table_cache() const noexcept {
    return table_cache_;
  }

  /// Parses `words`; the first word is the program name and is not parsed. The matches borrow from
  /// `words` and from this command's tables. Help and version requests come back as errors of kinds
  /// DisplayHelp and DisplayVersion; an error is rendered only when it is shown (`Error::render`).
  /// In a build of the library without NDEBUG, a command built at run time is checked before its first
  /// parse: a declaration that breaks a rule throws `DeclarationError` (validate.hpp), a fault of the
  /// program rather than of the words. In every build, the defaults that could not be checked at compile
  /// time (`has_defaults_to_check`) are checked before the first parse, and one that does not parse
  /// throws `DeclarationError` too.
  support::Expected<Matches, Error> try_parse(std::span<const std::string_view> words) const;
  /// `try_parse` with the values of arguments declared with an environment variable looked up in
  /// `environment` rather than the process's (which must outlive the matches).
  support::Expected<Matches, Error> try_parse(std::span<const std::string_view> words,
                                              const Environment& environment) const;
  /// The matches would borrow from words that are gone by the time they are read: a container of
  /// words must outlive the parse's matches, so a temporary one is refused at compile time.
  template <class Words>
  requires(!std::is_lvalue_reference_v<Words> &&
           !std::ranges::borrowed_range<Words>) void try_parse(Words&& words) const = delete;
  template <class Words>
  requires(!std::is_lvalue_reference_v<Words> &&
           !std::ranges::borrowed_range<Words>) void try_parse(Words&& words,
                                                               const Environment& environment) const = delete;

 private:
  friend constexpr Command detail::unchecked_args(Command command, std::span<const Arg> table) noexcept;
  friend Command detail::without_response_files(const Command& root) noexcept;

  // The texts of its help beyond the about text, and its heading in its parent's.
  struct HelpTexts {
    std::string_view long_about;
    std::string_view after_help;
    std::string_view after_long_help;
    std::string_view heading;
  };
  constexpr Command with_text(std::string_view HelpTexts::*member, std::string_view text) const noexcept {
    Command copy = with(&Command::texts_, texts_);
    copy.texts_.*member = text;
    return copy;
  }

  // What the parse reads of the arguments, worked out as they are set.
  constexpr void note_args() noexcept {
    arg_rules_ = false;
    arg_requirements_ = false;
    bool defaults = false;
    const Arg* const args = args_.data();  // indexed as a pointer: a step of constant evaluation
    for (std::size_t i = 0, count = args_.size(); i < count && !(arg_rules_ && defaults && arg_requirements_);
         ++i) {
      arg_rules_ = arg_rules_ || args[i].has_conflicts() || !args[i].env().empty() ||
                   args[i].min_values() > 1 || args[i].splits_its_default();
      arg_requirements_ = arg_requirements_ || args[i].has_requirements();
      defaults = defaults || (args[i].has_default() && (!args[i].value_type().checked_at_compile_time ||
                                                        args[i].has_escaped_default()));
    }
    arg_rules_ = arg_rules_ || !env_prefix_.empty();
    line_rules_ = arg_rules_ || exclusive_group_ || has_requirements();
    note_defaults(defaults);
    note_size();
    check_mask_ = 0;
    if (args_.size() <= kManyArgs) {
      for (std::size_t i = 0, count = args_.size(); i < count; ++i) {
        const bool checked = args[i].is_required() || !args[i].env().empty() || args[i].min_values() > 1 ||
                             args[i].splits_its_default();
        check_mask_ |= static_cast<std::uint32_t>(checked) << i;
      }
    }
  }
  constexpr void note_size() noexcept {
    many_names_ = args_.size() > kManyArgs || subcommands_.size() > kManySubcommands;
  }
  // `own`: whether an argument of this command has a default to check at run time.
  constexpr void note_defaults(bool own) noexcept {
    defaults_to_check_ = own;
    const Command* const subs = subcommands_.data();
    for (std::size_t i = 0, count = subcommands_.size(); i < count && !defaults_to_check_; ++i)
      defaults_to_check_ = subs[i].defaults_to_check_;
  }

  // Equality of names and words, with the first letters compared before calling for the rest: among
  // the names of a command, most that are as long as the word differ there.
  static constexpr bool same_text(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
  }

  std::string_view name_;
  std::string_view about_;
  std::string_view version_;
  std::span<const Arg> args_;
  std::span<const ArgGroup> groups_;
  std::span<const Command> subcommands_;
  std::span<const std::string_view> aliases_;
  std::span<const std::string_view> visible_aliases_;
  HelpTexts texts_;
  std::string_view env_prefix_;
  const detail::ResponseFiles* response_files_ = nullptr;
  bool hidden_ = false;
  bool subcommand_required_ = false;
  bool help_if_empty_ = false;
  bool standalone_ = false;
  // The built-in flags' names.
  struct BuiltinNames {
    std::string_view help_long = "help";
    char help_letter = 'h';
    std::string_view version_long = "version";
    char version_letter = 'V';
  };
  BuiltinNames builtin_names_;
  bool infer_longs_ = false;
  bool infer_subcommands_ = false;
  bool exclusive_group_ = false;
  bool required_group_ = false;
  bool arg_requirements_ = false;
  bool arg_rules_ = false;
  bool line_rules_ = false;  // either of the two above
  bool many_names_ = false;
  std::uint32_t check_mask_ = 0;
  bool defaults_to_check_ = false;
  bool visible_aliases_below_ = false;  // a subcommand has visible aliases (looked up after the hidden)
  detail::CheckMark checked_;
  detail::TableCache<detail::SubcommandTableIndex> table_cache_;
};

constexpr Command::Command(const Command& other) noexcept = default;
constexpr Command& Command::operator=(const Command& other) noexcept = default;

constexpr Command detail::unchecked_args(Command command, std::span<const Arg> table) noexcept {
  command.args_ = table;
  command.note_args();
  return command;
}

}  // namespace cli_parse::cmdline

// The checks the setters call.
#include "cli_parse/cmdline/rules.hpp"
