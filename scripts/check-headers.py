#!/usr/bin/env python3
"""Compiles each header named on its own (syntax only), with the flags of a native source in its folder or
the nearest folder above (the compile database of CHECK_DIR): a header must bring what it uses. Headers
with no native source near them (the web backend, the web app) are built by the web build only.

usage: scripts/check-headers.py CHECK_DIR HEADER...   (HEADER: paths from the top of the tree)
Exits 1 when a header does not compile alone; prints the compiler's first lines for it.
"""
import concurrent.futures
import json
import os
import subprocess
import sys

from compile_db import command_without_outputs


def main():
    check, headers = sys.argv[1], sys.argv[2:]
    root = os.getcwd()
    with open(os.path.join(check, "compile_commands.json")) as f:
        entries = json.load(f)
    by_file, by_folder = {}, {}
    for e in entries:
        rel = os.path.relpath(os.path.normpath(os.path.join(e["directory"], e["file"])), root)
        by_file[rel] = e
        # In a folder shared by two targets, the one that sees the most include roots.
        best = by_folder.get(os.path.dirname(rel))
        if best is None or e["command"].count(" -I") > best["command"].count(" -I"):
            by_folder[os.path.dirname(rel)] = e

    def flags(header):
        own = os.path.splitext(header)[0] + ".cpp"
        if own in by_file:
            return by_file[own]
        folder = os.path.dirname(header)
        while folder:
            if folder in by_folder:
                return by_folder[folder]
            folder = os.path.dirname(folder)
        return None

    def one(header):
        entry = flags(header)
        if entry is None:
            return header, None
        kept = command_without_outputs(entry, keep_source=False)
        done = subprocess.run(kept + ["-fsyntax-only", "-x", "c++", "-"], cwd=entry["directory"],
                              input=f'#include "{header}"\n', capture_output=True, text=True)
        return header, done

    failed = 0
    skipped = []
    jobs = int(os.environ.get("CHECK_JOBS", os.cpu_count() or 2))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for header, done in pool.map(one, headers):
            if done is None:
                skipped.append(header)
            elif done.returncode != 0:
                failed += 1
                print(f"check: {header} does not compile alone:", file=sys.stderr)
                print("\n".join(done.stderr.splitlines()[:12]), file=sys.stderr)
    for header in skipped:
        print(f"check: headers: {header} is built for the web only; skipped")
    print(f"check: headers: {len(headers) - len(skipped)} compiled alone, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
