#!/usr/bin/env python3
"""Writes the social panel's layout documents (the panel and its row) and their plain
flat-coloured pictures under Resources/: the panel parts, the fan page picture and the bots'
pictures "bot<id>.png"."""
import os
import sys

import layoutnodes
from layoutnodes import BROWN, WHITE, menu, node, sprite, write_documents, write_pictures

BOT_IDS = range(1, 10)

DARK = [90, 50, 20, 255]
PICTURES = {
    "Social/panel_bg.png": (840, 260, [236, 214, 170, 255], DARK),
    "Social/tab.png": (150, 50, [196, 140, 80, 255], DARK),
    "Social/tab_selected.png": (150, 50, [250, 236, 200, 255], DARK),
    "Social/invite_button.png": (140, 50, [90, 170, 60, 255], DARK),
    "Social/invite_button_pressed.png": (140, 50, [60, 130, 40, 255], DARK),
    "Social/connect_button.png": (50, 50, [60, 90, 160, 255], DARK),
    "Social/connect_button_pressed.png": (50, 50, [40, 60, 120, 255], DARK),
    "Social/cell_bg.png": (140, 150, [250, 244, 222, 255], DARK),
    "Social/fb_icon.png": (32, 32, [60, 90, 160, 255], None),
    "Social/new_badge.png": (50, 24, [230, 60, 40, 255], None),
    "Social/read_message.png": (40, 32, [250, 210, 60, 255], DARK),
    "Social/read_message_pressed.png": (40, 32, [210, 170, 40, 255], DARK),
    "Social/write_message.png": (40, 32, [120, 190, 240, 255], DARK),
    "Social/write_message_pressed.png": (40, 32, [90, 150, 200, 255], DARK),
    "fan_page_btn.png": (56, 56, [60, 90, 160, 255], WHITE + [255]),
}
for bot in BOT_IDS:
    PICTURES["bot%d.png" % bot] = (56, 56, [(40 * bot) % 256, 160, (255 - 25 * bot) % 256, 255], DARK)


def label(member, text, size, position, width, colour=BROWN, visible=True, height=0):
    return layoutnodes.label(member, text, size, position, width, colour, visible, height=height)


# The panel's items name their disabled picture only when it differs, after the position.
def item(member, normal, selected, position, selector=None, disabled=None, children=None):
    properties = {"normal": normal, "selected": selected, "position": position}
    if disabled:
        properties["disabled"] = disabled
    if selector:
        properties["selector"] = selector
    return node("MenuItemImage", properties, member, children)


TAB_Y = 222


def tab(menu_member, item_member, selector, x, children=None):
    return menu(menu_member, [item(item_member, "Social/tab.png", "Social/tab_selected.png", [x, TAB_Y], selector,
                                   "Social/tab_selected.png", children)])


def panel():
    # The tab menus and their captions share one parent, so a tab sent back (z-order -10) stays
    # over the background and the captions (z-order 10) over every tab.
    tabs = {"class": "Node", "properties": {"position": [0, 0]}, "children": [
        tab("latestHelpersMenu_", "latestHelpersMenuItem_", "latestHelpersTabPressed:", 85),
        tab("friendsMenu_", "friendsMenuItem_", "friendsTabPressed:", 240),
        tab("followersMenu_", "followersMenuItem_", "followersTabPressed:", 395),
        tab("needyMenu_", "needyTabMenuItem", "needyTabPressed:", 550,
            [sprite(None, "help_required.png", [75, 25])]),
        label("latestHelperMenuLabel_", "HELPERS", 20, [85, TAB_Y], 140, WHITE),
        label("friendsMenuLabel_", "FRIENDS", 20, [240, TAB_Y], 140, WHITE),
        label("followersMenuLabel_", "FOLLOWERS", 20, [395, TAB_Y], 140, WHITE),
    ]}
    # Right of the HUD's social button, along the bottom of the screen.
    background = sprite("socialBackground", "Social/panel_bg.png", [540, 10], children=[
        {"class": "Node", "properties": {"position": [15, 12], "size": [810, 160]}, "member": "tableNode_"},
        label("noRecordLabel", "", 22, [420, 92], 700, visible=False, height=60),
        tabs,
        sprite("notificationSp_", "HUD/count_bubble.png", [465, 244], visible=False,
               children=[label("notificationLabel_", "0", 16, [15, 15], 30, WHITE, visible=False)]),
        menu("fbButtonMenu_", [
            item("facebookConnectMenuItem_", "Social/connect_button.png", "Social/connect_button_pressed.png",
                 [655, TAB_Y]),
            item(None, "Social/invite_button.png", "Social/invite_button_pressed.png", [755, TAB_Y], "fbPressed:",
                 children=[label(None, "Invite", 20, [70, 25], 130, WHITE)]),
        ]),
    ])
    background["properties"]["anchor"] = [0.5, 0]
    background["keyframes"] = {"socialSlideOut": {"position": [[0, [540, 10]], [0.3, [540, -280]]]}}
    return {"root": {"class": "TKSocialScene", "properties": {"position": [0, 0]}, "children": [background]},
            "timelines": [{"name": "socialSlideOut", "duration": 0.3}]}


def row():
    background = sprite("cellBGSp_", "Social/cell_bg.png", [72.5, 77.5], children=[
        sprite("userSprite_", "userDefaultDP.png", [70, 90]),
        label("userLabel_", "", 17, [70, 44], 130, height=24),
        label("helplbl_", "", 12, [70, 18], 130, visible=False, height=20),
        sprite("LevelXpImg", "xpStar.png", [22, 128], visible=False),
        label("levelLabel", "", 14, [22, 128], 36, WHITE, visible=False),
        sprite("fbIcon_", "Social/fb_icon.png", [118, 128], visible=False),
        sprite("notificationSp_", "Social/new_badge.png", [32, 128], visible=False,
               children=[label("notificationLabel_", "", 12, [25, 12], 48, WHITE)]),
        menu("mainMenu_", [
            item("readMessageMenuItem_", "Social/read_message.png", "Social/read_message_pressed.png", [114, 70],
                 "readMessagePressed"),
            item("writeMessageMenuItem_", "Social/write_message.png", "Social/write_message_pressed.png", [114, 70],
                 "writeMessagePressed"),
        ], visible=False),
        sprite("socialCountBubbleIcon", "HUD/count_bubble.png", [130, 86], visible=False,
               children=[label("unreadCountLbl_", "", 14, [15, 15], 30, WHITE)]),
    ])
    return {"root": {"class": "TKSocialItemCell", "properties": {"position": [0, 0], "size": [145, 155]},
                     "children": [background]}}


def main(argv):
    resources = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources")
    write_pictures(resources, PICTURES, level=9)
    write_documents(resources, {"TKSocialScene.ccbi": panel(), "TKSocialItemCell.ccbi": row()})


if __name__ == "__main__":
    main(sys.argv)
