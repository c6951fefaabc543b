#!/usr/bin/env python3
"""The page as served: web/index.html without what only its readers need, and with the layout of
the files that come with the module (posy.data, written by WebBundle.py).

    WebPage.py SOURCE DESTINATION LAYOUT MODULE

(MODULE: the module's primary part, whose size goes into the layout, "module_size".)

Leaves out the HTML comments, the script's whole-line // comments and every line's indentation
(a third of the file; some 2 KB of what a phone downloads before the first frame, compressed). The
page has no preformatted text and no string that runs over a line, so nothing it shows or runs
changes.
"""
import json
import os
import re
import sys

source, destination, layout, module = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
with open(source, encoding="utf-8") as f:
    page = f.read()
placeholder = "{}/*posy-first-files*/"
if placeholder not in page:
    sys.exit(f"WebPage.py: {source} has no {placeholder}")
with open(layout, encoding="utf-8") as f:
    files = json.load(f)
files["module_size"] = os.path.getsize(module)
page = page.replace(placeholder, json.dumps(files, separators=(",", ":")))
page = re.sub(r"<!--.*?-->", "", page, flags=re.S)
lines = []
for line in page.split("\n"):
    line = line.strip()
    if line and not line.startswith("//"):
        lines.append(line)
with open(destination, "w", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
