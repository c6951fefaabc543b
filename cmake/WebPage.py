#!/usr/bin/env python3
"""The page as served: web/index.html without what only its readers need.

    WebPage.py SOURCE DESTINATION

Leaves out the HTML comments, the script's whole-line // comments and every line's indentation
(a third of the file; some 2 KB of what a phone downloads before the first frame, compressed). The
page has no preformatted text and no string that runs over a line, so nothing it shows or runs
changes.
"""
import re
import sys

source, destination = sys.argv[1], sys.argv[2]
with open(source, encoding="utf-8") as f:
    page = f.read()
page = re.sub(r"<!--.*?-->", "", page, flags=re.S)
lines = []
for line in page.split("\n"):
    line = line.strip()
    if line and not line.startswith("//"):
        lines.append(line)
with open(destination, "w", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
