#!/usr/bin/env python3
"""Writes the string table as the page carries it: every language's code in the header, so the options
still offer them all, but only the English texts and those of LANGUAGE (when it is not English), plus
each language's own name in its own column. A language chosen on the page is fetched with its file.
The page's own texts ("page.*" rows) are for the page, which has its English ones from --page: the English
file, which the program carries, leaves them out, and another language's keeps only its own cells of them,
always quoted, which is all the page's reader of them knows.

usage: strings-column.py SOURCE LANGUAGE TARGET
       strings-column.py SOURCE --page TARGET   (the page's English texts as JSON, key -> text)"""
import csv
import io
import json
import sys


def main():
    source, language, target = sys.argv[1:4]
    with open(source, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    if language == "--page":
        english = header.index("en")
        with open(target, "w", encoding="utf-8") as f:
            json.dump({row[0]: row[english] for row in rows[1:] if row[0].startswith("page.")}, f,
                      ensure_ascii=False)
        return
    kept = {header.index("en"), header.index(language)}
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(header)
    column = header.index(language)
    for row in rows[1:]:
        if row[0].startswith("page."):
            if language != "en":
                text = '"' + row[column].replace('"', '""') + '"' if row[column] else ""
                out.write(row[0] + "," * column + text + "," * (len(header) - 1 - column) + "\n")
            continue
        own = header.index(row[0][len("language."):]) if row[0].startswith("language.") else None
        writer.writerow([row[0]] + [cell if i in kept or i == own else "" for i, cell in
                                    enumerate(row[1:], start=1)])
    with open(target, "w", encoding="utf-8", newline="") as f:
        f.write(out.getvalue())


if __name__ == "__main__":
    main()
