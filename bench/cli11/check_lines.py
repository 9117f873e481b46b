#!/usr/bin/env python3
"""Runs a program on each command line of a table and checks its exit status and standard output.

    check_lines.py TABLE PROGRAM        run every row; exit 0 when all pass, 1 otherwise
    check_lines.py --waiting LIST TABLE PROGRAM
                                        the same, but the rows LIST names are run and shown apart,
                                        and not counted: what a program cannot do yet
    check_lines.py --skip REASON        print the reason and exit 77 (CTest's SKIP_RETURN_CODE)

The table (bench/cli11/*.lines) holds rows of `STATUS WORDS...`, the words split as a POSIX shell splits
them (quotes, backslashes); leading `NAME=VALUE` words set environment variables for that row. A row
may be followed by what its standard output must be:
    = TEXT     the whole standard output is TEXT and a newline
    ~ TEXT     the standard output contains TEXT
A row with status 0 and no `=` line must print something. Status 0 means nothing on standard error;
any other status means nothing on standard output and a message on standard error. Lines that are
blank or begin with `#` are comments.

A list of waiting rows (`--waiting`) holds lines `WHAT IT WAITS ON | ROW`, the row as the table writes
it (its status and words); blank lines and lines that begin with `#` are comments. A row it names that
the table does not have is an error, so that the list cannot outlive its rows; a waiting row that passes
is shown, to be taken off the list.

Each program runs in a fresh directory that holds the files a.log and b.log (and no other), with
standard input empty, and with the variables that decide colours, widths and the programs' own
defaults removed from the environment (every LOGQ_ variable among them); the usual places of files of
settings (XDG_CONFIG_HOME, XDG_CONFIG_DIRS) are empty folders of that directory.
"""

import os
import shlex
import subprocess
import sys
import tempfile

# Variables of the runner's environment that would change what the programs print.
CLEARED = ("NO_COLOR", "CLICOLOR", "CLICOLOR_FORCE", "TERM", "COLUMNS", "LOGQ_COLOR", "LOGQ_FIELDS")
FILES = ("a.log", "b.log")


class Row:
    def __init__(self, number, text, status, words, environment):
        self.number = number
        self.text = text
        self.status = status
        self.words = words
        self.environment = environment
        self.exact = None
        self.contains = []


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("= ") or line.startswith("~ "):
                if not rows:
                    raise SystemExit(f"{path}:{number}: an output line before any row")
                if line[0] == "=":
                    rows[-1].exact = line[2:] + "\n"
                else:
                    rows[-1].contains.append(line[2:])
                continue
            status, _, rest = line.partition(" ")
            if not status.isdigit():
                raise SystemExit(f"{path}:{number}: a row begins with its exit status: {line!r}")
            words = shlex.split(rest)
            environment = {}
            while words and "=" in words[0] and words[0].split("=", 1)[0].isidentifier():
                name, value = words.pop(0).split("=", 1)
                environment[name] = value
            rows.append(Row(number, line.strip(), int(status), words, environment))
    return rows


def read_waiting(path):
    waiting = {}
    with open(path, encoding="utf-8") as listed:
        for number, line in enumerate(listed, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            what, bar, row = line.partition(" | ")
            if not bar or not what or not row:
                raise SystemExit(f"{path}:{number}: a waiting row is 'WHAT IT WAITS ON | ROW': {line!r}")
            waiting[row.strip()] = what.strip()
    return waiting


def check(row, program, directory, quiet=False):
    environment = {k: v for k, v in os.environ.items() if k not in CLEARED and not k.startswith("LOGQ_")}
    environment["XDG_CONFIG_HOME"] = os.path.join(directory, ".config")
    environment["XDG_CONFIG_DIRS"] = os.path.join(directory, ".xdg")
    environment.update(row.environment)
    run = subprocess.run([program] + row.words, cwd=directory, env=environment, stdin=subprocess.DEVNULL,
                         capture_output=True, timeout=60)
    out = run.stdout.decode("utf-8", "backslashreplace")
    err = run.stderr.decode("utf-8", "backslashreplace")
    problems = []
    if run.returncode != row.status:
        problems.append(f"exit status {run.returncode}, expected {row.status}")
    if row.status == 0:
        if err:
            problems.append("something on standard error")
        if row.exact is not None and out != row.exact:
            problems.append(f"standard output {out!r}, expected {row.exact!r}")
        if row.exact is None and not out:
            problems.append("nothing on standard output")
    else:
        if out:
            problems.append("something on standard output")
        if not err:
            problems.append("nothing on standard error")
    for text in row.contains:
        if text not in out:
            problems.append(f"standard output lacks {text!r}")
    if problems and not quiet:
        shown = " ".join(shlex.quote(w) for w in [os.path.basename(program)] + row.words)
        print(f"line {row.number}: {shown}: " + "; ".join(problems))
        print("  standard output: " + (out.rstrip("\n").replace("\n", "\n    ") or "(none)"))
        print("  standard error:  " + (err.rstrip("\n").replace("\n", "\n    ") or "(none)"))
    return not problems


def main(argv):
    if len(argv) == 3 and argv[1] == "--skip":
        print(argv[2])
        return 77
    waiting = {}
    if len(argv) == 5 and argv[1] == "--waiting":
        waiting = read_waiting(argv[2])
        argv = argv[:1] + argv[3:]
    if len(argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    table, program = argv[1], os.path.abspath(argv[2])
    rows = read_table(table)
    if not rows:
        raise SystemExit(f"{table}: no rows")
    stale = set(waiting) - {row.text for row in rows}
    if stale:
        raise SystemExit(f"waiting rows that {table} does not have: " + "; ".join(sorted(stale)))
    passed = 0
    held = 0
    for row in rows:
        with tempfile.TemporaryDirectory() as directory:
            for name in FILES:
                with open(os.path.join(directory, name), "w", encoding="utf-8") as f:
                    f.write('{"ts":"2024-05-01T09:00:00Z","level":"info","msg":"started"}\n')
            if row.text in waiting:
                held += 1
                ok = check(row, program, directory, quiet=True)
                print(f"line {row.number}: {row.text}: waits on {waiting[row.text]}" +
                      (" (passes now: take it off the list)" if ok else ""))
                continue
            passed += check(row, program, directory)
    failed = len(rows) - held - passed
    print(f"{os.path.basename(program)}, {os.path.basename(table)}: {passed} passed, {failed} failed" +
          (f", {held} waiting" if waiting else ""))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
