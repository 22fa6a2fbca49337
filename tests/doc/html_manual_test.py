#!/usr/bin/env python3
"""The manual as HTML in a real browser (a headless chromium): its COMMANDS
section, as the browser shows it, holds the entry of every command word
that `vek --help commands` lists, as `vek --help WORD` gives it, and what
holds for its group.

    html_manual_test.py VEK HTML_MANUAL
"""
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "map"))
sys.path.insert(0, here)

from browser import Browser  # noqa: E402
from check_command_reference import help_texts, run, words_of  # noqa: E402

SECTION = """(() => {
  const heading = document.getElementById('COMMANDS');
  if (!heading) return null;
  return heading.closest('section').innerText;
})()"""


def main():
    vek, html = sys.argv[1], os.path.abspath(sys.argv[2])
    listed = re.findall(r"^  (\S+) +\S", run(vek, "--help", "commands"), re.M)
    with Browser() as browser:
        page = browser.new_page(1200, 900)
        page.load(html)
        found = page.evaluate(SECTION)
    if found is None:
        print("the page has no COMMANDS section")
        return 1
    section = words_of(found)
    faults = []
    if len(listed) < 50:
        faults.append(f"vek --help commands lists only {listed}")
    for word in listed:
        entry, note = help_texts(vek, word)
        if entry not in section:
            faults.append(f"the page does not show the entry of {word!r}: {entry!r}")
        if note and note not in section:
            faults.append(f"the page does not show what holds for the group of {word!r}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
