#!/usr/bin/env bash
# HACKING.md's lists of marked choices (FIXED-FAULT, KEPT-ODDITY) say what the code
# says: every marker line in src/ has its entry, word for word, and every entry its line.
# Usage: marker_list_test.sh BUILD_DIR SOURCE_DIR
set -u
source=$(cd "$2" && pwd)
/usr/bin/python3 - "$source" <<'EOF'
import collections
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
markers = ("FIXED-FAULT", "KEPT-ODDITY")
in_code = collections.Counter()
for path in sorted((root / "src").rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    for line in path.read_text(errors="replace").splitlines():
        found = re.search(r"//\s*(FIXED-FAULT|KEPT-ODDITY):\s*(.*\S)", line)
        if found:
            in_code[(found[1], str(path.relative_to(root)), found[2])] += 1

in_list = collections.Counter()
section = None
for line in (root / "HACKING.md").read_text().splitlines():
    if line.startswith("#"):
        heading = line.lstrip("#").strip()
        section = heading if heading in markers else None
        continue
    entry = re.match(r"- `([^`]+)`: (.*\S)", line)
    if section and entry:
        in_list[(section, entry[1], entry[2])] += 1

status = 0
for what, missing in (("in the code but not in HACKING.md", in_code - in_list),
                      ("in HACKING.md but not in the code", in_list - in_code)):
    for marker, path, text in sorted(missing.elements()):
        print(f"{marker} {what}: {path}: {text}")
        status = 1
if not in_code:
    print("no markers found in src/")
    status = 1
print(f"{sum(in_code.values())} markers in the code, {sum(in_list.values())} listed")
sys.exit(status)
EOF
