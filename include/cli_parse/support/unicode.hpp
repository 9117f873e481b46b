#pragma once

#include <string_view>

/// Unicode character properties, from tables generated out of the Unicode Character Database.
namespace cli_parse::support::unicode {

/// Whether c shows as a visible glyph: false for general categories Cc, Cf, Cs, Co, Cn, Zl, Zp and Zs
/// (except U+0020 SPACE, which is printable) and for values above U+10FFFF.
bool is_printable(char32_t c);

/// Whether c has the Grapheme_Extend property (combining marks and the like).
bool is_grapheme_extend(char32_t c);

/// The version of the Unicode Character Database the tables were generated from, e.g. "17.0.0".
std::string_view unicode_version();

}  // namespace cli_parse::support::unicode
