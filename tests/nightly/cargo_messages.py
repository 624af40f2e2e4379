"""The compiler's errors in cargo's JSON output (`--message-format=json`),
for the nightly stage's scripts."""

import json


def errors(stdout):
    """Each error: the manifest path of its package, its message and its
    primary spans."""
    for line in stdout.splitlines():
        message = json.loads(line)
        if message.get("reason") != "compiler-message":
            continue
        diagnostic = message["message"]
        if diagnostic["level"] != "error":
            continue
        spans = [span for span in diagnostic["spans"] if span["is_primary"]]
        yield message["manifest_path"], diagnostic["message"], spans
