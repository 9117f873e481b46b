#include "terminal.hpp"

#include "cli_parse/support/terminal.hpp"

namespace vesk {

cmdline::TextStyle style_for(int fd, const support::StyleEnvironment& environment) {
  const support::TextStyle style =
      support::choose_style(support::ColorChoice::Auto, environment, support::stream_facts(fd));
  return cmdline::TextStyle{.width = style.width, .color = style.color};
}

}  // namespace vesk
