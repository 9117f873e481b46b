#!/usr/bin/env python3
"""Writes src/support/unicode_tables.cpp from the Unicode Character Database.

Usage: gen_unicode_tables.py [UCD_DIR [OUTPUT]]
       gen_unicode_tables.py --check [UCD_DIR [OUTPUT]]

UCD_DIR holds UnicodeData.txt and DerivedCoreProperties.txt (default: the
Debian unicode-data package's /usr/share/unicode). With --check nothing is
written: the exit status says whether OUTPUT already holds exactly what would
be generated (0 yes, 1 no, 77 when UCD_DIR is missing so a test can skip).
"""

import os
import re
import sys

DEFAULT_UCD_DIR = "/usr/share/unicode"
DEFAULT_OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "support",
                              "unicode_tables.cpp")
MAX_CODE_POINT = 0x10FFFF
SKIP_EXIT_CODE = 77

# Categories that render badly or invisibly in a terminal; Cn (unassigned) is
# everything UnicodeData.txt does not list.
NON_PRINTABLE_CATEGORIES = {"Cc", "Cf", "Cs", "Co", "Zl", "Zp", "Zs"}
# The ordinary space stays readable inside quotes, so it is printable.
PRINTABLE_EXCEPTIONS = {0x20}
RANGES_PER_LINE = 4


def read_version(ucd_dir):
    """The UCD version, from DerivedCoreProperties.txt's first line."""
    path = os.path.join(ucd_dir, "DerivedCoreProperties.txt")
    with open(path, encoding="utf-8") as f:
        first_line = f.readline()
    match = re.match(r"#\s*DerivedCoreProperties-(\d+\.\d+\.\d+)\.txt", first_line)
    if not match:
        sys.exit(f"{path}: no version in the first line: {first_line!r}")
    return match.group(1)


def read_categories(ucd_dir):
    """A list mapping every code point to its general category ('Cn' if unlisted)."""
    categories = ["Cn"] * (MAX_CODE_POINT + 1)
    range_start = None
    with open(os.path.join(ucd_dir, "UnicodeData.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            if len(fields) < 3:
                continue
            code_point, name, category = int(fields[0], 16), fields[1], fields[2]
            # Large blocks are listed as a <..., First> / <..., Last> pair.
            if name.endswith(", First>"):
                range_start = code_point
                continue
            if name.endswith(", Last>"):
                if range_start is None:
                    sys.exit(f"UnicodeData.txt: {name} without its First line")
                for c in range(range_start, code_point + 1):
                    categories[c] = category
                range_start = None
                continue
            categories[code_point] = category
    if range_start is not None:
        sys.exit("UnicodeData.txt: a First line without its Last line")
    return categories


def read_derived_property(ucd_dir, property_name):
    """The set of code points DerivedCoreProperties.txt gives property_name."""
    result = set()
    with open(os.path.join(ucd_dir, "DerivedCoreProperties.txt"), encoding="utf-8") as f:
        for line in f:
            data = line.split("#", 1)[0].strip()
            if not data:
                continue
            code_points, name = (part.strip() for part in data.split(";")[:2])
            if name != property_name:
                continue
            first, _, last = code_points.partition("..")
            result.update(range(int(first, 16), int(last or first, 16) + 1))
    if not result:
        sys.exit(f"DerivedCoreProperties.txt: no code point has {property_name}")
    return result


def to_ranges(predicate):
    """Sorted inclusive (first, last) ranges of the code points where predicate holds."""
    ranges = []
    start = None
    for c in range(MAX_CODE_POINT + 2):
        inside = c <= MAX_CODE_POINT and predicate(c)
        if inside and start is None:
            start = c
        elif not inside and start is not None:
            ranges.append((start, c - 1))
            start = None
    return ranges


def format_table(name, ranges):
    lines = [f"constexpr std::array<Range, {len(ranges)}> {name} = {{{{"]
    for i in range(0, len(ranges), RANGES_PER_LINE):
        chunk = ranges[i:i + RANGES_PER_LINE]
        lines.append("    " + " ".join(f"{{0x{a:06X}, 0x{b:06X}}}," for a, b in chunk))
    lines.append("}};")
    return "\n".join(lines)


def generate(ucd_dir):
    version = read_version(ucd_dir)
    categories = read_categories(ucd_dir)
    grapheme_extend = read_derived_property(ucd_dir, "Grapheme_Extend")

    def printable(c):
        return c in PRINTABLE_EXCEPTIONS or categories[c] not in NON_PRINTABLE_CATEGORIES | {"Cn"}

    # is_printable answers ASCII without the table; make sure that shortcut is right.
    ascii_printable = [c for c in range(0x80) if printable(c)]
    if ascii_printable != list(range(0x20, 0x7F)):
        sys.exit("ASCII printability is not U+0020..U+007E; the fast path in this script is wrong")

    printable_ranges = to_ranges(printable)
    non_printable_ranges = to_ranges(lambda c: not printable(c))
    lists_printable = len(printable_ranges) < len(non_printable_ranges)
    printable_table = printable_ranges if lists_printable else non_printable_ranges
    listed = "printable" if lists_printable else "non-printable"

    extend_ranges = to_ranges(lambda c: c in grapheme_extend)

    return f"""\
// Generated by tools/gen_unicode_tables.py from the Unicode Character Database {version}; do not edit.

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "support/unicode.hpp"

namespace support::unicode {{
namespace {{

// An inclusive range of code points.
struct Range {{
  char32_t first;
  char32_t last;
}};

// Whether the printability table lists printable code points (else the non-printable ones).
constexpr bool kTableListsPrintable = {"true" if lists_printable else "false"};

// clang-format off
// The {listed} code points: everything but Cc, Cf, Cs, Co, Cn, Zl, Zp and Zs, plus U+0020.
{format_table("kPrintabilityTable", printable_table)}

// Code points with Grapheme_Extend.
{format_table("kGraphemeExtendTable", extend_ranges)}
// clang-format on

// Whether c lies in one of the sorted, disjoint ranges.
bool in_table(std::span<const Range> table, char32_t c) {{
  // The first range starting after c; c can only lie in the one before it.
  const auto after = std::upper_bound(table.begin(), table.end(), c,
                                      [](char32_t value, const Range& range) {{ return value < range.first; }});
  return after != table.begin() && c <= std::prev(after)->last;
}}

}}  // namespace

bool is_printable(char32_t c) {{
  if (c < 0x80) return c >= 0x20 && c != 0x7F;
  if (c > 0x10FFFF) return false;
  return in_table(kPrintabilityTable, c) == kTableListsPrintable;
}}

bool is_grapheme_extend(char32_t c) {{
  if (c < kGraphemeExtendTable.front().first) return false;
  return in_table(kGraphemeExtendTable, c);
}}

std::string_view unicode_version() {{ return "{version}"; }}

}}  // namespace support::unicode
"""


def main(argv):
    args = argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    if len(args) > 2 or any(a.startswith("-") for a in args):
        sys.exit(__doc__)
    ucd_dir = args[0] if args else DEFAULT_UCD_DIR
    output = args[1] if len(args) > 1 else DEFAULT_OUTPUT

    if not os.path.isdir(ucd_dir):
        print(f"{ucd_dir}: no Unicode Character Database here", file=sys.stderr)
        return SKIP_EXIT_CODE if check else 2

    text = generate(ucd_dir).encode("utf-8")
    if check:
        try:
            with open(output, "rb") as f:
                current = f.read()
        except OSError as error:
            print(f"{output}: {error}", file=sys.stderr)
            return 1
        if current != text:
            print(f"{output} differs from what {argv[0]} generates; regenerate it", file=sys.stderr)
            return 1
        return 0

    with open(output, "wb") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
