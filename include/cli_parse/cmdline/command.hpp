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
// The lookups below are those help, manuals, completion and the checks use; a parse finds what they
// find, in a large table through tables of hashed names made once for it (lookup_cache.hpp).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ranges>
#include <span>
#include <string_view>
#include <type_traits>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/arg_group.hpp"
#include "cli_parse/cmdline/check_mark.hpp"
#include "cli_parse/cmdline/gnu_style.hpp"
#include "cli_parse/cmdline/lookup_cache.hpp"
#include "cli_parse/support/expected.hpp"

namespace cli_parse::cmdline {

class Matches;
class Error;
class Environment;
class Command;

namespace detail {
/// What reads response files (`Command::response_files`): defined apart, carried by programs using them.
struct ResponseFiles;
extern const ResponseFiles kResponseFiles;
/// What reads the values a command's prefix (`Command::env_prefix`) or a parse's files give: likewise.
struct OutsideValues;
extern const OutsideValues kOutsideValues;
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
/// Likewise: `name`, given as the default subcommand of `command`, names none of its subcommands.
constexpr void check_default_named(const Command& command, std::string_view name);
}  // namespace detail

class Command {
 private:
  // Defined before the setters that call it: clang 14 cannot evaluate a member template defined later.
  template <class M, class V>
  constexpr Command with(M Command::*member, V value) const noexcept {
    Command copy = *this;
    copy.*member = value;
    copy.checked_ = {};  // checked if made in a constant expression
    return copy;
  }
  // A copy with the table or text `value` in `data` and `size` (kept apart: see the members).
  template <class T, class V>
  constexpr Command with(const T* Command::*data, std::uint32_t Command::*size, V value) const noexcept {
    Command copy = with(data, value.data());
    copy.*size = size32(value.size());
    return copy;
  }
  template <class T, class V>
  constexpr Command with_checked(const T* Command::*data, std::uint32_t Command::*size, V value,
                                 detail::Setting setting) const noexcept {
    Command copy = with(data, size, value);
    detail::check_set(copy, setting);
    return copy;
  }
  template <class M, class V>
  constexpr Command with_checked(M Command::*member, V value, detail::Setting setting) const noexcept {
    Command copy = with(member, value);
    detail::check_set(copy, setting);
    return copy;
  }

 public:
  constexpr explicit Command(std::string_view name) noexcept
      : name_(name.data()), name_size_(size32(name.size())) {}
  // Defaulted after the class: libc++ 16 cannot copy a std::span<const Command> of an incomplete Command.
  constexpr Command(const Command& other) noexcept;
  constexpr Command& operator=(const Command& other) noexcept;

  // Builder: each setter returns a modified copy. Tables are borrowed and must outlive the command.
  constexpr Command about(std::string_view text) const noexcept {
    return with(&Command::about_, &Command::about_size_, text);
  }
  constexpr Command version(std::string_view text) const noexcept {
    Command c = with(&Command::version_, &Command::version_size_, text);
    detail::check_set(c, detail::Setting::Version);
    return c;
  }
  constexpr Command args(std::span<const Arg> table) const noexcept {
    Command c = with_checked(&Command::args_, &Command::args_size_, table, detail::Setting::Args);
    c.args_static_ = std::is_constant_evaluated();
    c.note_args();
    return c;
  }
  constexpr Command groups(std::span<const ArgGroup> table) const noexcept {
    Command c = with_checked(&Command::groups_, &Command::groups_size_, table, detail::Setting::Groups);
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
    Command c = with_checked(&Command::subcommands_, &Command::subcommands_size_, table,
                             detail::Setting::Subcommands);
    c.subcommands_static_ = std::is_constant_evaluated();
    c.note_args();  // (the defaults to check at run time include the subcommands')
    c.visible_aliases_below_ = false;
    for (const Command& sub : table)
      c.visible_aliases_below_ = c.visible_aliases_below_ || sub.visible_aliases_size_ != 0;
    return c;
  }
  /// The built-in help flag's long option and letter ("help", 'h' unless set), for a tool using `-h` for
  /// something else: another letter, none (0), or no help flag (both empty). Set before `args`.
  constexpr Command help_flag(std::string_view long_name, char letter = 0) const noexcept {
    BuiltinNames names = builtin_names_;
    names.help_long = long_name.data();
    names.help_long_size = size32(long_name.size());
    names.help_letter = letter;
    return with_checked(&Command::builtin_names_, names, detail::Setting::Args);
  }
  /// The built-in version flag's long option and letter ("version" and 'V' unless set), where the
  /// command has a version; both empty: none. Set before `args`.
  constexpr Command version_flag(std::string_view long_name, char letter = 0) const noexcept {
    BuiltinNames names = builtin_names_;
    names.version_long = long_name.data();
    names.version_long_size = size32(long_name.size());
    names.version_letter = letter;
    return with_checked(&Command::builtin_names_, names, detail::Setting::Args);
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
  /// Words read as getopt_long reads them (gnu_style.hpp): repeats harmless, `-o=x` the value `=x`.
  constexpr Command gnu_style(GnuStyle s = GnuStyle::On) const noexcept { return with(&Command::gnu_, s); }
  /// Hidden aliases: accepted wherever the name may stand, never listed; matches record the name.
  constexpr Command aliases(std::span<const std::string_view> names) const noexcept {
    return with(&Command::aliases_, &Command::aliases_size_, names);
  }
  /// Aliases accepted as the hidden ones are and listed beside the name in help ("[aliases: q]").
  constexpr Command visible_aliases(std::span<const std::string_view> names) const noexcept {
    return with(&Command::visible_aliases_, &Command::visible_aliases_size_, names);
  }
  /// What `--help` shows in place of the about text (`-h` shows the about text); lines may be broken
  /// with '\n', and a blank line parts paragraphs.
  constexpr Command long_about(std::string_view text) const noexcept {
    return with(&Command::long_about_, &Command::long_about_size_, text);
  }
  /// Text shown after the whole help (`-h` and `--help`), such as examples or where to read more.
  constexpr Command after_help(std::string_view text) const noexcept {
    return with(&Command::after_help_, &Command::after_help_size_, text);
  }
  /// What `--help` shows after the help in place of `after_help`: `-h` leaves it out.
  constexpr Command after_long_help(std::string_view text) const noexcept {
    return with(&Command::after_long_help_, &Command::after_long_help_size_, text);
  }
  /// The heading its parent's help lists it under ("Administration"), after those without one.
  constexpr Command help_heading(std::string_view heading) const noexcept {
    return with(&Command::heading_, &Command::heading_size_, heading);
  }
  /// Parsed as usual, left out of help listings.
  constexpr Command hidden(bool yes = true) const noexcept { return with(&Command::hidden_, yes); }
  /// Giving no subcommand is an error of kind MissingSubcommand.
  constexpr Command subcommand_required(bool yes = true) const noexcept {
    return with(&Command::subcommand_required_, yes);
  }
  /// A line naming no subcommand reads as naming `name`, marked "[default]" in help (after `subcommands`).
  constexpr Command default_subcommand(std::string_view name) const noexcept {
    std::uint16_t kept = kUndeclared;  // 1 + its place, where it is one of them
    for (std::uint32_t i = 0; i < subcommands_size_ && i + 1 < kExternal; ++i)
      if (subcommands_[i].name() == name && kept == kUndeclared) kept = static_cast<std::uint16_t>(i + 1);
    if (kept == kUndeclared) detail::check_default_named(*this, name);  // the rule names the word given
    return with_checked(&Command::default_sub_, kept, detail::Setting::Subcommands);
  }
  /// A word naming no subcommand names an external one, its `args` the words after it (`kExternal`).
  constexpr Command external_subcommands(bool on = true) const noexcept {
    return with(&Command::default_sub_, on ? kExternal : std::uint16_t{0});
  }
  /// With no arguments at all, the command answers with its help (winning over `subcommand_required`).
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
    Command c = with(&Command::env_prefix_, &Command::env_prefix_size_, prefix);
    c.outside_ = prefix.empty() ? nullptr : &detail::kOutsideValues;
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

  constexpr std::string_view name() const noexcept { return {name_, name_size_}; }
  constexpr std::string_view about() const noexcept { return {about_, about_size_}; }
  constexpr std::string_view version() const noexcept { return {version_, version_size_}; }
  constexpr std::span<const Arg> args() const noexcept { return {args_, args_size_}; }
  constexpr std::span<const ArgGroup> groups() const noexcept { return {groups_, groups_size_}; }
  constexpr std::span<const Command> subcommands() const noexcept {
    return {subcommands_, subcommands_size_};
  }
  constexpr std::span<const std::string_view> aliases() const noexcept { return {aliases_, aliases_size_}; }
  constexpr std::span<const std::string_view> visible_aliases() const noexcept {
    return {visible_aliases_, visible_aliases_size_};
  }
  constexpr std::string_view long_about() const noexcept { return {long_about_, long_about_size_}; }
  constexpr std::string_view after_help() const noexcept { return {after_help_, after_help_size_}; }
  constexpr std::string_view after_long_help() const noexcept {
    return {after_long_help_, after_long_help_size_};
  }
  constexpr std::string_view help_heading() const noexcept { return {heading_, heading_size_}; }
  /// Whether `name` is one of its aliases, hidden or visible.
  constexpr bool has_alias(std::string_view name) const noexcept {
    for (std::string_view alias : aliases())
      if (same_text(alias, name)) return true;
    for (std::string_view alias : visible_aliases())
      if (same_text(alias, name)) return true;
    return false;
  }
  constexpr bool is_hidden() const noexcept { return hidden_; }
  constexpr bool infers_long_options() const noexcept { return infer_longs_; }
  constexpr bool infers_subcommands() const noexcept { return infer_subcommands_; }
  constexpr GnuStyle syntax_style() const noexcept { return gnu_; }
  /// The built-in flags' names (`help_flag`, `version_flag`): empty and 0 where there is none.
  constexpr std::string_view help_long_name() const noexcept {
    return {builtin_names_.help_long, builtin_names_.help_long_size};
  }
  constexpr char help_letter() const noexcept { return builtin_names_.help_letter; }
  constexpr std::string_view version_long_name() const noexcept {
    return {builtin_names_.version_long, builtin_names_.version_long_size};
  }
  constexpr char version_letter() const noexcept { return builtin_names_.version_letter; }
  constexpr bool is_subcommand_required() const noexcept { return subcommand_required_; }
  constexpr std::string_view default_subcommand() const noexcept {
    return default_sub_ == 0 || default_sub_ >= kExternal ? "" : subcommands_[default_sub_ - 1].name();
  }
  constexpr std::uint16_t default_place() const noexcept { return default_sub_; }  // see the member
  static constexpr std::uint16_t kExternal = 0xFFFE, kUndeclared = 0xFFFF;
  constexpr bool takes_external_subcommands() const noexcept { return default_sub_ == kExternal; }
  constexpr bool is_help_if_empty() const noexcept { return help_if_empty_; }
  constexpr bool is_standalone() const noexcept { return standalone_; }
  constexpr std::string_view env_prefix() const noexcept { return {env_prefix_, env_prefix_size_}; }
  constexpr bool has_response_files() const noexcept { return response_files_ != nullptr; }
  /// What reads its response files, or null.
  constexpr const detail::ResponseFiles* response_file_reader() const noexcept { return response_files_; }
  /// What reads the values its prefix gives, or null (without a prefix).
  constexpr const detail::OutsideValues* outside_values() const noexcept { return outside_; }
  constexpr bool has_subcommands() const noexcept { return subcommands_size_ != 0; }
  /// Whether a subcommand is shown (not hidden). A command whose subcommands are all hidden is shown,
  /// and reads a word that names none of them, as a command without subcommands: no `[COMMAND]` in its
  /// usage, no Commands section and no `help` subcommand, an unknown word an unexpected argument.
  constexpr bool has_visible_subcommands() const noexcept {
    for (const Command& c : subcommands())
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
  /// Whether its tables, taken in a constant expression, keep what a parse hashes (lookup_cache.hpp).
  constexpr bool keeps_arg_names() const noexcept { return args_static_; }
  constexpr bool keeps_subcommand_names() const noexcept { return subcommands_static_; }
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
    for (const Arg& a : args())
      if (a.id() == id) return &a;
    return nullptr;
  }
  /// Whether an argument is declared with `id`. (A bool rather than a pointer for the compile-time
  /// checks: GCC cannot compare pointers in a constant expression that the undefined-behaviour
  /// sanitizer instruments.)
  constexpr bool declares(std::string_view id) const noexcept {
    for (const Arg& a : args())
      if (a.id() == id) return true;
    return false;
  }
  /// The argument whose long option is `name` (without its dashes), or null.
  constexpr const Arg* find_long(std::string_view name) const noexcept {
    for (const Arg& a : args())
      if (!a.long_name().empty() && same_text(a.long_name(), name)) return &a;
    return nullptr;
  }
  /// The argument whose short option is `letter`, or null.
  constexpr const Arg* find_short(char letter) const noexcept {
    for (const Arg& a : args())
      if (a.short_name() != 0 && a.short_name() == letter) return &a;
    return nullptr;
  }
  /// The `n`th positional argument (counting from 0), or null.
  constexpr const Arg* positional(std::size_t n) const noexcept {
    for (const Arg& a : args()) {
      if (!a.is_positional()) continue;
      if (n == 0) return &a;
      --n;
    }
    return nullptr;
  }
  /// The subcommand named `name` or carrying it as an alias, or null.
  constexpr const Command* find_subcommand(std::string_view name) const noexcept {
    for (const Command& c : subcommands())
      if (same_text(c.name(), name)) return &c;
    for (const Command& c : subcommands())
      for (std::string_view alias : c.aliases())
        if (same_text(alias, name)) return &c;
    if (visible_aliases_below_) {
      for (const Command& c : subcommands())
        for (std::string_view alias : c.visible_aliases())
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

  // What the parse reads of the arguments, worked out as they are set.
  constexpr void note_args() noexcept {
    arg_rules_ = false;
    arg_requirements_ = false;
    bool defaults = false;
    const Arg* const args = args_;  // indexed as a pointer: a step of constant evaluation
    for (std::size_t i = 0, count = args_size_; i < count && !(arg_rules_ && defaults && arg_requirements_);
         ++i) {
      arg_rules_ = arg_rules_ || args[i].has_conflicts() || !args[i].env().empty() ||
                   args[i].min_values() > 1 || args[i].splits_its_default();
      arg_requirements_ = arg_requirements_ || args[i].has_requirements();
      defaults = defaults || (args[i].has_default() && (!args[i].value_type().checked_at_compile_time ||
                                                        args[i].has_escaped_default()));
    }
    arg_rules_ = arg_rules_ || env_prefix_size_ != 0;
    line_rules_ = arg_rules_ || exclusive_group_ || has_requirements();
    note_defaults(defaults);
    note_size();
    check_mask_ = 0;
    if (args_size_ <= kManyArgs) {
      for (std::size_t i = 0, count = args_size_; i < count; ++i) {
        const bool checked = args[i].is_required() || !args[i].env().empty() || args[i].min_values() > 1 ||
                             args[i].splits_its_default();
        check_mask_ |= static_cast<std::uint32_t>(checked) << i;
      }
    }
  }
  constexpr void note_size() noexcept {
    many_names_ = args_size_ > kManyArgs || subcommands_size_ > kManySubcommands;
  }
  // `own`: whether an argument of this command has a default to check at run time.
  constexpr void note_defaults(bool own) noexcept {
    defaults_to_check_ = own;
    const Command* const subs = subcommands_;
    for (std::size_t i = 0, count = subcommands_size_; i < count && !defaults_to_check_; ++i)
      defaults_to_check_ = subs[i].defaults_to_check_;
  }

  // Equality of names and words, with the first letters compared before calling for the rest: among
  // the names of a command, most that are as long as the word differ there.
  static constexpr bool same_text(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
  }

  // A size kept in 32 bits: no declaration's table or text comes near 4 GiB.
  static constexpr std::uint32_t size32(std::size_t size) noexcept {
    if (size > UINT32_MAX) too_large();
    return static_cast<std::uint32_t>(size);
  }
  [[noreturn]] static void too_large() noexcept { std::abort(); }

  // Each table and text as where it begins and, apart, its size in 32 bits, so that a command takes
  // fewer bytes: a parse copies its root, and finds a subcommand by its place.
  // (The texts of its help beyond the about text, and its heading in its parent's, among them.)
  const char *name_ = nullptr, *about_ = nullptr, *version_ = nullptr, *env_prefix_ = nullptr;
  const char *long_about_ = nullptr, *after_help_ = nullptr, *after_long_help_ = nullptr, *heading_ = nullptr;
  const Arg* args_ = nullptr;
  const ArgGroup* groups_ = nullptr;
  const Command* subcommands_ = nullptr;
  const std::string_view *aliases_ = nullptr, *visible_aliases_ = nullptr;
  const detail::ResponseFiles* response_files_ = nullptr;
  const detail::OutsideValues* outside_ = nullptr;
  std::uint32_t name_size_ = 0, about_size_ = 0, version_size_ = 0, env_prefix_size_ = 0;
  std::uint32_t long_about_size_ = 0, after_help_size_ = 0, after_long_help_size_ = 0, heading_size_ = 0;
  std::uint32_t args_size_ = 0, groups_size_ = 0, subcommands_size_ = 0, aliases_size_ = 0,
                visible_aliases_size_ = 0;
  bool hidden_ = false, subcommand_required_ = false, help_if_empty_ = false, standalone_ = false;
  // The built-in flags' names.
  struct BuiltinNames {
    const char* help_long = "help";
    const char* version_long = "version";
    std::uint32_t help_long_size = 4;
    std::uint32_t version_long_size = 7;
    char help_letter = 'h';
    char version_letter = 'V';
  };
  BuiltinNames builtin_names_;
  bool infer_longs_ = false, infer_subcommands_ = false;
  bool exclusive_group_ = false, required_group_ = false, arg_requirements_ = false, arg_rules_ = false;
  bool line_rules_ = false;  // either of the two above
  bool many_names_ = false;
  std::uint32_t check_mask_ = 0;
  bool defaults_to_check_ = false;
  bool visible_aliases_below_ = false;  // a subcommand has visible aliases (looked up after the hidden)
  bool args_static_ = false, subcommands_static_ = false;  // taken in a constant expression
  detail::CheckMark checked_;
  GnuStyle gnu_ = GnuStyle::Off;
  std::uint16_t default_sub_ = 0;  // 1 + the default's place; kExternal, or kUndeclared (names none)
  detail::TableCache<detail::SubcommandTableIndex> table_cache_;
};

static_assert(sizeof(void*) != 8 || sizeof(Command) <= 256, "a command takes no more than 256 bytes");

constexpr Command::Command(const Command& other) noexcept = default;
constexpr Command& Command::operator=(const Command& other) noexcept = default;

constexpr Command detail::unchecked_args(Command command, std::span<const Arg> table) noexcept {
  command.args_ = table.data();
  command.args_size_ = Command::size32(table.size());
  command.note_args();
  return command;
}

}  // namespace cli_parse::cmdline

// The checks the setters call.
#include "cli_parse/cmdline/rules.hpp"
