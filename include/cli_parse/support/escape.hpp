#pragma once
// How text that came from outside is shown: one rule for the debug text of values and for every word
// a program echoes back (in an error, a usage line, a report).
//
// Text is read as UTF-8, character by character, and written between quotes:
//   - the quote character in use, the backslash        \" or \', \\ (a backslash before each)
//   - TAB, LF, CR, NUL                                 \t \n \r \0
//   - a character that is not printable (categories Cc, Cf, Cs, Co, Cn, Zl, Zp, Zs, except the
//     ordinary space), and a Grapheme_Extend character above U+02FF, which would fuse with the
//     character before it                              \u{hex}, lowercase, no leading zeros
//   - a byte that starts no well-formed character      \xNN, uppercase
//   - anything else                                    itself
// So an escaped text holds no control, format or bidi character that could drive a terminal or
// reorder what is shown, and two different texts never look the same.

#include <string>
#include <string_view>

namespace cli_parse::support {

/// Appends `text` with the escapes above, where `quote` (`"` or `'`) is the quote it will stand in.
/// The other quote character is written unchanged.
void write_escaped(std::string& out, std::string_view text, char quote);

/// A word of a command line made safe and unambiguous to show between single quotes:
/// `display_word("a\x1b'b")` is `a\u{1b}\'b`.
std::string display_word(std::string_view word);

}  // namespace cli_parse::support
