#!/usr/bin/python3
"""Usage: timestamp_server.py CONFIG KEY CERTIFICATE

An RFC 3161 timestamping server on a free port of 127.0.0.1, for the release's test, whose machine
reaches no real one: each query POSTed to it is answered by `openssl ts -reply`, signed with KEY
and CERTIFICATE (one for time stamping) as CONFIG's tsa section says. Prints its port, then serves
until it is ended."""
import http.server
import subprocess
import sys


def main(config, key, certificate):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            query = self.rfile.read(int(self.headers["Content-Length"]))
            # openssl tells of every optional setting it does not find: its words only on a failure.
            answered = subprocess.run(["openssl", "ts", "-reply", "-config", config, "-queryfile", "/dev/stdin",
                                       "-inkey", key, "-signer", certificate, "-chain", certificate],
                                      input=query, capture_output=True)
            if answered.returncode != 0:
                sys.stderr.buffer.write(answered.stderr)
                self.send_error(500)
                return
            reply = answered.stdout
            self.send_response(200)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            self.wfile.write(reply)

        def log_message(self, *arguments):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
