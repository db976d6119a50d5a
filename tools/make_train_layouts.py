#!/usr/bin/env python3
"""Writes the farm train's layout documents (engine, car, station, station board, the orders
popup with its cell, the cast-off confirmation and the next orders popup with its row), their plain flat-coloured pictures, the sheet of
the last car's and the shadows' frames and the station's hit masks under Resources/."""
import os
import struct
import sys
import zlib

from layoutnodes import WHITE, button, label, sprite, write_documents, write_file, write_pictures

COLOURS = {"": [170, 40, 30, 255], "_02": [40, 90, 170, 255], "_03": [60, 140, 50, 255]}
CAR_SIZES = {"maker_carA": (240, 150), "maker_carB": (240, 150), "crops_fruit_car": (240, 150),
             "animal_car": (260, 170)}
PICTURES = {"TrainOrders/train_engine.png": (280, 180, [50, 50, 60, 255]),
            "TrainOrders/train_car_shadow.png": (240, 40, [0, 0, 0, 90]),
            "TrainOrders/board_glow.png": (220, 180, [255, 240, 150, 120]),
            "station.png": (600, 500, [150, 90, 50, 255]),
            "stationLeaderboard.png": (200, 160, [110, 70, 30, 255]),
            "ex_sign.png": (60, 90, [250, 200, 20, 255]),
            "train_icon.png": (40, 40, [230, 120, 30, 255]),
            "frame_4.png": (130, 130, [214, 180, 120, 255]),
            "TrainOrders/train_orders_panel.png": (880, 560, [236, 214, 170, 255]),
            "TrainOrders/train_detail_bg.png": (320, 220, [206, 170, 110, 255]),
            "TrainOrders/train_goods_blank.png": (80, 80, [250, 240, 220, 255]),
            "TrainOrders/train_order_strip.png": (130, 20, [120, 80, 40, 255]),
            "TrainOrders/train_order_selected.png": (146, 146, [255, 230, 60, 255]),
            "TrainOrders/train_voucher_icon.png": (36, 36, [160, 60, 160, 255]),
            "TrainOrders/train_cast_panel.png": (560, 340, [240, 196, 140, 255]),
            "TrainOrders/train_next_panel.png": (640, 480, [226, 206, 176, 255]),
            "TrainOrders/train_next_goods_bg.png": (545, 260, [196, 160, 110, 255])}
for stem, (w, h) in CAR_SIZES.items():
    for suffix, colour in COLOURS.items():
        PICTURES[stem + suffix + ".png"] = (w, h, colour)
# Frames of the sheet: the last car in its colours and the three shadows.
FRAMES = [("back_car.png", 200, 150, [120, 30, 30, 255]), ("back_car_02.png", 200, 150, [30, 60, 120, 255]),
          ("back_car_03.png", 200, 150, [40, 100, 40, 255]), ("shadow.png", 260, 40, [0, 0, 0, 90]),
          ("shadow_02.png", 240, 40, [0, 0, 0, 90]), ("shadow_03.png", 200, 40, [0, 0, 0, 90])]
SHEET = "TrainOrders/train_frames"


def sheet():
    width = sum(f[1] for f in FRAMES)
    height = max(f[2] for f in FRAMES)
    rows = []
    for y in range(height):
        row = b"\x00"
        for _, w, h, colour in FRAMES:
            row += (bytes(colour) if y < h else bytes([0, 0, 0, 0])) * w
        rows.append(row)
    raw = b"".join(rows)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    picture = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    frames, left = [], 0
    for name, w, h, _ in FRAMES:
        frames.append(f"\t\t<key>{name}</key>\n\t\t<dict>\n"
                      f"\t\t\t<key>frame</key><string>{{{{{left},0}},{{{w},{h}}}}}</string>\n"
                      f"\t\t\t<key>offset</key><string>{{0,0}}</string>\n"
                      f"\t\t\t<key>rotated</key><false/>\n"
                      f"\t\t\t<key>sourceSize</key><string>{{{w},{h}}}</string>\n"
                      f"\t\t</dict>\n")
        left += w
    plist = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n' +
             "".join(frames) + '\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key><integer>2</integer>\n'
             f'\t\t<key>textureFileName</key><string>{os.path.basename(SHEET)}.png</string>\n'
             f'\t\t<key>size</key><string>{{{width},{height}}}</string>\n\t</dict>\n</dict>\n</plist>\n')
    return plist.encode(), picture


def engine():
    body = sprite("engineSp_", "TrainOrders/train_engine.png", [0, 0], anchor=[0, 0])
    # The engine rocks a little while it runs, less when it slows down, not at all standing.
    body["keyframes"] = {
        "Default Timeline": {"position": [[0, [0, 0]], [0.25, [0, 3]], [0.5, [0, 0]]]},
        "Slow_Start": {"position": [[0, [0, 0]], [0.5, [0, 2]], [1.0, [0, 0]]]},
        "Slow_End": {"position": [[0, [0, 0]], [0.6, [0, 1]], [1.2, [0, 0]]]},
        "Stop": {"position": [[0, [0, 0]], [1.0, [0, 0]]]},
    }
    smoke = {"class": "ParticleSystem", "member": "smoke", "properties": {"position": [220, 180]}}
    return {"root": {"class": "TKTrainEngine", "properties": {"position": [0, 0]}, "children": [body, smoke]},
            "timelines": [{"name": "Default Timeline", "duration": 0.5}, {"name": "Slow_Start", "duration": 1.0},
                          {"name": "Slow_End", "duration": 1.2}, {"name": "Stop", "duration": 1.0}]}


def car():
    children = [sprite("carShadowSp_", "TrainOrders/train_car_shadow.png", [0, -20], anchor=[0, 0]),
                sprite("carSp_", "maker_carA.png", [0, 0], anchor=[0, 0])]
    return {"root": {"class": "TKTrainCar", "properties": {"position": [0, 0]}, "children": children}}


def station():
    return {"root": {"class": "TKTrainStation", "properties": {"position": [0, 0]},
                     "children": [sprite("stationImg_", "station.png", [0, 40], anchor=[0.5, 0])]}}


def board():
    glow = sprite(None, "TrainOrders/board_glow.png", [100, 80], opacity=0)
    glow["keyframes"] = {"glow_anim": {"opacity": [[0, 0], [0.6, 160], [1.2, 0]]}}
    return {"root": {"class": "TKTrainStationLeaderboard", "properties": {"position": [0, 0]},
                     "children": [glow, sprite("boardSp_", "stationLeaderboard.png", [0, 0], anchor=[0, 0])]},
            "timelines": [{"name": "glow_anim", "duration": 1.2}]}


def hidden(node):
    node["properties"]["visible"] = False
    return node


def orders_popup():
    # Panel space: the panel is 880 x 560 with its corner at (40, 40); the nine cells stand at
    # (140 + 150 c, 455 - 150 r), the selected order's detail and the shipment on the right.
    panel = sprite("backgroundSprite_", "TrainOrders/train_orders_panel.png", [480, 320])
    menu = {"class": "Menu", "member": "orderMenu_", "properties": {"position": [0, 0]}, "children": [
        button("closeButton_", "Popups/cross.png", "Popups/cross_pressed.png", [860, 540], "closeButtonPressed:"),
        button("orderFillBtn_", "Popups/button.png", "Popups/button_pressed.png", [610, 235], "orderFillButtonPressed:",
               children=[label(None, "Fill", 22, [60, 24], 110, colour=WHITE)]),
        button("askHelpButton_", "Popups/button.png", "Popups/button_pressed.png", [770, 235],
               "askForHelpButtonPressed:",
               children=[label("askHelpButtonLbl_", "Ask for help", 16, [60, 24], 116, colour=WHITE)]),
        button("shipMenuBtn_", "Popups/button_red.png", "Popups/button_red_pressed.png", [790, 80], "shipButtonPressed:",
               children=[label(None, "Ship", 22, [60, 24], 110, colour=WHITE)]),
    ]}
    panel["children"] = [
        label("titleLbl_", "Train orders", 34, [440, 525], 500),
        label("trainLoadingLbl_", "Loading", 28, [290, 300], 400),
        label("noOrderLbl_", "No orders", 26, [290, 300], 400, visible=False),
        label("trainTimeTitleLbl_", "", 20, [690, 492], 320),
        label("trainTimerLbl_", "", 24, [690, 462], 320),
        sprite("orderItemsBgSprite_", "TrainOrders/train_detail_bg.png", [690, 330]),
        label("orderItemsLbl_", "", 20, [690, 330], 300),
        {"class": "Node", "member": "itmTableNode_", "properties": {"position": [560, 350], "size": [80, 80]}},
        sprite("itemImg_", "TrainOrders/train_goods_blank.png", [600, 390]),
        sprite("xpIcon_", "xpStar.png", [700, 410], scale=0.6),
        label("XPsCountLbl_", "0", 22, [770, 410], 80),
        sprite("coinIcon_", "coin_icon.png", [700, 370]),
        label("coinsCountLbl_", "0", 22, [770, 370], 80),
        sprite("voucherIcon_", "train_icon.png", [700, 330], visible=False),
        label("voucherCountLbl_", "0", 22, [770, 330], 80, visible=False),
        label("itmInvntryCntLabel_", "0", 24, [590, 300], 60),
        label("itmReqCntLbl_", "/0", 24, [640, 300], 60),
        sprite("tickIcon_", "Popups/tick.png", [700, 300], visible=False),
        label("shipmentTitleLabel_", "Shipment", 22, [650, 185], 300),
        sprite("trainPointsIcon_", "train_icon.png", [540, 145]),
        label("trainPointsCountLbl_", "0", 22, [590, 145], 60),
        label("timeBonusLbl_", "", 20, [650, 145], 70),
        label("timeBonusLblToo_", "", 18, [730, 145], 120),
        sprite("trainXpIcon_", "xpStar.png", [540, 100], scale=0.6),
        label("trainXpCountLbl_", "0", 22, [590, 100], 60),
        sprite("trainVoucherIcon_", "TrainOrders/train_voucher_icon.png", [650, 100]),
        label("trainVoucherLbl_", "0", 22, [700, 100], 60),
        menu,
    ]
    children = [sprite(None, "Popups/screen_shade.png", [480, 320]), panel]
    return {"root": {"class": "TKTrainOrdersPopUp", "properties": {"position": [0, 0]}, "children": children}}


def order_cell():
    strip = sprite("page_", "TrainOrders/train_order_strip.png", [70, 128])
    strip["keyframes"] = {"pageClicked": {"scale": [[0, 1.0], [0.1, 1.1], [0.2, 1.0]]},
                          "newOrder": {"scale": [[0, 0.2], [0.4, 1.0]]}}
    children = [
        hidden(sprite("orderSelectedItemBgFrame_", "TrainOrders/train_order_selected.png", [70, 70])),
        sprite("cellBackground_", "frame_4.png", [70, 70]),
        strip,
        sprite("itemIcon_", "TrainOrders/train_goods_blank.png", [70, 72]),
        label("countLbl_", "0", 22, [108, 24], 50),
        hidden(sprite("exclaimationMark_", "ex_sign.png", [122, 112], scale=0.4)),
        hidden(sprite("orderCompleteTick_", "Popups/tick.png", [30, 30])),
        {"class": "TKBubbleAnimationLayer", "member": "parent_", "properties": {"size": [140, 140]}},
    ]
    return {"root": {"class": "TKTrainOrderItemMenuCell", "properties": {"size": [140, 140], "anchor": [0.5, 0.5]},
                     "children": children},
            "timelines": [{"name": "pageClicked", "duration": 0.2}, {"name": "newOrder", "duration": 0.4}]}


def cast_confirm():
    panel = sprite("backgroundSprite_", "TrainOrders/train_cast_panel.png", [480, 320])
    panel["children"] = [
        label("titleLabel", "Send the train?", 32, [280, 290], 480),
        label("descTopLabel", "", 37, [280, 190], 480),
        {"class": "Menu", "member": "buttonsMenu", "properties": {"position": [0, 0]}, "children": [
            button(None, "Popups/cross.png", "Popups/cross_pressed.png", [540, 320], "closeButtonPressed:"),
            button(None, "Popups/button_red.png", "Popups/button_red_pressed.png", [280, 70], "confirmButtonPressed:",
                   children=[label("confirmButtonLabel", "Send", 22, [60, 24], 110, colour=WHITE)]),
        ]},
    ]
    children = [sprite(None, "Popups/screen_shade.png", [480, 320]), panel]
    return {"root": {"class": "TKTrainCastConfirmPopUp", "properties": {"position": [0, 0]}, "children": children}}


def next_orders_popup():
    # Panel space: the panel is 640 x 480 with its corner at (160, 80); the table of rows of 120
    # fills (57, 90) to (582, 330) over the goods' backdrop.
    panel = sprite("backgroundSprite_", "TrainOrders/train_next_panel.png", [480, 320])
    panel["children"] = [
        label("titleLbl_", "Next train", 32, [320, 448], 440),
        label("trainTimeTitleLbl_", "", 20, [320, 410], 440),
        label("trainTimeLbl_", "", 24, [320, 380], 300),
        sprite("itemImgsBG", "TrainOrders/train_next_goods_bg.png", [320, 210]),
        {"class": "Node", "member": "tableNode", "properties": {"position": [57, 90], "size": [525, 240]}},
        label("trainLoadingLbl_", "Loading", 28, [320, 210], 400, visible=False),
        {"class": "Menu", "member": "buttonsMenu_", "properties": {"position": [0, 0]}, "children": [
            button(None, "Popups/cross.png", "Popups/cross_pressed.png", [610, 450], "crossButtonPressed:"),
            button("purchaseMenuItem_", "Popups/button.png", "Popups/button_pressed.png", [320, 45],
                   "purchaseButtonPressed:"),
        ]},
        label("buttonTextLbl_", "Bring it now", 18, [290, 45], 120, colour=WHITE),
        sprite("priceIcon", "gem_icon_small.png", [370, 45]),
        label("priceLabel", "0", 20, [400, 45], 40, colour=WHITE),
    ]
    children = [sprite(None, "Popups/screen_shade.png", [480, 320]), panel]
    return {"root": {"class": "TKTrainNextOrdersPopUp", "properties": {"position": [0, 0]}, "children": children}}


def next_orders_cell():
    children = [sprite(name, "TrainOrders/train_goods_blank.png", [95 + 167 * i, 60], scale=0.8)
                for i, name in enumerate(["item1_image", "item2_image", "item3_image"])]
    return {"root": {"class": "TKTrainNextOrdersCell", "properties": {"size": [525, 120]}, "children": children}}


def main(out):
    write_pictures(out, PICTURES)
    plist, picture = sheet()
    write_file(os.path.join(out, SHEET + ".plist"), plist)
    write_file(os.path.join(out, SHEET + ".png"), picture)
    write_documents(out, {
        "TKTrainEngine.ccbi": engine(), "TKTrainCar.ccbi": car(), "TKTrainStation.ccbi": station(),
        "LeaderBoard.ccbi": board(), "TKTrainOrdersPopUp.ccbi": orders_popup(),
        "TKTrainOrderItemMenuCell.ccbi": order_cell(), "TKTrainCastConfirm.ccbi": cast_confirm(),
        "TKTrainNextOrdersPopUp.ccbi": next_orders_popup(), "TKTrainNextOrdersCell.ccbi": next_orders_cell()})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
