"""The title wordmark: slanted bold "DRIFT HOOK" over a tyre-trail swoosh that hooks a drift point."""

import math
import os

import cairo

from assets.canvas import FONT_FACE, hex_rgb, new_canvas, set_rgba, write_sprites

WIDTH, HEIGHT = 600, 200
INK = hex_rgb("#1b2440")
SLANT = -0.2
WORDS = [("DRIFT", ("#fff06a", "#ff8a1f")), ("HOOK", ("#ffffff", "#a8e9ff"))]
TEXT_BOX = (24, 18, 500, 100)  # x, y, width, height the words are fitted into
PEG, PEG_ORBIT = (556, 132), 24
OUTLINE = 13


def _font(ctx, size):
    ctx.select_font_face(FONT_FACE, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)


def _layout(ctx):
    """Font size and the x position of each word, so the slanted pair fills TEXT_BOX."""
    _font(ctx, 100)
    gap = ctx.text_extents(" ").x_advance * 0.8
    widths = [ctx.text_extents(word).x_advance for word, _ in WORDS]
    cap = ctx.text_extents("D").height
    total = sum(widths) + gap * (len(WORDS) - 1) + abs(SLANT) * cap
    size = 100 * min(TEXT_BOX[2] / total, TEXT_BOX[3] / cap)
    scale = size / 100
    x = TEXT_BOX[0] + (TEXT_BOX[2] - total * scale) / 2 + abs(SLANT) * cap * scale
    positions = []
    for w in widths:
        positions.append(x)
        x += (w + gap) * scale
    baseline = TEXT_BOX[1] + (TEXT_BOX[3] + cap * scale) / 2
    return size, positions, baseline


def _word_path(ctx, word, x, baseline, size):
    ctx.save()
    ctx.translate(x, baseline)
    ctx.transform(cairo.Matrix(1, 0, SLANT, 1, 0, 0))
    _font(ctx, size)
    ctx.move_to(0, 0)
    ctx.text_path(word)
    ctx.restore()


def _bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


def _trail():
    """Points (x, y, width) of a tyre trail that sweeps in under the words and swings round the
    drift point anticlockwise, swelling as it arrives and thinning as it leaves."""
    points = []
    entry = math.radians(80)
    start = (PEG[0] + PEG_ORBIT * math.cos(entry), PEG[1] + PEG_ORBIT * math.sin(entry))
    heading = (math.sin(entry), -math.cos(entry))
    steps = 120
    for i in range(steps):
        t = i / steps
        x, y = _bezier((70, 158), (250, 172), (start[0] - 70 * heading[0], start[1] - 70 * heading[1]),
                       start, t)
        points.append((x, y, 3 + 11 * t ** 1.5))
    for i in range(steps + 1):
        t = i / steps
        a = entry - t * math.radians(250)
        points.append((PEG[0] + PEG_ORBIT * math.cos(a), PEG[1] + PEG_ORBIT * math.sin(a), 14 - 10 * t))
    return points


def _stroke_trail(ctx, points, extra):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for (x0, y0, w0), (x1, y1, w1) in zip(points, points[1:]):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_line_width((w0 + w1) / 2 + extra)
        ctx.stroke()


def logo():
    surface, ctx = new_canvas(WIDTH, HEIGHT)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    size, positions, baseline = _layout(ctx)

    def all_words(c, dy=0.0):
        for (word, _), x in zip(WORDS, positions):
            _word_path(c, word, x, baseline + dy, size)

    # The trail and its drift point sit behind the words.
    trail = _trail()
    set_rgba(ctx, INK)
    _stroke_trail(ctx, trail, 6)
    set_rgba(ctx, hex_rgb("#35d0ff"))
    _stroke_trail(ctx, trail, 0)
    ctx.arc(PEG[0], PEG[1], 10, 0, 2 * math.pi)
    set_rgba(ctx, INK)
    ctx.fill()
    ctx.arc(PEG[0], PEG[1], 6.5, 0, 2 * math.pi)
    set_rgba(ctx, (1, 1, 1))
    ctx.fill()

    # Drop shadow, ink outline, then the gradient faces.
    all_words(ctx, dy=7)
    set_rgba(ctx, INK, 0.35)
    ctx.set_line_width(OUTLINE)
    ctx.stroke_preserve()
    ctx.fill()
    all_words(ctx)
    set_rgba(ctx, INK)
    ctx.set_line_width(OUTLINE)
    ctx.stroke()
    top = baseline - size * 0.73
    for (word, (top_hex, bottom_hex)), x in zip(WORDS, positions):
        _word_path(ctx, word, x, baseline, size)
        grad = cairo.LinearGradient(0, top, 0, baseline)
        grad.add_color_stop_rgb(0.0, *hex_rgb(top_hex))
        grad.add_color_stop_rgb(1.0, *hex_rgb(bottom_hex))
        ctx.set_source(grad)
        ctx.fill()
    return surface


def build(assets_dir):
    return write_sprites(os.path.join(assets_dir, "sprites", "ui"), {"logo.png": logo})
