#!/usr/bin/env python3
"""Writes the characters above a code point (U+00FF unless given: Latin-1 comes from the game's own
faces) that one column of a UTF-8 CSV table uses, each once, to a text file. Of the rows naming the
languages ("language.<code>") only the column's own is read; the page's own texts ("page.*") are drawn by
the browser, not from these faces, and are left out.

The font build cuts a face down to these characters (pyftsubset --text-file)."""
import csv
import sys


def main(argv):
    if len(argv) not in (4, 5):
        sys.stderr.write("usage: column_text.py TABLE.csv COLUMN OUT.txt [ABOVE]\n")
        return 2
    table, column, out = argv[1:4]
    above = int(argv[4], 0) if len(argv) == 5 else 0xFF
    with open(table, newline="", encoding="utf-8") as f:
        reader = csv.DictReader(f)
        if column not in (reader.fieldnames or []):
            sys.stderr.write(f"FONTS: {table} has no column {column}\n")
            return 1
        chars = set()
        for row in reader:
            # Another language's own name shows only while that language is on, with its own glyphs.
            key = row[reader.fieldnames[0]] or ""
            if key.startswith("language.") and key != "language." + column:
                continue
            if key.startswith("page."):
                continue
            chars.update(row[column] or "")
    chars = {c for c in chars if ord(c) > above}
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
