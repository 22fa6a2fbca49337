#!/usr/bin/env python3
"""Compares the manual's COMMANDS section, as groff renders it, with the
command reference of the program: every word that `vek --help commands`
lists has an entry in the manual, the manual has no entry for any other
word, and the text of `vek --help WORD` (its entry and what holds for its
group) stands in the rendered section word for word.

    check_command_reference.py VEK MAN_PAGE
"""
import re
import shutil
import subprocess
import sys


def run(*arguments):
    done = subprocess.run(arguments, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(arguments)} failed with {done.returncode}: {done.stderr}")
    return done.stdout


def words_of(text):
    return " ".join(text.split())


def manual_tags(page):
    """The command words of the entries of the COMMANDS section: the line
    after each .TP, its fonts taken away."""
    roff = open(page, encoding="utf-8").read()
    section = roff.split("\n.SH COMMANDS\n", 1)[1].split("\n.SH ", 1)[0]
    words = []
    for tag in re.findall(r"^\.TP\n(.*)$", section, re.M):
        plain = re.sub(r"\\f[BIRP]", "", tag)
        head = plain.split(" ")
        names = [plain.split(" ")[0]]
        # "north, east N": the words are those ending in a comma, and the next
        for word in head[1:]:
            if not names[-1].endswith(","):
                break
            names.append(word)
        words += [n.rstrip(",") for n in names]
    return words


def help_texts(vek, word):
    """The entry's paragraphs and the group's note of `vek --help WORD`."""
    lines = run(vek, "--help", word).splitlines()[1:]
    entry, note, part = [], [], "entry"
    for line in lines:
        if re.match(r"^    (Sets|Reads|The same as): ", line):
            part = "facts"
        elif re.match(r"^  \S", line):
            part = "note"
        elif part == "entry":
            entry.append(line)
        elif part == "note":
            note.append(line)
    return words_of("\n".join(entry)), words_of("\n".join(note))


def main():
    vek, page = sys.argv[1], sys.argv[2]
    if shutil.which("groff") is None:
        print("groff is not installed (Debian: groff-base)")
        return 77
    listed = re.findall(r"^  (\S+) +\S", run(vek, "--help", "commands"), re.M)
    rendered = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", "-rHY=0", "-rLL=200n", page],
                              capture_output=True, text=True, check=True).stdout
    section = words_of(rendered.split("\nCOMMANDS\n", 1)[1].split("\nJSON\n", 1)[0])
    faults = []
    tags = manual_tags(page)
    if sorted(tags) != sorted(listed):
        faults.append(f"the manual's entries are for {sorted(set(tags) ^ set(listed))} "
                      "apart from those of vek --help commands")
    if len(listed) < 50:
        faults.append(f"vek --help commands lists only {listed}")
    for word in listed:
        entry, note = help_texts(vek, word)
        if not entry or entry not in section:
            faults.append(f"the entry of {word!r} is not in the manual as vek --help gives it: "
                          f"{entry!r}")
        if note and note not in section:
            faults.append(f"what holds for the group of {word!r} is not in the manual: {note!r}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
