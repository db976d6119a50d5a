#!/usr/bin/env python3
"""Writes the gift boxes' layout documents (the opening picture of an opened box and the animated
gift box) and their plain flat-coloured pictures under Resources/."""
import json
import os
import sys
from flatpng import png

PICTURES = {
    "Gifts/gift_glow.png": (260, 260, [250, 220, 120, 160]),
    "Gifts/gift_item_frame.png": (120, 120, [255, 250, 235, 255]),
    "Gifts/gift_box_body.png": (64, 52, [200, 60, 80, 255]),
    "Gifts/gift_box_lid.png": (72, 18, [230, 90, 110, 255]),
    "Gifts/gift_box_ribbon.png": (12, 70, [250, 210, 60, 255]),
}


def sprite(frame, position, member=None, **extra):
    props = {"frame": frame, "position": position}
    props.update(extra)
    node = {"class": "Sprite", "properties": props}
    if member:
        node["member"] = member
    return node


def opening_picture():
    # Over the whole screen: shade, a glow behind the frame, the item's picture in the frame.
    children = [sprite("Popups/screen_shade.png", [480, 320]),
                sprite("Gifts/gift_glow.png", [480, 330]),
                sprite("Gifts/gift_item_frame.png", [480, 330]),
                sprite("mock_resource_icon.png", [480, 330], member="itemImage_")]
    return {"root": {"class": "TKGiftBoxAnimation", "properties": {"position": [0, 0]}, "children": children}}


def gift_box():
    body = sprite("Gifts/gift_box_body.png", [0, 0], anchor=[0.5, 0])
    lid = sprite("Gifts/gift_box_lid.png", [0, 52], anchor=[0.5, 0])
    ribbon = sprite("Gifts/gift_box_ribbon.png", [0, 0], anchor=[0.5, 0])
    # Drops in, then on the way out the lid flies off and the box shrinks away.
    body["keyframes"] = {"3.locked_appear": {"scale": [[0, 0.2], [0.4, 1.1], [0.6, 1.0]]},
                         "6.unlocked_disappear": {"scale": [[0, 1.0], [0.6, 0.0]]}}
    lid["keyframes"] = {"3.locked_appear": {"position": [[0, [0, 120]], [0.5, [0, 52]]]},
                        "6.unlocked_disappear": {"position": [[0, [0, 52]], [0.4, [0, 140]]],
                                                 "visible": [[0, True], [0.6, False]]}}
    ribbon["keyframes"] = {"6.unlocked_disappear": {"visible": [[0, True], [0.3, False]]}}
    return {"root": {"class": "TKGiftBox", "properties": {"size": [72, 72], "anchor": [0.5, 0]},
                     "children": [body, ribbon, lid]},
            "timelines": [{"name": "3.locked_appear", "duration": 0.6},
                          {"name": "6.unlocked_disappear", "duration": 0.6}]}


def main(out):
    for name, (w, h, colour) in PICTURES.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(w, h, colour))
    docs = {"TKGiftBoxAnimation.ccbi": opening_picture(), "TKGiftBox.ccbi": gift_box()}
    for name, doc in docs.items():
        with open(os.path.join(out, name), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
