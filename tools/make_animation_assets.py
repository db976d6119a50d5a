#!/usr/bin/env python3
"""Writes the farm objects' animation layout documents and the animals' frame sheets under
Resources/ (our own plain pictures: one flat-coloured square per frame)."""
import json
import os
import struct
import sys
import zlib

CELL = 8  # pixels per frame


def timeline_doc(root_class, sequences, autoplay=None, extra_children=None, picture=None):
    """A document whose root is the class, with one picture child animated in every timeline."""
    keyframes = {}
    for name, duration in sequences:
        keyframes[name] = {"scale": [[0, 1.0], [duration / 2, 1.05], [duration, 1.0]]}
    body = {"class": "Sprite", "properties": {"anchor": [0.5, 0]}, "keyframes": keyframes}
    if picture:
        body["properties"]["frame"] = picture
    doc = {
        "root": {"class": root_class, "children": [body] + (extra_children or [])},
        "timelines": [{"name": n, "duration": d} for n, d in sequences],
    }
    if autoplay:
        doc["autoplay"] = autoplay
    return doc


def png(width, height, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def sheet(names, texture_name):
    """A plist (format 2) and PNG with one CELL x CELL square per frame name, in one row."""
    width, height = CELL * len(names), CELL
    rows = []
    for y in range(height):
        row = []
        for i in range(len(names)):
            shade = 40 + (i * 37) % 200
            row += [shade, 255 - shade, 128, 255] * CELL
        rows.append(row)
    frames = []
    for i, name in enumerate(names):
        frames.append(
            f"\t\t<key>{name}</key>\n\t\t<dict>\n"
            f"\t\t\t<key>frame</key><string>{{{{{i * CELL},0}},{{{CELL},{CELL}}}}}</string>\n"
            f"\t\t\t<key>offset</key><string>{{0,0}}</string>\n"
            f"\t\t\t<key>rotated</key><false/>\n"
            f"\t\t\t<key>sourceSize</key><string>{{{CELL},{CELL}}}</string>\n"
            f"\t\t</dict>\n")
    plist = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
        '<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n' + "".join(frames) +
        '\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key><integer>2</integer>\n'
        f'\t\t<key>textureFileName</key><string>{texture_name}</string>\n'
        f'\t\t<key>size</key><string>{{{width},{height}}}</string>\n\t</dict>\n</dict>\n</plist>\n')
    return plist, png(width, height, rows)


# The frame prefixes each kind plays besides its states "1" to "4".
EXTRA_PREFIXES = {1: [5, 6], 2: [5], 3: [5, 6], 4: [5, 6, 7], 5: []}
FRAMES_PER_PREFIX = 3


def main(out):
    farm = os.path.join(out, "FarmObjects")
    docs = {
        "crop/1.ccbi": timeline_doc("TKCropUI", [("1", 1.0), ("2", 1.0), ("3", 1.0), ("4", 0.6)]),
        "animal/1.ccbi": timeline_doc("TKAnimalAnimationUI", [("1", 1.0), ("2", 0.8), ("3", 1.0), ("4", 1.2)]),
        "tree/tree.ccbi": timeline_doc("TKTreeUI", [("tree1", 1.0), ("tree2", 1.0), ("tree3", 1.0), ("grown", 1.0),
                                                     ("tap_tree1", 0.4), ("tap_tree2", 0.4), ("tap_tree3", 0.4),
                                                     ("tap_grown", 0.4), ("remove", 0.8)]),
        "decoration/decoration1.ccbi": timeline_doc("TKDecorationUI", [("normal", 1.0), ("bubble", 0.3)]),
        "maker/1.ccbi": timeline_doc("TKMakerCCB", [("Idle", 1.0), ("Running", 1.0), ("Tap", 0.3)]),
        "obstacle/obstacle.ccbi": timeline_doc("TKObstacleUI", [("normal", 1.0), ("tap_normal", 0.3), ("remove", 0.8)]),
    }
    for path, doc in docs.items():
        full = os.path.join(farm, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    # The site's pictures are drawn by make_farm_art.py.
    dust = "FarmObjects/construction_dust.png"
    icons = [{"class": "Sprite", "member": "animIcon_", "properties": {"position": [-20, 10], "frame": dust},
              "keyframes": {"FX": {"opacity": [[0, 255], [0.8, 0]]}}},
             {"class": "Sprite", "member": "animIcon2_", "properties": {"position": [20, 10], "frame": dust},
              "keyframes": {"FX": {"opacity": [[0, 255], [0.8, 0]]}}}]
    # The building site a bought maker shows while it is being built.
    building = {"root": {"class": "Node", "children": [
        {"class": "Sprite", "properties": {"frame": "Makers_Construction State.png", "anchor": [0.5, 0]}}]}}
    with open(os.path.join(out, "Makerconstruction.ccbi"), "w") as f:
        json.dump(building, f, indent=1)
        f.write("\n")
    with open(os.path.join(out, "PreConstruction.ccbi"), "w") as f:
        json.dump(timeline_doc("TKPreConstruction", [("Idle", 1.0), ("FX", 0.8)], extra_children=icons,
                               picture="FarmObjects/construction_site.png"), f, indent=1)
        f.write("\n")
    # The glow behind a maker's next output to collect; its picture is drawn by make_farm_art.py.
    glow = {"root": {"class": "Node", "children": [{"class": "Sprite", "properties": {"frame": "output_glow.png"}}]}}
    with open(os.path.join(out, "TKGlowSprite.ccbi"), "w") as f:
        json.dump(glow, f, indent=1)
        f.write("\n")
    bubble = {"root": {"class": "TKTreeRevivalNotifier", "children": [
        {"class": "Sprite", "member": "helpNeeded_", "properties": {"frame": "userDefaultDP.png", "scale": 0.5}},
        {"class": "Sprite", "member": "needHelp_", "properties": {"position": [0, 10]}},
        {"class": "Sprite", "member": "helped_", "properties": {"position": [0, 10]}},
        {"class": "Sprite", "member": "messageIcon_", "properties": {"position": [18, 18], "visible": False}},
        {"class": "Node", "member": "helperNode_", "children": [
            {"class": "Sprite", "member": "helperImage_", "properties": {"frame": "userDefaultDP.png", "scale": 0.4}},
            {"class": "LabelTTF", "member": "helperName_",
             "properties": {"text": "", "fontSize": 14, "position": [0, -24]}}]}]}}
    with open(os.path.join(out, "TKTreeRevivalNotifier.ccbi"), "w") as f:
        json.dump(bubble, f, indent=1)
        f.write("\n")
    for kind, extra in EXTRA_PREFIXES.items():
        names = [f"1_4_{kind}_{p}_{i}.png" for p in [1, 2, 3, 4] + extra for i in range(1, FRAMES_PER_PREFIX + 1)]
        base = f"1_4_{kind}"
        plist, picture = sheet(names, base + ".png")
        with open(os.path.join(farm, "animal", base + ".plist"), "w") as f:
            f.write(plist)
        with open(os.path.join(farm, "animal", base + ".png"), "wb") as f:
            f.write(picture)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
