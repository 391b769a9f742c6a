"""Refresh the chip table inside content/README.md from the chip list in chips.py."""
import sys

import chips

START, END = "<!-- chip table start -->", "<!-- chip table end -->"


def main(path):
    text = open(path, encoding="utf-8").read()
    head, rest = text.split(START, 1)
    _, tail = rest.split(END, 1)
    new = f"{head}{START}\n{chips.table_markdown()}\n{END}{tail}"
    if new != text:
        open(path, "w", encoding="utf-8").write(new)


if __name__ == "__main__":
    main(sys.argv[1])
