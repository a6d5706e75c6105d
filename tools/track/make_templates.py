"""Writes the track piece templates (assets/templates/track/*.json) from the road geometry,
so what is drawn and what is hit come from the same polygons.

Run: /usr/bin/python3 tools/track/make_templates.py [ASSETS_DIR]   (default: the project's assets/)
"""
import json
import math
import os
import sys

import geometry as g

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# The turn of each drift template: element 0, 1 and 2 of a set. Element 2 turns the other
# way. These angles keep the live track from running over itself (see layout_check.py).
ANGLES = [70.0, 45.0, 30.0]
MARKER_SHARE = 0.5

ROAD = "#3b4150"
ROAD_EDGE = "#f4f1e8"
KERB_RED = "#e0474c"
KERB_WHITE = "#f4f1e8"
SHADOW = "#00000030"
EDGE_LINE_WIDTH = 0.05
KERB_WIDTH = 0.1
KERB_TAPER_SAMPLES = 3
# The road's shadow: shifted to the right of the road and a little wider than it, across the road
# (not along it), so it is the same band at every piece's ends.
SHADOW_SHIFT = 0.06
SHADOW_SPREAD = 0.04


def r(v):
    return round(v, 4)


def pt(p):
    return [r(p[0]), r(p[1])]


def node(name, children=None, components=None, position=None, rotation=None, tag=None, scale=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if position is not None:
        n["position"] = pt(position)
    if rotation:
        n["rotation"] = r(rotation)
    if scale is not None:
        n["scale"] = scale
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def polygon(points, color, order, material="track"):
    c = {"type": "PolygonRenderer", "points": [pt(p) for p in points], "color": color, "sorting_order": order}
    if material:
        c["material"] = material
    return c


def strip(a, b):
    """Closed outline of the band between two polylines of equal length."""
    return list(a) + list(reversed(b))


def offset_line(line, normals, d):
    """The line moved along its normals by d, or by d[i] at its i-th point."""
    ds = d if isinstance(d, list) else [d] * len(line)
    return [(p[0] + n[0] * k, p[1] + n[1] * k) for p, n, k in zip(line, normals, ds)]


def kerb_widths(count):
    """A kerb is as wide as the edge line where its piece meets the next, so the edge runs on
    without a step, and widens to its full width over its first and last few samples."""
    taper = KERB_TAPER_SAMPLES
    widths = []
    for i in range(count):
        t = min(1.0, min(i, count - 1 - i) / taper)
        widths.append(EDGE_LINE_WIDTH + (KERB_WIDTH - EDGE_LINE_WIDTH) * t)
    return widths


def road_visuals(piece, kerb_side=None):
    """Shadow, asphalt, edge lines and kerbs of a piece as PolygonRenderer nodes."""
    left, right = g.edges(piece)
    normals = [g.rotate((1.0, 0.0), h) for (_, h) in piece.centre]
    # The shadow falls to the road's right across it, so where two pieces meet it meets too.
    shadow = strip(offset_line(left, normals, SHADOW_SHIFT - SHADOW_SPREAD),
                   offset_line(right, normals, SHADOW_SHIFT + SHADOW_SPREAD))
    nodes = [
        node("Shadow", components=[polygon(shadow, SHADOW, -3, material=None)]),
        node("Asphalt", components=[polygon(strip(left, right), ROAD, -2)]),
        node("LineLeft", components=[polygon(strip(left, offset_line(left, normals, EDGE_LINE_WIDTH)), ROAD_EDGE, -1)]),
        node("LineRight",
             components=[polygon(strip(offset_line(right, normals, -EDGE_LINE_WIDTH), right), ROAD_EDGE, -1)]),
    ]
    if kerb_side is not None:
        edge = left if kerb_side == "left" else right
        inward = 1.0 if kerb_side == "left" else -1.0
        inner = offset_line(edge, normals, [inward * w for w in kerb_widths(len(edge))])
        # Alternate red and white blocks along the inside of the turn.
        block = 3
        for i in range(0, len(edge) - 1, block):
            j = min(i + block, len(edge) - 1)
            colour = KERB_RED if (i // block) % 2 == 0 else KERB_WHITE
            nodes.append(node(f"Kerb{i // block}", components=[
                polygon(strip(edge[i:j + 1], inner[i:j + 1]), colour, -1)]))
    return nodes


def edge_colliders(piece):
    left, right = g.edges(piece)
    return [
        node("EdgeLeft", tag="Finish", components=[{"type": "EdgeCollider", "points": [pt(p) for p in left]}]),
        node("EdgeRight", tag="Finish", components=[{"type": "EdgeCollider", "points": [pt(p) for p in right]}]),
    ]


def inverse_placement(pos, rot):
    """Local position and rotation that undo a child placement (pos, rot)."""
    back = g.rotate((-pos[0], -pos[1]), -rot)
    return back, -rot


def drift_template(index, left):
    angle = ANGLES[index]
    piece = g.drift(angle, left)
    turn = 1.0 if left else -1.0
    point = piece.point
    # The marker crosses the road radially a third of the way round the turn, early enough
    # that a car can still let go in time to come out on the middle of the road.
    start = 0.0 if left else math.pi
    mid = start + turn * math.radians(angle) * MARKER_SHARE
    radial = (math.cos(mid), math.sin(mid))
    marker_pos = (point[0] + radial[0] * g.DRIFT_RADIUS, point[1] + radial[1] * g.DRIFT_RADIUS)
    marker_rot = math.degrees(mid)  # the box's long side lies along the radius
    # The score label stands beside the drift point, away from the road.
    label_world = (point[0] - radial[0] * 0.42, point[1] - radial[1] * 0.42)
    label_local = g.rotate((label_world[0] - marker_pos[0], label_world[1] - marker_pos[1]), -marker_rot)
    # The measured line sits at the piece's origin and rotation: undo label and marker.
    back_label, _ = inverse_placement(label_local, 0.0)
    back_marker, back_rot = inverse_placement(marker_pos, marker_rot)
    line_pos = (back_label[0] + back_marker[0], back_label[1] + back_marker[1])
    # Ranking counts a lower index as further along, so the line runs from the marker back
    # towards the road before the piece.
    half = [p for (p, _) in piece.centre]
    marker_index = min(range(len(half)),
                       key=lambda i: (half[i][0] - marker_pos[0]) ** 2 + (half[i][1] - marker_pos[1]) ** 2)
    course = list(reversed(half[:marker_index + 1])) + [(0.0, -1.5), (0.0, -3.0)]
    course = [course[i] for i in range(0, len(course), 3)] + course[-2:]

    marker = node("Marker", tag="Stack", position=marker_pos, rotation=marker_rot, components=[
        {"type": "Stack", "multiAngle": r(turn * angle)},
        {"type": "BoxCollider", "size": [2 * g.ROAD_HALF_WIDTH + 0.4, 0.1], "is_trigger": True},
    ], children=[
        node("Label", position=label_local, components=[
            {"type": "TextLabel", "text": "0", "font_size": 0.42, "color": "#ffffff33", "sorting_order": 2},
            {"type": "Animator", "controller": "label_pop"},
        ], children=[
            node("Line", position=line_pos, rotation=back_rot, components=[
                {"type": "DrawLine", "list_local_pos": [pt(p) for p in course], "distance_per_point": 0.25},
            ]),
        ]),
    ])
    point_node = node("Point", position=point, components=[
        {"type": "Point"},
        {"type": "SpriteRenderer", "sprite": "sprites/point", "sorting_order": 3},
        {"type": "Animator", "controller": "point_select"},
    ], children=[
        node("Glow", components=[{"type": "SpriteRenderer", "sprite": "sprites/point_glow", "sorting_order": 2,
                                  "tint": "#ffffffb0"}], scale=[0.0, 0.0, 1.0]),
    ])
    exit_node = node("Exit", position=piece.exit_pos, rotation=piece.exit_heading)
    kerb = "left" if left else "right"
    side = "left" if left else "right"
    return node(f"Drift{side.capitalize()}{index}", children=[
        exit_node, marker, point_node,
        node("Road", children=road_visuals(piece, kerb_side=kerb) + edge_colliders(piece)),
    ])


def straight_template():
    piece = g.straight(1.0)
    return node("Straight", children=[
        node("Exit", position=(0.0, 1.0)),
        node("Road", children=road_visuals(piece) + edge_colliders(piece)),
    ])


def box_trigger(name, tag, position, width):
    return node(name, tag=tag, position=position, components=[
        {"type": "BoxCollider", "size": [width, 0.12], "is_trigger": True}])


def start_template():
    """The wide grid the cars start from, narrowing to the road at its exit."""
    wide, half = 0.95, g.ROAD_HALF_WIDTH
    left = [(-wide, -4.0), (-wide, -0.2), (-half, 1.0)]
    right = [(wide, -4.0), (wide, -0.2), (half, 1.0)]
    grid = []
    slots = g.RIVAL_GRID[:2] + [g.PLAYER_SLOT] + g.RIVAL_GRID[2:]
    for i, (x, y) in enumerate(slots):
        w, h = g.SLOT_HALF_WIDTH, 0.5
        frame = [(x - w, y - h), (x + w, y - h), (x + w, y + h), (x - w, y + h)]
        inner = [(x - w + 0.04, y - h + 0.04), (x + w - 0.04, y - h + 0.04),
                 (x + w - 0.04, y + h), (x - w + 0.04, y + h)]
        grid.append(node(f"Slot{i}", components=[polygon(frame, "#ffffff40", -1)], children=[
            node("Inner", components=[polygon(inner, ROAD, -1)])]))
    return node("Start", children=[
        node("Exit", position=(0.0, 1.0)),
        node("Road", children=[
            node("Shadow", components=[polygon(strip([(x + SHADOW_SHIFT - SHADOW_SPREAD, y) for x, y in left],
                                                     [(x + SHADOW_SHIFT + SHADOW_SPREAD, y) for x, y in right]),
                                               SHADOW, -3, material=None)]),
            node("Asphalt", components=[polygon(strip(left, right), ROAD, -2)]),
            node("StartLine", position=(0.0, 0.55), components=[
                {"type": "SpriteRenderer", "sprite": "sprites/finish_flag", "sorting_order": -1, "tint": "#ffffffc0"}],
                scale=[0.52, 0.5, 1.0]),
            node("Grid", children=grid),
            node("EdgeLeft", tag="Finish", components=[{"type": "EdgeCollider", "points": [pt(p) for p in left]}]),
            node("EdgeRight", tag="Finish", components=[{"type": "EdgeCollider", "points": [pt(p) for p in right]}]),
        ]),
    ])


def chevrons(y0, count, spacing):
    out = []
    for i in range(count):
        y = y0 + i * spacing
        shape = [(-0.35, y), (0.0, y + 0.22), (0.35, y), (0.35, y + 0.1), (0.0, y + 0.32), (-0.35, y + 0.1)]
        out.append(node(f"Chevron{i}", components=[polygon(shape, "#ffd23f", -1)]))
    return out


def gem_piece_template():
    """A long straight with rows of gems and a boost section that steers the car down its middle.
    The boost's gates and its chevrons are one node (child 3), which a road without boosts hides."""
    length = 4.5
    piece = g.straight(length)
    return node("GemStraight", children=[
        node("Exit", position=(0.0, length)),
        node("Road", children=road_visuals(piece) + edge_colliders(piece)),
        node("Gems", children=[node("Row0", position=(0.0, 0.7)), node("Row1", position=(0.0, 2.4))]),
        node("Boost", children=[
            box_trigger("Entry", "LevelUp", (0.0, 0.25), 2 * g.ROAD_HALF_WIDTH),
            node("SteerTarget", position=(0.0, length + 3.0)),
            box_trigger("Leave", "LevelUp", (0.0, length - 0.35), 2 * g.ROAD_HALF_WIDTH),
        ] + chevrons(0.5, 6, 0.65)),
    ])


def finish_template():
    length = 4.0
    piece = g.straight(length)
    return node("Finish", children=[
        node("Exit", position=(0.0, length)),
        node("Road", children=road_visuals(piece) + edge_colliders(piece)),
        node("FinishLine", tag="Complete", position=(0.0, 1.2), components=[
            {"type": "BoxCollider", "size": [2 * g.ROAD_HALF_WIDTH, 0.12], "is_trigger": True},
            {"type": "SpriteRenderer", "sprite": "sprites/finish_flag", "sorting_order": -1}],
            scale=[0.52, 0.5, 1.0]),
    ])


def gem_template():
    return node("Gem", tag="Gem", components=[
        {"type": "CircleCollider", "radius": 0.16, "is_trigger": True},
        {"type": "SpriteRenderer", "sprite": "sprites/gem", "sorting_order": 4},
        {"type": "Animator", "controller": "gem_collect"},
    ], children=[
        node("Shadow", position=(0.04, -0.05), components=[
            {"type": "SpriteRenderer", "sprite": "sprites/gem", "sorting_order": 3, "tint": "#0000004d"}]),
    ])


def write(root, name, data):
    os.makedirs(root, exist_ok=True)
    path = os.path.join(root, name + ".json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main(argv):
    root = os.path.join(argv[1] if len(argv) > 1 else ASSETS, "templates", "track")
    for i in range(3):
        # Element 2 of each set turns to the set's other side.
        write(root, f"drift_left_{i}", drift_template(i, left=(i != 2)))
        write(root, f"drift_right_{i}", drift_template(i, left=(i == 2)))
    write(root, "straight", straight_template())
    write(root, "start", start_template())
    write(root, "gem_straight", gem_piece_template())
    write(root, "finish", finish_template())
    write(root, "gem", gem_template())


if __name__ == "__main__":
    sys.exit(main(sys.argv))
