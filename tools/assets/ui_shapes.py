"""Interface backgrounds: buttons, panels, rank and result boxes, bars and the mode toggle.

Every rounded shape keeps the same corner radius on all four corners so it can be 9-sliced.
Raised shapes have a darker lip along the bottom edge, the face sitting a few pixels above it.
"""

import math
import os

import cairo

from assets.canvas import (hex_rgb, lighten, new_canvas, rounded_rect, set_rgba, soft_shadow,
                           write_sprites)

WHITE = (1.0, 1.0, 1.0)


def _gradient_fill(ctx, y_top, y_bottom, top_rgb, bottom_rgb, alpha=1.0):
    grad = cairo.LinearGradient(0, y_top, 0, y_bottom)
    grad.add_color_stop_rgba(0.0, *top_rgb, alpha)
    grad.add_color_stop_rgba(1.0, *bottom_rgb, alpha)
    ctx.set_source(grad)
    ctx.fill()


def raised_box(width, height, radius, face_top, face_bottom, lip, lip_height, gloss=0.0):
    """A rounded face over a darker lip, with an optional gloss band on the face's upper half."""
    surface, ctx = new_canvas(width, height)
    rounded_rect(ctx, 0, 0, width, height, radius)
    set_rgba(ctx, lip)
    ctx.fill()
    face_h = height - lip_height
    rounded_rect(ctx, 0, 0, width, face_h, radius)
    _gradient_fill(ctx, 0, face_h, face_top, face_bottom)
    if gloss > 0:
        inset = radius * 0.35
        rounded_rect(ctx, inset, inset * 0.6, width - 2 * inset, face_h * 0.45, radius - inset)
        grad = cairo.LinearGradient(0, 0, 0, face_h * 0.5)
        grad.add_color_stop_rgba(0.0, 1, 1, 1, gloss)
        grad.add_color_stop_rgba(1.0, 1, 1, 1, gloss * 0.15)
        ctx.set_source(grad)
        ctx.fill()
    return surface


def button():
    return raised_box(240, 96, 30, WHITE, hex_rgb("#f1f4f8"), hex_rgb("#c8d0dc"), 8)


def button_round():
    surface, ctx = new_canvas(96, 96)
    ctx.arc(48, 50, 46, 0, 2 * math.pi)
    set_rgba(ctx, hex_rgb("#c8d0dc"))
    ctx.fill()
    ctx.arc(48, 46, 46, 0, 2 * math.pi)
    _gradient_fill(ctx, 0, 92, WHITE, hex_rgb("#f1f4f8"))
    return surface


def panel():
    """A white card inside a 24 px margin that holds its soft drop shadow."""
    surface, ctx = new_canvas(512, 512)
    margin, radius = 24, 40

    def card(c, dy=0.0):
        rounded_rect(c, margin, margin + dy, 512 - 2 * margin, 512 - 2 * margin, radius)

    soft_shadow(ctx, lambda c: card(c, 5.0), spread=20, alpha=0.22)
    card(ctx)
    set_rgba(ctx, WHITE)
    ctx.fill()
    return surface


def box_rank():
    surface, ctx = new_canvas(300, 90)
    rounded_rect(ctx, 0, 0, 300, 90, 24)
    set_rgba(ctx, hex_rgb("#141a26"), 0.7)
    ctx.fill()
    rounded_rect(ctx, 1.5, 1.5, 297, 87, 22.5)
    set_rgba(ctx, WHITE, 0.12)
    ctx.set_line_width(2)
    ctx.stroke()
    return surface


RESULT_COLOURS = {
    1: ("#ffe27a", "#f6b52a", "#c9860f"),
    2: ("#f6f8fb", "#c3ccd8", "#8f9aab"),
    3: ("#f7bf8e", "#d98447", "#9f5528"),
    4: ("#ffffff", "#e6ebf2", "#b4bfce"),
}


def result_bg(place):
    top, bottom, lip = (hex_rgb(c) for c in RESULT_COLOURS[place])
    return raised_box(600, 160, 36, top, bottom, lip, 10, gloss=0.0 if place == 4 else 0.35)


def equip_bg():
    return raised_box(200, 80, 26, hex_rgb("#4fdc86"), hex_rgb("#28b75f"), hex_rgb("#1c8a47"), 7, 0.3)


def _sunken_capsule(width, height):
    """A dark see-through track with an inner shadow along its top."""
    surface, ctx = new_canvas(width, height)
    r = height / 2.0
    rounded_rect(ctx, 0, 0, width, height, r)
    set_rgba(ctx, hex_rgb("#141a26"), 0.35)
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, 0, 0, width, height, r)
    ctx.clip()
    rounded_rect(ctx, 0, height * 0.12, width, height * 1.2, r)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    rounded_rect(ctx, -4, -4, width + 8, height + 8, r + 4)
    set_rgba(ctx, hex_rgb("#000000"), 0.22)
    ctx.fill()
    ctx.restore()
    return surface


def bar_bg():
    return _sunken_capsule(300, 24)


def bar_fill():
    surface, ctx = new_canvas(300, 24)
    rounded_rect(ctx, 0, 0, 300, 24, 12)
    _gradient_fill(ctx, 0, 24, hex_rgb("#ffe46b"), hex_rgb("#ffad1f"))
    rounded_rect(ctx, 6, 3, 288, 7, 3.5)
    set_rgba(ctx, WHITE, 0.45)
    ctx.fill()
    return surface


def toggle_track():
    return _sunken_capsule(200, 80)


def toggle_knob():
    surface, ctx = new_canvas(72, 72)
    ctx.arc(36, 38, 34, 0, 2 * math.pi)
    set_rgba(ctx, hex_rgb("#c8d0dc"))
    ctx.fill()
    ctx.arc(36, 34, 34, 0, 2 * math.pi)
    _gradient_fill(ctx, 0, 68, WHITE, lighten(hex_rgb("#e6ebf2"), 0.3))
    return surface


SPRITES = {
    "button.png": button,
    "button_round.png": button_round,
    "panel.png": panel,
    "box_rank.png": box_rank,
    "result_bg_1.png": lambda: result_bg(1),
    "result_bg_2.png": lambda: result_bg(2),
    "result_bg_3.png": lambda: result_bg(3),
    "result_bg_4.png": lambda: result_bg(4),
    "equip_bg.png": equip_bg,
    "bar_bg.png": bar_bg,
    "bar_fill.png": bar_fill,
    "toggle_track.png": toggle_track,
    "toggle_knob.png": toggle_knob,
}


def build(assets_dir):
    return write_sprites(os.path.join(assets_dir, "sprites", "ui"), SPRITES)
