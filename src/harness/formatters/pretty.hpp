#pragma once

#include <memory>

#include "cli_parse/harness/formatters/formatter.hpp"

namespace cli_parse::harness {

/// The pretty report format, written to `out`.
std::unique_ptr<Formatter> make_pretty_formatter(Output& out, const FormatterSettings& settings);

}  // namespace cli_parse::harness
