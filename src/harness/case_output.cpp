// case_output() and the streams behind it, on their own: only programs whose cases write
// output link them, and with them the standard streams, which the rest of the harness does without.
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

#include "cli_parse/harness/case.hpp"
#include "cli_parse/harness/runner.hpp"

namespace cli_parse::harness {
namespace {

// A stream buffer that hands the case's sink whole lines: what one thread writes reaches the output
// line by line, so that lines of several threads writing at once do not run into each other. The
// rest goes at a flush (std::flush, std::endl), at the end of the case, or when the stream goes.
class SinkBuf final : public std::streambuf {
 public:
  explicit SinkBuf(std::shared_ptr<detail::CaseSink> sink) : sink_(std::move(sink)) {}
  SinkBuf(const SinkBuf&) = delete;
  SinkBuf& operator=(const SinkBuf&) = delete;
  ~SinkBuf() override { pass_all(); }

  // Passes on what is held back, however little; drops it if even that fails.
  void pass_all() noexcept {
    try {
      if (!pending_.empty()) sink_->write(pending_);
    } catch (...) {
    }
    pending_.clear();
  }

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    pending_ += c;
    if (c == '\n') pass_lines();
    return ch;
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::string_view added(text, static_cast<std::size_t>(count));
    pending_ += added;
    if (added.find('\n') != std::string_view::npos) pass_lines();
    return count;
  }

  int sync() override {
    if (!pending_.empty()) sink_->write(pending_);
    pending_.clear();
    return 0;
  }

 private:
  // Passes on the complete lines held back.
  void pass_lines() {
    const std::size_t end = pending_.rfind('\n') + 1;
    sink_->write(std::string_view(pending_).substr(0, end));
    pending_.erase(0, end);
  }

  std::shared_ptr<detail::CaseSink> sink_;
  std::string pending_;
};

// One thread's stream for one case.
class SinkStream final : public detail::CaseOutputStream {
 public:
  explicit SinkStream(std::shared_ptr<detail::CaseSink> sink) : buffer_(std::move(sink)) {}

  std::ostream& stream() override { return stream_; }
  void pass_pending() noexcept override { buffer_.pass_all(); }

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
    detail::CaseOutputStream* made = stream.get();
    if (running->store != nullptr) {
      running->store->keep(std::move(stream));
    } else {
      running->owned_stream = std::move(stream);
    }
    running->stream = made;
  }
  return running->stream->stream();
}

}  // namespace cli_parse::harness
