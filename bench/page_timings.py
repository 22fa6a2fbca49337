#!/usr/bin/env python3
"""How long a headless chromium takes to show a map page and to zoom it
once, from the DevTools timings: the page's first paint and first
contentful paint (its paint timing entries), and for one wheel notch at
the plot's middle the main thread's task time (Performance.getMetrics,
TaskDuration before and after) and the time from the wheel event to the
second frame after it. Each page is loaded LOADS times afresh; the
medians are printed. Not a test.

    page_timings.py [--loads N] PAGE.html...
"""
import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "map"))
from browser import Browser  # noqa: E402

PAINTS = r"""
new Promise(done => {
  const paints = () => Object.fromEntries(performance.getEntriesByType('paint').map(e => [e.name, e.startTime]));
  const check = () => { const p = paints(); if (p['first-contentful-paint'] !== undefined) done(p); };
  new PerformanceObserver(check).observe({type: 'paint', buffered: true});
  check();
})
"""

ZOOM = r"""
new Promise(done => {
  const plot = document.getElementById('plot');
  const r = plot.querySelector('rect').getBoundingClientRect();
  const start = performance.now();
  plot.dispatchEvent(new WheelEvent('wheel', {deltaY: -100, clientX: r.left + r.width / 2,
                                              clientY: r.top + r.height / 2, bubbles: true,
                                              cancelable: true}));
  requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)));
})
"""


def measure(browser, page_path):
    page = browser.new_page(1500, 1000)
    page.load(page_path)
    page.frames()
    # The paint entries come a little after the frame.
    paints = page.evaluate(PAINTS)
    shown = page.evaluate("document.querySelectorAll('.live .mark:not([display]), .live .stack').length")
    before = page.metrics()["TaskDuration"]
    elapsed = page.evaluate(ZOOM)
    task = (page.metrics()["TaskDuration"] - before) * 1000
    errors = page.errors()
    browser.send("Target.closeTarget", {"targetId": page.target})
    if errors:
        raise RuntimeError("%s: %s" % (page_path, errors))
    return paints["first-paint"], paints["first-contentful-paint"], task, elapsed, shown


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--loads", type=int, default=9)
    parser.add_argument("pages", nargs="+")
    arguments = parser.parse_args()
    with Browser() as browser:
        for page_path in arguments.pages:
            samples = [measure(browser, page_path) for _ in range(arguments.loads)]
            median = lambda k: statistics.median(s[k] for s in samples)
            print("%s: %d bytes, %d marks and stacks shown" % (
                os.path.basename(page_path), os.path.getsize(page_path), samples[0][4]))
            print("  first paint %.1f ms, first contentful paint %.1f ms (median of %d loads)" % (
                median(0), median(1), arguments.loads))
            print("  one zoom: %.1f ms of main-thread tasks, %.1f ms to the second frame after it" % (
                median(2), median(3)))


if __name__ == "__main__":
    main()
