#!/usr/bin/env python3
"""linkfang-collect --bookmarks: the file's lines, standard output, the report beside it, a
failed save, and the round trip: the file read back with --html gives the same addresses and
titles again.

Usage: bookmarks_test.py LINKFANG_COLLECT
"""
import os
import re
import subprocess
import sys
import tempfile
import time

from bookmark_pages import HTML_PAGE, LINES_PAGE, LONG_URL
from checks import end_checks, fail


HEAD = [
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>",
    '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">',
    "<TITLE>Bookmarks</TITLE>",
    "<H1>Bookmarks</H1>",
    "<DL><p>",
]
BOOKMARK = re.compile(r'^ *<DT><A HREF="([^"]*)" ADD_DATE="(\d+)">(.*)</A>$')
FOLDER = re.compile(r'^    <DT><H3 ADD_DATE="(\d+)" LAST_MODIFIED="(\d+)">(.*)</H3>$')


def run(collect, args, cwd):
    return subprocess.run([collect, *args], cwd=cwd, capture_output=True, timeout=60)


def parse(data, what):
    """The file's folders and bookmarks as (folder, href, title, date), checking each line."""
    if not data.endswith(b"\r\n"):
        fail(f"{what}: the last line has no CR LF")
    lines = data.decode("utf-8").split("\r\n")[:-1]
    if lines[: len(HEAD)] != HEAD or lines[-1] != "</DL><p>":
        fail(f"{what}: the frame is {lines[:len(HEAD)]} ... {lines[-1:]}")
    bookmarks = []
    folder = None
    for line in lines[len(HEAD) : -1]:
        if "\n" in line or "\r" in line:
            fail(f"{what}: a line holds a line break: {line!r}")
        if m := FOLDER.match(line):
            folder = m.group(3)
            continue
        if line == "    <DL><p>" and folder is not None:
            continue
        if line == "    </DL><p>":
            folder = None
            continue
        m = BOOKMARK.match(line)
        if not m:
            fail(f"{what}: not a bookmark line: {line!r}")
            continue
        indent = 8 if folder is not None else 4
        if not line.startswith(" " * indent + "<DT>"):
            fail(f"{what}: indented wrongly: {line!r}")
        bookmarks.append((folder, m.group(1), m.group(3), int(m.group(2))))
    return bookmarks


def main():
    collect = os.path.realpath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="linkfang-bookmarks-") as work:
        with open(os.path.join(work, "lines.htm"), "wb") as f:
            f.write(LINES_PAGE)
        with open(os.path.join(work, "page.html"), "wb") as f:
            f.write(HTML_PAGE)

        # The faithful import of one file, the HTML import of the other, into one file.
        # time(2) reads the kernel's coarse clock, which may lag the fine one by a tick: a
        # save in the first milliseconds of a second can still be stamped with the one before.
        before = int(time.time() - 0.05)
        first = run(collect, ["lines.htm", "--bookmarks", "b1.html"], work)
        after = int(time.time())
        if first.returncode != 0 or first.stdout != b"Linkfang: 5 URLs collected\n":
            fail(f"--bookmarks: {first.returncode} {first.stdout!r} {first.stderr!r}")
        with open(os.path.join(work, "b1.html"), "rb") as f:
            saved = parse(f.read(), "lines.htm")
        for _, _, _, date in saved:
            if not before <= date <= after:
                fail(f"ADD_DATE {date} is not the time of the save ({before} to {after})")
        got = [(folder, href, title) for folder, href, title, _ in saved]
        want = [
            ("lines.htm", "http://alpha.example", "Alpha &amp; bold"),
            ("lines.htm", "http://cp.example/x", "Caf\u00e9 20\u00b0 C"),
            ("lines.htm", "http://q.example/?a=1&amp;b=2", "Query"),
            ("lines.htm", "http://short.example", "Unknown Title"),
            ("lines.htm", "http://ru.example/page", "\u0441\u0430 \u0434\u0435\u043d\u044c"),
        ]
        if got != want:
            fail(f"lines.htm saved as {got}, not {want}")

        html = run(collect, ["--html", "page.html", "--bookmarks", "h1.html"], work)
        if html.returncode != 0:
            fail(f"--html --bookmarks: {html.returncode} {html.stderr!r}")
        with open(os.path.join(work, "h1.html"), "rb") as f:
            h1 = parse(f.read(), "page.html")
        # The long address leaves no room for its title in the entry: the address stands in.
        html_want = [
            ("page.html", LONG_URL, LONG_URL),
            ("page.html", "https://h.example/api", "&lt;Function&gt; reference"),
            ("page.html", "http://alpha.example", "Alpha again"),
            ("page.html", "https://h.example/?q=&quot;x&quot;&amp;n=1", "Quoted"),
        ]
        if [b[:3] for b in h1] != html_want:
            fail(f"page.html saved as {[(b[1][:40], b[2][:40]) for b in h1]}")

        # Standard output gets the file's bytes alone; the caption goes to standard error.
        out = run(collect, ["lines.htm", "--bookmarks", "-"], work)
        if out.returncode != 0 or out.stderr != b"Linkfang: 5 URLs collected\n":
            fail(f"--bookmarks -: {out.returncode} {out.stderr!r}")
        if [b[:3] for b in parse(out.stdout, "standard output")] != want:
            fail("--bookmarks - wrote other bookmarks than the file")
        if os.path.exists(os.path.join(work, "-")):
            fail("--bookmarks - wrote a file named -")

        # The report goes before the caption; the file is the one a run without it writes.
        report = run(collect, ["--report", "lines.htm", "--bookmarks", "r.html"], work)
        lines = report.stdout.decode("utf-8", "replace").splitlines()
        if report.returncode != 0 or not lines or lines[-1] != "Linkfang: 5 URLs collected":
            fail(f"--report --bookmarks: {report.returncode} {lines[-1:]}")
        if not any(line.startswith("lines.htm\t#\t5 anchors") for line in lines):
            fail(f"--report --bookmarks printed no report: {lines[:2]}")
        with open(os.path.join(work, "r.html"), "rb") as f:
            if [b[:3] for b in parse(f.read(), "with the report")] != want:
                fail("--report changed the bookmarks file")

        # A failed save names the file, and leaves an existing one as it was.
        with open(os.path.join(work, "old.html"), "wb") as f:
            f.write(b"old\r\n")
        os.mkdir(os.path.join(work, "folder"))
        for target, message in [
            ("nowhere/b.html", "Ungültiger Dateiname"),
            ("folder", "Dateizugriff verweigert"),
        ]:
            failed = run(collect, ["lines.htm", "--bookmarks", target], work)
            wanted = f"linkfang-collect: {target}: {message}.\n".encode()
            if failed.returncode != 1 or failed.stderr != wanted or failed.stdout:
                fail(f"save into {target}: {failed.returncode} {failed.stderr!r}")
        two = run(collect, ["lines.htm", "--bookmarks", "old.html", "--page", "p.htm"], work)
        if two.returncode != 2 or b"only one of --page, --urls and --bookmarks" not in two.stderr:
            fail(f"two outputs: {two.returncode} {two.stderr!r}")
        with open(os.path.join(work, "old.html"), "rb") as f:
            if f.read() != b"old\r\n":
                fail("a refused run changed an existing file")

        # The round trip: read back as HTML, each file gives the same addresses and titles.
        for name, saved_as in [("b1.html", saved), ("h1.html", h1)]:
            back = run(collect, ["--html", name, "--bookmarks", "back.html"], work)
            if back.returncode != 0:
                fail(f"reading {name} back: {back.returncode} {back.stderr!r}")
            with open(os.path.join(work, "back.html"), "rb") as f:
                again = parse(f.read(), f"{name} read back")
            pairs = sorted((href, title) for _, href, title, _ in saved_as)
            pairs_again = sorted((href, title) for _, href, title, _ in again)
            if pairs_again != pairs:
                fail(f"{name} read back: {sorted(set(pairs_again) ^ set(pairs))} differ")
            if {folder for folder, _, _, _ in again} != {name}:
                fail(f"{name} read back: every entry comes from {name}")

    end_checks()


if __name__ == "__main__":
    main()
