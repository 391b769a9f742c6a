#!/usr/bin/python3
"""Prints the line and branch coverage of each source file from llvm-cov's summary.

usage: coverage_table.py SUMMARY_JSON ROOT
"""
import json
import os
import sys


def percent(part):
    return f"{part['percent']:6.1f}% {part['covered']:5}/{part['count']:<5}" if part["count"] else "      -            "


def main():
    summary = json.load(open(sys.argv[1]))
    root = sys.argv[2].rstrip("/") + "/"
    rows = []
    for data in summary["data"]:
        for entry in data["files"]:
            name = os.path.normpath(entry["filename"])
            if not name.startswith(root):
                continue
            name = name.removeprefix(root)
            rows.append((name, entry["summary"]["lines"], entry["summary"]["branches"]))
    width = max(len(name) for name, _, _ in rows)
    print(f"{'file':<{width}}  {'lines':^19}  {'branches':^19}")
    for name, lines, branches in sorted(rows):
        print(f"{name:<{width}}  {percent(lines)}  {percent(branches)}")
    totals = summary["data"][0]["totals"]
    print(f"{'all':<{width}}  {percent(totals['lines'])}  {percent(totals['branches'])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
