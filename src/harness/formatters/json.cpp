/*
 * Reports a listing or a run as JSON objects, one to a line, assembled from literal fragments with
 * variable text passed through a single quoting helper. Nothing is counted or held back here:
 * totals arrive in the summaries, and objects appear in the order the methods are called. The
 * caller therefore has to make the start call first and the end call last.
 */
#include "harness/formatters/json.hpp"

#include "cli_parse/harness/escape.hpp"
#include "cli_parse/harness/formatters/text_common.hpp"

namespace cli_parse::harness {
namespace {

// One JSON object per line, keys in a fixed order so that consumers may also match text.
class JsonFormatter final : public Formatter {
 public:
  // Keeps a reference to the output but its own copy of the settings, so the output must outlive
  // the formatter.
  JsonFormatter(Output& out, const FormatterSettings& settings) : out_(out), settings_(settings) {}

  void write_list_start() override {
    out_ << R"({ "type": "suite", "event": "discovery" })"
         << "\n";
  }

  // Every key is written for every case, so a case without an ignore message still gets one, as an
  // empty string.
  void write_list_entry(const CaseDescriptor& descriptor) override {
    out_ << R"({ "type": "test", "event": "discovered", "name": )" << quoted(descriptor.name)
         << R"(, "ignore": )" << (descriptor.ignored ? "true" : "false") << R"(, "ignore_message": )"
         << quoted(descriptor.ignore_message) << R"(, "source_path": )" << quoted(descriptor.source_file)
         << R"(, "start_line": )" << descriptor.start_line << R"(, "start_col": )" << descriptor.start_col
         << R"(, "end_line": )" << descriptor.end_line << R"(, "end_col": )" << descriptor.end_col << " }\n";
  }

  // The case count fills both "tests" and "total", as benchmarks are fixed at 0; ignored cases are
  // part of that count.
  void write_list_end(const ListSummary& summary) override {
    out_ << R"({ "type": "suite", "event": "completed", "tests": )" << summary.cases
         << R"(, "benchmarks": 0, "total": )" << summary.cases << R"(, "ignored": )" << summary.ignored
         << " }\n";
  }

  void write_run_start(const RunStarted& event) override {
    out_ << R"({ "type": "suite", "event": "started", "test_count": )" << event.case_count;
    // The key is left out altogether when no seed is set, so its presence tells a reader that the
    // run has one.
    if (event.shuffle_seed) out_ << R"(, "shuffle_seed": )" << *event.shuffle_seed;
    out_ << " }\n";
  }

  void write_case_start(const CaseDescriptor& descriptor) override {
    out_ << R"({ "type": "test", "event": "started", "name": )" << quoted(descriptor.name) << " }\n";
  }

  // Opens the object with the name, adds the fields of the status, and closes it after the switch,
  // so each case must leave the object open. The result's descriptor must not be null.
  void write_case_result(const CaseResult& result) override {
    const CaseDescriptor& descriptor = *result.descriptor;
    out_ << R"({ "type": "test", "name": )" << quoted(descriptor.name);
    switch (result.status) {
      case CaseStatus::Passed:
        out_ << R"(, "event": "ok")";
        write_exec_time(result);
        // Output of a passed case needs both the setting and some text; a failed case below writes
        // the key regardless, even for empty output.
        if (settings_.show_output && !result.output.empty())
          out_ << R"(, "stdout": )" << quoted(result.output);
        break;
      case CaseStatus::Failed:
        out_ << R"(, "event": "failed")";
        write_exec_time(result);
        out_ << R"(, "stdout": )" << quoted(result.output);
        // A failed result may carry no failure details, and the message key is then omitted.
        if (result.failure) out_ << R"(, "message": )" << quoted(result.failure->message);
        break;
      case CaseStatus::Ignored:
        out_ << R"(, "event": "ignored")";
        if (!descriptor.ignore_message.empty())
          out_ << R"(, "message": )" << quoted(descriptor.ignore_message);
        break;
    }
    out_ << " }\n";
  }

  void write_run_end(const RunSummary& summary) override {
    out_ << R"({ "type": "suite", "event": )" << (summary.ok() ? R"("ok")" : R"("failed")")
         << R"(, "passed": )" << summary.passed << R"(, "failed": )" << summary.failed << R"(, "ignored": )"
         << summary.ignored << R"(, "measured": )" << summary.measured << R"(, "filtered_out": )"
         << summary.filtered_out << R"(, "exec_time": )" << text::shortest_seconds(summary.elapsed) << " }\n";
  }

 private:
  // Adds the surrounding quotes that json_escape leaves to its caller: a"b comes out as "a\"b".
  static std::string quoted(std::string_view text) { return "\"" + json_escape(text) + "\""; }

  // Starts with its own comma, so it can only follow a field already written, and adds nothing
  // when times are not reported.
  void write_exec_time(const CaseResult& result) {
    if (settings_.report_time) out_ << R"(, "exec_time": )" << text::shortest_seconds(result.duration);
  }

  Output& out_;
  FormatterSettings settings_;
};

}  // namespace

std::unique_ptr<Formatter> make_json_formatter(Output& out, const FormatterSettings& settings) {
  return std::make_unique<JsonFormatter>(out, settings);
}

}  // namespace cli_parse::harness
