"""Brings generated files into the tree, or with check only names the ones that differ."""
import os


def sync(root, files, check):
    """Writes each of files (name relative to root -> bytes) that differs, unless check; returns
    the names that differed."""
    stale = []
    for name in sorted(files):
        path = os.path.join(root, name)
        current = open(path, "rb").read() if os.path.exists(path) else None
        if current == files[name]:
            continue
        stale.append(name)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(files[name])
    return stale
