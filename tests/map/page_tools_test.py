#!/usr/bin/env python3
"""The map page's tools in a real browser (page_cases.py): the search, the
details of a click, the toggles.

    page_tools_test.py [unittest arguments]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_pixels import read_png  # noqa: E402
from page_cases import (BROWSER_OF, DETAILS, HEIGHT, OVERLAPS, SHOWN, WIDTH, PageCase, path,  # noqa: E402,F401
                        setUpModule, tearDownModule)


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
                          self.SOURCE_LINE, self.OUTPUT_LINE, "day colour 12 (Red) -> 9 (Yellow)"],
                         page.evaluate(DETAILS))
        page.click(left + 792, top + 242)
        self.assertEqual([
            "2 elements",
            "polygon 1", "source:  1     R: 100  N:16501.0000 E:16202.0000 Color: 5 ",
            "output:  1     R: 100  N:16501.0000 E:16202.0000 Color: 5 ",
            "polygon 2", "source:  2     R: 0  N:16501.0000 E:16202.0000 Color: 12 ",
            "output:  2     R: 0  N:16501.0000 E:16202.0000 Color: 12 ",
        ], page.evaluate(DETAILS))
        self.assertEqual([], page.errors())

    def test_the_details_of_a_changed_element_say_what_vek_diff_says(self):
        done = subprocess.run([os.environ["VEK_BINARY"], "--diff", "EXAMPLE.BGL", "DEMOOUT.BGL"],
                              cwd=path("."), capture_output=True, text=True)
        self.assertEqual(1, done.returncode, done.stderr)
        changed = {}
        for line in done.stdout.splitlines():
            name, _, rest = line.partition(": ")
            if name not in ("header", "summary") and not rest.startswith(("new:", "only in ")):
                changed[name] = rest
        self.assertEqual(["line 1", "line 2", "navaid 2", "polygon 1", "polygon 2", "polygon 3"],
                         sorted(changed))
        page = self.open("EXAMPLE.HTML")
        for name, rest in sorted(changed.items()):
            with self.subTest(name):
                self.search(page, name)
                # The element's own part of the details: the chosen one of a stack.
                items = page.evaluate("(() => { const part = document.querySelector('#details .chosen')"
                                      " || document.getElementById('details');"
                                      " return Array.from(part.querySelectorAll('.change'))"
                                      ".map(p => p.textContent); })()")
                self.assertEqual(rest, "; ".join(items))
        # A station's fields under its lines.
        self.search(page, "navaid 4")
        self.assertIn("vor beacon: frequency 115.70", page.evaluate(DETAILS))
        self.assertEqual([], page.errors())

    def test_a_stack_clicked_after_a_search_takes_the_ring_away(self):
        page = self.open("SMALL.HTML")
        self.search(page, "line 1")
        rings = "document.querySelectorAll('#plot .highlight g').length"
        self.assertEqual(1, page.evaluate(rings))
        left, top = self.map_origin(page)
        page.click(left + 606, top + 335)  # the polygons' stack, after the search
        self.assertEqual("2 elements", page.evaluate(DETAILS)[0])
        self.assertEqual(0, page.evaluate(rings))

    def test_hidden_elements_leave_the_details(self):
        page = self.open("SMALL.HTML")
        left, top = self.map_origin(page)
        toggle = "Array.from(document.querySelectorAll('#tools label')).find(l => l.textContent === ' %s').click()"
        page.click(left + 792, top + 242)
        self.assertEqual("2 elements", page.evaluate(DETAILS)[0])
        page.evaluate(toggle % "polygon 2")
        self.assertEqual(["Click a mark or a stack to see its inventory lines."], page.evaluate(DETAILS))
        page.click(left + 606, top + 335)
        self.assertEqual("line 1 changed", page.evaluate(DETAILS)[0])
        page.evaluate(toggle % "changed 1")
        self.assertEqual(["Click a mark or a stack to see its inventory lines."], page.evaluate(DETAILS))
        self.assertEqual(0, page.evaluate("document.querySelectorAll('#plot .highlight g').length"))

    def test_the_north_and_east_under_the_pointer(self):
        page = self.open("SMALL.HTML")
        left, top = self.map_origin(page)
        readout = "document.getElementById('readout').textContent"
        # The plot's middle is N 16500 E 16200; 186 pixels a unit.
        page.mouse("mouseMoved", left + 420, top + 428)
        self.assertEqual("N:16500.0000 E:16200.0000", page.evaluate(readout))
        page.mouse("mouseMoved", left + 420 + 93, top + 428 + 186)
        self.assertEqual("N:16499.0000 E:16200.5000", page.evaluate(readout))

    def test_the_png_button_saves_the_view(self):
        downloads = tempfile.mkdtemp(prefix="vek-downloads-")
        self.addCleanup(shutil.rmtree, downloads, True)
        BROWSER_OF().send("Browser.setDownloadBehavior",
                          {"behavior": "allow", "downloadPath": downloads, "eventsEnabled": True})
        page = self.open("SMALL.HTML")
        self.search(page, "line 1")
        page.evaluate("document.getElementById('save-png').click()")
        saved = os.path.join(downloads, "vek-map.png")
        deadline = time.monotonic() + 20
        while not os.path.exists(saved) and time.monotonic() < deadline:
            page.frames()
        self.assertTrue(os.path.exists(saved), os.listdir(downloads))
        time.sleep(0.5)  # written whole
        width, height, channels, rows = read_png(saved)
        self.assertEqual((1120, 800), (width, height))
        # The view as it stood: the line, Yellow, in the plot's middle, ringed.
        self.assertEqual([245, 229, 42], list(rows[428][420 * channels:420 * channels + 3]))
        # Nothing asked of the network: the page, and its own picture as data.
        self.assertEqual([page.url], [u for u in page.requests() if not u.startswith("data:image/svg+xml")])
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
