#pragma once
// What a program on the parser needs to complete itself in bash, zsh, fish and elvish and to document
// itself, in one call: `with_tooling<kRoot>()` is the program's root with hidden commands added that
// answer its completion scripts' requests, print those scripts, write its man pages and print its
// Markdown reference, all for the program's own name; `run_tooling` runs the one chosen, if any.
//
//   namespace cl = cli_parse::cmdline;
//   constexpr cl::Command kRoot = cl::Command("pkgtool").about("A small package manager").subcommands(kSubs);
//
//   int main(int argc, char** argv) {
//     auto parsed = cl::parse_or_exit<kRoot>(argc, argv);  // help, errors and tooling: shown, exited
//     return run(parsed.matches);  // the program's own work, on the matches of its own command line
//   }
//
// which is, step by step (report.hpp):
//
//     const cli_parse::support::CommandLine words(argc, argv);  // UTF-8 on every system
//     auto parsed = cl::with_tooling<kRoot>().try_parse(words);
//     if (!parsed) return cl::report_error(parsed.error());
//     if (const std::optional<int> status = cl::run_tooling(kRoot, *parsed)) return *status;
//
// The root may be declared in any way that makes it a constant (a `constexpr Command` with static
// storage, built with the setters or by a record layer); its name must be a script name (below), or
// the call does not compile. The commands added, each hidden (help, usage, manuals, completion and
// suggestions leave them out):
//
//   pkgtool __generate bash > ~/.local/share/bash-completion/completions/pkgtool
//   pkgtool __generate zsh > ~/.zfunc/_pkgtool          # a directory of $fpath
//   pkgtool __generate fish > ~/.config/fish/completions/pkgtool.fish
//   pkgtool __generate elvish > ~/.config/elvish/lib/pkgtool.elv   # then `use pkgtool` in rc.elv
//   pkgtool __generate man ~/.local/share/man/man1      # pkgtool.1, pkgtool-install.1, ...
//   pkgtool __generate reference > docs/cli.md
//   pkgtool __complete pkgtool WORDS...                  # what the scripts run on Tab
//   pkgtool __completeNoDesc pkgtool WORDS...            # the same without descriptions (bash)
//
// Each is standalone (Command::standalone): the root's required arguments do not stand in its way. A
// root that declares a subcommand of one of these names does not compile (two subcommands share a name).
// Everything else the program gets is its own: its command lines parse, show and fail as they would
// with `kRoot` itself (a root without subcommands keeps none for what it shows and reads; one that
// requires a subcommand or shows its help when invoked with nothing still does). The scripts, the man
// pages and the reference describe `kRoot`.
//
// A program may instead give another program's tooling visibly, as a program of its own:
// `tooling_program<"pkgtool-completions", "pkgtool">()` is the root of `pkgtool-completions
// bash|zsh|fish|elvish|man DIR|reference` (and the hidden `__complete` and `__completeNoDesc`), run with
// `run_tooling_program(pkgtool_root, matches)`; its scripts ask `pkgtool-completions`.
//
// The shells are the rows of one table, shells.def (`kShells` below): a shell's command, its help and
// its script come from its row and its template (src/cmdline/completion_scripts/completion.NAME), filled
// in with the program's name, the command that answers its requests, and names derived from the
// program's. The shell functions of bash and fish keep its letters and digits and write every other
// character as `_` and its two hexadecimal digits (`my-tool.v2` → `_my_2dtool_2ev2`), so that no two
// programs' names make one function name; zsh's is `_<program>` (the name of its file in $fpath, which
// zsh requires); elvish's completer is keyed by the program's name itself. Each script appends its
// requests and their answers to the file named by the variable `<PROGRAM>_COMPLETION_LOG`, the name in
// upper case with each character other than a letter or digit made `_` (`MY_TOOL_V2_COMPLETION_LOG`; `_`
// in front of one that would begin with a digit): a debugging aid, which programs whose names differ
// only there share (each entry names the program).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/report.hpp"
#include "cli_parse/cmdline/value_parser.hpp"
#include "cli_parse/support/expected.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace cli_parse::cmdline {

/// A shell that the tooling commands write a completion script for: one per row of shells.def, in its
/// order.
enum class Shell : std::uint8_t {
#define CLI_PARSE_SHELL(id, name, file, directory, about) id,
#include "cli_parse/cmdline/shells.def"
#undef CLI_PARSE_SHELL
};

namespace detail {
// The templates of the scripts, built into the library (src/cmdline/completion_scripts/).
#define CLI_PARSE_SHELL(id, name, file, directory, about) extern const std::string_view k##id##Template;
#include "cli_parse/cmdline/shells.def"
#undef CLI_PARSE_SHELL
}  // namespace detail

/// What the tooling commands know of a shell: its row of shells.def.
struct ShellRow {
  Shell shell;
  std::string_view name;       ///< the command that prints its script ("bash")
  std::string_view file;       ///< the script's file name where the shell looks for it; @PROGRAM@ the program
  std::string_view directory;  ///< where the shell looks for installed programs' scripts, under share/
  std::string_view about;      ///< the command's about text; @PROGRAM@ the program
  const std::string_view* script_template;  ///< what completion_script fills in

  /// `file` for the program `program` ("_pkgtool").
  std::string file_for(std::string_view program) const;
};

/// Every shell, in the order of `Shell`.
inline constexpr ShellRow kShells[] = {
#define CLI_PARSE_SHELL(id, name, file, directory, about) \
  {Shell::id, #name, file, directory, about, &detail::k##id##Template},
#include "cli_parse/cmdline/shells.def"
#undef CLI_PARSE_SHELL
};

/// The row of `shell`.
constexpr const ShellRow& shell_row(Shell shell) noexcept { return kShells[static_cast<std::size_t>(shell)]; }

/// Whether `name` can stand in a completion script as a command's name, as it is: ASCII letters,
/// digits, `_`, `.`, `+` and `-`, not beginning with `-` (which the shells' commands would take for an
/// option).
constexpr bool is_script_name(std::string_view name) noexcept {
  if (name.empty() || name.front() == '-') return false;
  for (const char c : name) {
    const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit && c != '_' && c != '.' && c != '+' && c != '-') return false;
  }
  return true;
}

/// What a completion script holds beyond what every program's does.
struct ScriptParts {
  bool value_hints = false;  ///< the shell's own names for hinted values (Arg::value_hint)
};

/// The parts that the script of `root` needs: value hints where an argument of it, or of a command
/// below it, has a value hint other than file names.
ScriptParts script_parts(const Command& root);

/// The completion script of `shell` for the program `program`, whose completion requests
/// (`COMMAND __complete PROGRAM WORDS...`) the command `command` answers: `program` itself, or a
/// program that gives its tooling; with the `parts` its program needs (`script_parts`). The error says
/// which name is not a script name.
support::Expected<std::string, std::string> completion_script(Shell shell, std::string_view program,
                                                              std::string_view command,
                                                              ScriptParts parts = {});

/// Runs the tooling command that `matches` (of `with_tooling<program>()`) chose, for `program`, the root
/// without it: prints a script, the reference or the completion answer, or writes the man pages, and
/// gives the exit status (the rule of report.hpp). Nothing when the program's own command line was
/// parsed: the matches are left as they were.
std::optional<int> run_tooling(const Command& program, Matches& matches,
                               const ReportStreams& streams = ReportStreams::standard());

/// Runs the command that `matches` (of `tooling_program<Name, Program>()`) chose, for `program`, the
/// root of the program named `Program`. The exit status.
int run_tooling_program(const Command& program, Matches& matches,
                        const ReportStreams& streams = ReportStreams::standard());

namespace detail {

/// The directory that man pages are written into: any name but the empty one, which would be the
/// working directory ("man $MANDIR" with the variable unset).
struct ManDirectory {
  std::filesystem::path path;
};
bool cli_parse_value(std::string_view text, ManDirectory& directory, std::string& error);

/// The pieces joined, in static storage.
template <support::FixedString... Pieces>
struct Joined {
  static constexpr std::size_t kSize = (std::size_t{0} + ... + Pieces.view().size());
  static constexpr std::array<char, kSize + 1> kChars = [] {
    std::array<char, kSize + 1> out{};
    std::size_t at = 0;
    (
        [&] {
          for (const char c : Pieces.view()) out[at++] = c;
        }(),
        ...);
    return out;
  }();
  static constexpr std::string_view view() noexcept { return {kChars.data(), kSize}; }
};

/// A constant's name as a template argument.
template <const Command& Root>
inline constexpr auto kNameOf = [] {
  constexpr std::string_view name = Root.name();
  char chars[name.size() + 1]{};
  for (std::size_t i = 0; i < name.size(); ++i) chars[i] = name[i];
  return support::FixedString<name.size() + 1>(chars);
}();

inline constexpr std::string_view kGenerateName = "__generate";
inline constexpr std::string_view kCompleteName = "__complete";
inline constexpr std::string_view kCompleteNoDescName = "__completeNoDesc";

/// The places of the tooling commands: a script per shell (at its place in `kShells`), `man`,
/// `reference`, then the hidden entries of the scripts. `__generate` has the visible ones.
inline constexpr std::size_t kShellCount = std::size(kShells);
inline constexpr std::size_t kManCommand = kShellCount;
inline constexpr std::size_t kReferenceCommand = kShellCount + 1;
inline constexpr std::size_t kVisibleCommands = kShellCount + 2;
inline constexpr std::size_t kCompleteCommand = kVisibleCommands;
inline constexpr std::size_t kCompleteNoDescCommand = kVisibleCommands + 1;
inline constexpr std::size_t kToolingCommands = kVisibleCommands + 2;

/// "@PROGRAM@" in `text`, which names the program in a shell's texts (shells.def).
inline constexpr std::string_view kProgramToken = "@PROGRAM@";

/// The size of `text` with `program` in place of each kProgramToken; with `out`, written there too.
constexpr std::size_t fill_program(std::string_view text, std::string_view program, char* out = nullptr) {
  std::size_t size = 0;
  for (std::size_t at = 0; at < text.size();) {
    // (The first character compared before the rest: evaluated as a constant, in every program that
    // has tooling, a view made at each character is what this costs.)
    if (text[at] == kProgramToken[0] && text.compare(at, kProgramToken.size(), kProgramToken) == 0) {
      for (const char c : program) {
        if (out != nullptr) out[size] = c;
        ++size;
      }
      at += kProgramToken.size();
    } else {
      if (out != nullptr) out[size] = text[at];
      ++size;
      ++at;
    }
  }
  return size;
}

/// The about text of the shell at `Row` of `kShells` for the program named `Program`, in static storage.
template <std::size_t Row, support::FixedString Program>
struct ShellAbout {
  static constexpr std::string_view kText = kShells[Row].about;
  static constexpr std::size_t kSize = fill_program(kText, Program.view());
  static constexpr std::array<char, kSize + 1> kChars = [] {
    std::array<char, kSize + 1> out{};
    fill_program(kText, Program.view(), out.data());
    return out;
  }();
  static constexpr std::string_view view() noexcept { return {kChars.data(), kSize}; }
};

inline constexpr Arg kManArgs[] = {
    Arg("dir").value_name("DIR").required(true).value_type<ManDirectory>().help(
        "The directory to write the pages into (made when missing)"),
};

/// The tooling commands of the program named `Program`, with their texts.
template <support::FixedString Program>
struct Tooling {
  static_assert(is_script_name(Program.view()),
                "a program's name must be a script name (is_script_name) for its completion scripts");

  // The words of the program's command line up to the cursor, its name first: the first word is never
  // an option, so every word after it is taken as it is. Paths: any bytes are taken.
  static constexpr std::array<Arg, 1> kCompleteArgs = {
      Arg("words")
          .value_name("WORDS")
          .required(true)
          .value_type<std::filesystem::path>()
          .action(Action::Append)
          .one_or_more()
          .rest_of_line()
          .help(Joined<Program, "'s name, the words before the cursor, and the word under it">::view()),
  };

  static constexpr std::string_view kAbout =
      Joined<"Shell completion, man pages and the command-line reference of ", Program,
             ", from its declared grammar">::view();

  /// The visible commands first (`__generate` has them alone): a script for each shell of `kShells`,
  /// in its order, `man` and `reference`; then the entries of the scripts. Places as in kManCommand and the others.
  template <std::size_t... Row>
  static constexpr std::array<Command, kToolingCommands> commands(std::index_sequence<Row...>) {
    return {
        Command(kShells[Row].name).about(ShellAbout<Row, Program>::view())...,
        Command("man").args(kManArgs).about(Joined<"Write ", Program, "'s man pages into DIR: ", Program,
                                                   ".1 and one page per subcommand">::view()),
        Command("reference")
            .about(Joined<"Print the reference of ", Program, "'s whole command line, in Markdown">::view()),
        Command(kCompleteName)
            .args(kCompleteArgs)
            .hidden()
            .standalone()
            .about("Print what may follow the words, with descriptions (the scripts ask this on Tab)"),
        Command(kCompleteNoDescName)
            .args(kCompleteArgs)
            .hidden()
            .standalone()
            .about("Print what may follow the words"),
    };
  }
  static constexpr std::array<Command, kToolingCommands> kCommands =
      commands(std::make_index_sequence<kShellCount>());

  /// What `with_tooling` adds to the program's own subcommands.
  static constexpr std::array<Command, 3> kAdded = {
      kCommands[kCompleteCommand],
      kCommands[kCompleteNoDescCommand],
      Command(kGenerateName)
          .about(kAbout)
          .subcommands(std::span<const Command>(kCommands).first(kVisibleCommands))
          .subcommand_required()
          .help_if_empty()
          .hidden()
          .standalone(),
  };
};

template <const Command& Root>
constexpr Command tooling_subcommand(std::size_t i) {
  const std::span<const Command> own = Root.subcommands();
  return i < own.size() ? own[i] : Tooling<kNameOf<Root>>::kAdded[i - own.size()];
}

template <const Command& Root, std::size_t... I>
constexpr std::array<Command, sizeof...(I)> tooling_subcommands(std::index_sequence<I...>) {
  return {tooling_subcommand<Root>(I)...};
}

/// The program's own subcommands, in their places, then the tooling commands.
template <const Command& Root>
inline constexpr std::array kSubcommandsWithTooling = tooling_subcommands<Root>(
    std::make_index_sequence<Root.subcommands().size() + Tooling<kNameOf<Root>>::kAdded.size()>());

template <const Command& Root>
inline constexpr Command kWithTooling = Root.subcommands(kSubcommandsWithTooling<Root>);

template <support::FixedString Name, support::FixedString Program>
inline constexpr Command kToolingProgram = [] {
  static_assert(is_script_name(Name.view()),
                "a program that answers completion requests must have a script name (is_script_name)");
  return Command(Name.view())
      .about(Tooling<Program>::kAbout)
      .subcommands(Tooling<Program>::kCommands)
      .subcommand_required()
      .help_if_empty();
}();

}  // namespace detail

/// `Root` with the hidden tooling commands after its own subcommands (see above), a constant.
template <const Command& Root>
constexpr const Command& with_tooling() noexcept {
  return detail::kWithTooling<Root>;
}

/// The one call (report.hpp) of a program with its tooling: the command line of main parsed against
/// `with_tooling<Root>()`; a tooling command that was chosen is run, and help, the version and errors
/// are shown, and the process ends with their status.
template <const Command& Root>
ParsedLine parse_or_exit(int argc, char** argv) {
  std::optional<ParsedLine> parsed;
  if (const std::optional<int> status =
          detail::parse_reporting(with_tooling<Root>(), &Root, argc, argv, nullptr, nullptr, parsed))
    detail::exit_with(*status);
  return std::move(*parsed);
}

/// The root of a program named `Name` that gives the tooling of the program named `Program` (see above):
/// a command per shell of `kShells` (`bash`, ...), `man DIR` and `reference`, and the hidden `__complete`
/// and `__completeNoDesc`; it requires one, and shows its help when invoked with nothing.
template <support::FixedString Name, support::FixedString Program>
constexpr const Command& tooling_program() noexcept {
  return detail::kToolingProgram<Name, Program>;
}

}  // namespace cli_parse::cmdline
