"""What the tests of the map page share: the pages, written by the real
vek from the sceneries of vek_write_map_fixtures and of the example into a
folder of their own; one headless chromium (browser.py) that loads them
from disk; and what the tests read of a page.

A test module imports setUpModule and tearDownModule from here. The
environment names the programs: VEK_BINARY, VEK_WRITE_MAP_FIXTURES,
VEK_MAKE_EXAMPLE, VEK_EXAMPLE_COMMANDS.
"""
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

# The map fills the room beside the details' 340 pixels: at 1488 pixels
# wide it is drawn at its own size, 1120 pixels across.
WIDTH, HEIGHT = 1488, 1000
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


def BROWSER_OF():
    """The browser the tests share."""
    return BROWSER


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

# The rectangle of an element on the screen: [left, top, right, bottom].
RECT = ("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
        " return [r.left, r.top, r.right, r.bottom]; })()")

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
    def new_page(self, scripts=True, size=(WIDTH, HEIGHT)):
        """A fresh tab, closed at the test's end."""
        page = BROWSER.new_page(size[0], size[1], scripts)
        self.addCleanup(lambda: BROWSER.send("Target.closeTarget", {"targetId": page.target}))
        return page

    def open(self, name, scripts=True, size=(WIDTH, HEIGHT)):
        """A fresh tab with the page `name` loaded and drawn."""
        page = self.new_page(scripts, size)
        page.load(path(name))
        if scripts:
            page.frames()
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


