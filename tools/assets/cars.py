"""The garage's cars and the rivals' cars: which body each uses and how it is painted.

Garage cars live in the resource folder the game lists in name order, so their names start with a
digit that sets their place in the garage; "0default" is the car every player starts with.
"""

import os
from functools import partial

from assets import car_bodies as bodies
from assets.canvas import hex_rgb, new_canvas, write_sprites
from assets.car_bodies import CarStyle
from assets.car_parts import BLACK, LENGTH, WHITE, WIDTH, offset_stripe, twin_stripes

GARAGE = [
    ("0default", bodies.sports, CarStyle(hex_rgb("#e8343f"), WHITE, [twin_stripes(WHITE)])),
    ("1azure", bodies.gt, CarStyle(hex_rgb("#2f8fff"), WHITE, [offset_stripe(WHITE, 12.5, 4)])),
    ("2lime", bodies.retro, CarStyle(hex_rgb("#8fd14f"), hex_rgb("#fff3d6"))),
    ("3taxi", bodies.taxi, CarStyle(hex_rgb("#ffc533"), hex_rgb("#fff1b8"))),
    ("4police", bodies.police, CarStyle(hex_rgb("#2b3142"), WHITE)),
    ("5muscle", bodies.muscle, CarStyle(hex_rgb("#ff7b2e"), BLACK, [twin_stripes(BLACK, 3.4, 2.4)])),
    ("6pickup", bodies.pickup, CarStyle(hex_rgb("#1fbfa9"), WHITE)),
    ("7formula", bodies.formula, CarStyle(hex_rgb("#ff4f9a"), WHITE, [offset_stripe(WHITE, 18.8, 2.4)],
                                          number=1)),
    ("8van", bodies.van, CarStyle(hex_rgb("#7a5cf0"), hex_rgb("#f4f1ff"))),
    ("9buggy", bodies.buggy, CarStyle(hex_rgb("#f2b866"), hex_rgb("#3a8dff"))),
]

# Rivals reuse the bodies with liveries and race numbers of their own.
RIVALS = [
    ("blaze", bodies.sports, CarStyle(hex_rgb("#ff8a1f"), BLACK, [twin_stripes(BLACK, 2.6, 1.6)], 7)),
    ("comet", bodies.formula, CarStyle(hex_rgb("#1fb8e6"), WHITE, [offset_stripe(WHITE, 18.8, 2.4)], 3)),
    ("viper", bodies.muscle, CarStyle(hex_rgb("#34c759"), BLACK, [twin_stripes(BLACK, 3.4, 2.4)], 9)),
    ("nova", bodies.retro, CarStyle(hex_rgb("#ff6fae"), hex_rgb("#fff3d6"), number=5)),
    ("rex", bodies.pickup, CarStyle(hex_rgb("#e63946"), WHITE, [offset_stripe(WHITE, 27, 3)], 2)),
    ("dash", bodies.gt, CarStyle(hex_rgb("#8c5cff"), hex_rgb("#ffd23f"),
                                 [offset_stripe(hex_rgb("#ffd23f"), 12.5, 4)], 4)),
    ("bolt", bodies.sedan, CarStyle(hex_rgb("#ffd23f"), BLACK, [twin_stripes(BLACK, 2.4, 2.0)], 8)),
    ("titan", bodies.van, CarStyle(hex_rgb("#2f4b9a"), hex_rgb("#ff9f1c"), number=6)),
]


def draw_car(draw_body, style):
    surface, ctx = new_canvas(WIDTH, LENGTH)
    draw_body(ctx, style)
    return surface


def build(assets_dir):
    written = []
    for folder, line_up in ((os.path.join("resources", "Textures", "Car"), GARAGE),
                            (os.path.join("sprites", "rivals"), RIVALS)):
        sprites = {name + ".png": partial(draw_car, draw_body, style) for name, draw_body, style in line_up}
        written += write_sprites(os.path.join(assets_dir, folder), sprites)
    return written
