"""The JUnit reports as a CI system's importer reads them: through junitparser (Debian's
python3-junitparser), not through an XML parser of our own.

    junit_consumer_test.py CLI_PARSE SAMPLE_CASES

CLI_PARSE is the conformance executable (every case passes); SAMPLE_CASES is the sample program built
on the harness (tests/harness/sample_cases), which has a case of every outcome.
"""

import datetime
import os
import re
import socket
import subprocess
import sys
import tempfile
import unittest

try:
    import junitparser
    from junitparser import Failure, JUnitXml, Skipped
except ImportError:
    sys.exit("python3-junitparser is missing: scripts/deps.sh installs it")

PROGRAMS = {}


def junit_report(program, *args):
    """Runs `program --format junit ARGS`; returns (exit status, parsed report, raw text, start, end)."""
    start = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
    run = subprocess.run([program, "--format", "junit", *args], capture_output=True, check=False)
    end = datetime.datetime.now(datetime.timezone.utc)
    return run.returncode, JUnitXml.fromstring(run.stdout), run.stdout, start, end


def listed_cases(program):
    """The names of the cases `program --list --format terse` lists, one "NAME: test" line each."""
    run = subprocess.run([program, "--list", "--format", "terse"], capture_output=True, check=True)
    return [line[: -len(": test")] for line in run.stdout.decode().splitlines() if line.endswith(": test")]


def only_suite(report):
    suites = list(report)
    assert len(suites) == 1, f"{len(suites)} suites"
    return suites[0]


class SuiteTotals(unittest.TestCase):
    """What a CI summary shows of a report: its name, counts, time, when and where it ran."""

    def check_suite(self, program, expected_counts, *args, status):
        returncode, report, _, start, end = junit_report(PROGRAMS[program], *args)
        self.assertEqual(returncode, status)
        suite = only_suite(report)
        self.assertEqual(report.name, program)
        self.assertEqual(suite.name, program)
        counts = (suite.tests, suite.failures, suite.errors, suite.skipped)
        self.assertEqual(counts, expected_counts)
        self.assertEqual((report.tests, report.failures, report.errors, report.skipped), expected_counts)
        # The totals as declared must be the totals of the cases, as a reader recounts them.
        cases = list(suite)
        self.assertEqual(len(cases), suite.tests)
        self.assertEqual(sum(1 for c in cases if any(isinstance(r, Failure) for r in c.result)), suite.failures)
        self.assertEqual(sum(1 for c in cases if c.is_skipped), suite.skipped)
        # Times: seconds, present on the report, the suite and every case, and consistent.
        self.assertIsNotNone(suite.time)
        self.assertIsNotNone(report.time)
        self.assertGreaterEqual(suite.time, 0.0)
        self.assertLess(suite.time, (end - start).total_seconds() + 1)
        for case in cases:
            self.assertIsNotNone(case.time, case.name)
            self.assertLessEqual(case.time, suite.time + 1e-6, case.name)
        # The timestamp is an ISO 8601 moment within the run, and the host is this one.
        stamp = datetime.datetime.fromisoformat(suite.timestamp)
        self.assertIsNotNone(stamp.tzinfo, suite.timestamp)
        self.assertTrue(start <= stamp <= end, f"{suite.timestamp} not within {start} .. {end}")
        self.assertEqual(suite.hostname, socket.gethostname())
        # Every case is grouped under its program.
        self.assertEqual({c.classname for c in cases}, {program})
        return suite

    def test_passing_suite(self):
        # Every case the program lists, each passed.
        cases = listed_cases(PROGRAMS["cli_parse"])
        self.assertIn("parse_live_start", cases)
        suite = self.check_suite("cli_parse", (len(cases), 0, 0, 0), status=0)
        for case in suite:
            self.assertTrue(case.is_passed, case.name)
            self.assertEqual(case.result, [])
        self.assertEqual(sorted(c.name for c in suite), sorted(cases))

    def test_suite_with_every_outcome(self):
        self.check_suite("sample_cases", (9, 2, 0, 1), status=101)

    def test_selection_counts_only_what_ran(self):
        self.check_suite("sample_cases", (2, 0, 0, 0), "passes", status=0)


class CaseResults(unittest.TestCase):
    """What a CI viewer shows of one case: its failure, its output, why it was skipped."""

    @classmethod
    def setUpClass(cls):
        _, report, cls.text, _, _ = junit_report(PROGRAMS["sample_cases"], "--test-threads", "1")
        cls.cases = {case.name: case for case in only_suite(report)}

    def test_names_survive_intact(self):
        self.assertEqual(
            set(self.cases),
            {"-starts with a dash", "brackets ]=] ]==] [[x]] and a ;semicolon",
             'cost ${x} $ENV{HOME} back\\slash "quoted"', "fails_comparing", "fails_throwing", "ignored",
             "passes", "passes_writing", "xml <&>'"})

    def test_failed_check_carries_message_and_position(self):
        case = self.cases["fails_comparing"]
        [failure] = case.result
        self.assertIsInstance(failure, Failure)
        # The message is one line; the body has the whole message and where the check failed.
        self.assertEqual(failure.message, "assertion `left == right` failed")
        self.assertEqual(failure.type, "assert")
        self.assertRegex(failure.text, r"^case 'fails_comparing' failed at \S*sample_cases\.cpp:17:\d+:\n")
        self.assertIn('assertion `left == right` failed\n  left: "spin"\n right: "stop"\n', failure.text)
        # The case's own output is kept apart from the failure.
        self.assertEqual(case.system_out, "comparing the two\n")

    def test_thrown_exception_is_a_failure_without_position(self):
        [failure] = self.cases["fails_throwing"].result
        self.assertIsInstance(failure, Failure)
        self.assertEqual((failure.message, failure.type), ("disk on fire", "exception"))
        self.assertEqual(failure.text, "case 'fails_throwing' failed:\ndisk on fire\n")
        self.assertIsNone(self.cases["fails_throwing"].system_out)

    def test_ignored_case_is_skipped_with_its_reason(self):
        case = self.cases["ignored"]
        self.assertTrue(case.is_skipped)
        [skipped] = case.result
        self.assertIsInstance(skipped, Skipped)
        self.assertEqual(skipped.message, "waits for the next release")

    def test_passing_output_only_on_request(self):
        self.assertIsNone(self.cases["passes_writing"].system_out)
        _, report, _, _, _ = junit_report(PROGRAMS["sample_cases"], "--show-output", "passes_writing")
        [case] = list(only_suite(report))
        self.assertEqual(case.system_out, "hello from a case\n")

    def test_source_position_of_each_case(self):
        self.assertIn(b'name="fails_throwing" time="', self.text)
        self.assertRegex(self.text.decode(), r'name="fails_throwing" time="\d+\.\d{6}" '
                                             r'file="tests/harness/sample_cases/sample_cases\.cpp" line="19"')


class MergedReports(unittest.TestCase):
    """CI systems gather the reports of several programs; each keeps a suite of its own."""

    def test_merge_keeps_one_suite_per_program(self):
        with tempfile.TemporaryDirectory() as work:
            paths = []
            for program in ("cli_parse", "sample_cases"):
                path = os.path.join(work, program + ".xml")
                with open(path, "wb") as out:
                    out.write(junit_report(PROGRAMS[program])[2])
                paths.append(path)
            merged_path = os.path.join(work, "merged.xml")
            subprocess.run([sys.executable, "-m", "junitparser", "merge", *paths, merged_path], check=True)
            merged = JUnitXml.fromfile(merged_path)
            self.assertEqual(sorted(s.name for s in merged), ["cli_parse", "sample_cases"])
            # sample_cases has nine cases, two of them failing and one ignored; cli_parse's all pass.
            cases = len(listed_cases(PROGRAMS["cli_parse"])) + 9
            self.assertEqual((merged.tests, merged.failures, merged.skipped), (cases, 2, 1))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PROGRAMS["cli_parse"], PROGRAMS["sample_cases"] = sys.argv[1], sys.argv[2]
    print(f"junitparser {junitparser.version}", file=sys.stderr)
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])
