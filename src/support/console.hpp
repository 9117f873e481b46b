#pragma once
// What the Windows build decides about a stream, written against the few system calls it makes, so
// that the decisions are the same code in the program (src/support/windows.cpp, with the real calls)
// and in the tests (with calls that report whatever console the test needs), on every system.
//
// A console is asked for its mode (GetConsoleMode fails on a file, a pipe or NUL: those are no console).
// A console is a terminal, for colour, width and line buffering, when it takes the escape sequences
// that colour is written in (virtual-terminal processing): the consoles of Windows 10 and later do once
// asked, and are asked here; an older one is written to as plain text. Its width is that of its
// window, not of its buffer (which may be thousands of columns wide).
// Text for a console is converted to UTF-16 and written as characters (WriteConsoleW), which the
// console shows whatever its code page; anything else gets the bytes as they are. Each write is
// converted on its own: a character split between two writes shows as two U+FFFD on a console (the
// programs write whole texts, the harness's output whole pieces).
//
// The calls, as a Console type has them:
//   using Unit = wchar_t;                               (char16_t in the tests)
//   bool get_mode(std::uint32_t& mode);                 GetConsoleMode
//   bool set_mode(std::uint32_t mode);                  SetConsoleMode
//   bool window(long& left, long& right);               GetConsoleScreenBufferInfo's srWindow
//   int write_units(const Unit*, std::size_t, std::size_t& written);   WriteConsoleW: 0 or an errno value
//   int write_bytes(const char*, std::size_t, std::size_t& written);   WriteFile: 0 or an errno value

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli_parse/support/expected.hpp"
#include "cli_parse/support/text_style.hpp"
#include "cli_parse/support/utf16.hpp"

namespace cli_parse::support::console {

/// ENABLE_VIRTUAL_TERMINAL_PROCESSING, the mode bit of a console that reads escape sequences.
inline constexpr std::uint32_t kVirtualTerminalProcessing = 0x0004;
/// The most code units given to one console write: older consoles refuse a write larger than their
/// 64 KiB buffer.
inline constexpr std::size_t kUnitsPerWrite = 8192;

/// The visible columns of a window from `left` to `right` (both inclusive); 0 when it makes no sense.
constexpr std::size_t window_width(long left, long right) noexcept {
  return right >= left ? static_cast<std::size_t>(right - left) + 1 : 0;
}

/// What is known of the stream of `console` (see above).
template <class Console>
StreamFacts stream_facts(Console& console) {
  std::uint32_t mode = 0;
  if (!console.get_mode(mode)) return {};
  if ((mode & kVirtualTerminalProcessing) == 0 && !console.set_mode(mode | kVirtualTerminalProcessing))
    return {};
  StreamFacts facts;
  facts.is_terminal = true;
  long left = 0;
  long right = -1;
  if (console.window(left, right)) facts.terminal_width = window_width(left, right);
  return facts;
}

/// How many of `units`, from the start, one console write takes: at most kUnitsPerWrite, and never the
/// first half of a surrogate pair without the second.
template <class Unit>
constexpr std::size_t write_chunk(std::basic_string_view<Unit> units) noexcept {
  if (units.size() <= kUnitsPerWrite) return units.size();
  const auto last = static_cast<char16_t>(units[kUnitsPerWrite - 1]);
  return last >= 0xD800 && last <= 0xDBFF ? kUnitsPerWrite - 1 : kUnitsPerWrite;
}

/// Writes all of `text` to `console`: as characters to a console, as bytes to anything else. Short
/// writes are resumed; the error is an errno value (EIO for a write that took nothing and said no more).
template <class Console>
Expected<void, int> write_all(Console& console, std::string_view text) {
  using Unit = typename Console::Unit;
  std::uint32_t mode = 0;
  if (!console.get_mode(mode)) {
    while (!text.empty()) {
      std::size_t written = 0;
      if (const int error = console.write_bytes(text.data(), text.size(), written); error != 0)
        return unexpected(error);
      if (written == 0) return unexpected(EIO);
      text.remove_prefix(written < text.size() ? written : text.size());
    }
    return {};
  }
  const std::basic_string<Unit> wide = utf16::from_utf8<Unit>(text);
  std::basic_string_view<Unit> rest(wide);
  while (!rest.empty()) {
    const std::size_t chunk = write_chunk(rest);
    std::size_t written = 0;
    if (const int error = console.write_units(rest.data(), chunk, written); error != 0)
      return unexpected(error);
    if (written == 0) return unexpected(EIO);
    rest.remove_prefix(written < chunk ? written : chunk);
  }
  return {};
}

}  // namespace cli_parse::support::console
