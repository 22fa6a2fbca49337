#!/usr/bin/env python3
"""The map page in a real browser: Debian's chromium, headless, driven over
the DevTools protocol (browser.py). The real vek writes the pages from the
sceneries of vek_write_map_fixtures and of the example; the tests load them
from disk and look at what the browser shows and does.

    page_browser_test.py [unittest arguments]

The environment names the programs: VEK_BINARY, VEK_WRITE_MAP_FIXTURES,
VEK_MAKE_EXAMPLE, VEK_EXAMPLE_COMMANDS; VEK_SCREENSHOT, when set, is where
the screenshot of the example's page goes (the README shows it).
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

WIDTH, HEIGHT = 1500, 1000
FOLDER = None
BROWSER = None


def run(arguments, cwd):
    done = subprocess.run(arguments, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True)
    if done.returncode != 0:
        raise RuntimeError("%s: status %d: %s%s" % (arguments, done.returncode, done.stdout, done.stderr))


def setUpModule():
    global FOLDER, BROWSER
    FOLDER = tempfile.mkdtemp(prefix="vek-page-")
    vek = os.environ["VEK_BINARY"]
    run([os.environ["VEK_WRITE_MAP_FIXTURES"], FOLDER], FOLDER)
    run([os.environ["VEK_MAKE_EXAMPLE"], FOLDER], FOLDER)
    shutil.copy(os.environ["VEK_EXAMPLE_COMMANDS"], os.path.join(FOLDER, "DEMO.DAT"))
    run([vek, "DEMO"], FOLDER)
    for source, output, name in [("SMALL.BGL", "SMALLOUT.BGL", "SMALL"),
                                 ("SPREAD.BGL", "SPREADOUT.BGL", "SPREAD"),
                                 ("EXAMPLE.BGL", "DEMOOUT.BGL", "EXAMPLE")]:
        run([vek, "--map", source, "--after", output, "-o", name + ".HTML"], FOLDER)
    run([vek, "--map", "SPREAD.BGL", "--after", "SPREADOUT.BGL", "-o", "SPREAD.SVG"], FOLDER)
    BROWSER = Browser()


def tearDownModule():
    if BROWSER:
        BROWSER.close()
    shutil.rmtree(FOLDER, ignore_errors=True)


def path(name):
    return os.path.join(FOLDER, name)


# What the tests read of a page: marks and stacks as shown, each with its
# panel, its place (the translation, in the map's own pixels) and its title.
SHOWN = r"""
(() => {
  const panels = [document.getElementById('plot'), ...document.querySelectorAll('.inset')];
  const live = document.querySelector('.live') !== null;
  const out = [];
  for (const panel of panels) {
    const root = live ? panel.querySelector('.live') : panel;
    for (const g of root.querySelectorAll('.mark, .stack')) {
      let hidden = false;
      for (let e = g; e && e !== panel; e = e.parentNode) hidden = hidden || e.getAttribute('display') === 'none';
      if (hidden) continue;
      out.push({panel: panel.id, kind: g.classList.contains('stack') ? 'stack' : 'mark',
                place: g.getAttribute('transform'), title: g.querySelector('title').textContent});
    }
  }
  return out;
})()
"""

# Pairs of shown marks or stacks whose drawings, each widened by the
# half width of the thickest ring, overlap on the screen.
OVERLAPS = r"""
(() => {
  const live = document.querySelector('.live') !== null;
  const found = [];
  for (const area of document.querySelectorAll('svg.area')) {
    const root = live ? area.querySelector('.live') : area;
    const boxes = [];
    for (const g of root.querySelectorAll('.mark, .stack')) {
      let hidden = false;
      for (let e = g; e && e !== area; e = e.parentNode) hidden = hidden || e.getAttribute('display') === 'none';
      if (hidden) continue;
      const r = g.getBoundingClientRect();
      const clip = area.getBoundingClientRect();
      if (r.right < clip.left || r.left > clip.right || r.bottom < clip.top || r.top > clip.bottom) continue;
      boxes.push([r.left - 1.25, r.top - 1.25, r.right + 1.25, r.bottom + 1.25, g.querySelector('title').textContent]);
    }
    for (let i = 0; i < boxes.length; i++) {
      for (let j = i + 1; j < boxes.length; j++) {
        const a = boxes[i], b = boxes[j];
        if (a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]) found.push(a[4] + ' | ' + b[4]);
      }
    }
    if (boxes.length === 0) found.push('nothing shown in ' + area.parentNode.id);
  }
  return found;
})()
"""

DETAILS = ("Array.from(document.querySelectorAll('#details h2, #details h3, #details p'))"
           ".map(e => e.textContent)")


def one_pixel(png):
    """The red, green, blue and alpha of a PNG of one pixel."""
    at, idat, header = 8, b"", None
    while at < len(png):
        (length,) = struct.unpack(">I", png[at:at + 4])
        kind, body = png[at + 4:at + 8], png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour = header[:4]
    assert (width, height, depth) == (1, 1, 8), header
    raw = zlib.decompress(idat)
    pixel = list(raw[1:1 + (4 if colour == 6 else 3)])  # one row: no filter can mix in a neighbour
    return pixel + [255] * (4 - len(pixel))


class PageCase(unittest.TestCase):
    def open(self, name, scripts=True):
        page = BROWSER.new_page(WIDTH, HEIGHT, scripts)
        page.load(path(name))
        if scripts:
            page.frames()
        self.addCleanup(lambda: BROWSER.send("Target.closeTarget", {"targetId": page.target}))
        return page

    def map_origin(self, page):
        """Where the map's own pixel (0, 0) is on the screen."""
        r = page.evaluate("(() => { const r = document.querySelector('#map > svg')"
                          ".getBoundingClientRect(); return [r.left, r.top]; })()")
        return r

    def pixel(self, page, x, y):
        """The colour of the screen at the map's own pixel (x, y)."""
        left, top = self.map_origin(page)
        png = page.screenshot_clip(left + x, top + y)
        return one_pixel(png)

    def search(self, page, text):
        """Types `text` into the search box and presses Enter."""
        page.evaluate("(() => { const s = document.getElementById('search'); s.focus(); s.value = ''; })()")
        page.type_text(text)
        page.key("Enter", "Enter", "\r")
        page.frames()

    def place_of(self, page, title_start):
        shown = [s for s in page.evaluate(SHOWN) if s["title"].startswith(title_start)]
        self.assertEqual(1, len(shown), title_start)
        return shown[0]["place"]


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
        page = BROWSER.new_page(WIDTH, HEIGHT)
        self.addCleanup(lambda: BROWSER.send("Target.closeTarget", {"targetId": page.target}))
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


class Finding(PageCase):
    def test_a_search_centres_the_element_and_highlights_it(self):
        page = self.open("SMALL.HTML")
        self.search(page, "line 1")
        # The plot's middle; the centre 1 unit west and 0.5 south of it.
        self.assertEqual("translate(420.00 428.00)", self.place_of(page, "line 1"))
        self.assertEqual("translate(606.00 335.00)", self.place_of(page, "2 elements"))
        self.assertEqual("translate(420.00 428.00)",
                         page.evaluate("document.querySelector('#plot .highlight g').getAttribute('transform')"))
        self.assertEqual("line 1 changed", page.evaluate(DETAILS)[0])
        left, top = self.map_origin(page)
        box = page.evaluate("(() => { const r = document.querySelector('#plot .highlight g')"
                            ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        self.assertAlmostEqual(left + 420, box[0], delta=0.5)
        self.assertAlmostEqual(top + 428, box[1], delta=0.5)
        # An element sharing its place with another: its stack, centred, and
        # the stack's list with the element picked out.
        self.search(page, "poly 2")
        self.assertEqual("translate(420.00 428.00)", self.place_of(page, "2 elements"))
        self.assertEqual("polygon 2", page.evaluate("document.querySelector('#details .chosen h3').textContent"))
        # A number alone: every type in turn.
        spread = self.open("SPREAD.HTML")
        self.search(spread, "12")
        self.assertEqual("navaid 12", spread.evaluate(DETAILS)[0])
        self.search(spread, "12")
        self.assertEqual("polygon 12", spread.evaluate(DETAILS)[0])
        self.search(spread, "bridge 1")
        self.assertEqual(['No element "bridge 1".'], spread.evaluate(DETAILS))

    def test_every_element_of_the_spread_scenery_is_found(self):
        page = self.open("SPREAD.HTML")
        data = json.loads(page.evaluate("document.getElementById('vek-data').textContent"))
        places = {}
        for m in data["marks"]:
            places.setdefault((m[2], m[3]), []).append(m)
        # Found: the plot's middle (420, 328) shows its mark, or a stack of
        # it and only elements at its very place.
        result = page.evaluate(r"""
        (() => {
          const data = JSON.parse(document.getElementById('vek-data').textContent);
          const form = document.getElementById('tools'), search = document.getElementById('search');
          const missed = [], stacked = [];
          for (const m of data.marks) {
            const name = data.types[m[0] - 1] + ' ' + m[1];
            search.value = name;
            form.requestSubmit();
            const at = 'translate(420.00 328.00)';
            const ring = document.querySelector('#plot .highlight g');
            const mark = Array.from(document.querySelectorAll('#plot .live .mark:not([display])'))
                .find(g => g.querySelector('title').textContent.startsWith(name + ':') ||
                           g.querySelector('title').textContent.startsWith(name + ' '));
            const stack = Array.from(document.querySelectorAll('#plot .live .stack'))
                .find(g => g.getAttribute('transform') === at);
            if (!ring || ring.getAttribute('transform') !== at) missed.push(name + ': no ring');
            else if (mark && mark.getAttribute('transform') === at) continue;
            else if (stack) stacked.push([name, stack.querySelector('title').textContent.split('\n').length - 1]);
            else missed.push(name);
          }
          return {missed, stacked};
        })()""")
        self.assertEqual([], result["missed"])
        shared = sorted("%s %d" % (data["types"][m[0] - 1], m[1])
                        for group in places.values() if len(group) > 1 for m in group)
        self.assertEqual(shared, sorted(name for name, _ in result["stacked"]))
        self.assertGreaterEqual(len(shared), 5)


class Telling(PageCase):
    SOURCE_LINE = "source:  1     R: 0  N:16500.5000 E:16201.0000 Color: 12 "
    OUTPUT_LINE = "output:  1     R: 0  N:16500.5000 E:16201.0000 Color: 9 "

    def test_a_click_shows_the_inventory_lines_before_and_after(self):
        page = self.open("SMALL.HTML")
        left, top = self.map_origin(page)
        page.click(left + 606, top + 335)
        self.assertEqual(["line 1 changed", "R: 0  N:16500.5000 E:16201.0000 Color: 9 (Yellow)",
                          self.SOURCE_LINE, self.OUTPUT_LINE], page.evaluate(DETAILS))
        page.click(left + 792, top + 242)
        self.assertEqual([
            "2 elements",
            "polygon 1", "source:  1     R: 100  N:16501.0000 E:16202.0000 Color: 5 ",
            "output:  1     R: 100  N:16501.0000 E:16202.0000 Color: 5 ",
            "polygon 2", "source:  2     R: 0  N:16501.0000 E:16202.0000 Color: 12 ",
            "output:  2     R: 0  N:16501.0000 E:16202.0000 Color: 12 ",
        ], page.evaluate(DETAILS))
        self.assertEqual([], page.errors())

    def test_toggles_hide_types_and_states(self):
        page = self.open("SMALL.HTML")
        labels = page.evaluate("Array.from(document.querySelectorAll('#tools label')).map(l => l.textContent)")
        self.assertEqual([" navaid 0", " polygon 2", " river 0", " road 0", " line 1", " runway 0",
                          " mountain 0", " gates 0", " building 1", " unchanged 3", " changed 1",
                          " new 0", " only in the source 0"], labels)
        titles = lambda: sorted(s["title"].split(":")[0] for s in page.evaluate(SHOWN))
        toggle = "Array.from(document.querySelectorAll('#tools label')).find(l => l.textContent === ' %s').click()"
        page.evaluate(toggle % "polygon 2")
        self.assertEqual(["building 1", "line 1 changed"], titles())
        page.evaluate(toggle % "changed 1")
        self.assertEqual(["building 1"], titles())
        # A search shows what it finds, its toggles on again.
        self.search(page, "line 1")
        self.assertEqual(["line 1 changed"], titles())
        self.assertTrue(page.evaluate("Array.from(document.querySelectorAll('#tools label'))"
                                      ".find(l => l.textContent === ' changed 1').firstChild.checked"))


if __name__ == "__main__":
    unittest.main()
