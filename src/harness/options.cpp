#include "harness/options.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace harness {
namespace {

struct OptionSpec {
  std::string_view long_name;
  char short_name;              // '\0' when there is none
  std::string_view value_name;  // empty for flags
  std::string_view description;
};

constexpr OptionSpec kOptions[] = {
    {"help", 'h', "", "Show this text and exit"},
    {"list", '\0', "", "List the selected cases instead of running them"},
    {"exact", '\0', "", "Match filters and skips against whole names"},
    {"skip", '\0', "FILTER", "Leave out cases whose name contains FILTER (repeatable)"},
    {"ignored", '\0', "", "Run only the cases marked ignored"},
    {"include-ignored", '\0', "", "Run the cases marked ignored as well"},
    {"test-threads", '\0', "N", "Run cases on N threads (default: one per hardware thread)"},
    {"format", '\0', "FORMAT", "Report as pretty, terse, json or junit (default: pretty)"},
    {"quiet", 'q', "", "Same as --format terse"},
    {"color", '\0', "WHEN", "Colour the report: auto, always or never (default: auto)"},
    {"nocapture", '\0', "", "Let cases write straight to the output instead of capturing it"},
    {"no-capture", '\0', "", "Same as --nocapture"},
    {"show-output", '\0', "", "Show the captured output of passing cases too"},
    {"shuffle", '\0', "", "Run cases in a random order"},
    {"shuffle-seed", '\0', "SEED", "Run cases in the order given by SEED (implies --shuffle)"},
    {"report-time", '\0', "", "Show how long each case took"},
    {"fail-fast", '\0', "", "Start no new case after the first failure"},
};

const OptionSpec* find_long(std::string_view name) {
  const auto* it = std::find_if(std::begin(kOptions), std::end(kOptions),
                                [&](const OptionSpec& spec) { return spec.long_name == name; });
  return it == std::end(kOptions) ? nullptr : it;
}

const OptionSpec* find_short(std::string_view name) {
  if (name.size() != 1) return nullptr;
  const auto* it = std::find_if(std::begin(kOptions), std::end(kOptions),
                                [&](const OptionSpec& spec) { return spec.short_name == name[0]; });
  return it == std::end(kOptions) ? nullptr : it;
}

support::Expected<std::uint64_t, std::string> parse_number(std::string_view text) {
  if (text.empty()) return support::unexpected(std::string("cannot parse integer from empty string"));
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    return support::unexpected(std::string("number too large to fit in target type"));
  }
  if (ec != std::errc() || end != text.data() + text.size()) {
    return support::unexpected(std::string("invalid digit found in string"));
  }
  return value;
}

// Applies one recognised option; `value` is set exactly when the option takes one.
support::Expected<void, std::string> apply(Options& options, const OptionSpec& spec,
                                           std::optional<std::string_view> value) {
  const std::string_view name = spec.long_name;
  if (name == "help") {
    options.help = true;
  } else if (name == "list") {
    options.list = true;
  } else if (name == "exact") {
    options.exact = true;
  } else if (name == "skip") {
    options.skips.emplace_back(*value);
  } else if (name == "ignored") {
    options.ignored = IgnoredMode::Only;
  } else if (name == "include-ignored") {
    options.ignored = IgnoredMode::Include;
  } else if (name == "test-threads") {
    const auto threads = parse_number(*value);
    if (!threads) {
      return support::unexpected(
          "argument for --test-threads must be a number > 0 (error: " + threads.error() + ")");
    }
    if (*threads == 0) return support::unexpected(std::string("argument for --test-threads must not be 0"));
    if (*threads > std::numeric_limits<std::size_t>::max()) {
      return support::unexpected(
          std::string("argument for --test-threads must be a number > 0 (error: number too large to fit "
                      "in target type)"));
    }
    options.test_threads = static_cast<std::size_t>(*threads);
  } else if (name == "format") {
    if (*value == "pretty") {
      options.format = Format::Pretty;
    } else if (*value == "terse") {
      options.format = Format::Terse;
    } else if (*value == "json") {
      options.format = Format::Json;
    } else if (*value == "junit") {
      options.format = Format::Junit;
    } else {
      return support::unexpected("argument for --format must be pretty, terse, json, or junit (was " +
                                 std::string(*value) + ")");
    }
  } else if (name == "quiet") {
    options.format = Format::Terse;
  } else if (name == "color") {
    if (*value == "auto") {
      options.color = ColorMode::Auto;
    } else if (*value == "always") {
      options.color = ColorMode::Always;
    } else if (*value == "never") {
      options.color = ColorMode::Never;
    } else {
      return support::unexpected("argument for --color must be auto, always, or never (was " +
                                 std::string(*value) + ")");
    }
  } else if (name == "nocapture" || name == "no-capture") {
    options.capture = false;
  } else if (name == "show-output") {
    options.show_output = true;
  } else if (name == "shuffle") {
    options.shuffle = true;
  } else if (name == "shuffle-seed") {
    const auto seed = parse_number(*value);
    if (!seed) {
      return support::unexpected("argument for --shuffle-seed must be a number (error: " + seed.error() +
                                 ")");
    }
    options.shuffle = true;
    options.shuffle_seed = *seed;
  } else if (name == "report-time") {
    options.report_time = true;
  } else if (name == "fail-fast") {
    options.fail_fast = true;
  }
  return {};
}

// Checks that hold between options rather than within one.
support::Expected<void, std::string> validate(const Options& options) {
  if (options.list && options.format == Format::Junit) {
    return support::unexpected(std::string("--list is not supported with the junit format"));
  }
  return {};
}

}  // namespace

support::Expected<Options, std::string> parse_options(std::span<const std::string_view> args) {
  Options options;
  bool saw_ignored = false;
  bool saw_include_ignored = false;
  bool options_ended = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view word = args[i];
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
    if (const auto eq = name.find('='); is_long && eq != std::string_view::npos) {
      attached = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const OptionSpec* spec = is_long ? find_long(name) : find_short(name);
    if (spec == nullptr) return support::unexpected("Unrecognized option: '" + std::string(name) + "'");
    const std::string_view long_name = spec->long_name;

    std::optional<std::string_view> value;
    if (spec->value_name.empty()) {
      if (attached) {
        return support::unexpected("Option '" + std::string(long_name) + "' does not take an argument");
      }
    } else if (attached) {
      value = attached;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return support::unexpected("Argument to option '" + std::string(long_name) + "' missing");
    }

    if (long_name == "help") {
      options.help = true;
      return options;
    }
    saw_ignored = saw_ignored || long_name == "ignored";
    saw_include_ignored = saw_include_ignored || long_name == "include-ignored";
    if (auto applied = apply(options, *spec, value); !applied) return support::unexpected(applied.error());
  }

  if (saw_ignored && saw_include_ignored) {
    return support::unexpected(
        std::string("the options --include-ignored and --ignored are mutually exclusive"));
  }
  if (auto valid = validate(options); !valid) return support::unexpected(valid.error());
  return options;
}

std::string help_text(std::string_view program) {
  const auto left_column = [](const OptionSpec& spec) {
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

  std::string text = "Usage: " + std::string(program) + " [OPTIONS] [FILTERS...]\n\nOptions:\n";
  for (const auto& spec : kOptions) {
    const std::string left = left_column(spec);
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

}  // namespace harness
