"""The time from a change of a command file to its diagnostics, through
`vek --lsp` over pipes: the median and the slowest of RUNS changes, each
waited for, for each command file given (opened in its own folder).

    lsp_timings.py VEK RUNS FILE.DAT...
"""
import os
import pathlib
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "lsp"))
from lsp_client import Client  # noqa: E402


def timings(vek, runs, path):
    text = pathlib.Path(path).read_bytes().decode("latin-1")
    uri = pathlib.Path(path).resolve().as_uri()
    client = Client([vek, "--lsp"], cwd=os.path.dirname(os.path.abspath(path)))
    client.request("initialize", {"processId": None, "rootUri": None, "capabilities": {}})
    client.notify("initialized", {})
    client.notify("textDocument/didOpen", {"textDocument": {
        "uri": uri, "languageId": "vek", "version": 0, "text": text}})
    client.diagnostics(uri, 0)
    times = []
    for n in range(1, runs + 1):
        # A comment item added at the end and taken away again, in turn.
        changed = text + ("x\r\n" if n % 2 else "")
        start = time.perf_counter()
        client.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": n},
                                                 "contentChanges": [{"text": changed}]})
        client.diagnostics(uri, n)
        times.append((time.perf_counter() - start) * 1000)
    client.request("shutdown")
    client.notify("exit", {})
    client.process.wait(timeout=20)
    lines = text.count("\n")
    print("%-12s %6d lines  change to diagnostics: median %6.1f ms, slowest %6.1f ms (%d changes)"
          % (os.path.basename(path), lines, statistics.median(times), max(times), runs))


def main():
    vek, runs = sys.argv[1], int(sys.argv[2])
    for path in sys.argv[3:]:
        timings(vek, runs, path)


if __name__ == "__main__":
    main()
