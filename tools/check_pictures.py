#!/usr/bin/env python3
"""Fails, naming each, on a picture that a layout document or a row of the development catalogue
names and that no resource provides.
- A layout document (".ccbi" under Resources/ and in the packs of devserver/resources/) names its
  pictures in its nodes' "frame", "normal", "selected" and "disabled" properties. A name is
  provided by a file beside the document (a pack's own files), a file under Resources/, or a frame
  of a sprite sheet (".plist") in either.
- Each row of the development stores has its picture ("1.png") or its pack ("2/") in its folder of
  devserver/resources/, but for the kinds of rows that are shown without a picture (below).
  check_pictures.py"""
import glob
import json
import os
import re
import sqlite3
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
PICTURE_PROPERTIES = ("frame", "normal", "selected", "disabled")
# Store categories whose rows the game shows without a picture of their own, and why.
UNPICTURED = {
    (2, 3): "achievements: drawn with the achievements popup's own badges",
    (2, 5): "game constants: no row shown",
    (2, 9): "gifts: drawn as the app package's gift box with their contents' own pictures",
    (2, 13): "newspaper video offers: drawn with the app package's pictures of the free goods",
    (2, 10): "configuration rows: no row shown",
    (2, 11): "configuration rows: no row shown",
}


def frames_of(plist):
    with open(plist, encoding="utf-8", errors="replace") as source:
        text = source.read()
    body = text.split("<key>frames</key>", 1)[-1].split("<key>metadata</key>", 1)[0]
    return set(re.findall(r"<key>([^<]+\.png)</key>", body))


def pictures_named(node, found):
    if isinstance(node, dict):
        properties = node.get("properties", {})
        if isinstance(properties, dict):
            for name in PICTURE_PROPERTIES:
                value = properties.get(name)
                if isinstance(value, str) and value:
                    found.add(value)
        for child in node.get("children", []) or []:
            pictures_named(child, found)
        if "root" in node:
            pictures_named(node["root"], found)


def layout_faults():
    resources = os.path.join(ROOT, "Resources")
    packs = os.path.join(ROOT, "devserver", "resources")
    frames = set()
    for plist in glob.glob(os.path.join(resources, "**", "*.plist"), recursive=True) + \
            glob.glob(os.path.join(packs, "**", "*.plist"), recursive=True):
        frames |= frames_of(plist)
    faults = []
    documents = glob.glob(os.path.join(resources, "**", "*.ccbi"), recursive=True) + \
        glob.glob(os.path.join(packs, "**", "*.ccbi"), recursive=True)
    for document in sorted(documents):
        try:
            with open(document) as source:
                tree = json.load(source)
        except ValueError:
            faults.append(f"{os.path.relpath(document, ROOT)}: not a layout document")
            continue
        named = set()
        pictures_named(tree, named)
        for name in sorted(named):
            if os.path.isfile(os.path.join(os.path.dirname(document), name)) or \
                    os.path.isfile(os.path.join(resources, name)) or name in frames:
                continue
            faults.append(f"{os.path.relpath(document, ROOT)}: no picture {name}")
    return faults


def row_faults():
    faults = []
    for store in (1, 2, 3):
        db = sqlite3.connect(":memory:")
        with open(os.path.join(ROOT, "devserver", "catalogue", f"store{store}.sql")) as sql:
            db.executescript(sql.read())
        for (category,) in db.execute(f"SELECT _id FROM store{store}cats ORDER BY _id").fetchall():
            table = f"store{store}cat{category}{'items' if store == 2 else 'prods'}"
            if not db.execute("SELECT 1 FROM sqlite_master WHERE name = ?", (table,)).fetchone():
                continue
            if (store, category) in UNPICTURED:
                continue
            for (row, name) in db.execute(f"SELECT _id, _name FROM {table} ORDER BY _id").fetchall():
                folder = os.path.join(ROOT, "devserver", "resources", str(store), str(category), str(row))
                if os.path.isfile(os.path.join(folder, "1.png")) or os.path.isdir(os.path.join(folder, "2")):
                    continue
                faults.append(f"store {store} category {category} row {row} ({name}): no picture or pack")
        db.close()
    return faults


def main():
    faults = layout_faults() + row_faults()
    if faults:
        print("check_pictures: pictures no resource provides:\n  " + "\n  ".join(faults))
        return 1
    print("check_pictures: every picture named is provided")
    return 0


if __name__ == "__main__":
    sys.exit(main())
