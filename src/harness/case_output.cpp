// case_output() and the streams behind it, on their own: only programs whose cases write
// output link them, and with them the standard streams, which the rest of the harness does without.
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>

#include "harness/case.hpp"
#include "harness/runner.hpp"

namespace harness {
namespace {

// Keeps what the case writes, for the report.
class CapturingStream final : public detail::CaseOutputStream {
 public:
  std::ostream& stream() override { return captured_; }
  std::string take_captured() override { return std::move(captured_).str(); }

 private:
  std::ostringstream captured_;
};

// An unbuffered stream buffer that passes every write on as it comes.
class ForwardingBuf final : public std::streambuf {
 public:
  explicit ForwardingBuf(const std::function<void(std::string_view)>& forward) : forward_(forward) {}

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    forward_(std::string_view(&c, 1));
    return ch;
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    forward_(std::string_view(text, static_cast<std::size_t>(count)));
    return count;
  }

 private:
  const std::function<void(std::string_view)>& forward_;
};

// Passes what the case writes on at once.
class ForwardingStream final : public detail::CaseOutputStream {
 public:
  explicit ForwardingStream(const std::function<void(std::string_view)>& forward) : buffer_(forward) {}

  std::ostream& stream() override { return stream_; }
  std::string take_captured() override { return {}; }

 private:
  ForwardingBuf buffer_;
  std::ostream stream_{&buffer_};
};

}  // namespace

std::ostream& case_output() {
  detail::RunningCase* running = detail::running_case();
  if (running == nullptr) return std::cout;
  if (!running->output) {
    if (running->capture) {
      running->output = std::make_unique<CapturingStream>();
    } else {
      running->output = std::make_unique<ForwardingStream>(running->forward);
    }
  }
  return running->output->stream();
}

}  // namespace harness
