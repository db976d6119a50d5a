"""The art of the app package: the farm's tileset and map, and the small pictures the game asks
for by name (patch soil, markers, buttons, badges) that no other step draws."""
import json
import math

import screens
from canvas import Canvas, shade

# The farm's grid is the map's first 38 x 48 tiles; the rest holds what stands around it at fixed
# farm-layer points: the road's run south, the mole mine beyond the left edge, the station and its
# track beyond the top right edge (see tests/game_map/WorldMapTest.cpp).
MAP_W, MAP_H = 80, 94
GRID_W, GRID_H = 38, 48
TILE_W, TILE_H = 64, 32
INK = (30, 30, 30, 255)
COIN = (245, 190, 40, 255)
GEM = (60, 190, 90, 255)

# The tileset, in gid order from 1: each tile a diamond with an outline of its own darker shade.
TILES = [
    ("grass", (96, 170, 72, 255)),
    ("grass, lighter", (110, 182, 80, 255)),
    ("soil", (150, 105, 60, 255)),
    ("road", (196, 180, 140, 255)),
    ("water edge", (120, 170, 200, 255)),
    ("water", (60, 120, 200, 255)),
]
GRASS, GRASS_LIGHT, SOIL, ROAD, WATER_EDGE, WATER = range(1, 7)


def diamond(width, height, left=0, top=0):
    return [(left, top + height / 2), (left + width / 2, top), (left + width, top + height / 2),
            (left + width / 2, top + height)]


def tileset():
    c = Canvas(TILE_W * len(TILES), TILE_H)
    for index, (name, colour) in enumerate(TILES):
        points = diamond(TILE_W, TILE_H, index * TILE_W)
        c.polygon(points, colour)
        if name == "water edge":
            c.polygon([points[0], points[1], (points[1][0], points[1][1] + 8), (points[0][0], points[0][1] + 8)],
                      (200, 190, 150, 255))
        c.outline([(x - (0.5 if x > index * TILE_W + 32 else 0), y - (0.5 if y > 16 else 0)) for x, y in points],
                  shade(colour, 0.72))
    return c.png()


def tile_at(x, y):
    """The map's tiles: grass with lighter patches, the farm road (its strip runs the map's whole
    height), a field of bare soil and the river along the left edge."""
    if x <= 1:
        return WATER
    if x == 2:
        return WATER_EDGE
    if 31 < x < GRID_W or (14 <= y <= 16 and 17 < x < GRID_W):
        return ROAD
    if 4 <= x <= 8 and 6 <= y <= 11:
        return SOIL
    return GRASS_LIGHT if (x * 7 + y * 13) % 11 == 0 else GRASS


def tile_map():
    rows = [",".join(str(tile_at(x, y)) for x in range(MAP_W)) for y in range(MAP_H)]
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<map version="1.0" orientation="isometric" width="{MAP_W}" height="{MAP_H}" '
            f'tilewidth="{TILE_W}" tileheight="{TILE_H}">\n'
            f' <tileset firstgid="1" name="final_Env" tilewidth="{TILE_W}" tileheight="{TILE_H}">\n'
            f'  <image source="final_Env_tiles.png" width="{TILE_W * len(TILES)}" height="{TILE_H}"/>\n'
            ' </tileset>\n'
            f' <layer name="Final_Evn" width="{MAP_W}" height="{MAP_H}">\n  <data encoding="csv">\n' +
            ",\n".join(rows) + "\n</data>\n </layer>\n</map>\n").encode()


# The scenery around the map (TKEnvironment.ccbi): its root stands at (-820, 220) of the farm layer,
# scaled by 2, so a piece at (x, y) of the root covers the farm layer's (-820 + 2x, 220 + 2y).
SCENERY_ORIGIN = (-820, 220)
SCENERY_SCALE = 2
# Grass behind the whole map and around it, as far as the farm layer's limits let the window go
# when zoomed out, in pieces of GRASS_PIECE points (before the scale).
SCENERY_LEFT, SCENERY_BOTTOM, SCENERY_RIGHT, SCENERY_TOP = -4200, -1000, 6200, 4400
GRASS_PIECE = 512
# The track's bed: three rows of gravel tiles beyond the top right edge, from before the track's
# start to past its end (TKUITrain's cells).
TRACK_ROWS = (-4, -3, -2)
TRACK_FROM, TRACK_TO = -24, 52
PICTURE_TAG = 111


def tile_origin(x, y):
    """The farm-layer point of a tile's picture origin, for cells off the map too."""
    return TILE_W / 2 * (MAP_W + x - y - 1), TILE_H / 2 * (2 * MAP_H - x - y - 2)


def scenery_piece(frame, layer_centre):
    """A piece whose picture (tag 111, anchored at its middle) is centred on the farm-layer point."""
    x = (layer_centre[0] - SCENERY_ORIGIN[0]) / SCENERY_SCALE
    y = (layer_centre[1] - SCENERY_ORIGIN[1]) / SCENERY_SCALE
    picture = {"class": "Sprite", "properties": {"frame": frame, "position": [x, y], "anchor": [0.5, 0.5],
                                                 "tag": PICTURE_TAG}}
    return {"class": "TKEnvironmentSubNode", "properties": {"position": [0, 0]}, "children": [picture]}


def scenery():
    pieces = []
    step = GRASS_PIECE * SCENERY_SCALE
    y = SCENERY_BOTTOM
    while y < SCENERY_TOP:
        x = SCENERY_LEFT
        while x < SCENERY_RIGHT:
            pieces.append(scenery_piece("env_grass.png", (x + step / 2, y + step / 2)))
            x += step
        y += step
    for row in TRACK_ROWS:
        for cell in range(TRACK_FROM, TRACK_TO + 1):
            left, bottom = tile_origin(cell, row)
            pieces.append(scenery_piece("env_gravel.png", (left + TILE_W / 2, bottom + TILE_H / 2)))
    doc = {"root": {"class": "TKEnvironmentNode", "properties": {"position": [0, 0]}, "children": pieces}}
    return (json.dumps(doc, indent=1) + "\n").encode()


def grass_piece(size):
    """Grass with a few lighter tufts, so a pan over it shows movement."""
    c = Canvas(size, size)
    c.rect(0, 0, size, size, TILES[GRASS - 1][1])
    for i in range(24):
        x, y = (i * 97) % (size - 24), (i * 53 + 31) % (size - 12)
        c.rect(x, y, x + 24, y + 12, TILES[GRASS_LIGHT - 1][1])
    return c


def gravel(width, height):
    c = Canvas(width, height)
    c.polygon(diamond(width, height), (150, 135, 115, 255))
    return c


def soil(width, height, colour=(150, 105, 60, 255)):
    c = Canvas(width, height)
    points = diamond(width - 1, height - 1)
    c.polygon(points, colour)
    for i in range(1, 4):
        a = (points[0][0] + (points[1][0] - points[0][0]) * i / 4, points[0][1] + (points[1][1] - points[0][1]) * i / 4)
        c.line(a[0], a[1], a[0] + width / 2, a[1] + height / 2, shade(colour, 0.8))
    c.outline(points, shade(colour, 0.6))
    return c


def coin(size, colour=COIN):
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2, size / 2 - 1, size / 2 - 1, shade(colour, 0.75))
    c.ellipse(size / 2, size / 2, size / 2 - 3, size / 2 - 3, colour)
    return c


def gem(size):
    c = Canvas(size, size)
    points = [(size / 2, 1), (size - 2, size / 2), (size / 2, size - 2), (2, size / 2)]
    c.polygon(points, GEM)
    c.outline(points, shade(GEM, 0.6))
    return c


def button(size, colour, mark):
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2, size / 2 - 1, size / 2 - 1, shade(colour, 0.7))
    c.ellipse(size / 2, size / 2 - 1, size / 2 - 3, size / 2 - 3, colour)
    mark(c, size)
    return c


def arrow(size, colour):
    c = Canvas(size, size)
    c.polygon([(size / 2, 2), (size - 3, size / 2), (size * 0.65, size / 2), (size * 0.65, size - 3),
               (size * 0.35, size - 3), (size * 0.35, size / 2), (3, size / 2)], colour)
    return c


def bubble(size, text):
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2 - 2, size / 2 - 2, size / 2 - 4, (250, 250, 250, 255))
    c.polygon([(size / 2 - 4, size - 10), (size / 2 + 4, size - 10), (size / 2, size - 2)], (250, 250, 250, 255))
    c.text(size // 2 - 1 - (len(text) - 1) * 2, size // 2 - 6, text, INK, 2)
    return c


def plate(width, height, colour):
    c = Canvas(width, height)
    c.rect(1, 1, width - 1, height - 1, colour)
    c.outline([(0, 0), (width - 1, 0), (width - 1, height - 1), (0, height - 1)], shade(colour, 0.6))
    return c


def trash(c, size):
    c.rect(size // 3, size // 3, size - size // 3, size - size // 4, (240, 240, 240, 255))
    c.rect(size // 4, size // 3 - 4, size - size // 4, size // 3 - 1, (240, 240, 240, 255))


def crate(c, size):
    c.rect(size // 4, size // 3, size - size // 4, size - size // 4, (200, 150, 90, 255))
    c.line(size // 4, size // 3, size - size // 4, size - size // 4, INK)


def turn(c, size):
    c.ellipse(size / 2, size / 2, size / 4, size / 4, (240, 240, 240, 255))
    c.ellipse(size / 2, size / 2, size / 4 - 3, size / 4 - 3, (80, 120, 200, 255))
    c.polygon([(size * 0.7, size * 0.3), (size * 0.85, size * 0.5), (size * 0.6, size * 0.5)], (240, 240, 240, 255))


def star(size, colour):
    c = Canvas(size, size)
    m = size / 2
    points = []
    for i in range(10):
        radius = (m - 1) if i % 2 == 0 else (m - 1) * 0.45
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((m + radius * math.cos(angle), m + radius * math.sin(angle)))
    c.polygon(points, colour)
    return c


def box_icon(size, colour, ribbon):
    c = Canvas(size, size)
    c.rect(4, size // 3, size - 4, size - 3, colour)
    c.rect(size // 2 - 3, size // 3, size // 2 + 3, size - 3, ribbon)
    c.rect(2, size // 3 - 6, size - 2, size // 3, shade(colour, 1.2))
    return c


def glow(width, height):
    c = Canvas(width, height)
    c.outline(diamond(width - 1, height - 1), (255, 255, 255, 255))
    c.outline(diamond(width - 5, height - 5, 2, 2), (255, 250, 180, 255))
    return c


def halo(size):
    """A soft yellow disc, denser towards its centre."""
    c = Canvas(size, size)
    for radius, alpha in ((0.5, 60), (0.38, 110), (0.26, 160)):
        c.ellipse(size / 2, size / 2, size * radius, size * radius, (255, 235, 120, alpha))
    return c


def stones(width, height):
    c = Canvas(width, height)
    for i, (x, y) in enumerate(((10, 18), (24, 12), (38, 20), (52, 14))):
        c.ellipse(x, y, 6 + i % 2, 4, (140, 140, 140, 255))
    return c


def expansion_layer(width, height):
    c = Canvas(width, height)
    c.polygon(diamond(width - 1, height - 1), (20, 40, 20, 90))
    c.paste(coin(20), width // 2 - 22, height // 2 - 10)
    c.paste(gem(20), width // 2 + 2, height // 2 - 10)
    return c


def card_back(width, height):
    c = plate(width, height, (70, 110, 190, 255))
    for i in range(8, width - 8, 12):
        c.line(i, 8, i, height - 8, (110, 150, 220, 255))
    c.paste(star(width // 2, (250, 220, 90, 255)), width // 4, height // 2 - width // 4)
    return c


def card_face(width, height):
    c = plate(width, height, (250, 244, 225, 255))
    c.outline([(4, 4), (width - 5, 4), (width - 5, height - 5), (4, height - 5)], (210, 170, 90, 255))
    return c


def raccoon(width, height):
    """The daily-login raccoon: a grey body, a round head with the dark eye band and a striped tail."""
    grey, dark, light = (130, 130, 140, 255), (50, 50, 60, 255), (225, 225, 230, 255)
    c = Canvas(width, height)
    for i in range(5):
        c.ellipse(width * 0.78, height * (0.78 - i * 0.1), width * 0.1, height * 0.06, dark if i % 2 else grey)
    c.ellipse(width / 2, height * 0.7, width * 0.3, height * 0.26, grey)
    c.ellipse(width / 2, height * 0.74, width * 0.16, height * 0.16, light)
    c.ellipse(width / 2, height * 0.3, width * 0.3, height * 0.22, grey)
    c.polygon([(width * 0.24, height * 0.2), (width * 0.3, height * 0.04), (width * 0.4, height * 0.14)], grey)
    c.polygon([(width * 0.6, height * 0.14), (width * 0.7, height * 0.04), (width * 0.76, height * 0.2)], grey)
    c.ellipse(width / 2, height * 0.3, width * 0.26, height * 0.07, dark)
    c.ellipse(width * 0.38, height * 0.3, width * 0.05, height * 0.035, light)
    c.ellipse(width * 0.62, height * 0.3, width * 0.05, height * 0.035, light)
    c.ellipse(width / 2, height * 0.42, width * 0.05, height * 0.03, dark)
    return c


def callout(width, height):
    c = Canvas(width, height)
    c.ellipse(width / 2, height * 0.45, width / 2 - 2, height * 0.45 - 2, (255, 255, 255, 255))
    c.polygon([(width * 0.3, height * 0.82), (width * 0.45, height * 0.86), (width * 0.2, height - 2)],
              (255, 255, 255, 255))
    return c


def portrait(size, colour):
    c = Canvas(size, size)
    c.rect(0, 0, size, size, shade(colour, 0.5))
    c.ellipse(size / 2, size * 0.38, size * 0.2, size * 0.2, colour)
    c.ellipse(size / 2, size * 0.95, size * 0.38, size * 0.3, colour)
    return c


def files():
    blue, green, orange = (70, 120, 200, 255), (80, 170, 80, 255), (220, 130, 40, 255)
    pictures = {
        "final_Env_tiles.png": None,
        "base.png": soil(128, 64),
        "TreePlace.png": soil(128, 64, (120, 160, 90, 255)),
        "cropTouchDummy.png": soil(128, 64, (150, 105, 60, 40)),
        # A maker's building site, three cells wide; also the picture a maker is touched by.
        "Makers_Construction State.png": soil(192, 96, (176, 140, 92, 255)),
        "blinking_sp.png": glow(128, 64),
        # Behind a maker's next output to collect (TKGlowSprite.ccbi).
        "output_glow.png": halo(48),
        "stone_0.png": stones(64, 32),
        "train_env_edge.png": plate(64, 16, (130, 110, 90, 255)),
        "coinsGemsTransparentLayer.png": expansion_layer(192, 96),
        "coin_icon_medium.png": coin(28),
        "large_coin_icon.png": coin(48),
        "large_gem_icon.png": gem(48),
        "SO_LB-07.png": card_back(90, 110),
        "SO_LB-Frame.png": card_face(90, 110),
        "racoon.png": raccoon(120, 160),
        "racoon_callout.png": callout(220, 150),
        "gem_icon_medium.png": gem(28),
        "statBarBG.png": plate(40, 18, (50, 40, 30, 255)),
        "horizontal_line.png": plate(64, 2, (230, 220, 200, 255)),
        "vertical_line.png": plate(2, 64, (230, 220, 200, 255)),
        "dragArrow.png": arrow(32, (250, 250, 250, 255)),
        "Loading_Arrow.png": arrow(32, (250, 210, 60, 255)),
        "Loading_Arrow_F.png": arrow(32, (250, 150, 40, 255)),
        "trash_n.png": button(44, (200, 60, 50, 255), trash),
        "inventory_n.png": button(44, orange, crate),
        "rotation_button_simple.png": button(44, blue, turn),
        "Social_icon3.png": button(40, green, lambda c, s: c.text(s // 2 - 5, s // 2 - 5, "FB", (250, 250, 250), 2)),
        "awardIcon.png": star(40, COIN),
        "M_Box_1.png": box_icon(48, (150, 80, 200, 255), COIN),
        "mock_resource_icon.png": box_icon(56, (60, 150, 210, 255), COIN),
        "gift_tag_icon.png": box_icon(32, (230, 60, 140, 255), (250, 250, 250, 255)),
        "help_required.png": bubble(32, "?"),
        "notice_board_note.png": plate(32, 32, (245, 235, 190, 255)),
        "cropCutter.png": arrow(40, (200, 200, 210, 255)),
        "video_ticket_yellow.png": box_icon(64, (240, 200, 40, 255), (250, 250, 250, 255)),
        "video_ticket_red.png": box_icon(64, (210, 50, 40, 255), (250, 250, 250, 255)),
        "free_wheat.png": plate(48, 48, (230, 200, 90, 255)),
        "free_corn.png": plate(48, 48, (250, 220, 40, 255)),
        "free_eggs.png": plate(48, 48, (245, 240, 225, 255)),
        "free_chicken_feed.png": plate(48, 48, (170, 120, 70, 255)),
        # The roadside shop popup: slot and add cells, their pictures, the advert marker, the level lock.
        "shopCell.png": plate(170, 210, (225, 190, 140, 255)),
        "addSlotCellBg.png": plate(170, 210, (190, 215, 150, 255)),
        "addFriend.png": button(72, green, lambda c, s: c.text(s // 2 - 9, s // 2 - 8, "+F", (250, 250, 250), 2)),
        "AddCell.png": button(72, orange, lambda c, s: c.text(s // 2 - 4, s // 2 - 8, "+", (250, 250, 250), 3)),
        "rss_news_marker.png": plate(36, 28, (245, 240, 225, 255)),
        "rss_level_lock.png": plate(150, 110, (60, 50, 45, 200)),
        # The game's bot friends' portraits ("bot" + their user id).
        "bot50.png": portrait(56, (200, 120, 60, 255)),
        "bot55.png": portrait(56, (90, 140, 200, 255)),
        "bot60.png": portrait(56, (150, 90, 180, 255)),
        "bot65.png": portrait(56, (80, 160, 120, 255)),
        # The scenery's pieces (TKEnvironment.ccbi), drawn at twice their size.
        "env_grass.png": grass_piece(GRASS_PIECE),
        "env_gravel.png": gravel(TILE_W // SCENERY_SCALE, TILE_H // SCENERY_SCALE),
    }
    out = {name: (picture.png() if picture else b"") for name, picture in pictures.items()}
    out.update(screens.files())
    out["final_Env_tiles.png"] = tileset()
    out["final_Env.tmx"] = tile_map()
    out["TKEnvironment.ccbi"] = scenery()
    return out
