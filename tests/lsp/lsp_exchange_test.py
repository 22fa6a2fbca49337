"""vek --lsp driven over pipes through a whole exchange: initialize, a
malformed message and an unknown method, the diagnostics of a command
file as it is opened and changed, each request the server serves, a
thousand changes without growth of memory, shutdown and exit. The folder
of the command file is left exactly as it was.

    lsp_exchange_test.py VEK MAKE_EXAMPLE DEMO.DAT WORK_DIR [--no-memory]

With --no-memory (a build whose allocator keeps freed memory, as the
sanitizers' does) the resident size is not compared.
"""
import hashlib
import os
import pathlib
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import Client  # noqa: E402

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)


def snapshot(folder):
    return {p.name: hashlib.sha256(p.read_bytes()).hexdigest()
            for p in sorted(pathlib.Path(folder).iterdir())}


def at(line, character):
    return {"line": line, "character": character}


def main():
    vek, make_example, demo, work = sys.argv[1:5]
    folder = os.path.join(work, "lsp-exchange")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    subprocess_run([make_example, folder])
    demo_text = pathlib.Path(demo).read_bytes().decode("ascii")
    pathlib.Path(folder, "DEMO.DAT").write_text(demo_text, newline="")
    before = snapshot(folder)
    uri = pathlib.Path(folder, "DEMO.DAT").as_uri()
    lines = demo_text.split("\r\n")

    client = Client([vek, "--lsp"], cwd=work)
    init = client.request("initialize", {"processId": None, "rootUri": None, "capabilities": {},
                                         "initializationOptions": {"drives": {"q": folder}}})
    caps = init["result"]["capabilities"]
    expect(init["result"]["serverInfo"]["name"] == "vek", "serverInfo names vek")
    for capability in ("hoverProvider", "completionProvider", "codeActionProvider",
                       "documentSymbolProvider", "textDocumentSync"):
        expect(capability in caps, "initialize announces " + capability)
    client.notify("initialized", {})

    # A body that is no JSON, a header without its length: parse errors,
    # and the server goes on.
    client.send_bytes(b"Content-Length: 9\r\n\r\n{not json")
    error = client.read_message()
    expect(error.get("id") is None and error["error"]["code"] == -32700,
           "a body that is no JSON is a parse error: %r" % error)
    client.send_bytes(b"Content-Type: x\r\n\r\n")
    error = client.read_message()
    expect(error["error"]["code"] == -32700, "a header without Content-Length: %r" % error)
    unknown = client.request("vek/nothing", {})
    expect(unknown["error"]["code"] == -32601, "an unknown method: %r" % unknown)

    # A misspelt command word: a warning over its characters, and its fix.
    report_line = lines.index("report")
    misspelt = list(lines)
    misspelt[report_line] = "reprot"
    client.notify("textDocument/didOpen", {"textDocument": {
        "uri": uri, "languageId": "vek", "version": 1, "text": "\r\n".join(misspelt)}})
    found = client.diagnostics(uri, 1)
    wanted = ('"reprot" is not a command word and is logged as a comment; '
              'did you mean "report"?')
    matching = [d for d in found if d["message"] == wanted]
    expect(len(matching) == 1, "the misspelt word's warning is published: %r" % found)
    if matching:
        d = matching[0]
        expect(d["range"] == {"start": at(report_line, 0), "end": at(report_line, 6)},
               "the warning covers the item: %r" % d["range"])
        expect(d["severity"] == 2 and d["source"] == "vek", "a warning of vek: %r" % d)
        actions = client.request("textDocument/codeAction", {
            "textDocument": {"uri": uri}, "range": d["range"], "context": {"diagnostics": [d]}})
        fixes = actions["result"]
        expect(len(fixes) == 1 and fixes[0]["kind"] == "quickfix", "one quick fix: %r" % fixes)
        if fixes:
            edit = fixes[0]["edit"]["changes"][uri][0]
            expect(edit["newText"] == "report" and edit["range"] == d["range"],
                   "the fix writes the meant word over the item: %r" % edit)

    # A folder item without its final separator: the fix adds it.
    folder_uri = pathlib.Path(folder, "FOLDER.DAT").as_uri()
    client.notify("textDocument/didOpen", {"textDocument": {
        "uri": folder_uri, "languageId": "vek", "version": 1,
        "text": "outdir\r\nSUB\r\noutput\r\nNEW.BGL\r\nindir\r\n.\\\r\ninput\r\n"
                "EXAMPLE.BGL\r\nreport\r\nend\r\n"}})
    found = client.diagnostics(folder_uri, 1)
    joined = [d for d in found if "has no final separator" in d["message"]]
    expect(len(joined) == 1 and joined[0]["range"] == {"start": at(1, 0), "end": at(1, 3)},
           "the folder item's warning covers its value: %r" % found)
    if joined:
        actions = client.request("textDocument/codeAction", {
            "textDocument": {"uri": folder_uri}, "range": joined[0]["range"],
            "context": {"diagnostics": joined}})["result"]
        edits = [a["edit"]["changes"][folder_uri][0]["newText"] for a in actions]
        expect(edits == ["SUB\\"], "the fix puts the final separator: %r" % edits)
    client.notify("textDocument/didClose", {"textDocument": {"uri": folder_uri}})
    client.diagnostics(folder_uri)

    # The semantic tokens: the misspelt word is an item logged as a comment.
    legend = caps["semanticTokensProvider"]["legend"]["tokenTypes"]
    data = client.request("textDocument/semanticTokens/full",
                          {"textDocument": {"uri": uri}})["result"]["data"]
    tokens, line, character = {}, 0, 0
    for k in range(0, len(data), 5):
        line += data[k]
        character = data[k + 1] if data[k] else character + data[k + 1]
        tokens[(line, character)] = (data[k + 2], legend[data[k + 3]])
    expect(tokens.get((report_line, 0)) == (6, "comment"), "reprot is a comment: %r"
           % (tokens.get((report_line, 0)),))
    expect(tokens.get((0, 0)) == (6, "keyword"), "outdir is a keyword: %r" % (tokens.get((0, 0)),))
    fsnorth_line = lines.index("fsnorth")
    expect(tokens.get((fsnorth_line + 1, 0)) == (1, "number"), "fsnorth's value is a number")
    expect(tokens.get((7, 0)) == (11, "parameter"), "the output's name is a parameter: %r"
           % (tokens.get((7, 0)),))

    # The change that mends it: only the fixed line, as an editor sends it.
    client.notify("textDocument/didChange", {
        "textDocument": {"uri": uri, "version": 2},
        "contentChanges": [{"range": {"start": at(report_line, 2), "end": at(report_line, 6)},
                            "text": "port"}]})
    expect(client.diagnostics(uri, 2) == [], "the mended file has no finding")

    # Hover: a command word, a setting's value, a file item.
    hover = client.request("textDocument/hover", {
        "textDocument": {"uri": uri}, "position": at(report_line, 1)})["result"]
    text = hover["contents"]["value"]
    expect(text.startswith("**report**\n\nCreates the report, loads the source and writes its "
                           "inventory.") and "An action command; no argument items." in text,
           "hover on report: its manual entry and its place in the command table: %r" % text)
    expect('`input` = "EXAMPLE.BGL", set on line 9' in text,
           "the hover of report shows the input it reads: %r" % text)
    fsnorth_value = lines.index("fsnorth") + 1
    hover = client.request("textDocument/hover", {
        "textDocument": {"uri": uri}, "position": at(fsnorth_value, 0)})["result"]
    text = hover["contents"]["value"]
    expect(text.startswith('`fsnorth` = "0", read as the number 0, set on line 12 by "fsnorth"'),
           "hover on the value of fsnorth: %r" % text)
    input_value = lines.index("input") + 1
    hover = client.request("textDocument/hover", {
        "textDocument": {"uri": uri}, "position": at(input_value, 3)})["result"]
    text = hover["contents"]["value"]
    expect(os.path.join(folder, "EXAMPLE.BGL") in text and "which exists" in text,
           "hover on the input names its path and that it exists: %r" % text)

    # Completion: command words on a line of their own, find's option
    # words after "find", the files of indir after "input".
    ending = "\r\n".join(lines[:report_line]) + "\r\n\r\n" + "\r\n".join(lines[report_line:])
    client.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 3},
                                             "contentChanges": [{"text": ending}]})
    words = client.request("textDocument/completion", {
        "textDocument": {"uri": uri}, "position": at(report_line, 0)})["result"]
    labels = [w["label"] for w in words]
    expect("report" in labels and "setrange" in labels and "hdg" in labels,
           "command words are offered: %r" % labels[:5])
    report = [w for w in words if w["label"] == "report"]
    expect(report and report[0]["detail"].startswith("Creates the report")
           and report[0]["documentation"]["value"].startswith("**report**"),
           "a command word comes with its entry: %r" % report)
    find_value = ending.split("\r\n").index("find") + 1
    options = client.request("textDocument/completion", {
        "textDocument": {"uri": uri}, "position": at(find_value, 2)})["result"]
    labels = [o["label"] for o in options]
    expect("color" in labels and "number" in labels and "report" not in labels,
           "find's option words are offered after find: %r" % labels)
    files = client.request("textDocument/completion", {
        "textDocument": {"uri": uri}, "position": at(input_value, 1)})["result"]
    labels = [f["label"] for f in files]
    expect("EXAMPLE.BGL" in labels and "TOWER.OBJ" in labels,
           "the files of indir are offered after input: %r" % labels)

    # A drive of the initialization option, in a document that is on no disk.
    drive_uri = pathlib.Path(folder, "DRIVE.DAT").as_uri()
    client.notify("textDocument/didOpen", {"textDocument": {
        "uri": drive_uri, "languageId": "vek", "version": 1,
        "text": "input\r\nQ:\\EXAMPLE.BGL\r\nend\r\n"}})
    client.diagnostics(drive_uri, 1)
    hover = client.request("textDocument/hover", {
        "textDocument": {"uri": drive_uri}, "position": at(1, 4)})["result"]
    text = hover["contents"]["value"]
    expect(os.path.join(folder, "EXAMPLE.BGL") in text and "which exists" in text,
           "the drive of the initialization option leads to its folder: %r" % text)
    client.notify("textDocument/didClose", {"textDocument": {"uri": drive_uri}})
    expect(client.diagnostics(drive_uri) == [], "a closed document's diagnostics are cleared")

    # The outline: the action commands with their lines.
    symbols = client.request("textDocument/documentSymbol",
                             {"textDocument": {"uri": uri}})["result"]
    names = [s["name"] for s in symbols]
    expect(names[:3] == ["report", "poly", "line"] and names[-2:] == ["library TOWER.OBJ", "save"],
           "the action commands in order: %r" % names)
    expect(symbols[0]["detail"] == "line %d" % (report_line + 2), "report's line: %r" % symbols[0])

    # A thousand changes in a row, each judged: no growth of memory.
    resident = []
    for n in range(1000):
        text = "\r\n".join(misspelt if n % 2 == 0 else lines)
        client.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 10 + n},
                                                 "contentChanges": [{"text": text}]})
        found = client.diagnostics(uri, 10 + n)
        expect(bool(found) == (n % 2 == 0), "change %d is judged on its own text" % n)
        if n in (99, 999):
            resident.append(client.resident_kib())
    expect("--no-memory" in sys.argv or resident[1] - resident[0] < 1024,
           "memory after 100 and 1,000 changes: %d and %d KiB" % tuple(resident))

    # Only the newest of a burst is judged at once.
    for n in range(20):
        text = "\r\n".join(lines if n < 19 else misspelt)
        client.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 2000 + n},
                                                 "contentChanges": [{"text": text}]})
    found = client.diagnostics(uri)
    expect(any(d["message"] == wanted for d in found), "a burst ends on its newest text")

    shut = client.request("shutdown")
    expect("result" in shut and shut["result"] is None, "shutdown answers null: %r" % shut)
    client.notify("exit", {})
    status = client.process.wait(timeout=20)
    expect(status == 0, "exit after shutdown ends with status 0, not %d" % status)
    expect(snapshot(folder) == before, "the folder holds exactly the files it held")
    print("%d failure(s)" % len(failures) if failures else "lsp exchange: all passed")
    return 1 if failures else 0


def subprocess_run(command):
    import subprocess
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    sys.exit(main())
