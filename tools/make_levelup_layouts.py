#!/usr/bin/env python3
"""Writes the level-up popup's and its row's layout documents and their plain flat-coloured
pictures under Resources/."""
import os
import sys

from layoutnodes import WHITE, label, sprite, write_documents, write_pictures

PICTURES = {
    "LevelUp/levelup_panel.png": (640, 560, [236, 214, 170, 255]),
    "LevelUp/levelup_slot.png": (94, 176, [250, 236, 200, 255]),
    "LevelUp/levelup_glow.png": (84, 84, [255, 230, 90, 255]),
    "LevelUp/levelup_new_badge.png": (50, 22, [210, 40, 40, 255]),
}


def popup():
    # Panel space: the panel is 640 x 560 with its corner at (160, 40). The table area, two rows
    # of 186, is 300 x 372 from (170, 40); more rows scroll.
    panel = sprite("backgroundImage", "LevelUp/levelup_panel.png", [480, 320])
    panel["children"] = [
        label("titleLabel", "Level up!", 34, [320, 515], 500),
        label("newLevelLabel", "You reached level", 26, [320, 472], 500),
        label("unlockDescLabel", "You unlocked", 22, [320, 432], 560),
        {"class": "Node", "member": "tableNode", "properties": {"position": [170, 40], "size": [300, 372]}},
        {"class": "Menu", "member": "crossMenu", "properties": {"position": [0, 0]}, "children": [
            {"class": "MenuItemImage", "properties": {"normal": "Popups/cross.png", "selected": "Popups/cross_pressed.png",
                                                      "disabled": "Popups/cross_pressed.png", "position": [615, 535],
                                                      "selector": "closeButtonPressed:"}},
        ]},
    ]
    panel["keyframes"] = {"default": {"scale": [[0, 0.6], [0.3, 1.0]]}}
    children = [sprite(None, "Popups/screen_shade.png", [480, 320]), panel]
    return {"root": {"class": "TKLevelUpPopUp", "properties": {"position": [0, 0]}, "children": children},
            "timelines": [{"name": "default", "duration": 0.3}]}


def slot(n):
    # Every node of a slot lies on its frame, so an empty slot hides only the frame.
    prefix = "cell%d_" % n
    glow = sprite(prefix + "glowImg", "LevelUp/levelup_glow.png", [47, 112], visible=False)
    glow["keyframes"] = {"cell1Glow": {"rotation": [[0, 0], [1.0, 90]]}}
    badge = sprite(prefix + "newImgBg", "LevelUp/levelup_new_badge.png", [68, 160], visible=False,
                   children=[label(prefix + "newImgLabel", "New", 14, [25, 11], 48, colour=WHITE)])
    children = [
        glow,
        sprite(prefix + "itemImage", "mock_resource_icon.png", [47, 112]),
        badge,
        label(prefix + "itemTitleLabel", "", 20, [47, 48], 90),
        label(prefix + "itemValueLabel", "+0", 20, [47, 20], 90),
    ]
    return sprite(prefix + "backgroundImage", "LevelUp/levelup_slot.png", [50 + 100 * (n - 1), 93], children=children)


def cell():
    return {"root": {"class": "TKLevelUpCell", "properties": {"size": [300, 186]},
                     "children": [slot(1), slot(2), slot(3)]},
            "timelines": [{"name": "cell1Glow", "duration": 1.0}]}


def main(out):
    write_pictures(out, PICTURES)
    write_documents(out, {"TKLevelUpPopUp.ccbi": popup(), "TKLevelUpCell.ccbi": cell()})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
