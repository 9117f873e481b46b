// The shared test helpers themselves: a child process's streams and status, what the format
// checkers refuse, and how a golden text is compared, shown and regenerated.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support/checkers.hpp"
#include "test_support/golden.hpp"
#include "test_support/process.hpp"

namespace {

using test_support::run_process;

TEST(RunProcess, CapturesBothStreamsAndTheExitStatus) {
  // The status is neither 0 nor the -1 that ProcessRun starts with, and the streams get different
  // texts, so a mix-up would show.
  const auto run = run_process({"/bin/sh", "-c", "printf out; printf err >&2; exit 3"});
  EXPECT_EQ(run.out, "out");
  EXPECT_EQ(run.err, "err");
  EXPECT_EQ(run.status, 3);
}

TEST(RunProcess, FeedsStandardInputOrNothing) {
  EXPECT_EQ(run_process({"cat"}, "line one\nline two\n").out, "line one\nline two\n");
  // Without a text, cat reads /dev/null, meets the end at once and exits; an inherited standard
  // input could keep it waiting.
  const auto run = run_process({"cat"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 0);
}

TEST(RunProcess, ASignalIsNoExitStatus) {
  // $$ is the shell's own process id, so the started program itself dies of the signal and has no
  // exit status to report.
  EXPECT_EQ(run_process({"/bin/sh", "-c", "kill -KILL $$"}).status, -1);
}

TEST(RunProcess, AProgramThatCannotStartThrows) {
  EXPECT_THROW(run_process({"/nonexistent/program"}), std::runtime_error);
}

TEST(JsonChecker, RefusesWhatIsNotOneFlatObject) {
  EXPECT_TRUE(test_support::parse_json_object(R"( {"a": 1, "b": "x\u00e9", "c": null} )").has_value());
  // In order: a repeated key, a trailing comma, a leading zero, a lone surrogate, a byte that is
  // not UTF-8, a raw control character, a nested value and text after the object.
  for (const char* bad : {R"({"a": 1, "a": 2})", R"({"a": 1,})", R"({"a": 01})", R"({"a": "\ud800"})",
                          "{\"a\": \"\x80\"}", "{\"a\": \"\x01\"}", R"({"a": [1]})", R"({} x)"}) {
    EXPECT_FALSE(test_support::parse_json_object(bad).has_value()) << bad;
  }
}

TEST(XmlChecker, RefusesWhatIsNotWellFormed) {
  const auto good = test_support::parse_xml_document(
      "<?xml version=\"1.0\"?>\n<a x='1 &amp; 2'><b>t&#x41;<![CDATA[<c>]]></b></a>\n");
  ASSERT_TRUE(good.has_value()) << good.error();
  EXPECT_EQ(good->attribute("x"), "1 & 2");
  // The reference &#x41; is the letter A, and the CDATA section adds its markup characters as
  // plain text to the same string.
  EXPECT_EQ(good->children_named("b").at(0)->text, "tA<c>");

  // Seventy nested elements are well-formed XML; this input is to be refused for its depth alone.
  std::string deep = "<?xml version=\"1.0\"?>";
  for (int i = 0; i < 70; ++i) deep += "<a>";
  for (int i = 0; i < 70; ++i) deep += "</a>";
  // Apart from the deep one, the inputs break these rules in turn: no XML declaration, a wrong end
  // tag, an unquoted attribute, a repeated one, a "<" inside one, an unknown entity, a reference
  // to character 0, a bad first character in a name, "]]>" in text, a control character and a
  // second root.
  for (const std::string& bad : std::vector<std::string>{
           "<a/>", "<?xml version=\"1.0\"?><a></b>", "<?xml version=\"1.0\"?><a x=1/>",
           "<?xml version=\"1.0\"?><a x='1' x='2'/>", "<?xml version=\"1.0\"?><a x='<'/>",
           "<?xml version=\"1.0\"?><a>&nope;</a>", "<?xml version=\"1.0\"?><a>&#0;</a>",
           "<?xml version=\"1.0\"?><-a/>", "<?xml version=\"1.0\"?><a>]]></a>",
           "<?xml version=\"1.0\"?><a>\x1b</a>", "<?xml version=\"1.0\"?><a/><b/>", deep}) {
    EXPECT_FALSE(test_support::parse_xml_document(bad).has_value()) << bad;
  }
}

TEST(Golden, ADifferenceShowsTheChangedLinesWithTheirContext) {
  // Two unchanged lines are kept on either side of a change. With six between two changes, 3 and 4
  // give way to "...", while lines left out before the first change leave no mark, as in the diff
  // that starts at 6.
  const struct {
    std::string expected;
    std::string actual;
    std::string diff;
  } table[] = {
      {"a\nb\n", "a\nb\n", ""},
      {"a\nb\nc\n", "a\nB\nc\n", "  a\n- b\n+ B\n  c\n"},
      // a line added at the end, one taken from the start
      {"a\nb\n", "a\nb\nc\n", "  a\n  b\n+ c\n"},
      {"a\nb\n", "b\n", "- a\n  b\n"},
      // far from a change, lines are left out
      {"1\n2\n3\n4\n5\n6\n7\n8\n", "1\n2\n3\n4\n5\n6\n7\nX\n", "  6\n  7\n- 8\n+ X\n"},
      {"x\n1\n2\n3\n4\n5\n6\ny\n", "X\n1\n2\n3\n4\n5\n6\nY\n",
       "- x\n+ X\n  1\n  2\n  ...\n  5\n  6\n- y\n+ Y\n"},
      {"a\nb\n", "a\nb",
       "(the same lines; only the line break at the end differs: expected one, got none)\n"},
      {"", "a\n", "+ a\n"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.expected + "|" + row.actual);
    EXPECT_EQ(test_support::line_diff(row.expected, row.actual), row.diff);
  }
}

TEST(Golden, IsComparedOrRegeneratedAndAFailureNamesTheCommand) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "golden_test";
  // The directory name is fixed, so a file left by an interrupted run would break the missing-file
  // step below.
  fs::remove_all(dir);
  const auto file_text = [&](const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };

  // The last argument chooses the mode: false compares, true writes. The steps build on each
  // other, so their order matters, starting with no file at all.
  const auto missing = test_support::compare_golden("one\n", dir, "sub/text.txt", false);
  EXPECT_FALSE(missing);
  EXPECT_EQ(std::string(missing.message()),
            "tests/golden/sub/text.txt is missing: write it with scripts/regen-goldens.sh and review it");
  EXPECT_FALSE(fs::exists(dir / "sub/text.txt"));

  // Regenerating writes the text, directories included, and passes.
  EXPECT_TRUE(test_support::compare_golden("one\n", dir, "sub/text.txt", true));
  EXPECT_EQ(file_text("sub/text.txt"), "one\n");
  EXPECT_TRUE(test_support::compare_golden("one\n", dir, "sub/text.txt", false));

  const auto changed = test_support::compare_golden("two\n", dir, "sub/text.txt", false);
  EXPECT_FALSE(changed);
  // The path shown is tests/golden plus the name, not the temporary directory passed in.
  EXPECT_EQ(std::string(changed.message()),
            "tests/golden/sub/text.txt is not what the code gives (- the file, + now):\n- one\n+ two\n"
            "If the change is intended, regenerate it with scripts/regen-goldens.sh and review the diff.");
  EXPECT_EQ(file_text("sub/text.txt"), "one\n") << "a comparison never writes";

  EXPECT_TRUE(test_support::compare_golden("two\n", dir, "sub/text.txt", true));
  EXPECT_EQ(file_text("sub/text.txt"), "two\n");
  fs::remove_all(dir);
}

}  // namespace
