#!/usr/bin/env python3
"""A real browser imports the bookmarks file whole.

linkfang-collect saves the links of two pages (the line import) and of one page read as HTML
as bookmarks files. Firefox ESR starts on a new profile for each, whose user.js has it import
the file at its first start (browser.places.importBookmarksHTML, browser.bookmarks.file),
headless and without network: in a network namespace of its own where the test may make one,
and with every proxy pointing at a closed port on loopback and the services that would reach
out switched off in any case. Once Firefox has turned the import's pref off it is ended, and the
database, read with sqlite3, must hold every entry with its title, address and folder, and
nothing else.

Usage: firefox_import_test.py LINKFANG_COLLECT
Exits 77, which CTest counts as skipped, where firefox-esr is not installed.
"""
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

from bookmark_pages import HTML_PAGE, LINES_PAGE, LONG_URL
from checks import end_checks, fail

START_SECONDS = 90

LINES_B = (
    b'<A HREF="HTTP://UPPER.EXAMPLE/Path">Upper</A>\r\n'
    b'<a href="http://b.example/">B &lt;tag&gt; "quoted"</a>\r\n'
)

# What Firefox holds for them: (folder, title, address as Firefox writes it).
LINES_WANT = {
    ("a.htm", "Alpha & bold", "http://alpha.example/"),
    ("a.htm", "\u0441\u0430 \u0434\u0435\u043d\u044c", "http://ru.example/page"),
    ("a.htm", "Caf\u00e9 20\u00b0 C", "http://cp.example/x"),
    ("a.htm", "Query", "http://q.example/?a=1&b=2"),
    ("a.htm", "Unknown Title", "http://short.example/"),
    ("b.htm", "Upper", "http://upper.example/Path"),
    ("b.htm", 'B <tag> "quoted"', "http://b.example/"),
}
HTML_WANT = {
    ("c.html", "<Function> reference", "https://h.example/api"),
    ("c.html", "Quoted", "https://h.example/?q=%22x%22&n=1"),
    # The long address leaves its entry no room for a title: the file titles it with the address.
    ("c.html", LONG_URL, LONG_URL),
    ("c.html", "Alpha again", "http://alpha.example/"),
}

# Nothing the browser would fetch at its start may leave the machine: every proxy is a closed
# port on loopback, and what would reach out on its own is off.
USER_JS = """\
user_pref("browser.places.importBookmarksHTML", true);
user_pref("browser.bookmarks.file", "{bookmarks}");
user_pref("browser.startup.page", 0);
user_pref("browser.startup.homepage", "about:blank");
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("network.proxy.type", 1);
user_pref("network.proxy.http", "127.0.0.1");
user_pref("network.proxy.http_port", 9);
user_pref("network.proxy.ssl", "127.0.0.1");
user_pref("network.proxy.ssl_port", 9);
user_pref("network.proxy.socks", "127.0.0.1");
user_pref("network.proxy.socks_port", 9);
user_pref("network.proxy.socks_remote_dns", true);
user_pref("network.proxy.no_proxies_on", "");
user_pref("network.proxy.allow_hijacking_localhost", true);
user_pref("network.trr.mode", 5);
user_pref("network.dns.disablePrefetch", true);
user_pref("network.prefetch-next", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("app.update.enabled", false);
user_pref("app.update.auto", false);
user_pref("app.normandy.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("extensions.getAddons.cache.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.enabled", false);
user_pref("toolkit.telemetry.unified", false);
user_pref("toolkit.telemetry.archive.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("browser.safebrowsing.downloads.enabled", false);
user_pref("browser.region.network.url", "");
user_pref("browser.region.update.enabled", false);
user_pref("dom.push.connection.enabled", false);
user_pref("services.settings.server", "http://127.0.0.1:9/");
user_pref("browser.newtabpage.enabled", false);
user_pref("browser.newtabpage.activity-stream.feeds.section.topstories", false);
user_pref("browser.newtabpage.activity-stream.feeds.topsites", false);
user_pref("browser.ping-centre.telemetry", false);
"""

BOOKMARKS_QUERY = """
SELECT folder.title, b.title, p.url
FROM moz_bookmarks b
JOIN moz_places p ON p.id = b.fk
JOIN moz_bookmarks folder ON folder.id = b.parent
WHERE b.type = 1
"""


def can_unshare_network():
    return shutil.which("unshare") and subprocess.run(
        ["unshare", "-n", "true"], capture_output=True
    ).returncode == 0


def read_bookmarks(profile):
    """The bookmarks of the profile's places.sqlite, once Firefox has ended; None if unreadable."""
    try:
        with sqlite3.connect(os.path.join(profile, "places.sqlite")) as db:
            return set(db.execute(BOOKMARKS_QUERY))
    except sqlite3.DatabaseError:
        return None


def imported(profile):
    """Whether Firefox has done the import: it then turns the pref off and saves prefs.js.
    Nothing of the database is touched while Firefox runs: reading it then, even from copies,
    has been seen to keep a busy Firefox from importing at all."""
    try:
        with open(os.path.join(profile, "prefs.js"), encoding="utf-8") as prefs:
            return 'user_pref("browser.places.importBookmarksHTML", false);' in prefs.read()
    except OSError:
        return False


def end(browser):
    if browser.poll() is None:
        os.killpg(browser.pid, signal.SIGTERM)
        try:
            browser.wait(timeout=30)
        except subprocess.TimeoutExpired:
            os.killpg(browser.pid, signal.SIGKILL)
            browser.wait()


def import_in_firefox(firefox, bookmarks, scratch):
    """Starts Firefox on a new profile that imports bookmarks; what places.sqlite then holds."""
    profile = tempfile.mkdtemp(prefix="profile-", dir=scratch)
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as f:
        f.write(USER_JS.replace("{bookmarks}", bookmarks))
    home = tempfile.mkdtemp(prefix="home-", dir=scratch)
    env = dict(os.environ, HOME=home, XDG_CACHE_HOME=home, XDG_CONFIG_HOME=home,
               MOZ_HEADLESS="1", MOZ_CRASHREPORTER_DISABLE="1", MOZ_DISABLE_AUTO_SAFE_MODE="1")
    env.pop("DISPLAY", None)
    command = [firefox, "--headless", "--no-remote", "--profile", profile, "about:blank"]
    if can_unshare_network():
        command = ["unshare", "-n", *command]
    with open(os.path.join(scratch, "firefox.log"), "ab") as log:
        browser = subprocess.Popen(command, env=env, stdout=log, stderr=log,
                                   stdin=subprocess.DEVNULL, start_new_session=True)
    try:
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline and browser.poll() is None and not imported(profile):
            time.sleep(0.5)
    finally:
        end(browser)
    return read_bookmarks(profile)


def main():
    collect = os.path.realpath(sys.argv[1])
    firefox = shutil.which("firefox-esr")
    if not firefox:
        print("firefox-esr is not installed: skipped", file=sys.stderr)
        sys.exit(77)
    with tempfile.TemporaryDirectory(prefix="linkfang-firefox-") as scratch:
        for name, data in [("a.htm", LINES_PAGE), ("b.htm", LINES_B), ("c.html", HTML_PAGE)]:
            with open(os.path.join(scratch, name), "wb") as f:
                f.write(data)
        runs = [
            (["a.htm", "b.htm"], "lines.html", LINES_WANT),
            (["--html", "c.html"], "html.html", HTML_WANT),
        ]
        for args, out, wanted in runs:
            saved = subprocess.run([collect, *args, "--bookmarks", out], cwd=scratch,
                                   capture_output=True, timeout=60)
            if saved.returncode != 0:
                fail(f"linkfang-collect {args}: {saved.returncode} {saved.stderr!r}")
                continue
            got = import_in_firefox(firefox, os.path.join(scratch, out), scratch)
            if got is None:
                fail(f"{out}: Firefox left no readable places.sqlite")
                with open(os.path.join(scratch, "firefox.log"), "rb") as log:
                    sys.stderr.write(log.read().decode("utf-8", "replace")[-2000:])
                continue
            for folder, title, url in sorted(wanted - got):
                fail(f"{out}: Firefox lacks {folder!r} / {title[:60]!r} / {url[:60]!r}")
            for folder, title, url in sorted(got - wanted):
                fail(f"{out}: Firefox holds {folder!r} / {title[:60]!r} / {url[:60]!r} as well")
    end_checks()
    print("Firefox imported every bookmark with its title, address and folder")


if __name__ == "__main__":
    main()
