#pragma once
// Writing a program's output: to a file descriptor, all of it or a reason why not; and to a file in a
// directory that others may write to, without being led astray by what they left there. Reading a
// file that a user names (a configuration or response file), whatever stands at that name.

#include <cstddef>
#include <string>
#include <string_view>

#include "cli_parse/support/expected.hpp"

namespace cli_parse::support {

/// Writes all of `text` to `fd`. Interrupted and short writes are resumed; a descriptor in
/// non-blocking mode that cannot take more yet (EAGAIN) is waited for, so a slow reader slows the
/// writer down instead of cutting the text short. The error is the errno value of the write that
/// failed (EPIPE needs SIGPIPE ignored, or the signal ends the process first). On Windows, text for a
/// console is written as the characters its UTF-8 holds, which the console shows whatever its code
/// page; a file or pipe gets the bytes as they are (no "\r" added); the error is the errno value
/// nearest to the system's.
Expected<void, int> write_all(int fd, std::string_view text) noexcept;

/// "error: cannot write to <destination>: <the system's text for error>\n", for standard error.
std::string write_error_text(std::string_view destination, int error);

/// A path that could not be made or written, and why (an errno value).
struct PathError {
  std::string path;
  int error = 0;
};

/// Makes the directory `path` and each missing one above it. The error names the first directory that
/// could not be made: the one that is missing in a directory that cannot be written, say, or a file
/// that stands where a directory should be (EEXIST). A symbolic link to a directory is taken as one.
Expected<void, PathError> make_directories(std::string_view path);

/// Makes `path` a regular file holding `text`: the text is written to a new file beside it, which then
/// takes its name. Whatever had the name before (a symbolic or hard link, a FIFO) is replaced, never
/// written through or waited on, and a reader sees the old file or the new one, whole. The file gets
/// the permissions of any new file (0666 less the umask). The error is the errno value of the step
/// that failed; nothing is left behind.
///
/// Paths are words (support/path.hpp): on Windows UTF-8, with '\\' or '/' between directories.
Expected<void, int> replace_file(std::string_view path, std::string_view text);

/// Why a file could not be read: an errno value, or `kNotRegularFile` for a name that is neither a
/// regular file nor a directory (a FIFO, a device, a socket).
struct ReadError {
  static constexpr int kNotRegularFile = -1;
  int error;
};

/// The system's text for `error` ("No such file or directory", "Is a directory", "File too large",
/// "not a regular file").
std::string read_error_text(ReadError error);

/// The bytes of the regular file `path` (a word: support/path.hpp), at most `limit` of them: a larger
/// file is refused with EFBIG. A directory is refused with EISDIR, a FIFO or a device with
/// `kNotRegularFile`, without waiting on it: nothing is read from what is not a regular file.
Expected<std::string, ReadError> read_file(std::string_view path, std::size_t limit);

}  // namespace cli_parse::support
