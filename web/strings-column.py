#!/usr/bin/env python3
"""Writes the string table as the page carries it: every language's code in the header, so the options
still offer them all, but only the English texts and those of LANGUAGE (when it is not English), plus
each language's own name in its own column. A language chosen on the page is fetched with its file.

usage: strings-column.py SOURCE LANGUAGE TARGET"""
import csv
import io
import sys


def main():
    source, language, target = sys.argv[1:4]
    with open(source, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    kept = {header.index("en"), header.index(language)}
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(header)
    for row in rows[1:]:
        own = header.index(row[0][len("language."):]) if row[0].startswith("language.") else None
        writer.writerow([row[0]] + [cell if i in kept or i == own else "" for i, cell in
                                    enumerate(row[1:], start=1)])
    with open(target, "w", encoding="utf-8", newline="") as f:
        f.write(out.getvalue())


if __name__ == "__main__":
    main()
