"""Particle sprites: tyre smoke, sparks, the crash fire and the boost wind streak."""

import math
import os
import random

import cairo

from assets.canvas import gaussian_stops, hex_rgb, new_canvas, radial_alpha, write_sprites

WHITE = (1.0, 1.0, 1.0)


def smoke():
    """A soft puff: a few overlapping round blobs inside one falloff, so it is not a perfect disc."""
    surface, ctx = new_canvas(64, 64)
    rng = random.Random(7)
    ctx.push_group()
    radial_alpha(ctx, 32, 32, 31, WHITE, gaussian_stops(peak=0.6))
    for i in range(7):
        angle = i * 2 * math.pi / 7 + rng.uniform(-0.4, 0.4)
        dist = rng.uniform(8, 13)
        radial_alpha(ctx, 32 + dist * math.cos(angle), 32 + dist * math.sin(angle), rng.uniform(15, 19),
                     WHITE, gaussian_stops(peak=0.4))
    ctx.pop_group_to_source()
    # The outer fade keeps every blob clear of the sprite's edge.
    fade = cairo.RadialGradient(32, 32, 0, 32, 32, 32)
    fade.add_color_stop_rgba(0.0, 0, 0, 0, 1)
    fade.add_color_stop_rgba(0.55, 0, 0, 0, 1)
    fade.add_color_stop_rgba(1.0, 0, 0, 0, 0)
    ctx.mask(fade)
    return surface


def spark():
    """A hot white core in a pale yellow glow."""
    surface, ctx = new_canvas(16, 16)
    radial_alpha(ctx, 8, 8, 8, hex_rgb("#fff1a8"), gaussian_stops(sharpness=4.0, peak=0.9))
    radial_alpha(ctx, 8, 8, 3.2, WHITE, [(0.0, 1.0), (0.6, 0.9), (1.0, 0.0)])
    return surface


def fire():
    """Crash flames: white-yellow heart, orange body, red rim fading out."""
    surface, ctx = new_canvas(64, 64)
    grad = cairo.RadialGradient(32, 32, 0, 32, 32, 32)
    for offset, colour, alpha in ((0.0, "#fff8d8", 1.0), (0.18, "#ffdf6b", 0.95), (0.42, "#ff9a2a", 0.75),
                                  (0.7, "#ef4a1c", 0.3), (1.0, "#c9241a", 0.0)):
        r, g, b = hex_rgb(colour)
        grad.add_color_stop_rgba(offset, r, g, b, alpha)
    ctx.set_source(grad)
    ctx.paint()
    return surface


def wind():
    """A thin streak: bright head near the top, long fading tail, soft sides."""
    surface, ctx = new_canvas(8, 64)
    across = cairo.LinearGradient(0, 0, 8, 0)
    for offset, alpha in ((0.0, 0.0), (0.35, 0.9), (0.5, 1.0), (0.65, 0.9), (1.0, 0.0)):
        across.add_color_stop_rgba(offset, 1, 1, 1, alpha)
    along = cairo.LinearGradient(0, 0, 0, 64)
    for offset, alpha in ((0.0, 0.0), (0.12, 0.9), (0.25, 1.0), (1.0, 0.0)):
        along.add_color_stop_rgba(offset, 0, 0, 0, alpha)
    ctx.set_source(across)
    ctx.mask(along)
    return surface


SPRITES = {"smoke.png": smoke, "spark.png": spark, "fire.png": fire, "wind.png": wind}


def build(assets_dir):
    return write_sprites(os.path.join(assets_dir, "sprites"), SPRITES)
