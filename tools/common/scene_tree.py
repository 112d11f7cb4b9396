"""Pieces the scene generators of the car wash and the garage share: one object of a scene tree,
and writing a content file as those generators have always written it (json indent 1, a final
newline), so that their committed files stay byte for byte what the generator check expects."""
import json
import os


def obj(name, r=None, t=None, comps=(), children=(), active=True, tag=None):
    """An object entry: `r` a rect (interface), `t` a transform (world), in the scene file's key order."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if r is not None:
        o["rect"] = r
    if t is not None:
        o["transform"] = t
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def write(root, rel, data):
    """Writes `data` to content/`rel` below the project folder `root`."""
    p = os.path.join(root, "content", rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
