#!/usr/bin/python3
"""Compares a walkthrough's trace in Japanese with the same keys in English.

    compare_languages.py JAPANESE.jsonl ENGLISH.jsonl [LINE]

The two must hold the same game records in every frame once the texts are left out
(the message lines and the text of each text draw). Where the Japanese frame shows a
line the English one shows a line too, in plain ASCII, and blank lines stay blank.
With LINE, the English trace must show that line somewhere.
Prints one line per fault and exits 1 if there is any.
"""
import json
import sys

def without_texts(state):
    lines = state["message"].pop("lines")
    texts = []
    for draw in state.get("draws", []):
        if draw["op"] == "text" and draw["font"] == "message":
            texts.append(draw.pop("text"))
    return lines, texts


def main():
    faults = []
    english_lines = set()
    with open(sys.argv[1], encoding="utf-8") as ja_file, open(sys.argv[2], encoding="utf-8") as en_file:
        for number, (ja_line, en_line) in enumerate(zip(ja_file, en_file)):
            ja, en = json.loads(ja_line), json.loads(en_line)
            ja_lines, ja_texts = without_texts(ja)
            en_lines, en_texts = without_texts(en)
            if ja != en:
                faults.append(f"frame {number}: the records differ beyond the texts")
            if [bool(t) for t in ja_lines] != [bool(t) for t in en_lines]:
                faults.append(f"frame {number}: lines {ja_lines} became {en_lines}")
            if len(ja_texts) != len(en_texts):
                faults.append(f"frame {number}: {len(ja_texts)} message texts drawn, in English {len(en_texts)}")
            for text in en_lines + en_texts:
                if not text.isascii():
                    faults.append(f"frame {number}: not English: {text}")
            english_lines.update(t for t in en_lines if t)
            if len(faults) > 20:
                break
        else:
            if ja_file.readline() or en_file.readline():
                faults.append("the traces have different lengths")
    if not english_lines:
        faults.append("no English line was shown")
    if len(sys.argv) > 3 and sys.argv[3] not in english_lines:
        faults.append(f"never shows \"{sys.argv[3]}\"")
    for fault in faults:
        print(f"{sys.argv[2]}: {fault}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
