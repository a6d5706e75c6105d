"""The parts every top-down car is built from: wheels, painted body, glass, roof, lights, liveries.

Cars are drawn on a 40 x 72 canvas with the nose at the top (the game's +y) and the centre line
at x = 20. Bodies are given as a profile: (y, half width) pairs from nose to tail, mirrored about
the centre line and joined by a smooth spline.
"""

import math

import cairo

from assets.canvas import (bold_font, centred_text_path, darken, hex_rgb, lighten, rounded_polygon,
                           rounded_rect, set_rgba, smooth_closed_path)

WIDTH = 40
LENGTH = 72
CENTRE_X = WIDTH / 2.0

TYRE = hex_rgb("#2a2d35")
RIM = hex_rgb("#8d94a3")
GLASS_DARK = hex_rgb("#2b3a55")
GLASS_LIGHT = hex_rgb("#6d8cb5")
HEADLIGHT = hex_rgb("#fff6c9")
TAILLIGHT = hex_rgb("#ff3b4a")
CHROME = hex_rgb("#d9dee7")
WHITE = (1.0, 1.0, 1.0)
BLACK = hex_rgb("#1c1e24")


def profile_path(profile):
    """Returns a callable adding the smooth, mirrored body outline of a (y, half width) profile."""
    nose_y, tail_y = profile[0][0] - 0.6, profile[-1][0] + 0.6
    right = [(CENTRE_X + hw, y) for y, hw in profile]
    left = [(CENTRE_X - hw, y) for y, hw in reversed(profile)]
    points = [(CENTRE_X, nose_y)] + right + [(CENTRE_X, tail_y)] + left

    def add(ctx):
        smooth_closed_path(ctx, points)

    return add


def mirrored_quad(y_top, y_bottom, half_top, half_bottom):
    return [(CENTRE_X - half_top, y_top), (CENTRE_X + half_top, y_top),
            (CENTRE_X + half_bottom, y_bottom), (CENTRE_X - half_bottom, y_bottom)]


def clipped(ctx, add_path, draw):
    """Runs draw with drawing limited to the path that add_path adds."""
    ctx.save()
    ctx.new_path()
    add_path(ctx)
    ctx.clip()
    draw(ctx)
    ctx.restore()


def wheel(ctx, cx, cy, width, length, knobbly=False):
    """A tyre seen from above, with a hint of tread and of the rim when the wheel is exposed."""
    rounded_rect(ctx, cx - width / 2, cy - length / 2, width, length, min(width, length) * 0.35)
    set_rgba(ctx, TYRE)
    ctx.fill()
    set_rgba(ctx, lighten(TYRE, 0.18))
    step = 2.4 if knobbly else 3.0
    y = cy - length / 2 + step * 0.7
    while y < cy + length / 2 - 1.0:
        inset = 0.2 if knobbly else 1.0
        ctx.rectangle(cx - width / 2 + inset, y, width - 2 * inset, 0.9 if knobbly else 0.6)
        y += step
    ctx.fill()


def wheel_set(ctx, front_y, rear_y, offset_x, size, rear_size=None, knobbly=False):
    rear_size = rear_size or size
    for side in (-1, 1):
        wheel(ctx, CENTRE_X + side * offset_x, front_y, size[0], size[1], knobbly)
        wheel(ctx, CENTRE_X + side * offset_x, rear_y, rear_size[0], rear_size[1], knobbly)


def body_shading(ctx):
    """Side-to-side shading over the paint: light comes from the upper right, like the shadow."""
    grad = cairo.LinearGradient(0, 0, WIDTH, 0)
    grad.add_color_stop_rgba(0.0, 0, 0, 0, 0.30)
    grad.add_color_stop_rgba(0.22, 0, 0, 0, 0.06)
    grad.add_color_stop_rgba(0.5, 0, 0, 0, 0.0)
    grad.add_color_stop_rgba(0.72, 1, 1, 1, 0.10)
    grad.add_color_stop_rgba(0.82, 1, 1, 1, 0.22)
    grad.add_color_stop_rgba(1.0, 0, 0, 0, 0.12)
    ctx.set_source(grad)
    ctx.paint()
    ends = cairo.LinearGradient(0, 0, 0, LENGTH)
    ends.add_color_stop_rgba(0.0, 1, 1, 1, 0.12)
    ends.add_color_stop_rgba(0.15, 1, 1, 1, 0.0)
    ends.add_color_stop_rgba(0.85, 0, 0, 0, 0.0)
    ends.add_color_stop_rgba(1.0, 0, 0, 0, 0.16)
    ctx.set_source(ends)
    ctx.paint()


def painted(ctx, add_path, paint, liveries=()):
    """Fills a panel with paint, lays the liveries on it and shades it."""
    def draw(c):
        set_rgba(c, paint)
        c.paint()
        for livery in liveries:
            livery(c)
        body_shading(c)

    clipped(ctx, add_path, draw)


def outline(ctx, add_path, paint, width=1.1):
    """A darker rim of the paint colour just inside the outline, so cars read on any ground."""
    def draw(c):
        add_path(c)
        set_rgba(c, darken(paint, 0.45))
        c.set_line_width(width * 2)
        c.stroke()

    clipped(ctx, add_path, draw)


def glass(ctx, points, radius=2.0):
    """A window with a cool gradient and one diagonal reflection."""
    def add(c):
        rounded_polygon(c, points, radius)

    def draw(c):
        ys = [p[1] for p in points]
        grad = cairo.LinearGradient(0, min(ys), 0, max(ys))
        grad.add_color_stop_rgb(0.0, *GLASS_DARK)
        grad.add_color_stop_rgb(1.0, *GLASS_LIGHT)
        c.set_source(grad)
        c.paint()
        top = min(ys)
        c.set_source_rgba(1, 1, 1, 0.28)
        c.move_to(CENTRE_X + 2, top - 2)
        c.line_to(CENTRE_X + 7, top - 2)
        c.line_to(CENTRE_X + 1, top + 14)
        c.line_to(CENTRE_X - 4, top + 14)
        c.close_path()
        c.fill()

    clipped(ctx, add, draw)


def greenhouse(ctx, y_top, y_bottom, half_front, half_mid, half_rear, radius=4.0):
    """The whole glass area of a cabin; the roof drawn on top leaves the windows showing."""
    mid = (y_top + y_bottom) / 2.0
    points = [(CENTRE_X - half_front, y_top), (CENTRE_X + half_front, y_top),
              (CENTRE_X + half_mid, mid), (CENTRE_X + half_rear, y_bottom),
              (CENTRE_X - half_rear, y_bottom), (CENTRE_X - half_mid, mid)]
    glass(ctx, points, radius)


def roof(ctx, y_top, y_bottom, half_width, paint, liveries=(), radius=3.5):
    def add(c):
        rounded_rect(c, CENTRE_X - half_width, y_top, 2 * half_width, y_bottom - y_top, radius)

    def draw(c):
        set_rgba(c, lighten(paint, 0.08))
        c.paint()
        for livery in liveries:
            livery(c)
        grad = cairo.LinearGradient(CENTRE_X - half_width, 0, CENTRE_X + half_width, 0)
        grad.add_color_stop_rgba(0.0, 0, 0, 0, 0.18)
        grad.add_color_stop_rgba(0.45, 1, 1, 1, 0.0)
        grad.add_color_stop_rgba(0.8, 1, 1, 1, 0.22)
        grad.add_color_stop_rgba(1.0, 0, 0, 0, 0.10)
        c.set_source(grad)
        c.paint()

    clipped(ctx, add, draw)


def lamps(ctx, y, offset_x, width, height, rgb, radius=1.0):
    for side in (-1, 1):
        rounded_rect(ctx, CENTRE_X + side * offset_x - width / 2, y - height / 2, width, height, radius)
    set_rgba(ctx, rgb)
    ctx.fill()


def round_lamps(ctx, y, offset_x, radius, rgb, rim=CHROME):
    for side in (-1, 1):
        ctx.arc(CENTRE_X + side * offset_x, y, radius, 0, 2 * math.pi)
        set_rgba(ctx, rim)
        ctx.fill()
        ctx.arc(CENTRE_X + side * offset_x, y, radius * 0.68, 0, 2 * math.pi)
        set_rgba(ctx, rgb)
        ctx.fill()


def mirrors(ctx, y, offset_x, paint):
    for side in (-1, 1):
        ctx.save()
        ctx.translate(CENTRE_X + side * offset_x, y)
        ctx.scale(1.6, 1.0)
        ctx.arc(0, 0, 1.3, 0, 2 * math.pi)
        ctx.restore()
        set_rgba(ctx, darken(paint, 0.25))
        ctx.fill()


def bar(ctx, x, y, w, h, rgb, radius=1.0, alpha=1.0):
    rounded_rect(ctx, x, y, w, h, radius)
    set_rgba(ctx, rgb, alpha)
    ctx.fill()


# Liveries: each paints across the whole canvas and is clipped by the panel it is laid on.

def twin_stripes(rgb, width=3.0, gap=2.0):
    def draw(ctx):
        set_rgba(ctx, rgb)
        ctx.rectangle(CENTRE_X - gap / 2 - width, 0, width, LENGTH)
        ctx.rectangle(CENTRE_X + gap / 2, 0, width, LENGTH)
        ctx.fill()
    return draw


def offset_stripe(rgb, x, width):
    def draw(ctx):
        set_rgba(ctx, rgb)
        ctx.rectangle(x, 0, width, LENGTH)
        ctx.fill()
    return draw


def band(rgb, y_top, y_bottom):
    def draw(ctx):
        set_rgba(ctx, rgb)
        ctx.rectangle(0, y_top, WIDTH, y_bottom - y_top)
        ctx.fill()
    return draw


def side_checkers(y_top, y_bottom, half_width, size=1.8):
    """Two columns of small squares just inside each flank, as on a city cab."""
    def draw(ctx):
        for x0 in (CENTRE_X - half_width + 1.0, CENTRE_X + half_width - 1.0 - 2 * size):
            for row in range(int((y_bottom - y_top) / size)):
                for col in range(2):
                    set_rgba(ctx, BLACK if (row + col) % 2 == 0 else WHITE)
                    ctx.rectangle(x0 + col * size, y_top + row * size, size, size)
                    ctx.fill()
    return draw


def number_roundel(ctx, cx, cy, radius, number, ring_rgb, text_rgb=BLACK):
    """A race number on a white disc with a coloured ring."""
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    set_rgba(ctx, ring_rgb)
    ctx.fill()
    ctx.arc(cx, cy, radius - 0.9, 0, 2 * math.pi)
    set_rgba(ctx, WHITE)
    ctx.fill()
    bold_font(ctx, radius * 1.45)
    centred_text_path(ctx, str(number), cx, cy)
    set_rgba(ctx, text_rgb)
    ctx.fill()


def light_glow(ctx, cx, cy, radius, rgb):
    grad = cairo.RadialGradient(cx, cy, 0, cx, cy, radius)
    grad.add_color_stop_rgba(0.0, rgb[0], rgb[1], rgb[2], 0.55)
    grad.add_color_stop_rgba(1.0, rgb[0], rgb[1], rgb[2], 0.0)
    ctx.set_source(grad)
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.fill()
