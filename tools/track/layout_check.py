"""Plays the track builder's choices many times and reports how often live pieces that are
not neighbours come closer than a road width: the track drawing over itself."""
import random
import sys

import geometry as g


def simulate(angles, rng, drifts=300, live=11):
    placed = []  # world centre samples per piece
    origin, heading = (0.0, 0.0), 0.0
    is_flip = rng.randrange(2) == 1
    prev = 0
    overlaps = 0
    for n in range(1, drifts + 1):
        if prev == 2:
            k = 0
        elif prev == 1:
            k = rng.randrange(2)
        else:
            k = rng.randrange(3)
        prev = k
        right_set = is_flip
        is_right = (right_set and k != 2) or (not right_set and k == 2)
        piece = g.drift(angles[k], left=not is_right)
        placed.append(g.place(piece, origin, heading))
        origin = g.add(origin, g.rotate(piece.exit_pos, heading))
        heading += piece.exit_heading
        is_flip = not is_flip
        s = g.straight(rng.uniform(0.5, 4.0) if n % 11 else 4.0)
        placed.append(g.place(s, origin, heading))
        origin = g.add(origin, g.rotate(s.exit_pos, heading))
        window = placed[-live:]
        newest = window[-1]
        for other in window[:-3]:
            if any((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 < (2 * g.ROAD_HALF_WIDTH + 0.3) ** 2
                   for a in newest[::2] for b in other[::2]):
                overlaps += 1
                break
    return overlaps


if __name__ == "__main__":
    angles = [float(a) for a in sys.argv[1:4]] if len(sys.argv) > 3 else [90.0, 45.0, 45.0]
    rng = random.Random(1)
    total = sum(simulate(angles, rng) for _ in range(20))
    print(f"angles {angles}: {total} overlapping placements in 20 x 300 drifts")
