#!/usr/bin/env python3
"""Writes the game's entity templates and the scene templates of the buildings, holes, the
chest, the digger and the worker, with their materials, the characters' animator controllers
and the hole quad (the decorations are authored by hand). Run from anywhere; it writes into assets/.
Templates are data: change this script and run it again rather than editing the outputs."""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Game")
A = "Assets/Game/"
MODELS = A + "Models/"
MAT = A + "Materials/"

PALETTE = MAT + "Palette.mat"  # the shared model material


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def obj(name, children=None, components=None, pos=None, rot=None, scale=None, active=None):
    o = {"name": name}
    if active is False:
        o["active"] = False
    t = {}
    if pos is not None:
        t["position"] = list(pos)
    if rot is not None:
        t["rotation"] = list(rot)
    if scale is not None:
        t["scale"] = list(scale) if isinstance(scale, (list, tuple)) else [scale] * 3
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(name, mesh_name, material=PALETTE, shadows=True, **kw):
    renderer = {"material": material}
    if not shadows:
        renderer["castShadows"] = False
    return obj(name, components=[{"type": "MeshFilter", "fields": {"mesh": mesh_name}},
                                 {"type": "MeshRenderer", "fields": renderer}], **kw)


def model(name, file, group=None, **kw):
    return mesh(name, MODELS + file + ".obj" + ("#" + group if group else ""), **kw)


def text(name, value, size, color, **kw):
    return obj(name, components=[
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "fields": {"castShadows": False, "receiveShadows": False}},
        {"type": "TextMesh", "fields": {"text": value, "characterSize": size, "color": color}}], **kw)


def upright_quad(name, material, size, **kw):
    # The built-in quad lies in x-z; turned by -90 about x it faces the camera side (-z).
    return mesh(name, "Builtin/Quad", material, shadows=False, rot=[-90, 0, 0],
                scale=[size[0], 1, size[1]], **kw)


def material(name, shader, color, texture=None, queue=2000, extra=None):
    props = {"_Color": color}
    if texture:
        props["_MainTex"] = A + "Textures/" + texture
    if extra:
        props.update(extra)
    write("Materials/" + name + ".mat", {"shader": shader, "renderQueue": queue, "properties": props})


def materials():
    # Building-up look of a finished model while it is paid for; "_color" is the glow of its rising edge.
    material("Building", "Quarn/BuildDissolve", [1, 1, 1, 1], "Palette.png",
             extra={"_alphaclamp": 0.0, "_color": [1.0, 0.93, 0.6, 1.0]})
    material("Foundation", "Quarn/Lit", [0.79, 0.6, 0.29, 1])
    material("Timber", "Quarn/Lit", [0.66, 0.44, 0.25, 1])
    material("Stone", "Quarn/Lit", [0.6, 0.64, 0.68, 1])
    # Dark enough under white and gold text over sand as over water (4.5:1 at least).
    material("LabelBack", "Quarn/UnlitTransparent", [0.08, 0.1, 0.18, 0.85], queue=3000)
    material("ZoneMark", "Quarn/UnlitTransparent", [1.0, 0.9, 0.35, 0.45], queue=3000)
    # The zone's ring with the digger in it: brighter and nearly opaque.
    material("ZoneMarkLit", "Quarn/UnlitTransparent", [1.0, 0.97, 0.6, 0.85], queue=3000)
    material("ZoneRing", "Quarn/UnlitTransparent", [1.0, 0.95, 0.55, 0.75], queue=3000)
    # The outline of a closed platform for sale (mesh and texture by quarn-floor-mesh).
    # The arrow of a world label held at the screen's edge, pointing at the label's place.
    material("LabelArrow", "Quarn/Unlit", [1.0, 0.84, 0.3, 1.0])
    material("GhostTile", "Quarn/UnlitTransparent", [1.0, 0.98, 0.9, 1.0], "GhostTile.png", queue=3000)
    material("Flag", "Quarn/Lit", [0.9, 0.2, 0.18, 1])
    material("Wake", "Quarn/UnlitTransparent", [1, 1, 1, 0.7], "SmokePuff.png", queue=3000)
    material("PaletteBlossom", "Quarn/Lit", [1, 1, 1, 1], "PaletteBlossom.png")
    # Puffs are tinted the colour of dry earth: white ones vanish against the pale sand.
    material("DustPuff", "Quarn/UnlitTransparent", [0.78, 0.6, 0.38, 1], "DustPuff.png", queue=3000)
    material("SmokePuff", "Quarn/UnlitTransparent", [0.86, 0.72, 0.52, 1], "SmokePuff.png", queue=3000)
    material("DropSand", "Quarn/Lit", [0.92, 0.84, 0.74, 1], "Palette.png")
    material("Sparkle", "Quarn/UnlitTransparent", [1, 0.95, 0.6, 1], "Sparkle.png", queue=3000)
    material("LightRay", "Quarn/UnlitTransparent", [1, 0.9, 0.45, 0.8], "LightRay.png", queue=3000)
    # Hole layers: 4 x 4 atlases; the offsets are the fresh hole's frames.
    for fam, rock, leaf in ((1, [0, 0.25, 0, 0], [0, 0.75, 0, 0]), (2, [0.25, 0, 0, 0], [0, 0.5, 0, 0])):
        suffix = "" if fam == 1 else "2"
        material("HoleRock" + suffix, "Quarn/LitUvOffset", [1, 1, 1, 1], "HoleRock%s.png" % suffix, 2950,
                 {"_UvOffset": rock})
        material("HoleLeaf" + suffix, "Quarn/LitUvOffset", [1, 1, 1, 1], "HoleLeaf%s.png" % suffix, 2960,
                 {"_UvOffset": leaf})


def hole_quad():
    # One atlas cell: a unit quad in x-z whose uvs span a quarter of the texture each way.
    lines = ["# A hole layer: a unit quad lying in x-z, uvs on one 4 x 4 atlas cell.",
             "o HoleQuad", "g HoleQuad",
             "v -0.5 0 -0.5", "v 0.5 0 -0.5", "v 0.5 0 0.5", "v -0.5 0 0.5",
             "vt 0 0", "vt 0.25 0", "vt 0.25 0.25", "vt 0 0.25", "vn 0 1 0",
             "f 1/1/1 3/3/1 2/2/1", "f 1/1/1 4/4/1 3/3/1", ""]
    with open(os.path.join(ROOT, "Meshes", "HoleQuad.obj"), "w") as f:
        f.write("\n".join(lines))


# ---------------------------------------------------------------- entities

def drop(name, file, scale, group=None, material=PALETTE):
    # Entities are shown at scale 1: the look's size sits on the child.
    write("Entities/%s.prefab" % name,
          obj(name, children=[model("Model", file, group, scale=scale, material=material)]))


def power_up(name, parts):
    write("Entities/%s.prefab" % name, obj(name, children=parts))


def label_arrow():
    # Turned and placed by EdgeHeldLabel at the card's edge; the flattened cone points up.
    return obj("Arrow", active=False, children=[
        mesh("Tip", "Builtin/Cone", MAT + "LabelArrow.mat", shadows=False, pos=[0, -0.2, 0],
             scale=[0.5, 0.4, 0.06])])


def edge_held(half_width, half_height, arrow="Arrow"):
    return {"type": "EdgeHeldLabel", "fields": {"Arrow": arrow, "HalfWidth": half_width,
                                                "HalfHeight": half_height}}


def cost_item():
    write("Entities/CostItem.prefab", obj("CostItem", components=[
        {"type": "CostItemScript", "fields": {"TextPro": "TextPro", "Item1": "Item1", "Item2": "Item2"}},
        edge_held(1.5, 0.45)],
        children=[
            upright_quad("Back", MAT + "LabelBack.mat", [2.8, 0.9], pos=[0.1, 0, 0.03]),
            obj("Item1", pos=[-0.92, 0, -0.02], rot=[-90, 0, 0], scale=0.62, children=[
                model("Disc", "CostItem", "Disc", shadows=False),
                model("Ring", "CostItem", "Ring", shadows=False)]),
            obj("Item2", active=False, pos=[-0.92, -0.2, -0.05], rot=[-35, 0, 0], scale=1.6, children=[
                model("Pile", "DropSand", shadows=False)]),
            text("TextPro", "0", 0.62, [1, 1, 1, 1], pos=[0.42, 0, -0.04]),
            label_arrow()]))


# The camera looks down this far: a puff tilted back by the rest of a right angle faces it.
CAMERA_PITCH = 58
FACING_CAMERA = [-(90 - CAMERA_PITCH), 0, 0]


def effect_puffs(name, mat, count, size, spread, life, rise, rot=None, grow=(0.4, 1.6), ring=False):
    # PuffBurst swells, lifts and fades the puffs each time the pooled effect is shown.
    burst = {"type": "PuffBurst", "fields": {"life": life, "startScale": grow[0], "endScale": grow[1],
                                             "rise": rise}}
    puffs = []
    for i in range(count):
        if ring:
            # Around the rim, leaving the hole itself in view.
            a = TAU * (i + 0.25) / count
            x, z = spread * math.cos(a), spread * 0.8 * math.sin(a)
        else:
            x = spread * [0, -0.8, 0.75, 0.1, -0.45, 0.55][i % 6]
            z = spread * [0, 0.4, -0.2, -0.6, -0.5, 0.5][i % 6]
        y = size * 0.35 + 0.06 * i
        s = size * [1, 0.8, 0.75, 0.65, 0.6, 0.55][i % 6]
        puff = upright_quad("Puff%d" % (i + 1), MAT + mat, [s, s], pos=[x, y, z])
        if rot is not None:
            puff["transform"]["rotation"] = list(rot)
        puffs.append(puff)
    write("Entities/%s.prefab" % name, obj(name, components=[burst], children=puffs))


def hud_text():
    write("Entities/HudText.prefab", {
        "name": "HudText",
        "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                      "sizeDelta": [360, 110]},
        "children": [{
            "name": "Label",
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                          "sizeDelta": [0, 0]},
            "components": [{"type": "Text", "fields": {
                "text": "", "fontSize": 72, "alignment": 4, "color": [1, 0.93, 0.45, 1],
                "shadowColor": [0.3, 0.15, 0.02, 0.9], "shadowOffset": [4, -5],
                "raycastTarget": False, "horizontalOverflow": 1, "verticalOverflow": 1}}]}]})


def treasure_light():
    write("Entities/Holetreasure_light.prefab", obj("Holetreasure_light", children=[
        mesh("RayA", "Builtin/Quad", MAT + "LightRay.mat", shadows=False, pos=[0, 1.25, 0],
             rot=[-90, 0, 0], scale=[1.2, 1, 2.5]),
        mesh("RayB", "Builtin/Quad", MAT + "LightRay.mat", shadows=False, pos=[0, 1.25, 0],
             rot=[-90, 90, 0], scale=[1.2, 1, 2.5]),
        # The light keeps the world's axes: its sparkles face the camera.
        sparkle("Sparkle1", [0.55, 0.55], [0.3, 1.4, -0.2]),
        sparkle("Sparkle2", [0.4, 0.4], [-0.35, 0.8, -0.25])]))


def sparkle(name, size, pos):
    q = upright_quad(name, MAT + "Sparkle.mat", size, pos=pos)
    q["transform"]["rotation"] = list(FACING_CAMERA)
    return q


def entities():
    drop("Crown", "Crown", 1.5)
    drop("Prize_cup", "Prize_cup", 1.2)
    # Sand is drawn in the warm tan of its counter icon, so it stands out from the pale floor.
    drop("DropSand", "DropSand", 1.5, material=MAT + "DropSand.mat")
    drop("DropGold", "DropGold", 1.5)
    cost_item()
    # The dust turns with the digger: lying flat it reads the same whichever way he faces.
    effect_puffs("Effect_DigDust", "DustPuff.mat", 5, 1.1, 0.45, 0.6, 0.4, rot=[0, 0, 0], grow=(0.5, 1.9))
    # The smoke keeps the world's axes, so it can face the camera.
    effect_puffs("EffectHoleSmoke", "SmokePuff.mat", 6, 1.3, 0.85, 0.9, 0.7, rot=FACING_CAMERA, grow=(0.5, 1.8),
                 ring=True)
    hud_text()
    treasure_light()
    # Power-ups bob on their "floatGo" node.
    for name in ("GoldShovel", "SilverShovel"):
        power_up(name, [obj("floatGo", children=[
            model("Model", name, rot=[0, 0, -20], pos=[-0.15, 0.1, 0], scale=0.9)])])
    power_up("CoinBag", [model("Bag", "CoinBag", "Bag", scale=1.2),
                         obj("floatGo", children=[model("Top", "CoinBag", "Top", scale=1.2)])])


# ---------------------------------------------------------------- scene templates

def treasure_box():
    hinge = [0, 0.5, 0.35]
    write("SceneTemplate/Treasure_box.prefab", obj("Treasure_box", children=[
        model("box", "Treasure_box", "box"),
        obj("upbox", pos=hinge, children=[
            model("Lid", "Treasure_box", "upbox", pos=[-v for v in hinge])]),
        obj("Effect_dummy", pos=[0, 0.6, 0], children=[
            upright_quad("Sparkle1", MAT + "Sparkle.mat", [0.9, 0.9], pos=[0, 0.35, -0.1]),
            upright_quad("Sparkle2", MAT + "Sparkle.mat", [0.5, 0.5], pos=[0.45, 0.1, -0.15]),
            upright_quad("Sparkle3", MAT + "Sparkle.mat", [0.4, 0.4], pos=[-0.4, 0.55, -0.15])])]))


def hole(name, family, size):
    suffix = "" if family == 1 else "2"
    write("SceneTemplate/%s.prefab" % name, obj(name, components=[
        {"type": "HoleAtlasView",
         "fields": {"family": family, "HoleScale": "HoleScale", "Rock": "Rock", "Leaf": "Leaf"}}],
        children=[
            mesh("Rock", A + "Meshes/HoleQuad.obj", MAT + "HoleRock%s.mat" % suffix, shadows=False,
                 pos=[0, 0.03, 0], scale=[size, 1, size]),
            mesh("Leaf", A + "Meshes/HoleQuad.obj", MAT + "HoleLeaf%s.mat" % suffix, shadows=False,
                 pos=[0, 0.05, 0], scale=[size, 1, size]),
            obj("HoleScale", scale=0, children=[
                model("Ring", "HoleRing", shadows=False, scale=size * 0.36)])]))


def padlock(pos):
    """A small golden padlock: a body with a keyhole under a shackle arch."""
    gold = MAT + "ShovelGold.mat"
    return obj("Lock", pos=pos, children=[
        mesh("Body", "Builtin/Box", gold, shadows=False, pos=[0, -0.08, 0], scale=[0.42, 0.34, 0.12]),
        mesh("Keyhole", "Builtin/Box", MAT + "LabelBack.mat", shadows=False, pos=[0, -0.1, -0.07],
             scale=[0.07, 0.14, 0.02]),
        mesh("ShackleL", "Builtin/Box", MAT + "Stone.mat", shadows=False, pos=[-0.13, 0.16, 0],
             scale=[0.07, 0.22, 0.07]),
        mesh("ShackleR", "Builtin/Box", MAT + "Stone.mat", shadows=False, pos=[0.13, 0.16, 0],
             scale=[0.07, 0.22, 0.07]),
        mesh("ShackleTop", "Builtin/Box", MAT + "Stone.mat", shadows=False, pos=[0, 0.27, 0],
             scale=[0.33, 0.07, 0.07])])


def unlock_level():
    # Read at phone size from the game camera: a dark card with a padlock and "LV n".
    return obj("UnlockLevel", active=False, pos=[0, 3.5, 0], rot=[45, 0, 0], scale=1.25, components=[
        {"type": "UnlockLevelScript", "fields": {"Text": "UnlockLevel/Text"}}, edge_held(1.25, 0.48, "UnlockLevel/Arrow")], children=[
        upright_quad("Back", MAT + "LabelBack.mat", [2.5, 0.95], pos=[0, 0, 0.03]),
        padlock([-0.82, 0, -0.08]),
        text("Caption", "LV", 0.46, [1, 0.82, 0.25, 1], pos=[-0.12, 0, -0.02]),
        text("Text", "1", 0.66, [1, 1, 1, 1], pos=[0.62, 0, -0.02]),
        label_arrow()])


def foundation(size, pos=(0, 0, 0)):
    w, d = size
    stakes = []
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (1, 1), (-1, 1))):
        stakes.append(mesh("Stake%d" % (i + 1), "Builtin/Box", MAT + "Timber.mat",
                           pos=[sx * (w / 2 - 0.08), 0.25, sz * (d / 2 - 0.08)], scale=[0.14, 0.5, 0.14]))
    return obj("Base", pos=list(pos), children=[
        mesh("Pad", "Builtin/Box", MAT + "Foundation.mat", pos=[0, 0.04, 0], scale=[w, 0.08, d])] + stakes)


def stages(size, height):
    """Three construction stages: corner posts, then a half wall frame, then a roof frame."""
    w, d = size
    posts, beams, roof = [], [], []
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (1, 1), (-1, 1))):
        posts.append(mesh("Post%d" % (i + 1), "Builtin/Box", MAT + "Timber.mat",
                          pos=[sx * w / 2, height * 0.3, sz * d / 2], scale=[0.16, height * 0.6, 0.16]))
        beams.append(mesh("Post%d" % (i + 1), "Builtin/Box", MAT + "Timber.mat",
                          pos=[sx * w / 2, height * 0.5, sz * d / 2], scale=[0.16, height, 0.16]))
        roof.append(mesh("Post%d" % (i + 1), "Builtin/Box", MAT + "Timber.mat",
                         pos=[sx * w / 2, height * 0.5, sz * d / 2], scale=[0.16, height, 0.16]))
    for name, z in (("BeamFront", -d / 2), ("BeamBack", d / 2)):
        beams.append(mesh(name, "Builtin/Box", MAT + "Timber.mat", pos=[0, height * 0.5, z],
                          scale=[w, 0.14, 0.14]))
        roof.append(mesh(name, "Builtin/Box", MAT + "Timber.mat", pos=[0, height, z], scale=[w, 0.16, 0.16]))
    for name, x in (("BeamLeft", -w / 2), ("BeamRight", w / 2)):
        beams.append(mesh(name, "Builtin/Box", MAT + "Timber.mat", pos=[x, height * 0.5, 0],
                          scale=[0.14, 0.14, d]))
        roof.append(mesh(name, "Builtin/Box", MAT + "Timber.mat", pos=[x, height, 0], scale=[0.16, 0.16, d]))
    roof.append(mesh("Wall", "Builtin/Box", MAT + "Stone.mat", pos=[0, height * 0.2, d / 2 - 0.1],
                     scale=[w * 0.9, height * 0.4, 0.18]))
    return [obj("Level_1", active=False, children=posts),
            obj("Level_2", active=False, children=beams),
            obj("Level_3", active=False, children=roof)]


def building(name, build_type, final, base_size, base_pos=(0, 0, 0), zone=None, stage_size=None,
             stage_height=2.0, complete=None, extra=None, labels_at=2.5, components=None):
    children = [foundation(base_size, base_pos)]
    levels = []
    if stage_size:
        st = stages(stage_size, stage_height)
        children += st
        levels = ["Level_%d" % (i + 1) for i in range(len(st))]
    children.append(final)
    complete_show = []
    if zone is not None:
        children.append(obj("ActionZone", pos=zone))
        # The ring is as wide as the zone (BuildInteractiveScript::ACTION_ZONE_RADIUS, 0.9 units).
        children.append(mesh("ZoneMark", "Builtin/Cylinder", MAT + "ZoneMark.mat", shadows=False,
                             active=False, pos=[zone[0], 0.03, zone[2]], scale=[1.8, 0.02, 1.8]))
        complete_show.append("ZoneMark")
    for c in complete or []:
        children.append(c)
        complete_show.append(c["name"])
    children += extra or []
    children.append({"template": A + "Entities/CostItem.prefab", "name": "CostItem", "active": False,
                     "transform": {"position": [0, labels_at, 0], "rotation": [45, 0, 0]}})
    children.append(unlock_level())
    fields = {"BuildType": build_type, "CostItem": "CostItem", "UnlockLevel": "UnlockLevel",
              "Base": "Base", "Final": final["name"], "Levels": levels, "CompleteShow": complete_show,
              "BuildingMaterial": MAT + "Building.mat", "BuildCompleteMaterial": PALETTE}
    if zone is not None:
        fields["ActionZone"] = "ActionZone"
        fields["ZoneMark"] = "ZoneMark"
        fields["ZoneLitMaterial"] = MAT + "ZoneMarkLit.mat"
    write("SceneTemplate/%s.prefab" % name,
          obj(name, components=[{"type": "BuildViewDefined", "fields": fields}] + (components or []),
              children=children))


def sand_icon(name, pos, scale=1.5):
    # The sand pile of the drops, tipped toward the camera like the price label's.
    return obj(name, pos=pos, rot=[-35, 0, 0], scale=scale, children=[model("Pile", "DropSand", shadows=False)])


def gold_icon(name, pos, scale=0.62):
    return obj(name, pos=pos, rot=[-90, 0, 0], scale=scale, children=[
        model("Disc", "CostItem", "Disc", shadows=False), model("Ring", "CostItem", "Ring", shadows=False)])


def sand_label(height):
    """The amount a storage or generator holds over its capacity, shown once it is finished;
    sized like the price label so it reads on a phone."""
    return obj("SandLabel", active=False, pos=[0, height, 0], rot=[45, 0, 0], children=[
        upright_quad("Back", MAT + "LabelBack.mat", [3.2, 0.9], pos=[0.1, 0, 0.03]),
        sand_icon("Icon", [-1.12, -0.2, -0.05]),
        text("Text", "0/0", 0.58, [1, 1, 1, 1], pos=[0.35, 0, -0.04])])


def sand_building(name, build_type, model_name, base_size, zone, stage_size, stage_height):
    # The collected sand flies out of the door, toward the zone where the player stands.
    drop_pos = obj("DropPos", pos=[zone[0], 1.0, zone[2] + 0.6])
    building(name, build_type, model("Final", model_name, scale=0.7), base_size, zone=zone,
             stage_size=stage_size, stage_height=stage_height, complete=[sand_label(3.2)], extra=[drop_pos],
             components=[{"type": "SandBuildDefined", "fields": {"Text": "SandLabel/Text", "DropPos": "DropPos"}}])


def trade_sign():
    """The rate, sand given for gold received: on a board over the roof, read from afar, and on
    a card at the counter, read by the digger standing in the zone. Labels held at the screen's
    edge keep clear of both (ScreenCard: the back's half size)."""
    def face(name, suffix, **kw):
        keep_clear = {"type": "ScreenCard", "fields": {"HalfWidth": 1.7, "HalfHeight": 0.45}}
        return obj(name, components=[keep_clear], children=[
            upright_quad("Back", MAT + "LabelBack.mat", [3.4, 0.9], pos=[0, 0, 0.03]),
            text("SandText" + suffix, "0", 0.5, [1, 1, 1, 1], pos=[-1.05, 0, -0.04]),
            sand_icon("SandIcon", [-0.45, -0.2, -0.05], 1.3),
            text("Arrow", ">", 0.5, [1, 0.82, 0.25, 1], pos=[0.05, 0, -0.04]),
            text("GoldText" + suffix, "0", 0.5, [1, 1, 1, 1], pos=[0.6, 0, -0.04]),
            gold_icon("GoldIcon", [1.2, 0, -0.02], 0.5)], **kw)
    return obj("TradeSign", active=False, children=[
        face("Board", "1", pos=[0, 3.6, 0], rot=[45, 0, 0]),
        face("Card", "2", pos=[0, 1.25, -1.45], rot=[30, 0, 0], scale=0.45)])


def trade_coins(count=10):
    """The coins the post throws at the digger while it trades (TradeBuildScript, CoinToss): the
    price marker's coin, hidden until thrown; they leave from above the scales on the counter."""
    coins = [obj("Coin%d" % i, active=False, children=[
        model("Disc", "CostItem", "Disc", shadows=False, scale=0.42),
        model("Ring", "CostItem", "Ring", shadows=False, scale=0.42)]) for i in range(count)]
    return [obj("Coins", children=coins), obj("CoinStart", pos=[0, 2.0, -0.4])]


def buildings():
    s = 0.7  # the art's buildings are about 4.4 wide; the layouts give them a 2-unit core
    building("Shop", 0, model("Final", "Shop", scale=s), (2.6, 2.6), zone=[0, 0, -1.75],
             stage_size=(2.6, 2.2), stage_height=2.0, complete=[trade_sign()], extra=trade_coins(),
             components=[{"type": "TradeDefined", "fields": {
                 "SandText1": "TradeSign/Board/SandText1", "SandText2": "TradeSign/Card/SandText2",
                 "GoldText1": "TradeSign/Board/GoldText1", "GoldText2": "TradeSign/Card/GoldText2",
                 "Coins": "Coins", "CoinStart": "CoinStart"}}])
    building("Level_up", 6, model("Final", "Level_up", scale=s), (2.6, 2.6), zone=[0, 0, -1.75],
             stage_size=(2.4, 2.2), stage_height=2.4)
    sand_building("Storage", 5, "Storage", (3.0, 3.0), [0, 0, -1.9], (2.8, 2.6), 2.2)
    sand_building("AutoQuarry", 7, "AutoQuarry", (2.6, 2.6), [0, 0, -1.75], (2.4, 2.4), 2.0)
    # The bridge spans a 3.5 gap along local z (a layout turned by 90 or 270 lays it along x),
    # its foundation on the land at the -z end; its arch is the walked surface. The wharf runs
    # along local x with the shore at +x (a layout turned by 90 points it north), its
    # foundation on the land there; its ramp and deck are walked.
    building("Bridge", 1, model("Final", "Bridge", rot=[0, 90, 0]), (2.0, 1.5),
             base_pos=(0, 0, -2.5), labels_at=2.0, components=[{"type": "BridgeBuildTerrain"}])
    building("Wharf", 2, model("Final", "Wharf"), (1.5, 2.0), base_pos=(3.75, 0, 0), labels_at=2.0,
             components=[{"type": "WharfBuildTerrain"}])
    # The pier runs out along +z from the shore at the origin, the boat moored beside it with
    # its bow to the open water. The boat sits low, in the water; its wake shows only while it
    # drives. Direction 0: it leaves straight out along the pier.
    wake = obj("Wake", active=False, pos=[0, -0.08, -1.5], children=[
        mesh("Foam%d" % (i + 1), "Builtin/Quad", MAT + "Wake.mat", shadows=False,
             pos=[x, 0.01 * i, z], rot=[0, ry, 0], scale=[w, 1, l])
        for i, (x, z, ry, w, l) in enumerate([
            (0, -0.35, 0, 0.7, 1.2), (-0.45, -1.4, -14, 0.45, 1.6), (0.45, -1.4, 14, 0.45, 1.6),
            (-0.8, -2.6, -18, 0.35, 1.4), (0.8, -2.6, 18, 0.35, 1.4)])])
    rig = obj("Rig", pos=[-0.58, 0, 2.25], rot=[0, 180, 0], scale=[0.85, 0.85, 0.7], children=[
        obj("Boat", pos=[0.75, -0.7, 0.3], rot=[0, 180, 0], children=[
            model("Hull", "Boat", "Boat", pos=[-0.75, 0, -0.3]),
            obj("Seat", pos=[0, 0.54, -0.5]), wake])])
    pier = model("Final", "Boat", "Pier", pos=[-0.58, 0, 2.25], rot=[0, 180, 0], scale=[0.85, 0.85, 0.7])
    # Where to stand: a glowing ring on the deck with a marker post and its flag.
    stand = obj("StandHere", pos=[0, 0, 1.2], children=[
        mesh("Ring", "Builtin/Cylinder", MAT + "ZoneRing.mat", shadows=False, pos=[0, 0.3, 0],
             scale=[1.15, 0.015, 1.15]),
        mesh("Pole", "Builtin/Cylinder", MAT + "Timber.mat", pos=[0.72, 0.9, 0], scale=[0.07, 1.2, 0.07]),
        mesh("Flag", "Builtin/Box", MAT + "Flag.mat", pos=[0.72, 1.35, 0.22], scale=[0.03, 0.3, 0.42])])
    building("Boat", 3, pier, (2.4, 2.0), zone=[0, 0, 1.2], complete=[rig, stand], extra=[
        obj("Born", pos=[0, 0, -1.2])], labels_at=2.0, components=[
        {"type": "BoatDefined", "fields": {"Born": "Born", "Seat": "Rig/Boat/Seat", "Boat": "Rig/Boat",
                                           "Wake": "Rig/Boat/Wake", "Direction": 0}}])


# World 2's props: world 1's trees, bushes and rock in the blossom palette (pink leaves, slate
# stone). The decorations of world 1 are authored by hand.
WORLD2_PROPS = {"Tree_Blossom": "Tree", "Tree_Blossom_02": "Tree_02", "Tree_Blossom_03": "Tree_03",
                "Bush_Blossom": "Bush", "Bush_Blossom_02": "Bush_02", "Rock_Slate": "Rock_01"}


def world2_props():
    for name, model_name in WORLD2_PROPS.items():
        write("SceneTemplate/%s.prefab" % name, obj(name, components=[
            {"type": "MeshFilter", "fields": {"mesh": MODELS + model_name + ".obj"}},
            {"type": "MeshRenderer", "fields": {"material": MAT + "PaletteBlossom.mat"}}]))


# ---------------------------------------------------------------- the digger and the worker

SHOVEL_GOLD = MAT + "ShovelGold.mat"
SHOVEL_SILVER = MAT + "ShovelSilver.mat"
# The silver power-up shovel is drawn this much bigger, about the hand.
SILVER_SCALE = [1.3, 1.3, 1.3]


def parts_of(model_name):
    with open(os.path.join(ROOT, "Models", model_name + ".parts.json")) as f:
        return json.load(f)["parts"]


def shovel_mesh(model_name, hand):
    """The model's Shovel group moved so that the hand is its origin: its renderer then sits
    on the hand, and the silver shovel's bigger scale grows it about the grip."""
    positions, uvs, normals, faces = [], [], [], []
    group = None
    with open(os.path.join(ROOT, "Models", model_name + ".obj")) as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            if w[0] == "v":
                positions.append([float(x) for x in w[1:4]])
            elif w[0] == "vt":
                uvs.append(w[1:3])
            elif w[0] == "vn":
                normals.append(w[1:4])
            elif w[0] == "g":
                group = w[1]
            elif w[0] == "f" and group == "Shovel":
                faces.append([[int(i) if i else 0 for i in corner.split("/")] for corner in w[1:]])
    used = [{}, {}, {}]  # old index -> new index, for positions, uvs and normals
    out_v, out_vt, out_vn, out_f = [], [], [], []

    def index(kind, old, emit):
        if old not in used[kind]:
            used[kind][old] = len(used[kind]) + 1
            emit(old)
        return used[kind][old]

    for face in faces:
        corners = []
        for c in face:
            v = index(0, c[0], lambda i: out_v.append(
                "v %.4f %.4f %.4f" % tuple(a - b for a, b in zip(positions[i - 1], hand))))
            vt = index(1, c[1], lambda i: out_vt.append("vt " + " ".join(uvs[i - 1])))
            vn = index(2, c[2], lambda i: out_vn.append("vn " + " ".join(normals[i - 1])))
            corners.append("%d/%d/%d" % (v, vt, vn))
        out_f.append("f " + " ".join(corners))
    name = model_name + "Shovel"
    lines = ["# The Shovel group of Models/%s.obj with the right hand at the origin." % model_name,
             "o " + name, "g Shovel"] + out_v + out_vt + out_vn + out_f + [""]
    with open(os.path.join(ROOT, "Meshes", name + ".obj"), "w") as f:
        f.write("\n".join(lines))
    return A + "Meshes/" + name + ".obj"


# How far outside every view a character's animator stops posing its parts (it keeps time).
CULL_RADIUS = 3


def character(name, components):
    """A node per part at its joint, so turning the node swings the part about the joint; each
    part's mesh hangs below it, moved back into model space. The shovel's renderer sits on the
    hand with a mesh of its own so its material and scale can change alone."""
    parts = parts_of(name)
    pivots = {p["name"]: p["pivot"] for p in parts}
    nodes = {}
    for p in parts:
        parent = pivots.get(p["parent"], [0, 0, 0])
        local = [round(a - b, 4) for a, b in zip(p["pivot"], parent)]
        children = []
        if p["name"] == "Shovel":
            children.append(mesh("ShovelMesh", shovel_mesh(name, p["pivot"])))
        elif p["group"]:
            children.append(model(p["name"] + "Mesh", name, p["name"],
                                  pos=[round(-v, 4) for v in p["pivot"]]))
        nodes[p["name"]] = obj(p["name"], pos=local, children=children)
    for p in parts:
        if p["parent"]:
            nodes[p["parent"]].setdefault("children", []).append(nodes[p["name"]])
    soil = nodes["Dummy_Soil"].setdefault("children", [])
    for i in range(1, 13):
        soil.append(model("Soil_%02d" % i, "Soil", "Soil_%02d" % i, active=False))
    roots = [nodes[p["name"]] for p in parts if not p["parent"]]
    return obj(name, components=[
        {"type": "Animator", "fields": {"controller": A + "Animators/%s.controller" % name,
                                        "cullRadius": CULL_RADIUS}}] + components,
        children=roots)


def digger():
    material("Palette", "Quarn/Lit", [1, 1, 1, 1], "Palette.png")
    # Untextured: the whole power-up shovel, shaft and blade, in its metal.
    material("ShovelGold", "Quarn/Lit", [1.0, 0.8, 0.22, 1])
    material("ShovelSilver", "Quarn/Lit", [0.84, 0.88, 0.94, 1])
    write("SceneTemplate/Man.prefab", character("Man", [
        {"type": "Player"},
        {"type": "ChangeShovelComponent", "fields": {
            "MeshRenderer": "Body/ArmR/Shovel/ShovelMesh", "NormalMaterial": PALETTE,
            "GoldMaterial": SHOVEL_GOLD, "SilverMaterial": SHOVEL_SILVER, "silverScale": SILVER_SCALE}}]))
    write("SceneTemplate/Ai.prefab", character("Ai", []))


# -------- animation

TAU = 2 * math.pi
# Every node the base layer poses, so that no part keeps a stale pose when the upper layer
# lets go or the blend switches clips.
LIMBS = ("Head", "ArmL", "ArmR", "Shovel", "LegL", "LegR")


def r3(v):
    return [round(x, 3) for x in v]


def loop_keys(length, fn, samples=12):
    # A periodic curve sampled evenly; the last key repeats the first.
    return [(round(length * i / samples, 4), r3(fn((i % samples) / samples))) for i in range(samples + 1)]


def smooth(u):
    return u * u * (3 - 2 * u)


def ease_in(u):
    return u * u


def posed_keys(poses, node, rest=(0, 0, 0), steps=4):
    """Keys through the key poses of one node, with in-between keys that give each segment
    its easing (the player interpolates linearly between keys)."""
    keys = []
    for i, (t, values, ease) in enumerate(poses):
        v = values.get(node, rest)
        if i == 0:
            keys.append((t, r3(v)))
            continue
        t0, prev, _ = poses[i - 1]
        p = prev.get(node, rest)
        for s in range(1, steps + 1):
            u = s / steps
            e = ease(u)
            keys.append((round(t0 + (t - t0) * u, 4), r3([a + (b - a) * e for a, b in zip(p, v)])))
    return keys


def clip(name, length, curves, events=None, loop=True):
    c = {"name": name, "length": length, "loop": loop,
         "curves": [{"node": n, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}
                    for n, prop, keys in curves]}
    if events:
        c["events"] = [{"time": t, "function": f} for t, f in events]
    return c


def idle_clip(hip):
    length = 2.4
    s = lambda p: math.sin(TAU * p)
    return clip("Idle", length, [
        ("Body", "localPosition", loop_keys(length, lambda p: [hip[0], hip[1] + 0.012 * s(p), hip[2]])),
        ("Body", "localEuler", loop_keys(length, lambda p: [-1.5 * s(p), 0, 0])),
        ("Head", "localEuler", loop_keys(length, lambda p: [3 * math.sin(TAU * p - 1.2), 4 * math.sin(TAU * p / 1), 0])),
        ("ArmL", "localEuler", loop_keys(length, lambda p: [2 * s(p), 0, -4 - 3 * s(p)])),
        ("ArmR", "localEuler", loop_keys(length, lambda p: [2 * s(p), 0, 4 + 3 * s(p)])),
        ("Shovel", "localEuler", [(0, [0, 0, 0])]),
        ("LegL", "localEuler", [(0, [0, 0, 0])]),
        ("LegR", "localEuler", [(0, [0, 0, 0])])])


# The digger's run, and the worker's: a shorter, heavier trot bent forward under the bag.
GAITS = {"Man": {"length": 0.45, "bob": 0.06, "lean": 10, "sway": 7, "stride": 38, "arm": 34},
         "Ai": {"length": 0.52, "bob": 0.045, "lean": 17, "sway": 10, "stride": 30, "arm": 22}}


def run_clip(hip, gait):
    length = gait["length"]
    s = lambda p: math.sin(TAU * p)
    # Highest as the legs pass each other, lowest at each footfall: two bobs a stride.
    bob = lambda p: [hip[0], hip[1] + gait["bob"] * abs(math.cos(TAU * p)) - 0.02, hip[2]]
    return clip("Run", length, [
        ("Body", "localPosition", loop_keys(length, bob, 16)),
        ("Body", "localEuler", loop_keys(length, lambda p: [gait["lean"], gait["sway"] * s(p), 0])),
        ("Head", "localEuler", loop_keys(length, lambda p: [-8 - (gait["lean"] - 10), -5 * s(p), 0])),
        ("LegL", "localEuler", loop_keys(length, lambda p: [-gait["stride"] * s(p), 0, 0])),
        ("LegR", "localEuler", loop_keys(length, lambda p: [gait["stride"] * s(p), 0, 0])),
        ("ArmL", "localEuler", loop_keys(length, lambda p: [gait["arm"] * s(p), 0, -6])),
        # The shovel arm swings little: it holds the shovel out in front, blade just off the ground.
        ("ArmR", "localEuler", loop_keys(length, lambda p: [-45 - 8 * s(p), 0, 6])),
        ("Shovel", "localEuler", [(0, [35, 0, 0])])])


# One stroke: lift the shovel high, drive it down into the ground in front, lever the sand
# back and up, settle. The strike is the moment of the dust.
DIG_LENGTH = 1.0
DIG_HIT = 0.52
DIG_POSES = [
    (0.0, {}, smooth),
    (0.36, {"Body": [-8, 0, 0], "Head": [-10, 0, 0], "ArmR": [-140, 0, -8], "ArmL": [-120, 0, 14],
            "Shovel": [15, 0, 0]}, smooth),
    (DIG_HIT, {"Body": [20, 0, 0], "Head": [10, 0, 0], "ArmR": [-50, 0, -8], "ArmL": [-48, 0, 16],
               "Shovel": [35, 0, 0]}, ease_in),
    (0.6, {"Body": [22, 0, 0], "Head": [12, 0, 0], "ArmR": [-46, 0, -8], "ArmL": [-44, 0, 16],
           "Shovel": [38, 0, 0]}, smooth),
    (0.82, {"Body": [4, 0, 0], "Head": [-4, 0, 0], "ArmR": [12, 0, -6], "ArmL": [-12, 0, 10],
            "Shovel": [-30, 0, 0]}, smooth),
    (DIG_LENGTH, {}, smooth)]


def dig_clip():
    return clip("Dig", DIG_LENGTH, [(node, "localEuler", posed_keys(DIG_POSES, node))
                                    for node in ("Body", "Head", "ArmL", "ArmR", "Shovel")],
                events=[(DIG_HIT, "DigSmoke"), (0.96, "DigComplete")])


def character_controller(name):
    hip = parts_of(name)[0]["pivot"]
    write("Animators/%s.controller" % name, {
        "parameters": [{"name": "Vertical", "defaultValue": 0}, {"name": "DigValue", "defaultValue": 0},
                       {"name": "UpLayerSpeed", "defaultValue": 1}],
        "clips": [idle_clip(hip), run_clip(hip, GAITS[name]), dig_clip()],
        "layers": [
            {"name": "Base", "defaultState": "Move", "states": [
                {"name": "Move", "blendParameter": "Vertical",
                 "blend": [{"clip": "Idle", "threshold": 0}, {"clip": "Run", "threshold": 1}]}]},
            {"name": "Dig", "defaultState": "None", "states": [
                {"name": "None"}, {"name": "Dig", "clip": "Dig", "speedParameter": "UpLayerSpeed"}],
             "transitions": [
                 {"from": "None", "to": "Dig",
                  "conditions": [{"parameter": "DigValue", "mode": "greater", "threshold": 0.5}]},
                 {"from": "Dig", "to": "None",
                  "conditions": [{"parameter": "DigValue", "mode": "less", "threshold": 0.5}]}]}]})


def main():
    materials()
    hole_quad()
    entities()
    treasure_box()
    hole("HoleSmall", 1, 1.5)
    hole("HoleBig", 1, 2.5)
    hole("HoleSmall2", 2, 1.5)
    hole("HoleBig2", 2, 2.5)
    buildings()
    world2_props()
    character_controller("Man")
    character_controller("Ai")
    digger()


if __name__ == "__main__":
    main()
