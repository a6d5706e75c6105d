"""Interface icons: white glyphs on 96 x 96 transparent canvases, tinted by the game.

Holes in a glyph are cut with the CLEAR operator so they stay transparent whatever the tint.
"""

import math
import os

import cairo

from assets.canvas import new_canvas, rounded_polygon, rounded_rect, write_sprites

SIZE = 96


def _canvas():
    surface, ctx = new_canvas(SIZE, SIZE)
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    return surface, ctx


def _cut(ctx, add_path):
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    add_path(ctx)
    ctx.fill()
    ctx.restore()


def sound():
    """Speaker with two sound waves."""
    surface, ctx = _canvas()
    rounded_polygon(ctx, [(14, 37), (30, 37), (50, 19), (50, 77), (30, 59), (14, 59)], 5)
    ctx.fill()
    ctx.set_line_width(7)
    for radius in (14, 27):
        ctx.arc(52, 48, radius, -math.pi / 4, math.pi / 4)
        ctx.stroke()
    return surface


def vibration():
    """A phone between two zig-zag buzz marks."""
    surface, ctx = _canvas()
    rounded_rect(ctx, 30, 12, 36, 72, 8)
    ctx.fill()
    _cut(ctx, lambda c: rounded_rect(c, 36, 20, 24, 50, 3))
    ctx.arc(48, 77, 3, 0, 2 * math.pi)
    _cut(ctx, lambda c: c.arc(48, 77, 3, 0, 2 * math.pi))
    ctx.set_line_width(5.5)
    for x, direction in ((18, -1), (78, 1)):
        ctx.move_to(x, 30)
        for i, y in enumerate((37, 44, 51, 58, 65)):
            ctx.line_to(x + direction * (5 if i % 2 == 0 else 0), y)
        ctx.stroke()
    ctx.set_line_width(5)
    for x, direction in ((7, -1), (89, 1)):
        ctx.move_to(x, 38)
        ctx.line_to(x + direction * 4, 48)
        ctx.line_to(x, 58)
        ctx.stroke()
    return surface


def settings():
    """An eight-toothed gear with a round hole."""
    surface, ctx = _canvas()
    teeth, outer, inner = 8, 40, 31
    points = []
    for i in range(teeth):
        base = i * 2 * math.pi / teeth
        for offset, radius in ((-0.26, inner), (-0.16, outer), (0.16, outer), (0.26, inner)):
            a = base + offset
            points.append((48 + radius * math.cos(a), 48 + radius * math.sin(a)))
    rounded_polygon(ctx, points, 3)
    ctx.fill()
    _cut(ctx, lambda c: c.arc(48, 48, 13, 0, 2 * math.pi))
    return surface


def garage():
    """A car seen from the front: roof, windscreen, lamps and wheels."""
    surface, ctx = _canvas()
    rounded_rect(ctx, 16, 70, 14, 14, 4)
    rounded_rect(ctx, 66, 70, 14, 14, 4)
    ctx.fill()
    rounded_polygon(ctx, [(28, 22), (68, 22), (78, 44), (86, 48), (86, 74), (10, 74), (10, 48), (18, 44)], 7)
    ctx.fill()
    _cut(ctx, lambda c: rounded_polygon(c, [(32, 29), (64, 29), (71, 44), (25, 44)], 4))
    for x in (22, 74):
        _cut(ctx, lambda c, x=x: c.arc(x, 58, 6, 0, 2 * math.pi))
    _cut(ctx, lambda c: rounded_rect(c, 36, 55, 24, 6, 3))
    return surface


def play():
    surface, ctx = _canvas()
    rounded_polygon(ctx, [(28, 14), (82, 48), (28, 82)], 9)
    ctx.fill()
    return surface


def restart():
    """A circular arrow running clockwise, its head just short of its tail."""
    surface, ctx = _canvas()
    cx, cy, radius = 48, 50, 28
    tail, head_angle = math.radians(-40), math.radians(228)
    ctx.set_line_width(11)
    ctx.arc(cx, cy, radius, tail, head_angle)
    ctx.stroke()
    end = (cx + radius * math.cos(head_angle), cy + radius * math.sin(head_angle))
    ahead = (-math.sin(head_angle), math.cos(head_angle))
    out = (math.cos(head_angle), math.sin(head_angle))
    rounded_polygon(ctx, [(end[0] + 17 * ahead[0], end[1] + 17 * ahead[1]),
                          (end[0] + 14 * out[0], end[1] + 14 * out[1]),
                          (end[0] - 14 * out[0], end[1] - 14 * out[1])], 2.5)
    ctx.fill()
    return surface


def trophy():
    """A cup with handles on a stem and a base."""
    surface, ctx = _canvas()
    ctx.move_to(24, 14)
    ctx.line_to(72, 14)
    ctx.curve_to(72, 46, 62, 58, 48, 58)
    ctx.curve_to(34, 58, 24, 46, 24, 14)
    ctx.close_path()
    ctx.fill()
    ctx.set_line_width(6)
    for side in (-1, 1):
        x = 48 + side * 24
        ctx.move_to(x, 22)
        ctx.curve_to(x + side * 16, 22, x + side * 16, 42, x - side * 3, 44)
        ctx.stroke()
    rounded_rect(ctx, 42, 56, 12, 16, 2)
    rounded_rect(ctx, 30, 70, 36, 12, 4)
    ctx.fill()
    _cut(ctx, lambda c: rounded_rect(c, 30, 20, 5, 16, 2.5))
    return surface


def lock():
    """A padlock with a keyhole."""
    surface, ctx = _canvas()
    ctx.set_line_width(9)
    ctx.arc(48, 38, 17, math.pi, 2 * math.pi)
    ctx.line_to(65, 46)
    ctx.move_to(31, 46)
    ctx.line_to(31, 38)
    ctx.stroke()
    rounded_rect(ctx, 20, 44, 56, 42, 9)
    ctx.fill()

    def keyhole(c):
        c.arc(48, 60, 6, 0, 2 * math.pi)
        c.fill()
        rounded_polygon(c, [(45, 62), (51, 62), (53, 75), (43, 75)], 2)

    _cut(ctx, keyhole)
    return surface


def close():
    surface, ctx = _canvas()
    ctx.set_line_width(13)
    for (x0, y0), (x1, y1) in (((24, 24), (72, 72)), ((72, 24), (24, 72))):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
    ctx.stroke()
    return surface


def dice():
    """A die tilted a little, showing five pips."""
    surface, ctx = _canvas()
    ctx.translate(48, 48)
    ctx.rotate(math.radians(-12))
    rounded_rect(ctx, -32, -32, 64, 64, 14)
    ctx.fill()
    for x, y in ((-15, -15), (15, -15), (0, 0), (-15, 15), (15, 15)):
        _cut(ctx, lambda c, x=x, y=y: c.arc(x, y, 6.5, 0, 2 * math.pi))
    return surface


def off_slash():
    """The mark laid over a switch's icon while it is off: a red bar across it, edged in the
    button's colour so it stands clear of the glyph below. Drawn in its own colours (shown untinted)."""
    surface, ctx = new_canvas(SIZE, SIZE)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, (r, g, b) in ((17, (0x3b, 0x41, 0x50)), (8, (0xe0, 0x47, 0x4c))):
        ctx.set_source_rgb(r / 255, g / 255, b / 255)
        ctx.set_line_width(width)
        ctx.move_to(16, 16)
        ctx.line_to(80, 80)
        ctx.stroke()
    return surface


def calendar():
    """A page of a wall calendar: two rings over its top band, its days as a grid of holes."""
    surface, ctx = _canvas()
    rounded_rect(ctx, 14, 20, 68, 62, 10)
    ctx.fill()
    _cut(ctx, lambda c: c.rectangle(14, 38, 68, 5))
    for x in (32, 64):
        _cut(ctx, lambda c, x=x: rounded_rect(c, x - 7, 10, 14, 20, 7))
        rounded_rect(ctx, x - 3.5, 12, 7, 16, 3.5)
        ctx.fill()
    for row in range(2):
        for col in range(4):
            _cut(ctx, lambda c, row=row, col=col: rounded_rect(c, 22 + col * 14, 50 + row * 14, 9, 9, 2))
    return surface


def ghost():
    """A sheet ghost: a dome over a wavy hem, with two eyes."""
    surface, ctx = _canvas()
    ctx.move_to(18, 80)
    ctx.line_to(18, 44)
    ctx.arc(48, 44, 30, math.pi, 2 * math.pi)
    ctx.line_to(78, 80)
    for i, x in enumerate((68, 58, 48, 38, 28, 18)):
        ctx.line_to(x, 72 if i % 2 == 0 else 80)
    ctx.close_path()
    ctx.fill()
    for x in (37, 59):
        _cut(ctx, lambda c, x=x: c.arc(x, 44, 6.5, 0, 2 * math.pi))
    return surface


SPRITES = {
    "icon_sound.png": sound,
    "icon_vibration.png": vibration,
    "icon_settings.png": settings,
    "icon_garage.png": garage,
    "icon_play.png": play,
    "icon_restart.png": restart,
    "icon_trophy.png": trophy,
    "icon_lock.png": lock,
    "icon_close.png": close,
    "icon_dice.png": dice,
    "icon_off_slash.png": off_slash,
    "icon_calendar.png": calendar,
    "icon_ghost.png": ghost,
}


def build(assets_dir):
    return write_sprites(os.path.join(assets_dir, "sprites", "ui"), SPRITES)
