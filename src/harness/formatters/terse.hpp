#pragma once

#include <memory>

#include "cli_parse/harness/formatters/formatter.hpp"

namespace cli_parse::harness {

/// The terse report format, written to `out`.
std::unique_ptr<Formatter> make_terse_formatter(Output& out, const FormatterSettings& settings);

}  // namespace cli_parse::harness
