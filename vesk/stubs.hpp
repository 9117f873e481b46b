#pragma once
// The completion scripts of completions/ in the sources, built into vesk-completions (embed_text.cmake
// turns each file into a string at build time).

#include <string_view>

namespace vesk {

extern const std::string_view kBashStub;  ///< completions/vesk.bash
extern const std::string_view kZshStub;   ///< completions/_vesk
extern const std::string_view kFishStub;  ///< completions/vesk.fish

}  // namespace vesk
