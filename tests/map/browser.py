"""A headless Chromium driven over the DevTools protocol, for the tests of
the map page and its benchmark. The protocol runs over a pair of pipes
(--remote-debugging-pipe), so that the browser opens no port and the
client needs nothing beyond Python's own library.

    with Browser() as browser:
        page = browser.new_page(1500, 1000)
        page.load("/tmp/MAP.HTML")
        page.evaluate("document.title")
"""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time
import urllib.parse

CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--hide-scrollbars", "--remote-debugging-pipe",
]


def find_chromium():
    """The browser of VEK_CHROMIUM, else chromium on the PATH."""
    named = os.environ.get("VEK_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError("no chromium found: install Debian's chromium or set VEK_CHROMIUM")


class ProtocolError(RuntimeError):
    pass


class Browser:
    def __init__(self, timeout=30):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="vek-chromium-")
        flags = CHROMIUM_FLAGS + ["--user-data-dir=" + self.profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # the sandbox refuses to run as root
        ours_read, theirs_write = os.pipe()
        theirs_read, ours_write = os.pipe()

        def descriptors():
            # The browser reads commands from 3 and writes answers to 4.
            read, write = os.dup(theirs_read), os.dup(theirs_write)
            os.dup2(read, 3)
            os.dup2(write, 4)

        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(
            [find_chromium()] + flags + ["about:blank"], preexec_fn=descriptors, close_fds=False,
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        os.close(theirs_read)
        os.close(theirs_write)
        self.read_fd, self.write_fd = ours_read, ours_write
        self.buffer = b""
        self.next_id = 0
        self.events = []  # (session, method, params), in order of arrival

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("Browser.close")
            except (OSError, ProtocolError):
                pass
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for fd in (self.read_fd, self.write_fd):
            try:
                os.close(fd)
            except OSError:
                pass
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise ProtocolError("no answer from chromium in %s s" % self.timeout)
            ready, _, _ = select.select([self.read_fd], [], [], left)
            if ready:
                chunk = os.read(self.read_fd, 1 << 20)
                if not chunk:
                    raise ProtocolError("chromium closed the pipe")
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None):
        """Sends a command and waits for its answer; events on the way are kept."""
        self.next_id += 1
        command = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            command["sessionId"] = session
        os.write(self.write_fd, json.dumps(command).encode() + b"\0")
        deadline = time.monotonic() + self.timeout
        while True:
            message = self._message(deadline)
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise ProtocolError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append((message.get("sessionId"), message["method"],
                                    message.get("params", {})))

    def wait_for(self, session, method, after=0):
        """The first event `method` of `session` from index `after` on."""
        deadline = time.monotonic() + self.timeout
        while True:
            for k in range(after, len(self.events)):
                if self.events[k][0] == session and self.events[k][1] == method:
                    return self.events[k][2]
            after = len(self.events)
            message = self._message(deadline)
            if "method" in message:
                self.events.append((message.get("sessionId"), message["method"],
                                    message.get("params", {})))

    def new_page(self, width, height, scripts=True):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, target, session, width, height, scripts)


class Page:
    def __init__(self, browser, target, session, width, height, scripts):
        self.browser = browser
        self.target = target
        self.session = session
        self.first_event = len(browser.events)
        for domain in ("Page", "Runtime", "Network", "Log", "Performance"):
            self.send(domain + ".enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        if not scripts:
            self.send("Emulation.setScriptExecutionDisabled", {"value": True})

    def send(self, method, params=None):
        return self.browser.send(method, params, self.session)

    def load(self, path):
        """Loads the file at `path` and waits for its load event."""
        url = "file://" + urllib.parse.quote(os.path.abspath(path))
        mark = len(self.browser.events)
        self.send("Page.navigate", {"url": url})
        self.browser.wait_for(self.session, "Page.loadEventFired", mark)
        self.url = url

    def evaluate(self, expression):
        """The value of a JavaScript expression (awaited when it is a promise)."""
        result = self.send("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            raise ProtocolError("%s: %s" % (expression, json.dumps(result["exceptionDetails"])))
        return result["result"].get("value")

    def frames(self, count=2):
        """Waits until the page has drawn `count` more frames."""
        self.evaluate("new Promise(r => { let n = %d; const f = () => --n ? "
                      "requestAnimationFrame(f) : r(); requestAnimationFrame(f); })" % count)

    def events(self):
        return [(m, p) for s, m, p in self.browser.events[self.first_event:] if s == self.session]

    def errors(self):
        """Console errors and warnings, uncaught exceptions and log entries."""
        found = []
        for method, params in self.events():
            if method == "Runtime.consoleAPICalled" and params["type"] in ("error", "warning", "assert"):
                found.append("console.%s: %s" % (params["type"], json.dumps(params["args"])))
            elif method == "Runtime.exceptionThrown":
                found.append("exception: " + json.dumps(params["exceptionDetails"]))
            elif method == "Log.entryAdded" and params["entry"]["level"] in ("error", "warning"):
                found.append("log: " + params["entry"]["text"])
        return found

    def requests(self):
        """The URLs the page asked for."""
        return [p["request"]["url"] for m, p in self.events() if m == "Network.requestWillBeSent"]

    def mouse(self, kind, x, y, **more):
        params = {"type": kind, "x": x, "y": y}
        params.update(more)
        self.send("Input.dispatchMouseEvent", params)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button="left", buttons=1, clickCount=1)
        self.mouse("mouseReleased", x, y, button="left", buttons=0, clickCount=1)

    def wheel(self, x, y, delta_y):
        self.mouse("mouseWheel", x, y, deltaX=0, deltaY=delta_y)

    def key(self, key, code, text=None):
        down = {"type": "keyDown", "key": key, "code": code}
        if text:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code})

    def type_text(self, text):
        self.send("Input.insertText", {"text": text})

    def screenshot(self, width=None, height=None):
        """The page (its top left `width` by `height` pixels) as PNG bytes."""
        params = {"format": "png"}
        if width:
            params["clip"] = {"x": 0, "y": 0, "width": width, "height": height, "scale": 1}
        return base64.b64decode(self.send("Page.captureScreenshot", params)["data"])

    def screenshot_region(self, x, y, width, height):
        """The `width` by `height` pixels at (x, y) of the page, as PNG bytes."""
        clip = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
        return base64.b64decode(self.send("Page.captureScreenshot", {"format": "png", "clip": clip})["data"])

    def screenshot_clip(self, x, y):
        """The one pixel at (x, y) of the page, as PNG bytes."""
        clip = {"x": int(x), "y": int(y), "width": 1, "height": 1, "scale": 1}
        return base64.b64decode(self.send("Page.captureScreenshot", {"format": "png", "clip": clip})["data"])

    def metrics(self):
        return {m["name"]: m["value"] for m in self.send("Performance.getMetrics")["metrics"]}
