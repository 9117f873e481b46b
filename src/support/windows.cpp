// The support library's calls on Windows: the command line as UTF-16, the console, files, the host's
// name. The decisions about a console are console.hpp's, shared with the tests; this file makes the
// system calls they are made on. (The POSIX versions are in command_line.cpp, io.cpp and terminal.cpp.)

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which they need.
#include <io.h>
#include <shellapi.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <new>
#include <random>
#include <string>

#include "cli_parse/support/command_line.hpp"
#include "cli_parse/support/io.hpp"
#include "cli_parse/support/system.hpp"
#include "cli_parse/support/terminal.hpp"
#include "cli_parse/support/utf16.hpp"
#include "support/console.hpp"

namespace cli_parse::support {
namespace {

// The errno value closest to a system error code, for the messages every system shares.
int errno_of(DWORD error) noexcept {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_CURRENT_DIRECTORY:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    default:
      return EIO;
  }
}

int last_errno() noexcept { return errno_of(::GetLastError()); }

HANDLE handle_of(int fd) noexcept {
  if (fd < 0) return INVALID_HANDLE_VALUE;
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// The calls of console.hpp on a real handle.
class SystemConsole {
 public:
  using Unit = wchar_t;

  explicit SystemConsole(HANDLE handle) noexcept : handle_(handle) {}

  bool get_mode(std::uint32_t& mode) const noexcept {
    DWORD value = 0;
    if (::GetConsoleMode(handle_, &value) == 0) return false;
    mode = value;
    return true;
  }
  bool set_mode(std::uint32_t mode) const noexcept { return ::SetConsoleMode(handle_, mode) != 0; }
  bool window(long& left, long& right) const noexcept {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(handle_, &info) == 0) return false;
    left = info.srWindow.Left;
    right = info.srWindow.Right;
    return true;
  }
  int write_units(const wchar_t* units, std::size_t count, std::size_t& written) const noexcept {
    DWORD done = 0;
    if (::WriteConsoleW(handle_, units, static_cast<DWORD>(count), &done, nullptr) == 0) return last_errno();
    written = done;
    return 0;
  }
  int write_bytes(const char* bytes, std::size_t count, std::size_t& written) const noexcept {
    DWORD done = 0;
    const auto size = static_cast<DWORD>(count < 0x40000000 ? count : 0x40000000);
    if (::WriteFile(handle_, bytes, size, &done, nullptr) == 0) return last_errno();
    written = done;
    return 0;
  }

 private:
  HANDLE handle_;
};

std::wstring wide(std::string_view text) { return utf16::from_utf8<wchar_t>(text); }

bool is_directory(const std::wstring& path) noexcept {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::uint64_t random_number() {
  try {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  } catch (const std::exception&) {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv) {
  int count = 0;
  LPWSTR* const args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (args == nullptr) {
    for (int i = 0; argv != nullptr && i < argc && argv[i] != nullptr; ++i) words_.emplace_back(argv[i]);
    return;
  }
  try {
    std::string all;
    std::vector<std::size_t> ends;
    ends.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      utf16::append_utf8(all, std::wstring_view(args[i]));
      ends.push_back(all.size());
    }
    text_ = std::make_unique<char[]>(all.size() + 1);
    std::memcpy(text_.get(), all.data(), all.size());
    words_.reserve(ends.size());
    std::size_t start = 0;
    for (const std::size_t end : ends) {
      words_.emplace_back(text_.get() + start, end - start);
      start = end;
    }
  } catch (...) {
    ::LocalFree(args);
    throw;
  }
  ::LocalFree(args);
}

Expected<void, int> write_all(int fd, std::string_view text) noexcept {
  if (text.empty()) return {};
  const HANDLE handle = handle_of(fd);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return unexpected(EBADF);
  SystemConsole console(handle);
  try {
    return console::write_all(console, text);
  } catch (const std::bad_alloc&) {
    return unexpected(ENOMEM);
  }
}

StreamFacts stream_facts(int fd) {
  const HANDLE handle = handle_of(fd);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return {};
  SystemConsole console(handle);
  return console::stream_facts(console);
}

Expected<void, PathError> make_directories(std::string_view path) {
  if (path.empty()) return unexpected(PathError{std::string(path), ENOENT});
  const auto separator = [](char c) { return c == '/' || c == '\\'; };
  // Each directory from the top down, as on POSIX; a drive ("C:") or a directory that is there is
  // passed over.
  for (std::size_t end = 0; end < path.size();) {
    while (end < path.size() && separator(path[end])) ++end;
    while (end < path.size() && !separator(path[end])) ++end;
    const std::string directory(path.substr(0, end));
    const std::wstring name = wide(directory);
    if (::CreateDirectoryW(name.c_str(), nullptr) != 0) continue;
    const int error = last_errno();
    if (is_directory(name)) continue;
    return unexpected(PathError{directory, error});
  }
  return {};
}

Expected<std::string, ReadError> read_file(std::string_view path, std::size_t limit) {
  const std::wstring name = wide(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return unexpected(ReadError{last_errno()});
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return unexpected(ReadError{EISDIR});
  const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return unexpected(ReadError{last_errno()});
  std::string text;
  int error = 0;
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    error = ReadError::kNotRegularFile;
  } else {
    // At most one byte past the limit is read, to see a file that is larger.
    char buffer[65536];
    for (;;) {
      DWORD got = 0;
      if (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) == 0) {
        error = last_errno();
        break;
      }
      if (got == 0) break;
      text.append(buffer, got);
      if (text.size() > limit) {
        error = EFBIG;
        break;
      }
    }
  }
  ::CloseHandle(file);
  if (error != 0) return unexpected(ReadError{error});
  return text;
}

Expected<void, int> replace_file(std::string_view path, std::string_view text) {
  const std::string target(path);
  const auto slash = target.find_last_of("/\\");
  const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1);
  std::uint64_t random = random_number();
  HANDLE file = INVALID_HANDLE_VALUE;
  std::wstring temporary;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt, ++random) {
    temporary = wide(directory + "." + base + "." + std::to_string(random % 1'000'000'000) + ".tmp");
    // CREATE_NEW refuses any name that is there, a link included.
    file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
      return unexpected(last_errno());
  }
  if (file == INVALID_HANDLE_VALUE) return unexpected(EEXIST);
  SystemConsole writer(file);  // a file is no console: its bytes are written as they are
  int error = 0;
  if (const auto written = console::write_all(writer, text); !written) error = written.error();
  if (::CloseHandle(file) == 0 && error == 0) error = last_errno();
  // The new file takes the name; a link that had it is replaced, not followed.
  if (error == 0 && ::MoveFileExW(temporary.c_str(), wide(target).c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
    error = last_errno();
  if (error != 0) {
    ::DeleteFileW(temporary.c_str());
    return unexpected(error);
  }
  return {};
}

std::string host_name() {
  wchar_t buffer[256]{};
  DWORD size = sizeof buffer / sizeof buffer[0];
  if (::GetComputerNameExW(ComputerNameDnsHostname, buffer, &size) == 0 || size == 0) return "localhost";
  return utf16::to_utf8(std::wstring_view(buffer, size));
}

}  // namespace cli_parse::support

#endif  // _WIN32
