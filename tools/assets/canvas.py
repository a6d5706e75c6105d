"""Cairo helpers shared by every sprite: surfaces, colours, rounded shapes and soft shadows."""

import math
import os

import cairo

FONT_FACE = "DejaVu Sans"


def new_canvas(width, height):
    """A fully transparent RGBA surface and a context drawing on it."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return surface, ctx


def save_png(surface, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.flush()
    surface.write_to_png(path)


def hex_rgb(code):
    """'#rrggbb' to an (r, g, b) tuple of floats in 0..1."""
    code = code.lstrip("#")
    return tuple(int(code[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighten(rgb, t):
    return mix(rgb, (1.0, 1.0, 1.0), t)


def darken(rgb, t):
    return mix(rgb, (0.0, 0.0, 0.0), t)


def set_rgba(ctx, rgb, alpha=1.0):
    ctx.set_source_rgba(rgb[0], rgb[1], rgb[2], alpha)


def rounded_rect(ctx, x, y, w, h, r):
    """Adds a rounded rectangle path; r is clamped so narrow shapes become capsules."""
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def rounded_polygon(ctx, points, r):
    """Adds a closed polygon path whose corners are rounded with radius r."""
    n = len(points)
    ctx.new_sub_path()
    for i in range(n):
        prev_pt, pt, next_pt = points[i - 1], points[i], points[(i + 1) % n]
        # Corner rounding: stop short of the corner along both edges and curve through it.
        d1 = math.hypot(prev_pt[0] - pt[0], prev_pt[1] - pt[1])
        d2 = math.hypot(next_pt[0] - pt[0], next_pt[1] - pt[1])
        k1 = min(r, d1 / 2.0) / d1
        k2 = min(r, d2 / 2.0) / d2
        start = (pt[0] + (prev_pt[0] - pt[0]) * k1, pt[1] + (prev_pt[1] - pt[1]) * k1)
        end = (pt[0] + (next_pt[0] - pt[0]) * k2, pt[1] + (next_pt[1] - pt[1]) * k2)
        if i == 0:
            ctx.move_to(*start)
        else:
            ctx.line_to(*start)
        ctx.curve_to(pt[0], pt[1], pt[0], pt[1], end[0], end[1])
    ctx.close_path()


def smooth_closed_path(ctx, points):
    """Adds a closed Catmull-Rom spline through points, as cubic Bezier segments."""
    n = len(points)
    ctx.new_sub_path()
    ctx.move_to(*points[0])
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def soft_shadow(ctx, add_path, spread, alpha, steps=14):
    """Fakes a blurred shadow: the shape is stroked ever thinner with faint black, so the
    overlapping strokes build a fade from `alpha` at the edge to nothing `spread` pixels out."""
    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    per_step = 1.0 - (1.0 - alpha) ** (1.0 / steps)
    for i in range(steps):
        width = 2.0 * spread * (1.0 - i / steps)
        add_path(ctx)
        ctx.set_source_rgba(0, 0, 0, per_step)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
        ctx.fill()
    ctx.restore()


def radial_alpha(ctx, cx, cy, radius, rgb, stops):
    """Fills a disc with a radial gradient of one colour; stops are (offset, alpha) pairs."""
    grad = cairo.RadialGradient(cx, cy, 0, cx, cy, radius)
    for offset, alpha in stops:
        grad.add_color_stop_rgba(offset, rgb[0], rgb[1], rgb[2], alpha)
    ctx.set_source(grad)
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.fill()


def gaussian_stops(count=12, sharpness=3.2, peak=1.0):
    """Radial stops that fall off like a Gaussian and reach zero at the rim."""
    stops = []
    for i in range(count + 1):
        t = i / count
        stops.append((t, peak * max(0.0, math.exp(-sharpness * t * t) - math.exp(-sharpness) * t)))
    return stops


def bold_font(ctx, size):
    ctx.select_font_face(FONT_FACE, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)


def centred_text_path(ctx, text, cx, cy):
    """Adds the path of text centred on (cx, cy) by its ink extents."""
    xb, yb, w, h, _, _ = ctx.text_extents(text)
    ctx.move_to(cx - w / 2.0 - xb, cy - h / 2.0 - yb)
    ctx.text_path(text)


def write_sprites(folder, sprites):
    """Draws each (file name -> drawing function) entry and saves it under folder."""
    written = []
    for name, draw in sprites.items():
        path = os.path.join(folder, name)
        save_png(draw(), path)
        written.append(path)
    return written
