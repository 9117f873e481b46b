#pragma once
// Where a report is written: text gathered in a buffer of our own and handed to a sink, a file
// descriptor or a caller's stream. Writing to a descriptor needs no standard stream, whose locale
// set-up costs a short run more than all of its cases.

#include <charconv>
#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace cli_parse::harness {

/// Where an Output's text ends up.
class Sink {
 public:
  virtual ~Sink() = default;
  /// Takes all of `text`; false when it could not.
  virtual bool write(std::string_view text) = 0;
  /// Passes on whatever the sink holds back itself; false when that failed.
  virtual bool flush() { return true; }
};

/// Writes to an open file descriptor, which stays open. Short writes are resumed and a non-blocking
/// descriptor that is full for now is waited for, so only a real failure is a failed write.
class DescriptorSink final : public Sink {
 public:
  explicit DescriptorSink(int fd) noexcept : fd_(fd) {}
  bool write(std::string_view text) override;

 private:
  int fd_;
};

/// Writes to a standard stream, which must outlive the sink. A stream in a failed state is a
/// failed write, and whatever the stream throws comes out of write() and flush().
class StreamSink final : public Sink {
 public:
  explicit StreamSink(std::ostream& stream) noexcept : stream_(stream) {}
  bool write(std::string_view text) override;
  bool flush() override;

 private:
  std::ostream& stream_;
};

class Output {
 public:
  /// Writes to `sink`, which must outlive this Output. With `line_buffered`, every write that
  /// ends a line is passed on at once (for a terminal); otherwise text is passed on when the
  /// buffer fills and at flush().
  explicit Output(Sink& sink, bool line_buffered = false) : sink_(sink), line_buffered_(line_buffered) {}

  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  /// Passes on what is left, ignoring a failure: call flush() to see one.
  ~Output();

  Output& operator<<(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kCapacity || (line_buffered_ && text.find('\n') != std::string_view::npos)) {
      flush();
    }
    return *this;
  }
  /// A null pointer writes nothing.
  Output& operator<<(const char* text) {
    return *this << (text != nullptr ? std::string_view(text) : std::string_view());
  }
  Output& operator<<(const std::string& text) { return *this << std::string_view(text); }
  Output& operator<<(char c) { return *this << std::string_view(&c, 1); }

  /// Decimal digits of an integer.
  template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>)
  Output& operator<<(T value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
  }

  /// Passes the buffered text on. False when this or an earlier write failed.
  bool flush();

  /// False once a write has failed.
  bool ok() const noexcept { return ok_; }

 private:
  static constexpr std::size_t kCapacity = 8192;

  Sink& sink_;
  bool line_buffered_ = false;
  bool ok_ = true;
  std::string buffer_;
};

}  // namespace cli_parse::harness
