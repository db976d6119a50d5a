#!/usr/bin/env python3
"""Writes the visitors' files with plain flat-coloured pictures: the offer dialog's layout document
under Resources/, and under devserver/resources/2/ each visitor kind's figure pack (8/<n>/2/: the
walking figure with pictures of its own) and the goods file of pack 2_4_8 ("NPC_1.json", the
goods a visitor may ask for at levels 1 to 35).
  make_visitor_layouts.py [checkout root]"""
import functools
import os
import sys

sys.dont_write_bytecode = True  # nothing of the generator's own lands in the checkout
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layoutnodes  # noqa: E402
import make_walker_layouts  # noqa: E402
from layoutnodes import WHITE, sprite, write_documents, write_pictures  # noqa: E402

label = functools.partial(layoutnodes.label, member_first=True)

PICTURES = {
    "Visitors/visitor_backdrop.png": (960, 640, [30, 40, 20, 110]),
    "Visitors/visitor_panel.png": (700, 400, [236, 214, 170, 255]),
    "Visitors/visitor_bubble.png": (440, 110, [255, 252, 235, 255]),
    "Visitors/visitor_slot.png": (96, 96, [250, 236, 200, 255]),
    "Visitors/wait_button.png": (200, 64, [90, 140, 200, 255]),
    "Visitors/wait_button_pressed.png": (200, 64, [60, 100, 160, 255]),
}

# The visitor kinds of store 2, category 8, by row id: body colour.
KINDS = {1: [200, 120, 60, 255], 2: [70, 150, 110, 255], 3: [170, 90, 160, 255]}
TOUCH = [255, 255, 255, 1]

# Goods of the development catalogue a visitor may ask for, with their weights, and the level
# from which each is asked.
GOODS = [("3_2_1", 30, 1), ("3_2_2", 20, 1), ("3_3_1", 20, 1), ("3_1_1", 15, 1), ("3_4_1", 10, 5),
         ("3_3_2", 10, 8)]
GOODS_LEVELS = range(1, 36)


def button(picture, pressed, position, selector):
    return layoutnodes.button(None, picture, pressed, position, selector)


def dialog():
    # Design space 960 x 640, origin bottom left. The figure (scaled 3) stands left of the panel;
    # the offer row reads "good, quantity, price", the row below how many the player holds.
    menu = {"class": "Menu", "member": "buttonMenu", "properties": {"position": [0, 0]}, "children": [
        button("Popups/button_red.png", "Popups/button_red_pressed.png", [350, 180], "noButtonPressed:"),
        button("Popups/button.png", "Popups/button_pressed.png", [570, 180], "yesButtonPressed:"),
        button("Visitors/wait_button.png", "Visitors/wait_button_pressed.png", [790, 180], "waitButtonPressed:"),
    ]}
    children = [
        sprite("racoon_", "Visitors/visitor_backdrop.png", [480, 320]),
        sprite(None, "Visitors/visitor_panel.png", [570, 330]),
        {"class": "Node", "member": "visitorNode_", "properties": {"position": [200, 110]}},
        sprite(None, "Visitors/visitor_bubble.png", [600, 465]),
        label("dialoglbl_", "", 24, [600, 465], 420),
        sprite(None, "Visitors/visitor_slot.png", [420, 340]),
        sprite("productSP1_", "mock_resource_icon.png", [420, 340]),
        label("quantitylbl_", "0", 30, [520, 340], 100),
        sprite(None, "coin_icon.png", [640, 340]),
        label("pricelbl_", "0", 30, [720, 340], 120),
        sprite("productSP2_", "mock_resource_icon.png", [420, 260], scale=0.6),
        label("statuslbl_", "", 24, [620, 260], 340),
        menu,
        label("noButtonlbl_", "No", 26, [350, 180], 180, WHITE),
        label("yesButtonlbl_", "Yes", 26, [570, 180], 180, WHITE),
        label("waitButtonlbl_", "Wait", 26, [790, 180], 180, WHITE),
    ]
    return {"root": {"class": "TKVisitorLayer", "properties": {"position": [0, 0]}, "children": children},
            "timelines": []}


def goods_table():
    return {str(level): {key: weight for key, weight, first in GOODS if level >= first} for level in GOODS_LEVELS}


def main(root):
    resources = os.path.join(root, "Resources")
    write_pictures(resources, PICTURES)
    write_documents(resources, {"TKVisitorLayer.ccbi": dialog()})
    packs = os.path.join(root, "devserver", "resources", "2")
    for kind, colour in KINDS.items():
        pack = os.path.join(packs, "8", str(kind), "2")
        write_pictures(pack, {"visitor_body.png": (60, 96, colour), "visitor_touch.png": (70, 100, TOUCH)})
        write_documents(pack, {"1.ccbi": make_walker_layouts.walker("visitor_body.png", "visitor_touch.png")})
    write_documents(os.path.join(packs, "4", "8", "2"), {"NPC_1.json": goods_table()})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
