#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the browser tests, on a free port it prints first.
With --gzip, answers with gzip when the browser accepts it, as a static host that
compresses does (the benchmark counts those bytes). Usage: serve.py FOLDER [--gzip]"""
import functools
import gzip
import http.server
import sys

folder = sys.argv[1]
compress = "--gzip" in sys.argv[2:]


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".woff": "font/woff"}

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_head(self):
        if not compress or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        path = self.translate_path(self.path)
        try:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), 9, mtime=0)
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        import io
        return io.BytesIO(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                         functools.partial(Handler, directory=folder))
print(server.server_address[1], flush=True)
server.serve_forever()
