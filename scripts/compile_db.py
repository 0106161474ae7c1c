"""Reading a compile database entry for a check: the compiler's command without what writes files."""
import shlex

_TAKES_A_PATH = ("-o", "-MF", "-MT", "-MQ")
_WRITES_DEPS = ("-MD", "-MMD")


def command_without_outputs(entry, keep_source=True):
    """The entry's arguments with its output and dependency-file options removed; with keep_source False,
    `-c SOURCE` goes too, so the caller can compile something else with the same flags."""
    args = entry.get("arguments") or shlex.split(entry["command"])
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in _TAKES_A_PATH or (a == "-c" and not keep_source):
            skip = True
            continue
        if a in _WRITES_DEPS:
            continue
        kept.append(a)
    return kept
