#!/usr/bin/env python3
"""Checks the JSON of vek --list and --diff field by field with the json
module, against values written out here for the sceneries of the tests
(tests/diff/diff_fixture.cc).

    json_checks.py list|diff|same FILE
"""
import json
import sys

failures = []


def expect(what, actual, expected):
    if actual != expected or type(actual) is not type(expected):
        failures.append(f"{what}: {actual!r}, expected {expected!r}")


def expect_object(what, actual, expected):
    """`actual` has exactly the keys of `expected`, each with its value."""
    if not isinstance(actual, dict):
        failures.append(f"{what}: not an object: {actual!r}")
        return
    expect(f"{what} keys", sorted(actual), sorted(expected))
    for key, value in expected.items():
        if key in actual:
            expect(f"{what}.{key}", actual[key], value)


CLASSES = ["navaid", "polygon", "river", "road", "line", "runway", "mountain", "gates", "building"]


def element(type_, number, offset, length, range_, north, north_code, east, east_code,
            colour=None, colour_byte=None, altered=False, station=None):
    return {"type": type_, "class": CLASSES[type_ - 1], "number": number, "offset": offset,
            "length": length, "range": range_, "altered": altered, "north": north,
            "north_code": north_code, "east": east, "east_code": east_code, "colour": colour,
            "colour_byte": colour_byte, "station": station}


def check_list(doc):
    expect("format", doc.get("format"), "vek-list/2")
    expect("file", doc.get("file"), "BEFORE.BGL")
    header = doc.get("header", {})
    expect("header.total_length", header.get("total_length"), 336)
    expect("header.length", header.get("length"), 34)
    expect_object("header.centre", header.get("centre"),
                  {"north": 16390.25, "north_code": 409600, "east": 16380.5, "east_code": -229376})
    offsets = [34, 55, 176, 177, 178, 292, 293, 294, 295]
    counts = [1, 3, 0, 0, 3, 0, 0, 0, 1]
    sections = header.get("sections", [])
    expect("header.sections count", len(sections), 9)
    for i, s in enumerate(sections):
        expect_object(f"header.sections[{i}]", s, {"type": i + 1, "class": CLASSES[i],
                                                   "offset": offsets[i], "count": counts[i]})
    expected = [
        element(1, 1, 34, 20, 4, 16390.0, 393216, 16380.0, -262144),
        element(2, 1, 55, 40, 10, 16390.0, 393216, 16380.0, -262144, 4, 4),
        element(2, 2, 95, 40, 20, 16390.0, 393216, 16380.0, -262144, 5, 5),
        element(2, 3, 135, 40, 30, 16390.0, 393216, 16380.0, -262144, 1, 1),
        element(5, 1, 178, 41, 0, 16384.0, 0, 16384.0, 0, 4, 4),
        element(5, 2, 219, 36, 0, 16384.0, 0, 16384.0, 0, 9, 9),
        element(5, 3, 255, 36, 0, 16384.0, 0, 16384.0, 0, 1, 1),
        element(9, 1, 295, 40, 7, 16391.0, 458752, 16381.0, -196608),
    ]
    elements = doc.get("elements", [])
    expect("elements count", len(elements), len(expected))
    for i, (a, e) in enumerate(zip(elements, expected)):
        expect_object(f"elements[{i}]", a, e)
    expect("total", doc.get("total"), 8)


def field(name, before, after, before_text=None, after_text=None, raw=None):
    def text(given, value):
        if given is not None or value is None:
            return given
        return str(value)
    f = {"field": name, "before": before, "after": after,
         "before_text": text(before_text, before), "after_text": text(after_text, after)}
    if raw is not None:
        f["before_raw"], f["after_raw"] = raw
    return f


def flag(name, before, after):
    return {"field": name, "before": before, "after": after}


def no_bytes(**runs):
    b = {"changed": [], "removed": [], "added": []}
    b.update(runs)
    return b


def check_diff(doc):
    expect("format", doc.get("format"), "vek-diff/1")
    expect("before", doc.get("before"), "BEFORE.BGL")
    expect("after", doc.get("after"), "AFTER.BGL")
    expect("same", doc.get("same"), False)
    header = doc.get("header", {})
    expected_header = [field("total length", 336, 406)]
    for type_, before, after in [(3, 176, 136), (4, 177, 137), (5, 178, 138), (6, 292, 318),
                                 (7, 293, 319), (8, 294, 320), (9, 295, 321)]:
        expected_header.append(field(CLASSES[type_ - 1] + " section offset", before, after))
    expected_header.append(field("centre north", 16390.25, 16391.0, "16390.2500", "16391.0000",
                                 (409600, 458752)))
    fields = header.get("fields", [])
    expect("header fields count", len(fields), len(expected_header))
    for i, (a, e) in enumerate(zip(fields, expected_header)):
        expect_object(f"header.fields[{i}]", a, e)
    expect_object("header.bytes", header.get("bytes"), no_bytes(changed=[[3, 3]]))

    elements = doc.get("elements", [])
    expected = [
        {"type": 2, "class": "polygon", "number": 1, "state": "changed", "before_offset": 55,
         "after_offset": 55,
         "fields": [field("day colour", 4, 2, "4 (Orange)", "2 (Dark blue)", (4, 2))],
         "bytes": no_bytes(changed=[[31, 34]])},
        {"type": 2, "class": "polygon", "number": 2, "state": "changed", "before_offset": 95,
         "after_offset": 95,
         "fields": [field("range", 20, 300),
                    field("north", 16390.0, 16392.5, "16390.0000", "16392.5000", (393216, 557056)),
                    field("day colour", 5, 5, "5 (Light Grey)", "5 (Light Grey)", (5, 21))],
         "bytes": no_bytes()},
        {"type": 2, "class": "polygon", "number": 3, "state": "gone",
         "element": element(2, 3, 135, 40, 30, 16390.0, 393216, 16380.0, -262144, 1, 1),
         "line": " 3     R: 30  N:16390.0000 E:16380.0000 Color: 1 "},
        {"type": 5, "class": "line", "number": 1, "state": "changed", "before_offset": 178,
         "after_offset": 138,
         "fields": [field("length", 41, 70), flag("altered mark", False, True),
                    flag("colour instruction", True, False), flag("colour program", False, True),
                    field("day colour", 4, 2, "4 (Orange)", "2 (Dark blue)", (4, 2)),
                    field("dusk colour", None, 6, None, "6 (Royal blue)", (None, 6)),
                    field("night colour", None, 0, None, "0 (Black)", (None, 0))],
         "bytes": no_bytes(changed=[[70, 70]])},
        {"type": 5, "class": "line", "number": 2, "state": "changed", "before_offset": 219,
         "after_offset": 208,
         "fields": [field("length", 36, 68), flag("altered mark", False, True),
                    flag("colour instruction", True, False), flag("colour program", False, True),
                    field("dusk colour", None, 13, None, "13 (Gold)", (None, 13)),
                    field("night colour", None, 8, None, "8 (Khaki)", (None, 8)),
                    flag("dotted-line instructions", False, True),
                    field("dot counts", None, [7], None, "7")],
         "bytes": no_bytes(removed=[[26, 26], [31, 31], [36, 36]])},
        {"type": 5, "class": "line", "number": 3, "state": "changed", "before_offset": 255,
         "after_offset": 276,
         "fields": [field("length", 36, 41),
                    field("points", [[0, 0], [10, 10]], [[0, 0], [10, 12], [20, 20]],
                          "(0, 0) (10, 10)", "(0, 0) (10, 12) (20, 20)")],
         "bytes": no_bytes(added=[[41, 41]])},
        {"type": 9, "class": "building", "number": 1, "state": "changed", "before_offset": 295,
         "after_offset": 321,
         "fields": [field("length", 40, 44),
                    field("east", 16381.0, 16381.5, "16381.0000", "16381.5000", (-196608, -163840))],
         "bytes": no_bytes(added=[[41, 44]])},
        {"type": 9, "class": "building", "number": 2, "state": "new",
         "element": element(9, 2, 365, 40, 2, 16393.5, 622592, 16382.25, -114688),
         "line": " 2     R: 2  N:16393.5000 E:16382.2500"},
    ]
    expect("elements count", len(elements), len(expected))
    for i, (a, e) in enumerate(zip(elements, expected)):
        what = f"elements[{i}]"
        expect_object(what, a, e)
    expect_object("outside", doc.get("outside"), {"before": 0, "after": 3, "differ": True})
    counts = doc.get("counts", [])
    expect("counts count", len(counts), 9)
    changed = {2: (2, 0, 1), 5: (3, 0, 0), 9: (1, 1, 0)}
    for i, c in enumerate(counts):
        n = changed.get(i + 1, (0, 0, 0))
        expect_object(f"counts[{i}]", c, {"type": i + 1, "class": CLASSES[i], "changed": n[0],
                                           "new": n[1], "gone": n[2]})


def check_same(doc):
    expect_object("the diff of a file with itself", doc, {
        "format": "vek-diff/1", "before": "A.BGL", "after": "A.BGL", "same": True,
        "header": {"fields": [], "bytes": no_bytes()}, "elements": [],
        "outside": {"before": 0, "after": 0, "differ": False},
        "counts": [{"type": i + 1, "class": c, "changed": 0, "new": 0, "gone": 0}
                   for i, c in enumerate(CLASSES)]})


def main():
    case, path = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    {"list": check_list, "diff": check_diff, "same": check_same}[case](doc)
    if failures:
        print("\n".join(failures))
        return 1
    print(f"{case}: every field checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
