#!/usr/bin/env python3
"""Draws the packaged icon sheets: small flat pictograms, one cell per sprite.

Each sheet is a PNG beside a <name>.sprites.json that names its cells (rects
in pixels from the lower left, as the sprite loader reads them). The shapes
are drawn with 4x4 supersampling so their edges stay smooth when a page
scales them up. Run it after changing a drawing; the PNGs are kept in the
repository as its output.
"""

import json
import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
CELL = 64
SS = 4  # samples per pixel edge


class Sheet:
    def __init__(self, cols, rows, cell_w=CELL, cell_h=CELL):
        self.cw, self.ch = cell_w, cell_h
        self.w, self.h = cols * cell_w, rows * cell_h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.w * self.h)]
        self.rects = {}
        self.next = 0
        self.cols = cols

    def cell(self, names):
        """The next free cell, under one or more sprite names; returns a painter in cell units (0..1, y up)."""
        i = self.next
        self.next += 1
        x0 = (i % self.cols) * self.cw
        row = i // self.cols
        # Rows of the PNG run from the top; sprite rects from the bottom.
        y_top = row * self.ch
        for n in names:
            self.rects[n] = [x0, self.h - y_top - self.ch, self.cw, self.ch]
        return Painter(self, x0, y_top)

    def write(self, png, sprites):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a > 0:
                    r, g, b = r / a, g / a, b / a  # stored premultiplied while drawing
                raw += bytes(max(0, min(255, round(v * 255))) for v in (r, g, b, a))
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        png.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                        chunk(b"IEND", b""))
        body = {"pixelsPerUnit": 100, "sprites": {n: {"rect": r} for n, r in self.rects.items()}}
        lines = ["{", '  "pixelsPerUnit": 100,', '  "sprites": {']
        items = list(body["sprites"].items())
        for k, (n, v) in enumerate(items):
            lines.append('    "%s": {"rect": %s}%s' % (n, json.dumps(v["rect"]), "," if k + 1 < len(items) else ""))
        lines += ["  }", "}", ""]
        sprites.write_text("\n".join(lines))


class Painter:
    """Shapes in a cell's units: x and y from 0 to 1, y up."""

    def __init__(self, sheet, x0, y_top):
        self.s, self.x0, self.y_top = sheet, x0, y_top

    def shape(self, inside, color):
        s = self.s
        r, g, b, a = color if len(color) == 4 else (*color, 1.0)
        for py in range(s.ch):
            for px in range(s.cw):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        u = (px + (sx + 0.5) / SS) / s.cw
                        v = 1.0 - (py + (sy + 0.5) / SS) / s.ch
                        hits += inside(u, v)
                if hits == 0:
                    continue
                cover = a * hits / (SS * SS)
                d = s.px[(self.y_top + py) * s.w + self.x0 + px]
                # Premultiplied "over".
                for k, c in enumerate((r, g, b)):
                    d[k] = c * cover + d[k] * (1 - cover)
                d[3] = cover + d[3] * (1 - cover)

    def circle(self, cx, cy, rad, color):
        self.shape(lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= rad * rad, color)

    def ellipse(self, cx, cy, rx, ry, color):
        self.shape(lambda u, v: ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1, color)

    def ring(self, cx, cy, outer, inner, color, gap=None):
        def inside(u, v):
            d2 = (u - cx) ** 2 + (v - cy) ** 2
            if not inner * inner <= d2 <= outer * outer:
                return False
            if gap is None:
                return True
            ang = math.degrees(math.atan2(v - cy, u - cx)) % 360
            return not (gap[0] <= ang <= gap[1])
        self.shape(inside, color)

    def rect(self, x0, y0, x1, y1, color, radius=0.0):
        def inside(u, v):
            if not (x0 <= u <= x1 and y0 <= v <= y1):
                return False
            if radius <= 0:
                return True
            cx = min(max(u, x0 + radius), x1 - radius)
            cy = min(max(v, y0 + radius), y1 - radius)
            return (u - cx) ** 2 + (v - cy) ** 2 <= radius * radius
        self.shape(inside, color)

    def poly(self, pts, color):
        def inside(u, v):
            n, c = len(pts), False
            for i in range(n):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
                if (ay > v) != (by > v) and u < (bx - ax) * (v - ay) / (by - ay) + ax:
                    c = not c
            return c
        self.shape(inside, color)

    def line(self, ax, ay, bx, by, width, color):
        def inside(u, v):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
            return (u - ax - t * dx) ** 2 + (v - ay - t * dy) ** 2 <= (width / 2) ** 2
        self.shape(inside, color)

    def star(self, cx, cy, outer, inner, color, points=5):
        pts = []
        for i in range(points * 2):
            ang = math.pi / 2 + i * math.pi / points
            rad = outer if i % 2 == 0 else inner
            pts.append((cx + rad * math.cos(ang), cy + rad * math.sin(ang)))
        self.poly(pts, color)


GOLD, GOLD_DARK, GOLD_LIGHT = (1.0, 0.78, 0.15), (0.8, 0.55, 0.05), (1.0, 0.92, 0.55)
CASH, CASH_DARK, CASH_LIGHT = (0.2, 0.62, 0.95), (0.08, 0.38, 0.7), (0.75, 0.9, 1.0)
WHITE, SHADOW = (1, 1, 1), (0, 0, 0, 0.25)


def coin(p, cx, cy, r):
    p.circle(cx, cy - 0.02, r, GOLD_DARK)
    p.circle(cx, cy, r, GOLD)
    p.ring(cx, cy, r * 0.78, r * 0.64, GOLD_DARK)
    p.rect(cx - r * 0.12, cy - r * 0.42, cx + r * 0.12, cy + r * 0.42, GOLD_DARK, r * 0.08)


def coins(p, n):
    spots = [(0.5, 0.5, 0.3)] if n == 1 else [(0.38, 0.42, 0.24), (0.62, 0.58, 0.24)] if n == 2 else None
    if spots is None:
        # A pile: rows of coins from the bottom, more for bigger amounts.
        rows = {3: [3], 4: [3, 1], 5: [3, 2], 6: [4, 3, 1], 7: [4, 3, 2, 1]}[n]
        r = 0.15 if n < 6 else 0.12
        spots = []
        for k, count in enumerate(rows):
            for i in range(count):
                spots.append((0.5 + (i - (count - 1) / 2) * r * 1.7, 0.25 + k * r * 1.45, r))
    for cx, cy, r in spots:
        coin(p, cx, cy, r)


def notes(p, n):
    count = {1: 1, 2: 2, 3: 3, 4: 3, 5: 4, 6: 5, 7: 6}[n]
    for i in range(count):
        dy, dx = i * 0.07, (i % 2) * 0.04
        x0, y0, x1, y1 = 0.14 + dx, 0.28 + dy, 0.86 + dx, 0.62 + dy
        p.rect(x0, y0 - 0.02, x1, y1 - 0.02, CASH_DARK, 0.04)
        p.rect(x0, y0, x1, y1, CASH, 0.04)
        p.rect(x0 + 0.05, y0 + 0.05, x1 - 0.05, y1 - 0.05, CASH_LIGHT, 0.03)
        p.circle((x0 + x1) / 2, (y0 + y1) / 2, 0.09, CASH)


def bag(p, body, tie):
    p.ellipse(0.5, 0.38, 0.33, 0.3, body)
    p.poly([(0.36, 0.62), (0.64, 0.62), (0.74, 0.86), (0.26, 0.86)], body)
    p.rect(0.33, 0.6, 0.67, 0.68, tie, 0.03)
    p.ellipse(0.4, 0.45, 0.07, 0.12, (1, 1, 1, 0.3))


def cup(p, metal, dark):
    p.rect(0.3, 0.1, 0.7, 0.2, dark, 0.03)
    p.rect(0.44, 0.2, 0.56, 0.38, metal)
    p.ring(0.22, 0.68, 0.14, 0.08, metal)
    p.ring(0.78, 0.68, 0.14, 0.08, metal)
    p.poly([(0.24, 0.9), (0.76, 0.9), (0.66, 0.48), (0.5, 0.36), (0.34, 0.48)], metal)
    p.star(0.5, 0.68, 0.11, 0.05, dark)


def ticket(p, color, dark):
    p.rect(0.1, 0.3, 0.9, 0.7, color, 0.05)
    # The tear-off notches.
    for x in (0.1, 0.9):
        p.circle(x, 0.5, 0.08, dark)
    for k in range(4):
        p.rect(0.34, 0.34 + k * 0.09, 0.37, 0.39 + k * 0.09, dark)
    p.star(0.62, 0.5, 0.13, 0.06, dark)


def shield(p, color, dark, rank=0):
    p.poly([(0.2, 0.85), (0.8, 0.85), (0.8, 0.45), (0.5, 0.1), (0.2, 0.45)], dark)
    p.poly([(0.26, 0.79), (0.74, 0.79), (0.74, 0.47), (0.5, 0.19), (0.26, 0.47)], color)
    for k in range(rank):
        p.star(0.5 + (k - (rank - 1) / 2) * 0.16, 0.55, 0.08, 0.035, dark)


def icons():
    sheet = Sheet(8, 5)
    for n in range(1, 8):
        notes(sheet.cell(["icon_cash_%02d" % n]), n)
    for n in range(1, 8):
        coins(sheet.cell(["icon_coins_%d" % n]), n)
    bag(sheet.cell(["icon_bag_standard"]), (0.55, 0.62, 0.7), (0.35, 0.4, 0.48))
    bag(sheet.cell(["icon_bag_premium"]), (0.25, 0.5, 0.95), (0.12, 0.3, 0.65))
    bag(sheet.cell(["icon_bag_vip"]), GOLD, GOLD_DARK)
    bag(sheet.cell(["bag_andvanced"]), (0.62, 0.35, 0.85), (0.4, 0.2, 0.6))
    bag(sheet.cell(["bag_expert"]), (0.9, 0.3, 0.25), (0.6, 0.15, 0.12))
    bag(sheet.cell(["bag_basic"]), (0.65, 0.48, 0.3), (0.45, 0.32, 0.18))
    p = sheet.cell(["skill_icon_01"])
    p.poly([(0.58, 0.92), (0.26, 0.46), (0.48, 0.46), (0.4, 0.08), (0.76, 0.56), (0.53, 0.56)], GOLD)
    ticket(sheet.cell(["ticket_default"]), GOLD, GOLD_DARK)
    cup(sheet.cell(["knockout_cup_entry_ticket"]), GOLD, GOLD_DARK)
    p = sheet.cell(["sp_PiggyBank"])
    pink, dark = (0.98, 0.6, 0.72), (0.8, 0.38, 0.52)
    for x in (0.32, 0.62):
        p.rect(x, 0.14, x + 0.1, 0.32, dark, 0.03)
    p.ellipse(0.5, 0.46, 0.36, 0.26, pink)
    p.poly([(0.3, 0.62), (0.42, 0.7), (0.32, 0.8)], dark)
    p.ellipse(0.84, 0.46, 0.08, 0.09, dark)
    p.circle(0.66, 0.56, 0.03, (0.2, 0.1, 0.15))
    p.rect(0.42, 0.7, 0.6, 0.74, dark, 0.02)
    for name, color in (("Speed_bar_arrow_yellow", (1, 0.85, 0.1)), ("Speed_bar_arrow_green", (0.2, 0.85, 0.3)),
                        ("Speed_bar_arrow_blue", (0.2, 0.55, 1.0))):
        sheet.cell([name]).poly([(0.5, 0.9), (0.85, 0.45), (0.62, 0.45), (0.62, 0.1), (0.38, 0.1), (0.38, 0.45),
                                 (0.15, 0.45)], color)
    p = sheet.cell(["goal_effect_default"])
    p.star(0.5, 0.5, 0.44, 0.2, (1, 0.55, 0.1), 8)
    p.star(0.5, 0.5, 0.26, 0.12, GOLD_LIGHT, 8)
    p = sheet.cell(["trail_locked"])
    p.ring(0.5, 0.6, 0.2, 0.12, (0.75, 0.78, 0.82))
    p.rect(0.26, 0.14, 0.74, 0.56, (0.75, 0.78, 0.82), 0.05)
    p.circle(0.5, 0.38, 0.06, (0.25, 0.28, 0.32))
    p.rect(0.47, 0.22, 0.53, 0.38, (0.25, 0.28, 0.32))
    # Balls: a football in its ball's colour, with its dark patches.
    for name, colour, patch in (("ball_basic", (0.97, 0.97, 1.0), (0.2, 0.22, 0.28)),
                                ("ball_classic", (0.95, 0.95, 0.9), (0.15, 0.15, 0.15)),
                                ("ball_flare", (1.0, 0.5, 0.2), (0.55, 0.18, 0.05)),
                                ("ball_royal", (0.6, 0.4, 1.0), (0.95, 0.8, 0.2))):
        p = sheet.cell([name])
        p.circle(0.5, 0.5, 0.42, (0.1, 0.1, 0.12))
        p.circle(0.5, 0.5, 0.39, colour)
        pent = [(0.5 + 0.13 * math.cos(math.radians(90 + 72 * k)), 0.5 + 0.13 * math.sin(math.radians(90 + 72 * k)))
                for k in range(5)]
        p.poly(pent, patch)
        for k in range(5):
            ang = math.radians(90 + 72 * k)
            cx, cy = 0.5 + 0.32 * math.cos(ang), 0.5 + 0.32 * math.sin(ang)
            p.shape(lambda u, v, cx=cx, cy=cy: (u - cx) ** 2 + (v - cy) ** 2 <= 0.0081 and
                    (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.39 ** 2, patch)
    # Prize cards: a card's face with a star, and the random card's with three.
    for name, stars in (("prize_card", 1), ("prize_card_random", 3)):
        p = sheet.cell([name])
        p.rect(0.18, 0.06, 0.82, 0.94, (0.2, 0.35, 0.75), 0.06)
        p.rect(0.24, 0.12, 0.76, 0.88, (0.35, 0.55, 0.95), 0.04)
        if stars == 1:
            p.star(0.5, 0.5, 0.2, 0.09, GOLD)
        else:
            for k in range(3):
                p.star(0.5, 0.25 + k * 0.25, 0.1, 0.045, GOLD)
    sheet.write(HERE / "databases" / "icons.png", HERE / "databases" / "icons.sprites.json")


def pointer(p, body, dark, light):
    """The wheel's pointer: a drop pointing down at the sectors."""
    p.circle(0.5, 0.66, 0.3, dark)
    p.poly([(0.2, 0.6), (0.8, 0.6), (0.5, 0.04)], dark)
    p.circle(0.5, 0.66, 0.25, body)
    p.poly([(0.26, 0.6), (0.74, 0.6), (0.5, 0.12)], body)
    p.circle(0.5, 0.68, 0.1, light)


def images():
    sheet = Sheet(6, 1)
    cup(sheet.cell(["sp_prizeGold"]), GOLD, GOLD_DARK)
    ticket(sheet.cell(["trickshot_entry_ticket"]), (0.7, 0.45, 0.95), (0.42, 0.22, 0.62))
    p = sheet.cell(["DEFAULT"])
    p.rect(0.0, 0.0, 1.0, 1.0, (0.72, 0.76, 0.82))
    p.circle(0.5, 0.62, 0.18, (0.48, 0.52, 0.6))
    p.ellipse(0.5, 0.0, 0.36, 0.36, (0.48, 0.52, 0.6))
    sheet.cell(["loading"]).ring(0.5, 0.5, 0.4, 0.28, WHITE, gap=(60, 120))
    pointer(sheet.cell(["bag_arrow"]), (0.3, 0.82, 0.35), (0.12, 0.5, 0.18), (0.8, 1.0, 0.8))
    pointer(sheet.cell(["premium_arrow"]), GOLD, GOLD_DARK, GOLD_LIGHT)
    sheet.write(HERE / "databases" / "images.png", HERE / "databases" / "images.sprites.json")


def flags():
    sheet = Sheet(5, 2, CELL, 42)
    def stripes(p, colors, vertical):
        n = len(colors)
        for i, c in enumerate(colors):
            if vertical:
                p.rect(i / n, 0, (i + 1) / n, 1, c)
            else:
                p.rect(0, 1 - (i + 1) / n, 1, 1 - i / n, c)
    blue, red = (0.0, 0.14, 0.49), (0.8, 0.07, 0.18)
    p = sheet.cell(["UK", "GB"])
    p.rect(0, 0, 1, 1, blue)
    p.line(0, 0, 1, 1, 0.2, WHITE)
    p.line(0, 1, 1, 0, 0.2, WHITE)
    p.line(0, 0, 1, 1, 0.07, red)
    p.line(0, 1, 1, 0, 0.07, red)
    p.rect(0.42, 0, 0.58, 1, WHITE)
    p.rect(0, 0.38, 1, 0.62, WHITE)
    p.rect(0.45, 0, 0.55, 1, red)
    p.rect(0, 0.42, 1, 0.58, red)
    stripes(sheet.cell(["IT"]), [(0.0, 0.57, 0.27), WHITE, (0.81, 0.17, 0.22)], True)
    p = sheet.cell(["ES"])
    p.rect(0, 0, 1, 1, (0.78, 0.04, 0.12))
    p.rect(0, 0.25, 1, 0.75, (1.0, 0.77, 0.0))
    stripes(sheet.cell(["FR"]), [(0.0, 0.14, 0.58), WHITE, (0.93, 0.16, 0.22)], True)
    stripes(sheet.cell(["DE"]), [(0, 0, 0), (0.87, 0, 0), (1, 0.81, 0)], False)
    p = sheet.cell(["BR"])
    p.rect(0, 0, 1, 1, (0.0, 0.61, 0.23))
    p.poly([(0.5, 0.9), (0.92, 0.5), (0.5, 0.1), (0.08, 0.5)], (1.0, 0.87, 0.0))
    p.circle(0.5, 0.5, 0.2, (0.0, 0.15, 0.46))
    p = sheet.cell(["US"])
    for i in range(7):
        p.rect(0, 1 - (2 * i + 1) / 13, 1, 1 - 2 * i / 13, (0.7, 0.13, 0.2))
        p.rect(0, 1 - (2 * i + 2) / 13, 1, 1 - (2 * i + 1) / 13, WHITE)
    p.rect(0, 6 / 13, 0.4, 1, (0.24, 0.23, 0.43))
    p = sheet.cell(["PT"])
    p.rect(0, 0, 0.4, 1, (0.0, 0.4, 0.0))
    p.rect(0.4, 0, 1, 1, (1.0, 0.0, 0.0))
    p.circle(0.4, 0.5, 0.17, (1.0, 0.87, 0.0))
    p = sheet.cell(["SE"])
    p.rect(0, 0, 1, 1, (0.0, 0.42, 0.66))
    p.rect(0.3, 0, 0.44, 1, (1.0, 0.8, 0.0))
    p.rect(0, 0.43, 1, 0.57, (1.0, 0.8, 0.0))
    sheet.write(HERE / "flags" / "flags.png", HERE / "flags" / "flags.sprites.json")


def leagues():
    sheet = Sheet(7, 1)
    bronze, silver = ((0.8, 0.5, 0.25), (0.55, 0.32, 0.12)), ((0.82, 0.84, 0.88), (0.5, 0.53, 0.58))
    gold = (GOLD, GOLD_DARK)
    shield(sheet.cell(["club_league_badge_1"]), *gold, 1)
    shield(sheet.cell(["club_league_badge_2"]), *silver, 2)
    shield(sheet.cell(["club_league_badge_3"]), *bronze, 3)
    shield(sheet.cell(["club_league_badge"]), (0.3, 0.45, 0.75), (0.15, 0.25, 0.45))
    shield(sheet.cell(["icon_club_bronze"]), *bronze, 1)
    shield(sheet.cell(["icon_club_silver"]), *silver, 1)
    shield(sheet.cell(["icon_club_gold"]), *gold, 1)
    sheet.write(HERE / "clubs" / "leagues.png", HERE / "clubs" / "leagues.sprites.json")


def emoticons():
    """The quick chat's five faces: glad, laughing, winking, sad and cross."""
    sheet = Sheet(5, 1)
    face, edge, ink = (1.0, 0.82, 0.2), (0.75, 0.5, 0.05), (0.25, 0.15, 0.05)

    def head(p):
        p.circle(0.5, 0.5, 0.44, edge)
        p.circle(0.5, 0.5, 0.4, face)

    def eyes(p, left=True, right=True, y=0.6):
        if left:
            p.ellipse(0.36, y, 0.05, 0.08, ink)
        if right:
            p.ellipse(0.64, y, 0.05, 0.08, ink)

    p = sheet.cell(["emoticon_1"])
    head(p)
    eyes(p)
    p.ring(0.5, 0.46, 0.24, 0.18, ink, gap=(10, 170))
    p = sheet.cell(["emoticon_2"])
    head(p)
    eyes(p, y=0.64)
    p.shape(lambda u, v: (u - 0.5) ** 2 + (v - 0.42) ** 2 <= 0.26 ** 2 and v <= 0.42, ink)
    p.shape(lambda u, v: (u - 0.5) ** 2 + (v - 0.36) ** 2 <= 0.12 ** 2 and v <= 0.3, (0.9, 0.35, 0.35))
    p = sheet.cell(["emoticon_3"])
    head(p)
    eyes(p, right=False)
    p.line(0.57, 0.6, 0.71, 0.6, 0.05, ink)
    p.ring(0.5, 0.46, 0.24, 0.18, ink, gap=(10, 170))
    p = sheet.cell(["emoticon_4"])
    head(p)
    eyes(p)
    p.ring(0.5, 0.14, 0.22, 0.16, ink, gap=(200, 340))
    p.ellipse(0.33, 0.44, 0.03, 0.06, (0.3, 0.6, 1.0))
    p = sheet.cell(["emoticon_5"])
    p.circle(0.5, 0.5, 0.44, (0.7, 0.2, 0.1))
    p.circle(0.5, 0.5, 0.4, (0.95, 0.4, 0.2))
    eyes(p, y=0.56)
    p.line(0.26, 0.74, 0.44, 0.66, 0.05, ink)
    p.line(0.56, 0.66, 0.74, 0.74, 0.05, ink)
    p.line(0.34, 0.3, 0.66, 0.3, 0.06, ink)
    sheet.write(HERE / "databases" / "emoticons.png", HERE / "databases" / "emoticons.sprites.json")


if __name__ == "__main__":
    icons()
    images()
    flags()
    leagues()
    emoticons()
