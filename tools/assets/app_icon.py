"""The game's app icon: the red starter car swinging round a drift point on a loop of road,
its tyre trail hooking the peg as in the title wordmark, on the scene's mint ground."""

import math

import cairo

from assets.canvas import hex_rgb, new_canvas, rounded_rect, set_rgba
from assets.cars import GARAGE
from assets.car_parts import LENGTH, WIDTH
from assets.logo import INK
from assets.track import paint_point

GROUND = hex_rgb("#8fd3c7")  # the scene's first colour
ROAD = hex_rgb("#3b4150")
TRAIL = hex_rgb("#35d0ff")
DESIGN = 512                 # drawn on a 512 grid, scaled to the size asked for
CENTRE = (256, 256)
ORBIT = 150                  # the car's circle round the peg
CAR_ANGLE = math.radians(35)  # where on its circle the car is drawn (0 = right, clockwise down)
SWEEP = math.radians(220)    # how much of the circle the trail behind the car covers


def _road(ctx):
    ctx.set_line_width(150)
    set_rgba(ctx, ROAD)
    ctx.arc(*CENTRE, ORBIT, 0, 2 * math.pi)
    ctx.stroke()


def _trail(ctx):
    """The trail thickens towards the car, which leaves it on its way round."""
    steps = 60
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for colour, extra in ((INK, 10), (TRAIL, 0)):
        set_rgba(ctx, colour)
        for i in range(steps):
            a0 = CAR_ANGLE - SWEEP * (1 - i / steps)
            a1 = CAR_ANGLE - SWEEP * (1 - (i + 1) / steps)
            ctx.set_line_width(6 + 24 * (i / steps) ** 1.5 + extra)
            ctx.arc(*CENTRE, ORBIT, a0, a1)
            ctx.stroke()


def _peg(ctx):
    ctx.save()
    ctx.translate(CENTRE[0] - 48, CENTRE[1] - 48)
    ctx.scale(4, 4)
    paint_point(ctx)
    ctx.restore()


def _car(ctx):
    """The starter car on its circle, nose along the way round and turned in a little: drifting."""
    _, draw_body, style = GARAGE[0]
    x = CENTRE[0] + ORBIT * math.cos(CAR_ANGLE)
    y = CENTRE[1] + ORBIT * math.sin(CAR_ANGLE)
    ctx.save()
    ctx.translate(x, y)
    # The sprite's nose points up (-y); along the circle clockwise is angle + 90 degrees.
    ctx.rotate(CAR_ANGLE + math.pi + math.radians(25))
    ctx.scale(3.1, 3.1)
    ctx.translate(-WIDTH / 2, -LENGTH / 2)
    draw_body(ctx, style)
    ctx.restore()


def icon(size, maskable=False):
    """A square icon of `size` pixels. A maskable one is full-bleed with its picture inside the
    middle 80 %, the circle a launcher may cut it to; the plain one is a rounded tile."""
    surface, ctx = new_canvas(size, size)
    ctx.scale(size / DESIGN, size / DESIGN)
    if maskable:
        ctx.rectangle(0, 0, DESIGN, DESIGN)
    else:
        rounded_rect(ctx, 0, 0, DESIGN, DESIGN, 0.22 * DESIGN)
    set_rgba(ctx, GROUND)
    ctx.fill()
    if maskable:
        ctx.translate(CENTRE[0], CENTRE[1])
        ctx.scale(0.8, 0.8)
        ctx.translate(-CENTRE[0], -CENTRE[1])
    _road(ctx)
    _trail(ctx)
    _peg(ctx)
    _car(ctx)
    return surface

