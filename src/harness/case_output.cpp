// case_output() and the streams behind it, on their own: only programs whose cases write
// output link them, and with them the standard streams, which the rest of the harness does without.
#include <iostream>
#include <memory>
#include <streambuf>

#include "harness/case.hpp"
#include "harness/case_thread.hpp"
#include "harness/runner.hpp"

namespace harness {
namespace {

// An unbuffered stream buffer that hands every write to the case's sink as it comes, so that text
// written on several threads keeps the order in which it was written.
class SinkBuf final : public std::streambuf {
 public:
  explicit SinkBuf(std::shared_ptr<detail::CaseSink> sink) : sink_(std::move(sink)) {}

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    sink_->write(std::string_view(&c, 1));
    return ch;
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    sink_->write(std::string_view(text, static_cast<std::size_t>(count)));
    return count;
  }

 private:
  std::shared_ptr<detail::CaseSink> sink_;
};

// One thread's stream for one case.
class SinkStream final : public detail::CaseOutputStream {
 public:
  explicit SinkStream(std::shared_ptr<detail::CaseSink> sink) : buffer_(std::move(sink)) {}

  std::ostream& stream() override { return stream_; }

 private:
  SinkBuf buffer_;
  std::ostream stream_{&buffer_};
};

}  // namespace

std::ostream& case_output() {
  detail::RunningCase* running = detail::running_case();
  if (running == nullptr) return std::cout;
  if (running->stream == nullptr) {
    auto stream = std::make_unique<SinkStream>(running->sink_for_writing());
    std::ostream& made = stream->stream();
    if (running->store != nullptr) {
      running->store->keep(std::move(stream));
    } else {
      running->owned_stream = std::move(stream);
    }
    running->stream = &made;
  }
  return *running->stream;
}

}  // namespace harness
