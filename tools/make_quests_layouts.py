#!/usr/bin/env python3
"""Writes the achievements popup's and its row's layout documents and their plain flat-coloured
pictures under Resources/."""
import os
import sys

from layoutnodes import BROWN, WHITE, button, label, sprite, write_documents, write_pictures

PICTURES = {
    "Quests/quests_panel.png": (860, 600, [236, 214, 170, 255]),
    "Quests/quest_row.png": (795, 140, [250, 236, 200, 255]),
    "Quests/quest_hint_bg.png": (420, 90, [60, 40, 20, 230]),
    "Quests/quest_stage_on.png": (40, 40, [250, 190, 30, 255]),
    "Quests/quest_stage_off.png": (40, 40, [170, 160, 150, 255]),
    "Quests/quest_bar_bg.png": (180, 26, [120, 80, 40, 255]),
    "Quests/quest_bar_cap.png": (6, 18, [90, 190, 60, 255]),
    "Quests/quest_bar_fill.png": (1, 18, [90, 190, 60, 255]),
}


def popup():
    # Panel space: the panel is 860 x 600 with its corner at (50, 20). The table area, three rows
    # of 148, is 795 x 444 from (32, 50); the hint panel lies over the middle of it.
    panel = sprite("backgroundSprite", "Quests/quests_panel.png", [480, 320])
    hint = sprite("questHintBG", "Quests/quest_hint_bg.png", [430, 300], visible=False, zOrder=5,
                  children=[label("hintLabel", "", 20, [210, 45], 400, colour=WHITE)])
    panel["children"] = [
        label("titleLabel", "Achievements", 34, [430, 562], 500),
        label("questStatusLabel", "0 / 0", 24, [430, 522], 300),
        {"class": "Node", "member": "tableNode", "properties": {"position": [32, 50], "size": [795, 444]}},
        {"class": "Menu", "member": "crossButtonMenu", "properties": {"position": [0, 0]}, "children": [
            button(None, "Popups/cross.png", "Popups/cross_pressed.png", [835, 575], "closeButtonPressed:"),
        ]},
        hint,
    ]
    children = [sprite(None, "Popups/screen_shade.png", [480, 320]), panel]
    return {"root": {"class": "TKQuestsPopUp", "properties": {"position": [0, 0]}, "children": children}}


def cell():
    # Row space: the background's corner is at (0, 4), so its children stand 4 points higher in
    # the row; the stage markers' touch areas are measured from there.
    bar = sprite("completionStatusGrowbarBg", "Quests/quest_bar_bg.png", [180, 38], children=[
        sprite("completionStatusGrowbarStart", "Quests/quest_bar_cap.png", [7, 13]),
        sprite("completionStatusGrowbarMid", "Quests/quest_bar_fill.png", [10, 13], anchor=[0, 0.5]),
        sprite("completionStatusGrowbarEnd", "Quests/quest_bar_cap.png", [173, 13]),
    ])
    stages = {"class": "Menu", "member": "questStagesMenu", "properties": {"position": [560, 0]}, "children": [
        button("stage%dMenuButton" % n, "Quests/quest_stage_on.png", "Quests/quest_stage_on.png", [40 + 50 * (n - 1), 110],
               disabled="Quests/quest_stage_off.png") for n in (1, 2, 3)]}
    claim = {"class": "Menu", "member": "questButtonMenu", "properties": {"position": [0, 0]}, "children": [
        button("questButton", "Popups/button.png", "Popups/button_pressed.png", [680, 50], "questButtonPressed:"),
    ]}
    children = [
        label("questNameLabel", "", 26, [180, 112], 320),
        label("questDescLabel", "", 18, [180, 78], 320),
        bar,
        label("subTaskStatusLabel", "0 / 0", 18, [180, 38], 170, colour=BROWN),
        sprite("xpAwardIcon", "xpStar.png", [400, 100], scale=0.6),
        label("xpLabel", "0", 22, [450, 100], 60),
        sprite("currencyAwardIcon", "coin_icon_medium.png", [400, 50]),
        label("currencyLabel", "0", 22, [450, 50], 60),
        sprite("questRewardItemImageIcon", "mock_resource_icon.png", [520, 75]),
        stages,
        claim,
        label("questButtonLabel", "Claim", 22, [680, 50], 180, colour=WHITE),
    ]
    background = sprite("questCellBgSprite", "Quests/quest_row.png", [0, 4], children=children, anchor=[0, 0])
    return {"root": {"class": "TKQuestsCell", "properties": {"size": [795, 148]}, "children": [background]}}


def main(out):
    write_pictures(out, PICTURES)
    write_documents(out, {"TKQuestsPopUp.ccbi": popup(), "TKQuestsCell.ccbi": cell()})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
