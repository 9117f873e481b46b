#pragma once
// How a command reads its words where it is ported from getopt_long (`Command::gnu_style`).

#include <cstdint>

namespace cli_parse::cmdline {

/// The reading of a command's words (`Command::gnu_style`): the library's own (`Off`), or getopt_long's,
/// where a repeated flag is harmless, a repeated single-valued option takes its last value and `-o=x`
/// gives `-o` the value `=x` (`On`), and where, besides, the options stop at the first operand, each
/// word after it being one (`StopAtFirstOperand`, getopt's leading `+`, at the command that sets it).
/// The rest holds below the command.
enum class GnuStyle : std::uint8_t { Off, On, StopAtFirstOperand };

}  // namespace cli_parse::cmdline
