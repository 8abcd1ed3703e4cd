#!/usr/bin/env python3
"""linkfang-collect --html on the HTML pages the machine's Debian packages ship.

A bounded, evenly spread sample of `dpkg -S '*.html'` is imported one page at a time; no run
may crash or hang, and every absolute http(s) link that a second, independent reader (Python's
html.parser) finds in a page must be in the page's URL list, whole: neither cut at any length
nor split off a title that holds the separator's bytes; one that stands only inside a
title or a textarea, whose markup a browser reads as text, must not be there. A page is judged only where the
two readers agree on how many anchors it has (libxml2's own count, by xmllint), so that a
difference between the parsers themselves is not taken for a lost link.
"""
import html.parser
import os
import re
import subprocess
import sys
import tempfile

SAMPLE = 300
MAX_BYTES = 4 << 20
MIN_URL = 10

# The raw attribute values, so that only what both readers decode alike is compared.
html.parser.unescape = lambda text: text


class Anchors(html.parser.HTMLParser):
    """Every anchor with an href, as libxml2 counts them; links, those a browser takes for
    links: none inside a title or a textarea, whose markup it reads as text."""

    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.hrefs = []
        self.links = []
        self.in_text = []
        self.text_only = 0

    def handle_starttag(self, tag, attrs):
        if tag in ("title", "textarea"):
            self.text_only += 1
        if tag == "a":
            for name, value in attrs:
                if name == "href":
                    self.hrefs.append(value or "")
                    (self.in_text if self.text_only else self.links).append(value or "")
                    break

    def handle_startendtag(self, tag, attrs):
        if tag == "a":
            self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if tag in ("title", "textarea") and self.text_only:
            self.text_only -= 1


def trim_url(url):
    for suffix in ("/", "/index.html", "/index.htm"):
        if url.endswith(suffix):
            url = url[: -len(suffix)]
    return url


def expected_urls(hrefs):
    urls = set()
    for href in hrefs:
        href = href.strip(" \t\n\r\f").replace("&amp;", "&")
        if "&" in href or not href.isascii() or re.search(r"[\x00-\x1f]", href):
            continue
        if not re.match(r"(?i)https?:", href):
            continue
        url = trim_url(href)
        if len(url) >= MIN_URL:
            urls.add(url.lower())
    return urls


def packaged_pages():
    listed = subprocess.run(["dpkg", "-S", "*.html"], capture_output=True, text=True,
                            errors="replace").stdout
    paths = sorted({line.split(": ", 1)[1] for line in listed.splitlines() if ": " in line})
    pages = [p for p in paths if os.path.isfile(p) and 0 < os.path.getsize(p) <= MAX_BYTES]
    step = max(1, len(pages) // SAMPLE)
    return pages[::step][:SAMPLE]


def libxml2_count(page):
    out = subprocess.run(["xmllint", "--html", "--nonet", "--xpath", "count(//a[@href])", page],
                         capture_output=True, text=True, timeout=60).stdout.strip()
    return int(float(out)) if out else -1


def main():
    collect = sys.argv[1]
    pages = packaged_pages()
    if not pages:
        print("no packaged HTML pages on this machine: nothing to check")
        return 0
    failures, judged, apart, equal = [], 0, 0, 0
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "urls.txt")
        for page in pages:
            try:
                run = subprocess.run([collect, "--html", page, "--urls", out],
                                     capture_output=True, timeout=30)
            except subprocess.TimeoutExpired:
                failures.append(f"{page}: no answer in 30 s")
                continue
            if run.returncode != 0:
                failures.append(f"{page}: exit {run.returncode}, {run.stderr!r}")
                continue
            with open(page, "rb") as f:
                data = f.read()
            text = data.decode("utf-8", errors="replace")
            reader = Anchors()
            reader.feed(text)
            reader.close()
            if libxml2_count(page) != len(reader.hrefs):
                apart += 1
                continue
            judged += 1
            with open(out, "rb") as f:
                got = {line.lower() for line in f.read().decode("latin-1").split("\r\n") if line}
            links = expected_urls(reader.links)
            missing = links - got
            if missing:
                failures.append(f"{page}: not taken: {sorted(missing)[:5]}")
            text = (expected_urls(reader.in_text) - links) & got
            if text:
                failures.append(f"{page}: taken from a title or textarea: {sorted(text)[:5]}")
            equal += not missing and not text
    print(f"{len(pages)} pages, {judged} judged, {apart} where the readers count apart; "
          f"equal on {equal} of {judged} judged pages")
    if judged == 0 or apart > len(pages) // 5:
        failures.append("too few pages where the two readers agree")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
