#include "harness/formatters/junit.hpp"

#include <array>
#include <chrono>
#include <cstdio>

#include "cli_parse/harness/escape.hpp"
#include "cli_parse/harness/formatters/text_common.hpp"
#include "cli_parse/support/system.hpp"

namespace cli_parse::harness {
namespace {

// Times as CI systems read them: seconds, always with a decimal point, to the microsecond.
std::string report_seconds(std::chrono::nanoseconds duration) { return text::fixed_seconds(duration, 6); }

// The moment in ISO 8601, to the second, in UTC with the offset spelled out: some older parsers read
// "+00:00" but not "Z".
std::string iso8601(std::chrono::system_clock::time_point when) {
  namespace chrono = std::chrono;
  const auto second = chrono::floor<chrono::seconds>(when);
  const auto day = chrono::floor<chrono::days>(second);
  const chrono::year_month_day date(day);
  const chrono::hh_mm_ss time(second - day);
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02uT%02ld:%02ld:%02ld+00:00",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<long>(time.hours().count()),
                static_cast<long>(time.minutes().count()), static_cast<long>(time.seconds().count()));
  return buffer.data();
}

// The first line of a failure message, for the one-line `message` attribute.
std::string_view first_line(std::string_view message) { return message.substr(0, message.find('\n')); }

// One XML document, written whole when the run ends: the counts go in the opening tags, so nothing can
// be written before they are known. Suites and classes are named after the program, so that a CI system
// that reads the reports of several programs groups each one's cases together.
class JunitFormatter final : public Formatter {
 public:
  JunitFormatter(Output& out, const FormatterSettings& settings) : out_(out), settings_(settings) {}

  // The option parser refuses --list with this format.
  void write_list_start() override {}
  void write_list_entry(const CaseDescriptor&) override {}
  void write_list_end(const ListSummary&) override {}

  void write_run_start(const RunStarted& event) override { started_ = event.started; }
  void write_case_start(const CaseDescriptor&) override {}

  void write_case_result(const CaseResult& result) override {
    const CaseDescriptor& descriptor = *result.descriptor;
    cases_ += "  <testcase classname=\"";
    cases_ += xml_escape(settings_.program);
    cases_ += "\" name=\"";
    cases_ += xml_escape(descriptor.name);
    cases_ += "\" time=\"";
    cases_ += report_seconds(result.duration);
    cases_ += '"';
    if (!descriptor.source_file.empty()) {
      cases_ += " file=\"";
      cases_ += xml_escape(descriptor.source_file);
      cases_ += '"';
      if (descriptor.start_line != 0) {
        cases_ += " line=\"";
        cases_ += std::to_string(descriptor.start_line);
        cases_ += '"';
      }
    }

    // The failure text the runner adds to the captured output belongs to the <failure> element;
    // <system-out> keeps what the case itself wrote.
    std::string failure_text;
    std::string_view written = result.output;
    if (result.status == CaseStatus::Failed && result.failure) {
      failure_text = describe_failure(descriptor.name, *result.failure);
      if (written.ends_with(failure_text)) written.remove_suffix(failure_text.size());
    }
    const bool failed = result.status == CaseStatus::Failed;
    const bool ignored = result.status == CaseStatus::Ignored;
    const bool show_output = !written.empty() && (failed || settings_.show_output);
    if (!failed && !ignored && !show_output) {
      cases_ += "/>\n";
      return;
    }
    cases_ += ">\n";
    if (failed) {
      const std::string_view message = result.failure ? std::string_view(result.failure->message) : "";
      // A failure raised by a check carries its position; anything else the case threw does not.
      const bool assertion = result.failure && result.failure->where;
      cases_ += "    <failure message=\"";
      cases_ += xml_escape(first_line(message));
      cases_ += "\" type=\"";
      cases_ += assertion ? "assert" : "exception";
      cases_ += "\">";
      cases_ += xml_cdata(failure_text);
      cases_ += "</failure>\n";
    }
    if (ignored && descriptor.ignore_message.empty()) cases_ += "    <skipped/>\n";
    if (ignored && !descriptor.ignore_message.empty()) {
      cases_ += "    <skipped message=\"";
      cases_ += xml_escape(descriptor.ignore_message);
      cases_ += "\"/>\n";
    }
    if (show_output) {
      cases_ += "    <system-out>";
      cases_ += xml_cdata(written);
      cases_ += "</system-out>\n";
    }
    cases_ += "  </testcase>\n";
  }

  void write_run_end(const RunSummary& summary) override {
    const std::string name = xml_escape(settings_.program);
    std::string counts = " tests=\"";
    counts += std::to_string(summary.passed + summary.failed + summary.ignored);
    counts += "\" failures=\"";
    counts += std::to_string(summary.failed);
    counts += "\" errors=\"0\" skipped=\"";
    counts += std::to_string(summary.ignored);
    counts += "\" time=\"";
    counts += report_seconds(summary.elapsed);
    counts += '"';
    out_ << R"(<?xml version="1.0" encoding="UTF-8"?>)"
         << "\n<testsuites name=\"" << name << '"' << counts << ">\n"
         << "<testsuite name=\"" << name << '"' << counts << " timestamp=\"" << iso8601(started_)
         << "\" hostname=\"" << xml_escape(support::host_name()) << "\">\n"
         << cases_ << "  <system-out/>\n  <system-err/>\n</testsuite>\n</testsuites>\n";
  }

 private:
  Output& out_;
  FormatterSettings settings_;
  std::chrono::system_clock::time_point started_{};
  // The <testcase> elements so far.
  std::string cases_;
};

}  // namespace

std::unique_ptr<Formatter> make_junit_formatter(Output& out, const FormatterSettings& settings) {
  return std::make_unique<JunitFormatter>(out, settings);
}

}  // namespace cli_parse::harness
