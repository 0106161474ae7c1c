#!/usr/bin/env python3
"""Prints the native sources that must be checked again when FILES change: the changed sources themselves
and every source that includes a changed header, read from the dependency files of a build (Ninja's log
through `ninja -t deps`, or the compiler's .d files of a Makefile build). Without such a build the
dependencies come from the compiler itself (-MM over the compile database of build/check).

usage: scripts/check-deps.py BUILD_DIR CHECK_DIR FILE...   (FILE: paths from the top of the tree)
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys

from compile_db import command_without_outputs

ROOT = os.getcwd()


def to_tree(path, directory):
    """A dependency path as a path from the top of the tree, or None when it lies outside."""
    path = os.path.normpath(os.path.join(os.path.abspath(directory), path))
    # Headers are reached through the module include roots: build/include/<target>/<path from the top>.
    m = re.search(r"/include/[^/]+/((?:engine|game|content|apps|tests|bench)/.*)$", path)
    if m:
        return m.group(1)
    if path.startswith(ROOT + os.sep):
        return os.path.relpath(path, ROOT)
    return None


def parse_make_deps(text):
    """Yields the dependency lists of a make-style .d text (`target: dep dep \\`)."""
    text = text.replace("\\\n", " ")
    for line in text.splitlines():
        if ":" not in line:
            continue
        _, _, deps = line.partition(": ")
        yield deps.split()


def build_deps(build):
    """{source: set(headers)} from a finished build, or None when it has no dependency files."""
    if not os.path.isfile(os.path.join(build, "compile_commands.json")):
        return None
    out = {}

    def add(deps, directory):
        files = [f for f in (to_tree(d, directory) for d in deps) if f]
        sources = [f for f in files if f.endswith(".cpp")]
        if sources:
            out.setdefault(sources[0], set()).update(f for f in files if not f.endswith(".cpp"))

    if os.path.isfile(os.path.join(build, ".ninja_deps")):
        text = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True).stdout
        deps = []
        for line in text.splitlines():
            if line and not line[0].isspace():
                add(deps, build)
                deps = []
            elif line.strip():
                deps.append(line.strip())
        add(deps, build)
    else:
        for here, _, names in os.walk(build):
            for name in names:
                if name.endswith(".o.d"):
                    # Paths are relative to where the compiler ran: the folder that holds CMakeFiles/.
                    ran_in = os.path.join(here, "").split(os.sep + "CMakeFiles" + os.sep)[0]
                    with open(os.path.join(here, name), errors="replace") as f:
                        for deps in parse_make_deps(f.read()):
                            add(deps, ran_in)
    return out or None


def compiler_deps(check):
    """{source: set(headers)} asked of the compiler for every entry of the compile database."""
    with open(os.path.join(check, "compile_commands.json")) as f:
        entries = json.load(f)

    def one(entry):
        kept = command_without_outputs(entry)
        done = subprocess.run(kept + ["-MM", "-MG"], cwd=entry["directory"], capture_output=True, text=True)
        deps = [d for line in parse_make_deps(done.stdout) for d in line]
        return entry["file"], entry["directory"], deps

    out = {}
    jobs = int(os.environ.get("CHECK_JOBS", os.cpu_count() or 2))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source, directory, deps in pool.map(one, entries):
            src = to_tree(source, directory)
            if src:
                out[src] = {f for f in (to_tree(d, directory) for d in deps) if f and f != src}
    return out


def main():
    build, check, changed = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    deps = build_deps(build)
    if deps is None:
        print(f"check: no dependency files in {build}; asking the compiler", file=sys.stderr)
        deps = compiler_deps(check)
    for source in sorted(deps):
        if source in changed or deps[source] & changed:
            print(source)


if __name__ == "__main__":
    main()
