#!/usr/bin/env python3
"""Writes the walking characters' layout documents (the walking figure, the postman figure and the
four roadside customers) and their plain flat-coloured pictures under Resources/."""
import os
import sys

from layoutnodes import button, sprite, write_documents, write_pictures

PICTURES = {
    "Walkers/walker_body.png": (60, 96, [70, 110, 190, 255]),
    "Walkers/walker_touch.png": (70, 100, [255, 255, 255, 1]),
    "Walkers/postman_body.png": (60, 100, [40, 70, 150, 255]),
    "Walkers/postman_package.png": (34, 28, [190, 140, 70, 255]),
    "Walkers/customer_touch.png": (70, 100, [255, 255, 255, 1]),
}
CUSTOMER_COLOURS = [[200, 80, 60, 255], [90, 160, 70, 255], [220, 170, 40, 255], [150, 80, 170, 255]]
for n, colour in enumerate(CUSTOMER_COLOURS):
    PICTURES["Walkers/customer%d_body.png" % n] = (56, 92, colour)


def touch_menu(menu_member, item_member, picture, selector):
    # The figures' menus name their member last.
    menu = {"class": "Menu", "properties": {"position": [0, 0]},
            "children": [button(item_member, picture, picture, [0, 48], selector, member_first=True)]}
    if menu_member:
        menu["member"] = menu_member
    return menu


def bob(name, height, duration):
    return {name: {"position": [[0, [0, 0]], [duration / 2, [0, height]], [duration, [0, 0]]]}}


def walker(body_picture="Walkers/walker_body.png", touch_picture="Walkers/walker_touch.png"):
    """The walking figure with the five timelines and the tap menu; the visitors' figures
    (tools/make_visitor_layouts.py) are this one with pictures of their own."""
    body = sprite(None, body_picture, [0, 0], anchor=[0.5, 0])
    body["keyframes"] = {}
    for name, height, duration in [("Idle", 1, 1.0), ("WalkFront", 4, 0.5), ("WalkBack", 4, 0.5)]:
        body["keyframes"].update(bob(name, height, duration))
    body["keyframes"]["Happy"] = {"scale": [[0, 1.0], [0.3, 1.15], [0.6, 1.0]]}
    body["keyframes"]["Sad"] = {"rotation": [[0, 0], [0.3, -8], [0.6, 0]]}
    children = [body, touch_menu("walkTouchMenu_", "walkMenu_", touch_picture, "walkPressed:")]
    timelines = [{"name": "Idle", "duration": 1.0}, {"name": "Happy", "duration": 0.6},
                 {"name": "Sad", "duration": 0.6}, {"name": "WalkFront", "duration": 0.5},
                 {"name": "WalkBack", "duration": 0.5}]
    return {"root": {"class": "TKWalkAnimationUI", "properties": {"size": [70, 100], "anchor": [0.5, 0]},
                     "children": children},
            "timelines": timelines}


def postman():
    body = sprite(None, "Walkers/postman_body.png", [0, 0], anchor=[0.5, 0])
    body["keyframes"] = bob("WalkBack", 4, 0.5)
    package = sprite(None, "Walkers/postman_package.png", [22, 50])
    # The package goes down to the ground beside him and is gone when the box shows.
    package["keyframes"] = {"PutPackageDown": {"position": [[0, [22, 50]], [0.8, [30, 6]]],
                                               "visible": [[0, True], [1.0, False]]},
                            "WalkBack": {"visible": [[0, True]]}}
    return {"root": {"class": "TKPostMan", "properties": {"position": [0, 0]}, "children": [body, package]},
            "timelines": [{"name": "WalkBack", "duration": 0.5}, {"name": "PutPackageDown", "duration": 1.0}]}


def customer(n):
    body = sprite(None, "Walkers/customer%d_body.png" % n, [0, 0], anchor=[0.5, 0])
    body["keyframes"] = bob("2", 2, 1.0)
    item = touch_menu(None, "avatarButton_", "Walkers/customer_touch.png", "customerClicked:")
    return {"root": {"class": "TKCustomerAnimationUI", "properties": {"size": [70, 100], "anchor": [0.5, 0]},
                     "children": [body, item]},
            "timelines": [{"name": "2", "duration": 1.0}]}


def main(out):
    write_pictures(out, PICTURES)
    docs = {"TKWalkAnimationUI.ccbi": walker(), "TKPostManUI.ccbi": postman()}
    for n in range(len(CUSTOMER_COLOURS)):
        docs["customer%d.ccbi" % n] = customer(n)
    write_documents(out, docs)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
