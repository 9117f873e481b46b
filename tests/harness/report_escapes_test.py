"""Every control character (U+0000 to U+001F and DEL) through the reports that escape text, read back
by real parsers: Python's json module (strict: a raw control or a bad escape such as \\u001x is an
error) for the JSON lines, and expat (xml.etree) for the JUnit report.

    report_escapes_test.py CONTROL_CASES

CONTROL_CASES is tests/harness/control_cases: for each character C with code XX, a case "fXX [C]"
that writes "[C]" and fails with the message "[C]", and a case "iXX [C]" ignored because "[C]".
"""

import json
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

PROGRAM = None
CONTROLS = [*range(0x20), 0x7F]
REPLACEMENT = "\ufffd"


def report(*args):
    run = subprocess.run([PROGRAM, *args], capture_output=True, check=False)
    if run.returncode != 101:
        raise AssertionError(f"status {run.returncode}, expected 101 (the 'f' cases fail)\n{run.stderr!r}")
    return run.stdout.decode("utf-8")  # strict: the reports are UTF-8


def in_xml(text):
    """`text` as an XML reader gives it back: what XML 1.0 cannot hold (C0 controls other than tab,
    line feed and carriage return) is U+FFFD."""
    return "".join(c if ord(c) >= 0x20 or c in "\t\n\r" else REPLACEMENT for c in text)


class Json(unittest.TestCase):
    def test_every_control_survives_in_names_output_and_messages(self):
        events = {}
        for line in report("--format", "json", "--show-output").splitlines():
            event = json.loads(line)  # raises on anything that is not JSON
            if event.get("type") == "test" and event.get("event") != "started":
                events[event["name"]] = event
        for code in CONTROLS:
            with self.subTest(code=f"{code:#04x}"):
                text = f"[{chr(code)}]"
                failed = events.get(f"f{code:02x} {text}")
                self.assertIsNotNone(failed, "the failing case, by its name")
                self.assertEqual(failed["event"], "failed")
                # what the case wrote, then where and why it failed
                self.assertTrue(failed["stdout"].startswith(f"{text}case "), repr(failed["stdout"]))
                self.assertEqual(failed["message"], text)
                ignored = events.get(f"i{code:02x} {text}")
                self.assertIsNotNone(ignored, "the ignored case, by its name")
                self.assertEqual(ignored["event"], "ignored")
                self.assertEqual(ignored["message"], text)


class Junit(unittest.TestCase):
    def test_every_control_is_kept_or_replaced_as_xml_allows(self):
        root = ElementTree.fromstring(report("--format", "junit"))  # raises on ill-formed XML
        cases = {case.get("name"): case for case in root.iter("testcase")}
        self.assertEqual(len(cases), 2 * len(CONTROLS), "every case, under a name of its own")
        for code in CONTROLS:
            with self.subTest(code=f"{code:#04x}"):
                text = f"[{chr(code)}]"
                xml_text = in_xml(text)
                failed = cases.get(in_xml(f"f{code:02x} {text}"))
                self.assertIsNotNone(failed, "the failing case, by its name")
                failure = failed.find("failure")
                self.assertIsNotNone(failure)
                # the attribute holds the message's first line; the body says where the case failed,
                # then gives the whole message
                self.assertEqual(failure.get("message"), xml_text.split("\n")[0])
                self.assertTrue(failure.text.endswith(f":\n{xml_text}\n"), repr(failure.text))
                self.assertEqual(failed.find("system-out").text, xml_text)
                ignored = cases.get(in_xml(f"i{code:02x} {text}"))
                self.assertIsNotNone(ignored, "the ignored case, by its name")
                self.assertEqual(ignored.find("skipped").get("message"), xml_text)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
