"""What the tests' small HTTP servers share (see LocalServer.h beside this file).

A server listens on 127.0.0.1 and a free port, prints "PORT <n>" on its first
line of output and serves until its standard input closes (the test that
started it ends or dies) or, at the latest, after `lifetime` seconds.
"""

import os
import socketserver
import sys
import threading
from http.server import HTTPServer


class Server(socketserver.ThreadingMixIn, HTTPServer):
    daemon_threads = True

    def __init__(self, handler):
        super().__init__(("127.0.0.1", 0), handler)

    def handle_error(self, request, client_address):
        pass  # clients that hang up early are part of the tests


def serve(server, lifetime):
    print("PORT %d" % server.server_address[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    threading.Timer(lifetime, lambda: os._exit(0)).start()
    server.serve_forever()
