#!/usr/bin/env python3
"""Draws the game's own art, deterministically, from the development catalogue:
- devserver/resources/<store>/<category>/<item>/: each catalogue item's picture ("1.png"; of the
  configuration rows, the gem and coin packs and the order clients) and, for the kinds that have one, its pack ("2/": growth stages, layout documents, frame sheets,
  storage levels), which the development server serves as resource packs;
- Resources/: the farm tileset and map, and the app-package pictures the game asks for that no
  other step provides (patch soil, markers, buttons, badges).
  make_farm_art.py [--check] [--out DIR]
It reads the catalogue of the checkout it lies in and writes into that checkout, or under DIR;
--check writes nothing and fails, naming them, when files differ from what it would draw."""
import json
import os
import sqlite3
import sys

sys.dont_write_bytecode = True  # nothing of the generator's own lands in the checkout
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "farmart"))

import bundled  # noqa: E402
import shapes  # noqa: E402
import written  # noqa: E402

# Short labels where the name's first word would not tell the item apart.
LABELS = {
    "1_1_1": "FENCE", "1_1_2": "POT", "1_1_3": "BENCH", "1_1_4": "SCARE",
    "1_2_1": "COOP", "1_2_2": "PASTURE", "1_3_1": "PATCH", "1_3_2": "HOUSE", "1_3_3": "ORDERS",
    "1_3_4": "GIFTS", "1_3_5": "NOTICE", "1_5_2": "APPLE", "1_5_3": "CHERRY", "1_6_1": "MILL",
    "1_8_1": "ROCK", "1_9_1": "STALL", "1_10_1": "WEST", "1_10_2": "EAST",
    "3_1_3": "CFEED", "3_1_4": "KFEED", "3_5_3": "NAILS", "3_5_4": "PLANK", "3_5_7": "TAPE",
    "3_5_8": "PAINT", "3_5_9": "DEED", "3_5_11": "STAKE",
}
# The frame prefixes each animal kind plays besides its states "1" to "4", one sheet each.
ANIMAL_PREFIXES = {1: [5, 6], 2: [5], 3: [5, 6], 4: [5, 6, 7], 5: []}
FRAMES_PER_PREFIX = 3
STORAGE_LEVELS = 4
OBSTACLE_SHAPES = {"1_8_2": shapes.cactus}


class Item:
    def __init__(self, store, category, row):
        self.store, self.category, self.id = store, category, row["_id"]
        self.key = f"{store}_{category}_{self.id}"
        self.path = f"{store}/{category}/{self.id}"
        self.name = row["_name"] or self.key
        self.row = row
        self.colour = shapes.colour_of(self.key)
        self.label = LABELS.get(self.key, self.name.split()[0].upper()[:6])

    def get(self, column, default=0):
        value = self.row.get(column)
        return default if value is None else value


def read_catalogue(folder):
    items = []
    for store in (1, 2, 3):
        db = sqlite3.connect(":memory:")
        db.row_factory = sqlite3.Row
        with open(os.path.join(folder, f"store{store}.sql")) as sql:
            db.executescript(sql.read())
        for (category,) in db.execute(f"SELECT _id FROM store{store}cats ORDER BY _id").fetchall():
            table = f"store{store}cat{category}{'items' if store == 2 else 'prods'}"
            if not db.execute("SELECT 1 FROM sqlite_master WHERE name = ?", (table,)).fetchone():
                continue
            for row in db.execute(f"SELECT * FROM {table} ORDER BY _id").fetchall():
                items.append(Item(store, category, dict(row)))
        db.close()
    return items


def layout(root_class, timelines, pictures):
    """A layout document whose root holds one picture per timeline, shown only in its timeline."""
    children = []
    for index, picture in enumerate(pictures):
        keyframes = {name: {"visible": [[0, shown == index]]} for name, _, shown in timelines}
        children.append({"class": "Sprite", "properties": {"frame": picture, "anchor": [0.5, 0],
                                                           "visible": index == 0}, "keyframes": keyframes})
    doc = {"root": {"class": root_class, "children": children},
           "timelines": [{"name": name, "duration": duration} for name, duration, _ in timelines]}
    return (json.dumps(doc, indent=1) + "\n").encode()


def frame_sheet(names, pictures, texture):
    """A plist (format 2) and its texture with the frames side by side."""
    width = sum(p.width for p in pictures)
    height = max(p.height for p in pictures)
    sheet = shapes.Canvas(width, height)
    frames, left = [], 0
    for name, picture in zip(names, pictures):
        sheet.paste(picture, left, 0)
        frames.append(f"\t\t<key>{name}</key>\n\t\t<dict>\n"
                      f"\t\t\t<key>frame</key><string>{{{{{left},0}},{{{picture.width},{picture.height}}}}}</string>\n"
                      f"\t\t\t<key>offset</key><string>{{0,0}}</string>\n"
                      f"\t\t\t<key>rotated</key><false/>\n"
                      f"\t\t\t<key>sourceSize</key><string>{{{picture.width},{picture.height}}}</string>\n"
                      f"\t\t</dict>\n")
        left += picture.width
    plist = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n' +
             "".join(frames) + '\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key><integer>2</integer>\n'
             f'\t\t<key>textureFileName</key><string>{texture}</string>\n'
             f'\t\t<key>size</key><string>{{{width},{height}}}</string>\n\t</dict>\n</dict>\n</plist>\n')
    return plist.encode(), sheet.png()


def size_of(item):
    return item.get("width", 1), item.get("height", 1)


def decoration(item):
    w, h = size_of(item)
    if item.get("is_fence"):
        return shapes.fence(item, 3), {f"{v}.png": shapes.fence(item, v).png() for v in range(4)}
    picture = shapes.ornament(item, w, h)
    pack = {"1.png": picture.png()}
    if item.get("is_animatable"):
        pack["normal.png"] = picture.png()
        pack["bubble.png"] = shapes.ornament(item, w, h, 1).png()
        pack["decoration1.ccbi"] = layout("TKDecorationUI", [("normal", 1.0, 0), ("bubble", 0.3, 1)],
                                          ["normal.png", "bubble.png"])
    return picture, pack


def habitat(item):
    w, h = size_of(item)
    picture = shapes.pen(item, w, h)
    return picture, {"1.png": picture.png(), "2.png": shapes.pen(item, w, h, floor=False).png()}


def featured(item):
    """The plow patch, the boards, the gift shop (a star per achievement stage) and the house."""
    w, h = size_of(item)
    kind = item.get("type_")
    if kind == 1:
        picture = shapes.crop(item, 1, 1)
    elif kind in (11, 42):
        picture = shapes.board(item, w, h)
    elif kind == 31:
        picture = shapes.gift_shop(item, w, h)
    else:
        picture = shapes.building(item, w, h)
    stages = {stage: (shapes.gift_shop(item, w, h, stage) if kind == 31 else picture) for stage in (1, 2, 3)}
    return picture, {f"{stage}.png": drawn.png() for stage, drawn in stages.items()}


def animal(item):
    return shapes.animal(item, 0, 1), animal_pack(item)


TREE_TIMELINES = [("tree1", 1.0, 0), ("tree2", 1.0, 1), ("tree3", 1.0, 2), ("grown", 1.0, 3),
                  ("tap_tree1", 0.4, 0), ("tap_tree2", 0.4, 1), ("tap_tree3", 0.4, 2), ("tap_grown", 0.4, 3),
                  ("remove", 0.8, 3)]


def tree(item):
    names = [f"tree_{stage}.png" for stage in (1, 2, 3, 4)]
    pack = {name: shapes.tree(item, stage).png() for stage, name in zip((1, 2, 3, 4), names)}
    pack["weithered_state.png"] = shapes.tree(item, 4, withered=True).png()
    pack["tree.ccbi"] = layout("TKTreeUI", TREE_TIMELINES, names)
    return shapes.tree(item, 4), pack


def maker(item):
    picture = shapes.maker(item, *size_of(item))
    return picture, {"maker.png": picture.png(),
                     "1.ccbi": layout("TKMakerCCB", [("Idle", 1.0, 0), ("Running", 1.0, 0), ("Tap", 0.3, 0)],
                                      ["maker.png"])}


def storage(item):
    draw = shapes.silo if item.get("type_") == 7 else shapes.barn
    picture = draw(item, *size_of(item))
    return picture, {f"{level}/1.png": picture.png() for level in range(1, STORAGE_LEVELS + 1)}


def obstacle(item):
    picture = OBSTACLE_SHAPES.get(item.key, shapes.rock)(item, *size_of(item))
    return picture, {"obstacle.png": picture.png(),
                     "obstacle.ccbi": layout("TKObstacleUI", [("normal", 1.0, 0), ("tap_normal", 0.3, 0),
                                                              ("remove", 0.8, 0)], ["obstacle.png"])}


def stall(item):
    """The stall and, over it, the icon of a sold batch whose coins wait: a coin marked SOLD."""
    picture = shapes.stall(item, *size_of(item))
    sold = bundled.coin(44)
    sold.label(22, 16, "SOLD")
    return picture, {"1.png": picture.png(), "2.png": sold.png()}


def expansion(item):
    w, h = size_of(item)
    return shapes.sign(item, min(w, 3), min(h, 3)), {}


# The store 1 categories and how each draws its rows: the picture and the pack's files.
FARM_OBJECT_KINDS = {1: decoration, 2: habitat, 3: featured, 4: animal, 5: tree, 6: maker, 7: storage,
                     8: obstacle, 9: stall, 10: expansion}


def farm_object_files(item):
    """The picture and pack of a farm object of store 1, by its category."""
    picture, pack = FARM_OBJECT_KINDS.get(item.category, expansion)(item)
    files = {"1.png": picture.png()}
    files.update({"2/" + name: data for name, data in pack.items()})
    return files


def animal_pack(item):
    kind = item.get("animal_type", item.id)
    prefixes = [1, 2, 3, 4] + ANIMAL_PREFIXES.get(kind, [])
    pack = {"1.ccbi": layout("TKAnimalAnimationUI", [(str(s), 1.0, 0) for s in (1, 2, 3, 4)], ["animal.png"]),
            "animal.png": shapes.animal(item, 0, 1).png()}
    for sheet, prefix in enumerate(prefixes, 1):
        names = [f"1_4_{kind}_{prefix}_{i}.png" for i in range(1, FRAMES_PER_PREFIX + 1)]
        pictures = [shapes.animal(item, i, prefix) for i in range(FRAMES_PER_PREFIX)]
        texture = f"{item.key}_{sheet}.png"
        plist, png = frame_sheet(names, pictures, texture)
        pack[f"{item.key}_{sheet}.plist"] = plist
        pack[texture] = png
    return pack


GOODS_SHAPES = {1: "box", 2: "ear", 3: "drop", 4: "round", 5: "tool"}
# The configuration rows shown with a picture: the gem and coin packs, the order clients, the
# video tickets.
PACK_SHAPES = {1: "drop", 2: "round", 7: "box", 12: "box"}


def goods_files(item):
    """A good of store 3: its icon; a crop also its growth stages on a patch."""
    files = {"1.png": shapes.icon(item, GOODS_SHAPES.get(item.category, "round")).png()}
    if item.category == 2:
        # "total_states" growing stages up to the ripe one, then the harvest's timeline.
        stages = max(1, item.get("total_states", 3)) + 1
        names = [f"Crop_Stage_{stage}.png" for stage in range(1, stages + 1)]
        for stage, name in enumerate(names, 1):
            files["2/" + name] = shapes.crop(item, stage, stages).png()
        files["2/1.ccbi"] = layout("TKCropUI", [(str(s), 1.0, s - 1) for s in range(1, stages + 1)], names)
    if item.category == 3:
        # An animal's produce: the collect button of its animals' window, a basket holding it.
        files["2/Collect.png"] = shapes.basket(item).png()
    return files


def all_files(root):
    files = {}
    for item in read_catalogue(os.path.join(root, "devserver", "catalogue")):
        if item.store == 2 and item.category not in PACK_SHAPES:
            continue  # other configuration rows: their data packs are written by hand
        if item.store == 2:
            drawn = {"1.png": shapes.icon(item, PACK_SHAPES[item.category]).png()}
        else:
            drawn = farm_object_files(item) if item.store == 1 else goods_files(item)
        for name, data in drawn.items():
            files[f"devserver/resources/{item.path}/{name}"] = data
    for name, data in bundled.files().items():
        files["Resources/" + name] = data
    return files


def main(argv):
    check = "--check" in argv
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    files = all_files(root)
    if "--out" in argv:
        root = argv[argv.index("--out") + 1]
    stale = written.sync(root, files, check)
    if check and stale:
        print("make_farm_art: out of date (run tools/make_farm_art.py):\n  " + "\n  ".join(stale))
        return 1
    print(f"make_farm_art: {len(files)} files, {len(stale)} {'stale' if check else 'written'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
