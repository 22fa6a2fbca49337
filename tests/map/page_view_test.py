#!/usr/bin/env python3
"""The map page in a real browser (page_cases.py): it loads without an
error or a request, its first view is the picture as drawn, its pixels,
no mark over another, and zooming, pinching, panning and fitting.

    page_view_test.py [unittest arguments]

VEK_SCREENSHOT, when set, is where the screenshot of the example's page
goes (the README shows it).
"""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_pixels import read_png  # noqa: E402
from page_cases import (DETAILS, HEIGHT, OVERLAPS, RECT, SHOWN, WIDTH, PageCase,  # noqa: E402,F401
                        path, setUpModule, tearDownModule)


class Loading(PageCase):
    def test_the_pages_load_without_an_error_or_a_request(self):
        for name in ("SMALL.HTML", "SPREAD.HTML", "EXAMPLE.HTML"):
            with self.subTest(name):
                page = self.open(name)
                self.assertEqual([], page.errors())
                self.assertEqual([page.url], page.requests())
                self.assertFalse(page.evaluate("document.getElementById('tools').hidden"))

    def test_the_first_view_is_the_picture_as_drawn(self):
        drawn = self.open("SPREAD.HTML", scripts=False).evaluate(SHOWN)
        live = self.open("SPREAD.HTML").evaluate(SHOWN)
        self.assertGreater(len(drawn), 300)
        self.assertEqual(sorted(map(json.dumps, drawn)), sorted(map(json.dumps, live)))

    def test_marks_stacks_and_their_titles(self):
        shown = self.open("SMALL.HTML").evaluate(SHOWN)
        self.assertEqual([
            {"panel": "plot", "kind": "stack", "place": "translate(792.00 242.00)",
             "title": "2 elements:\n"
                      "polygon 1:  R: 100  N:16501.0000 E:16202.0000 Color: 5 (Light Grey)\n"
                      "polygon 2:  R: 0  N:16501.0000 E:16202.0000 Color: 12 (Red)"},
            {"panel": "plot", "kind": "mark", "place": "translate(48.00 614.00)",
             "title": "building 1:  R: 7  N:16499.0000 E:16198.0000"},
            {"panel": "plot", "kind": "mark", "place": "translate(606.00 335.00)",
             "title": "line 1 changed:  R: 0  N:16500.5000 E:16201.0000 Color: 9 (Yellow)"},
        ], sorted(shown, key=lambda s: s["title"]))


class Picture(PageCase):
    # The small scenery's box, east 16198..16202 and north 16499..16501,
    # fills 744 by 648 pixels of the plot around (420, 428): 186 a unit.
    POINTS = [
        ((606, 335), [245, 229, 42, 255]),       # the line, Yellow
        ((606 + 11, 335), [255, 90, 0, 255]),    # its ring: changed
        ((48, 614), [154, 154, 154, 255]),       # the building, without colour
        ((792, 247), [43, 43, 43, 255]),         # the stack's badge
        ((300, 600), [246, 246, 241, 255]),      # the plot's ground
        ((420 + 10, 428), [0, 0, 0, 255]),       # the centre's cross
    ]

    def test_the_pixels_at_hand_computed_points(self):
        for scripts in (True, False):
            page = self.open("SMALL.HTML", scripts)
            for (x, y), colour in self.POINTS:
                with self.subTest(scripts=scripts, x=x, y=y):
                    self.assertEqual(colour, self.pixel(page, x, y))

    def test_no_two_shown_marks_overlap(self):
        self.assertEqual([], self.open("SPREAD.SVG").evaluate(OVERLAPS))
        self.assertEqual([], self.open("SPREAD.HTML", scripts=False).evaluate(OVERLAPS))
        page = self.open("SPREAD.HTML")
        self.assertEqual([], page.evaluate(OVERLAPS))
        left, top = self.map_origin(page)
        for _ in range(6):
            page.wheel(left + 420, top + 328, -100)
        page.frames()
        self.assertEqual([], page.evaluate(OVERLAPS))
        page.evaluate("document.getElementById('fit-all').click()")
        self.assertEqual([], page.evaluate(OVERLAPS))

    def test_the_readme_screenshot_of_the_example(self):
        page = self.open("EXAMPLE.HTML")
        left, top = self.map_origin(page)
        # Its first polygon, clicked, shows its lines beside the map.
        place = self.place_of(page, "polygon 1 changed:")
        x, y = map(float, place[len("translate("):-1].split())
        page.click(left + x, top + y)
        self.assertEqual("polygon 1 changed", page.evaluate(DETAILS)[0])
        # The page down to the map's foot.
        png = page.screenshot(WIDTH, top + 808)
        self.assertEqual(b"\x89PNG", png[:4])
        target = os.environ.get("VEK_SCREENSHOT")
        if target:
            with open(target, "wb") as f:
                f.write(png)


# Colour vision without red or green cones, as feColorMatrix values over
# linear RGB (Machado, Oliveira and Fernandes 2009, severity 1).
VISIONS = {
    "normal": "1 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 0",
    "protanopia": "0.152286 1.052583 -0.204868 0 0 0.114503 0.786281 0.099216 0 0 "
                  "-0.003882 -0.048116 1.051998 0 0 0 0 0 1 0",
    "deuteranopia": "0.367322 0.860646 -0.227968 0 0 0.280085 0.672501 0.047413 0 0 "
                    "-0.011820 0.042940 0.968881 0 0 0 0 0 1 0",
}

# The map seen through the filter of VALUES.
SEE_THROUGH = r"""
(() => {
  const ns = 'http://www.w3.org/2000/svg';
  let filter = document.getElementById('vision');
  if (!filter) {
    const holder = document.createElementNS(ns, 'svg');
    holder.setAttribute('width', '0');
    holder.setAttribute('height', '0');
    holder.style.position = 'absolute';
    filter = document.createElementNS(ns, 'filter');
    filter.id = 'vision';
    filter.appendChild(document.createElementNS(ns, 'feColorMatrix'));
    holder.appendChild(filter);
    document.body.appendChild(holder);
    document.getElementById('map').style.filter = 'url(#vision)';
  }
  const matrix = filter.firstChild;
  matrix.setAttribute('type', 'matrix');
  matrix.setAttribute('values', VALUES);
})()
"""

# The screen point of each sample mark of the legend, by the text beside it.
SAMPLES = r"""
(() => {
  const svg = document.querySelector('#map > svg');
  const out = {};
  for (const t of document.querySelectorAll('#legend text')) {
    const s = t.previousElementSibling;
    const m = s && /^translate\(([-\d.]+) ([-\d.]+)\)$/.exec(s.getAttribute('transform') || '');
    if (!m) continue;
    const p = new DOMPoint(Number(m[1]), Number(m[2])).matrixTransform(svg.getScreenCTM());
    out[t.textContent] = [p.x, p.y];
  }
  return out;
})()
"""


class Seeing(PageCase):
    def region(self, page, x, y, size):
        """The pixels of the square of `size` at (x, y): rows of (r, g, b)."""
        png = page.screenshot_region(int(x), int(y), size, size)
        with tempfile.NamedTemporaryFile(suffix=".png") as f:
            f.write(png)
            f.flush()
            width, height, channels, rows = read_png(f.name)
        return [[tuple(row[i * channels:i * channels + 3]) for i in range(width)] for row in rows]

    def test_the_states_and_the_altered_cue_are_told_apart_without_red_or_green(self):
        page = self.open("SMALL.HTML")
        samples = page.evaluate(SAMPLES)
        distance = lambda a, b: sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5
        for vision, values in VISIONS.items():
            with self.subTest(vision):
                page.evaluate(SEE_THROUGH.replace("VALUES", json.dumps(values)))
                page.frames()
                # Each ring 10.5 pixels right of its sample's middle, a
                # pixel down: on a dash of the new and the gone ring.
                rings = {}
                for state, text in [("changed", "changed by the run"), ("new", "new in the output"),
                                    ("gone", "only in the source: 0")]:
                    x, y = samples[text]
                    rings[state] = self.region(page, x + 10, y + 1, 1)[0][0]
                x, y = samples["polygon"]
                ground = self.region(page, x + 10, y + 1, 1)[0][0]
                seen = dict(rings, ground=ground)
                names = sorted(seen)
                for i, a in enumerate(names):
                    for b in names[i + 1:]:
                        self.assertGreater(distance(seen[a], seen[b]), 60, (a, b, seen))
                # The altered cue: the same day colour in the middle, and its
                # asterisk over the top right, where the plain mark has none.
                altered = self.region(page, samples["altered by VEK (****)"][0] - 8,
                                      samples["altered by VEK (****)"][1] - 8, 16)
                plain = self.region(page, samples["polygon"][0] - 8, samples["polygon"][1] - 8, 16)
                self.assertEqual(plain[8][8], altered[8][8])
                darker = sum(1 for r in range(16) for c in range(16)
                             if sum(altered[r][c]) + 150 < sum(plain[r][c]))
                self.assertGreaterEqual(darker, 6, vision)
        self.assertEqual([], page.errors())


class Fitting(PageCase):
    def test_the_map_and_a_clicks_details_fill_the_window_without_scrolling(self):
        # (width, height, the details beside the map)
        for width, height, beside in [(1280, 800, True), (1000, 700, True), (1920, 1080, True),
                                      (800, 600, False)]:
            with self.subTest(size=(width, height)):
                page = self.open("EXAMPLE.HTML", size=(width, height))
                # Nothing to scroll, and the whole picture in the window.
                self.assertLessEqual(page.evaluate("document.documentElement.scrollHeight"), height)
                self.assertLessEqual(page.evaluate("document.documentElement.scrollWidth"), width)
                svg = page.evaluate(RECT % "'#map > svg'")
                picture = page.evaluate("(() => { const r = document.querySelector('#map > svg > rect')"
                                        ".getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })()")
                self.assertGreaterEqual(picture[0], 0)
                self.assertGreaterEqual(picture[1], 0)
                self.assertLessEqual(picture[2], width + 0.5)
                self.assertLessEqual(picture[3], height + 0.5)
                # The picture takes the room it is given: as wide or as high as it.
                self.assertTrue(abs(picture[2] - svg[2]) < 1 or abs(picture[3] - svg[3]) < 1,
                                (picture, svg))
                mark = page.evaluate(RECT % "'#plot .live .mark.changed:not([display])'")
                page.click((mark[0] + mark[2]) / 2, (mark[1] + mark[3]) / 2)
                self.assertTrue(page.evaluate(DETAILS)[0].endswith(" changed"), page.evaluate(DETAILS))
                details = page.evaluate(RECT % "'#details'")
                self.assertGreaterEqual(details[0], 0)
                self.assertGreaterEqual(details[1], 0)
                self.assertLessEqual(details[2], width)
                self.assertLessEqual(details[3], height)
                # Every line of the details within it, or within reach of its own scroll.
                self.assertEqual(beside, details[0] >= picture[2] - 0.5, (details, picture))
                if not beside:
                    self.assertEqual(height, details[3])
                self.assertLessEqual(page.evaluate("document.documentElement.scrollHeight"), height)
                # On a narrow window the legend folds away, the plot taking
                # its room, until the legend button shows it.
                view = "document.querySelector('#map > svg').getAttribute('viewBox')"
                button = "getComputedStyle(document.getElementById('show-legend')).display"
                if beside:
                    self.assertEqual("0 0 1120.00 800.00", page.evaluate(view))
                    self.assertEqual("none", page.evaluate(button))
                else:
                    self.assertTrue(page.evaluate(view).startswith("0 0 8"), page.evaluate(view))
                    page.evaluate("document.getElementById('show-legend').click()")
                    self.assertEqual("0 0 1120.00 800.00", page.evaluate(view))
                    self.assertEqual("hide the legend",
                                     page.evaluate("document.getElementById('show-legend').textContent"))
                self.assertEqual([], page.errors())


class Moving(PageCase):
    def test_a_wheel_zoom_keeps_the_point_under_the_cursor(self):
        page = self.open("SMALL.HTML")
        left, top = self.map_origin(page)
        # One notch in at the line: 1.25 times larger about (606, 335).
        page.wheel(left + 606, top + 335, -100)
        page.frames()
        self.assertEqual("translate(606.00 335.00)", self.place_of(page, "line 1"))
        box = page.evaluate("(() => { const r = document.querySelector('#plot .live .mark:not([display])')"
                            ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        self.assertAlmostEqual(left + 606, box[0], delta=0.5)
        self.assertAlmostEqual(top + 335, box[1], delta=0.5)
        # The centre: 606 + (420 - 606) * 1.25, 335 + (428 - 335) * 1.25.
        self.assertEqual("translate(373.50 451.25)",
                         page.evaluate("document.querySelector('#plot .live > g:not(.marks):not(.stacks)')"
                                       ".getAttribute('transform')"))
        # The building and the stack now lie outside the plot.
        self.assertEqual(["line 1"], [s["title"][:6] for s in page.evaluate(SHOWN)])
        self.assertEqual("0.5 units of north and east",
                         page.evaluate("document.getElementById('scale-text').textContent"))

    def test_a_pinch_zooms_about_the_fingers_middle(self):
        page = self.new_page()
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
        page.load(path("SMALL.HTML"))
        page.frames()
        left, top = self.map_origin(page)
        x, y = left + 606, top + 335
        # Two fingers 100 pixels apart about the line, drawn to 200 apart.
        touch = lambda kind, gap: page.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x - gap / 2, "y": y, "id": 1}, {"x": x + gap / 2, "y": y, "id": 2}]})
        touch("touchStart", 100)
        for gap in (120, 150, 200):
            touch("touchMove", gap)
        page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        page.frames()
        self.assertEqual("translate(606.00 335.00)", self.place_of(page, "line 1"))
        # The centre: 606 + (420 - 606) * 2, 335 + (428 - 335) * 2.
        self.assertEqual("translate(234.00 521.00)",
                         page.evaluate("document.querySelector('#plot .live > g:not(.marks):not(.stacks)')"
                                       ".getAttribute('transform')"))
        self.assertEqual([], page.errors())

    def test_a_drag_pans_and_the_buttons_zoom_and_fit(self):
        page = self.open("SMALL.HTML")
        left, top = self.map_origin(page)
        page.mouse("mouseMoved", left + 300, top + 600)
        page.mouse("mousePressed", left + 300, top + 600, button="left", buttons=1, clickCount=1)
        page.mouse("mouseMoved", left + 350, top + 630, button="left", buttons=1)
        page.mouse("mouseReleased", left + 350, top + 630, button="left", buttons=0, clickCount=1)
        page.frames()
        self.assertEqual("translate(656.00 365.00)", self.place_of(page, "line 1"))
        page.evaluate("document.getElementById('fit-bulk').click()")
        self.assertEqual("translate(606.00 335.00)", self.place_of(page, "line 1"))
        # "+" zooms 1.5 times about the plot's middle, (420, 428).
        page.evaluate("document.getElementById('zoom-in').click()")
        page.frames()
        self.assertEqual("translate(699.00 288.50)", self.place_of(page, "line 1"))
        page.evaluate("document.getElementById('zoom-out').click()")
        page.frames()
        self.assertEqual("translate(606.00 335.00)", self.place_of(page, "line 1"))

    def test_fit_all_brings_the_far_groups_into_the_plot(self):
        page = self.open("SPREAD.HTML")
        in_plot = lambda: [s for s in page.evaluate(SHOWN)
                           if s["panel"] == "plot" and "navaid 168 new:" in s["title"]]
        self.assertEqual([], in_plot())
        page.evaluate("document.getElementById('fit-all').click()")
        self.assertEqual(1, len(in_plot()))
        page.evaluate("document.getElementById('fit-bulk').click()")
        self.assertEqual([], in_plot())


if __name__ == "__main__":
    unittest.main()
