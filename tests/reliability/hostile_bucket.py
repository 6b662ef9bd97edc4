#!/usr/bin/env python3
"""A hostile level bucket for the reliability tests, on 127.0.0.1 only.

Usage: hostile_bucket.py DIR. It picks a free port, prints "PORT <n>" and
serves until its standard input closes (or after 300 s at the latest):

  /?list-type=2...      the bytes of DIR/listing.xml
  /android/levelsN      the answers DIR/levelsN.1, DIR/levelsN.2, ... in turn,
                        one per request, the last one again once all were
                        given; an answer file named levelsN.K.drip announces
                        two megabytes and sends one byte every 50 ms until the
                        client gives up
  anything else         404
"""

import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler
from urllib.parse import urlparse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engine", "services"))
from local_server import Server, serve  # noqa: E402

FOLDER = sys.argv[1]
served = {}
lock = threading.Lock()


def next_answer(name):
    answers = sorted((f for f in os.listdir(FOLDER) if f.startswith(name + ".")),
                     key=lambda f: int(f.split(".")[1]))
    if not answers:
        return None
    with lock:
        n = served.get(name, 0)
        served[name] = n + 1
    return os.path.join(FOLDER, answers[min(n, len(answers) - 1)])


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_bytes(self, code, body):
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urlparse(self.path)
        try:
            if url.path == "/" and "list-type=2" in url.query:
                with open(os.path.join(FOLDER, "listing.xml"), "rb") as f:
                    self.send_bytes(200, f.read())
                return
            name = url.path.rsplit("/", 1)[-1]
            answer = next_answer(name) if url.path.startswith("/android/") else None
            if answer is None:
                self.send_bytes(404, b"<Error><Code>NoSuchKey</Code></Error>")
            elif answer.endswith(".drip"):
                self.send_response(200)
                self.send_header("Content-Length", str(2 * 1024 * 1024))
                self.end_headers()
                for _ in range(2 * 1024 * 1024):
                    self.wfile.write(b"P")
                    self.wfile.flush()
                    time.sleep(0.05)
            else:
                with open(answer, "rb") as f:
                    self.send_bytes(200, f.read())
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    serve(Server(Handler), 300)


if __name__ == "__main__":
    main()
