#!/usr/bin/env python3
"""Re-saves hand-edited content files (scenes, prefabs, animation files) in the form the
content writer uses (tools/common/content_json.py): one entry per line, short number arrays
on one line. The meaning of a file does not change; a file with a repeated key is refused.

Usage: python3 tools/common/resave_content.py FILE.json...
Files marked "generated" are skipped: run their generator instead.
"""
import json
import sys

import content_json


def _no_repeats(pairs):
    keys = [k for k, _ in pairs]
    repeated = sorted({k for k in keys if keys.count(k) > 1})
    if repeated:
        raise ValueError("repeated key " + ", ".join(repeated))
    return dict(pairs)


def main(paths):
    failed = 0
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f, object_pairs_hook=_no_repeats)
        except ValueError as e:
            print(f"{path}: {e}", file=sys.stderr)
            failed += 1
            continue
        if isinstance(doc, dict) and "generated" in doc:
            print(f"{path}: generated ({doc['generated']}); skipped", file=sys.stderr)
            continue
        text = content_json.dumps(doc)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
