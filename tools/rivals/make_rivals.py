"""Writes the rival car templates (assets/templates/rivals/<Name>.json) from one recipe, so
every rival drives and looks alike but for its sprite and its name. The file's name is the
name the player sees on the grid, in the ranking and in the results. The rivals are the ones
tools/assets/cars.py paints; the race's list of them (SpawnNPC's "npc" in assets/scenes/main.json)
and its starting grid (SpawnNPC's "spawn_pos", the places tools/track/geometry.py paints on the
start piece) are brought in step here too.

Run: /usr/bin/python3 tools/rivals/make_rivals.py [ASSETS_DIR]   (default: the project's assets/)
"""
import json
import os
import sys

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(TOOLS, "..", "assets")
sys.path.insert(0, TOOLS)
from assets.cars import RIVALS  # noqa: E402

sys.path.insert(0, os.path.join(TOOLS, "track"))
from geometry import RIVAL_GRID  # noqa: E402

# Each rival's sprite is assets/sprites/rivals/<lower-case name>.png.
NAMES = sorted(sprite.capitalize() for sprite, _, _ in RIVALS)

# A little smaller than the 0.4 x 0.72 picture: a bumper brushing the kerb is no crash.
BODY_SIZE = [0.36, 0.68]
CAR_ORDER = 10
# The straightening lean after a score marker, as a share of 25 degrees over the distance
# driven, negative away from the drift point. A rival passes the marker still facing the
# point, so a first push outwards keeps it from running onto the inside kerb; it has faded
# after one unit. (Leaning inwards instead crashes about two rivals in every race.)
LEAN = [[0, -1], [0.3, -0.3], [1, 0]]
# Fainter than the player's guide line, so the player's own stands out.
GUIDE_TINT = "#ffffff59"


def sprite_renderer(sprite, order, tint=None):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sorting_order": order}
    if tint:
        c["tint"] = tint
    return c


def rival(name):
    sprite = "sprites/rivals/" + name.lower()
    return {
        "name": name,
        "components": [
            sprite_renderer(sprite, CAR_ORDER),
            {"type": "RigidBody", "freeze_rotation": True},
            {"type": "BoxCollider", "size": BODY_SIZE},
            {"type": "CarAI", "smoke": "Exhaust", "wheel_smoke": "fx/wheel_smoke", "drift_audio": "DriftAudio",
             "hit_clip": "sounds/hit", "line_img": "GuideLine", "rot_anim": LEAN, "burn": "fx/burn"},
        ],
        "children": [
            # Child 0: the car keeps it just below and left of itself.
            {"name": "Shadow", "components": [sprite_renderer(sprite, CAR_ORDER - 1, "#0000004d")]},
            {"name": "Exhaust", "position": [0, -0.36], "components": [{
                "type": "ParticleEffect", "sprite": "sprites/smoke", "emission_rate": 8, "lifetime": 0.5,
                "start_speed_min": 0.05, "start_speed_max": 0.15, "spread_degrees": 50, "start_size": 0.06,
                "end_size": 0.22, "start_color": "#ffffff60", "end_color": "#ffffff00", "max_particles": 20,
                "sorting_order": CAR_ORDER - 2}]},
            {"name": "DriftAudio", "components": [
                {"type": "AudioSource", "clip": "sounds/drift", "loop": True, "volume": 0}]},
            # The car puts its guide line at its own place in the world every frame.
            {"name": "GuideLine", "active": False, "components": [
                sprite_renderer("sprites/guide_line", 6, GUIDE_TINT)]},
        ],
    }


def spawner(node):
    for component in node.get("components", []):
        if component["type"] == "SpawnNPC":
            return component
    for child in node.get("children", []):
        found = spawner(child)
        if found:
            return found
    return None


def update_race_list(assets_dir):
    """Writes the scene again only when its list of rivals or their grid is not the generator's."""
    with open(os.path.join(ASSETS, "scenes", "main.json"), encoding="utf-8") as f:
        scene = json.load(f)
    race = spawner(scene)
    wanted = ["rivals/" + name for name in NAMES]
    grid = [list(place) for place in RIVAL_GRID]
    if race["npc"] == wanted and race["spawn_pos"] == grid:
        return
    race["npc"] = wanted
    race["spawn_pos"] = grid
    os.makedirs(os.path.join(assets_dir, "scenes"), exist_ok=True)
    with open(os.path.join(assets_dir, "scenes", "main.json"), "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)


def main(argv):
    assets_dir = argv[1] if len(argv) > 1 else ASSETS
    root = os.path.join(assets_dir, "templates", "rivals")
    os.makedirs(root, exist_ok=True)
    for name in NAMES:
        with open(os.path.join(root, name + ".json"), "w") as f:
            json.dump(rival(name), f, indent=1)
            f.write("\n")
    update_race_list(assets_dir)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
