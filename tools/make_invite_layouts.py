#!/usr/bin/env python3
"""Writes the invite popups' layout documents (the code popup, the invitation acceptance popup and
the invite alert) and their plain flat-coloured pictures under Resources/."""
import json
import os
import sys
import flatpng

FONT = "Arial Rounded MT Bold.ttf"
BROWN = [102, 53, 0]
WHITE = [255, 255, 255]
DARK = [90, 50, 20, 255]


def png(width, height, fill, border=None):
    return flatpng.png(width, height, fill, border, 9)

PICTURES = {
    "Invite/code_field.png": (340, 75, [255, 250, 235, 255], DARK),
    "Invite/field_icon.png": (40, 40, [250, 210, 60, 255], DARK),
    "Invite/call_out.png": (220, 70, [255, 255, 200, 255], [230, 120, 30, 255]),
    "Invite/button_disabled.png": (200, 64, [170, 170, 170, 255], DARK),
}


def label(member, text, size, position, width, colour=BROWN, height=0):
    node = {"class": "LabelTTF", "properties": {"text": text, "font": FONT, "fontSize": size, "color": colour,
                                                "position": position, "hAlign": "center", "vAlign": "center",
                                                "dimensions": [width, height]}}
    if member:
        node["member"] = member
    return node


def sprite(member, frame, position, children=None, visible=True):
    node = {"class": "Sprite", "properties": {"frame": frame, "position": position}}
    if not visible:
        node["properties"]["visible"] = False
    if member:
        node["member"] = member
    if children:
        node["children"] = children
    return node


def item(member, normal, selected, position, selector, disabled=None, enabled=True):
    properties = {"normal": normal, "selected": selected, "position": position, "selector": selector}
    if disabled:
        properties["disabled"] = disabled
    if not enabled:
        properties["enabled"] = False
    node = {"class": "MenuItemImage", "properties": properties}
    if member:
        node["member"] = member
    return node


def menu(member, items):
    return {"class": "Menu", "properties": {"position": [0, 0]}, "member": member, "children": items}


def close_item(selector="closeButtonPressed:"):
    return item(None, "Popups/cross.png", "Popups/cross_pressed.png", [830, 550], selector)


def accept_item(member, position, enabled):
    return item(member, "Popups/button.png", "Popups/button_pressed.png", position, "acceptButtonPressed:",
                "Invite/button_disabled.png", enabled)


def root(cls, children):
    return {"root": {"class": cls, "properties": {"position": [0, 0]}, "children": children}}


def code_popup():
    # The code field goes into the background at (385, 220), over its frame.
    background = sprite("backgroundSprite_", "Popups/popup_bg.png", [480, 320],
                        [sprite(None, "Invite/code_field.png", [385, 220])])
    return root("TKInviteFriendsFarmPopUp", [
        sprite(None, "Popups/screen_shade.png", [480, 320]),
        background,
        label("titleLabel_", "Invite friends", 34, [480, 540], 600, height=50),
        label("inviteCodeBodyTextLabel_", "", 24, [480, 455], 640, height=80),
        label("inviteCodeDewfieldLabel_", "", 20, [480, 385], 640, height=50),
        menu("buttonsMenu_", [close_item(), accept_item("acceptButton", [480, 150], False)]),
        label("acceptButtonLabel_", "Accept", 26, [480, 150], 190, WHITE),
    ])


def acceptance_popup():
    # The field sits on "acceptInviteBg_" right of the icon that places it.
    field = sprite("acceptInviteBg_", "Popups/popup_bg.png", [480, 320], [
        sprite(None, "Invite/code_field.png", [395, 250]),
        sprite("inputFieldIcon_", "Invite/field_icon.png", [385, 250]),
    ])
    return root("TKInvitationAcceptPopUp", [
        sprite("backgroundSprite_", "Popups/screen_shade.png", [480, 320]),
        field,
        label("titleLabel_", "Invite code", 34, [480, 540], 600, height=50),
        label("descLabel_", "", 22, [480, 470], 640, height=60),
        label("inviteLabel_", "", 22, [480, 410], 640, height=40),
        sprite("calOutSp_", "Invite/call_out.png", [480, 320]),
        menu("buttonsMenu_", [
            close_item(),
            item("skipButton_", "Popups/button_red.png", "Popups/button_red_pressed.png", [360, 140],
                 "skipButtonPressed:"),
            accept_item("acceptButton_", [600, 140], True),
        ]),
        label("skipButtonLabel_", "Skip", 26, [360, 140], 190, WHITE),
        label("acceptButtonLabel_", "Accept", 26, [600, 140], 190, WHITE),
    ])


def alert():
    return root("TKInviteFriendsAlertPopup", [
        sprite("BackgroundSp_", "Popups/screen_shade.png", [480, 320]),
        sprite(None, "Popups/popup_bg.png", [480, 320]),
        label("titleLabel", "Title", 34, [480, 530], 600, height=50),
        label("messageLabel_", "Message", 26, [480, 360], 620, height=220),
        menu("buttonsMenu_", [item("closeButton_", "Popups/button.png", "Popups/button_pressed.png", [480, 130],
                                   "closeButtonPressed:")]),
        label("okButtonLabel", "OK", 26, [480, 130], 190, WHITE),
    ])


def main(argv):
    resources = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources")
    for name, (width, height, fill, border) in PICTURES.items():
        path = os.path.join(resources, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png(width, height, fill, border))
    documents = {"TKInviteFriendsFarmPopUp.ccbi": code_popup(), "TKInvitationAcceptPopUp.ccbi": acceptance_popup(),
                 "TKInviteFriendsAlertPopup.ccbi": alert()}
    for name, document in documents.items():
        with open(os.path.join(resources, name), "w") as out:
            json.dump(document, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main(sys.argv)
