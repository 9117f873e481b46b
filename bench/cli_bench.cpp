// Benchmarks of the vesk grammar: declaring it, parsing each conformance case's words, the floor of
// building the same records directly, the whole suite in-process, long lines and debug text.
//
//   cli_bench [--verify-only] [benchmark options...]
//
// Before timing anything, every case's parse is compared with its directly built record; a
// difference ends the run with status 1 (`--verify-only` stops after that check). The report is the
// one the benchmark flags choose (--benchmark_format=console|json|csv, --benchmark_out=FILE with
// --benchmark_out_format); after it, a summary gives the geometric means and each figure against its
// target: on standard output after the console table, on standard error when standard output holds
// json or csv.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/direct_records.hpp"
#include "cli/records.hpp"
#include "cli_parse/case_table.hpp"
#include "cli_parse/registry.hpp"

namespace {

using bench::Words;

// --- the benchmarks ---

void bm_build_command(benchmark::State& state) {
  for (auto _ : state) {
    cli_parse::cmdline::Command command = vesk::Cli::build_command();
    benchmark::DoNotOptimize(command);
  }
}

void bm_parse_words(benchmark::State& state, Words words) {
  for (auto _ : state) {
    auto parsed = vesk::Cli::parse_words(words);
    benchmark::DoNotOptimize(parsed);
  }
}

void bm_direct_record(benchmark::State& state, bench::Builder build, Words words) {
  for (auto _ : state) {
    auto built = build(words);
    benchmark::DoNotOptimize(built);
  }
}

void bm_suite(benchmark::State& state) {
  for (auto _ : state) {
    for (const cli_parse::harness::CaseDescriptor& c : vesk::suite::kRegistry) c.function();
  }
}

// "new-alarm s 600" and `n` words of message: the rest of the line, which must cost the same per word
// however long it is.
void bm_parse_long(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::string_view> words = {"vesk", "new-alarm", "s", "600"};
  words.resize(words.size() + n, "word");
  for (auto _ : state) {
    auto parsed = vesk::Cli::parse_words(words);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
  state.counters["per_word"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void bm_debug_text(benchmark::State& state, const vesk::Commands* command) {
  for (auto _ : state) {
    std::string text = vesk::debug_text(*command);
    benchmark::DoNotOptimize(text);
  }
}

// --- checking before timing ---

// Whether every case parses into its directly built outcome and every case body passes. A case
// without a directly built outcome is named: its parse is timed without a floor.
bool verify() {
  bool ok = true;
  std::string without_floor;
  for (std::size_t i = 0; i < vesk::suite::kCases.size(); ++i) {
    const vesk::suite::CaseRow& row = vesk::suite::kCases[i];
    if (bench::kBuilders[i] == nullptr) {
      without_floor += " " + std::string(row.name);
      continue;
    }
    const std::string why =
        bench::difference(vesk::Cli::parse_words(row.words), bench::kBuilders[i](row.words));
    if (!why.empty()) {
      std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(row.name.size()), row.name.data(), why.c_str());
      ok = false;
    }
  }
  if (!without_floor.empty())
    std::fprintf(stderr, "no directly built record, so no floor, for:%s\n", without_floor.c_str());
  for (const cli_parse::harness::CaseDescriptor& c : vesk::suite::kRegistry) {
    try {
      c.function();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "case %.*s failed: %s\n", static_cast<int>(c.name.size()), c.name.data(),
                   e.what());
      ok = false;
    }
  }
  return ok;
}

// --- the summary ---

// Wraps the display reporter that the flags choose (--benchmark_format, --benchmark_color) and adds,
// after its report, the figures the targets are stated in: once in real time, as the targets are, and
// once in the CPU time of the benchmark's thread, which a loaded machine disturbs less. The summary
// follows the console table on standard output; with json or csv there it goes to standard error,
// so that standard output stays the one document asked for. --benchmark_out is honoured by the
// library itself, which writes its file reporter next to this one.
class SummaryReporter : public benchmark::BenchmarkReporter {
 public:
  explicit SummaryReporter(benchmark::BenchmarkReporter& display) : display_(display) {}

  bool ReportContext(const Context& context) override { return display_.ReportContext(context); }

  void ReportRuns(const std::vector<Run>& runs) override {
    display_.ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      // With repetitions, the median stands for the benchmark.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      if (!median && medians_.count(name) != 0) continue;
      if (median) medians_[name] = true;
      const double to_ns = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      times_[name] = {run.GetAdjustedRealTime() * to_ns, run.GetAdjustedCPUTime() * to_ns};
    }
  }

  void Finalize() override {
    display_.Finalize();
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(&display_) != nullptr;
    std::ostream& out = console ? display_.GetOutputStream() : display_.GetErrorStream();
    print_summary(out, "real time", &Times::real);
    print_summary(out, "CPU time", &Times::cpu);
    out.flush();
  }

 private:
  struct Times {
    double real;
    double cpu;
  };

  static std::string fixed(double value, int digits = 1) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
  }

  static void line(std::ostream& out, const std::string& what, const std::string& measured,
                   const std::string& target, bool met) {
    out << "  " << what << ": " << measured << "  (target " << target << ": " << (met ? "met" : "NOT met")
        << ")\n";
  }

  void print_summary(std::ostream& out, const char* clock, double Times::*time) const {
    const auto find = [&](const std::string& name) -> std::optional<double> {
      const auto it = times_.find(name);
      if (it == times_.end()) return std::nullopt;
      return it->second.*time;
    };
    double log_parse = 0, log_direct = 0, log_ratio = 0, worst_ratio = 0;
    std::size_t cases = 0;
    std::string worst_case;
    std::vector<std::string> over;
    for (const vesk::suite::CaseRow& row : vesk::suite::kCases) {
      const std::string name(row.name);
      const auto parse = find("BM_parse_words/" + name);
      const auto direct = find("BM_direct_record/" + name);
      if (!parse || !direct) continue;
      ++cases;
      log_parse += std::log(*parse);
      log_direct += std::log(*direct);
      const double ratio = *parse / *direct;
      log_ratio += std::log(ratio);
      if (ratio > worst_ratio) {
        worst_ratio = ratio;
        worst_case = name;
      }
      if (ratio > 4) over.push_back(name + " " + fixed(ratio) + "x");
    }
    out << "\nSummary in " << clock << " (medians when repeated)\n";
    double parse_mean = 0;
    if (cases != 0) {
      const auto n = static_cast<double>(cases);
      parse_mean = std::exp(log_parse / n);
      const double ratio_mean = std::exp(log_ratio / n);
      line(out, "BM_parse_words, geometric mean over " + std::to_string(cases) + " cases",
           fixed(parse_mean) + " ns", "<= 1000 ns", parse_mean <= 1000);
      out << "  BM_direct_record, geometric mean: " << fixed(std::exp(log_direct / n)) << " ns\n";
      line(out, "BM_parse_words / BM_direct_record, geometric mean of the per-case ratios",
           fixed(ratio_mean, 2) + "x", "<= 4x", ratio_mean <= 4);
      line(out, "worst per-case ratio (" + worst_case + ")", fixed(worst_ratio, 2) + "x", "<= 4x",
           worst_ratio <= 4);
      out << "    " << over.size() << " of " << cases << " cases over 4x:";
      for (const std::string& o : over) out << " " << o;
      out << "\n";
    }
    if (const auto build = find("BM_build_command"); build && parse_mean > 0) {
      const double share = 100 * *build / parse_mean;
      line(out, "BM_build_command", fixed(*build, 2) + " ns = " + fixed(share, 2) + "% of a parse", "<= 2%",
           share <= 2);
    }
    if (const auto suite = find("BM_suite")) {
      line(out, "BM_suite", fixed(*suite / 1000, 2) + " us", "<= 50 us", *suite <= 50000);
    }
    const auto per_word = [&](int n) {
      const auto t = find("BM_parse_long/" + std::to_string(n));
      return t ? *t / n : 0.0;
    };
    if (per_word(1000) > 0 && per_word(100000) > 0) {
      const double ratio = per_word(100000) / per_word(1000);
      line(out,
           "BM_parse_long per word: n=10 " + fixed(per_word(10), 2) + " ns, n=1000 " +
               fixed(per_word(1000), 2) + " ns, n=100000 " + fixed(per_word(100000), 2) +
               " ns; n=100000 against n=1000",
           fixed(ratio, 2) + "x", "<= 1.5x", ratio <= 1.5);
    }
  }

  benchmark::BenchmarkReporter& display_;
  std::map<std::string, Times> times_;
  std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  bool verify_only = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--verify-only") {
      verify_only = true;
      continue;
    }
    args.push_back(argv[i]);
  }
  if (!verify()) return 1;
  if (verify_only) {
    std::puts("every case with a directly built outcome parses into it");
    return 0;
  }

  benchmark::RegisterBenchmark("BM_build_command", bm_build_command);
  // Each parse runs next to its floor, so that a machine whose load changes during the run still
  // gives comparable pairs.
  for (std::size_t i = 0; i < vesk::suite::kCases.size(); ++i) {
    const vesk::suite::CaseRow& row = vesk::suite::kCases[i];
    const std::string name(row.name);
    benchmark::RegisterBenchmark(("BM_parse_words/" + name).c_str(), bm_parse_words, row.words);
    if (bench::kBuilders[i] != nullptr) {
      benchmark::RegisterBenchmark(("BM_direct_record/" + name).c_str(), bm_direct_record,
                                   bench::kBuilders[i], row.words);
    }
  }
  benchmark::RegisterBenchmark("BM_suite", bm_suite);
  benchmark::RegisterBenchmark("BM_parse_long", bm_parse_long)->Arg(10)->Arg(1000)->Arg(100000);
  // The records the cases parse into (verified above where they have a floor), kept for the debug-text
  // benchmarks; a case that must not parse has no record to show.
  std::vector<vesk::suite::ParseResult> parsed;
  parsed.reserve(vesk::suite::kCases.size());
  for (const vesk::suite::CaseRow& row : vesk::suite::kCases)
    parsed.push_back(vesk::Cli::parse_words(row.words));
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    if (!parsed[i] || !parsed[i]->command) continue;
    const std::string name(vesk::suite::kCases[i].name);
    benchmark::RegisterBenchmark(("BM_debug_text/" + name).c_str(), bm_debug_text, &*parsed[i]->command);
  }

  int benchmark_argc = static_cast<int>(args.size());
  benchmark::Initialize(&benchmark_argc, args.data());
  if (benchmark::ReportUnrecognizedArguments(benchmark_argc, args.data())) return 1;
  // The library's own choice of display reporter from the flags; it keeps it for the whole run.
  SummaryReporter reporter(*benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
