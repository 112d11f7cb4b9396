#!/usr/bin/env python3
"""The in-place generator check: for a generator that writes straight into the repository's own
content/ (it finds the folders from its own path), a copy of the repository's content, tools and
docs is made in a scratch folder, the copied generator is run there, and every file it wrote or
changed under the compared folders must equal the committed one. So a hand edit of a generated
file, or a generator change whose output was not committed, fails the suite.

Usage: regenerate_check.py REPO GENERATOR [ARG...]   (GENERATOR relative to REPO)
Compared: content/ and cmake/desktop/ (contact sheets in docs/ are pictures for people: skipped).
Exit status: 0 same, 1 different.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

COPIED = ["content", "tools", "docs", "cmake", "showcase"]
COMPARED = ["content", os.path.join("cmake", "desktop")]


def tree(root):
    out = {}
    for base, _, files in os.walk(root):
        for name in files:
            path = os.path.join(base, name)
            out[os.path.relpath(path, root)] = path
    return out


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    repo, generator, args = argv[1], argv[2], argv[3:]
    with tempfile.TemporaryDirectory(prefix="regenerate-") as scratch:
        for folder in COPIED:
            if os.path.isdir(os.path.join(repo, folder)):
                shutil.copytree(os.path.join(repo, folder), os.path.join(scratch, folder), symlinks=True)
        run = subprocess.run([sys.executable, os.path.join(scratch, generator), *args], cwd=scratch,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            print(f"{generator} failed ({run.returncode}):\n{run.stderr}")
            return 1
        differing = []
        for folder in COMPARED:
            before, after = tree(os.path.join(repo, folder)), tree(os.path.join(scratch, folder))
            for rel, path in sorted(after.items()):
                if rel not in before:
                    differing.append(f"{folder}/{rel}: written, not committed")
                elif not filecmp.cmp(path, before[rel], shallow=False):
                    differing.append(f"{folder}/{rel}: differs from the committed file")
            for rel in sorted(before.keys() - after.keys()):
                differing.append(f"{folder}/{rel}: committed, gone after the run")
        if differing:
            print(f"{generator}: its output is not what is committed:")
            for line in differing[:40]:
                print("  " + line)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
