// The shared test helpers themselves: a child process's streams and status, and what the format
// checkers refuse.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "test_support/checkers.hpp"
#include "test_support/process.hpp"

namespace {

using test_support::run_process;

TEST(RunProcess, CapturesBothStreamsAndTheExitStatus) {
  const auto run = run_process({"/bin/sh", "-c", "printf out; printf err >&2; exit 3"});
  EXPECT_EQ(run.out, "out");
  EXPECT_EQ(run.err, "err");
  EXPECT_EQ(run.status, 3);
}

TEST(RunProcess, FeedsStandardInputOrNothing) {
  EXPECT_EQ(run_process({"cat"}, "line one\nline two\n").out, "line one\nline two\n");
  const auto run = run_process({"cat"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 0);
}

TEST(RunProcess, ASignalIsNoExitStatus) {
  EXPECT_EQ(run_process({"/bin/sh", "-c", "kill -KILL $$"}).status, -1);
}

TEST(RunProcess, AProgramThatCannotStartThrows) {
  EXPECT_THROW(run_process({"/nonexistent/program"}), std::runtime_error);
}

TEST(JsonChecker, RefusesWhatIsNotOneFlatObject) {
  EXPECT_TRUE(test_support::parse_json_object(R"( {"a": 1, "b": "x\u00e9", "c": null} )").has_value());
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
  EXPECT_EQ(good->children_named("b").at(0)->text, "tA<c>");

  std::string deep = "<?xml version=\"1.0\"?>";
  for (int i = 0; i < 70; ++i) deep += "<a>";
  for (int i = 0; i < 70; ++i) deep += "</a>";
  for (const std::string& bad : std::vector<std::string>{
           "<a/>", "<?xml version=\"1.0\"?><a></b>", "<?xml version=\"1.0\"?><a x=1/>",
           "<?xml version=\"1.0\"?><a x='1' x='2'/>", "<?xml version=\"1.0\"?><a x='<'/>",
           "<?xml version=\"1.0\"?><a>&nope;</a>", "<?xml version=\"1.0\"?><a>&#0;</a>",
           "<?xml version=\"1.0\"?><-a/>", "<?xml version=\"1.0\"?><a>]]></a>",
           "<?xml version=\"1.0\"?><a>\x1b</a>", "<?xml version=\"1.0\"?><a/><b/>", deep}) {
    EXPECT_FALSE(test_support::parse_xml_document(bad).has_value()) << bad;
  }
}

}  // namespace
