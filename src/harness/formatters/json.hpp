#pragma once

#include <memory>
#include <ostream>

#include "harness/formatters/formatter.hpp"

namespace harness {

/// The json report format, written to `out`.
std::unique_ptr<Formatter> make_json_formatter(std::ostream& out, const FormatterSettings& settings);

}  // namespace harness
