#!/usr/bin/env python3
"""Turns the rows bench/scaling.sh measured into Markdown tables, one row per series, with the exponent
fitted to each: the slope of log(value) against log(size), least squares over every size, and between
the two largest sizes (the growth that a constant cost no longer hides).

    report.py RESULTS.tsv

A row of RESULTS.tsv: part, series, library, variant, size, metric, value. A value that is not a number
(a compile that failed, a size left out) is shown as it is and left out of the fits.
"""

import math
import sys
from collections import OrderedDict


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


def slope(points):
    if len(points) < 2:
        return None
    xs = [math.log(n) for n, _ in points]
    ys = [math.log(v) for _, v in points]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    sxx = sum((x - mx) ** 2 for x in xs)
    if sxx == 0:
        return None
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sxx


def shown(value, metric):
    v = number(value)
    if v is None:
        return value
    if metric == "instructions" or metric == "steps" or metric == "ops":
        return f"{v:,.0f}"
    if metric == "seconds":
        return f"{v:.2f}"
    return f"{v:,.0f}"


def exponent(e):
    return "" if e is None else f"{e:.2f}"


def main():
    rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
    parts = OrderedDict()
    for part, series, library, variant, size, metric, value in rows:
        key = (series, library, variant, metric)
        parts.setdefault(part, OrderedDict()).setdefault(key, OrderedDict())[int(size)] = value
    titles = {
        "runtime": "Instructions per parse (callgrind; CLI11's include declaring its command, which it does on every run)",
        "compile": "Compiling the declaring unit (-O2 -c, default limits): seconds and peak MiB",
        "budget": "The least budget of constant evaluation that compiles the declaration",
    }
    for part, series_rows in parts.items():
        sizes = sorted({n for values in series_rows.values() for n in values})
        print(f"### {titles.get(part, part)}\n")
        print("| series | library | variant | metric | " + " | ".join(f"{n:,}" for n in sizes) + " | fit | last two |")
        print("|---" * (len(sizes) + 6) + "|")
        for (series, library, variant, metric), values in series_rows.items():
            cells = [shown(values[n], metric) if n in values else "" for n in sizes]
            points = [(n, number(v)) for n, v in values.items() if number(v) is not None and number(v) > 0]
            fit = slope(points)
            last = slope(sorted(points)[-2:]) if len(points) >= 2 else None
            print(f"| {series} | {library} | {variant} | {metric} | " + " | ".join(cells) +
                  f" | {exponent(fit)} | {exponent(last)} |")
        print()


if __name__ == "__main__":
    main()
