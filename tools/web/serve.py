#!/usr/bin/python3
"""Serves the browser version's site folder on this machine only, as a static host should: each
file's brotli or gzip copy (made by the build beside it) to a browser that accepts it, with the
file's own type and Content-Encoding, and revalidation (Cache-Control: no-cache with
Last-Modified) so a new build is seen at once.

Usage: serve.py SITE PORT   (PORT 0: a free one, named in the line it prints)
"""

import http.server
import os
import sys
from functools import partial

# The compressed copy to send for each encoding, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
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


def main(argv):
    if len(argv) != 3 or not argv[2].isdigit():
        sys.exit("usage: serve.py SITE PORT")
    site, port = argv[1], int(argv[2])
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve.py: no site at {site} (the web build makes it)")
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
