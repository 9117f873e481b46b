#include "harness/formatters/junit.hpp"

#include "cli_parse/harness/escape.hpp"
#include "cli_parse/harness/formatters/text_common.hpp"

namespace harness {
namespace {

// One XML document, written whole when the run ends: the counts go in the opening tag,
// so nothing can be written before they are known.
class JunitFormatter final : public Formatter {
 public:
  JunitFormatter(Output& out, const FormatterSettings& settings) : out_(out), settings_(settings) {}

  // The option parser refuses --list with this format.
  void write_list_start() override {}
  void write_list_entry(const CaseDescriptor&) override {}
  void write_list_end(const ListSummary&) override {}

  void write_run_start(const RunStarted&) override {}
  void write_case_start(const CaseDescriptor&) override {}

  void write_case_result(const CaseResult& result) override {
    if (result.status == CaseStatus::Ignored) return;
    const CaseDescriptor& descriptor = *result.descriptor;
    cases_ += "<testcase classname=\"";
    cases_ += kind_name(descriptor.kind);
    cases_ += "\" name=\"";
    cases_ += xml_escape(descriptor.name);
    cases_ += "\" time=\"";
    cases_ += text::shortest_seconds(result.duration);
    cases_ += '"';
    const bool failed = result.status == CaseStatus::Failed;
    const bool show_output = !result.output.empty() && (failed || settings_.show_output);
    if (!failed && !show_output) {
      cases_ += "/>";
      return;
    }
    cases_ += '>';
    if (failed) {
      const std::string_view message = result.failure ? std::string_view(result.failure->message) : "";
      cases_ += "<failure message=\"";
      cases_ += xml_escape(message);
      cases_ += "\" type=\"assert\"/>";
    }
    if (show_output) {
      cases_ += "<system-out>";
      cases_ += xml_cdata(result.output);
      cases_ += "</system-out>";
    }
    cases_ += "</testcase>";
  }

  void write_run_end(const RunSummary& summary) override {
    out_ << R"(<?xml version="1.0" encoding="UTF-8"?>)"
         << R"(<testsuites><testsuite name="test" package="test" id="0" errors="0" failures=")"
         << summary.failed << R"(" tests=")" << summary.passed + summary.failed + summary.ignored
         << R"(" skipped=")" << summary.ignored << R"(" >)" << cases_
         << "<system-out/><system-err/></testsuite></testsuites>\n";
  }

 private:
  Output& out_;
  FormatterSettings settings_;
  // The <testcase> elements so far.
  std::string cases_;
};

}  // namespace

std::unique_ptr<Formatter> make_junit_formatter(Output& out, const FormatterSettings& settings) {
  return std::make_unique<JunitFormatter>(out, settings);
}

}  // namespace harness
