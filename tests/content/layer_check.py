#!/usr/bin/env python3
"""The layer check: engine/ -> kit/ (kit/promo/ below it) -> games/<name>/ -> app/, in includes.
Each layer may include only the layers below it; a game includes no other game and never the
hubs (games/hubs/). Prints every include that breaks the rule; exit status 1 when there is one.

Usage: layer_check.py REPOSITORY
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer(path):
    """The layer of a source file or include path: ("engine"|"kit/promo"|"kit"|"game"|"hubs"|
    "showcase"|"app"|None, game name)."""
    parts = path.split("/")
    if parts[0] in ("engine", "app", "showcase"):
        return parts[0], None
    if parts[0] == "kit":
        return ("kit/promo", None) if len(parts) > 2 and parts[1] == "promo" else ("kit", None)
    if parts[0] == "games" and len(parts) > 2:
        return ("hubs", None) if parts[1] == "hubs" else ("game", parts[1])
    return None, None


ALLOWED = {
    "engine": {"engine"},
    "kit/promo": {"engine", "kit/promo"},
    "kit": {"engine", "kit/promo", "kit"},
    "game": {"engine", "kit/promo", "kit", "game"},
    "hubs": {"engine", "kit/promo", "kit", "hubs"},
    "showcase": {"engine", "showcase"},
    "app": {"engine", "kit/promo", "kit", "game", "hubs", "showcase", "app"},
}


def faults(root):
    out = []
    for top in ("engine", "kit", "games", "showcase", "app"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                mine, game = layer(rel)
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for inc in INCLUDE.findall(text):
                    theirs, other = layer(inc)
                    if theirs is None:
                        continue
                    if theirs not in ALLOWED[mine]:
                        out.append(f"{rel}: includes {inc} ({theirs} is not below {mine})")
                    elif mine == "game" and theirs == "game" and other != game:
                        out.append(f"{rel}: includes {inc} (a game includes no other game)")
    return out


if __name__ == "__main__":
    found = faults(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    print("\n".join(found) if found else "every include points down")
    sys.exit(1 if found else 0)
