#!/usr/bin/env python3
"""A small HTTP server for the web-request tests, on 127.0.0.1 only.

It picks a free port, prints "PORT <n>" on its first line of output and serves
until its standard input closes (the test that started it ends or dies) or,
at the latest, after --lifetime seconds. Endpoints:

  /ok                     200 "hello"
  /text                   200 UTF-8 text with Cyrillic letters
  /headers                200, the request headers as JSON (names lower-cased)
  /status/<code>          that status code with body "status <code>"
  /large?size=N&chunk=C&pause=S
                          200 with Content-Length N, sent C bytes at a time
                          with S seconds between chunks (for progress)
  /nolength?size=N        200 with N bytes and no Content-Length
  /slow?delay=S           waits S seconds, then 200 "slow"
  /stall?size=N&sent=K    announces N bytes, sends K of them, then stalls
  /short?size=N&sent=K    announces N bytes, sends K of them, closes
  /redirect               302 to /ok

With --tls DIR it speaks https instead, with a fresh self-signed certificate
for the address 127.0.0.1 written to DIR/cert.pem (made with the openssl tool).
"""

import json
import os
import ssl
import subprocess
import sys
import time
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qs, urlparse

from local_server import Server, serve


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, code, body, content_type="text/plain; charset=utf-8"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urlparse(self.path)
        query = {k: v[0] for k, v in parse_qs(url.query).items()}
        size = int(query.get("size", "0"))
        try:
            if url.path == "/ok":
                self.send_body(200, b"hello")
            elif url.path == "/text":
                self.send_body(200, "Привіт, Ґанок".encode("utf-8"))
            elif url.path == "/headers":
                headers = {k.lower(): v for k, v in self.headers.items()}
                self.send_body(200, json.dumps(headers).encode("utf-8"), "application/json")
            elif url.path.startswith("/status/"):
                code = int(url.path.split("/")[2])
                self.send_body(code, b"status %d" % code)
            elif url.path == "/large":
                chunk = int(query.get("chunk", "65536"))
                pause = float(query.get("pause", "0"))
                self.send_response(200)
                self.send_header("Content-Length", str(size))
                self.end_headers()
                sent = 0
                while sent < size:
                    n = min(chunk, size - sent)
                    self.wfile.write(bytes((sent + i) % 251 for i in range(n)))
                    self.wfile.flush()
                    sent += n
                    if pause:
                        time.sleep(pause)
            elif url.path == "/nolength":
                self.send_response(200)
                self.send_header("Connection", "close")
                self.end_headers()
                self.wfile.write(b"n" * size)
                self.close_connection = True
            elif url.path == "/slow":
                time.sleep(float(query.get("delay", "1")))
                self.send_body(200, b"slow")
            elif url.path in ("/stall", "/short"):
                self.send_response(200)
                self.send_header("Content-Length", str(size))
                self.end_headers()
                self.wfile.write(b"s" * int(query.get("sent", "0")))
                self.wfile.flush()
                if url.path == "/stall":
                    time.sleep(30)
                self.close_connection = True
            elif url.path == "/redirect":
                self.send_response(302)
                self.send_header("Location", "/ok")
                self.send_header("Content-Length", "0")
                self.end_headers()
            else:
                self.send_body(404, b"not found")
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    lifetime = 120.0
    if "--lifetime" in sys.argv:
        lifetime = float(sys.argv[sys.argv.index("--lifetime") + 1])
    server = Server(Handler)
    if "--tls" in sys.argv:
        folder = sys.argv[sys.argv.index("--tls") + 1]
        cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", cert],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    serve(server, lifetime)


if __name__ == "__main__":
    main()
