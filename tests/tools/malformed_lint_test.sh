#!/usr/bin/env bash
# kobbel-lint names the damaged file for every kind of damage to every level file:
# missing, empty, one line, cut mid-line, lines of 5,000 bytes, values beyond 32 bits,
# negative values, binary garbage, a byte-order mark, bare LF line ends.
# usage: malformed_lint_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
lint="$build/kobbel-lint"
if [ ! -x "$lint" ]; then
  echo "skipped: kobbel-lint is not built yet"
  exit 0
fi
if [ ! -d "$source/content/マップ" ] || [ ! -f "$source/content/mobs.csv" ]; then
  echo "skipped: the castle's level files are not in content/ yet"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One folder per damaged file and kind of damage, all made by one Python run; only the
# level files are copied, the rest of the content folder is linked.
python3 - "$source/content" "$work" <<'PY'
import os, random, shutil, sys
source, work = sys.argv[1], sys.argv[2]
# Every level file the castle has: mobs.csv and the tables in マップ/.
files = ["mobs.csv"] + sorted("マップ/" + f for f in os.listdir(os.path.join(source, "マップ"))
                              if f.endswith(".csv"))
def damaged(kind, good):
    lines = [l for l in good.split(b"\r\n") if l]
    def cells(f):
        return b"".join(b",".join(f(int(c or 0)) for c in l.split(b",")) + b"\r\n" for l in lines)
    flip = [False]
    def beyond(_):
        flip[0] = not flip[0]
        return b"4294967296" if flip[0] else b"-99999999999"
    half = len(good) // 2
    return {
        "empty": lambda: b"",
        "one-line": lambda: lines[0] + b"\r\n",
        "cut-mid-line": lambda: good[: half + (1 if good[half:].startswith(b"\r\n") else 0)],
        "lines-of-5000-bytes": lambda: b"".join((l + b"," + b"123456789," * 500)[:5000] + b"\r\n" for l in lines),
        "beyond-32-bits": lambda: cells(beyond),
        "negative": lambda: cells(lambda v: str(-v if v else -1).encode()),
        "binary-garbage": lambda: random.Random(len(good)).randbytes(len(good)),
        "byte-order-mark": lambda: b"\xef\xbb\xbf" + good,
        "lf-line-ends": lambda: b"".join(l + b"\n" for l in lines),
    }[kind]()
kinds = ["missing", "empty", "one-line", "cut-mid-line", "lines-of-5000-bytes", "beyond-32-bits",
         "negative", "binary-garbage", "byte-order-mark", "lf-line-ends"]
with open(os.path.join(work, "cases"), "w") as cases:
    for i, name in enumerate(files):
        for kind in kinds:
            folder = os.path.join(work, "%02d-%s" % (i, kind))
            os.makedirs(folder)
            for entry in os.listdir(source):
                if entry not in ("マップ", "mobs.csv"):
                    os.symlink(os.path.join(source, entry), os.path.join(folder, entry))
            shutil.copytree(os.path.join(source, "マップ"), os.path.join(folder, "マップ"))
            shutil.copy(os.path.join(source, "mobs.csv"), folder)
            path = os.path.join(folder, name)
            if kind == "missing":
                os.remove(path)
            else:
                good = open(path, "rb").read()
                open(path, "wb").write(damaged(kind, good))
            cases.write("%s %s %s\n" % (folder, name, kind))
PY

failures=0 total=0
while read -r folder file kind; do
  total=$((total + 1))
  status=0
  output=$("$lint" "$folder" 2>&1) || status=$?
  if [ "$status" -ne 1 ] || ! grep -qF "$(basename "$file")" <<<"$output"; then
    echo "FAIL: $file $kind: exit $status, the file is not named:"
    head -n 5 <<<"$output"
    failures=$((failures + 1))
  fi
done <"$work/cases"
echo "$failures of $total damaged content folders not named by kobbel-lint"
[ "$failures" -eq 0 ]
