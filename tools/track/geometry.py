"""Road geometry of the track pieces, shared by the template writer and the layout check.

Every piece starts at its local origin heading +y; its exit anchor is where the next
piece goes. A drift piece runs a short lead-in, an arc round its drift point at the
drift radius, and a short lead-out.
"""
import math

ROAD_HALF_WIDTH = 0.75   # the road is 1.5 wide
DRIFT_RADIUS = 1.2       # the road's centre line round a drift point
LEAD_IN = 0.9
# The starting grid on the start piece: the player's car in the middle, the rivals two by two
# ahead of it and behind it. A rival on the inside of the first turn starts that drift nearer
# to its point the further out it stands, and from x = 0.38 it ran onto the kerb; at 0.22 it
# comes round clear of it, on whichever side the first turn lies.
RIVAL_GRID = [(-0.22, 0.85), (0.22, 0.85), (-0.22, -0.85), (0.22, -0.85)]
PLAYER_SLOT = (0.0, 0.0)
# Half the width of a painted slot: the car (0.4 wide) fits, and two slots side by side do not meet.
SLOT_HALF_WIDTH = 0.21
LEAD_OUT = 0.5
SAMPLE_STEP = 0.1


def rotate(v, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


class Piece:
    """Centre line samples (position, heading in degrees) and the exit, in local space."""

    def __init__(self, centre, exit_pos, exit_heading):
        self.centre = centre
        self.exit_pos = exit_pos
        self.exit_heading = exit_heading


def straight(length):
    n = max(1, int(math.ceil(length / SAMPLE_STEP)))
    centre = [((0.0, length * i / n), 0.0) for i in range(n + 1)]
    return Piece(centre, (0.0, length), 0.0)


def drift(angle, left):
    """A turn by `angle` degrees to the left (counterclockwise) or right."""
    side = -1.0 if left else 1.0           # drift point on the left is at negative x
    point = (side * DRIFT_RADIUS, LEAD_IN)
    centre = [((0.0, y * SAMPLE_STEP), 0.0) for y in range(int(LEAD_IN / SAMPLE_STEP))]
    sweep = math.radians(angle)
    steps = max(2, int(math.ceil(DRIFT_RADIUS * sweep / SAMPLE_STEP)))
    start = 0.0 if left else math.pi       # angle of the entry point as seen from the drift point
    turn = 1.0 if left else -1.0
    for i in range(steps + 1):
        a = start + turn * sweep * i / steps
        p = (point[0] + DRIFT_RADIUS * math.cos(a), point[1] + DRIFT_RADIUS * math.sin(a))
        centre.append((p, turn * angle * i / steps))
    heading = turn * angle
    end = centre[-1][0]
    out_dir = rotate((0.0, 1.0), heading)
    n_out = int(LEAD_OUT / SAMPLE_STEP)
    for i in range(1, n_out + 1):
        centre.append((add(end, (out_dir[0] * LEAD_OUT * i / n_out, out_dir[1] * LEAD_OUT * i / n_out)), heading))
    exit_pos = add(end, (out_dir[0] * LEAD_OUT, out_dir[1] * LEAD_OUT))
    piece = Piece(centre, exit_pos, heading)
    piece.point = point
    return piece


def edges(piece):
    """Left and right road edges along the centre line."""
    left, right = [], []
    for (p, h) in piece.centre:
        n = rotate((1.0, 0.0), h)
        left.append((p[0] - n[0] * ROAD_HALF_WIDTH, p[1] - n[1] * ROAD_HALF_WIDTH))
        right.append((p[0] + n[0] * ROAD_HALF_WIDTH, p[1] + n[1] * ROAD_HALF_WIDTH))
    return left, right


def place(piece, origin, heading):
    """World centre samples of a piece placed at origin with heading (degrees)."""
    return [add(origin, rotate(p, heading)) for (p, _) in piece.centre]
