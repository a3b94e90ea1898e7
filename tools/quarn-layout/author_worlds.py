#!/usr/bin/env python3
"""Authoring script of the two shipped world layouts.

Writes assets/Game/WorldData/World1.asset and World2.asset. The layouts are data: edit this
script (or the files by hand), then run `quarn-layout bounds FILE` and `quarn-layout check
FILE...` before committing. Run from the repository root: python3 tools/quarn-layout/author_worlds.py
"""
import json
import sys

P = 5.0  # lattice pitch
FREE = 99  # platform row with price 0: the open start area

# Road pattern by the sides that carry a road: (up +z, down -z, left -x, right +x).
ROADS = {
    (): 0, (1, 1, 1, 1): 1,
    (0, 1, 1, 1): 2, (1, 0, 1, 1): 3, (1, 1, 1, 0): 4, (1, 1, 0, 1): 5,
    (0, 0, 1, 1): 6, (1, 1, 0, 0): 7,
    (0, 1, 0, 0): 8, (1, 0, 0, 0): 9, (0, 0, 1, 0): 10, (0, 0, 0, 1): 11,
    (1, 0, 0, 1): 13, (0, 1, 1, 0): 12, (1, 0, 1, 0): 15, (0, 1, 0, 1): 14,
}


def v(x, y, z):
    return [round(float(x), 3), round(float(y), 3), round(float(z), 3)]


def box(x0, z0, x1, z1, y0=0.0, y1=2.0):
    return {"Min": v(x0, y0, z0), "Max": v(x1, y1, z1)}


def road_type(cell, cells, on_road):
    x, z = cell
    if not on_road(x, z):
        return 0
    sides = []
    for dx, dz in ((0, 1), (0, -1), (-1, 0), (1, 0)):
        n = (x + dx, z + dz)
        sides.append(1 if n in cells and on_road(*n) else 0)
    key = tuple(sides) if any(sides) else ()
    return ROADS.get(key, 1)


def platforms(cells, price_of, on_road):
    out = []
    for c in cells:
        out.append({"Pos": v(c[0] * P, 0, c[1] * P), "ConfigId": price_of(c), "RoadType": road_type(c, set(cells), on_road)})
    return out


def building(pos, btype, config, template, base, final, walkable=(), terrain=(), rot=0.0, other=0,
             label_y=3.2):
    # The labels float over the foundation, where the player stands to pay (one at a time: the
    # level label until the level is reached, then the price), in world
    # coordinates, facing the camera whichever way the building is turned.
    x = (base[0]["Min"][0] + base[0]["Max"][0]) / 2
    z = (base[0]["Min"][2] + base[0]["Max"][2]) / 2
    return {
        "Pos": v(*pos), "Scale": v(1, 1, 1), "RotationY": rot, "Type": btype, "Other": other,
        "ConfigId": config, "Template": template,
        "CostItemPos": v(x, label_y, z), "CostItemRotation": v(45, 0, 0),
        "LevelItemPos": v(x, label_y + 0.3, z), "LevelItemRotation": v(45, 0, 0),
        "Base": list(base), "Final": list(final), "Walkable": list(walkable), "Terrain": list(terrain),
    }


def square(x, z, half):
    return box(x - half, z - half, x + half, z + half)


def decoration(x, z, template, half=0.6, scale=1.0):
    return {"Pos": v(x, 0, z), "Scale": v(scale, scale, scale), "BoundMin": v(x - half, 0, z - half),
            "BoundMax": v(x + half, 0, z + half), "Template": template}


def treasure(x, z, drop):
    return {"Pos": v(x, 0, z), "Scale": v(1, 1, 1), "BoundMin": v(x - 0.6, 0, z - 0.6),
            "BoundMax": v(x + 0.6, 0, z + 0.6), "DropId": drop}


def hole(x, z, config, scale=1.0):
    return {"Pos": v(x, 0, z), "Scale": v(scale, scale, scale), "ConfigId": config}


def bounds(world):
    mins = [float("inf")] * 2
    maxs = [float("-inf")] * 2
    def widen(x0, x1, z0, z1):
        mins[0] = min(mins[0], x0); mins[1] = min(mins[1], z0)
        maxs[0] = max(maxs[0], x1); maxs[1] = max(maxs[1], z1)
    for p in world["Platforms"]:
        widen(p["Pos"][0] - 3.25, p["Pos"][0] + 3.25, p["Pos"][2] - 3.25, p["Pos"][2] + 3.25)
    for b in world["Builds"]:
        for key in ("Base", "Final", "Walkable"):
            for bb in b[key]:
                widen(bb["Min"][0], bb["Max"][0], bb["Min"][2], bb["Max"][2])
    world["BoundMin"] = v(mins[0], 0, mins[1])
    world["BoundMax"] = v(maxs[0], 0, maxs[1])


def world1():
    # Rings 0 and 1 (3 x 3) are the free start area; rings 2 and 3 open outward, their prices
    # rising with distance; across a gap to the east lies an island reached by the bridge.
    main = [(x, z) for x in range(-3, 4) for z in range(-3, 4)]
    island = [(x, z) for x in (5, 6) for z in (-1, 0, 1)]
    order = sorted(main, key=lambda c: (max(abs(c[0]), abs(c[1])), abs(c[0]) + abs(c[1]), c[0], c[1]))
    prices = {}
    paid = 0
    for c in order:
        if max(abs(c[0]), abs(c[1])) <= 1:
            prices[c] = FREE
        else:
            paid += 1
            prices[c] = min(paid, 40)
    for i, c in enumerate(island):
        prices[c] = 34 + i
    # The bridge lands on free ground: the island's platforms have no neighbour across the
    # water, so without an open landing none of them could ever be bought.
    prices[(5, 0)] = FREE
    cells = order + island
    on_road = lambda x, z: x == 0 or z == 0 or (max(abs(x), abs(z)) == 2) or (x >= 3 and z == 0)
    w = {"PlayerPos": v(0, 0, 0)}
    w["Platforms"] = platforms(cells, lambda c: prices[c], on_road)

    holes = []
    # Small sand holes near the start, big sand and small gold on ring 2, big gold on ring 3.
    for (x, z) in [(-1, 1), (1, -1), (-1, -1), (0, 1), (1, 0)]:
        holes.append(hole(x * P + 1.4, z * P - 1.3, 1))
    for (x, z) in [(2, 2), (-2, 2), (2, -2), (-2, -2), (0, 2), (-2, 0)]:
        holes.append(hole(x * P - 1.2, z * P + 1.2, 2, 1.2))
    for (x, z) in [(2, 1), (-2, -1), (1, -2), (-1, 2)]:
        holes.append(hole(x * P + 1.3, z * P + 1.3, 3))
    for (x, z) in [(3, 3), (-3, 3), (3, -3), (-3, -3), (-3, 1), (5, 1), (6, -1)]:
        holes.append(hole(x * P + 1.0, z * P - 1.0, 4, 1.2))
    holes.append(hole(0 * P - 1.2, -3 * P + 1.2, 5, 1.2))  # buried cup
    holes.append(hole(6 * P + 1.0, 1 * P + 1.0, 6, 1.2))  # buried crown
    w["Holes"] = holes

    w["Builds"] = [
        building((6, 0, 6), 0, 1, "Shop", [square(6, 6, 1.2)], [square(6, 6, 1.0)]),
        building((-6, 0, 6), 6, 7, "Level_up", [square(-6, 6, 1.2)], [square(-6, 6, 1.0)]),
        building((-6, 0, -6), 5, 6, "Storage", [square(-6, -6, 1.4)], [square(-6, -6, 1.2)]),
        building((11, 0, -11), 7, 8, "AutoQuarry", [square(11, -11, 1.2)], [square(11, -11, 1.0)]),
        # The bridge spans the gap between x 18.25 and 21.75; its arch is walked (terrain only:
        # a walkable box over it would hide it). Turned by 90 it runs along x.
        building((20, 0, 0), 1, 2, "Bridge", [box(16.75, -1.0, 18.25, 1.0)], [], [],
                 [box(18.25, -1.1, 21.75, 1.1)], rot=90, label_y=2.0),
        # The wharf runs north from the north shore (z 18.25): a ramp up to 0.7, then the deck.
        # Turned by 90 its ramp rises along z from the shore.
        building((0, 0, 21.25), 2, 3, "Wharf", [box(-1.0, 16.75, 1.0, 18.25)], [], [],
                 [box(-1.4, 18.25, 1.4, 20.35), box(-1.4, 20.35, 1.4, 24.25)], rot=90, label_y=2.0),
        # The boat to world 2 leaves from a pier on the west shore, westward over the water.
        # The finished pier blocks only the strip where the boat is moored (south side), so
        # the deck stays a straight walk out to the boarding ring.
        building((-17, 0, 0), 3, 4, "Boat", [box(-18.0, -1.2, -16.0, 1.2)], [box(-21.0, -1.2, -17.5, -0.95)],
                 [box(-21.0, -0.9, -17.5, 1.2)], rot=270),
        building((31, 0, 0), 5, 10, "Storage", [square(31, 0, 1.4)], [square(31, 0, 1.2)]),
    ]

    decos = []
    trees = ["Tree", "Tree_02", "Tree_03"]
    for i, (x, z) in enumerate([(-3, -2), (-3, 2), (3, 2), (3, -2), (-2, 3), (2, 3), (-2, -3), (2, -3), (6, 0)]):
        decos.append(decoration(x * P - 1.6, z * P + 1.7, trees[i % 3], 0.7))
    for i, (x, z) in enumerate([(-1, 0), (0, -1), (1, 1), (-2, 1), (2, -1), (3, 1), (5, -1)]):
        decos.append(decoration(x * P + 1.8, z * P + 1.8, ["Bush", "Bush_02"][i % 2], 0.5))
    for (x, z) in [(-3, 0), (0, 3), (3, -1), (1, -3), (5, 0)]:
        decos.append(decoration(x * P - 1.7, z * P - 1.7, "Rock_01", 0.6))
    w["Decorations"] = decos

    w["Treasures"] = [treasure(2 * P + 1.8, 0 * P - 1.8, 1), treasure(-2 * P + 1.8, -2 * P - 1.8, 2),
                      treasure(-3 * P + 1.8, -3 * P + 1.8, 3), treasure(6 * P - 1.8, -1 * P + 1.8, 4)]
    bounds(w)
    return w


def world2():
    # A green island in a cross: the arrival pier in the south, arms to the four sides with
    # gold platforms at their ends.
    cells = [(x, z) for x in range(-1, 2) for z in range(-1, 2)]
    cells += [(x, z) for x in range(-4, -1) for z in (-1, 0, 1)] + [(x, z) for x in range(2, 5) for z in (-1, 0, 1)]
    cells += [(x, z) for x in (-1, 0, 1) for z in range(2, 5)] + [(0, -2), (0, -3), (-1, -2), (1, -2)]
    cells += [(6, -1), (6, 0), (6, 1)]  # the islet across the bridge
    order = sorted(cells, key=lambda c: (abs(c[0]) + abs(c[1]), c[0], c[1]))
    prices = {}
    paid = 0
    for c in order:
        if c in [(0, 0), (0, -1), (0, -2), (0, -3), (6, 0)]:
            # The start and the pier's road, and the islet's landing across the bridge (its
            # platforms have no neighbour over the water to be bought from).
            prices[c] = FREE
        else:
            paid += 1
            prices[c] = 100 + min(paid, 40)
    on_road = lambda x, z: (x == 0 or z == 0) and x < 6
    w = {"PlayerPos": v(0, 0, -15)}
    w["Platforms"] = platforms(order, lambda c: prices[c], on_road)
    holes = []
    for (x, z) in [(0, -2), (0, -1), (1, 0), (-1, 0), (0, 1)]:
        holes.append(hole(x * P + 1.4, z * P + 1.3, 11))
    for (x, z) in [(-2, 1), (2, -1), (-1, 2), (1, 3), (-3, 0), (3, 1)]:
        holes.append(hole(x * P - 1.2, z * P - 1.2, 12, 1.2))
    for (x, z) in [(-2, -1), (2, 1), (1, 2), (-1, -2), (0, 3)]:
        holes.append(hole(x * P + 1.2, z * P - 1.3, 13))
    for (x, z) in [(-4, 1), (-4, -1), (4, 1), (4, -1), (0, 4), (-1, 4), (1, 4)]:
        holes.append(hole(x * P + 1.0, z * P + 1.0, 14, 1.2))
    holes.append(hole(-4 * P, 0, 15, 1.3))
    holes.append(hole(4 * P, 0, 16, 1.3))
    w["Holes"] = holes
    w["Builds"] = [
        # The arrival pier leaves southward; its boat is moored on the east side.
        building((0, 0, -17), 4, 14, "Boat", [box(-1.2, -18.0, 1.2, -16.0)], [box(0.95, -21.0, 1.2, -17.5)],
                 [box(-1.2, -21.0, 0.9, -17.5)], rot=180),
        building((-6, 0, -6), 0, 11, "Shop", [square(-6, -6, 1.2)], [square(-6, -6, 1.0)]),
        building((6, 0, -6), 6, 16, "Level_up", [square(6, -6, 1.2)], [square(6, -6, 1.0)]),
        building((-6, 0, 6), 5, 15, "Storage", [square(-6, 6, 1.4)], [square(-6, 6, 1.2)]),
        building((6, 0, 6), 7, 17, "AutoQuarry", [square(6, 6, 1.2)], [square(6, 6, 1.0)]),
        # The boat to world 3 leaves westward from the end of the west arm, as world 1's does.
        building((-22, 0, 0), 3, 19, "Boat", [box(-23.0, -1.2, -21.0, 1.2)], [box(-26.0, -1.2, -22.5, -0.95)],
                 [box(-26.0, -0.9, -22.5, 1.2)], rot=270),
        building((25, 0, 0), 1, 12, "Bridge", [box(21.75, -1.0, 23.25, 1.0)], [], [],
                 [box(23.25, -1.1, 26.75, 1.1)], rot=90, label_y=2.0),
        building((0, 0, 26.25), 2, 13, "Wharf", [box(-1.0, 21.75, 1.0, 23.25)], [], [],
                 [box(-1.4, 23.25, 1.4, 25.35), box(-1.4, 25.35, 1.4, 29.25)], rot=90, label_y=2.0),
    ]
    decos = []
    for i, (x, z) in enumerate([(-3, 1), (-3, -1), (3, 1), (3, -1), (-1, 3), (1, 3), (-4, 0), (4, 0), (0, 2)]):
        decos.append(decoration(x * P + 1.7, z * P + 1.7,
                                ["Tree_Blossom_02", "Tree_Blossom_03", "Tree_Blossom"][i % 3], 0.7))
    for i, (x, z) in enumerate([(-1, 1), (1, -1), (-2, 0), (2, 0), (0, 3)]):
        decos.append(decoration(x * P - 1.8, z * P + 1.8, ["Bush_Blossom_02", "Bush_Blossom"][i % 2], 0.5))
    for (x, z) in [(-1, -1), (1, 1), (-2, -1), (2, 1)]:
        decos.append(decoration(x * P - 1.7, z * P - 1.7, "Rock_Slate", 0.6))
    w["Decorations"] = decos
    w["Treasures"] = [treasure(-4 * P + 1.8, 1 * P + 1.8, 5), treasure(4 * P - 1.8, -1 * P - 1.8, 6),
                      treasure(1 * P + 1.8, 4 * P + 1.8, 5)]
    bounds(w)
    return w


if __name__ == "__main__":
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    for n, w in ((1, world1()), (2, world2())):
        with open(f"{root}/assets/Game/WorldData/World{n}.asset", "w") as f:
            json.dump(w, f, indent=1)
            f.write("\n")
