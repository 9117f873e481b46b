#pragma once
// The templates of the completion scripts (completion_scripts/ beside this header), built into the
// library by cmake/embed_text.cmake. Each holds @PROGRAM@ (the program completed), @COMMAND@ (the
// command that answers its requests), @IDENTIFIER@ and @LOG_VARIABLE@ (names derived from the
// program's), which completion_script (tooling.hpp) fills in.

#include <string_view>

namespace cli_parse::cmdline::detail {

extern const std::string_view kBashScript;
extern const std::string_view kZshScript;
extern const std::string_view kFishScript;

}  // namespace cli_parse::cmdline::detail
