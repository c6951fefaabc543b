#!/usr/bin/env python3
"""The page as served: web/index.html without what only its readers need, and with the layout of
the module's own files.

    WebPage.py SOURCE DESTINATION SCRIPT

Leaves out the HTML comments, the script's whole-line // comments and every line's indentation
(a third of the file; some 2 KB of what a phone downloads before the first frame, compressed). The
page has no preformatted text and no string that runs over a line, so nothing it shows or runs
changes.
"""
import json
import re
import sys

source, destination, script = sys.argv[1], sys.argv[2], sys.argv[3]
with open(source, encoding="utf-8") as f:
    page = f.read()

# The page takes posy.data itself (its sheets are decoded as it arrives), laid out as Emscripten's
# file packager wrote it into the game's code: where each file starts and ends, and its whole size.
with open(script, encoding="utf-8") as f:
    found = re.search(r'loadPackage\((\{"files":\[.*?\],"remote_package_size":\d+,"package_uuid":"[^"]*"\})\)', f.read())
if not found:
    sys.exit(f"WebPage.py: no layout of posy.data in {script}")
layout = json.loads(found.group(1))
placeholder = "{}/*posy-first-files*/"
if placeholder not in page:
    sys.exit(f"WebPage.py: {source} has no {placeholder}")
page = page.replace(placeholder, json.dumps({"files": layout["files"], "remote_package_size": layout["remote_package_size"]},
                                            separators=(",", ":")))
page = re.sub(r"<!--.*?-->", "", page, flags=re.S)
lines = []
for line in page.split("\n"):
    line = line.strip()
    if line and not line.startswith("//"):
        lines.append(line)
with open(destination, "w", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
