#!/usr/bin/python3
"""Checks that the drawn road runs on without a step where two track pieces meet: at the start
and at the exit of every piece, each band of the road (shadow, asphalt, edge lines) crosses the
seam at the same places as on every other piece, and a kerb there is no wider than the edge
line it lies on. Prints every step it finds, and exits 1 if there is any."""
import glob
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BANDS = ["Shadow", "Asphalt", "LineLeft", "LineRight"]


def child(node, name):
    return next((c for c in node.get("children", []) if c["name"] == name), None)


def points(node):
    return [tuple(p) for c in node.get("components", []) if c["type"] == "PolygonRenderer" for p in c["points"]]


def across(pts, origin, heading):
    """Where the points on the seam through `origin` (the road heading `heading` there) lie across it."""
    h = math.radians(heading)
    found = set()
    for x, y in pts:
        dx, dy = x - origin[0], y - origin[1]
        along = -dx * math.sin(h) + dy * math.cos(h)
        side = dx * math.cos(h) + dy * math.sin(h)
        if abs(along) < 2e-3:
            found.add(round(side, 2))
    return found


def seams(piece):
    exit_node = child(piece, "Exit")
    yield "start", (0.0, 0.0), 0.0
    yield "exit", tuple(exit_node["position"]), exit_node.get("rotation", 0.0)


def main():
    problems, reference = [], {}
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "templates", "track", "*.json"))):
        with open(path) as f:
            piece = json.load(f)
        road = child(piece, "Road")
        if road is None or child(road, "Asphalt") is None:
            continue
        name = os.path.basename(path)
        for end, origin, heading in seams(piece):
            if name == "start.json" and end == "start":
                continue  # the wide grid is where the track begins
            for band in (b for b in BANDS if child(road, b)):  # the start piece draws no edge lines
                found = across(points(child(road, band)), origin, heading)
                expected = reference.setdefault(band, found)
                if not found:
                    problems.append(f"{name} {end}: {band} ends short of the seam")
                elif found != expected:
                    problems.append(f"{name} {end}: {band} crosses the seam at {sorted(found)}, "
                                    f"not at {sorted(expected)}")
            edges = set()
            for line in (child(road, "LineLeft"), child(road, "LineRight")):
                edges |= across(points(line), origin, heading) if line else set()
            for kerb in (c for c in road["children"] if c["name"].startswith("Kerb")):
                wider = across(points(kerb), origin, heading) - edges
                if wider:
                    problems.append(f"{name} {end}: {kerb['name']} reaches {sorted(wider)}, beyond the edge line")
    for problem in problems:
        print(problem)
    print(f"track seams: {len(problems)} steps")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
