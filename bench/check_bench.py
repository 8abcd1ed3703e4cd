#!/usr/bin/env python3
"""The link check side by side with its yardsticks, on one loopback server, paired run by run.

    check_bench.py LINKFANG_COLLECT [RUNS]

2,000 entries on 20 hosts (127.0.0.1 to 127.0.0.20, one port), every answer after 40 ms:
linkfang-collect --check, then `xargs -P16 -n1 curl` over the same addresses with the same
timeout, then linkchecker (Debian's package) when it is installed, in each run in turn. For
each it gives the wall time, and from the server the requests and the most in flight at once
to one host; then the medians and the ratios. Last, the peak resident memory of
linkfang-collect checking 32,767 entries (answers at once). Nothing leaves loopback.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "tests", "cli", "link_server.py")
HOSTS = 20
ENTRIES = 2000
TIMEOUT = 20
NO_PROXY = {k: v for k, v in os.environ.items() if not k.lower().endswith("_proxy")}


class Server:
    def __init__(self, scratch, delay_ms):
        self.ready = os.path.join(scratch, "ready")
        self.log = os.path.join(scratch, "server.log")
        for path in (self.ready, self.log):
            if os.path.exists(path):
                os.remove(path)
        self.process = subprocess.Popen(
            [sys.executable, SERVER, "--ready", self.ready, "--log", self.log,
             "--delay-ms", str(delay_ms), "--addresses", str(HOSTS)])
        while not os.path.exists(self.ready):
            if self.process.poll() is not None:
                raise SystemExit("the server did not start")
            time.sleep(0.02)
        self.port = open(self.ready).read().split()[0]

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)
        with open(self.log) as log:
            lines = [json.loads(line) for line in log]
        requests = [r for r in lines[:-1] if r["path"] != "/robots.txt"]
        in_flight = dict(lines[-1]["max_in_flight"])
        in_flight.pop("*", None)
        return len(requests), max(in_flight.values(), default=0)


def urls(port, count):
    return [f"http://127.0.0.{i % HOSTS + 1}:{port}/ok/{i}" for i in range(count)]


def page(scratch, addresses):
    path = os.path.join(scratch, "links.html")
    with open(path, "w") as out:
        out.write("<html><body>\n")
        out.writelines(f'<p><a href="{url}">link {i:05}</a>\n' for i, url in enumerate(addresses))
        out.write("</body></html>\n")
    os.chmod(path, 0o644)
    os.chmod(scratch, 0o755)
    return path


def timed(command, **kwargs):
    start = time.monotonic()
    result = subprocess.run(command, env=NO_PROXY, **kwargs)
    return time.monotonic() - start, result


def linkfang(collect, scratch, port):
    html = page(scratch, urls(port, ENTRIES))
    seconds, result = timed([collect, "--check", "--html", "--timeout", str(TIMEOUT), html],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    rows = result.stdout.decode().splitlines()
    if result.returncode != 0 or len(rows) != ENTRIES or any(not r.startswith("ok\t") for r in rows):
        raise SystemExit(f"linkfang-collect failed: {result.returncode} {result.stderr[-500:]!r}")
    return seconds


def curl(scratch, port):
    listing = os.path.join(scratch, "urls.txt")
    with open(listing, "w") as out:
        out.writelines(url + "\n" for url in urls(port, ENTRIES))
    seconds, result = timed(
        ["sh", "-c", f'xargs -P16 -n1 curl -s -o /dev/null -m {TIMEOUT} --connect-timeout 10 '
                     f'-w "%{{http_code}}\\n" < "{listing}"'], stdout=subprocess.PIPE)
    codes = result.stdout.decode().split()
    if codes.count("200") != ENTRIES:
        raise SystemExit(f"curl: {codes.count('200')} of {ENTRIES} answered 200")
    return seconds


def linkchecker(scratch, port):
    html = page(scratch, urls(port, ENTRIES))
    seconds, result = timed(
        ["linkchecker", "--check-extern", "--no-status", "--no-warnings", "-t", "16",
         "--timeout", str(TIMEOUT), "-o", "none", "file://" + html],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if result.returncode not in (0, 1):
        raise SystemExit(f"linkchecker failed: {result.returncode} {result.stderr[-500:]!r}")
    return seconds


def peak_memory(collect, scratch):
    server = Server(scratch, 0)
    html = page(scratch, urls(server.port, 32767))
    rows_file = os.path.join(scratch, "rows.txt")
    start = time.monotonic()
    with open(rows_file, "w") as rows_out:
        child = subprocess.Popen([collect, "--check", "--html", html], stdout=rows_out,
                                 stderr=subprocess.DEVNULL, env=NO_PROXY)
        # The child's own peak, not that of the server or an earlier tool.
        _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    peak = usage.ru_maxrss
    requests, most = server.stop()
    rows = open(rows_file).read().splitlines()
    if os.waitstatus_to_exitcode(status) != 0 or len(rows) != 32767:
        raise SystemExit(f"32,767 entries: {os.waitstatus_to_exitcode(status)} {len(rows)} rows")
    print(f"32,767 entries checked: peak RSS {peak / 1024:.1f} MB, {seconds:.1f} s, "
          f"{requests} requests, at most {most} in flight to one host")


def main():
    collect = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    have_linkchecker = shutil.which("linkchecker") is not None
    figures = {"linkfang": [], "curl": [], "linkchecker": []}
    requests = {"linkfang": [], "curl": [], "linkchecker": []}
    most = {"linkfang": [], "curl": [], "linkchecker": []}
    with tempfile.TemporaryDirectory(prefix="linkfang-check-bench-") as scratch:
        for run in range(runs):
            tools = [("linkfang", lambda port: linkfang(collect, scratch, port)),
                     ("curl", lambda port: curl(scratch, port))]
            if have_linkchecker:
                tools.append(("linkchecker", lambda port: linkchecker(scratch, port)))
            for name, tool in tools:
                server = Server(scratch, 40)
                seconds = tool(server.port)
                asked, in_flight = server.stop()
                figures[name].append(seconds)
                requests[name].append(asked)
                most[name].append(in_flight)
                print(f"run {run + 1} {name:12} {seconds:6.2f} s  {asked:5} requests  "
                      f"at most {in_flight} in flight to one host")
        print()
        median = {name: statistics.median(times) for name, times in figures.items() if times}
        for name, seconds in median.items():
            print(f"{name:12} median {seconds:6.2f} s, {statistics.median(requests[name]):.0f} "
                  f"requests, at most {max(most[name])} in flight to one host")
        ratios = [a / b for a, b in zip(figures["linkfang"], figures["curl"])]
        print(f"linkfang / curl wall time, paired: median {statistics.median(ratios):.3f} "
              f"(runs {', '.join(f'{r:.3f}' for r in ratios)}; target <= 1.1)")
        print(f"linkfang / curl requests: "
              f"{statistics.median(requests['linkfang']) / statistics.median(requests['curl']):.3f}"
              " (target <= 1.05)")
        if have_linkchecker:
            ratios = [a / b for a, b in zip(figures["linkfang"], figures["linkchecker"])]
            print(f"linkfang / linkchecker wall time, paired: median "
                  f"{statistics.median(ratios):.3f} (target <= 0.5)")
        else:
            print("linkchecker is not installed (apt-get install linkchecker): left out")
        peak_memory(collect, scratch)


if __name__ == "__main__":
    main()
