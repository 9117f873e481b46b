#include "harness/output.hpp"

#include <cerrno>
#include <utility>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace harness {

// All of `text`, resuming after interruptions and short writes.
bool DescriptorSink::write(std::string_view text) {
#if __has_include(<unistd.h>)
  while (!text.empty()) {
    const ::ssize_t written = ::write(fd_, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
#else
  return text.empty();
#endif
}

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

}  // namespace harness
