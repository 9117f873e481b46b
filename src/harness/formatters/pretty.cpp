/*
 * Prints a run as text with a line for each case, between the running line and the summary that
 * the shared text helpers write. With several threads a case's line is written whole when its
 * result comes in, since the starts and results of different cases can interleave; with one thread
 * it is opened at the start and finished at the result. Listing is a separate path that prints
 * names and a total.
 */
#include "harness/formatters/pretty.hpp"

#include "cli_parse/harness/formatters/text_common.hpp"

namespace cli_parse::harness {
namespace {

// One line per case: "test NAME ... ok".
class PrettyFormatter final : public Formatter {
 public:
  PrettyFormatter(Output& out, const FormatterSettings& settings) : out_(out), settings_(settings) {}

  void write_list_start() override {}
  void write_list_entry(const CaseDescriptor& descriptor) override { out_ << descriptor.name << ": test\n"; }
  void write_list_end(const ListSummary& summary) override {
    // An empty list prints nothing, not even a total.
    if (summary.cases != 0) out_ << "\n" << text::plural(summary.cases, "test") << ", 0 benchmarks\n";
  }

  void write_run_start(const RunStarted& event) override { text::write_running_line(out_, event); }

  void write_case_start(const CaseDescriptor& descriptor) override {
    // With one thread the line is opened now, so a hanging case shows which one it is.
    if (!settings_.one_thread) return;
    out_ << "test " << descriptor.name << " ... ";
    // Without the flush the opened line could sit in the buffer while the case hangs.
    out_.flush();
  }

  void write_case_result(const CaseResult& result) override {
    // With one thread write_case_start has already written this part, and the name would appear
    // twice.
    if (!settings_.one_thread) out_ << "test " << result.descriptor->name << " ... ";
    switch (result.status) {
      case CaseStatus::Passed:
        out_ << text::paint("ok", text::Color::Green, settings_.color);
        break;
      case CaseStatus::Failed:
        out_ << text::paint("FAILED", text::Color::Red, settings_.color);
        break;
      case CaseStatus::Ignored:
        out_ << text::paint("ignored", text::Color::Yellow, settings_.color);
        if (!result.descriptor->ignore_message.empty()) out_ << ", " << result.descriptor->ignore_message;
        break;
    }
    // An ignored case did not run, so it has no time to show.
    if (settings_.report_time && result.status != CaseStatus::Ignored) {
      out_ << " <" << text::fixed_seconds(result.duration, 3) << "s>";
    }
    out_ << "\n";
  }

  void write_run_end(const RunSummary& summary) override {
    text::write_summary(out_, summary, settings_.color);
  }

 private:
  Output& out_;
  FormatterSettings settings_;
};

}  // namespace

std::unique_ptr<Formatter> make_pretty_formatter(Output& out, const FormatterSettings& settings) {
  return std::make_unique<PrettyFormatter>(out, settings);
}

}  // namespace cli_parse::harness
