#!/usr/bin/env python3
"""Writes the gift layout documents (the opening picture of an opened box, the animated gift box, the
gift catalogue and its two popups) and their plain flat-coloured pictures under Resources/."""
import os
import sys

import layoutnodes
from layoutnodes import BROWN, WHITE, write_documents, write_pictures

PICTURES = {
    "Gifts/gift_glow.png": (260, 260, [250, 220, 120, 160]),
    "Gifts/gift_item_frame.png": (120, 120, [255, 250, 235, 255]),
    "Gifts/gift_box_body.png": (64, 52, [200, 60, 80, 255]),
    "Gifts/gift_box_lid.png": (72, 18, [230, 90, 110, 255]),
    "Gifts/gift_box_ribbon.png": (12, 70, [250, 210, 60, 255]),
    "Gifts/catalogue_bg.png": (960, 640, [236, 214, 170, 255]),
    "Gifts/gift_card.png": (320, 420, [255, 246, 226, 255]),
    "Gifts/gift_card_icon.png": (130, 100, [214, 70, 96, 255]),
    "Gifts/voucher_icon.png": (44, 30, [60, 150, 90, 255]),
    "Gifts/arrow_left.png": (64, 96, [190, 120, 40, 255]),
    "Gifts/arrow_left_pressed.png": (64, 96, [150, 90, 30, 255]),
    "Gifts/arrow_right.png": (64, 96, [190, 120, 40, 255]),
    "Gifts/arrow_right_pressed.png": (64, 96, [150, 90, 30, 255]),
    "Gifts/confirm_panel.png": (560, 380, [250, 240, 220, 255]),
    "Gifts/received_panel.png": (520, 360, [226, 244, 232, 255]),
}

def sprite(frame, position, member=None, **extra):
    return layoutnodes.sprite(member, frame, position, **extra)


def label(member, text, size, position, width=240, colour=BROWN, align="center"):
    anchor = {"right": [1, 0.5], "left": [0, 0.5]}.get(align)
    extra = {"anchor": anchor} if anchor else {}
    return layoutnodes.label(member, text, size, position, width, colour, align=align, member_first=True, **extra)


def button(picture, position, selector):
    return layoutnodes.button(None, picture + ".png", picture + "_pressed.png", position, selector)


def menu(member, items):
    return layoutnodes.menu(member, items, member_first=True)


# Card roots stand on the catalogue's background, which lies at the screen's origin: the card
# areas that taps are tested against are the roots' rectangles (position and size) on it.
CARD_SIZE = [320, 420]
CARDS = [("", [130, 110]), ("R", [510, 110])]


def card(suffix, position):
    children = [sprite("Gifts/gift_card.png", [160, 210]),
                label("giftCardTitleLbl" + suffix + "_", "Gift", 30, [160, 392]),
                label("pageTitleLbl" + suffix + "_", "- 1 -", 22, [160, 356]),
                sprite("Gifts/gift_card_icon.png", [160, 286], member="giftIcon" + suffix + "_"),
                label("giftTitleLbl" + suffix + "_", "Gift", 20, [160, 214], 290),
                sprite("gem_icon_medium.png", [130, 176]),
                label("gemsCountLbl" + suffix + "_", "0", 22, [156, 176], 80, align="left"),
                label("containsLabel" + suffix + "_", "Contains", 20, [150, 124], 140, align="right"),
                sprite("mock_resource_icon.png", [200, 124], scale=0.5, member="containIcon" + suffix + "_"),
                sprite("Gifts/voucher_icon.png", [110, 50]),
                label("cardInventoryCountLbl" + suffix + "_", "0", 24, [180, 50], 60, align="right"),
                label("cardRequiredCountLbl" + suffix + "_", "/0", 24, [180, 50], 60, align="left")]
    return {"class": "Node", "member": ("leftNode_" if not suffix else "rightNode_"),
            "properties": {"position": position, "size": CARD_SIZE}, "children": children}


def catalogue():
    arrows = [button("Gifts/arrow_left", [60, 320], "backWardAction:"),
              button("Gifts/arrow_right", [900, 320], "forWardAction:")]
    background = sprite("Gifts/catalogue_bg.png", [0, 0], anchor=[0, 0], member="bgSprite_")
    background["children"] = [card(suffix, position) for suffix, position in CARDS]
    background["children"].append(label("noRecordLabel_", "No gifts on offer right now", 28, [480, 320], 600))
    children = [background, label(None, "Gift Catalogue", 34, [480, 580], 500),
                menu("buttonMenu_", arrows),
                menu("closeMenu_", [button("Popups/cross", [910, 590], "closeButtonPressed:")])]
    return {"root": {"class": "TKGiftPaperLayer", "properties": {"position": [0, 0]}, "children": children}}


def confirmation():
    panel = sprite("Gifts/confirm_panel.png", [480, 320], member="bgSprite_")
    items = [button("Popups/button", [480, 200], "purchasePressed:"),
             button("Popups/cross", [740, 490], "crossPressed:")]
    children = [sprite("Popups/screen_shade.png", [480, 320]), panel,
                label("pageTitleLbl_", "Confirm your gift", 30, [480, 470], 420),
                label("giftDescriptionLbl_", "Gift", 22, [480, 390], 460),
                sprite("Gifts/voucher_icon.png", [440, 300]),
                label("giftCardCountLbl_", "0", 28, [480, 300], 80, align="left"),
                menu("mainMenu_", items),
                label("purchaseTitleLbl_", "Buy", 24, [480, 200], 200, WHITE)]
    return {"root": {"class": "TKGiftConfirmationPopUp", "properties": {"position": [0, 0]}, "children": children}}


def received():
    panel = sprite("Gifts/received_panel.png", [480, 320], member="bgSprite_")
    items = [button("Popups/button", [480, 190], "okPressed:"),
             button("Popups/cross", [720, 480], "crossPressed:")]
    children = [sprite("Popups/screen_shade.png", [480, 320]), panel,
                label("pageTitleLbl_", "Gift cards!", 30, [480, 460], 400),
                label("receivedTextLbl_", "Your friends sent you gift cards", 22, [480, 390], 440),
                sprite("Gifts/voucher_icon.png", [440, 300]),
                label("giftCardCountLbl_", "0", 30, [480, 300], 80, align="left"),
                menu("mainMenu_", items),
                label("okTitleLbl_", "OK", 24, [480, 190], 200, WHITE)]
    return {"root": {"class": "TKGiftReceivedPopUp", "properties": {"position": [0, 0]}, "children": children}}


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
    write_pictures(out, PICTURES)
    write_documents(out, {"TKGiftBoxAnimation.ccbi": opening_picture(), "TKGiftBox.ccbi": gift_box(),
                          "TKGiftPaperLayer.ccbi": catalogue(), "TKGiftConfirmationPopUp.ccbi": confirmation(),
                          "TKGiftReceivedPopUp.ccbi": received()})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
