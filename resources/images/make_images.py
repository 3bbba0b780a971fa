#!/usr/bin/env python3
"""Draws the program's compiled-in images and the desktop icons.

Only the standard library is used (zlib + struct for PNG), so the pictures can
be regenerated anywhere: python3 make_images.py [output directory]

Each picture is described in unit coordinates (0..1 across the image) with a
few primitive shapes, rasterised with 4x4 supersampling for smooth edges. The
same clock drawing serves the window icon, the desktop icons, the about header
and the statistics watermark, so they always match.
"""
import math
import os
import struct
import sys
import zlib

SS = 4  # supersampling per axis
# Pixels per picture unit: 1 for the normal pictures, 2 for their "@2x"
# versions drawn for screens with a scale factor of 2.
SCALE = 1


class Canvas:
    def __init__(self, w, h, background=(0, 0, 0, 0)):
        w, h = w * SCALE, h * SCALE
        self.w, self.h = w, h
        r, g, b, a = background
        self.px = [[r / 255.0, g / 255.0, b / 255.0, a / 255.0] for _ in range(w * h)]

    def fill(self, inside, color, bbox=None):
        """Composites colour (RGBA tuple or function of x, y) over the pixels
        whose supersamples satisfy inside(x, y); x, y in pixel units."""
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0 = max(0, int(math.floor(x0)) - 1)
        y0 = max(0, int(math.floor(y0)) - 1)
        x1 = min(self.w, int(math.ceil(x1)) + 1)
        y1 = min(self.h, int(math.ceil(y1)) + 1)
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS):
                            hits += 1
                if not hits:
                    continue
                cov = hits / (SS * SS)
                c = color(px + 0.5, py + 0.5) if callable(color) else color
                sa = c[3] / 255.0 * cov
                d = self.px[py * self.w + px]
                da = d[3]
                oa = sa + da * (1 - sa)
                for i in range(3):
                    d[i] = (c[i] / 255.0 * sa + d[i] * da * (1 - sa)) / oa if oa > 0 else 0
                d[3] = oa

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                raw += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        ihdr = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


class Pen:
    """Draws shapes given in unit coordinates into a region of a canvas."""

    def __init__(self, canvas, ox=0.0, oy=0.0, size=None):
        self.c = canvas
        # Offsets and sizes are given in normal-size pixels.
        self.ox, self.oy = ox * SCALE, oy * SCALE
        self.s = size * SCALE if size is not None else canvas.w

    def _p(self, x, y):
        return self.ox + x * self.s, self.oy + y * self.s

    def circle(self, cx, cy, r, color):
        cx, cy = self._p(cx, cy)
        r *= self.s
        self.c.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color,
                    (cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r, width, color, a0=None, a1=None):
        """Circle outline; a0..a1 (degrees, 0 = right, counter-clockwise on
        screen) restricts it to an arc."""
        cx, cy = self._p(cx, cy)
        r *= self.s
        hw = width * self.s / 2

        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) > hw:
                return False
            if a0 is None:
                return True
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360
            lo, hi = a0 % 360, a1 % 360
            return lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)

        R = r + hw
        self.c.fill(inside, color, (cx - R, cy - R, cx + R, cy + R))

    def line(self, x0, y0, x1, y1, width, color):
        x0, y0 = self._p(x0, y0)
        x1, y1 = self._p(x1, y1)
        hw = width * self.s / 2
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
            return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= hw * hw

        self.c.fill(inside, color, (min(x0, x1) - hw, min(y0, y1) - hw, max(x0, x1) + hw,
                                    max(y0, y1) + hw))

    def polygon(self, pts, color):
        pts = [self._p(x, y) for x, y in pts]
        n = len(pts)

        def inside(x, y):
            odd = False
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    odd = not odd
                j = i
            return odd

        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.c.fill(inside, color, (min(xs), min(ys), max(xs), max(ys)))

    def rect(self, x0, y0, x1, y1, color, radius=0.0):
        x0, y0 = self._p(x0, y0)
        x1, y1 = self._p(x1, y1)
        r = radius * self.s

        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            qx = max(x0 + r - x, 0, x - (x1 - r))
            qy = max(y0 + r - y, 0, y - (y1 - r))
            return qx * qx + qy * qy <= r * r

        self.c.fill(inside, color, (x0, y0, x1, y1))


class SvgPen:
    """The Pen's shapes as SVG elements, for the scalable desktop icon. Unit
    coordinates map onto a view box of `size` units."""

    def __init__(self, size=256):
        self.s = size
        self.items = []

    @staticmethod
    def _rgba(color):
        r, g, b, a = color
        fill = "#%02x%02x%02x" % (r, g, b)
        return fill if a == 255 else '%s" fill-opacity="%.3f' % (fill, a / 255.0)

    def _n(self, v):
        return "%.2f" % (v * self.s)

    def circle(self, cx, cy, r, color):
        self.items.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' %
                          (self._n(cx), self._n(cy), self._n(r), self._rgba(color)))

    def ring(self, cx, cy, r, width, color, a0=None, a1=None):
        stroke = self._rgba(color).replace("fill-opacity", "stroke-opacity")
        if a0 is None:
            self.items.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" '
                              'stroke-width="%s"/>' % (self._n(cx), self._n(cy), self._n(r),
                                                       stroke, self._n(width)))
            return
        # Angles count counter-clockwise on screen, as in the raster pen.
        x0 = cx + r * math.cos(math.radians(a0))
        y0 = cy - r * math.sin(math.radians(a0))
        x1 = cx + r * math.cos(math.radians(a1))
        y1 = cy - r * math.sin(math.radians(a1))
        large = 1 if (a1 - a0) % 360 > 180 else 0
        self.items.append('<path d="M %s %s A %s %s 0 %d 0 %s %s" fill="none" stroke="%s" '
                          'stroke-width="%s"/>' % (self._n(x0), self._n(y0), self._n(r),
                                                   self._n(r), large, self._n(x1), self._n(y1),
                                                   stroke, self._n(width)))

    def line(self, x0, y0, x1, y1, width, color):
        stroke = self._rgba(color).replace("fill-opacity", "stroke-opacity")
        self.items.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
                          'stroke-linecap="round"/>' % (self._n(x0), self._n(y0), self._n(x1),
                                                        self._n(y1), stroke, self._n(width)))

    def polygon(self, pts, color):
        points = " ".join("%s,%s" % (self._n(x), self._n(y)) for x, y in pts)
        self.items.append('<polygon points="%s" fill="%s"/>' % (points, self._rgba(color)))

    def rect(self, x0, y0, x1, y1, color, radius=0.0):
        self.items.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' %
                          (self._n(x0), self._n(y0), self._n(x1 - x0), self._n(y1 - y0),
                           self._n(radius), self._rgba(color)))

    def svg(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n  %s\n</svg>\n' %
                (self.s, self.s, self.s, self.s, "\n  ".join(self.items)))


# ---------------------------------------------------------------- pictures

NAVY = (32, 56, 96, 255)
STEEL = (70, 110, 160, 255)
FACE = (250, 250, 245, 255)
WAVE = (230, 120, 30, 255)
GREY = (90, 90, 90, 255)
RED = (200, 40, 40, 255)
GREEN = (40, 150, 60, 255)
ARROW = (40, 90, 170, 255)


def clock(p, cx, cy, r, rim=NAVY, face=FACE, hand=NAVY, tick=GREY, second=RED, detail=True):
    """A clock face at 10:08 with a red second hand."""
    p.circle(cx, cy, r, rim)
    p.circle(cx, cy, r * 0.84, face)
    if detail:
        for i in range(12):
            a = math.radians(i * 30)
            long_tick = i % 3 == 0
            r0 = r * (0.62 if long_tick else 0.70)
            p.line(cx + r0 * math.sin(a), cy - r0 * math.cos(a), cx + r * 0.76 * math.sin(a),
                   cy - r * 0.76 * math.cos(a), r * (0.09 if long_tick else 0.05), tick)
    ah = math.radians(304)  # hour hand just past ten
    am = math.radians(48)
    p.line(cx, cy, cx + r * 0.40 * math.sin(ah), cy - r * 0.40 * math.cos(ah), r * 0.13, hand)
    p.line(cx, cy, cx + r * 0.62 * math.sin(am), cy - r * 0.62 * math.cos(am), r * 0.09, hand)
    if second:
        a_s = math.radians(160)
        p.line(cx, cy, cx + r * 0.66 * math.sin(a_s), cy - r * 0.66 * math.cos(a_s), r * 0.04,
               second)
    p.circle(cx, cy, r * 0.08, hand)


def waves(p, cx, cy, radii, width, color, a0=20, a1=70):
    p.circle(cx, cy, width * 0.9, color)
    for r in radii:
        p.ring(cx, cy, r, width, color, a0, a1)


def draw_app_icon(p, detail=True):
    clock(p, 0.43, 0.57, 0.41, detail=detail)
    waves(p, 0.72, 0.26, (0.12, 0.21), 0.065, WAVE)


def app_icon(size):
    c = Canvas(size, size)
    draw_app_icon(Pen(c), detail=size >= 32)
    return c


def app_icon_svg():
    p = SvgPen(256)
    draw_app_icon(p)
    return p.svg()


def header():
    c = Canvas(400, 72)

    def sky(x, y):
        t = x / c.w
        return (int(32 + t * 150), int(56 + t * 150), int(96 + t * 140), 255)

    Pen(c).rect(0, 0, 1, 0.18, sky)
    p = Pen(c, 8, 4, 64)
    clock(p, 0.5, 0.5, 0.48, rim=(235, 240, 250, 255))
    # Radio waves travelling right from a mast, as a quiet decoration.
    q = Pen(c, 0, 0, 72)
    q.line(1.55, 0.85, 1.55, 0.45, 0.04, (235, 240, 250, 255))
    for i, r in enumerate((0.14, 0.25, 0.36, 0.47)):
        shade = 235 - i * 12
        q.ring(1.55, 0.45, r, 0.045, (shade, shade, 250, 255), -55, 55)
    # A thin seconds scale along the bottom edge.
    for i in range(60):
        x = 2.8 + i * 0.055
        h = 0.16 if i % 5 == 0 else 0.08
        q.line(x, 0.92 - h, x, 0.92, 0.018, (225, 232, 245, 255))
    return c


def watermark():
    c = Canvas(204, 55, (255, 255, 255, 255))
    light = (232, 236, 244, 255)
    p = Pen(c, 4, 3, 49)
    clock(p, 0.5, 0.5, 0.48, rim=light, face=(255, 255, 255, 255), hand=light, tick=light,
          second=(246, 226, 226, 255))
    q = Pen(c, 0, 0, 55)
    for i in range(40):  # a faint sine trace, like a phase plot
        x0 = 1.1 + i * 0.06
        x1 = x0 + 0.06
        y0 = 0.5 + 0.25 * math.sin(x0 * 4.0)
        y1 = 0.5 + 0.25 * math.sin(x1 * 4.0)
        q.line(x0, y0, x1, y1, 0.04, light)
    return c


def speaker(on):
    c = Canvas(22, 22)
    p = Pen(c)
    p.polygon([(0.10, 0.38), (0.30, 0.38), (0.55, 0.14), (0.55, 0.86), (0.30, 0.62),
               (0.10, 0.62)], GREY)
    if on:
        for r in (0.18, 0.32):
            p.ring(0.55, 0.5, r, 0.08, GREEN, -50, 50)
    else:
        p.line(0.66, 0.36, 0.92, 0.64, 0.10, RED)
        p.line(0.66, 0.64, 0.92, 0.36, 0.10, RED)
    return c


def clear_icon():
    c = Canvas(16, 16)
    p = Pen(c)
    # An eraser lying diagonally: pink rubber end at the bottom left.
    p.line(0.24, 0.70, 0.76, 0.26, 0.42, (120, 130, 150, 255))
    p.line(0.24, 0.70, 0.76, 0.26, 0.32, (225, 230, 240, 255))
    p.line(0.24, 0.70, 0.44, 0.53, 0.32, (235, 100, 125, 255))
    p.line(0.10, 0.95, 0.90, 0.95, 0.08, GREY)
    return c


def save_icon():
    c = Canvas(16, 16)
    p = Pen(c)
    p.rect(0.06, 0.06, 0.94, 0.94, NAVY, 0.08)
    p.rect(0.22, 0.06, 0.78, 0.42, FACE)
    p.rect(0.56, 0.12, 0.70, 0.36, NAVY)
    p.rect(0.24, 0.60, 0.76, 0.94, (160, 175, 200, 255))
    return c


def open_icon():
    c = Canvas(22, 22)
    p = Pen(c)
    p.polygon([(0.06, 0.20), (0.38, 0.20), (0.46, 0.30), (0.88, 0.30), (0.88, 0.84),
               (0.06, 0.84)], (190, 140, 40, 255))
    p.polygon([(0.06, 0.84), (0.22, 0.44), (0.98, 0.44), (0.84, 0.84)], (240, 195, 80, 255))
    return c


def arrow(direction):
    """Filled arrow pointing 'up', 'down', 'left' or 'right'."""
    c = Canvas(16, 16)
    p = Pen(c)
    pts = [(0.5, 0.08), (0.92, 0.52), (0.66, 0.52), (0.66, 0.92), (0.34, 0.92), (0.34, 0.52),
           (0.08, 0.52)]
    turn = {"up": lambda x, y: (x, y), "down": lambda x, y: (x, 1 - y),
            "left": lambda x, y: (y, x), "right": lambda x, y: (1 - y, x)}[direction]
    p.polygon([turn(x, y) for x, y in pts], ARROW)
    return c


def fit(vertical):
    c = Canvas(16, 16)
    p = Pen(c)
    t = (lambda x, y: (x, y)) if vertical else (lambda x, y: (y, x))
    p.line(*t(0.10, 0.07), *t(0.90, 0.07), 0.10, GREY)
    p.line(*t(0.10, 0.93), *t(0.90, 0.93), 0.10, GREY)
    p.line(*t(0.5, 0.25), *t(0.5, 0.75), 0.13, ARROW)
    p.polygon([t(0.5, 0.18), t(0.78, 0.42), t(0.22, 0.42)], ARROW)
    p.polygon([t(0.5, 0.82), t(0.78, 0.58), t(0.22, 0.58)], ARROW)
    return c


def zoom_out_icon():
    c = Canvas(16, 16)
    p = Pen(c)
    p.line(0.60, 0.60, 0.92, 0.92, 0.16, GREY)
    p.circle(0.40, 0.40, 0.34, GREY)
    p.circle(0.40, 0.40, 0.25, FACE)
    p.line(0.26, 0.40, 0.54, 0.40, 0.10, ARROW)
    return c


def restore_icon():
    c = Canvas(16, 16)
    p = Pen(c)
    p.ring(0.5, 0.52, 0.32, 0.13, GREEN, 110, 380)
    p.polygon([(0.28, 0.02), (0.44, 0.34), (0.10, 0.32)], GREEN)
    return c


def fullscreen_icon():
    c = Canvas(16, 16)
    p = Pen(c)
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        def t(x, y, sx=sx, sy=sy):
            return (1 - x if sx else x), (1 - y if sy else y)
        p.polygon([t(0.06, 0.06), t(0.44, 0.06), t(0.06, 0.44)], ARROW)
        p.line(*t(0.14, 0.14), *t(0.36, 0.36), 0.10, ARROW)
    return c


def padlock(locked):
    c = Canvas(16, 16)
    p = Pen(c)
    if locked:
        p.ring(0.5, 0.40, 0.22, 0.11, GREY, 0, 180)
        p.line(0.28, 0.40, 0.28, 0.50, 0.11, GREY)
        p.line(0.72, 0.40, 0.72, 0.50, 0.11, GREY)
    else:
        p.ring(0.72, 0.30, 0.20, 0.11, GREY, 0, 180)
        p.line(0.52, 0.30, 0.52, 0.50, 0.11, GREY)
    p.rect(0.14, 0.48, 0.86, 0.95, (215, 170, 40, 255), 0.08)
    p.rect(0.46, 0.62, 0.54, 0.82, (120, 90, 20, 255))
    return c


PICTURES = {
    "valtrenk_icon.png": lambda: app_icon(48),
    "valtrenk_header.png": header,
    "watermark.png": watermark,
    "sound_on.png": lambda: speaker(True),
    "sound_off.png": lambda: speaker(False),
    "clear.png": clear_icon,
    "save.png": save_icon,
    "open.png": open_icon,
    "up.png": lambda: arrow("up"),
    "down.png": lambda: arrow("down"),
    "leftarrow.png": lambda: arrow("left"),
    "rightarrow.png": lambda: arrow("right"),
    "fit-vertical.png": lambda: fit(True),
    "fit-horizontal.png": lambda: fit(False),
    "zoom_out.png": zoom_out_icon,
    "restore.png": restore_icon,
    "fullscreen.png": fullscreen_icon,
    "lock.png": lambda: padlock(True),
    "unlock.png": lambda: padlock(False),
}

# The sizes of the hicolor icon theme a desktop asks for, plus the scalable one.
DESKTOP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def main():
    global SCALE
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else here
    for scale, suffix in ((1, ".png"), (2, "@2x.png")):
        SCALE = scale
        for name, draw in PICTURES.items():
            with open(os.path.join(out, name[:-len(".png")] + suffix), "wb") as f:
                f.write(draw().png())
    SCALE = 1
    icon_dir = os.path.join(here, "..", "..", "packaging", "icons")
    os.makedirs(icon_dir, exist_ok=True)
    for size in DESKTOP_ICON_SIZES:
        with open(os.path.join(icon_dir, "vlkmon-%d.png" % size), "wb") as f:
            f.write(app_icon(size).png())
    with open(os.path.join(icon_dir, "vlkmon.svg"), "w", encoding="utf-8") as f:
        f.write(app_icon_svg())


if __name__ == "__main__":
    main()
