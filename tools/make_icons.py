#!/usr/bin/python3
"""Draws the desktop package's application icon from the game's own art: the player's first car
swinging round a drift point on a stretch of road, its tyre trail behind it, on the first colour
of the scene's sky.

Run with Debian's python3 (it needs python3-cairo):  /usr/bin/python3 tools/make_icons.py [ASSETS_DIR]
Writes drift-hook-192.png and drift-hook-512.png under assets/icons/ (or ASSETS_DIR/icons/): the
game's window shows the first, and the desktop package installs both. Every size is drawn from the
same vector shapes, so each is sharp, and the output is the same on every run.
"""

import math
import os
import sys

try:
    import cairo

    from assets import car_parts
    from assets.canvas import darken, hex_rgb, lighten, new_canvas, rounded_rect, save_png, set_rgba
    from assets.cars import GARAGE
    from assets.track import PEG_GROOVE, PEG_RIM
except ImportError as missing:
    sys.exit(f"make_icons: {missing}; run with /usr/bin/python3 and install python3-cairo")

SIZES = (192, 512)
DESIGN = 512.0  # the drawing's own units; each size scales it
SKY = hex_rgb("#8fd3c7")  # the first colour of the scene's environment cycle
ROAD = hex_rgb("#3b4150")
TRAIL = hex_rgb("#35d0ff")  # the title's tyre trail
PEG = (256.0, 256.0)
ORBIT = 160.0  # the radius the car swings round the drift point at
CAR_ANGLE = math.radians(-28)  # where on its circle the car is, clockwise from +x on screen
CAR_SCALE = 2.2


def _on_orbit(angle, radius=ORBIT):
    return PEG[0] + radius * math.cos(angle), PEG[1] + radius * math.sin(angle)


def _sky(ctx):
    rounded_rect(ctx, 16, 16, 480, 480, 104)
    grad = cairo.LinearGradient(0, 16, 0, 496)
    grad.add_color_stop_rgb(0, *lighten(SKY, 0.25))
    grad.add_color_stop_rgb(1, *darken(SKY, 0.18))
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.clip()


def _road(ctx):
    """The bend the car is drifting through, with the white edges it must not touch."""
    for width, colour in ((136, (1, 1, 1)), (120, ROAD)):
        ctx.new_path()
        ctx.arc(PEG[0], PEG[1], ORBIT, 0, 2 * math.pi)
        ctx.set_line_width(width)
        set_rgba(ctx, colour)
        ctx.stroke()


def _trail(ctx):
    """The tyre trail: thin where the drift began, swelling towards the car."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    steps = 60
    for i in range(steps):
        a0 = CAR_ANGLE - math.radians(200) * (1 - i / steps)
        a1 = CAR_ANGLE - math.radians(200) * (1 - (i + 1) / steps)
        ctx.move_to(*_on_orbit(a0))
        ctx.line_to(*_on_orbit(a1))
        ctx.set_line_width(4 + 22 * (i / steps) ** 1.5)
        set_rgba(ctx, TRAIL, 0.35 + 0.6 * i / steps)
        ctx.stroke()


def _hooked_peg(ctx):
    """The drift point with its halo, and the line the car is hooked onto it by."""
    car = _on_orbit(CAR_ANGLE)
    ctx.move_to(*PEG)
    ctx.line_to(*car)
    ctx.set_line_width(6)
    ctx.set_dash([14, 10])
    set_rgba(ctx, (1, 1, 1), 0.9)
    ctx.stroke()
    ctx.set_dash([])
    ctx.arc(PEG[0], PEG[1], 52, 0, 2 * math.pi)
    ctx.set_line_width(7)
    set_rgba(ctx, (1, 1, 1), 0.85)
    ctx.stroke()
    for radius, colour in ((36, PEG_RIM), (28, (1, 1, 1))):
        ctx.arc(PEG[0], PEG[1], radius, 0, 2 * math.pi)
        set_rgba(ctx, colour)
        ctx.fill()
    ctx.arc(PEG[0], PEG[1], 14, 0, 2 * math.pi)
    ctx.set_line_width(5)
    set_rgba(ctx, PEG_GROOVE)
    ctx.stroke()


def _car(ctx):
    """The default car, nose along its circle and turned a little inwards, as in a drift."""
    _, draw_body, style = GARAGE[0]
    ctx.save()
    ctx.translate(*_on_orbit(CAR_ANGLE))
    # The sprite's nose points up (-y); the car runs clockwise on screen, so it faces along the
    # tangent, and leans in towards the point.
    ctx.rotate(CAR_ANGLE + math.pi + math.radians(24))
    ctx.scale(CAR_SCALE, CAR_SCALE)
    ctx.translate(-car_parts.WIDTH / 2, -car_parts.LENGTH / 2)
    draw_body(ctx, style)
    ctx.restore()


def icon(size):
    surface, ctx = new_canvas(size, size)
    ctx.scale(size / DESIGN, size / DESIGN)
    _sky(ctx)
    _road(ctx)
    _trail(ctx)
    _hooked_peg(ctx)
    _car(ctx)
    return surface


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    assets_dir = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.join(root, "assets")
    out_dir = os.path.join(assets_dir, "icons")
    for size in SIZES:
        path = os.path.join(out_dir, f"drift-hook-{size}.png")
        try:
            save_png(icon(size), path)
        except OSError as error:
            sys.exit(f"make_icons: {error}")
        print(os.path.relpath(path, root))


if __name__ == "__main__":
    main(sys.argv)
