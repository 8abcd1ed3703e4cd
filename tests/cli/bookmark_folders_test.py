#!/usr/bin/env python3
"""Bookmark files of thousands of bookmarks in one folder, as linkfang-collect --bookmarks writes
them and as browsers export them (descriptions, separators, folders inside folders), read with
--html and --report: every address and title comes back, and no report stops. Pages nested
deeper than the parser's bound of open elements still stop at it.

Usage: bookmark_folders_test.py LINKFANG_COLLECT
"""
import html
import os
import re
import subprocess
import sys
import tempfile

from checks import end_checks, fail

SIZES = [5000, 32767]  # past the old stop at about 4,090 in one folder; a full list
LINE_LIMIT = 32768
BOOKMARK = re.compile(r'<DT><A HREF="([^"]*)"[^>]*>(.*)</A>')


def run(collect, args, cwd):
    return subprocess.run([collect, *args], cwd=cwd, capture_output=True, timeout=120)


def escaped(text):
    """As the bookmarks file writes a text title or address."""
    for raw, reference in [("&", "&amp;"), ("<", "&lt;"), (">", "&gt;"), ('"', "&quot;")]:
        text = text.replace(raw, reference)
    return text


def bookmarks_of(data):
    """(address, title) of every bookmark line, as the file writes them."""
    return [m.groups() for m in BOOKMARK.finditer(data.decode("utf-8"))]


def title(i):
    return f"Site {i} &amp; &lt;x&gt; &#39;q&#39; caf\u00e9"


def address(i):
    return f"https://e{i}.example/p/{i}?q={i}&amp;r=1"


# How both browsers begin their export.
BROWSER_HEAD = [
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>",
    "<!-- This is an automatically generated file.",
    "     It will be read and overwritten.",
    "     DO NOT EDIT! -->",
    '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">',
]


def firefox_export(count, line_end):
    """As Firefox exports: LF lines, a description after a few bookmarks (a <DD> ends the
    <DT> before it), separators, icons, and the last bookmarks in folders three deep inside
    the one that holds the rest."""
    lines = BROWSER_HEAD + [
        '<meta http-equiv="Content-Security-Policy"',
        "      content=\"default-src 'self'; script-src 'none'; img-src data: *;"
        " object-src 'none'\"></meta>",
        "<TITLE>Bookmarks</TITLE>",
        "<H1>Bookmarks Menu</H1>",
        "",
        "<DL><p>",
        '    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000001"'
        ' PERSONAL_TOOLBAR_FOLDER="true">Bookmarks Toolbar</H3>',
        "    <DL><p>",
    ]
    depth = 2
    nested_from = count - 30
    for i in range(count):
        if i >= nested_from and (i - nested_from) % 10 == 0:
            lines.append("    " * depth + f'<DT><H3 ADD_DATE="1700000000">Sub {i}</H3>')
            lines.append("    " * depth + "<DL><p>")
            depth += 1
        indent = "    " * depth
        icon = ' ICON="data:image/png;base64,iVBORw0KGgo="' if i % 7 == 0 else ""
        lines.append(
            f'{indent}<DT><A HREF="{address(i)}" ADD_DATE="1700000000"'
            f' LAST_MODIFIED="1700000001"{icon}>{title(i)}</A>'
        )
        if i % 3 == 0 and (i < 300 or i >= nested_from):
            lines.append(f"{indent}<DD>What site {i} is about &amp; why")
        if i % 1000 == 999:
            lines.append(f"{indent}<HR>")
    while depth > 1:
        depth -= 1
        lines.append("    " * depth + "</DL><p>")
    lines.append("</DL>")
    return (line_end.join(lines) + line_end).encode()


def chromium_export(count, line_end):
    """As Chromium exports: every bookmark in the bookmarks bar, one a line."""
    lines = BROWSER_HEAD + [
        "<TITLE>Bookmarks</TITLE>",
        "<H1>Bookmarks</H1>",
        "<DL><p>",
        '    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="0"'
        ' PERSONAL_TOOLBAR_FOLDER="true">Bookmarks bar</H3>',
        "    <DL><p>",
    ]
    for i in range(count):
        lines.append(f'        <DT><A HREF="{address(i)}" ADD_DATE="1700000000">{title(i)}</A>')
    lines += ["    </DL><p>", "</DL><p>"]
    return (line_end.join(lines) + line_end).encode()


def own_file(collect, count, work):
    """The project's own bookmarks file: a page of count links read as HTML and saved with
    --bookmarks, all of them in the page's one folder."""
    page = ['<meta charset="utf-8">']
    page += [f'<p><a href="{address(i)}">{title(i)}</a>' for i in range(count)]
    with open(os.path.join(work, "links.html"), "wb") as f:
        f.write("\n".join(page).encode())
    saved = run(collect, ["--html", "links.html", "--bookmarks", "own.html"], work)
    if saved.returncode != 0:
        fail(f"--bookmarks of {count} links: {saved.returncode} {saved.stderr!r}")
        return None
    with open(os.path.join(work, "own.html"), "rb") as f:
        data = f.read()
    if data.count(b"\r\n        <DT><A HREF=") != count:
        fail(f"--bookmarks of {count} links did not put them in one folder")
    return data


def expected_of(count):
    """Each bookmark as the bookmarks file writes it: the title as a browser shows it."""
    return sorted((escaped(html.unescape(address(i))), escaped(html.unescape(title(i))))
                  for i in range(count))


def check_reads(collect, name, data, count, work):
    path = os.path.join(work, name)
    with open(path, "wb") as f:
        f.write(data)

    back = run(collect, ["--html", name, "--bookmarks", "back.html"], work)
    if back.returncode != 0 or back.stderr:
        fail(f"{name}: --html: {back.returncode} {back.stderr!r}")
        return
    with open(os.path.join(work, "back.html"), "rb") as f:
        again = sorted(bookmarks_of(f.read()))
    if again != expected_of(count):
        missing = sorted(set(expected_of(count)) - set(again))
        fail(f"{name}: --html gave {len(again)} bookmarks of {count}, e.g. {missing[:2]}")

    # The report of the HTML reading: a row for every anchor, each taken, none stopped.
    report = run(collect, ["--report", "--html", name], work)
    lines = report.stdout.decode("utf-8").splitlines()
    summary = f"{name}\t#\tread as HTML; {count} anchors: {count} taken"
    if report.returncode != 0 or not lines or lines[0] != summary:
        fail(f"{name}: --report --html: {report.returncode} {lines[:1]}")
    taken = sorted(line.split("\t")[3] for line in lines[1:] if "\ttaken\t" in line)
    if taken != sorted(address(i) for i in range(count)):
        fail(f"{name}: --report --html took {len(taken)} addresses of {count}")

    # The line import's report counts every anchor through the same parser, in a file of no
    # more lines (ended by CR) than the line import reads.
    if data.count(b"\r") >= LINE_LIMIT:
        return
    plain = run(collect, ["--report", name], work)
    first = plain.stdout.decode("utf-8").splitlines()[:1]
    if plain.returncode != 0 or not first or not first[0].startswith(f"{name}\t#\t{count} anchors: "):
        fail(f"{name}: --report: {plain.returncode} {first}")
    elif "report stopped" in first[0]:
        fail(f"{name}: --report stopped: {first[0]}")


def deep_pages():
    """Pages nested deeper than the bound, each anchor after the nesting out of reach."""
    before = '<a href="http://before.example/">Before</a>\n'
    after = '<a href="http://after.example/">After</a>\n'
    return [
        ("divs.html", before + "<div>" * 5000 + after),
        ("bold.html", before + "<b>" * 5000 + after),
        ("folders.html", before + "<DL><p><DT><H3>Folder</H3>\n" * 5000 + after),
    ]


def check_deep(collect, name, page, work):
    with open(os.path.join(work, name), "w") as f:
        f.write(page)
    stopped = "Seite nicht ganz gelesen: more than 4096 elements open at once at byte "
    read = run(collect, ["--html", name, "--urls", "deep.txt"], work)
    if read.returncode != 1 or stopped not in read.stderr.decode():
        fail(f"{name}: --html: {read.returncode} {read.stderr!r}")
    report = run(collect, ["--report", "--html", name], work)
    first = report.stdout.decode().splitlines()[:1]
    if not first or "report stopped: more than 4096 elements open at once" not in first[0]:
        fail(f"{name}: --report --html: {first}")


def main():
    collect = os.path.realpath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="linkfang-bookmark-folders-") as work:
        for count in SIZES:
            layouts = [
                ("own", own_file(collect, count, work)),
                ("firefox", firefox_export(count, "\n")),
                ("chromium", chromium_export(count, "\n")),
                ("chromium_crlf", chromium_export(count, "\r\n")),
            ]
            for layout, data in layouts:
                if data is not None:
                    check_reads(collect, f"{layout}_{count}.html", data, count, work)
        for name, page in deep_pages():
            check_deep(collect, name, page, work)

    end_checks()


if __name__ == "__main__":
    main()
