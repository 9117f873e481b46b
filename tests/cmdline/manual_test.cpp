// Man pages and the Markdown reference, generated from a declaration: what each format would misread
// is escaped, and hidden commands are left out as the help leaves them out.

#include "cli_parse/cmdline/manual.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli_parse::cmdline::Arg;
using cli_parse::cmdline::Command;

constexpr std::string_view kTricky = ".dot first \xE2\x80\x94 a\\b | <c> *d*";
constexpr Arg kGetArgs[] = {
    Arg("key").value_name("KEY").required(true).help(kTricky),
    Arg("depth").long_name("depth").short_name('d').value_name("N").default_value("2"),
};
constexpr Command kSubs[] = {
    Command("get").args(kGetArgs).about(kTricky),
    Command("internal").hidden().about("Not for users"),
};
constexpr Command kRoot = Command("kv").version("1.2").about("A store").subcommands(kSubs);

TEST(ManPages, OnePerVisibleCommandWithTextRoffReadsLiterally) {
  const std::vector<cli_parse::cmdline::ManPage> pages = cli_parse::cmdline::man_pages(kRoot);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].file_name, "kv.1");
  EXPECT_EQ(pages[1].file_name, "kv-get.1");
  const std::string& root = pages[0].text;
  EXPECT_EQ(root.rfind(".TH KV 1 \"\" \"kv 1.2\" \"User Commands\"\n", 0), 0u) << root;
  EXPECT_EQ(root.find("internal"), std::string::npos) << root;
  EXPECT_NE(root.find("\n.TP\n\\fBhelp\\fR \\fI[COMMAND]...\\fR\n"), std::string::npos) << root;
  // The NAME line is what whatis and apropos index: the page's name and the command's about text.
  EXPECT_NE(root.find("\n.SH NAME\nkv \\- A store\n.SH SYNOPSIS\n"), std::string::npos) << root;
  const std::string& get = pages[1].text;
  // A line beginning with a dot would be a request; a backslash an escape; bytes beyond ASCII are named.
  const std::string escaped = "\\&.dot first \\[u2014] a\\eb | <c> *d*";
  EXPECT_NE(get.find("\n.SH NAME\nkv\\-get \\- " + escaped + "\n"), std::string::npos) << get;
  EXPECT_NE(get.find("\n.SH DESCRIPTION\n" + escaped + "\n"), std::string::npos) << get;
  EXPECT_NE(get.find("\n.TP\n\\fB<KEY>\\fR\n" + escaped + "\n"), std::string::npos) << get;
  EXPECT_NE(get.find("\n.TP\n\\fB\\-d, \\-\\-depth\\fR \\fI<N>\\fR\n[default: 2]\n"), std::string::npos)
      << get;
  EXPECT_NE(get.find("\n.SH SYNOPSIS\n.B kv get\n[OPTIONS] <KEY>\n"), std::string::npos) << get;
  EXPECT_NE(get.find("\n.SH SEE ALSO\n.BR kv (1)\n"), std::string::npos) << get;
}

TEST(MarkdownReference, EscapesMarkupAndLeavesHiddenCommandsOut) {
  const std::string md = cli_parse::cmdline::markdown_reference(kRoot);
  EXPECT_EQ(md.find("internal"), std::string::npos) << md;
  EXPECT_NE(md.find("\n### kv get\n\n.dot first \xE2\x80\x94 a\\\\b \\| \\<c\\> \\*d\\*\n"),
            std::string::npos)
      << md;
  EXPECT_NE(md.find("| `get` ([below](#kv-get)) |"), std::string::npos) << md;
  EXPECT_NE(md.find("| `-d, --depth <N>` | \\[default: 2\\] |"), std::string::npos) << md;
  EXPECT_NE(md.find("```\nkv get [OPTIONS] <KEY>\n```\n"), std::string::npos) << md;
}

}  // namespace
