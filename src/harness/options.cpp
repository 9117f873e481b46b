/*
 * Turns the command line into an Options value, or into an error message for the user, and writes
 * the help text. Both work from one table of rows, so an option is parsed and documented from the
 * same entry. The parser finds the row for a word, settles whether it takes a value, and calls the
 * row's action, which checks the value and stores it. Rules between options are checked once all
 * words have been read, using the finished options and a record of which rows were used. Errors
 * travel back as return values, and the first one ends the parsing.
 */
#include "cli_parse/harness/options.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include "cli_parse/support/escape.hpp"

namespace cli_parse::harness {
namespace {

using Applied = support::Expected<void, std::string>;

// What an option does to the options: `value` is the option's value, empty for a flag.
using Action = Applied (*)(Options& options, std::string_view value);

// One row of the option table. An empty value_name is what makes an option a flag: the parser then
// refuses "=value" and does not take the next word, and the help shows no placeholder.
struct OptionSpec {
  std::string_view long_name;
  char short_name;              // '\0' when there is none
  std::string_view value_name;  // empty for flags
  std::string_view description;
  Action apply;
};

// A word from the command line as an error or --help shows it: escaped, so that it cannot drive the
// terminal (control, format and bidi characters, invalid UTF-8).
std::string shown(std::string_view word) { return support::display_word(word); }

// --- the actions the rows are made of ---

// Sets a member to a fixed value.
template <auto Member, auto Value>
Applied set(Options& options, std::string_view /*value*/) {
  // Member and value are both template arguments, so each instantiation is a plain function whose
  // address fits Action and can stand in a constexpr table.
  options.*Member = Value;
  return {};
}

// Appends the value to a list member.
template <auto Member>
Applied append(Options& options, std::string_view value) {
  (options.*Member).emplace_back(value);
  // Repeats add up, in the order given, and duplicates are kept.
  return {};
}

// The names an option with a fixed set of values accepts, in the order its errors list them.
template <class E, std::size_t N>
struct Choices {
  // Without the leading dashes, which the error message adds. It repeats the row's long name by
  // hand, so the two have to be changed together.
  std::string_view option;
  std::array<std::pair<std::string_view, E>, N> names;
};

// Sets a member to the value named by one of `choices`.
template <auto Member, const auto& choices>
Applied choose(Options& options, std::string_view value) {
  // Names are compared whole and case-sensitively: "JSON" or "js" does not select json.
  for (const auto& [name, choice] : choices.names) {
    if (name == value) {
      options.*Member = choice;
      return {};
    }
  }
  std::string message = "argument for --" + std::string(choices.option) + " must be ";
  for (std::size_t i = 0; i < choices.names.size(); ++i) {
    // The last name gets ", or " and the others a plain comma, so three names read "auto, always,
    // or never".
    if (i > 0) message += i + 1 == choices.names.size() ? ", or " : ", ";
    message += choices.names[i].first;
  }
  return support::unexpected(message + " (was " + shown(value) + ")");
}

// Reads the whole of `text` as an unsigned decimal number. Signs and spaces are not accepted, so
// "+5", "-1" and " 5" are all invalid digits. The errors are bare reasons, which the callers wrap
// in a message naming their option.
support::Expected<std::uint64_t, std::string> parse_number(std::string_view text) {
  if (text.empty()) return support::unexpected(std::string("cannot parse integer from empty string"));
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    return support::unexpected(std::string("number too large to fit in target type"));
  }
  // from_chars stops at the first character it cannot use and still reports success, so "12x"
  // would pass as 12 without the check on `end`.
  if (ec != std::errc() || end != text.data() + text.size()) {
    return support::unexpected(std::string("invalid digit found in string"));
  }
  return value;
}

// Zero gets its own message because it parses well but would leave no thread to ask for. On
// failure test_threads keeps its earlier value.
Applied set_test_threads(Options& options, std::string_view value) {
  const auto threads = parse_number(value);
  if (!threads) {
    return support::unexpected("argument for --test-threads must be a number > 0 (error: " + threads.error() +
                               ")");
  }
  if (*threads == 0) return support::unexpected(std::string("argument for --test-threads must not be 0"));
  // Matters where std::size_t is narrower than 64 bits: with 32 bits, 4294967296 would be cut to 0
  // by the cast below, after the zero check had passed.
  if (*threads > std::numeric_limits<std::size_t>::max()) {
    return support::unexpected(
        std::string("argument for --test-threads must be a number > 0 (error: number too large to fit "
                    "in target type)"));
  }
  options.test_threads = static_cast<std::size_t>(*threads);
  return {};
}

Applied set_shuffle_seed(Options& options, std::string_view value) {
  const auto seed = parse_number(value);
  if (!seed) {
    return support::unexpected("argument for --shuffle-seed must be a number (error: " + seed.error() + ")");
  }
  // Set only once the seed has parsed; giving a seed turns shuffling on without --shuffle.
  options.shuffle = true;
  options.shuffle_seed = *seed;
  return {};
}

// Has to be an object with static storage, since choose takes it as a reference template argument.
constexpr Choices<Format, 4> kFormats{"format",
                                      {{{"pretty", Format::Pretty},
                                        {"terse", Format::Terse},
                                        {"json", Format::Json},
                                        {"junit", Format::Junit}}}};
constexpr Choices<ColorMode, 3> kColors{
    "color", {{{"auto", ColorMode::Auto}, {"always", ColorMode::Always}, {"never", ColorMode::Never}}}};

// --- the options: one row each, in the order --help lists them ---

constexpr OptionSpec kOptions[] = {
    {"help", 'h', "", "Show this text and exit", set<&Options::help, true>},
    {"list", '\0', "", "List the selected cases instead of running them", set<&Options::list, true>},
    {"exact", '\0', "", "Match filters and skips against whole names", set<&Options::exact, true>},
    {"skip", '\0', "FILTER", "Leave out cases whose name contains FILTER (repeatable)",
     append<&Options::skips>},
    {"ignored", '\0', "", "Run only the cases marked ignored", set<&Options::ignored, IgnoredMode::Only>},
    {"include-ignored", '\0', "", "Run the cases marked ignored as well",
     set<&Options::ignored, IgnoredMode::Include>},
    {"test-threads", '\0', "N", "Run cases on N threads (default: one per hardware thread)",
     set_test_threads},
    {"format", '\0', "FORMAT", "Report as pretty, terse, json or junit (default: pretty)",
     choose<&Options::format, kFormats>},
    {"quiet", 'q', "", "Same as --format terse", set<&Options::format, Format::Terse>},
    {"color", '\0', "WHEN", "Colour the report: auto, always or never (default: auto)",
     choose<&Options::color, kColors>},
    {"nocapture", '\0', "", "Let cases write straight to the output instead of capturing it",
     set<&Options::capture, false>},
    {"no-capture", '\0', "", "Same as --nocapture", set<&Options::capture, false>},
    {"show-output", '\0', "", "Show the captured output of passing cases too",
     set<&Options::show_output, true>},
    {"shuffle", '\0', "", "Run cases in a random order", set<&Options::shuffle, true>},
    {"shuffle-seed", '\0', "SEED", "Run cases in the order given by SEED (implies --shuffle)",
     set_shuffle_seed},
    {"report-time", '\0', "", "Show how long each case took", set<&Options::report_time, true>},
    {"fail-fast", '\0', "", "Start no new case after the first failure", set<&Options::fail_fast, true>},
};
// Also serves as the "not found" result of the lookups, being one past the last valid row.
constexpr std::size_t kOptionCount = std::size(kOptions);

// Pairs of options that may not both be given, as the error names them.
constexpr std::pair<std::string_view, std::string_view> kExclusive[] = {{"include-ignored", "ignored"}};

// Constexpr so that the static_assert below can use it as well as validate. That assertion matters
// at run time too: validate indexes the bitset with this result unchecked, and kOptionCount would
// be out of range.
constexpr std::size_t index_of(std::string_view long_name) {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (kOptions[i].long_name == long_name) return i;
  }
  return kOptionCount;
}

constexpr bool exclusive_pairs_name_options() {
  return std::all_of(std::begin(kExclusive), std::end(kExclusive), [](const auto& pair) {
    return index_of(pair.first) < kOptionCount && index_of(pair.second) < kOptionCount;
  });
}
static_assert(exclusive_pairs_name_options(), "kExclusive names an option that kOptions lacks");

// The row of `name`: a long name, or a short one (one character), or kOptionCount.
std::size_t find_option(std::string_view name, bool is_long) {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const OptionSpec& spec = kOptions[i];
    // A short name has to be the whole word after the dash, so flags cannot be bundled: "-hq"
    // matches no row.
    if (is_long ? spec.long_name == name : name.size() == 1 && spec.short_name == name[0]) return i;
  }
  return kOptionCount;
}

// Checks that hold between options rather than within one.
Applied validate(const Options& options, const std::bitset<kOptionCount>& seen) {
  // Looks at the options given, not at the values stored: both options of this pair write the same
  // member, so the later one would silently win. Their order on the command line makes no
  // difference.
  for (const auto& [first, second] : kExclusive) {
    if (seen[index_of(first)] && seen[index_of(second)]) {
      return support::unexpected("the options --" + std::string(first) + " and --" + std::string(second) +
                                 " are mutually exclusive");
    }
  }
  // Tests the final format, so "--format junit --list -q" is accepted, as -q has replaced junit by
  // then.
  if (options.list && options.format == Format::Junit) {
    return support::unexpected(std::string("--list is not supported with the junit format"));
  }
  return {};
}

}  // namespace

// Expects the program name in args[0] and skips it; an empty span gives the default options. Where
// two options write the same member the later one wins, as with --format and --quiet.
support::Expected<Options, std::string> parse_options(std::span<const std::string_view> args) {
  Options options;
  std::bitset<kOptionCount> seen;
  bool options_ended = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view word = args[i];
    // A lone "-" and an empty word are filters too, as is whatever follows "--".
    if (options_ended || word.size() < 2 || word[0] != '-') {
      options.filters.emplace_back(word);
      continue;
    }
    if (word == "--") {
      options_ended = true;
      continue;
    }

    const bool is_long = word.starts_with("--");
    std::string_view name = word.substr(is_long ? 2 : 1);
    std::optional<std::string_view> attached;
    // Splits at the first "=" and for long names only: "--skip=a=b" gives the name "skip" and the
    // value "a=b". `attached` stays unset without "=", which keeps "--skip=" (an empty value)
    // apart from "--skip" (value in the next word).
    if (const auto eq = name.find('='); is_long && eq != std::string_view::npos) {
      attached = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const std::size_t row = find_option(name, is_long);
    if (row == kOptionCount) return support::unexpected("Unrecognized option: '" + shown(name) + "'");
    const OptionSpec& spec = kOptions[row];

    std::string_view value;
    if (spec.value_name.empty()) {
      if (attached) {
        return support::unexpected("Option '" + std::string(spec.long_name) + "' does not take an argument");
      }
    } else if (attached) {
      value = *attached;
    } else if (i + 1 < args.size()) {
      // Takes the next word whatever it looks like: in "--skip --list" the filter is "--list" and
      // nothing is listed. Advancing i keeps the loop from reading the word again as an option.
      value = args[++i];
    } else {
      return support::unexpected("Argument to option '" + std::string(spec.long_name) + "' missing");
    }

    // Marks the row, not the spelling, so a short name and its long form count as the same option.
    seen.set(row);
    if (auto applied = spec.apply(options, value); !applied) return support::unexpected(applied.error());
    // --help answers at once: what follows it is not looked at.
    if (options.help) return options;
  }

  // Runs after the loop because a later word can still change the outcome. A request for help has
  // returned before this point, so conflicts between options do not block it.
  if (auto valid = validate(options, seen); !valid) return support::unexpected(valid.error());
  return options;
}

// Makes two passes over the table, first to find the widest left column and then to write the
// rows, so the descriptions line up however long a new option's name is.
std::string help_text(std::string_view program) {
  const auto left_column = [](const OptionSpec& spec) {
    // The four spaces are as wide as "-h, ", which keeps the long names in one column.
    std::string text = spec.short_name != '\0' ? std::string("-") + spec.short_name + ", " : "    ";
    text += "--";
    text += spec.long_name;
    if (!spec.value_name.empty()) {
      text += ' ';
      text += spec.value_name;
    }
    return text;
  };
  std::size_t width = 0;
  for (const auto& spec : kOptions) width = std::max(width, left_column(spec).size());

  std::string text = "Usage: " + shown(program) + " [OPTIONS] [FILTERS...]\n\nOptions:\n";
  for (const auto& spec : kOptions) {
    const std::string left = left_column(spec);
    // Pads to the widest column plus two spaces. "    --shuffle-seed SEED" is the widest at 23
    // characters, so "-h, --help" with 10 gets 15 spaces. The subtraction cannot wrap, because
    // width was measured with the same lambda.
    text += "    " + left + std::string(width - left.size() + 2, ' ');
    text += spec.description;
    text += '\n';
  }
  text +=
      "\n"
      "A FILTER keeps the cases whose name contains it; with several, a case is kept when\n"
      "any of them matches, and with --exact a filter must equal the whole name. With no\n"
      "filter every case is kept. \"--\" ends the options: every later word is a filter.\n"
      "\n"
      "Cases run in parallel on --test-threads threads, each with its own captured output;\n"
      "with one thread they run one after another in name order. Without --test-threads,\n"
      "the threads after the first start once a run has taken a millisecond, so a short run\n"
      "is not kept waiting for threads it cannot use.\n";
  return text;
}

}  // namespace cli_parse::harness
