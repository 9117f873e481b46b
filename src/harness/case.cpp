/*
 * Turns a failed check into a thrown Failure carrying its message and source location; equal texts
 * return before any message is built.
 */
#include "cli_parse/harness/case.hpp"

#include <utility>

namespace cli_parse::harness {

// The message is held through a shared pointer, so copies of the exception share one string.
Failure::Failure(const std::string& message, std::source_location where)
    : std::runtime_error(message), message_(std::make_shared<const std::string>(message)), where_(where) {}

void fail(std::string message, std::source_location where) { throw Failure(message, where); }

void check_eq_texts(bool equal, std::string_view left_text, std::string_view right_text,
                    std::source_location where) {
  if (equal) return;
  std::string message = "assertion `left == right` failed\n  left: ";
  message.append(left_text);
  message.append("\n right: ");
  message.append(right_text);
  fail(std::move(message), where);
}

}  // namespace cli_parse::harness
