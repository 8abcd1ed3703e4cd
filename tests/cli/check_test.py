#!/usr/bin/env python3
"""linkfang-collect --check against the loopback server link_server.py: every state, the rows
and their order, the exit status, and what the checker sends and does not send (no HEAD, one
GET a hop, no cookie, no credentials, its user agent, the limits per host, Retry-After, the
retry after all others, http_proxy and no_proxy). Every host name is mapped to 127.0.0.1 with --resolve, so nothing
needs a name server; run as root where unshare works, the whole test runs once more inside a
network namespace that has only loopback, where a name that is mapped to nothing is also
asked of the system's resolver.

Usage: check_test.py LINKFANG_COLLECT VERSION
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from checks import end_checks, fail

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "link_server.py")
IN_NAMESPACE = os.environ.get("LINKFANG_CHECK_TEST_NAMESPACE") == "1"

# (title, host, path, state, code, final path or "" for no answer, hops). The entries are
# sorted by title, so the rows come in this order. PORT and REFUSED stand for the server's port
# and a port nothing listens on.
CASES = [
    ("a01 ok", "a.test", "/ok", "ok", 200, "/ok", 0),
    ("a02 head answered wrongly", "a.test", "/head-wrong", "ok", 200, "/head-wrong", 0),
    ("a03 body never ends", "a.test", "/endless", "ok", 200, "/endless", 0),
    ("a04 moved 301", "b.test", "/to/301/ok", "moved", 200, "/ok", 1),
    ("a05 moved 308", "b.test", "/to/308/other/x", "moved", 200, "/other/x", 1),
    ("a06 redirected 302", "b.test", "/to/302/ok", "redirected", 200, "/ok", 1),
    ("a07 redirected 303", "b.test", "/to/303/ok", "redirected", 200, "/ok", 1),
    ("a08 redirected 307", "b.test", "/to/307/ok", "redirected", 200, "/ok", 1),
    ("a09 chain of 5", "b.test", "/chain/5/0", "redirected", 200, "/chain/5/5", 5),
    ("a10 to the front page", "c.test", "/front/old/page", "to-front-page", 200, "/", 1),
    ("a11 dead 404", "c.test", "/status/404", "dead", 404, "/status/404", 0),
    ("a12 dead 410", "c.test", "/status/410", "dead", 410, "/status/410", 0),
    ("a13 blocked 401", "c.test", "/status/401", "blocked", 401, "/status/401", 0),
    ("a14 blocked 403", "c.test", "/status/403", "blocked", 403, "/status/403", 0),
    ("a15 blocked 451", "c.test", "/status/451", "blocked", 451, "/status/451", 0),
    ("a16 blocked 429 always", "d.test", "/busy/429/always", "blocked", 429, "/busy/429/always", 0),
    ("a17 429 once", "d.test", "/busy/429/once", "ok", 200, "/busy/429/once", 0),
    ("a18 503 once", "d.test", "/busy/503/once", "ok", 200, "/busy/503/once", 0),
    ("a19 server error 500", "c.test", "/status/500", "server-error", 500, "/status/500", 0),
    ("a20 server error 503 always", "d.test", "/busy/503/always", "server-error", 503,
     "/busy/503/always", 0),
    ("a21 503 once, Retry-After", "e.test", "/busy/503/once/3", "ok", 200, "/busy/503/once/3", 0),
    ("a22 429 always, Retry-After", "f.test", "/busy/429/always/3", "blocked", 429,
     "/busy/429/always/3", 0),
    ("a22a 429 once, Retry-After", "g.test", "/busy/429/once/3", "ok", 200, "/busy/429/once/3",
     0),
    ("a22b 503 always, Retry-After", "h.test", "/busy/503/always/3", "server-error", 503,
     "/busy/503/always/3", 0),
    ("a23 never answers", "c.test", "/silent", "timeout", 0, "", 0),
    ("a24 a byte a second", "c.test", "/trickle", "timeout", 0, "", 0),
    ("a25 refused", "a.test:REFUSED", "/ok", "refused", 0, "", 0),
    ("a26 reset after accept", "c.test", "/reset", "reset", 0, "", 0),
    ("a27 no such host", "nowhere.invalid", "/ok", "no-such-host", 0, "", 0),
    ("a28 https to plain HTTP", "https://a.test", "/ok", "tls-error", 0, "", 0),
    ("a29 loop", "b.test", "/loop/a", "loop", 302, "/loop/b", 2),
    ("a30 chain of 40", "b.test", "/chain/40/0", "too-many-redirects", 302, "/chain/40/10", 11),
    ("a31 another scheme", "b.test", "/scheme", "not-checked", 302, "ftp://files.example/file", 1),
    ("a32 cookie set on the way", "a.test", "/cookie", "redirected", 200, "/other/cookie", 1),
    # Asked without them: FINAL-URL is the address as asked.
    ("a33 credentials in the address", "user:secret@a.test", "/other/credentials", "ok", 200,
     "/other/credentials", 0),
]
BROKEN = {"dead", "server-error", "timeout", "refused", "reset", "no-such-host", "tls-error",
          "loop", "too-many-redirects"}


class Server:
    def __init__(self, scratch):
        self.ready = os.path.join(scratch, "ready")
        self.log = os.path.join(scratch, "server.log")
        self.process = subprocess.Popen(
            [sys.executable, SERVER, "--ready", self.ready, "--log", self.log])
        deadline = time.monotonic() + 20
        while not os.path.exists(self.ready):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise SystemExit("FAIL: the test server did not start")
            time.sleep(0.02)
        with open(self.ready) as ready:
            self.port, self.refused = ready.read().split()

    def requests(self):
        """Stops the server: its requests, and the most in flight at once for each host."""
        self.process.terminate()
        self.process.wait(timeout=20)
        with open(self.log) as log:
            lines = [json.loads(line) for line in log]
        return lines[:-1], lines[-1]["max_in_flight"]


def address(server, host, path):
    scheme = "http://"
    if host.startswith("https://"):
        scheme, host = "https://", host[len("https://"):]
    if "@" in host:
        credentials, host = host.split("@")
        scheme += credentials + "@"
    if ":" in host:
        host = host.replace("REFUSED", server.refused)
    else:
        host = f"{host}:{server.port}"
    return scheme + host + path


def resolves(server, hosts, nowhere=True):
    args = []
    for host in sorted(hosts):
        for port in (server.port, server.refused):
            args += ["--resolve", f"{host}:{port}:127.0.0.1"]
    if nowhere:
        args += ["--resolve", f"nowhere.invalid:{server.port}:"]
    return args


def run(collect, args, scratch, timeout=120, proxies=None):
    env = {k: v for k, v in os.environ.items() if not k.lower().endswith("_proxy")}
    env.update(proxies or {})
    return subprocess.run([collect, *args], cwd=scratch, capture_output=True, timeout=timeout,
                          env=env)


def page(scratch, name, anchors):
    path = os.path.join(scratch, name)
    with open(path, "w") as out:
        out.writelines(f'<p><a href="{href}">{title}</a>\n' for title, href in anchors)
    return path


def check_states(collect, version, scratch):
    server = Server(scratch)
    hosts = {"a.test", "b.test", "c.test", "d.test", "e.test", "f.test", "g.test", "h.test"}
    urls = [address(server, host, path) for _, host, path, *_ in CASES]
    html = page(scratch, "states.html", [(c[0], url) for c, url in zip(CASES, urls)]
                # The same address twice: asked once, a row for each entry.
                + [("a01 ok again", urls[0])])
    result = run(collect, ["--check", "--html", "--timeout", "1", *resolves(server, hosts), html],
                 scratch)
    requests, in_flight = server.requests()
    rows = result.stdout.decode().splitlines()
    expected = []
    for (title, host, path, state, code, final, hops), url in zip(CASES, urls):
        final_url = ("" if not final else final if "://" in final else
                     address(server, host.split("@")[-1], final))
        expected.append(f"{state}\t{code}\t{url}\t{final_url}\t{hops}")
    expected.insert(1, expected[0])  # "a01 ok again" sorts right after "a01 ok"
    if result.returncode != 3:
        fail(f"states: exit status {result.returncode}, not 3: {result.stderr.decode()}")
    for i, want in enumerate(expected):
        got = rows[i] if i < len(rows) else "(no row)"
        if got != want:
            fail(f"states: row {i + 1} is\n  {got!r}, not\n  {want!r}")
    if len(rows) != len(expected):
        fail(f"states: {len(rows)} rows, not {len(expected)}")
    check_summary(result.stderr.decode(), CASES, len(expected))
    check_requests(requests, in_flight, version, server)


def check_summary(stderr, cases, entries):
    lines = stderr.splitlines()
    if not lines or lines[0] != f"Linkfang: {entries} URLs collected":
        fail(f"summary: the caption is not first on standard error: {stderr!r}")
    counts = {}
    for case in cases:
        counts[case[3]] = counts.get(case[3], 0) + 1
    counts["ok"] += 1
    order = ["ok", "moved", "redirected", "to-front-page", "dead", "blocked", "server-error",
             "timeout", "refused", "reset", "no-such-host", "tls-error", "loop",
             "too-many-redirects", "not-checked"]
    want = [f"linkfang-collect: {counts[s]} {s}" + (" (broken)" if s in BROKEN else "")
            for s in order if s in counts]
    if lines[1:] != want:
        fail(f"summary: standard error's lines are {lines[1:]}, not {want}")


def check_requests(requests, in_flight, version, server):
    methods = {r["method"] for r in requests}
    if methods != {"GET"}:
        fail(f"requests: methods {methods}, not GET alone")
    for r in requests:
        headers = r["headers"]
        for name in ("cookie", "referer", "authorization", "accept-encoding"):
            if name in headers:
                fail(f"requests: {r['path']} was sent {name}: {headers[name]}")
        if headers.get("user-agent") != f"Linkfang/{version}":
            fail(f"requests: user agent {headers.get('user-agent')!r}")
    paths = [(r["host"], r["path"]) for r in requests]
    asked = {}
    for key in paths:
        asked[key] = asked.get(key, 0) + 1
    # Once each, the transient failures twice, and nothing more.
    twice = {("d.test", "/busy/429/always"), ("d.test", "/busy/429/once"),
             ("d.test", "/busy/503/once"), ("c.test", "/status/500"),
             ("d.test", "/busy/503/always"), ("e.test", "/busy/503/once/3"),
             ("f.test", "/busy/429/always/3"), ("g.test", "/busy/429/once/3"),
             ("h.test", "/busy/503/always/3"), ("c.test", "/silent"), ("c.test", "/trickle"),
             ("c.test", "/reset")}
    # The entries' own addresses: the one of two entries (a.test /ok) is asked once too.
    for key in {(host.split("@")[-1], path) for _, host, path, *_ in CASES
                if host.endswith(".test") and "//" not in host}:
        want = 2 if key in twice else 1
        if asked.get(key) != want:
            fail(f"requests: {key} asked {asked.get(key, 0)} times, not {want}")
    # The second tries come after the first request of every address.
    last_first = max(paths.index(key) for key in asked)
    for key in twice:
        tries = [i for i, k in enumerate(paths) if k == key]
        if len(tries) == 2 and tries[1] < last_first:
            fail(f"requests: {key} asked again before every other address was asked")
    # Retry-After: 3 holds the host for three seconds, longer than the first round takes.
    for host, path in (("e.test", "/busy/503/once/3"), ("f.test", "/busy/429/always/3"),
                       ("g.test", "/busy/429/once/3"), ("h.test", "/busy/503/always/3")):
        times = [r["t"] for r in requests if (r["host"], r["path"]) == (host, path)]
        if len(times) == 2 and times[1] - times[0] < 2.9:
            fail(f"requests: {path} asked again {times[1] - times[0]:.2f} s after Retry-After: 3")
    for host, n in in_flight.items():
        if host != "*" and n > 4:
            fail(f"requests: {n} requests in flight at once to {host}")


def check_limits(collect, scratch):
    """--per-host and --connections bound what is in flight at the server, and are reached."""
    server = Server(scratch)
    hosts = ["p.test", "q.test", "r.test"]
    anchors = [(f"slow {h} {i:02}", f"http://{h}:{server.port}/slow?{i}") for h in hosts
               for i in range(8)]
    html = page(scratch, "slow.html", anchors)
    result = run(collect, ["--check", "--html", "--per-host", "2", "--connections", "5",
                           *resolves(server, hosts, nowhere=False), html], scratch)
    requests, in_flight = server.requests()
    if result.returncode != 0:
        fail(f"limits: exit status {result.returncode}: {result.stderr.decode()}")
    total = in_flight.pop("*", 0)
    if total != 5 or max(in_flight.values()) != 2:
        fail(f"limits: in flight at once {total} in all and per host {in_flight}, not 5 and 2")
    if len(requests) != len(anchors):
        fail(f"limits: {len(requests)} requests for {len(anchors)} addresses")


def check_proxies(collect, scratch):
    """http_proxy is asked for every address, except the hosts no_proxy names."""
    server = Server(scratch)
    proxy = {"http_proxy": f"http://127.0.0.1:{server.port}"}
    via = "http://via-proxy.test/ok"
    direct = f"http://direct.test:{server.port}/ok"
    html = page(scratch, "proxied.html", [("proxied", via), ("direct", direct)])
    # Mapped as well, so that a proxy not asked costs a refused connection, never a name lookup.
    mapped = ["--resolve", f"direct.test:{server.port}:127.0.0.1",
              "--resolve", "via-proxy.test:80:127.0.0.1"]
    result = run(collect, ["--check", "--html", *mapped, html], scratch,
                 proxies=dict(proxy, no_proxy="direct.test"))
    requests, _ = server.requests()
    want = f"ok\t200\t{direct}\t{direct}\t0\nok\t200\t{via}\t{via}\t0\n"
    if result.returncode != 0 or result.stdout.decode() != want:
        fail(f"proxies: {result.returncode} {result.stdout!r} {result.stderr!r}")
    asked = {r["host"]: r["headers"].get("x-asked-as-proxy") for r in requests}
    if asked != {"via-proxy.test": via, "direct.test": None}:
        fail(f"proxies: the server was asked {asked}")


def check_command_line(collect, scratch):
    server = Server(scratch)
    ok = f"http://a.test:{server.port}/ok"
    html = page(scratch, "one.html", [("one", ok)])
    mapped = ["--resolve", f"a.test:{server.port}:127.0.0.1"]
    out = os.path.join(scratch, "urls.txt")
    result = run(collect, ["--check", "--html", *mapped, html, "--urls", out], scratch)
    if result.returncode != 0 or result.stdout.decode() != f"ok\t200\t{ok}\t{ok}\t0\n":
        fail(f"--urls: {result.returncode} {result.stdout!r} {result.stderr!r}")
    if not os.path.exists(out) or open(out, "rb").read() != ok.encode() + b"\r\n":
        fail("--urls: the list saved beside the check is not the entry's URL")
    if not result.stderr.decode().startswith("Linkfang: 0 URLs collected\n"):
        fail(f"--urls: the caption {result.stderr!r}")
    # The old import takes the same http:// anchor.
    lines = os.path.join(scratch, "lines.htm")
    with open(lines, "wb") as f:
        f.write(f'<a href="{ok}">one</a>\r\n'.encode())
    result = run(collect, ["--check", *mapped, lines], scratch)
    if result.returncode != 0 or result.stdout.decode() != f"ok\t200\t{ok}\t{ok}\t0\n":
        fail(f"old import: {result.returncode} {result.stdout!r} {result.stderr!r}")
    server.requests()
    for args, what in ((["--timeout", "0"], "--timeout"), (["--timeout", "1s"], "--timeout"),
                       (["--per-host", "0"], "--per-host"), (["--connections", "x"], "--connections"),
                       (["--resolve", "a.test"], "--resolve")):
        result = run(collect, ["--check", *args, html], scratch)
        if result.returncode != 2 or what not in result.stderr.decode():
            fail(f"{args}: exit {result.returncode}, {result.stderr!r}")
    for args in (["--timeout", "1", html, "--urls", out], ["--check", html, "--urls", "-"]):
        result = run(collect, args, scratch)
        if result.returncode != 2:
            fail(f"{args}: exit {result.returncode}, not 2")
    # Without its module --check fails at once, having done nothing; the rest still works.
    alone = os.path.join(scratch, "alone")
    os.mkdir(alone)
    shutil.copy(collect, alone)
    program = os.path.join(alone, os.path.basename(collect))
    result = run(program, ["--check", html, "--urls", out + ".2"], scratch)
    if (result.returncode != 1 or os.path.exists(out + ".2") or
            not result.stderr.decode().startswith(
                "linkfang-collect: cannot load the link checker: ")):
        fail(f"without the module: {result.returncode} {result.stderr!r}")


def check_resolver(collect, scratch):
    """In the namespace: a name mapped to nothing and one the system's resolver cannot find."""
    html = page(scratch, "nowhere.html", [("nowhere", "http://nowhere.invalid/")])
    result = run(collect, ["--check", "--html", html], scratch)
    if result.returncode != 3 or not result.stdout.decode().startswith("no-such-host\t0\t"):
        fail(f"resolver: {result.returncode} {result.stdout!r} {result.stderr!r}")


def in_namespace(argv):
    """Runs this test again inside a new network namespace with only loopback, where it can."""
    if os.geteuid() != 0 or not shutil.which("unshare") or not shutil.which("ip"):
        print("not root or no unshare and ip: the run inside a network namespace is left out")
        return
    env = dict(os.environ, LINKFANG_CHECK_TEST_NAMESPACE="1")
    script = 'ip link set lo up && exec "$0" "$@"'
    result = subprocess.run(["unshare", "-n", "sh", "-c", script, sys.executable, *argv],
                            env=env, timeout=300)
    if result.returncode != 0:
        fail(f"inside a network namespace with only loopback: exit {result.returncode}")


def main():
    collect, version = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="linkfang-check-") as scratch:
        for name, test in (("states", check_states), ("limits", check_limits),
                           ("proxies", check_proxies), ("command", check_command_line)):
            os.mkdir(os.path.join(scratch, name))
            if test is check_states:
                test(collect, version, os.path.join(scratch, name))
            else:
                test(collect, os.path.join(scratch, name))
        if IN_NAMESPACE:
            check_resolver(collect, scratch)
    if not IN_NAMESPACE:
        in_namespace(sys.argv)
    end_checks()
    print("every state, row and request as they should be" +
          (" (in a network namespace)" if IN_NAMESPACE else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
