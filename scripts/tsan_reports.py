#!/usr/bin/env python3
"""Judges the reports ThreadSanitizer wrote into a folder (see scripts/tsan).

A report that names a thread of one of Qt's pools is Qt's own: none of
Varnel's threads is pooled. Every other report is a race in our code; they are
printed and the exit status is 1.
"""
import pathlib
import sys

SEPARATOR = "=================="
QT_POOL = "'Thread (pooled)'"


def reports_in(folder):
    for path in sorted(pathlib.Path(folder).glob("race*")):
        for block in path.read_text(errors="replace").split(SEPARATOR):
            if "WARNING: ThreadSanitizer" in block:
                yield path.name, block


def main():
    ours = []
    qt = 0
    for name, block in reports_in(sys.argv[1]):
        if QT_POOL in block:
            qt += 1
        else:
            ours.append((name, block))
    for name, block in ours:
        print(f"--- {name}{block}")
    print(f"scripts/tsan: {len(ours)} race(s) in our threads; {qt} report(s) about Qt's "
          "own thread pools left aside")
    return 1 if ours else 0


if __name__ == "__main__":
    sys.exit(main())
