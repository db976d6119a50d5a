#!/usr/bin/env python3
"""Writes the invite screens' layout documents (the invite hub, the two code popups, the invitation
acceptance popup, the invite alert and the older invite layer) and their plain flat-coloured
pictures under Resources/."""
import os
import sys

import layoutnodes
from layoutnodes import BROWN, WHITE, menu, node, sprite, write_documents, write_pictures

DARK = [90, 50, 20, 255]

PICTURES = {
    "Invite/code_field.png": (340, 75, [255, 250, 235, 255], DARK),
    "Invite/field_icon.png": (40, 40, [250, 210, 60, 255], DARK),
    "Invite/call_out.png": (220, 70, [255, 255, 200, 255], [230, 120, 30, 255]),
    "Invite/button_disabled.png": (200, 64, [170, 170, 170, 255], DARK),
    "Invite/sms_button.png": (180, 90, [90, 180, 70, 255], DARK),
    "Invite/sms_button_pressed.png": (180, 90, [60, 140, 50, 255], DARK),
    "Invite/email_button.png": (180, 90, [70, 150, 220, 255], DARK),
    "Invite/email_button_pressed.png": (180, 90, [50, 110, 180, 255], DARK),
    "Invite/fb_button.png": (180, 90, [60, 80, 160, 255], DARK),
    "Invite/fb_button_pressed.png": (180, 90, [40, 55, 120, 255], DARK),
    "Invite/code_strip.png": (600, 60, [255, 236, 170, 255], DARK),
    "Invite/channel_panel.png": (560, 300, [235, 220, 190, 255], DARK),
}


def label(member, text, size, position, width, colour=BROWN, height=0):
    return layoutnodes.label(member, text, size, position, width, colour, height=height)


# The invite screens' items name their selector before the disabled picture.
def item(member, normal, selected, position, selector, disabled=None, enabled=True):
    properties = {"normal": normal, "selected": selected, "position": position, "selector": selector}
    if disabled:
        properties["disabled"] = disabled
    if not enabled:
        properties["enabled"] = False
    return node("MenuItemImage", properties, member)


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
                        children=[sprite(None, "Invite/code_field.png", [385, 220])])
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
    field = sprite("acceptInviteBg_", "Popups/popup_bg.png", [480, 320], children=[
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


def hub():
    channels = [("sms", "smsButtonPressed:", 240), ("email", "emailButtonPressed:", 480),
                ("fb", "facebookButtonPressed:", 720)]
    items = [item(None, "Invite/%s_button.png" % name, "Invite/%s_button_pressed.png" % name, [x, 260], selector)
             for name, selector, x in channels]
    items += [item(None, "Popups/button.png", "Popups/button_pressed.png", [340, 130], "inviteCodeButtonPressed:"),
              item(None, "Popups/button.png", "Popups/button_pressed.png", [620, 130], "importFriendButtonPressed:"),
              close_item()]
    return root("TKInviteFriendsPopUp", [
        sprite(None, "Popups/screen_shade.png", [480, 320]),
        sprite("backgroundSprite_", "Popups/popup_bg.png", [480, 320]),
        label("titleLabel_", "Invite friends", 34, [480, 540], 600, height=50),
        label("addFriendsLabel_", "Invite friends", 26, [480, 485], 600, height=40),
        sprite(None, "Invite/code_strip.png", [480, 420]),
        label("myInviteCodeLabel_", "My code", 37, [480, 420], 580, height=56),
        label("sendInviteLabel_", "Send an invite", 24, [480, 345], 600, height=36),
        menu("buttonsMenu_", items),
        label("smsButtonLabel_", "SMS", 24, [240, 260], 170, WHITE),
        label("emailButtonLabel_", "E-mail", 24, [480, 260], 170, WHITE),
        label("fbButtonLabel_", "Facebook", 24, [720, 260], 170, WHITE),
        label("inviteCodeButtonLabel_", "Invite code", 22, [340, 130], 190, WHITE),
        label("importFriendButtonLabel_", "Import", 22, [620, 130], 190, WHITE),
    ])


def import_popup():
    # The code field goes into the background at (385, 220), over its frame.
    background = sprite("backgroundSprite_", "Popups/popup_bg.png", [480, 320],
                        children=[sprite(None, "Invite/code_field.png", [385, 220])])
    return root("TKInviteCodeFriendsPopUp", [
        sprite(None, "Popups/screen_shade.png", [480, 320]),
        background,
        label("titleLabel_", "Invite friends", 34, [480, 540], 600, height=50),
        label("inviteCodeBodyTextLabel_", "", 24, [480, 440], 640, height=110),
        menu("buttonsMenu_", [close_item(), accept_item("acceptButton", [480, 150], False)]),
        label("acceptButtonLabel_", "Enter", 26, [480, 150], 190, WHITE),
    ])


def label_style(member, text, size, position, width):
    inner = label("label_", text, size, [0, 0], width, height=50)
    return {"class": "TKLabelStyle", "member": member, "documentRoot": True, "properties": {"position": position},
            "children": [inner]}


def invite_layer():
    channels = [("email", "sendViaEmail:", "sendViaMailBtn_", 330), ("sms", "sendViaSms:", "sendViaSmsBtn_", 480),
                ("fb", "inviteViaFb:", None, 630)]
    channel_items = [item(member, "Invite/%s_button.png" % name, "Invite/%s_button_pressed.png" % name, [x, 300],
                          selector) for name, selector, member, x in channels]
    channel_items.append(item(None, "Popups/cross.png", "Popups/cross_pressed.png", [730, 430],
                              "closeControlLayerClicked:"))
    panel = {"class": "Layer", "member": "controlLayer_", "properties": {"position": [0, 0]}, "children": [
        sprite(None, "Invite/channel_panel.png", [480, 320]),
        menu("controlMenu_", channel_items),
        label(None, "E-mail", 22, [330, 300], 170, WHITE),
        label(None, "SMS", 22, [480, 300], 170, WHITE),
        label(None, "Facebook", 22, [630, 300], 170, WHITE),
    ]}
    return root("TKInviteLayer", [
        sprite("backgroundSp_", "Popups/screen_shade.png", [480, 320]),
        sprite(None, "Popups/popup_bg.png", [480, 320]),
        label_style("titleTextLabel", "Invite", 34, [480, 540], 600),
        menu("buttonsMenu", [
            item("inviteNewButton_", "Popups/button.png", "Popups/button_pressed.png", [360, 150], "inviteNewClicked:"),
            item("acceptButton_", "Popups/button_red.png", "Popups/button_red_pressed.png", [600, 150],
                 "acceptClicked:"),
            close_item("closePopUpClicked:"),
        ]),
        label(None, "Invite new", 24, [360, 150], 190, WHITE),
        label(None, "Accept", 24, [600, 150], 190, WHITE),
        panel,
    ])


def main(argv):
    resources = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources")
    write_pictures(resources, PICTURES, level=9)
    write_documents(resources, {
        "TKInviteFriendsFarmPopUp.ccbi": code_popup(), "TKInvitationAcceptPopUp.ccbi": acceptance_popup(),
        "TKInviteFriendsAlertPopup.ccbi": alert(), "TKInviteFriendsPopUp.ccbi": hub(),
        "TKInviteCodeFriendsPopUp.ccbi": import_popup(), "TKInviteLayer.ccbi": invite_layer()})


if __name__ == "__main__":
    main(sys.argv)
