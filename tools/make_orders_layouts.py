#!/usr/bin/env python3
"""Writes the truck orders' layout documents (popup, order card, product bubble, farm board,
delivery truck) and their plain flat-coloured pictures under Resources/."""
import functools
import os
import sys

import layoutnodes
from layoutnodes import WHITE, button, sprite, write_documents, write_pictures

label = functools.partial(layoutnodes.label, member_first=True)


PICTURES = {
    "Orders/orders_panel.png": (900, 560, [236, 214, 170, 255]),
    "Orders/order_card.png": (140, 140, [250, 244, 222, 255]),
    "Orders/order_card_waiting.png": (140, 140, [170, 170, 170, 255]),
    "Orders/order_card_frame.png": (150, 150, [255, 200, 40, 160]),
    "Orders/order_bubble.png": (84, 84, [255, 255, 255, 255]),
    "Orders/orders_products_bg.png": (300, 230, [222, 196, 150, 255]),
    "Orders/orders_board.png": (128, 134, [140, 90, 40, 255]),
    "Orders/order_page.png": (34, 28, [250, 250, 240, 255]),
    "Orders/order_page_done.png": (34, 28, [120, 220, 90, 255]),
    "Orders/truck_body.png": (100, 56, [200, 40, 40, 255]),
    "Orders/truck_cabin.png": (36, 40, [240, 240, 240, 255]),
    "Orders/truck_wheel.png": (18, 18, [40, 40, 40, 255]),
    "Orders/truck_boxes.png": (56, 26, [190, 140, 70, 255]),
    "Orders/truck_sack.png": (22, 24, [230, 200, 60, 255]),
}


def popup():
    ship = button("shipMenuBtn_", "Popups/button.png", "Popups/button_pressed.png", [710, 110], "shipButtonPressed:")
    ship["keyframes"] = {"HighlightShipButton": {"scale": [[0, 1.0], [0.3, 1.1], [0.6, 1.0]]},
                         "stopShipButtonAnimation": {"scale": [[0, 1.0], [0.1, 1.0]]}}
    menu = {"class": "Menu", "member": "orderMenu_", "properties": {"position": [0, 0]}, "children": [
        ship,
        button("deleteMenuBtn_", "Popups/button_red.png", "Popups/button_red_pressed.png", [560, 110],
               "deleteButtonPressed:"),
        button("speedUpBtn_", "Popups/button.png", "Popups/button_pressed.png", [710, 180], "speedUpButtonPressed:",
               visible=False),
        button("newsBtn_", "Popups/button.png", "Popups/button_pressed.png", [200, 50], "newsButtonPressed:"),
        button("crossMenuItem_", "Popups/cross.png", "Popups/cross_pressed.png", [910, 590], "crossButtonPressed:"),
    ]}
    # The products' ground lies on the panel, under the bubbles the popup adds to the panel.
    panel = sprite("backgroundSprite_", "Orders/orders_panel.png", [480, 320])
    panel["children"] = [sprite("orderItemsBgSprite_", "Orders/orders_products_bg.png", [710, 260])]
    children = [
        sprite(None, "Popups/screen_shade.png", [480, 320]),
        panel,
        label("titleLbl_", "Orders", 34, [480, 580], 500),
        label("noOrderLbl_", "No order available", 28, [480, 320], 500, visible=False),
        label("orderFromLbl_", "Order from", 24, [740, 470], 300),
        label("orderItemsLbl_", "Select an order", 22, [740, 420], 300),
        sprite("coinIcon_", "coin_icon_small.png", [660, 440]),
        label("coinsCountLbl_", "0", 22, [700, 440], 60),
        sprite("xpIcon_", "xpStar.png", [780, 440], scale=0.6),
        label("XPsCountLbl_", "0", 22, [820, 440], 60),
        sprite("gem_", "gem_icon_small.png", [660, 180], visible=False),
        label("speedUpCostLbl_", "0", 22, [690, 180], 60, colour=WHITE, visible=False),
        label("getNowLbl_", "Get now", 22, [740, 180], 120, colour=WHITE, visible=False),
        menu,
        label("newsBtnLbl_", "News", 22, [200, 50], 160, colour=WHITE),
    ]
    return {"root": {"class": "TKOrdersPopup", "properties": {"position": [0, 0]}, "children": children},
            "timelines": [{"name": "HighlightShipButton", "duration": 0.6},
                          {"name": "stopShipButtonAnimation", "duration": 0.1}]}


def card():
    page = sprite("page_", "Orders/order_card.png", [70, 70])
    page["keyframes"] = {"newOrder": {"scale": [[0, 0.2], [0.4, 1.0]]},
                         "pageClicked": {"scale": [[0, 1.0], [0.1, 1.08], [0.2, 1.0]]},
                         "shipOrder": {"opacity": [[0, 255], [0.3, 0], [0.5, 255]]}}
    children = [
        sprite("orderItemBgFrame_", "Orders/order_card_frame.png", [70, 70], visible=False),
        page,
        sprite("orderItemDisabledSprite_", "Orders/order_card_waiting.png", [70, 70], visible=False),
        sprite("coinIcon_", "coin_icon_small.png", [35, 45]),
        label("coinsCountLbl_", "0", 20, [35, 22], 60),
        sprite("xpIcon_", "xpStar.png", [105, 45], scale=0.6),
        label("XPsCountLbl_", "0", 20, [105, 22], 60),
        label("timeLeft_", "", 20, [70, 70], 130, visible=False),
        sprite("orderCompleteTick_", "Popups/tick.png", [110, 110], visible=False, scale=0.5),
        {"class": "TKBubbleAnimationLayer", "member": "parent_", "properties": {"size": [140, 140]}},
    ]
    return {"root": {"class": "TKOrderItemMenuCell", "properties": {"size": [140, 140], "anchor": [0.5, 0.5]},
                     "children": children},
            "timelines": [{"name": "newOrder", "duration": 0.4}, {"name": "pageClicked", "duration": 0.2},
                          {"name": "shipOrder", "duration": 0.5}]}


def bubble():
    children = [
        sprite(None, "Orders/order_bubble.png", [42, 50]),
        sprite("orderItemImage_", "mock_resource_icon.png", [42, 56]),
        label("orderItemsAvailableCountLabel_", "0", 20, [30, 12], 50),
        label("orderItemsCountLbl_", "/0", 20, [60, 12], 50),
        sprite("orderItemCompleteTick_", "Popups/tick.png", [72, 80], visible=False, scale=0.4),
        {"class": "TKBubbleAnimationLayer", "member": "parent_", "properties": {"size": [84, 100]}},
    ]
    return {"root": {"class": "TKOrderItem", "properties": {"size": [84, 100], "anchor": [0.5, 0.5]},
                     "children": children}}


def board():
    # The board node's anchor is (0, 0.5) and the featured object holds it at its cell: with the
    # node 128 x 134, the cell is at (0, 67) of the node, and the board stands centred above it,
    # over the picture that taps test. The board sprite lies below the pages; the pages show once
    # the board draws its orders.
    children = [
        {"class": "Node", "member": "mainNode_", "properties": {"position": [0, 67]}},
        sprite("orderBoardSprite_", "Orders/orders_board.png", [0, 134], zOrder=-1),
    ]
    for t in range(1, 10):
        i, j = (t - 1) // 3, (t - 1) % 3
        at = [-40 + 40 * j, 172 - 35 * i]
        children.append(sprite("orderPage%d_" % t, "Orders/order_page.png", at, visible=False))
        children.append(sprite("orderPageCompleted%d_" % t, "Orders/order_page_done.png", at, visible=False))
    # The completed pages come after all the plain ones in the members' order.
    pages = [c for c in children if c.get("member", "").startswith("orderPage") and "Completed" not in c["member"]]
    done = [c for c in children if "Completed" in c.get("member", "")]
    return {"root": {"class": "TKOrdersBoard", "properties": {"size": [128, 134]},
                     "children": children[:1] + pages + children[1:2] + done}}


def truck():
    # The truck node stands at the parking spot's cell; its picture rises above it. The content
    # node's box is the tap area (centred on the node horizontally) and the culling size.
    wheels = []
    for x in (30, -30):
        wheel = sprite(None, "Orders/truck_wheel.png", [x, 9])
        wheel["keyframes"] = {
            "Deliver_Order": {"rotation": [[0, 0], [1.0, 360]]},
            "Returning": {"rotation": [[0, 0], [1.0, 360]]},
            "Turn_During_Order": {"rotation": [[0, 0], [0.8, 180]]},
            "Turn_During_Returning": {"rotation": [[0, 0], [0.8, 180]]},
        }
        wheels.append(wheel)
    body = sprite(None, "Orders/truck_body.png", [-10, 38])
    body["keyframes"] = {
        "Deliver_Order": {"position": [[0, [-10, 38]], [0.5, [-10, 40]], [1.0, [-10, 38]]]},
        "Returning": {"position": [[0, [-10, 38]], [0.5, [-10, 40]], [1.0, [-10, 38]]]},
        "Idle": {"position": [[0, [-10, 38]], [0.5, [-10, 39]], [1.0, [-10, 38]]]},
        "Returning_idle": {"position": [[0, [-10, 38]], [0.5, [-10, 39]], [1.0, [-10, 38]]]},
    }
    main = {"class": "Node", "member": "mainNode_", "properties": {"position": [0, 0]}, "children": [
        body,
        sprite(None, "Orders/truck_cabin.png", [58, 30]),
        sprite("boxes_", "Orders/truck_boxes.png", [-15, 79], visible=False),
        sprite("coinsSack1_", "Orders/truck_sack.png", [-30, 78], visible=False),
        sprite("coinsSack2_", "Orders/truck_sack.png", [0, 78], visible=False),
    ] + wheels}
    content = {"class": "Node", "member": "contentNode_",
               "properties": {"position": [0, 45], "size": [130, 90], "anchor": [0.5, 0.5]}}
    return {"root": {"class": "TKOrderTruck", "properties": {"position": [0, 0]}, "children": [content, main]},
            "timelines": [{"name": "Deliver_Order", "duration": 1.0}, {"name": "Turn_During_Order", "duration": 0.8},
                          {"name": "Returning", "duration": 1.0}, {"name": "Turn_During_Returning", "duration": 0.8},
                          {"name": "Idle", "duration": 1.0}, {"name": "Returning_idle", "duration": 1.0}]}


def main(out):
    write_pictures(out, PICTURES)
    write_documents(out, {"TKOrdersPopup.ccbi": popup(), "TKOrderItemMenuCell.ccbi": card(),
                          "TKOrderItem.ccbi": bubble(), "orders_board.ccbi": board(), "TKOrderTruck.ccbi": truck()})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
