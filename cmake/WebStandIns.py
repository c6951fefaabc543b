#!/usr/bin/env python3
"""The stand-ins of the module's primary part made functions of its own instead of imports.

    WebStandIns.py SOURCE.wat NAMESPACE DESTINATION.wat

SOURCE is the primary part as Binaryen's wasm-dis prints it. wasm-split leaves in it one import
from NAMESPACE ("posy-rest-BUILD") for every function of the rest that the table holds, named by its
slot in the table; the browser takes some 2 µs an import to start a module (2,171 of them: a fifth
of the primary part's start). Each becomes a small function of the primary part, of the same
signature and in the same slot, that calls the one import NAMESPACE "rest" with its slot (the page
starts the rest then and there, whose functions take their slots over) and calls on through the
table to the function it stood for. The rest's functions replace them in the table as they
replaced the imports; nothing else refers to them.
"""
import re
import sys

source, namespace, destination = sys.argv[1], sys.argv[2], sys.argv[3]
with open(source, encoding="utf-8") as f:
    text = f.read()

tables = re.findall(r"^ \(table (\$\S+) ", text, flags=re.M)
if len(tables) != 1:
    sys.exit(f"WebStandIns.py: {source} has {len(tables)} tables, not one")
table = tables[0]
if "$posy_rest" in text:
    sys.exit(f"WebStandIns.py: {source} already has a $posy_rest")

stand_in = re.compile(
    r'^ \(import "' + re.escape(namespace) + r'" "(\d+)" \(func (\$\S+)((?: \(param [^()]*\))?)((?: \(result [^()]*\))?)\)\)\n',
    flags=re.M)
functions = []


def define(match):
    slot, name, params, result = match.groups()
    types = params[len(" (param "):-1].split() if params else []
    named = "".join(f" (param $p{i} {t})" for i, t in enumerate(types))
    passed = "".join(f" (local.get $p{i})" for i in range(len(types)))
    functions.append(f" (func {name}{named}{result}\n"
                     f"  (call $posy_rest (i32.const {slot}))\n"
                     f"  (call_indirect {table}{params}{result}{passed} (i32.const {slot}))\n"
                     f" )\n")
    return ""


text, made = stand_in.subn(define, text)
left = text.count(f'(import "{namespace}"')
if made == 0 or left:
    sys.exit(f"WebStandIns.py: {made} stand-ins read from {source}, {left} imports of {namespace} not understood")
first_import = text.index(" (import ")
text = (text[:first_import] + f' (import "{namespace}" "rest" (func $posy_rest (param i32)))\n' +
        text[first_import:])
end = text.rstrip().rindex(")")
text = text[:end] + "".join(functions) + text[end:]
with open(destination, "w", encoding="utf-8") as f:
    f.write(text)
print(f"WebStandIns.py: {made} stand-ins made functions of the primary part")
