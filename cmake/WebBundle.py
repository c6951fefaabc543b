#!/usr/bin/env python3
"""The files that come with the page's module, in one download.

    WebBundle.py BUNDLE LAYOUT MOUNT=SOURCE ...

Writes BUNDLE (posy.data) as the files one after another, and LAYOUT (JSON) as where each starts
and ends and the whole size: {"files": [{"filename", "start", "end"}], "remote_package_size"}. A
SOURCE that is a folder brings its files (sorted by name) under MOUNT, a folder of the module's file
system ending in "/"; a file goes to MOUNT itself. The sheets (.webp) come first, the largest first,
then the other files in the order given: web/index.html (which WebPage.py gives the layout) decodes
each sheet as soon as its bytes are in, while the rest arrives, and writes every file into the
module's file system before the game loads its first scene.
"""
import json
import os
import sys

bundle, layout, mounts = sys.argv[1], sys.argv[2], sys.argv[3:]
files = []
for mount in mounts:
    target, source = mount.split("=", 1)
    if os.path.isdir(source):
        if not target.endswith("/"):
            sys.exit(f"WebBundle.py: a folder goes to a folder ending in '/': {mount}")
        for name in sorted(os.listdir(source)):
            if os.path.isfile(os.path.join(source, name)):
                files.append((target + name, os.path.join(source, name)))
    elif os.path.isfile(source):
        files.append((target, source))
    else:
        sys.exit(f"WebBundle.py: no {source}")
sheets = sorted((f for f in files if f[0].endswith(".webp")), key=lambda f: -os.path.getsize(f[1]))
files = sheets + [f for f in files if not f[0].endswith(".webp")]
entries, data = [], bytearray()
for filename, source in files:
    with open(source, "rb") as f:
        content = f.read()
    entries.append({"filename": filename, "start": len(data), "end": len(data) + len(content)})
    data += content
with open(bundle + ".part", "wb") as f:
    f.write(data)
os.replace(bundle + ".part", bundle)
with open(layout, "w", encoding="utf-8") as f:
    json.dump({"files": entries, "remote_package_size": len(data)}, f, separators=(",", ":"))
