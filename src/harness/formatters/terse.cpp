/*
 * Prints a run as rows of one-character marks, with a running line before and a summary after. The
 * run start supplies the total and each result raises the done count, while the column follows
 * just the open row and goes back to zero when that row is closed. Text that needs its own line
 * therefore has to end an open row first. Listing prints names without a total and leaves these
 * counts alone.
 */
#include "harness/formatters/terse.hpp"

#include "cli_parse/harness/formatters/text_common.hpp"

namespace cli_parse::harness {
namespace {

// A mark per case; long rows are closed with a progress count so that line-buffered
// readers see progress. A failed case gets a line of its own naming it.
class TerseFormatter final : public Formatter {
 public:
  TerseFormatter(Output& out, const FormatterSettings& settings) : out_(out), settings_(settings) {}

  void write_list_start() override {}
  void write_list_entry(const CaseDescriptor& descriptor) override { out_ << descriptor.name << ": test\n"; }
  void write_list_end(const ListSummary&) override {}

  void write_run_start(const RunStarted& event) override {
    total_ = event.case_count;
    text::write_running_line(out_, event);
  }

  void write_case_start(const CaseDescriptor&) override {}

  void write_case_result(const CaseResult& result) override {
    switch (result.status) {
      case CaseStatus::Passed:
        write_mark(text::paint(".", text::Color::Green, settings_.color));
        break;
      case CaseStatus::Ignored:
        write_mark(text::paint("i", text::Color::Yellow, settings_.color));
        break;
      case CaseStatus::Failed:
        // Closed before this case is counted, so the row's figure covers the marks already
        // printed: after three passes out of 10 the row ends with " 3/10", and then done_ becomes
        // 4.
        if (column_ != 0) close_row();
        ++done_;
        out_ << result.descriptor->name << " --- " << text::paint("FAILED", text::Color::Red, settings_.color)
             << "\n";
        break;
    }
  }

  void write_run_end(const RunSummary& summary) override {
    // A row that was just filled has been ended by close_row, which left column_ at 0, so no stray
    // blank line appears.
    if (column_ != 0) out_ << "\n";
    text::write_summary(out_, summary, settings_.color);
  }

 private:
  static constexpr std::size_t kRowLength = 87;

  void write_mark(const std::string& mark) {
    out_ << mark;
    ++done_;
    // Counts marks, not bytes, because a coloured mark also carries escape sequences.
    if (++column_ == kRowLength) close_row();
  }

  void close_row() {
    out_ << " " << done_ << "/" << total_ << "\n";
    column_ = 0;
  }

  Output& out_;
  FormatterSettings settings_;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  std::size_t column_ = 0;
};

}  // namespace

std::unique_ptr<Formatter> make_terse_formatter(Output& out, const FormatterSettings& settings) {
  return std::make_unique<TerseFormatter>(out, settings);
}

}  // namespace cli_parse::harness
