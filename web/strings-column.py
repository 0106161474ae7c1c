#!/usr/bin/env python3
"""Writes the string table with only the key column and one language's column: the page carries just
the texts of the language it starts in, not all of them."""
import csv
import io
import sys


def main():
    source, language, target = sys.argv[1:4]
    with open(source, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    column = rows[0].index(language)
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    for row in rows:
        # Only this language's own name: the others are not on the page to be chosen.
        if row[0].startswith("language.") and row[0] != "language." + language:
            continue
        writer.writerow([row[0], row[column]])
    with open(target, "w", encoding="utf-8", newline="") as f:
        f.write(out.getvalue())


if __name__ == "__main__":
    main()
