#!/usr/bin/env python3
"""Writes the farm train's layout documents (engine, car, station, station board), their plain
flat-coloured pictures, the sheet of the last car's and the shadows' frames and the station's hit
masks under Resources/."""
import json
import os
import struct
import sys
import zlib
from flatpng import png


COLOURS = {"": [170, 40, 30, 255], "_02": [40, 90, 170, 255], "_03": [60, 140, 50, 255]}
CAR_SIZES = {"maker_carA": (240, 150), "maker_carB": (240, 150), "crops_fruit_car": (240, 150),
             "animal_car": (260, 170)}
PICTURES = {"TrainOrders/train_engine.png": (280, 180, [50, 50, 60, 255]),
            "TrainOrders/train_car_shadow.png": (240, 40, [0, 0, 0, 90]),
            "TrainOrders/board_glow.png": (220, 180, [255, 240, 150, 120]),
            "station.png": (600, 500, [150, 90, 50, 255]),
            "stationLeaderboard.png": (200, 160, [110, 70, 30, 255]),
            "ex_sign.png": (60, 90, [250, 200, 20, 255]),
            "train_icon.png": (40, 40, [230, 120, 30, 255])}
for stem, (w, h) in CAR_SIZES.items():
    for suffix, colour in COLOURS.items():
        PICTURES[stem + suffix + ".png"] = (w, h, colour)
# Frames of the sheet: the last car in its colours and the three shadows.
FRAMES = [("back_car.png", 200, 150, [120, 30, 30, 255]), ("back_car_02.png", 200, 150, [30, 60, 120, 255]),
          ("back_car_03.png", 200, 150, [40, 100, 40, 255]), ("shadow.png", 260, 40, [0, 0, 0, 90]),
          ("shadow_02.png", 240, 40, [0, 0, 0, 90]), ("shadow_03.png", 200, 40, [0, 0, 0, 90])]
SHEET = "TrainOrders/train_frames"


def sheet():
    width = sum(f[1] for f in FRAMES)
    height = max(f[2] for f in FRAMES)
    rows = []
    for y in range(height):
        row = b"\x00"
        for _, w, h, colour in FRAMES:
            row += (bytes(colour) if y < h else bytes([0, 0, 0, 0])) * w
        rows.append(row)
    raw = b"".join(rows)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    picture = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    frames, left = [], 0
    for name, w, h, _ in FRAMES:
        frames.append(f"\t\t<key>{name}</key>\n\t\t<dict>\n"
                      f"\t\t\t<key>frame</key><string>{{{{{left},0}},{{{w},{h}}}}}</string>\n"
                      f"\t\t\t<key>offset</key><string>{{0,0}}</string>\n"
                      f"\t\t\t<key>rotated</key><false/>\n"
                      f"\t\t\t<key>sourceSize</key><string>{{{w},{h}}}</string>\n"
                      f"\t\t</dict>\n")
        left += w
    plist = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n' +
             "".join(frames) + '\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key><integer>2</integer>\n'
             f'\t\t<key>textureFileName</key><string>{os.path.basename(SHEET)}.png</string>\n'
             f'\t\t<key>size</key><string>{{{width},{height}}}</string>\n\t</dict>\n</dict>\n</plist>\n')
    return plist.encode(), picture


def sprite(member, frame, position, **extra):
    props = {"frame": frame, "position": position}
    props.update(extra)
    node = {"class": "Sprite", "properties": props}
    if member:
        node["member"] = member
    return node


def engine():
    body = sprite("engineSp_", "TrainOrders/train_engine.png", [0, 0], anchor=[0, 0])
    # The engine rocks a little while it runs, less when it slows down, not at all standing.
    body["keyframes"] = {
        "Default Timeline": {"position": [[0, [0, 0]], [0.25, [0, 3]], [0.5, [0, 0]]]},
        "Slow_Start": {"position": [[0, [0, 0]], [0.5, [0, 2]], [1.0, [0, 0]]]},
        "Slow_End": {"position": [[0, [0, 0]], [0.6, [0, 1]], [1.2, [0, 0]]]},
        "Stop": {"position": [[0, [0, 0]], [1.0, [0, 0]]]},
    }
    smoke = {"class": "ParticleSystem", "member": "smoke", "properties": {"position": [220, 180]}}
    return {"root": {"class": "TKTrainEngine", "properties": {"position": [0, 0]}, "children": [body, smoke]},
            "timelines": [{"name": "Default Timeline", "duration": 0.5}, {"name": "Slow_Start", "duration": 1.0},
                          {"name": "Slow_End", "duration": 1.2}, {"name": "Stop", "duration": 1.0}]}


def car():
    children = [sprite("carShadowSp_", "TrainOrders/train_car_shadow.png", [0, -20], anchor=[0, 0]),
                sprite("carSp_", "maker_carA.png", [0, 0], anchor=[0, 0])]
    return {"root": {"class": "TKTrainCar", "properties": {"position": [0, 0]}, "children": children}}


def station():
    return {"root": {"class": "TKTrainStation", "properties": {"position": [0, 0]},
                     "children": [sprite("stationImg_", "station.png", [0, 40], anchor=[0.5, 0])]}}


def board():
    glow = sprite(None, "TrainOrders/board_glow.png", [100, 80], opacity=0)
    glow["keyframes"] = {"glow_anim": {"opacity": [[0, 0], [0.6, 160], [1.2, 0]]}}
    return {"root": {"class": "TKTrainStationLeaderboard", "properties": {"position": [0, 0]},
                     "children": [glow, sprite("boardSp_", "stationLeaderboard.png", [0, 0], anchor=[0, 0])]},
            "timelines": [{"name": "glow_anim", "duration": 1.2}]}


def main(out):
    for name, (w, h, colour) in PICTURES.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(w, h, colour))
    plist, picture = sheet()
    with open(os.path.join(out, SHEET + ".plist"), "wb") as f:
        f.write(plist)
    with open(os.path.join(out, SHEET + ".png"), "wb") as f:
        f.write(picture)
    docs = {"TKTrainEngine.ccbi": engine(), "TKTrainCar.ccbi": car(), "TKTrainStation.ccbi": station(),
            "LeaderBoard.ccbi": board()}
    for name, doc in docs.items():
        with open(os.path.join(out, name), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
