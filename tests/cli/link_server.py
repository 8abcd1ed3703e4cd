#!/usr/bin/env python3
"""A web server on loopback for the link check's tests and benchmarks: one behaviour per path.

    link_server.py --ready FILE [--delay-ms N] [--addresses N] [--log FILE]

Listens on 127.0.0.1 (and 127.0.0.2 up to 127.0.0.N with --addresses N) at a port the system
picks, writes "PORT REFUSED-PORT" to FILE once it
listens (REFUSED-PORT: a port that was just free and has nothing listening), and serves until
SIGTERM or SIGINT, then writes to the log, when asked for one, a JSON object a line for each
request in the order they came ({"t": seconds since start, "method", "host", "path",
"headers": {lower-case name: value}}), and last {"max_in_flight": {HOST: N}}, the most
requests in flight at once for each host name, and for all of them together as "*".

A request in a proxy's form (GET http://HOST/PATH) is served as a request for PATH, its
address logged among the headers as "x-asked-as-proxy".

Paths (the host name does not matter; it is counted):
  /ok, /other/...             200 with a small body
  /slow                       200 after 0.2 s
  /cookie                     302 to /other/cookie, setting a cookie
  /status/N                   answers N (with no Location)
  /to/N/PATH                  answers N with Location: /PATH (a redirect to PATH)
  /front/...                  301 to /
  /chain/N/K                  302 to /chain/N/K+1, and 200 at K = N
  /loop/a, /loop/b            302 to each other
  /scheme                     302 to ftp://files.example/file
  /head-wrong                 HEAD gets 404 and no body; GET gets 200
  /endless                    200, then a body that never ends
  /trickle                    the status line a byte a second, never the whole header
  /silent                     reads the request and never answers
  /reset                      reads the request and resets the connection
  /busy/CODE/always[/S]       CODE (429, 503) every time, with Retry-After: S when given
  /busy/CODE/once[/S]         CODE the first time for each host and path, then 200
"""

import argparse
import asyncio
import collections
import json
import os
import signal
import socket
import struct
import time

DELAY = 0.0
START = time.monotonic()
LOG = []
IN_FLIGHT = collections.Counter()
MAX_IN_FLIGHT = collections.Counter()
SEEN = collections.Counter()
ALL = "*"  # the key of every host name together


def answer(status, headers=(), body=b""):
    reason = {200: "OK", 301: "Moved Permanently", 302: "Found", 404: "Not Found"}.get(status, "Status")
    head = [f"HTTP/1.1 {status} {reason}", f"Content-Length: {len(body)}"]
    head += [f"{name}: {value}" for name, value in headers]
    return ("\r\n".join(head) + "\r\n\r\n").encode() + body


def redirect(status, location):
    return answer(status, [("Location", location)])


def route(method, host, path):
    """The bytes to answer with, or a word for a behaviour that is no plain answer."""
    parts = path.split("?")[0].strip("/").split("/")
    head = parts[0]
    if path == "/" or head in ("ok", "other"):
        return answer(200, body=b"<html>ok</html>\n")
    if head == "cookie":
        return answer(302, [("Location", "/other/cookie"), ("Set-Cookie", "session=kept; Path=/")])
    if head == "status" and len(parts) == 2:
        return answer(int(parts[1]))
    if head == "to" and len(parts) >= 2:
        return redirect(int(parts[1]), "/" + "/".join(parts[2:]))
    if head == "front":
        return redirect(301, "/")
    if head == "chain" and len(parts) == 3:
        length, at = int(parts[1]), int(parts[2])
        return answer(200) if at >= length else redirect(302, f"/chain/{length}/{at + 1}")
    if head == "loop":
        return redirect(302, "/loop/b" if parts[-1] == "a" else "/loop/a")
    if head == "scheme":
        return redirect(302, "ftp://files.example/file")
    if head == "head-wrong":
        return answer(404) if method == "HEAD" else answer(200, body=b"there\n")
    if head == "busy" and len(parts) >= 3:
        code, how = int(parts[1]), parts[2]
        headers = [("Retry-After", parts[3])] if len(parts) > 3 else []
        key = (host, path)
        SEEN[key] += 1
        if how == "always" or SEEN[key] == 1:
            return answer(code, headers)
        return answer(200)
    if head in ("endless", "trickle", "silent", "reset", "slow"):
        return head
    return answer(404)


class NotHttp(Exception):
    """The client spoke something else: TLS to this plain port, say."""


async def read_request(reader):
    first = await reader.readexactly(1)
    if not first.isalpha():
        raise NotHttp()
    data = first + await reader.readuntil(b"\r\n\r\n")
    lines = data.decode("latin-1").split("\r\n")
    method, path = lines[0].split(" ")[:2]
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        if name:
            headers[name.strip().lower()] = value.strip()
    host = headers.get("host", "").rsplit(":", 1)[0]
    if path.startswith("http://"):
        # Asked as a proxy is: the address whole. Served as if asked directly, and told apart.
        headers["x-asked-as-proxy"] = path
        path = "/" + path[len("http://"):].partition("/")[2]
    return method, host, path, headers


async def behave(what, reader, writer):
    if what == "slow":
        await asyncio.sleep(0.2)
        writer.write(answer(200))
        await writer.drain()
        return True
    if what == "endless":
        writer.write(b"HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n")
        while True:
            writer.write(b"x" * 4096)
            await writer.drain()
            await asyncio.sleep(0.01)
    if what == "trickle":
        for byte in b"HTTP/1.1 200 OK\r\nX-Slow: " + b"y" * 100000:
            writer.write(bytes([byte]))
            await writer.drain()
            await asyncio.sleep(1)
    if what == "silent":
        await reader.read()  # until the client goes
    if what == "reset":
        sock = writer.get_extra_info("socket")
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        writer.transport.abort()


async def serve(reader, writer):
    host = None
    try:
        while True:
            try:
                method, host, path, headers = await read_request(reader)
            except NotHttp:
                # As a web server answers a TLS handshake on its plain port.
                writer.write(b"HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n")
                await writer.drain()
                return
            except (asyncio.IncompleteReadError, ConnectionError, ValueError, asyncio.LimitOverrunError):
                return
            LOG.append({"t": time.monotonic() - START, "method": method, "host": host, "path": path,
                        "headers": headers})
            for key in (host, ALL):
                IN_FLIGHT[key] += 1
                MAX_IN_FLIGHT[key] = max(MAX_IN_FLIGHT[key], IN_FLIGHT[key])
            try:
                if DELAY:
                    await asyncio.sleep(DELAY)
                what = route(method, host, path)
                if isinstance(what, str):
                    if await behave(what, reader, writer):
                        continue
                    return
                writer.write(what if method != "HEAD" else what.split(b"\r\n\r\n")[0] + b"\r\n\r\n")
                await writer.drain()
            finally:
                IN_FLIGHT[host] -= 1
                IN_FLIGHT[ALL] -= 1
    except (ConnectionError, asyncio.CancelledError):
        pass
    finally:
        writer.transport.abort()


def free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


async def main():
    global DELAY
    parser = argparse.ArgumentParser()
    parser.add_argument("--ready", required=True)
    parser.add_argument("--delay-ms", type=float, default=0)
    parser.add_argument("--addresses", type=int, default=1)
    parser.add_argument("--log")
    args = parser.parse_args()
    DELAY = args.delay_ms / 1000
    server = await asyncio.start_server(serve, "127.0.0.1", 0, backlog=1024)
    port = server.sockets[0].getsockname()[1]
    more = [await asyncio.start_server(serve, f"127.0.0.{n}", port, backlog=1024)
            for n in range(2, args.addresses + 1)]
    with open(args.ready + ".part", "w") as ready:
        ready.write(f"{port} {free_port()}\n")
    os.rename(args.ready + ".part", args.ready)
    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    async with server:
        await stop.wait()
    if args.log:
        with open(args.log, "w") as log:
            log.writelines(json.dumps(line) + "\n" for line in LOG)
            log.write(json.dumps({"max_in_flight": dict(MAX_IN_FLIGHT)}) + "\n")


if __name__ == "__main__":
    asyncio.run(main())
