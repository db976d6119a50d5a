#!/usr/bin/env python3
"""Writes the train leaderboard popup's and row's layout documents and their plain flat-coloured
pictures under Resources/."""
import os
import sys

from layoutnodes import WHITE, button, label, sprite, write_documents, write_pictures

PICTURES = {
    "TrainOrders/leaderboard_panel.png": (880, 540, [236, 214, 170, 255]),
    "TrainOrders/leaderboard_tab.png": (170, 56, [190, 150, 96, 255]),
    "TrainOrders/leaderboard_tab_selected.png": (170, 56, [236, 214, 170, 255]),
    "TrainOrders/leaderboard_own_panel.png": (725, 72, [120, 80, 40, 255]),
    "TrainOrders/leaderboard_slot.png": (725, 64, [90, 60, 30, 255]),
    "TrainOrders/leaderboard_visit.png": (120, 48, [80, 180, 60, 255]),
    "TrainOrders/leaderboard_visit_pressed.png": (120, 48, [50, 130, 40, 255]),
    "TrainOrders/train_points_icon.png": (36, 36, [40, 110, 200, 255]),
}


def tab(menu, item, text, position, selector):
    # A tab's item shows the selected picture while disabled: the tab of the board shown.
    item_node = button(item, "TrainOrders/leaderboard_tab.png", "TrainOrders/leaderboard_tab_selected.png", position,
                       selector, children=[label(None, text, 24, [85, 28], 160)])
    return {"class": "Menu", "member": menu, "properties": {"position": [0, 0], "zOrder": 5}, "children": [item_node]}


def popup():
    # Panel space: the panel is 880 x 540 with its corner at (40, 30). The tabs stand on its top
    # edge, the lowered one behind the panel; the table area is 725 x 340 (five rows of 68) from
    # (78, 100); the own panel lies below it.
    panel = sprite("backgroundImage", "TrainOrders/leaderboard_panel.png", [480, 300])
    panel["children"] = [
        tab("friendMenu", "friendsTab", "Friends", [170, 555], "friendsTabPressed:"),
        tab("worldMenu", "worldTab", "World", [350, 555], "worldTabPressed:"),
        label("titleLabel", "Leaderboard", 34, [440, 500], 500),
        label("bodyLabel", "", 20, [440, 462], 700),
        {"class": "Node", "member": "tableViewNode", "properties": {"position": [78, 100], "size": [725, 340]}},
        label("noRankLabel", "Loading", 28, [440, 270], 600),
        sprite(None, "TrainOrders/leaderboard_own_panel.png", [440, 60]),
        label("rankLabel", "0", 26, [130, 60], 80, colour=WHITE),
        label("userNameLabel", "", 24, [330, 60], 280, colour=WHITE),
        sprite("xpIcon", "xpStar.png", [530, 60], scale=0.6),
        label("xpLevelLabel", "0", 24, [580, 60], 60, colour=WHITE),
        sprite("trainIcon", "TrainOrders/train_points_icon.png", [660, 60]),
        label("trainPointsLabel", "0", 24, [730, 60], 100, colour=WHITE),
        label("userTipLabel", "", 22, [440, 60], 680, colour=WHITE, visible=False),
        {"class": "Menu", "member": "otherMenu", "properties": {"position": [0, 0]}, "children": [
            button(None, "Popups/cross.png", "Popups/cross_pressed.png", [860, 520], "closeButtonPressed:"),
        ]},
    ]
    children = [sprite(None, "Popups/screen_shade.png", [480, 320]), panel]
    return {"root": {"class": "TKLeaderBoardPopUp", "properties": {"position": [0, 0]}, "children": children}}


def cell():
    children = [
        sprite("bgSlotImage", "TrainOrders/leaderboard_slot.png", [362, 34]),
        label("rankLabel", "0", 26, [50, 34], 80, colour=WHITE),
        label("userNameLabel", "", 24, [250, 34], 280, colour=WHITE),
        sprite(None, "xpStar.png", [430, 34], scale=0.6),
        label("xpLevelLabel", "0", 24, [475, 34], 60, colour=WHITE),
        sprite(None, "TrainOrders/train_points_icon.png", [530, 34]),
        label("trainPointsLabel", "0", 24, [580, 34], 80, colour=WHITE),
        {"class": "Menu", "member": "mainMenu", "properties": {"position": [0, 0]}, "children": [
            button("visitFarmMenuItem", "TrainOrders/leaderboard_visit.png", "TrainOrders/leaderboard_visit_pressed.png",
                   [660, 34], "visitFarmPressed", visible=False,
                   children=[label(None, "Visit", 22, [60, 24], 110, colour=WHITE)]),
        ]},
    ]
    return {"root": {"class": "TKLeaderBoardCell", "properties": {"size": [725, 68]}, "children": children}}


def main(out):
    write_pictures(out, PICTURES)
    write_documents(out, {"TKLeaderBoardPopUp.ccbi": popup(), "TKLeaderBoardCell.ccbi": cell()})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
