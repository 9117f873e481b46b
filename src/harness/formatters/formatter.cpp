/*
 * Maps the requested report format to the factory that builds its formatter, passing output and
 * settings through.
 */
#include "cli_parse/harness/formatters/formatter.hpp"

#include "harness/formatters/json.hpp"
#include "harness/formatters/junit.hpp"
#include "harness/formatters/pretty.hpp"
#include "harness/formatters/terse.hpp"

namespace cli_parse::harness {

std::unique_ptr<Formatter> make_formatter(Format format, Output& out, const FormatterSettings& settings) {
  switch (format) {
    case Format::Terse:
      return make_terse_formatter(out, settings);
    case Format::Json:
      return make_json_formatter(out, settings);
    case Format::Junit:
      return make_junit_formatter(out, settings);
    // Leaving the switch here lets the final return serve both this format and a value outside the
    // enumerators.
    case Format::Pretty:
      break;
  }
  return make_pretty_formatter(out, settings);
}

}  // namespace cli_parse::harness
