#!/usr/bin/env python3
"""Writes the large declarations that the scaling figures (bench/scaling.sh) and the test that keeps
them compiling (tests/cmdline/large_declaration.cmake) are made of, as a program would write them: one
literal per argument and per subcommand.

    generate.py options N --lib cli_parse|cli11        a command of N options
    generate.py subcommands N --lib cli_parse|cli11    a root of N subcommands, two arguments each
    generate.py mixed OPTIONS SUBCOMMANDS              cli_parse only: every kind of setting the
                                                       declaration checks read, at that size

Each program parses the words after its first argument that many times (`gen TIMES WORD...`) in a
function of its own, `scaling_parse`, which callgrind counts alone. The CLI11 programs declare their
command in that function, as a CLI11 program does on every run; cli_parse's declaration is a constant.
The source goes to standard output, or to the file given with -o.
"""

import argparse
import sys

# Short options for the first options, skipping the two the parser keeps for help and version.
LETTERS = [c for c in "abcdefgijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUWXYZ"]


def option_kind(i):
    return ("flag", "number", "text")[i % 3]


def cli_parse_options(n, out):
    out.append("constexpr cl::Arg kArgs[] = {")
    for i in range(n):
        arg = f'cl::Arg("opt_{i}").long_name("opt-{i}")'
        if i < len(LETTERS):
            arg += f".short_name('{LETTERS[i]}')"
        kind = option_kind(i)
        if kind == "flag":
            arg += ".action(cl::Action::SetTrue)"
        elif kind == "number":
            arg += f'.value_type<std::uint64_t>().default_value("{i}")'
        else:
            arg += '.value_name("TEXT")'
        arg += f'.help("Option number {i}")'
        out.append(f"    {arg},")
    out.append("};")
    out.append('constexpr cl::Command kCommand = cl::Command("gen").about("A generated command").args(kArgs);')


def cli11_options(n, out):
    out.append("struct Values {")
    for i in range(n):
        kind = option_kind(i)
        ctype = {"flag": "bool", "number": "std::uint64_t", "text": "std::string"}[kind]
        init = {"flag": " = false", "number": f" = {i}", "text": ""}[kind]
        out.append(f"  {ctype} opt_{i}{init};")
    out.append("};")
    out.append("")
    out.append("[[gnu::noinline]] int scaling_parse(int argc, char** argv) {")
    out.append('  CLI::App app{"A generated command", "gen"};')
    out.append("  Values v;")
    for i in range(n):
        names = f"-{LETTERS[i]},--opt-{i}" if i < len(LETTERS) else f"--opt-{i}"
        call = "add_flag" if option_kind(i) == "flag" else "add_option"
        out.append(f'  app.{call}("{names}", v.opt_{i}, "Option number {i}");')
    cli11_parse_tail(out)


def cli_parse_subcommands(n, out):
    out.append("constexpr cl::Arg kRootArgs[] = {")
    out.append('    cl::Arg("verbose").long_name("verbose").short_name(\'v\').action(cl::Action::SetTrue).global(),')
    out.append("};")
    out.append("constexpr cl::Arg kSubArgs[] = {")
    out.append('    cl::Arg("force").long_name("force").short_name(\'f\').action(cl::Action::SetTrue),')
    out.append('    cl::Arg("target").help("What to act on"),')
    out.append("};")
    out.append("constexpr cl::Command kSubcommands[] = {")
    for i in range(n):
        out.append(f'    cl::Command("cmd-{i}").about("Command number {i}").args(kSubArgs),')
    out.append("};")
    out.append(
        'constexpr cl::Command kCommand = cl::Command("gen").about("A generated command").args(kRootArgs)'
        ".subcommands(kSubcommands);"
    )


def cli11_subcommands(n, out):
    out.append("[[gnu::noinline]] int scaling_parse(int argc, char** argv) {")
    out.append('  CLI::App app{"A generated command", "gen"};')
    out.append("  bool verbose = false;")
    out.append('  app.add_flag("-v,--verbose", verbose);')
    out.append("  bool force[" + str(n) + "] = {};")
    out.append("  std::string target[" + str(n) + "];")
    for i in range(n):
        out.append(f'  {{ auto* s = app.add_subcommand("cmd-{i}", "Command number {i}")->fallthrough();')
        out.append(f'    s->add_flag("-f,--force", force[{i}]);')
        out.append(f'    s->add_option("target", target[{i}], "What to act on"); }}')
    cli11_parse_tail(out)


def cli11_parse_tail(out):
    out.append("  try {")
    out.append("    app.parse(argc, argv);")
    out.append("  } catch (const CLI::ParseError& e) {")
    out.append("    return static_cast<int>(std::string(e.what()).size() % 2) + 1;")
    out.append("  }")
    out.append("  return 0;")
    out.append("}")


def cli_parse_mixed(options, subcommands, out):
    """Every setting a check reads: ids, long and short names, aliases of both kinds, short aliases,
    choices, defaults, ranges, conflicts (with earlier and later arguments), groups, globals and the
    names below them, subcommands with aliases, and a version."""
    out.append("enum class Level { Low, Mid, High };")
    out.append('constexpr cl::Choice kLevels[] = {{"low", Level::Low}, {"mid", Level::Mid}, {"high", Level::High}};')
    out.append("constexpr std::string_view kFew[] = {\"opt_0\", \"opt_1\", \"opt_2\"};")
    for i in range(0, options, 10):
        out.append(f'constexpr std::string_view kAliases{i}[] = {{"alias-{i}", "other-{i}"}};')
    out.append("constexpr cl::Arg kArgs[] = {")
    for i in range(options):
        arg = f'cl::Arg("opt_{i}").long_name("opt-{i}")'
        if i < len(LETTERS):
            arg += f".short_name('{LETTERS[i]}')"
        if i % 10 == 0:
            arg += f".aliases(kAliases{i})"
        if i % 10 == 5:
            arg += f".visible_aliases(kVisible{i})"
        kind = i % 6
        if kind == 0:
            arg += ".action(cl::Action::SetTrue)"
        elif kind == 1:
            arg += f'.value_type<std::uint32_t>().range(0, {i + 1}).default_value("{i}")'
        elif kind == 2:
            arg += '.choices(kLevels).default_value("mid")'
        elif kind == 3:
            arg += f'.action(cl::Action::Append).conflicts_with("opt_{(i + 7) % options}")'
        elif kind == 4:
            arg += f'.env("GEN_OPT_{i}").conflicts_with_all(kFew)'
        else:
            arg += f'.value_name("TEXT").help("Option number {i}")'
        if i % 50 == 7:
            arg += ".global()"
        out.append(f"    {arg},")
    out.append('    cl::Arg("input").required(true),')
    out.append('    cl::Arg("rest").one_or_more(),')
    out.append("};")
    members = ", ".join(f'"opt_{i}"' for i in range(0, options, 3))
    out.append(f"constexpr std::string_view kMembers[] = {{{members}}};")
    out.append('constexpr cl::ArgGroup kGroups[] = {{"some", kMembers, true}, {"one", kFew, false}};')
    out.append("constexpr cl::Arg kSubArgs[] = {")
    out.append("    cl::Arg(\"force\").long_name(\"force\").short_name('f').action(cl::Action::SetTrue),")
    out.append('    cl::Arg("target").help("What to act on"),')
    out.append("};")
    out.append('constexpr std::string_view kSubMembers[] = {"force", "target"};')
    out.append('constexpr cl::ArgGroup kSubGroups[] = {{"both", kSubMembers, true}};')
    for i in range(0, subcommands, 2):
        out.append(f'constexpr std::string_view kSubAliases{i}[] = {{"c{i}", "alias-{i}"}};')
    out.append("constexpr cl::Command kSubcommands[] = {")
    for i in range(subcommands):
        sub = f'cl::Command("cmd-{i}").about("Command number {i}").args(kSubArgs).groups(kSubGroups)'
        if i % 2 == 0:
            sub += f".aliases(kSubAliases{i})"
        out.append(f"    {sub},")
    out.append("};")
    out.append(
        'constexpr cl::Command kCommand = cl::Command("gen").version("1.0").args(kArgs).groups(kGroups)'
        ".subcommands(kSubcommands);"
    )
    out.append("static_assert(cl::validate(kCommand).ok());")


def visible_tables(options, out):
    for i in range(5, options, 10):
        out.append(f'constexpr std::string_view kVisible{i}[] = {{"visible-{i}"}};')


def cli_parse_program(body, out, validate=False):
    out.append('#include "cli_parse/cmdline/command.hpp"')
    out.append('#include "cli_parse/cmdline/error.hpp"')
    out.append('#include "cli_parse/cmdline/matches.hpp"')
    if validate:
        out.append('#include "cli_parse/cmdline/validate.hpp"')
    out.append("")
    out.append("#include <cstdlib>")
    out.append("#include <string_view>")
    out.append("#include <vector>")
    out.append("")
    out.append("namespace cl = cli_parse::cmdline;")
    out.append("")
    out.append("namespace {")
    out.extend(body)
    out.append("}  // namespace")
    out.append("")
    out.append("[[gnu::noinline]] int scaling_parse(const std::vector<std::string_view>& words) {")
    out.append("  auto result = kCommand.try_parse(words);")
    out.append("  if (result.has_value()) return 0;")
    out.append("  return static_cast<int>(result.error().message().size() % 2) + 1;")
    out.append("}")
    out.append("")
    out.append("int main(int argc, char** argv) {")
    out.append("  if (argc < 2) return 2;")
    out.append("  const long times = std::strtol(argv[1], nullptr, 10);")
    out.append('  std::vector<std::string_view> words{"gen"};')
    out.append("  for (int i = 2; i < argc; ++i) words.emplace_back(argv[i]);")
    out.append("  int status = 0;")
    out.append("  for (long k = 0; k < times; ++k) status = scaling_parse(words);")
    out.append("  return status;")
    out.append("}")


def cli11_program(body, out):
    out.append("#include <CLI/CLI.hpp>")
    out.append("")
    out.append("#include <cstdint>")
    out.append("#include <cstdlib>")
    out.append("#include <string>")
    out.append("#include <vector>")
    out.append("")
    out.extend(body)
    out.append("")
    out.append("int main(int argc, char** argv) {")
    out.append("  if (argc < 2) return 2;")
    out.append("  const long times = std::strtol(argv[1], nullptr, 10);")
    out.append("  std::vector<char*> args{argv[0]};")
    out.append("  args.insert(args.end(), argv + 2, argv + argc);")
    out.append("  int status = 0;")
    out.append("  for (long k = 0; k < times; ++k) status = scaling_parse(static_cast<int>(args.size()), args.data());")
    out.append("  return status;")
    out.append("}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("series", choices=["options", "subcommands", "mixed"])
    parser.add_argument("size", type=int)
    parser.add_argument("subcommands", type=int, nargs="?", default=0, help="for mixed: how many subcommands")
    parser.add_argument("--lib", choices=["cli_parse", "cli11"], default="cli_parse")
    parser.add_argument("-o", "--output")
    args = parser.parse_args()
    if args.size < 1:
        parser.error("the size must be at least 1")

    banner = f"// Generated by bench/scaling/generate.py {args.series} {args.size}"
    if args.series == "mixed":
        banner += f" {args.subcommands}"
    out = [banner + f" --lib {args.lib}: do not edit.", ""]
    if args.series == "mixed":
        # what tests/test_support/compile_check.cmake reads
        out = ["// expect: compiles"] + out
    body = []
    if args.series == "mixed":
        if args.lib != "cli_parse" or args.size < 10:
            parser.error("mixed is a cli_parse declaration of 10 options or more")
        visible_tables(args.size, body)
        cli_parse_mixed(args.size, args.subcommands, body)
        cli_parse_program(body, out, validate=True)
    elif args.lib == "cli_parse":
        (cli_parse_options if args.series == "options" else cli_parse_subcommands)(args.size, body)
        cli_parse_program(body, out)
    else:
        (cli11_options if args.series == "options" else cli11_subcommands)(args.size, body)
        cli11_program(body, out)

    text = "\n".join(out) + "\n"
    if args.output:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
