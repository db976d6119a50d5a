#!/usr/bin/env python3
"""Writes the tutorial's layout documents (message box, arrow, raccoon, opening story, the six
cards, the harvest demonstration card and its patch) and their plain flat-coloured pictures under
Resources/."""
import os
import sys

import layoutnodes
from layoutnodes import BROWN, WHITE, node, sprite, write_documents, write_pictures

PICTURES = {
    "Tutorial/racoon.png": (120, 150, [120, 120, 130, 255]),
    "Tutorial/speech_bubble.png": (360, 130, [255, 255, 250, 255]),
    "Tutorial/arrow.png": (60, 90, [240, 60, 40, 255]),
    "Tutorial/card_bg.png": (760, 520, [250, 236, 200, 255]),
    "Tutorial/card_picture.png": (300, 200, [150, 200, 110, 255]),
    "Tutorial/chicken.png": (120, 120, [250, 250, 245, 255]),
    "Tutorial/bread_maker.png": (160, 150, [190, 120, 70, 255]),
    "Tutorial/patch_soil.png": (80, 60, [130, 85, 45, 255]),
    "Tutorial/patch_crop.png": (60, 50, [230, 200, 60, 255]),
    "Tutorial/patch_stubble.png": (60, 14, [200, 170, 90, 255]),
    "Tutorial/sickle.png": (50, 50, [170, 170, 180, 255]),
    "Tutorial/story_area.png": (960, 640, [20, 20, 40, 255]),
}
# One plain picture per page of the story.
STORY_COLOURS = [[120, 170, 230, 255], [110, 190, 120, 255], [230, 190, 100, 255],
                 [200, 120, 160, 255], [140, 120, 210, 255], [230, 140, 90, 255]]
for _n, _c in enumerate(STORY_COLOURS, 1):
    PICTURES["Tutorial/story_%d.png" % _n] = (900, 520, _c)


def label(member, text, size, position, width=400, colour=BROWN, height=None):
    return layoutnodes.label(member, text, size, position, width, colour, height=height)


def confirm_menu(position):
    button = node("MenuItemImage", {"normal": "Popups/button.png", "selected": "Popups/button_pressed.png",
                                    "position": position, "selector": "confirmButtonPressed:"})
    return layoutnodes.menu("confirmMenu", [button], member_first=True)


def message_box():
    # No shade: the farm stays in sight behind the guide.
    children = [
        sprite("racoon_", "Tutorial/racoon.png", [110, 110]),
        sprite(None, "Tutorial/speech_bubble.png", [400, 150]),
        label("desclbl_", "Tap to go on", 22, [400, 150], 330, height=120),
    ]
    return {"root": {"class": "TKTutorialMessageLayer", "properties": {"size": [960, 640]},
                     "children": children}}


def arrow():
    pointer = sprite("pointingArrowSp", "Tutorial/arrow.png", [0, 45])
    pointer["keyframes"] = {"pointing": {"position": [[0, [0, 45]], [0.4, [0, 75]], [0.8, [0, 45]]]},
                            "holdDown": {"scale": [[0, 1.0], [0.4, 0.8], [0.8, 1.0]]}}
    return {"root": {"class": "TKTutorialArrow", "children": [pointer]},
            "timelines": [{"name": "pointing", "duration": 0.8}, {"name": "holdDown", "duration": 0.8}]}


def racoon():
    children = [
        sprite(None, "Tutorial/racoon.png", [70, 80]),
        sprite(None, "Tutorial/speech_bubble.png", [300, 220]),
        label("desclbl_", "Follow me", 29, [300, 220], 330, height=120),
    ]
    return {"root": {"class": "TKTutorialRacoon", "properties": {"size": [460, 300], "anchor": [0.5, 0]},
                     "children": children}}


def story():
    step = 2.0
    captions = [("firstImageLabel", None), ("secImageLabel", "secSecondImageLabel"),
                ("thirdImageLabel", "thirdSecondImageLabel"), ("fourthImageLabel", None),
                ("fifthImageLabel", "fifthSecondImageLabel"), ("sixthImageLabel", "sixthSecondImageLabel")]
    children = [sprite("storyImg_", "Tutorial/story_area.png", [480, 320])]
    for n, (first, second) in enumerate(captions):
        start, end = n * step, (n + 1) * step
        track = ([[0, False]] if start > 0 else []) + [[start, True], [end, n == len(captions) - 1]]
        shown = {"Story": {"visible": track}}
        page = sprite(None, "Tutorial/story_%d.png" % (n + 1), [480, 350], visible=False)
        page["keyframes"] = shown
        children.append(page)
        text = label(first, "Page %d" % (n + 1), 28, [480, 60], 900, colour=WHITE)
        text["properties"]["visible"] = False
        text["keyframes"] = shown
        children.append(text)
        if second:
            more = label(second, "", 24, [480, 25], 900, colour=WHITE)
            more["properties"]["visible"] = False
            more["keyframes"] = shown
            children.append(more)
    skip = {"class": "MenuItemImage", "member": "confirmButton",
            "properties": {"normal": "Popups/button.png", "selected": "Popups/button_pressed.png",
                           "position": [880, 600], "selector": "confirmButtonPressed:"}}
    children.append({"class": "Menu", "properties": {"position": [0, 0]}, "children": [skip]})
    return {"root": {"class": "TKStoryLayer", "properties": {"size": [960, 640]}, "children": children},
            "timelines": [{"name": "Story", "duration": step * len(captions)}]}


def card_frame(title, extra):
    children = [
        sprite(None, "Popups/screen_shade.png", [480, 320]),
        sprite("backgroundSprite_", "Tutorial/card_bg.png", [480, 320]),
        label("titleLable_", title, 34, [480, 530], 640),
    ]
    children.extend(extra)
    children.append(confirm_menu([480, 120]))
    children.append(label(None, "OK", 26, [480, 120], 160, colour=WHITE))
    return children


def common_card(title):
    extra = [sprite(None, "Tutorial/card_picture.png", [480, 330])]
    return {"root": {"class": "TKTutorialCommonPopUp", "properties": {"size": [960, 640]},
                     "children": card_frame(title, extra)}}


def chicken_card():
    extra = [
        sprite(None, "Tutorial/chicken.png", [480, 360]),
        label("chickenTitlelbl", "Chicken", 28, [480, 450], 400),
        label("desclbl", "Lays eggs", 22, [480, 270], 500, height=50),
        sprite(None, "coin_icon_small.png", [450, 215]),
        label("pricelbl", "0", 24, [500, 215], 80),
    ]
    return {"root": {"class": "TKTutorialBuyChicken", "properties": {"size": [960, 640]},
                     "children": card_frame("Buy chickens", extra)}}


def bread_maker_card():
    extra = [
        sprite(None, "Tutorial/bread_maker.png", [360, 340]),
        label("emptyLabel1", "Empty", 22, [600, 380], 300, height=50),
        label("emptyLabel2", "Empty", 22, [600, 300], 300, height=50),
    ]
    return {"root": {"class": "TKTutorialBreadMaker", "properties": {"size": [960, 640]},
                     "children": card_frame("Bread maker", extra)}}


def harvest_card():
    sweep = 3.0
    xs = [230 + 100 * i for i in range(6)]
    children = [
        sprite(None, "Popups/screen_shade.png", [480, 320]),
        sprite("backgroundSprite_", "Tutorial/card_bg.png", [480, 320]),
        label("titleLabel", "Harvest", 40, [480, 530], 640),
    ]
    for i, x in enumerate(xs, 1):
        children.append({"class": "TKTutorialHarvestPatch", "member": "TKCropUI_%d" % i,
                         "properties": {"position": [x, 330]}})
        children.append({"class": "Node", "member": "box_%d" % i,
                         "properties": {"position": [x, 330], "size": [60, 60], "anchor": [0.5, 0.5]}})
    # The sickle crosses the row at a steady pace, resting a tick or more in each box.
    moving = sprite("movingSprite", "Tutorial/sickle.png", [150, 330])
    moving["keyframes"] = {"CropHarvesting 1": {"position": [[0, [150, 330]], [sweep, [810, 330]],
                                                             [sweep + 1.0, [810, 330]]]}}
    children.append(moving)
    children.append(confirm_menu([480, 120]))
    children.append(label(None, "OK", 26, [480, 120], 160, colour=WHITE))
    return {"root": {"class": "TKTutorialHarvestCropPopUp", "properties": {"size": [960, 640]},
                     "children": children},
            "timelines": [{"name": "CropHarvesting 1", "duration": sweep + 1.0}]}


def harvest_patch():
    crop = sprite(None, "Tutorial/patch_crop.png", [0, 20])
    crop["keyframes"] = {"3": {"visible": [[0, True]]}, "4": {"visible": [[0, False]]}}
    stubble = sprite(None, "Tutorial/patch_stubble.png", [0, 4], visible=False)
    stubble["keyframes"] = {"3": {"visible": [[0, False]]}, "4": {"visible": [[0, True]]}}
    children = [sprite(None, "Tutorial/patch_soil.png", [0, 0]), stubble, crop]
    return {"root": {"class": "TKTutorialHarvestPatch", "children": children},
            "timelines": [{"name": "3", "duration": 0.1}, {"name": "4", "duration": 0.1}]}


def main(out):
    write_pictures(out, PICTURES)
    write_documents(out, {
        "TKTutorialMessageLayer.ccbi": message_box(),
        "TKTutorialArrow.ccbi": arrow(),
        "TKTutorialRacoon.ccbi": racoon(),
        "TKStoryLayer.ccbi": story(),
        "TKTutorialCropSeeding.ccbi": common_card("Seeding"),
        "TKTutorialCropMultiply.ccbi": common_card("Crops multiply"),
        "TKTutorialChickenFeeding.ccbi": common_card("Feeding chickens"),
        "TKTutorialEggCollect.ccbi": common_card("Collecting eggs"),
        "TKTutorialChickenPurchase.ccbi": chicken_card(),
        "TKTutorialBreadMaker.ccbi": bread_maker_card(),
        "TKTutorialHarvestCropPopUp.ccbi": harvest_card(),
        "TKTutorialHarvestPatch.ccbi": harvest_patch(),
    })


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
