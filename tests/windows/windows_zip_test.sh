#!/bin/bash
# The release zip as a Windows player gets it: every name that is not ASCII carries the
# UTF-8 flag; every program and module in it imports only DLLs that every Windows 10 and
# 11 has, or that the zip holds; unpacked by a standard reader into a folder named
# ゲーム フォルダ under a Japanese user folder, the game finds its content there, and
# kobbel-trace.exe given that content folder prints the Linux kobbel-trace's bytes.
# Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
build=$1 source=$2
source "$source/tests/windows/wine.sh"
need_windows_build kobbel-trace.exe
source "$source/tests/windows/unpack_zip.sh"
[ -n "$release_zip" ] || { echo "skipped: no release zip in $windows_build"; exit 77; }
command -v x86_64-w64-mingw32-objdump > /dev/null || { echo "skipped: no MinGW objdump"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Names: the UTF-8 flag (general purpose bit 11) on every name that needs it; the player's
# README.txt at the top, in Windows' line ends, its versions filled in.
python3 - "$release_zip" << 'CHECK' || status=1
import re, sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
entries = archive.infolist()
faults = [f"{e.filename}: named beyond ASCII without the UTF-8 flag" for e in entries
          if not e.filename.isascii() and not e.flag_bits & 0x800]
faults += [f"{e.filename}: a backslash in the name" for e in entries if "\\" in e.filename]
print(f"{len(entries)} entries, {sum(not e.filename.isascii() for e in entries)} of them named "
      f"beyond ASCII, all flagged" if not faults else "")
readme = [e for e in entries if re.fullmatch(r"[^/]+/README\.txt", e.filename)]
text = archive.read(readme[0]).decode("utf-8") if readme else ""
lines = text.split("\n")[:-1]
if not lines or any(not line.endswith("\r") for line in lines) or re.search(r"@[A-Z_]+@", text):
    faults.append("README.txt: missing, a line without CRLF, or a placeholder left")
else:
    print(f"README.txt: {len(lines)} lines, each ending in CRLF")
for fault in faults:
    print("FAIL:", fault)
sys.exit(1 if faults else 0)
CHECK

unpack_release Downloads || { echo "FAIL: the zip did not unpack with kobbel.exe at its top"; exit 1; }
echo "unpacked into ${game_folder#"$WINEPREFIX/drive_c/"}"

# Imports: Windows' own DLLs (present in every Windows 10 and 11 install), or the zip's.
windows_dlls="kernel32 user32 gdi32 advapi32 shell32 ole32 oleaut32 imm32 version winmm setupapi
  bcrypt msvcrt ws2_32 shlwapi comdlg32 dinput8 xinput1_4 hid cfgmgr32 dwmapi uxtheme
  api-ms-win-crt-runtime-l1-1-0"
shipped=$(cd "$game_folder" && find . -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z' | sed 's/\.dll$//')
while IFS= read -r -d '' program; do
  imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' |
    sed 's/\.dll$//' | sort -u)
  echo "${program#"$game_folder/"}: $(echo "$imports" | tr '\n' ' ')"
  for dll in $imports; do
    if ! grep -qw -- "$dll" <<< "$windows_dlls $shipped"; then
      echo "FAIL: ${program#"$game_folder/"} needs $dll.dll, which neither Windows nor the zip has"
      status=1
    fi
  done
done < <(find "$game_folder" \( -iname '*.exe' -o -iname '*.dll' \) -print0)

# The trace from the unpacked folder, named as Windows names it.
content=$("$wine_loader" winepath -w "$game_folder/content" 2> /dev/null | tr -d '\r')
keys=$source/tests/walkthrough/castle.keys
"$build/kobbel-trace" --content "$source/content" --input "$keys" --frames 2660 --draws \
  --screenshot 2000="$work/linux.png" > "$work/linux.trace"
cp "$keys" "$game_folder/鍵.keys"
DISPLAY='' run_wine kobbel-trace.exe --content "$content" --input "$content\\..\\鍵.keys" \
  --frames 2660 --draws --screenshot "2000=$content\\..\\画面.png" > "$work/windows.trace" \
  2> "$work/windows.stderr" || true
if cmp -s "$work/linux.trace" "$work/windows.trace" && cmp -s "$work/linux.png" "$game_folder/画面.png"; then
  echo "kobbel-trace.exe from ${content}: the same $(wc -c < "$work/windows.trace") bytes and screenshot"
else
  echo "FAIL: kobbel-trace.exe in the unpacked folder differs from kobbel-trace"
  cmp "$work/linux.trace" "$work/windows.trace" | head -1 || true
  head -c 1500 "$work/windows.stderr"
  status=1
fi
exit $status
