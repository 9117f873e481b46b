#pragma once
// Manuals generated from a command's declaration: man pages (one per command) and a Markdown reference
// of the whole command line. Like the help, they leave hidden subcommands and aliases out: a hidden
// command gets no page and no entry, and no listing names it.
//
//   for (const cli_parse::cmdline::ManPage& page : cli_parse::cmdline::man_pages(root))
//     write(page.file_name, page.text);
//   std::string markdown = cli_parse::cmdline::markdown_reference(root);

#include <string>
#include <vector>

#include "cli_parse/cmdline/command.hpp"

namespace cli_parse::cmdline {

struct ManPage {
  std::string file_name;  ///< "pkgtool.1", "pkgtool-config-get.1"
  std::string text;       ///< roff with the man macros
};

/// A page in section 1 for `root` and for each visible subcommand at every level, the root first, then
/// depth first in declaration order. The root's version, when it has one, goes in each page's footer.
std::vector<ManPage> man_pages(const Command& root);

/// The reference of the command line `root` declares, every visible command with its usage,
/// arguments, options and subcommands, in Markdown.
std::string markdown_reference(const Command& root);

}  // namespace cli_parse::cmdline
