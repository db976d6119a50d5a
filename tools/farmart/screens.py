"""The art of the screens: the display's buttons with their icons in each state a button shows
(normal, pressed, selected), the attribute window's panels and bars, and the build shop's tabs."""
import math

from canvas import Canvas, shade

WHITE = (250, 250, 250, 255)
INK = (40, 30, 20, 255)


def rounded(c, x0, y0, x1, y1, radius, colour):
    c.rect(x0 + radius, y0, x1 - radius, y1, colour)
    c.rect(x0, y0 + radius, x1, y1 - radius, colour)
    for cx, cy in ((x0 + radius, y0 + radius), (x1 - radius, y0 + radius), (x0 + radius, y1 - radius),
                   (x1 - radius, y1 - radius)):
        c.ellipse(cx, cy, radius, radius, colour)


def panel(width, height, colour, border=None, radius=10):
    c = Canvas(width, height)
    rounded(c, 0, 0, width, height, radius, border or shade(colour, 0.6))
    rounded(c, 3, 3, width - 3, height - 3, max(1, radius - 3), colour)
    return c


# Icons drawn into a square of side s with its top left at (x, y).
def cart(c, x, y, s, ink):
    c.rect(x + s // 5, y + s // 3, x + s * 4 // 5, y + s * 2 // 3, ink)
    c.polygon([(x + s * 0.12, y + s * 0.33), (x + s * 0.88, y + s * 0.33), (x + s * 0.5, y + s * 0.12)], ink)
    c.ellipse(x + s * 0.33, y + s * 0.78, s * 0.09, s * 0.09, ink)
    c.ellipse(x + s * 0.67, y + s * 0.78, s * 0.09, s * 0.09, ink)


def people(c, x, y, s, ink):
    for cx, scale in ((0.36, 1.0), (0.66, 0.85)):
        c.ellipse(x + s * cx, y + s * 0.35, s * 0.12 * scale, s * 0.12 * scale, ink)
        c.ellipse(x + s * cx, y + s * 0.75, s * 0.2 * scale, s * 0.18 * scale, ink)


def gear(c, x, y, s, ink, back):
    m = s / 2
    teeth = []
    for i in range(16):
        radius = s * (0.42 if i % 2 == 0 else 0.32)
        angle = i * math.pi / 8
        teeth.append((x + m + radius * math.cos(angle), y + m + radius * math.sin(angle)))
    c.polygon(teeth, ink)
    c.ellipse(x + m, y + m, s * 0.12, s * 0.12, back)


def plus(c, x, y, s, ink):
    c.rect(x + s * 2 // 5, y + s // 5, x + s * 3 // 5, y + s * 4 // 5, ink)
    c.rect(x + s // 5, y + s * 2 // 5, x + s * 4 // 5, y + s * 3 // 5, ink)


def house(c, x, y, s, ink):
    c.polygon([(x + s * 0.15, y + s * 0.5), (x + s * 0.5, y + s * 0.15), (x + s * 0.85, y + s * 0.5)], ink)
    c.rect(x + s // 4, y + s // 2, x + s * 3 // 4, y + s * 17 // 20, ink)


def heart(c, x, y, s, ink):
    c.ellipse(x + s * 0.35, y + s * 0.38, s * 0.17, s * 0.17, ink)
    c.ellipse(x + s * 0.65, y + s * 0.38, s * 0.17, s * 0.17, ink)
    c.polygon([(x + s * 0.19, y + s * 0.45), (x + s * 0.81, y + s * 0.45), (x + s * 0.5, y + s * 0.85)], ink)


def follow(c, x, y, s, ink):
    c.ellipse(x + s * 0.4, y + s * 0.35, s * 0.13, s * 0.13, ink)
    c.ellipse(x + s * 0.4, y + s * 0.75, s * 0.22, s * 0.18, ink)
    c.rect(x + s * 7 // 10, y + s // 5, x + s * 8 // 10, y + s // 2, ink)
    c.rect(x + s * 6 // 10, y + s * 3 // 10, x + s * 9 // 10, y + s * 4 // 10, ink)


def drop(c, x, y, s, ink):
    c.polygon([(x + s * 0.5, y + s * 0.12), (x + s * 0.72, y + s * 0.55), (x + s * 0.28, y + s * 0.55)], ink)
    c.ellipse(x + s * 0.5, y + s * 0.6, s * 0.23, s * 0.23, ink)


def skip(c, x, y, s, ink):
    for left in (0.2, 0.48):
        c.polygon([(x + s * left, y + s * 0.25), (x + s * (left + 0.3), y + s * 0.5), (x + s * left, y + s * 0.75)], ink)


def icon_button(width, height, colour, icon, state):
    """A rounded button with its icon: "normal", "pressed" (darker, pushed down) or "selected"
    (lighter, with a bright rim)."""
    fill = {"normal": colour, "pressed": shade(colour, 0.7), "selected": shade(colour, 1.25)}[state]
    rim = WHITE if state == "selected" else shade(colour, 0.5)
    c = panel(width, height, fill, rim, radius=min(width, height) // 5)
    side = min(width, height) * 3 // 4
    left, top = (width - side) // 2, (height - side) // 2 + (2 if state == "pressed" else 0)
    ink = WHITE
    if icon is gear:
        icon(c, left, top, side, ink, fill)
    else:
        icon(c, left, top, side, ink)
    return c


def round_plus(size, colour, state):
    fill = shade(colour, 0.7) if state == "pressed" else colour
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2, size / 2 - 0.5, size / 2 - 0.5, shade(colour, 0.5))
    c.ellipse(size / 2, size / 2, size / 2 - 2.5, size / 2 - 2.5, fill)
    plus(c, 2, 2, size - 4, WHITE)
    return c


def banner(width, height, colour, state, text):
    c = panel(width, height, shade(colour, 0.7) if state == "pressed" else colour, radius=8)
    c.label(width // 2, height // 2 - 5, text, WHITE, shade(colour, 0.5), 2)
    return c


def bar(width, height, colour):
    c = Canvas(width, height)
    rounded(c, 0, 0, width, height, max(1, height // 2 - 1), shade(colour, 0.6))
    rounded(c, 1, 1, width - 1, height - 1, max(1, height // 2 - 2), colour)
    return c


def clock(size):
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2, size / 2 - 1, size / 2 - 1, INK)
    c.ellipse(size / 2, size / 2, size / 2 - 3, size / 2 - 3, WHITE)
    c.rect(size // 2 - 1, size // 4, size // 2 + 1, size // 2 + 1, INK)
    c.rect(size // 2, size // 2 - 1, size * 3 // 4, size // 2 + 1, INK)
    return c


def slot(size, colour, mark=None):
    c = panel(size, size, colour, radius=12)
    if mark:
        mark(c, size // 4, size // 4, size // 2, WHITE)
    return c


def bullet(size, on):
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2, size / 2 - 0.5, size / 2 - 0.5, (90, 60, 30, 255))
    c.ellipse(size / 2, size / 2, size / 2 - 2.5, size / 2 - 2.5, (250, 210, 60, 255) if on else (200, 180, 150, 255))
    return c


def arrow_down(c, x, y, s, ink):
    c.polygon([(x + s * 0.2, y + s * 0.3), (x + s * 0.8, y + s * 0.3), (x + s * 0.5, y + s * 0.75)], ink)


def flower(c, x, y, s, ink):
    for i in range(5):
        angle = -math.pi / 2 + i * 2 * math.pi / 5
        c.ellipse(x + s / 2 + s * 0.22 * math.cos(angle), y + s * 0.45 + s * 0.22 * math.sin(angle), s * 0.14, s * 0.14, ink)
    c.ellipse(x + s / 2, y + s * 0.45, s * 0.1, s * 0.1, (250, 200, 60, 255))
    c.rect(x + s * 9 // 20, y + s * 13 // 20, x + s * 11 // 20, y + s * 19 // 20, (60, 140, 60, 255))


def barn(c, x, y, s, ink):
    c.polygon([(x + s * 0.1, y + s * 0.45), (x + s * 0.5, y + s * 0.12), (x + s * 0.9, y + s * 0.45)], ink)
    c.rect(x + s // 5, y + s * 9 // 20, x + s * 4 // 5, y + s * 9 // 10, ink)
    c.rect(x + s * 2 // 5, y + s * 3 // 5, x + s * 3 // 5, y + s * 9 // 10, (150, 60, 40, 255))


def hen(c, x, y, s, ink):
    c.ellipse(x + s * 0.45, y + s * 0.62, s * 0.3, s * 0.22, ink)
    c.ellipse(x + s * 0.68, y + s * 0.35, s * 0.13, s * 0.13, ink)
    c.polygon([(x + s * 0.8, y + s * 0.33), (x + s * 0.95, y + s * 0.38), (x + s * 0.8, y + s * 0.42)], (240, 170, 40, 255))
    c.ellipse(x + s * 0.66, y + s * 0.2, s * 0.06, s * 0.06, (210, 50, 40, 255))


def fruit_tree(c, x, y, s, ink):
    c.rect(x + s * 9 // 20, y + s // 2, x + s * 11 // 20, y + s * 9 // 10, (120, 80, 40, 255))
    c.ellipse(x + s / 2, y + s * 0.38, s * 0.3, s * 0.26, ink)
    for fx, fy in ((0.4, 0.32), (0.6, 0.42), (0.52, 0.26)):
        c.ellipse(x + s * fx, y + s * fy, s * 0.05, s * 0.05, (210, 50, 40, 255))


def mill(c, x, y, s, ink):
    c.rect(x + s // 4, y + s * 2 // 5, x + s * 3 // 4, y + s * 9 // 10, ink)
    c.polygon([(x + s * 0.2, y + s * 0.42), (x + s * 0.5, y + s * 0.15), (x + s * 0.8, y + s * 0.42)], ink)
    c.rect(x + s * 2 // 5, y + s * 13 // 20, x + s * 3 // 5, y + s * 9 // 10, (90, 60, 30, 255))


# The build shop's tabs in order, each with its icon.
SHOP_TABS = [("decoration", flower, (230, 120, 170, 255)), ("container", barn, (200, 80, 60, 255)),
             ("animal", hen, (245, 240, 230, 255)), ("tree", fruit_tree, (80, 170, 70, 255)),
             ("maker", mill, (210, 160, 90, 255))]


def tab_icon(size, icon, ink, selected):
    c = Canvas(size, size)
    icon(c, 0, 0, size, ink if selected else shade(ink, 0.8))
    return c


def shop_panel(width, height, tabs_top, tabs_bottom):
    """The shop's board below the tabs' lower half, and the title's plate above the tabs: the tabs
    behind the board show their upper half."""
    wood = (150, 100, 55, 255)
    c = Canvas(width, height)
    board_top = height - tabs_bottom
    rounded(c, 0, board_top, width, height, 16, shade(wood, 0.6))
    rounded(c, 4, board_top + 4, width - 4, height - 4, 12, wood)
    for y in range(board_top + 40, height - 10, 36):
        c.rect(8, y, width - 8, y + 2, shade(wood, 0.85))
    rounded(c, 60, 0, width - 60, height - tabs_top - 2, 10, (110, 70, 35, 255))
    return c


def tab(width, height, colour, selected):
    """A shop tab: raised and bright when selected, a darker card behind the others."""
    fill = shade(colour, 1.15) if selected else shade(colour, 0.75)
    c = Canvas(width, height)
    rounded(c, 0, 0, width, height + 12, 12, WHITE if selected else shade(colour, 0.5))
    rounded(c, 3, 3, width - 3, height + 12, 9, fill)
    return c


def placement_edges():
    """The four edges of a footprint shown while an object is moved: a cell's side as a bright line,
    scaled by the footprint's cells."""
    colour = (255, 255, 255, 220)
    out = {}
    for name, (x0, y0, x1, y1) in {"h-top": (0, 16, 32, 0), "h-right": (0, 0, 32, 16), "h-bottom": (0, 16, 32, 0),
                                   "h-left": (0, 0, 32, 16)}.items():
        c = Canvas(33, 17)
        c.line(x0, y0, x1, y1, colour)
        c.line(x0, y0 + (1 if y0 < 16 else -1), x1, y1 + (1 if y1 < 16 else -1), colour)
        out[name + ".png"] = c
    return out


def construction_site(width=120, height=90):
    """A maker's building site: a plank fence before a scaffold, with a warning sign."""
    wood, dark = (190, 140, 80, 255), (120, 80, 40, 255)
    c = Canvas(width, height)
    for x in (18, width - 22):  # the scaffold's posts
        c.rect(x, 6, x + 5, height - 20, dark)
    for y in (10, 34):
        c.rect(14, y, width - 14, y + 4, dark)
    c.line(20, 14, width - 20, 36, dark)
    c.line(20, 36, width - 20, 14, dark)
    for x in range(4, width - 10, 14):  # the fence's planks
        c.polygon([(x, height - 46), (x + 6, height - 52), (x + 12, height - 46), (x + 12, height - 2),
                   (x, height - 2)], wood)
        c.line(x, height - 46, x, height - 2, dark)
    c.rect(2, height - 36, width - 2, height - 31, dark)
    c.rect(2, height - 16, width - 2, height - 11, dark)
    sign = [(width / 2, height - 64), (width / 2 + 16, height - 38), (width / 2 - 16, height - 38)]
    c.polygon(sign, (250, 200, 40, 255))
    c.outline(sign, INK)
    c.rect(width // 2 - 1, height - 57, width // 2 + 2, height - 47, INK)
    c.rect(width // 2 - 1, height - 44, width // 2 + 2, height - 41, INK)
    return c


def dust(size=40):
    """A puff of dust where the site's fence comes down."""
    c = Canvas(size, size)
    for cx, cy, r, tone in ((0.35, 0.6, 0.3, 0.9), (0.65, 0.55, 0.28, 1.0), (0.5, 0.35, 0.25, 1.1)):
        c.ellipse(size * cx, size * cy, size * r, size * r, shade((200, 185, 160, 230), tone))
    return c


def border_stones(variant, width=64, height=32):
    """A pile of stones on the farm's expansion border; each variant lays them differently."""
    c = Canvas(width, height)
    for i in range(4 + variant % 3):
        x = 8 + (i * 13 + variant * 7) % (width - 16)
        y = 12 + (i * 5 + variant * 3) % (height - 20)
        tone = 120 + (i * 17 + variant * 11) % 50
        c.ellipse(x, y, 5 + (i + variant) % 3, 4, (tone, tone, tone - 5, 255))
    return c


def files():
    shop, social, settings = (230, 140, 40, 255), (70, 130, 210, 255), (120, 120, 130, 255)
    home, like, followed = (70, 160, 80, 255), (220, 80, 120, 255), (80, 150, 200, 255)
    charity, skipped = (60, 160, 210, 255), (200, 80, 60, 255)
    coins, gems = (240, 180, 40, 255), (60, 180, 90, 255)
    out = {}
    buttons = {"shop_button": (shop, cart), "social_button": (social, people),
               "settings_button": (settings, gear), "home_button": (home, house),
               "like_button": (like, heart), "follow_button": (followed, follow),
               "charity_button": (charity, drop)}
    for name, (colour, icon) in buttons.items():
        out[f"HUD/{name}.png"] = icon_button(72, 72, colour, icon, "normal")
        out[f"HUD/{name}_pressed.png"] = icon_button(72, 72, colour, icon, "pressed")
    out["HUD/follow_button_selected.png"] = icon_button(72, 72, followed, follow, "selected")
    out["HUD/skip_button.png"] = icon_button(130, 44, skipped, skip, "normal")
    out["HUD/skip_button_pressed.png"] = icon_button(130, 44, skipped, skip, "pressed")
    out["HUD/plus_button.png"] = round_plus(32, gems, "normal")
    out["HUD/plus_button_pressed.png"] = round_plus(32, gems, "pressed")
    out["HUD/offer_banner.png"] = banner(150, 60, (200, 60, 150, 255), "normal", "OFFER")
    out["HUD/offer_banner_pressed.png"] = banner(150, 60, (200, 60, 150, 255), "pressed", "OFFER")
    out["HUD/stat_bar.png"] = bar(170, 36, (60, 45, 30, 255))
    out["HUD/xp_bar.png"] = bar(190, 36, (60, 45, 30, 255))
    # The attribute window over a crop, a coop or a maker.
    paper = (245, 230, 195, 255)
    out["AttributeWindow/small_input_bg.png"] = panel(300, 120, paper, (150, 100, 50, 255), 16)
    out["AttributeWindow/big_input_bg.png"] = panel(300, 150, paper, (150, 100, 50, 255), 16)
    out["AttributeWindow/timer_bg.png"] = panel(420, 190, paper, (150, 100, 50, 255), 18)
    out["AttributeWindow/item_placeholder.png"] = slot(72, (220, 200, 160, 255))
    out["AttributeWindow/output_slot.png"] = slot(90, (210, 185, 140, 255))
    out["AttributeWindow/buy_slot.png"] = slot(90, (150, 190, 110, 255), plus)
    out["AttributeWindow/more_button.png"] = slot(48, (100, 150, 210, 255), arrow_down)
    out["AttributeWindow/bullet_on.png"] = bullet(16, True)
    out["AttributeWindow/bullet_off.png"] = bullet(16, False)
    out["AttributeWindow/timer_icon.png"] = clock(30)
    out["AttributeWindow/growbar_bg.png"] = bar(180, 20, (90, 70, 50, 255))
    out["AttributeWindow/growbar_start.png"] = bar(8, 16, (90, 200, 80, 255))
    mid = Canvas(1, 16)  # stretched to the progress by its width
    mid.rect(0, 1, 1, 15, (90, 200, 80, 255))
    out["AttributeWindow/growbar_mid.png"] = mid
    out["AttributeWindow/growbar_end.png"] = bar(8, 16, (90, 200, 80, 255))
    out["AttributeWindow/speedup_button.png"] = panel(160, 52, gems, radius=12)
    # The build shop's tabs.
    out["Shop/tab.png"] = tab(88, 64, (200, 150, 90, 255), False)
    out["Shop/tab_selected.png"] = tab(88, 64, (200, 150, 90, 255), True)
    for name, icon, ink in SHOP_TABS:
        out[f"Shop/tab_{name}.png"] = tab_icon(44, icon, ink, False)
        out[f"Shop/tab_{name}_selected.png"] = tab_icon(44, icon, ink, True)
    # The tabs stand from 518 to 582 over the board's 620 points; the board covers their lower half.
    out["Shop/shop_panel.png"] = shop_panel(460, 620, 582, 550)
    # A maker under construction.
    out["FarmObjects/construction_site.png"] = construction_site()
    out["FarmObjects/construction_dust.png"] = dust()
    out.update(placement_edges())
    # The expansion border draws one of eight piles (the first is the map's own).
    for variant in range(1, 8):
        out[f"stone_{variant}.png"] = border_stones(variant)
    return {name: picture.png() for name, picture in out.items()}
