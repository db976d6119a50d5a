"""The farm's pictures by kind, drawn on the isometric grid of the map (a cell is a 64 x 32
diamond): each kind has a shape of its own (a crop is not a tree, a tree is not a building),
each item its own colour and a short label."""
import hashlib

from canvas import Canvas, shade

CELL_W, CELL_H = 64, 32
INK = (30, 30, 30, 255)
WHITE = (250, 250, 250, 255)


def colour_of(key):
    """A clear colour of the item's own, from its key."""
    digest = hashlib.sha256(key.encode()).digest()
    hue = digest[0] / 255.0 * 6.0
    sector, fraction = int(hue) % 6, hue - int(hue)
    high, low = 220, 70
    mid = int(low + (high - low) * fraction)
    falling = int(high - (high - low) * fraction)
    rgb = [(high, mid, low), (falling, high, low), (low, high, mid),
           (low, falling, high), (mid, low, high), (high, low, falling)][sector]
    return rgb + (255,)


class Footprint:
    """The diamond of a w x h object at the bottom of a picture whose height leaves `rise` pixels
    above it."""

    def __init__(self, w, h, rise):
        self.w, self.h = max(1, w), max(1, h)
        self.width = (self.w + self.h) * CELL_W // 2
        self.ground = (self.w + self.h) * CELL_H // 2
        self.height = self.ground + rise
        bottom = self.height - 1
        self.bottom = (self.h * CELL_W // 2, bottom)
        self.right = (self.width - 1, bottom - self.w * CELL_H // 2)
        self.left = (0, bottom - self.h * CELL_H // 2)
        self.top = (self.w * CELL_W // 2, bottom - self.ground)
        self.centre = (self.width / 2, bottom - self.ground / 2)

    def canvas(self):
        return Canvas(self.width, self.height)

    def corners(self, lift=0, inset=0.0):
        """The diamond raised by lift pixels and shrunk towards its centre by the inset share."""
        cx, cy = self.centre
        return [(x + (cx - x) * inset, y - lift + (cy - y) * inset)
                for x, y in (self.left, self.bottom, self.right, self.top)]


def block(c, fp, lift, colour, inset=0.1):
    """An isometric box standing on the footprint; its top face is returned."""
    base = fp.corners(0, inset)
    top = fp.corners(lift, inset)
    left, bottom, right, _ = base
    c.polygon([left, bottom, top[1], top[0]], shade(colour, 0.7))
    c.polygon([bottom, right, top[2], top[1]], shade(colour, 0.85))
    c.polygon(top, shade(colour, 1.1))
    c.outline([left, bottom, right, top[2], top[3], top[0]], INK)
    c.line(bottom[0], bottom[1], top[1][0], top[1][1], INK)
    return top


def roof(c, top, peak, colour):
    """A pyramid roof over a box's top face."""
    cx = sum(p[0] for p in top) / 4
    cy = sum(p[1] for p in top) / 4 - peak
    left, bottom, right, back = top
    c.polygon([left, back, (cx, cy)], shade(colour, 0.6))
    c.polygon([back, right, (cx, cy)], shade(colour, 0.7))
    c.polygon([left, bottom, (cx, cy)], shade(colour, 0.9))
    c.polygon([bottom, right, (cx, cy)], shade(colour, 1.05))
    c.outline([left, bottom, right, (cx, cy)], INK)
    c.line(bottom[0], bottom[1], cx, cy, INK)


def ground(c, fp, colour, inset=0.0):
    points = fp.corners(0, inset)
    c.polygon(points, colour)
    c.outline(points, shade(colour, 0.6))


def labelled(c, text, y=None):
    scale = 2 if c.width >= 120 else 1
    c.label(c.width / 2, y if y is not None else c.height // 3, text, scale=scale)
    return c


# ---- buildings ----

def building(item, w, h, peak=30, lift=40):
    fp = Footprint(w, h, lift + peak + 10)
    c = fp.canvas()
    top = block(c, fp, lift, item.colour)
    roof(c, top, peak, (150, 60, 50, 255))
    return labelled(c, item.label)


def barn(item, w, h):
    fp = Footprint(w, h, 90)
    c = fp.canvas()
    top = block(c, fp, 50, (190, 40, 40, 255))
    roof(c, top, 34, (90, 90, 100, 255))
    # the doors on the front wall, a white cross
    bx, by = fp.corners(0, 0.1)[1]
    c.rect(int(bx) + 8, int(by) - 40, int(bx) + 30, int(by) - 12, WHITE)
    c.line(bx + 8, by - 40, bx + 29, by - 13, INK)
    c.line(bx + 29, by - 40, bx + 8, by - 13, INK)
    return labelled(c, item.label)


def silo(item, w, h):
    fp = Footprint(w, h, 120)
    c = fp.canvas()
    cx, cy = fp.centre
    radius = fp.width * 0.3
    body = shade(item.colour, 0.9)
    c.ellipse(cx, cy, radius, radius / 2, shade(body, 0.7))
    c.rect(int(cx - radius), int(cy - 100), int(cx + radius), int(cy), body)
    c.rect(int(cx), int(cy - 100), int(cx + radius), int(cy), shade(body, 0.8))
    c.ellipse(cx, cy - 100, radius, radius * 0.8, (200, 200, 210, 255))
    c.line(cx - radius, cy - 100, cx - radius, cy, INK)
    c.line(cx + radius - 1, cy - 100, cx + radius - 1, cy, INK)
    return labelled(c, item.label, int(cy - 70))


def maker(item, w, h):
    fp = Footprint(w, h, 80)
    c = fp.canvas()
    top = block(c, fp, 40, item.colour)
    cx = sum(p[0] for p in top) / 4
    cy = sum(p[1] for p in top) / 4
    c.rect(int(cx + 10), int(cy - 36), int(cx + 22), int(cy), (110, 110, 110, 255))  # the chimney
    c.ellipse(cx + 16, cy - 44, 8, 6, (220, 220, 220, 255))
    return labelled(c, item.label)


def stall(item, w, h):
    fp = Footprint(w, h, 60)
    c = fp.canvas()
    top = block(c, fp, 22, (170, 120, 70, 255), inset=0.15)
    awning = [(x, y - 30) for x, y in top]
    c.polygon(awning, item.colour)
    for i in range(0, 4):
        a = (awning[0][0] + (awning[1][0] - awning[0][0]) * i / 4, awning[0][1] + (awning[1][1] - awning[0][1]) * i / 4)
        c.line(a[0], a[1], a[0] + 6, a[1] + 3, WHITE)
    c.outline(awning, INK)
    return labelled(c, item.label)


def board(item, w, h):
    fp = Footprint(w, h, 70)
    c = fp.canvas()
    cx, cy = fp.centre
    c.rect(int(cx - 20), int(cy - 40), int(cx - 16), int(cy + 4), (110, 70, 40, 255))
    c.rect(int(cx + 16), int(cy - 40), int(cx + 20), int(cy + 4), (110, 70, 40, 255))
    c.rect(int(cx - 28), int(cy - 62), int(cx + 28), int(cy - 30), item.colour)
    c.outline([(cx - 28, cy - 62), (cx + 27, cy - 62), (cx + 27, cy - 31), (cx - 28, cy - 31)], INK)
    c.label(cx, int(cy - 50), item.label)
    return c


def gift_shop(item, w, h, stage=1):
    c = building(item, w, h, peak=24, lift=36)
    cx = c.width / 2
    c.rect(int(cx - 3), 6, int(cx + 3), 20, (230, 60, 140, 255))  # the bow
    c.ellipse(cx - 8, 8, 6, 4, (230, 60, 140, 255))
    c.ellipse(cx + 8, 8, 6, 4, (230, 60, 140, 255))
    for i in range(1, stage):
        c.ellipse(12 + 10 * i, 12, 4, 4, (250, 210, 40, 255))  # a star per stage reached
    return c


# ---- pens, obstacles, decorations ----

def pen(item, w, h, floor=True):
    fp = Footprint(w, h, 16)
    c = fp.canvas()
    if floor:
        ground(c, fp, shade(item.colour, 0.8), 0.05)
    corners = fp.corners(0, 0.05)
    posts = (110, 70, 40, 255)
    for a, b in zip(corners, corners[1:] + corners[:1]):
        for i in range(0, 9):
            x = a[0] + (b[0] - a[0]) * i / 8
            y = a[1] + (b[1] - a[1]) * i / 8
            c.rect(int(x) - 1, int(y) - 12, int(x) + 2, int(y) + 1, posts)
        c.line(a[0], a[1] - 8, b[0], b[1] - 8, posts)
    if floor:
        c.label(c.width / 2, int(fp.centre[1]) - 3, item.label)
    return c


def rock(item, w, h):
    fp = Footprint(w, h, 30)
    c = fp.canvas()
    cx, cy = fp.centre
    rw, rh = fp.width * 0.38, fp.ground * 0.5
    points = [(cx - rw, cy + 4), (cx - rw * 0.7, cy - rh - 10), (cx - rw * 0.1, cy - rh - 24),
              (cx + rw * 0.6, cy - rh - 14), (cx + rw, cy), (cx + rw * 0.3, cy + rh * 0.7), (cx - rw * 0.6, cy + rh * 0.6)]
    c.polygon(points, (130, 130, 135, 255))
    c.polygon([points[1], points[2], points[3], (cx, cy - 6)], (165, 165, 170, 255))
    c.outline(points, INK)
    return labelled(c, item.label, int(cy - 6))


def cactus(item, w, h):
    fp = Footprint(w, h, 50)
    c = fp.canvas()
    cx, cy = fp.centre
    green = (60, 150, 60, 255)
    c.rect(int(cx - 5), int(cy - 50), int(cx + 5), int(cy + 6), green)
    c.rect(int(cx - 15), int(cy - 34), int(cx - 5), int(cy - 28), green)
    c.rect(int(cx - 15), int(cy - 44), int(cx - 11), int(cy - 28), green)
    c.rect(int(cx + 5), int(cy - 26), int(cx + 14), int(cy - 20), green)
    c.rect(int(cx + 10), int(cy - 38), int(cx + 14), int(cy - 20), green)
    c.label(cx, int(cy - 12), item.label)
    return c


def fence(item, variant):
    """Variant 0 stands alone; 1, 2 and 3 join the neighbour on x, on y, or both."""
    fp = Footprint(1, 1, 24)
    c = fp.canvas()
    wood = shade(item.colour, 0.8)
    cx, cy = fp.centre
    c.rect(int(cx) - 2, int(cy) - 22, int(cx) + 2, int(cy) + 2, wood)
    if variant in (1, 3):
        c.line(cx, cy - 16, fp.right[0], fp.right[1] - 16 - 8, wood)
        c.line(cx, cy - 8, fp.right[0], fp.right[1] - 8 - 8, wood)
    if variant in (2, 3):
        c.line(cx, cy - 16, fp.left[0], fp.left[1] - 16 - 8, wood)
        c.line(cx, cy - 8, fp.left[0], fp.left[1] - 8 - 8, wood)
    c.outline([(cx - 2, cy - 22), (cx + 1, cy - 22), (cx + 1, cy + 1), (cx - 2, cy + 1)], INK)
    return c


def ornament(item, w, h, frame=0):
    """A small decoration: a figure on a plinth in the item's colour."""
    fp = Footprint(w, h, 50)
    c = fp.canvas()
    cx, cy = fp.centre
    ground(c, fp, (120, 100, 80, 255), 0.35)
    sway = (frame % 3) - 1
    c.rect(int(cx - 3), int(cy - 36), int(cx + 3), int(cy), (110, 70, 40, 255))
    c.rect(int(cx - 18 + sway), int(cy - 30), int(cx + 18 + sway), int(cy - 24), (110, 70, 40, 255))
    c.ellipse(cx + sway, cy - 42, 9, 9, item.colour)
    c.label(cx, int(cy - 20), item.label)
    return c


def sign(item, w, h):
    fp = Footprint(w, h, 60)
    c = fp.canvas()
    ground(c, fp, (95, 150, 80, 255), 0.0)
    cx, cy = fp.centre
    c.rect(int(cx - 2), int(cy - 40), int(cx + 2), int(cy), (110, 70, 40, 255))
    c.rect(int(cx - 30), int(cy - 58), int(cx + 30), int(cy - 36), item.colour)
    c.label(cx, int(cy - 50), item.label, scale=2 if c.width >= 120 else 1)
    return c


# ---- growing things ----

def tree(item, stage, withered=False):
    """Stages 1 to 3 grow, 4 is grown with its fruit."""
    fp = Footprint(2, 2, 110)
    c = fp.canvas()
    cx, cy = fp.centre
    trunk = (120, 80, 40, 255)
    height = 20 + 18 * stage
    c.rect(int(cx - 4), int(cy - height), int(cx + 4), int(cy + 4), trunk)
    if withered:
        c.line(cx, cy - height, cx - 20, cy - height - 16, trunk)
        c.line(cx, cy - height + 10, cx + 18, cy - height - 8, trunk)
        return labelled(c, item.label, int(cy - 10))
    radius = 12 + 8 * stage
    leaves = (50, 140, 50, 255)
    c.ellipse(cx, cy - height - radius * 0.4, radius, radius * 0.8, leaves)
    c.ellipse(cx - radius * 0.6, cy - height, radius * 0.7, radius * 0.55, shade(leaves, 0.85))
    c.ellipse(cx + radius * 0.6, cy - height, radius * 0.7, radius * 0.55, shade(leaves, 1.1))
    if stage >= 4:
        for dx, dy in ((-14, -8), (10, -16), (0, 4), (16, 2), (-8, -24)):
            c.ellipse(cx + dx, cy - height + dy, 4, 4, item.colour)
    return labelled(c, item.label, int(cy - 10))


def crop(item, stage, stages):
    """Rows of plants on a 2 x 2 patch; taller each stage, the last one ripe in the crop's colour."""
    fp = Footprint(2, 2, 40)
    c = fp.canvas()
    stem = (70, 160, 60, 255)
    tall = 6 + int(26 * stage / max(1, stages))
    corners = fp.corners(0, 0.2)
    for row in range(4):
        for col in range(4):
            u, v = (row + 0.5) / 4, (col + 0.5) / 4
            x = corners[0][0] + (corners[1][0] - corners[0][0]) * u + (corners[3][0] - corners[0][0]) * v
            y = corners[0][1] + (corners[1][1] - corners[0][1]) * u + (corners[3][1] - corners[0][1]) * v
            c.rect(int(x) - 1, int(y) - tall, int(x) + 2, int(y), stem)
            if stage >= stages:
                c.ellipse(x + 0.5, y - tall, 3, 5, item.colour)
            elif stage > 1:
                c.ellipse(x - 2, y - tall / 2, 3, 2, stem)
    if stage >= stages:
        c.label(c.width / 2, 4, item.label)
    return c


def animal(item, frame, state):
    """A body, a head and legs in the animal's colour; the frame moves the legs and the head."""
    c = Canvas(48, 40)
    step = frame % 3 - 1
    body = shade(item.colour, 1.0)
    c.ellipse(24, 22, 14, 9, body)
    head_y = 14 + (2 if state == 4 else 0) + step
    c.ellipse(38, head_y, 6, 6, shade(body, 1.1))
    for x in (15, 21, 27, 33):
        c.rect(x + (step if x % 2 else -step), 28, x + 2 + (step if x % 2 else -step), 36, INK)
    c.put(40, head_y - 1, INK)
    return c


# ---- icons ----

ICON_SHAPES = ("round", "box", "drop", "ear", "tool")


def icon(item, shape, size=48):
    """The item's picture in lists and operations: a badge of its kind's shape and its label."""
    c = Canvas(size, size)
    mid = size / 2
    colour = item.colour
    if shape == "box":
        c.rect(8, 12, size - 8, size - 8, colour)
        c.outline([(8, 12), (size - 9, 12), (size - 9, size - 9), (8, size - 9)], INK)
        c.line(8, 12, mid, 6, INK)
        c.line(size - 9, 12, mid, 6, INK)
    elif shape == "drop":
        c.ellipse(mid, mid + 4, 14, 16, colour)
        c.polygon([(mid - 8, mid - 4), (mid + 8, mid - 4), (mid, 4)], colour)
    elif shape == "ear":
        c.rect(int(mid) - 1, 8, int(mid) + 2, size - 4, (90, 150, 60, 255))
        for i in range(5):
            c.ellipse(mid - 5, 12 + i * 6, 5, 3, colour)
            c.ellipse(mid + 5, 12 + i * 6, 5, 3, colour)
    elif shape == "tool":
        c.rect(int(mid) - 3, 14, int(mid) + 3, size - 4, (120, 80, 40, 255))
        c.rect(8, 6, size - 8, 16, colour)
        c.outline([(8, 6), (size - 9, 6), (size - 9, 15), (8, 15)], INK)
    else:
        c.ellipse(mid, mid, mid - 4, mid - 4, colour)
        c.ellipse(mid - 6, mid - 6, 5, 5, shade(colour, 1.25))
    c.label(mid, size - 10, item.label[:5])
    return c


def basket(item, size=48):
    """A woven basket holding three of the item's goods: the collect button of its animals."""
    c = Canvas(size, size)
    weave = (170, 120, 60, 255)
    for i, x in enumerate((14, 24, 34)):
        c.ellipse(x, 20 - (i % 2) * 3, 7, 7, item.colour)
    c.polygon([(5, 22), (size - 5, 22), (size - 10, size - 5), (10, size - 5)], weave)
    for y in range(26, size - 6, 5):
        c.line(8, y, size - 8, y, shade(weave, 0.7))
    c.outline([(5, 22), (size - 5, 22), (size - 10, size - 5), (10, size - 5)], INK)
    return c
