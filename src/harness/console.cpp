#include "cli_parse/harness/console.hpp"

#include <algorithm>
#include <csignal>
#include <exception>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "cli_parse/harness/options.hpp"
#include "cli_parse/support/command_line.hpp"
#include "cli_parse/support/io.hpp"
#include "cli_parse/support/terminal.hpp"

namespace cli_parse::harness {
namespace {

std::uint64_t random_seed() {
  try {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  } catch (const std::exception&) {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

std::size_t default_threads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Without --test-threads, the other threads start only once a run has taken this long: a short
// run (the grammar's cases take well under a millisecond all together) is over before a thread could
// help.
constexpr std::chrono::milliseconds kStartThreadsAfter{1};

bool by_name(const NamedOutput& a, const NamedOutput& b) { return a.name < b.name; }

// The program's name as run, without its directory ("cli_parse" when there is none).
std::string program_name(std::span<const std::string_view> args) {
  if (args.empty() || args[0].empty()) return "cli_parse";
  const std::string_view name = support::program_name(args[0]);
  return std::string(name.empty() ? std::string_view("cli_parse") : name);
}

// The exit status once the report is written: a report that could not be written fails the run.
int finish(Output& out, Output& err, bool ok) {
  if (!out.flush()) {
    err << "error: failed to write the report\n";
    err.flush();
    return kExitFailure;
  }
  return ok ? kExitSuccess : kExitFailure;
}

// "error: <message>" on `err`, if it takes it (a null message writes nothing of its own).
void say_error(Output& err, const char* message) noexcept {
  try {
    err << "error: " << message << "\n";
    err.flush();
  } catch (...) {
  }
}

int list_cases(const Plan& plan, Formatter& formatter, Output& out, Output& err) {
  ListSummary summary;
  formatter.write_list_start();
  for (const PlannedCase& planned : plan.cases) {
    formatter.write_list_entry(*planned.descriptor);
    ++summary.cases;
    if (planned.descriptor->ignored) ++summary.ignored;
  }
  formatter.write_list_end(summary);
  return finish(out, err, true);
}

int run_checked(std::span<const CaseDescriptor> registry, std::span<const std::string_view> args, Output& out,
                Output& err, bool out_is_terminal, const support::StyleEnvironment& environment) {
  const auto parsed = parse_options(args);
  if (!parsed) {
    err << "error: " << parsed.error() << "\n";
    err.flush();
    return kExitFailure;
  }
  const Options& options = *parsed;
  if (options.help) {
    // The program as it was run, path and all; "cli_parse" when it has no name.
    out << help_text(args.empty() || args[0].empty() ? std::string_view("cli_parse") : args[0]);
    return finish(out, err, true);
  }

  Plan plan = select_cases(registry, options);
  const std::size_t threads = options.test_threads.value_or(default_threads());
  const FormatterSettings settings{
      .color = support::wants_color(options.color, environment, out_is_terminal),
      .report_time = options.report_time,
      .show_output = options.show_output,
      .one_thread = threads == 1,
      .program = program_name(args),
  };
  const auto formatter = make_formatter(options.format, out, settings);
  if (options.list) return list_cases(plan, *formatter, out, err);

  std::optional<std::uint64_t> seed;
  if (options.shuffle) {
    seed = options.shuffle_seed.value_or(random_seed());
    shuffle_cases(plan.cases, *seed);
  }
  Console console(*formatter, out, err, plan.filtered_out, options.show_output);
  const RunConfig config{
      .threads = threads,
      .start_threads_after = options.test_threads ? std::chrono::nanoseconds::zero() : kStartThreadsAfter,
      .capture = options.capture,
      .fail_fast = options.fail_fast,
      .shuffle_seed = seed};
  run_cases(plan.cases, config, [&](const Event& event) { console.handle(event); });
  return finish(out, err, console.summary().ok());
}

}  // namespace

Console::Console(Formatter& formatter, Output& out, Output& err, std::size_t filtered_out, bool show_output)
    : formatter_(formatter), out_(out), err_(err), show_output_(show_output) {
  summary_.filtered_out = filtered_out;
}

void Console::handle(const Event& event) {
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, RunStarted>) {
          formatter_.write_run_start(e);
        } else if constexpr (std::is_same_v<E, CaseStarted>) {
          formatter_.write_case_start(*e.descriptor);
        } else if constexpr (std::is_same_v<E, CaseOutput>) {
          // Standard output first, so that the two streams read in the order they were written.
          out_.flush();
          Output& stream = e.stream == OutputStream::Err ? err_ : out_;
          stream << e.text;
          stream.flush();
        } else if constexpr (std::is_same_v<E, CaseFinished>) {
          finish_case(e.result);
        } else if constexpr (std::is_same_v<E, RunFinished>) {
          summary_.elapsed = e.elapsed;
          std::stable_sort(summary_.failures.begin(), summary_.failures.end(), by_name);
          std::stable_sort(summary_.successes.begin(), summary_.successes.end(), by_name);
          formatter_.write_run_end(summary_);
        }
      },
      event);
}

void Console::finish_case(const CaseResult& result) {
  switch (result.status) {
    case CaseStatus::Passed:
      ++summary_.passed;
      if (show_output_ && !result.output.empty()) {
        summary_.successes.push_back({result.descriptor->name, result.output});
      }
      break;
    case CaseStatus::Failed:
      ++summary_.failed;
      summary_.failures.push_back({result.descriptor->name, result.output});
      break;
    case CaseStatus::Ignored:
      ++summary_.ignored;
      break;
  }
  formatter_.write_case_result(result);
}

int run(std::span<const CaseDescriptor> registry, std::span<const std::string_view> args, Output& out,
        Output& err, bool out_is_terminal, const support::StyleEnvironment& environment) {
  // Streams with exceptions switched on report a failed write by throwing: that, like
  // anything else escaping the run, is a failed run rather than a crash.
  try {
    return run_checked(registry, args, out, err, out_is_terminal, environment);
  } catch (const std::bad_alloc&) {
    // What bad_alloc says of itself ("std::bad_alloc") is no message for a user.
    say_error(err, "out of memory");
  } catch (const std::exception& error) {
    say_error(err, error.what());
  } catch (...) {
  }
  return kExitFailure;
}

int run_main(std::span<const CaseDescriptor> registry, int argc, char** argv) {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
  try {
    const support::CommandLine args(argc, argv);  // UTF-8 on every system
    const bool terminal = support::stream_facts(1).is_terminal;
    DescriptorSink out_sink(1);
    DescriptorSink err_sink(2);
    Output out(out_sink, terminal);
    Output err(err_sink, /*line_buffered=*/true);
    return run(registry, args, out, err, terminal, support::read_style_environment());
  } catch (const std::bad_alloc&) {
    // Before the report's streams were made: said straight to the descriptor, taking no memory.
    (void)support::write_all(2, "error: out of memory\n");
    return kExitFailure;
  }
}

}  // namespace cli_parse::harness
