#pragma once
// Writing a program's output to a file descriptor, all of it or a reason why not.

#include <string>
#include <string_view>

#include "cli_parse/support/expected.hpp"

namespace cli_parse::support {

/// Writes all of `text` to `fd`. Interrupted and short writes are resumed; a descriptor in
/// non-blocking mode that cannot take more yet (EAGAIN) is waited for, so a slow reader slows the
/// writer down instead of cutting the text short. The error is the errno value of the write that
/// failed (EPIPE needs SIGPIPE ignored, or the signal ends the process first).
Expected<void, int> write_all(int fd, std::string_view text) noexcept;

/// Writes a program's result to standard output. When it cannot, says why on standard error
/// ("error: cannot write to standard output: No space left on device") and returns false.
bool write_result(std::string_view text);

/// "error: cannot write to <destination>: <the system's text for error>\n", for standard error.
std::string write_error_text(std::string_view destination, int error);

}  // namespace cli_parse::support
