#include "cli_parse/harness/output.hpp"

#include <utility>

#include "cli_parse/support/io.hpp"

namespace cli_parse::harness {

// All of `text`, through the write routine every program of the project uses: interrupted and short
// writes resumed, a non-blocking descriptor that is full for now waited for.
bool DescriptorSink::write(std::string_view text) { return support::write_all(fd_, text).has_value(); }

Output::~Output() {
  try {
    flush();
  } catch (...) {
    // A stream that throws on failure has nobody to tell here.
  }
}

bool Output::flush() {
  if (!buffer_.empty()) {
    // Taken out first, so that a sink that throws does not get the same text again.
    const std::string text = std::exchange(buffer_, {});
    ok_ = sink_.write(text) && ok_;
  }
  ok_ = sink_.flush() && ok_;
  return ok_;
}

}  // namespace cli_parse::harness
