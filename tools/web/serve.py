#!/usr/bin/python3
"""Serves the browser version's site folder on this machine only, as a static host should: each
file's brotli or gzip copy (made by the build beside it) to a browser that accepts it, with the
file's own type and Content-Encoding, and revalidation (Cache-Control: no-cache with
Last-Modified) so a new build is seen at once.

With --service URL it also passes the score service's paths (/api/..., /healthz) through to a
drift-server on this machine, so the site and the service share one origin: the page asks its own
address, and needs no CORS. Without it those paths are 404, as on any static host, and the page
shows no board.

Usage: serve.py SITE PORT [--service http://127.0.0.1:N]   (PORT 0: a free one, named in the line
it prints)
"""

import http.client
import http.server
import os
import socket
import sys
import urllib.parse
from functools import partial

# What the proxy lets through, about what the service itself takes (docs/SERVER.md): a request's
# body at most 16 KiB, an answer at most 1 MiB, and each side of the exchange within its time.
LARGEST_BODY = 16 << 10
LARGEST_ANSWER = 1 << 20
SERVICE_TIMEOUT_SECONDS = 15
CLIENT_TIMEOUT_SECONDS = 15
# The service's answer headers a page needs; the rest stay between the two programs.
PASSED_HEADERS = ("Content-Type", "Retry-After", "Location")

# The compressed copy to send for each encoding, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # A client that stops sending mid-request gives up its thread after this long.
    timeout = CLIENT_TIMEOUT_SECONDS
    service = None  # (host, port) of the drift-server behind the site, if any

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}

    def list_directory(self, path):
        """A static host lists no folders."""
        self.send_error(404)
        return None

    def accepted(self, name):
        offered = [part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")]
        return name in offered

    def is_service_path(self):
        bare = self.path.split("?", 1)[0]
        return self.service is not None and (bare == "/healthz" or bare.startswith("/api/"))

    def do_GET(self):
        if self.is_service_path():
            return self.pass_to_service()
        return super().do_GET()

    def do_HEAD(self):
        if self.is_service_path():
            return self.send_error(405)
        return super().do_HEAD()

    def do_POST(self):
        if self.is_service_path():
            return self.pass_to_service()
        return self.send_error(405)

    def pass_to_service(self):
        """One request to the service and its answer back, bounded both ways; the service hears
        the player's address in X-Forwarded-For (it runs --behind-proxy)."""
        try:
            length = int(self.headers.get("Content-Length") or 0)
        except ValueError:
            return self.send_error(400, "bad Content-Length")
        if length < 0 or (self.command == "POST" and "Content-Length" not in self.headers):
            return self.send_error(411)
        if length > LARGEST_BODY:
            self.close_connection = True
            return self.send_error(413)
        try:
            body = self.rfile.read(length) if length else None
        except (socket.timeout, OSError):
            self.close_connection = True
            return self.send_error(408)
        headers = {"X-Forwarded-For": self.client_address[0]}
        if self.headers.get("Content-Type"):
            headers["Content-Type"] = self.headers["Content-Type"]
        connection = http.client.HTTPConnection(*self.service, timeout=SERVICE_TIMEOUT_SECONDS)
        try:
            connection.request(self.command, self.path, body=body, headers=headers)
            answer = connection.getresponse()
            data = answer.read(LARGEST_ANSWER + 1)
            if len(data) > LARGEST_ANSWER:
                return self.send_error(502, "the score service's answer is too large")
            self.send_response(answer.status)
            for name in PASSED_HEADERS:
                if answer.getheader(name):
                    self.send_header(name, answer.getheader(name))
            self.send_header("Content-Length", str(len(data)))
            self.encoding = None
            self.end_headers()
            self.wfile.write(data)
        except socket.timeout:
            self.send_error(504, "the score service did not answer in time")
        except (OSError, http.client.HTTPException):
            self.send_error(502, "the score service cannot be reached")
        finally:
            connection.close()

    def send_head(self):
        path = self.translate_path(self.path)
        self.encoding = None
        # The folder's own address is its index.html, compressed like any other file.
        bare = self.path.split("?", 1)[0].split("#", 1)[0]
        if bare.endswith("/") and os.path.isfile(os.path.join(path, "index.html")):
            path = os.path.join(path, "index.html")
            self.path = bare + "index.html"
        if os.path.isfile(path):
            for name, suffix in ENCODINGS:
                if self.accepted(name) and os.path.isfile(path + suffix):
                    self.encoding = name
                    self.original_type = self.guess_type(path)
                    self.path = self.path.split("?", 1)[0].split("#", 1)[0] + suffix
                    break
        return super().send_head()

    def guess_type(self, path):
        if getattr(self, "encoding", None) and path.endswith(tuple(suffix for _, suffix in ENCODINGS)):
            return self.original_type
        return super().guess_type(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if getattr(self, "encoding", None):
            self.send_header("Content-Encoding", self.encoding)
        super().end_headers()


def service_address(url):
    """(host, port) of a plain http:// service on this machine; anything else is refused."""
    parts = urllib.parse.urlsplit(url)
    if parts.scheme != "http" or parts.hostname not in ("127.0.0.1", "localhost") or not parts.port \
            or parts.path not in ("", "/") or parts.query or parts.username:
        sys.exit(f"serve.py: --service takes http://127.0.0.1:PORT, not {url!r}")
    return parts.hostname, parts.port


def main(argv):
    args = argv[1:]
    service = None
    if len(args) == 4 and args[2] == "--service":
        service = service_address(args[3])
        args = args[:2]
    if len(args) != 2 or not args[1].isdigit():
        sys.exit("usage: serve.py SITE PORT [--service http://127.0.0.1:N]")
    site, port = args[0], int(args[1])
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve.py: no site at {site} (the web build makes it)")
    SiteHandler.service = service
    handler = partial(SiteHandler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Drift Hook in the browser: http://127.0.0.1:{server.server_address[1]}/  (Ctrl-C stops it)",
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main(sys.argv)
