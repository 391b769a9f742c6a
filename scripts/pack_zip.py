#!/usr/bin/env python3
"""Packs a folder into a zip that every unzipper reads the same: each name that is not
ASCII carries the UTF-8 flag (Explorer, 7-Zip and Python's zipfile read a name without it
as code page 437), names are sorted, and every entry has the same time, so that the same
files give the same bytes.
Usage: pack_zip.py ZIP FOLDER EPOCH   (entries are named FOLDER's name/...)"""
import pathlib
import sys
import time
import zipfile


def main():
    target, folder, epoch = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), int(sys.argv[3])
    # The zip format's clock starts in 1980 and keeps local time in two-second steps.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    files = sorted(p for p in folder.rglob("*") if p.is_file())
    with zipfile.ZipFile(target, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in files:
            name = (pathlib.PurePosixPath(folder.name) / path.relative_to(folder).as_posix()).as_posix()
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 0  # MS-DOS attributes, as Windows' own zips have
            entry.external_attr = 0x20  # archive
            archive.writestr(entry, path.read_bytes(), compresslevel=9)
    total = sum(p.stat().st_size for p in files)
    print(f"{target.name}: {target.stat().st_size} bytes, {len(files)} files, "
          f"{total} bytes unpacked")


if __name__ == "__main__":
    sys.exit(main())
