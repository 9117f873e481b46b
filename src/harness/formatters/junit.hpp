#pragma once

#include <memory>
#include <ostream>

#include "harness/formatters/formatter.hpp"

namespace harness {

/// The junit report format, written to `out`.
std::unique_ptr<Formatter> make_junit_formatter(std::ostream& out, const FormatterSettings& settings);

}  // namespace harness
