"""One drawing per kind of car. Each takes a context on a 40 x 72 canvas and a CarStyle."""

import math
from dataclasses import dataclass, field
from typing import Callable, Optional, Sequence

import cairo

from assets.canvas import darken, lighten, rounded_rect, set_rgba, smooth_closed_path
from assets.car_parts import (BLACK, CENTRE_X, CHROME, HEADLIGHT, RIM, TAILLIGHT, TYRE, WHITE,
                              band, bar, glass, greenhouse, lamps, light_glow, mirrored_quad,
                              mirrors, number_roundel, outline, painted, profile_path, roof,
                              round_lamps, side_checkers, wheel_set)


@dataclass
class CarStyle:
    """Paint and accent colours (r, g, b), liveries laid on the paint, an optional race number."""
    paint: tuple
    accent: tuple = WHITE
    liveries: Sequence[Callable] = field(default_factory=tuple)
    number: Optional[int] = None


POLICE_RED = (1.0, 0.22, 0.28)
POLICE_BLUE = (0.2, 0.52, 1.0)


def _roundel_on_roof(ctx, style, y):
    if style.number is not None:
        number_roundel(ctx, CENTRE_X, y, 4.6, style.number, style.accent)


def sports(ctx, style):
    """Low, wide wedge with a short tail: the classic drift coupe."""
    body = profile_path([(1.5, 9), (3, 14), (8, 16.6), (20, 17), (33, 15.8), (48, 17.2),
                         (62, 17.1), (68.5, 15.2), (70.6, 10)])
    wheel_set(ctx, 14, 56, 16, (6, 12))
    painted(ctx, body, style.paint, style.liveries)
    mirrors(ctx, 25, 15.5, style.paint)
    greenhouse(ctx, 23, 52, 12.4, 13.2, 11.6)
    roof(ctx, 31, 45, 12.2, style.paint, style.liveries)
    _roundel_on_roof(ctx, style, 38)
    lamps(ctx, 3.6, 11, 6, 2.4, HEADLIGHT)
    lamps(ctx, 69.2, 12, 6.5, 1.8, TAILLIGHT)
    outline(ctx, body, style.paint)


def gt(ctx, style):
    """Long bonnet, cabin set back, wide rear arches and a ducktail wing."""
    body = profile_path([(1.5, 8), (3.5, 13.5), (10, 16), (24, 15.4), (40, 16.4), (54, 17.6),
                         (65, 16.8), (70.5, 12)])
    wheel_set(ctx, 15, 57, 16, (6, 12), (7, 13))
    painted(ctx, body, style.paint, style.liveries)
    # Bonnet vents.
    for side in (-1, 1):
        bar(ctx, CENTRE_X + side * 7 - 2, 13, 4, 6, darken(style.paint, 0.35), 1.2)
    mirrors(ctx, 30, 15, style.paint)
    greenhouse(ctx, 28, 54, 11.4, 12.8, 10.6)
    roof(ctx, 36, 48, 11.8, style.paint, style.liveries)
    _roundel_on_roof(ctx, style, 42)
    lamps(ctx, 4.2, 11.5, 5.5, 2.2, HEADLIGHT)
    outline(ctx, body, style.paint)
    # Ducktail wing across the tail.
    bar(ctx, CENTRE_X - 17, 63, 34, 4, darken(style.paint, 0.5), 1.5)
    bar(ctx, CENTRE_X - 16, 63.6, 32, 1.4, lighten(style.paint, 0.25), 0.7)
    lamps(ctx, 69.6, 11, 8, 1.6, TAILLIGHT)


def retro(ctx, style):
    """Round little classic: bubble cabin, round lamps, chrome bumpers, two-tone roof."""
    body = profile_path([(2.5, 7), (4.5, 12.8), (11, 15.6), (22, 15.4), (40, 15.8), (56, 15.6),
                         (65.5, 13.4), (69.5, 7.5)])
    wheel_set(ctx, 14, 55, 15, (6, 11))
    bar(ctx, CENTRE_X - 13, 0.6, 26, 3, CHROME, 1.5)
    bar(ctx, CENTRE_X - 12, 68.6, 24, 3, CHROME, 1.5)
    painted(ctx, body, style.paint, style.liveries)
    mirrors(ctx, 24, 14.6, style.paint)
    greenhouse(ctx, 21, 51, 10.5, 12.4, 10.2, radius=6)
    roof(ctx, 28, 45, 11.4, style.accent, radius=6)
    _roundel_on_roof(ctx, style, 36.5)
    round_lamps(ctx, 6.4, 9.6, 2.8, HEADLIGHT)
    round_lamps(ctx, 66.4, 10, 1.9, TAILLIGHT)
    outline(ctx, body, style.paint)


SEDAN_PROFILE = [(1.5, 9), (3, 14), (8, 15.6), (30, 16), (50, 16), (64, 15.6), (69, 14), (71, 9)]


def _sedan(ctx, style, roof_rgb, body_liveries, roof_liveries=()):
    body = profile_path(SEDAN_PROFILE)
    wheel_set(ctx, 14, 56, 15.5, (6, 12))
    painted(ctx, body, style.paint, body_liveries)
    mirrors(ctx, 24, 15, style.paint)
    greenhouse(ctx, 22, 53, 12, 12.8, 11.6)
    roof(ctx, 29.5, 46.5, 11.9, roof_rgb, roof_liveries)
    lamps(ctx, 3.4, 11, 6.5, 2.2, HEADLIGHT)
    lamps(ctx, 69.5, 11.5, 6.5, 1.8, TAILLIGHT)
    return body


def sedan(ctx, style):
    """Four-door saloon, the everyday rival."""
    body = _sedan(ctx, style, style.paint, style.liveries, style.liveries)
    _roundel_on_roof(ctx, style, 38)
    outline(ctx, body, style.paint)


def taxi(ctx, style):
    """City cab: checkered flanks and a lit roof sign."""
    body = _sedan(ctx, style, style.paint, [side_checkers(22, 52, 16)])
    bar(ctx, CENTRE_X - 6, 34.5, 12, 5, darken(style.paint, 0.55), 1.4)
    bar(ctx, CENTRE_X - 5.2, 35.3, 10.4, 3.4, lighten(style.accent, 0.2), 1.0)
    outline(ctx, body, style.paint)


def police(ctx, style):
    """Two-tone patrol car with a red and blue light bar."""
    body = _sedan(ctx, style, style.accent, [band(style.accent, 21, 53)])
    light_glow(ctx, CENTRE_X - 5, 37.5, 9, POLICE_RED)
    light_glow(ctx, CENTRE_X + 5, 37.5, 9, POLICE_BLUE)
    bar(ctx, CENTRE_X - 10, 35.5, 20, 4.2, BLACK, 1.4)
    bar(ctx, CENTRE_X - 9.2, 36.2, 8.6, 2.8, POLICE_RED, 0.9)
    bar(ctx, CENTRE_X + 0.6, 36.2, 8.6, 2.8, POLICE_BLUE, 0.9)
    outline(ctx, body, style.paint)


def muscle(ctx, style):
    """Long bonnet with a scoop, fat rear tyres, twin stripes."""
    body = profile_path([(1.5, 10), (3, 15), (10, 16.8), (30, 16.8), (46, 17.4), (62, 17.6),
                         (69, 16.6), (71, 11)])
    wheel_set(ctx, 14, 58, 16, (6, 12), (7.5, 13))
    bar(ctx, CENTRE_X - 15, 0.4, 30, 2.6, CHROME, 1.2)
    painted(ctx, body, style.paint, style.liveries)
    bar(ctx, CENTRE_X - 4.5, 13, 9, 9, darken(style.paint, 0.5), 2.4)
    bar(ctx, CENTRE_X - 3, 14, 6, 2.2, BLACK, 1.0)
    mirrors(ctx, 31, 15.6, style.paint)
    greenhouse(ctx, 29, 55, 12.4, 13.2, 12)
    roof(ctx, 36, 49, 12.3, style.paint, style.liveries)
    _roundel_on_roof(ctx, style, 42.5)
    lamps(ctx, 3.8, 12, 5, 2.6, HEADLIGHT, 1.3)
    lamps(ctx, 69.4, 11, 9, 1.8, TAILLIGHT)
    outline(ctx, body, style.paint)


def pickup(ctx, style):
    """Cab up front, open bed with ribs behind."""
    body = profile_path([(1.5, 11), (3, 15.6), (8, 17), (40, 17), (69.5, 17), (71.2, 14)])
    wheel_set(ctx, 13, 57, 16, (6.5, 12))
    bar(ctx, CENTRE_X - 15, 0.2, 30, 2.6, darken(style.paint, 0.6), 1.2)
    painted(ctx, body, style.paint, style.liveries)
    mirrors(ctx, 17.5, 16.4, style.paint)
    greenhouse(ctx, 15, 37, 13, 13.6, 13.2, radius=3)
    roof(ctx, 21, 34, 12.8, style.paint, style.liveries)
    _roundel_on_roof(ctx, style, 27.5)
    # The bed: dark floor with ribs and a tailgate lip.
    bed_rgb = darken(style.paint, 0.62)
    bar(ctx, CENTRE_X - 14, 39.5, 28, 28.5, bed_rgb, 2.0)
    for i in range(5):
        x = CENTRE_X - 10 + i * 5
        bar(ctx, x - 0.6, 41, 1.2, 25.5, lighten(bed_rgb, 0.16), 0.6)
    lamps(ctx, 3.4, 12, 5.5, 2.4, HEADLIGHT)
    lamps(ctx, 69.8, 14, 3, 2.2, TAILLIGHT, 0.8)
    outline(ctx, body, style.paint)


def formula(ctx, style):
    """Open-wheel racer: needle nose, front and rear wings, sidepods, helmet."""
    paint, accent = style.paint, style.accent

    def body(c):
        smooth_closed_path(c, [(CENTRE_X, 4.5), (CENTRE_X + 3.2, 8), (CENTRE_X + 4.5, 22),
                               (CENTRE_X + 12.5, 29), (CENTRE_X + 12.8, 46), (CENTRE_X + 7.5, 56),
                               (CENTRE_X + 4.5, 64), (CENTRE_X, 65), (CENTRE_X - 4.5, 64),
                               (CENTRE_X - 7.5, 56), (CENTRE_X - 12.8, 46), (CENTRE_X - 12.5, 29),
                               (CENTRE_X - 4.5, 22), (CENTRE_X - 3.2, 8)])

    # Suspension arms under everything else.
    set_rgba(ctx, darken(paint, 0.6))
    ctx.set_line_width(1.2)
    for side in (-1, 1):
        for (x0, y0), (x1, y1) in (((3, 14), (14, 12)), ((3, 19), (14, 16)),
                                   ((6, 52), (14, 54)), ((6, 58), (14, 58))):
            ctx.move_to(CENTRE_X + side * x0, y0)
            ctx.line_to(CENTRE_X + side * x1, y1)
    ctx.stroke()
    wheel_set(ctx, 14, 56, 15.5, (7, 13), (8, 14.5))
    painted(ctx, body, paint, style.liveries)
    # Cockpit and helmet.
    glass(ctx, mirrored_quad(27, 40, 3.8, 4.6), 3.5)
    ctx.arc(CENTRE_X, 34.5, 3.4, 0, 2 * math.pi)
    set_rgba(ctx, accent)
    ctx.fill()
    bar(ctx, CENTRE_X - 2.6, 32, 5.2, 1.8, BLACK, 0.9)
    if style.number is not None:
        number_roundel(ctx, CENTRE_X, 48, 4.2, style.number, accent)
    outline(ctx, body, paint)
    # Front wing with end plates, rear wing.
    bar(ctx, CENTRE_X - 18, 1.0, 36, 4.6, accent, 1.6)
    bar(ctx, CENTRE_X - 17, 1.8, 34, 1.4, lighten(accent, 0.35), 0.7)
    for side in (-1, 1):
        bar(ctx, CENTRE_X + side * 17 - 1.2, 0.4, 2.4, 6.2, darken(paint, 0.45), 0.8)
    bar(ctx, CENTRE_X - 15, 64, 30, 7, darken(paint, 0.35), 2.0)
    bar(ctx, CENTRE_X - 14, 65, 28, 2.4, accent, 1.0)
    bar(ctx, CENTRE_X - 2, 68.6, 4, 1.6, TAILLIGHT, 0.6)


def van(ctx, style):
    """Boxy delivery van: stubby bonnet, tall roof with ribs."""
    body = profile_path([(1.5, 12), (3, 16), (8, 17.6), (40, 17.6), (69.6, 17.6), (71.2, 15)])
    wheel_set(ctx, 12, 59, 16, (6.5, 12))
    bar(ctx, CENTRE_X - 15, 0.2, 30, 2.6, darken(style.paint, 0.55), 1.2)
    painted(ctx, body, style.paint, style.liveries)
    mirrors(ctx, 12.5, 17.2, style.paint)
    glass(ctx, mirrored_quad(8, 17, 14.4, 15.6), 2.5)
    for side in (-1, 1):
        glass(ctx, [(CENTRE_X + side * 15.2, 19), (CENTRE_X + side * 16.2, 19),
                    (CENTRE_X + side * 16.2, 38), (CENTRE_X + side * 15.2, 38)], 0.4)

    def roof_ribs(c):
        set_rgba(c, darken(style.accent, 0.12))
        for i in range(6):
            c.rectangle(0, 27 + i * 7, 40, 1.2)
        c.fill()

    roof(ctx, 16, 69, 14.6, style.accent, [roof_ribs] + list(style.liveries), radius=3)
    _roundel_on_roof(ctx, style, 22.5)
    lamps(ctx, 3.4, 12.5, 5, 2.4, HEADLIGHT)
    lamps(ctx, 70.0, 15, 3, 2.4, TAILLIGHT, 0.8)
    outline(ctx, body, style.paint)


def buggy(ctx, style):
    """Dune buggy: small tub, huge knobbly tyres, tubular roll cage."""
    body = profile_path([(4, 6), (7, 10), (20, 11), (40, 12.4), (54, 11.6), (64, 9.5), (68.5, 6)])
    wheel_set(ctx, 13, 57, 14.5, (9, 15), (10, 16.5), knobbly=True)
    for side in (-1, 1):
        for wy in (13, 57):
            ctx.arc(CENTRE_X + side * 14.5, wy, 2.0, 0, 2 * math.pi)
            set_rgba(ctx, RIM)
            ctx.fill()
    painted(ctx, body, style.paint, style.liveries)
    # Engine at the back, seat and driver in the middle.
    bar(ctx, CENTRE_X - 6.5, 52, 13, 12, darken(style.paint, 0.55), 2.5)
    for i in range(3):
        bar(ctx, CENTRE_X - 5, 54 + i * 3.2, 10, 1.2, CHROME, 0.6)
    bar(ctx, CENTRE_X - 7, 31, 14, 14, darken(style.paint, 0.3), 4)
    ctx.arc(CENTRE_X, 37, 3.6, 0, 2 * math.pi)
    set_rgba(ctx, style.accent)
    ctx.fill()
    bar(ctx, CENTRE_X - 2.8, 34.2, 5.6, 1.8, BLACK, 0.9)
    outline(ctx, body, style.paint)
    # Roll cage tubes over the top.
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    set_rgba(ctx, TYRE)
    ctx.set_line_width(2.2)
    rounded_rect(ctx, CENTRE_X - 9.5, 24, 19, 26, 4)
    ctx.move_to(CENTRE_X - 9.5, 24)
    ctx.line_to(CENTRE_X - 6, 6)
    ctx.line_to(CENTRE_X + 6, 6)
    ctx.line_to(CENTRE_X + 9.5, 24)
    ctx.stroke()
    set_rgba(ctx, lighten(TYRE, 0.35))
    ctx.set_line_width(0.7)
    rounded_rect(ctx, CENTRE_X - 9.5, 24, 19, 26, 4)
    ctx.stroke()
    ctx.restore()
    round_lamps(ctx, 7.5, 4.5, 1.9, HEADLIGHT, TYRE)
    if style.number is not None:
        number_roundel(ctx, CENTRE_X, 15.5, 3.8, style.number, style.accent)
