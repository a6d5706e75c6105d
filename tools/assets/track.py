"""Sprites that sit on the track: drift points, the guide line, the finish strip, the player marker."""

import math
import os

import cairo

from assets.canvas import hex_rgb, new_canvas, radial_alpha, rounded_polygon, rounded_rect, set_rgba, write_sprites

WHITE = (1.0, 1.0, 1.0)
PEG_RIM = hex_rgb("#cfd6e1")
PEG_GROOVE = hex_rgb("#e3e8ef")
CHEQUER_DARK = hex_rgb("#23262d")


def point():
    """A drift point seen from above: a white peg with a grey rim and a groove round its cap."""
    surface, ctx = new_canvas(24, 24)
    ctx.arc(12, 12, 11.5, 0, 2 * math.pi)
    set_rgba(ctx, PEG_RIM)
    ctx.fill()
    ctx.arc(12, 12, 9, 0, 2 * math.pi)
    set_rgba(ctx, WHITE)
    ctx.fill()
    ctx.arc(12, 12, 4.6, 0, 2 * math.pi)
    set_rgba(ctx, PEG_GROOVE)
    ctx.set_line_width(1.6)
    ctx.stroke()
    return surface


def point_glow():
    """The halo round the selected drift point: a crisp ring inside a soft glow."""
    surface, ctx = new_canvas(64, 64)
    radial_alpha(ctx, 32, 32, 32, WHITE, [(0.0, 0.0), (0.45, 0.0), (0.66, 0.55), (0.78, 0.35),
                                          (0.9, 0.1), (1.0, 0.0)])
    ctx.arc(32, 32, 21, 0, 2 * math.pi)
    set_rgba(ctx, WHITE, 0.95)
    ctx.set_line_width(3.2)
    ctx.stroke()
    return surface


def guide_line():
    """An 8 px wide strip, soft at both edges and even along its length so it can be stretched."""
    surface, ctx = new_canvas(8, 4)
    grad = cairo.LinearGradient(0, 0, 8, 0)
    for offset, alpha in ((0.0, 0.0), (0.22, 0.6), (0.4, 1.0), (0.6, 1.0), (0.78, 0.6), (1.0, 0.0)):
        grad.add_color_stop_rgba(offset, 1, 1, 1, alpha)
    ctx.set_source(grad)
    ctx.paint()
    return surface


def finish_flag():
    """Two rows of 16 px chequers across the finish line."""
    surface, ctx = new_canvas(256, 32)
    set_rgba(ctx, WHITE)
    ctx.paint()
    set_rgba(ctx, CHEQUER_DARK)
    for row in range(2):
        for col in range(16):
            if (row + col) % 2 == 0:
                ctx.rectangle(col * 16, row * 16, 16, 16)
    ctx.fill()
    return surface


def arrow_marker():
    """A rounded triangle pointing down, with a shaded lower face so it reads when tinted."""
    surface, ctx = new_canvas(40, 30)
    tip = [(3, 3), (37, 3), (20, 27.5)]
    rounded_polygon(ctx, tip, 4.5)
    set_rgba(ctx, hex_rgb("#d7dde7"))
    ctx.fill()
    rounded_polygon(ctx, [(3, 2), (37, 2), (20, 24.5)], 4.5)
    set_rgba(ctx, WHITE)
    ctx.fill()
    return surface


def player_ring():
    """The outline round the player's car in a race, a car's length and width with some room,
    a crisp line inside a soft glow so it reads over the road and over other cars."""
    surface, ctx = new_canvas(64, 96)
    for width, alpha in ((11, 0.25), (7, 0.45), (4, 1.0)):
        rounded_rect(ctx, 8, 8, 48, 80, 18)
        set_rgba(ctx, WHITE, alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    return surface


SPRITES = {
    "player_ring.png": player_ring,
    "point.png": point,
    "point_glow.png": point_glow,
    "guide_line.png": guide_line,
    "finish_flag.png": finish_flag,
    "arrow_marker.png": arrow_marker,
}


def build(assets_dir):
    return write_sprites(os.path.join(assets_dir, "sprites"), SPRITES)
