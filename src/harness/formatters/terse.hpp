#pragma once

#include <memory>
#include <ostream>

#include "harness/formatters/formatter.hpp"

namespace harness {

/// The terse report format, written to `out`.
std::unique_ptr<Formatter> make_terse_formatter(std::ostream& out, const FormatterSettings& settings);

}  // namespace harness
