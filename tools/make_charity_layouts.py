#!/usr/bin/env python3
"""Writes the charity popups' layout documents (donations, learn-more page, thank-you) and their
plain flat-coloured pictures under Resources/."""
import functools
import os
import sys

import layoutnodes
from layoutnodes import WHITE, sprite, write_documents, write_pictures

BLUE = [20, 110, 190]
label = functools.partial(layoutnodes.label, member_first=True)


PICTURES = {
    "Charity/donations_panel.png": (900, 580, [214, 236, 248, 255]),
    "Charity/decoration_frame.png": (150, 150, [250, 250, 240, 255]),
    "Charity/donate_button.png": (160, 56, [255, 214, 40, 255]),
    "Charity/donate_button_pressed.png": (160, 56, [220, 170, 20, 255]),
    "Charity/bundle_panel.png": (190, 330, [120, 196, 235, 255]),
    "Charity/bundle_button.png": (170, 70, [255, 170, 40, 255]),
    "Charity/bundle_button_pressed.png": (170, 70, [215, 130, 20, 255]),
    "Charity/learn_button.png": (240, 56, [20, 110, 190, 255]),
    "Charity/learn_button_pressed.png": (240, 56, [10, 80, 150, 255]),
    "Charity/thank_you_panel.png": (720, 480, [236, 246, 252, 255]),
    "Charity/thank_you_picture.png": (170, 170, [90, 170, 220, 255]),
    "Charity/share_button.png": (220, 64, [59, 89, 152, 255]),
    "Charity/share_button_pressed.png": (220, 64, [40, 64, 120, 255]),
}


def button(member, picture, position, selector):
    return layoutnodes.button(member, picture + ".png", picture + "_pressed.png", position, selector)


def menu(member, items):
    return layoutnodes.menu(member, items, member_first=True)


def cross(member, position):
    return button(member, "Popups/cross", position, "closePopUpClicked:")


# The three decorations stand in columns; the bundle has its own panel on the right.
COLUMNS = [
    ("firstDonate_", "firstDonate:", "floor_fountain_", "floorFountain_", "floorPrice_", "supportRecieve1_", 170),
    ("secondDonate_", "secondDonate:", "happy_duck_family_", "happyDuckFamily_", "duckPrice_", "supportRecieve2_", 380),
    ("thirdDonate_", "thirdDonate:", "marble_fountain_", "marbleFountain_", "marblePrice_", "supportRecieve3_", 590),
]


def donations():
    items = [button(c[0], "Charity/donate_button", [c[6], 190], c[1]) for c in COLUMNS]
    items += [button("bundleButton_", "Charity/bundle_button", [810, 210], "bundleDonate:"),
              button("learnButton_", "Charity/learn_button", [480, 80], "learnDonate:"),
              cross("crossButton_", [910, 590])]
    children = [sprite(None, "Popups/screen_shade.png", [480, 320]),
                sprite("backgroundImage_", "Charity/donations_panel.png", [480, 320]),
                label("titleLabel_", "charity: water", 34, [480, 580], 500, BLUE),
                label("supportCharity_", "Support charity: water", 26, [480, 530], 760),
                label("supportCharityDes1_", "Every decoration brings clean water", 18, [480, 496], 800),
                label("supportCharityDes2_", " ", 18, [480, 470], 800),
                sprite(None, "Charity/bundle_panel.png", [810, 330])]
    for c in COLUMNS:
        children.append(sprite(None, "Charity/decoration_frame.png", [c[6], 360]))
        children.append(sprite(c[2], "mock_resource_icon.png", [c[6], 360]))
        children.append(label(c[3], "Decoration", 20, [c[6], 265], 190))
        children.append(label(c[4], "$0", 22, [c[6], 236], 120))
    children.append(menu("buttonsMenu_", items))
    for c in COLUMNS:
        children.append(label(c[5], "Donate", 22, [c[6], 190], 150, WHITE))
    children += [label("bonus", "Get all three", 20, [810, 420], 170),
                 label("bundleButtontxt_", "All for $0", 20, [810, 210], 160, WHITE),
                 label("learnMore_", "Learn more", 22, [480, 80], 220, WHITE)]
    return {"root": {"class": "TKDonations", "properties": {"position": [0, 0]}, "children": children}}


def learn_more():
    children = [sprite("backgroundSprite_", "Popups/screen_shade.png", [480, 320]),
                sprite(None, "Popups/popup_bg.png", [480, 320], scale=[1.1, 1.15]),
                label("learnMoreTitleLbl_", "Learn more", 34, [480, 570], 600),
                menu("crossMenu", [cross(None, [870, 580])])]
    return {"root": {"class": "TKLearnMoreLayer", "properties": {"position": [0, 0]}, "children": children}}


def thank_you():
    items = [button("shareButton_", "Charity/share_button", [480, 150], "shareButton:"),
             cross("crossButton_", [820, 540])]
    children = [sprite(None, "Popups/screen_shade.png", [480, 320]),
                sprite("backgroundImage_", "Charity/thank_you_panel.png", [480, 320]),
                label("ThankYouTitle_", "Thank you!", 36, [480, 510], 600, WHITE),
                sprite("ethopian_boy_", "Charity/thank_you_picture.png", [290, 340]),
                label("ThankYouLabel_", "Your donation brings clean water", 20, [600, 380], 380),
                label("itemavailableLabel_", "Find your decoration in the inventory", 18, [600, 310], 380),
                menu("buttonsMenu_", items),
                label("shareBtnTxt_", "Share", 24, [480, 150], 200, WHITE)]
    return {"root": {"class": "TKThankYouDonate", "properties": {"position": [0, 0]}, "children": children}}


def main(out):
    write_pictures(out, PICTURES)
    write_documents(out, {"TKDonations.ccbi": donations(), "TKLearnMoreLayer.ccbi": learn_more(),
                          "TKThankYouDonate.ccbi": thank_you()})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
