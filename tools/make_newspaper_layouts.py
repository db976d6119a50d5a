#!/usr/bin/env python3
"""Writes the newspaper's layout documents (page, entry cell, special item sale confirmation) and
their plain flat-coloured pictures under Resources/."""
import os
import sys

import layoutnodes
from layoutnodes import BROWN, INK, WHITE, button, sprite, write_documents, write_pictures

RED = [200, 0, 0]
GREEN = [0, 128, 0]

PICTURES = {
    "NewsPaper/newspaper_bg.png": (960, 640, [238, 232, 214, 255]),
    "NewsPaper/newspaper_page.png": (960, 640, [0, 0, 0, 0]),
    "NewsPaper/news_cell.png": (390, 250, [250, 247, 236, 255]),
    "NewsPaper/sale_cell.png": (390, 250, [255, 226, 160, 255]),
    "NewsPaper/play_icon.png": (48, 48, [220, 40, 40, 255]),
    "NewsPaper/page_back.png": (60, 80, [120, 100, 70, 255]),
    "NewsPaper/page_back_pressed.png": (60, 80, [90, 75, 50, 255]),
    "NewsPaper/page_next.png": (60, 80, [120, 100, 70, 255]),
    "NewsPaper/page_next_pressed.png": (60, 80, [90, 75, 50, 255]),
}


def label(member, text, size, position, width=200, colour=INK, **rest):
    return layoutnodes.label(member, text, size, position, width, colour, **rest)


def page():
    # The cells stand on "pageSp", which covers the paper exactly, so a point of the paper is a
    # point of the page.
    paper = sprite("newPaperBgSprite", "NewsPaper/newspaper_bg.png", [0, 0], anchor=[0, 0], children=[
        sprite("pageSp", "NewsPaper/newspaper_page.png", [0, 0], anchor=[0, 0]),
    ])
    menu = {"class": "Menu", "member": "buttonMenu_", "properties": {"position": [0, 0]}, "children": [
        button("backButton_", "NewsPaper/page_back.png", "NewsPaper/page_back_pressed.png", [36, 300],
               "backButtonPressed:"),
        button("nextButton_", "NewsPaper/page_next.png", "NewsPaper/page_next_pressed.png", [924, 300],
               "nextButtonPressed:"),
        button(None, "Popups/cross.png", "Popups/cross_pressed.png", [920, 604], "closeButtonPressed:"),
    ]}
    children = [
        sprite(None, "Popups/screen_shade.png", [480, 320]),
        paper,
        label(None, "The Valley News", 34, [480, 604], 500, BROWN),
        label("dateLabel_", " ", 20, [480, 576], 600),
        label("pageNoLabel_", "-1/1-", 22, [480, 18], 160, visible=False),
        label("loadingLabel_", " ", 28, [480, 320], 600, visible=False),
        label("noRecordLabel_", " ", 28, [480, 320], 600, visible=False),
        menu,
    ]
    return {"root": {"class": "TKNewsPaperLayer", "properties": {"position": [0, 0]}, "children": children}}


def cell():
    advert = sprite("newsCellSpNode_", "NewsPaper/news_cell.png", [195, 125], children=[
        sprite("userImageIcon", "userDefaultDP.png", [60, 185]),
        label("userNameLabel", " ", 22, [230, 200], 260, align="left"),
        sprite("itemImageIcon", "mock_resource_icon.png", [90, 80]),
        label("itemNameLabel", " ", 22, [250, 110], 240, align="left"),
        label("itemQuantityLabel", "0", 22, [250, 75], 240, align="left"),
        sprite("itemPriceIcon", "coin_icon_small.png", [170, 35]),
        label("itemPriceLabel", "0", 24, [260, 35], 150, BROWN, align="left"),
        sprite("itemPlayIcon", "NewsPaper/play_icon.png", [330, 185], visible=False),
    ])
    sale = sprite("saleCellSpNode_", "NewsPaper/sale_cell.png", [195, 125], visible=False, children=[
        label("titleLabelS_", " ", 24, [195, 220], 360, RED),
        label("timerLabelS_", "00:00:00", 20, [195, 190], 200),
        sprite("itemImageIconS_", "mock_resource_icon.png", [80, 100]),
        label("itemNameLabelS_", " ", 22, [80, 45], 140),
        label("itemQuantityLabelS_", " ", 20, [80, 20], 140),
        label("itemOfferRateLabelS_", " ", 22, [270, 150], 220, GREEN),
        label("itemOriginalPriceLabelS_", "0", 20, [270, 110], 150),
        label("itemDiscountPriceLabelS_", "0", 26, [270, 70], 150, BROWN),
        sprite("itemPriceIconS_", "gem_icon.png", [350, 70], scale=0.5),
    ])
    return {"root": {"class": "TKNewsCell", "properties": {"size": [390, 250], "anchor": [0, 0]},
                     "children": [advert, sale]}}


def confirmation():
    menu = {"class": "Menu", "member": "buttonsMenu_", "properties": {"position": [0, 0]}, "children": [
        button("purchaseButton_", "Popups/button.png", "Popups/button_pressed.png", [480, 120],
               "purchaseButtonPressed:"),
        button(None, "Popups/cross.png", "Popups/cross_pressed.png", [770, 540], "closeButtonPressed:"),
    ]}
    children = [
        sprite("backgroundSprite_", "Popups/screen_shade.png", [480, 320]),
        sprite(None, "Popups/popup_bg.png", [480, 320]),
        label("titleLabel_", " ", 32, [480, 530], 500, BROWN),
        label("descLabel_", " ", 22, [480, 475], 560),
        sprite("itemIcon_", "mock_resource_icon.png", [340, 350]),
        label("itemNameLabel_", " ", 24, [340, 270], 220),
        label("itemCount_", " ", 22, [340, 238], 220),
        label("itemSaleLabel_", " ", 24, [620, 410], 260, GREEN),
        label("itemActualPrice_", "0", 22, [600, 360], 160),
        label("itemDicountPrice_", "0", 30, [600, 315], 160, BROWN),
        sprite("itemPriceIcon_", "gem_icon.png", [690, 338], scale=0.6),
        label("timerLabel_", "00:00:00", 22, [480, 190], 240),
        menu,
        label("purchaseButtonText_", " ", 22, [440, 120], 120, WHITE),
        sprite("purchaseButtonIcon_", "gem_icon_medium.png", [505, 120], scale=0.6),
        label("puchaseButtonPrice_", "0", 22, [545, 120], 60, WHITE),
    ]
    return {"root": {"class": "TKItemSaleConfirmPopUp", "properties": {"position": [0, 0]}, "children": children}}


def main(out):
    write_pictures(out, PICTURES)
    write_documents(out, {"TKNewspaperPageLayer.ccbi": page(), "TKNewspaperCell.ccbi": cell(),
                          "TKItemSaleConfirmPopUp.ccbi": confirmation()})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
