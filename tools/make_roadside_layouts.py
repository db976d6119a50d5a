#!/usr/bin/env python3
"""Writes the roadside stall's item picker, its goods cell and the slot editor as layout documents,
with their plain flat-coloured pictures, under Resources/."""
import os
import sys

import layoutnodes
from layoutnodes import BROWN, INK, WHITE, button, sprite, write_documents, write_pictures

GREEN = [0, 128, 0]

PICTURES = {
    "RoadSide/picker_bg.png": (860, 560, [246, 226, 180, 255], [140, 90, 40, 255]),
    "RoadSide/list_bg.png": (420, 400, [250, 240, 214, 255], [180, 140, 90, 255]),
    "RoadSide/sale_bg.png": (360, 400, [236, 246, 222, 255], [120, 160, 90, 255]),
    "RoadSide/goods_cell.png": (392, 80, [255, 250, 236, 255], [210, 190, 150, 255]),
    "RoadSide/plus.png": (48, 48, [60, 170, 60, 255], [30, 100, 30, 255]),
    "RoadSide/plus_off.png": (48, 48, [170, 170, 170, 255], [110, 110, 110, 255]),
    "RoadSide/minus.png": (48, 48, [210, 90, 60, 255], [130, 50, 30, 255]),
    "RoadSide/minus_off.png": (48, 48, [170, 170, 170, 255], [110, 110, 110, 255]),
    "RoadSide/editor_bg.png": (640, 460, [246, 226, 180, 255], [140, 90, 40, 255]),
    # The invisible touch area over the editor's picture.
    "RoadSide/info_area.png": (96, 96, [255, 255, 255, 0], None),
}


def label(member, text, size, position, width=200, colour=INK, **rest):
    return layoutnodes.label(member, text, size, position, width, colour, **rest)


# The stall's menus name their member last and keep an empty item list.
def menu(member, children, kind="Menu"):
    node = {"class": kind, "properties": {"position": [0, 0]}, "children": children}
    if member:
        node["member"] = member
    return node


def title(member, text, position):
    return {"class": "TKLabelStyle", "member": member, "documentRoot": True, "properties": {"position": position},
            "children": [layoutnodes.label("label_", text, 34, [0, 0], 460, BROWN, height=44, member_first=True)]}


def tab(prefix, x, icon):
    # The tabs stand out above the board: the one behind it (z -10) still shows its top.
    return menu(prefix + "TabMenu", [
        button(prefix + "TabButton", "Shop/tab.png", "Shop/tab_selected.png", [x, 565], prefix + "TabPressed:",
               scale=[1.6, 1.0]),
        button(prefix + "Icon", icon, icon, [x, 565], prefix + "TabPressed:", scale=0.6),
    ])


def capacity_bar():
    # The body is one point wide: its horizontal scale is its length in points.
    return [
        sprite("barnIconProgressBar_", "HUD/barn.png", [60, 30], scale=0.5),
        sprite("siloIconProgressBar_", "HUD/silo.png", [60, 30], visible=False, scale=0.5),
        sprite(None, "Popups/bar_bg.png", [200, 30], scale=[1.0, 1.0]),
        sprite("startBarFiller_", "Popups/bar_cap.png", [98, 30]),
        sprite("middleFiller_", "Popups/bar_fill.png", [100, 30], anchor=[0, 0.5], scale=[0, 1]),
        sprite("endFiller_", "Popups/bar_cap.png", [302, 30], visible=False),
        label("capacityStatusLabel_", "0 / 0", 20, [200, 30], 200, WHITE),
    ]


def sale_section():
    steppers = menu("adjustCountPriceMenu", [
        button("decreaseCountButton", "RoadSide/minus.png", "RoadSide/minus.png", [70, 250],
               disabled="RoadSide/minus_off.png"),
        button("increaseCountButton", "RoadSide/plus.png", "RoadSide/plus.png", [290, 250],
               disabled="RoadSide/plus_off.png"),
        button("decreasePriceButton", "RoadSide/minus.png", "RoadSide/minus.png", [70, 190],
               disabled="RoadSide/minus_off.png"),
        button("increasePriceButton", "RoadSide/plus.png", "RoadSide/plus.png", [290, 190],
               disabled="RoadSide/plus_off.png"),
    ], kind="BubbleAnimatedMenu")
    sale = menu("saleButtonMenu", [
        button("putOnAdButton", "Popups/check.png", "Popups/check.png", [50, 120], "putOnAdButtonPressed:"),
        button("adPurchaseButton", "Popups/button.png", "Popups/button_pressed.png", [290, 120],
               "adPurchaseButtonPressed:", scale=[0.5, 0.7]),
        button("confirmSaleButton", "Popups/button.png", "Popups/button_pressed.png", [180, 40],
               "confirmSalePressed:"),
    ])
    children = [
        sprite("itemImageIcon", "mock_resource_icon.png", [180, 330], visible=False, scale=1.2),
        label("itemCountLabel", "x 0", 26, [180, 250], 140, BROWN),
        label("itemPriceLabel", "0", 26, [170, 190], 140, BROWN),
        sprite(None, "coin_icon_small.png", [235, 190]),
        steppers,
        label("freeAdLabel", " ", 18, [170, 130], 200, GREEN),
        label("freeAdTimerLabel", "00:00:00", 16, [170, 104], 160, visible=False),
        sprite("adPurchaseStripButton", "Shop/price_bar.png", [290, 120], visible=False, scale=[0.6, 0.8]),
        sale,
        sprite("tickSp_", "Popups/tick.png", [54, 124], visible=False, scale=0.5),
        sprite("freeAdGemSp", "gem_icon_small.png", [272, 120], visible=False),
        label("freeAdPriceLabel", "0", 20, [306, 120], 50, WHITE, visible=False),
        label("saleButtonLabel_", " ", 22, [180, 40], 190, WHITE),
    ]
    return sprite("priceAdjustSectionBG", "RoadSide/sale_bg.png", [470, 60], anchor=[0, 0], children=children)


def panel():
    goods = sprite("itemSelectionBG", "RoadSide/list_bg.png", [30, 60], anchor=[0, 0], children=[
        {"class": "Node", "member": "tableNode", "properties": {"position": [10, 10], "size": [400, 340],
                                                                "anchor": [0, 0]}},
        label("noItemAvaliableLabel_", " ", 24, [210, 200], 380, visible=False),
    ])
    board = [goods, tab("barn", 110, "HUD/barn.png"), tab("silo", 260, "HUD/silo.png"),
             title("titleLabel", " ", [620, 510]),
             menu("crossMenu", [button(None, "Popups/cross.png", "Popups/cross_pressed.png", [826, 526],
                                       "closeButtonPressed:")]),
             sale_section(), menu("blockingMenu", [])] + capacity_bar()
    children = [
        sprite(None, "Popups/screen_shade.png", [480, 320]),
        sprite("backgroundSprite", "RoadSide/picker_bg.png", [480, 320], children=board),
    ]
    return {"root": {"class": "TKRoadSideItemSelectionPanel", "properties": {"position": [0, 0]},
                     "children": children}}


def cell():
    row = {"class": "Layer", "member": "CellLayer_", "properties": {"position": [0, 0], "size": [400, 85]},
           "children": [
               sprite(None, "RoadSide/goods_cell.png", [200, 42]),
               sprite("item1_image", "mock_resource_icon.png", [70, 42], scale=0.7),
               label("item1_countLabel", "0", 24, [150, 42], 80, BROWN),
               sprite("item2_image", "mock_resource_icon.png", [270, 42], scale=0.7),
               label("item2_countLabel", "0", 24, [350, 42], 80, BROWN),
           ]}
    return {"root": {"class": "TKRoadSideItemSelectionCell", "properties": {"size": [400, 85], "anchor": [0, 0]},
                     "children": [row]}}


def editor():
    buttons = menu("buttonsMenu_", [
        button("trashButton_", "trash_n.png", "trash_n.png", [640, 390], "trashButtonPressed:", scale=1.4),
        button("closeButton_", "Popups/cross.png", "Popups/cross_pressed.png", [770, 520], "closeButtonPressed:"),
        button("tickBtn_", "Popups/check.png", "Popups/check.png", [300, 220], "toggleBtnImage:", visible=False),
        button("purchaseFreeAdButton_", "Popups/button.png", "Popups/button_pressed.png", [680, 220],
               "adPurchaseButtonPressed:", visible=False, scale=[0.6, 0.8]),
        button("createAdButton_", "Popups/button.png", "Popups/button_pressed.png", [480, 140],
               "putOnAdButtonPressed:", visible=False),
    ])
    info = menu("infoButtonMenu", [button(None, "RoadSide/info_area.png", "RoadSide/info_area.png", [330, 390])],
                kind="BubbleAnimatedMenu")
    children = [
        sprite("BackgroundSp_", "Popups/screen_shade.png", [480, 320]),
        sprite(None, "RoadSide/editor_bg.png", [480, 320]),
        label("titleLabel", " ", 32, [480, 510], 420, BROWN),
        info,
        sprite("itemSp_", "mock_resource_icon.png", [330, 390], scale=1.2),
        label("itemsCountLabel_", "x0", 24, [330, 320], 120, BROWN),
        label("salePriceLabel_", "0", 24, [320, 290], 100, BROWN),
        sprite(None, "coin_icon_small.png", [375, 290]),
        buttons,
        label("gemsCostLabel_", "0", 22, [630, 330], 60, BROWN),
        sprite("currancySp_", "gem_icon_small.png", [670, 330]),
        label("freeAdLabel_", " ", 20, [480, 250], 300, GREEN, visible=False),
        sprite("tickSp_", "Popups/tick.png", [304, 224], visible=False, scale=0.5),
        sprite("adPriceStripSp_", "Shop/price_bar.png", [680, 220], visible=False, scale=[0.6, 0.8]),
        sprite("adCurrancySp_", "gem_icon_small.png", [660, 220], visible=False),
        label("gemsAdCostLabel_", "0", 20, [700, 220], 50, WHITE, visible=False),
        label("adTimerLabel_", "00:00:00", 18, [480, 190], 160, visible=False),
        label("advertisBtnLabel_", " ", 22, [480, 140], 190, WHITE, visible=False),
    ]
    return {"root": {"class": "TKRssItemDeleteLayer", "properties": {"position": [0, 0]}, "children": children}}


def main(out):
    write_pictures(out, PICTURES)
    write_documents(out, {"TKRoadSideItemSelectionPanel.ccbi": panel(), "TKRoadSideItemSelectionCell.ccbi": cell(),
                          "TKRssItemDeleteLayer.ccbi": editor()})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
