#!/usr/bin/env python3
"""Writes out the code examples of a Markdown file, so that the build compiles them and the tests run them.

    extract_examples.py FILE.md OUTPUT_DIR PREFIX [--others-shown]

A fenced block whose info string is exactly `cpp` is a whole program: it is written to
OUTPUT_DIR/PREFIX_<name>.cpp, where <name> comes from its first line when that reads
`// file: <name>.cpp`, else from its place among the programs ("PREFIX_3"). A `console` block that
follows it (with nothing but blank lines between) shows that program run: each line beginning with "$ "
is a command (optional NAME=value words, then the program's name and its arguments), and the lines
after it, up to the next command, are what the command prints; a last line "[exit N]" gives its exit
status (0 when there is none). It is written to the same name with the extension .console. A
`console` block elsewhere runs a program shown earlier: its commands are added to those of the latest
example whose console block ran a program of that name. Any other console block is an error, unless
--others-shown is given (a page that also shows programs built elsewhere): then it is only shown.

Blocks of other kinds (`cpp fragment`, `sh`, `cmake`, ...) are not examples.

OUTPUT_DIR/PREFIX.cmake lists the examples for CMake:
    set(PREFIX_EXAMPLES name...)           # each a .cpp file
    set(PREFIX_<name>_PROGRAM word)        # the program name its console block runs, when it has one
"""
import os
import re
import sys


def blocks(text):
    """(info, body, end line) of each fenced block, in order."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        m = re.match(r"^```(.*)$", lines[i])
        if not m:
            i += 1
            continue
        info = m.group(1).strip()
        body = []
        i += 1
        while i < len(lines) and lines[i] != "```":
            body.append(lines[i])
            i += 1
        yield info, "\n".join(body) + "\n", i
        i += 1


def console_program(console):
    """The program that a console block's first command runs (None when it runs nothing)."""
    first = next((l for l in console.split("\n") if l.startswith("$ ")), None)
    if first is None:
        return None
    words = [w for w in first[2:].split() if not re.match(r"^[A-Z_][A-Z0-9_]*=", w)]
    return words[0] if words else None


def main():
    source, output, prefix = sys.argv[1:4]
    others_shown = sys.argv[4:] == ["--others-shown"]
    os.makedirs(output, exist_ok=True)
    text = open(source, encoding="utf-8").read()
    lines = text.split("\n")
    found = list(blocks(text))
    names = []
    programs = {}
    consoles = {}   # example name -> its console text
    latest = {}     # program name -> the latest example run by it
    attached = set()  # the places of the console blocks that follow their program
    for k, (info, body, end) in enumerate(found):
        if info == "console" and k not in attached:
            program = console_program(body)
            if program not in latest:
                if others_shown:
                    continue
                sys.exit(f"{source}: a console block runs {program}, which no program before it is run as")
            consoles[latest[program]] += body
            continue
        if info != "cpp":
            continue
        m = re.match(r"^// file: ([A-Za-z0-9_]+)\.cpp$", body.split("\n", 1)[0])
        name = f"{prefix}_{m.group(1) if m else len(names) + 1}"
        if name in names:
            sys.exit(f"{source}: two examples named {name}")
        names.append(name)
        with open(os.path.join(output, name + ".cpp"), "w", encoding="utf-8") as f:
            f.write(f"// From {os.path.basename(source)}; written by tests/docs/extract_examples.py.\n")
            f.write(body)
        # A console block right after it.
        if k + 1 < len(found) and found[k + 1][0] == "console":
            start = end + 1
            between = lines[start:]
            # only blank lines before the next fence
            j = 0
            while j < len(between) and between[j].strip() == "":
                j += 1
            if j < len(between) and between[j].startswith("```console"):
                console = found[k + 1][1]
                if console_program(console) is None:
                    sys.exit(f"{source}: the console block after {name} runs nothing")
                programs[name] = console_program(console)
                latest[programs[name]] = name
                consoles[name] = console
                attached.add(k + 1)
    for name, console in consoles.items():
        with open(os.path.join(output, name + ".console"), "w", encoding="utf-8") as f:
            f.write(console)
    stale = [f for f in os.listdir(output) if f.startswith(prefix + "_") and
             os.path.splitext(f)[0] not in names]
    for f in stale:
        os.remove(os.path.join(output, f))
    with open(os.path.join(output, prefix + ".cmake"), "w", encoding="utf-8") as f:
        f.write(f"set({prefix}_EXAMPLES {' '.join(names)})\n")
        for name, program in programs.items():
            f.write(f"set({name}_PROGRAM {program})\n")


if __name__ == "__main__":
    main()
