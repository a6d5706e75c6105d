"""The faceted gem: the pickup on the track and the icon of the gem counter share one drawing."""

import math
import os

import cairo

from assets.canvas import hex_rgb, new_canvas, set_rgba, write_sprites

# The gem on a 40 x 40 grid: the upper edge of the table, the girdle and the bottom point.
TABLE_L, TABLE_R = (12.5, 6), (27.5, 6)
GIRDLE = [(3.5, 14), (13, 14), (27, 14), (36.5, 14)]
CULET = (20, 34.5)

FACETS = [
    ([TABLE_L, GIRDLE[1], GIRDLE[0]], "#8feaff"),
    ([TABLE_L, TABLE_R, GIRDLE[2], GIRDLE[1]], "#d4f8ff"),
    ([TABLE_R, GIRDLE[3], GIRDLE[2]], "#5fd6fb"),
    ([GIRDLE[0], GIRDLE[1], CULET], "#2aa8ec"),
    ([GIRDLE[1], GIRDLE[2], CULET], "#46c3f7"),
    ([GIRDLE[2], GIRDLE[3], CULET], "#1677d2"),
]
OUTLINE = [TABLE_L, TABLE_R, GIRDLE[3], CULET, GIRDLE[0]]
EDGE = hex_rgb("#0f4a9c")


def _polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def _sparkle(ctx, cx, cy, size):
    """A four-pointed glint."""
    ctx.move_to(cx, cy - size)
    for angle in range(1, 8):
        r = size if angle % 2 == 0 else size * 0.22
        a = -math.pi / 2 + angle * math.pi / 4
        ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()


def draw_gem(ctx, sticker_rim=0.0):
    """Draws the gem in 40 x 40 units; sticker_rim > 0 adds a white rim round it for the interface."""
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if sticker_rim > 0:
        _polygon(ctx, OUTLINE)
        set_rgba(ctx, (1, 1, 1))
        ctx.set_line_width(1.6 + 2 * sticker_rim)
        ctx.stroke()
    for points, colour in FACETS:
        _polygon(ctx, points)
        set_rgba(ctx, hex_rgb(colour))
        ctx.fill_preserve()
        set_rgba(ctx, hex_rgb("#ffffff"), 0.35)
        ctx.set_line_width(0.6)
        ctx.stroke()
    _polygon(ctx, OUTLINE)
    set_rgba(ctx, EDGE)
    ctx.set_line_width(1.6)
    ctx.stroke()
    # A gloss streak on the table and a glint at its corner.
    _polygon(ctx, [(15, 7.4), (19, 7.4), (16.8, 12.6), (13.6, 12.6)])
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.fill()
    _sparkle(ctx, 11.5, 7.5, 4.2)


def gem(size=40, sticker_rim=0.0, margin=0.0):
    surface, ctx = new_canvas(size, size)
    scale = size / (40.0 + 2 * margin)
    ctx.scale(scale, scale)
    ctx.translate(margin, margin)
    draw_gem(ctx, sticker_rim)
    return surface


def build(assets_dir):
    return write_sprites(os.path.join(assets_dir, "sprites"), {
        "gem.png": gem,
        "gem_icon.png": lambda: gem(48, sticker_rim=1.6, margin=2.0),
    })
