// The harness on standard streams of the caller's choosing, on its own: only callers that hand
// it a stream link the streams' machinery.
#include <ostream>

#include "cli_parse/harness/console.hpp"
#include "cli_parse/harness/output.hpp"

namespace cli_parse::harness {

bool StreamSink::write(std::string_view text) {
  stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
  return !stream_.fail();
}

bool StreamSink::flush() {
  stream_.flush();
  return !stream_.fail();
}

int run(std::span<const CaseDescriptor> registry, std::span<const std::string_view> args, std::ostream& out,
        std::ostream& err, bool out_is_terminal, const support::StyleEnvironment& environment) {
  StreamSink out_sink(out);
  StreamSink err_sink(err);
  Output out_text(out_sink);
  Output err_text(err_sink);
  return run(registry, args, out_text, err_text, out_is_terminal, environment);
}

}  // namespace cli_parse::harness
