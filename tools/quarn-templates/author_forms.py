#!/usr/bin/env python3
"""Writes the alert form (the boat's travel question) and the treasure form templates into
assets/Game/UI/UIForms/. The forms are data: change this script and run it again rather than
editing the outputs. Sizes are in the UI's reference units (a 1080 x 2280 screen)."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Game")
SPRITES = "Assets/Game/UI/Sprites/"
TEXTURES = "Assets/Game/Textures/"

MIDDLE = 4  # text alignment: middle centre
SLICED = 1  # image type
RTT_LAYER_MASK = 1 << 8  # the "Rtt" layer

INK = [0.27, 0.17, 0.08, 1]  # dark brown on the cream panel
WHITE = [1, 1, 1, 1]
AMBER = [0.6, 0.3, 0.02, 1]  # a treasure's name on the cream panel (gold on cream read at 1.2:1)
# Captions read dark on the light buttons: white on them stood at 1.6 to 2.5:1.
CAPTION_INK = {"ButtonGreen.png": [0.1, 0.27, 0.06, 1], "ButtonGrey.png": [0.16, 0.16, 0.2, 1],
               "ButtonYellow.png": INK}
SHADOW = [0, 0, 0, 0.45]


def rect(name, pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5),
         components=None, children=None, active=None):
    o = {"name": name, "transform": {
        "type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
        "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}
    if active is False:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(sprite=None, color=WHITE, sliced=False, raycast=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = SLICED
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size, color, shadow=True, wrap=False):
    fields = {"text": value, "fontSize": size, "alignment": MIDDLE, "color": color, "raycastTarget": False,
              "horizontalOverflow": 0 if wrap else 1, "verticalOverflow": 1}
    if shadow:
        fields["shadowColor"] = SHADOW
        fields["shadowOffset"] = [0, -4]
    return {"type": "Text", "fields": fields}


def label(name, value, size, color, pos=(0, 0), box=(0, 0), stretch=False, **kw):
    if stretch:
        return rect(name, anchor=(0, 0), anchor_max=(1, 1), components=[text(value, size, color, **kw)])
    return rect(name, pos=pos, size=box, components=[text(value, size, color, **kw)])


def button(path, name, pos, size, sprite, caption_name=None, caption="", caption_size=64, shadow=False):
    children = [label(caption_name, caption, caption_size, CAPTION_INK.get(sprite, WHITE), stretch=True,
                      shadow=shadow)] if caption_name else None
    return rect(name, pos=pos, size=size, children=children, components=[
        image(SPRITES + sprite, sliced=sprite != "Close.png", raycast=True),
        {"type": "Button", "fields": {"targetGraphic": path + "/" + name}}])


def form(name, logic, panel):
    return {"name": name, "transform": {"type": "RectTransform"}, "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 0}},
        {"type": logic, "fields": {"maskAlpha": 0.7}}], "children": [panel]}


def write(name, doc):
    path = os.path.join(ROOT, "UI", "UIForms", name + ".prefab")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def alert_form():
    # A cream card with the boat on top, the question, and two big buttons: No left, Yes right.
    # It sits in the lower half, so the pier and the digger stay in view above it.
    panel = rect("Panel", pos=(0, -520), size=(920, 760), components=[image(SPRITES + "Panel.png", sliced=True, raycast=True)],
                 children=[
                     rect("Icon", pos=(0, 380), size=(240, 240),
                          components=[image(SPRITES + "Boat.png", preserveAspect=True)]),
                     label("Title", "All aboard?", 72, INK, pos=(0, 200), box=(800, 100), shadow=False),
                     label("InfoLabel", "", 54, INK, pos=(0, 40), box=(860, 200), shadow=False, wrap=True),
                     button("Panel", "NoBtn", (-210, -250), (360, 160), "ButtonGrey.png", "NoLabel",
                            "No"),
                     button("Panel", "YesBtn", (210, -250), (360, 160), "ButtonGreen.png",
                            "YesLabel", "Yes"),
                     rect("CloseBtn", pos=(-30, -30), size=(120, 120), anchor=(1, 1), components=[
                         image(SPRITES + "Close.png", raycast=True),
                         {"type": "Button", "fields": {"targetGraphic": "Panel/CloseBtn"}}]),
                 ])
    write("AlertForm", form("AlertForm", "AlertForm", panel))


def treasure_form():
    # The model turns in a window above its name: a slowly spinning golden glow behind it, the
    # picture the form's own camera films of the "Rtt" layer, and that camera with the model
    # under GoContent (their distances are in the same units, so the canvas scale cancels out).
    view_at = (0, 200)
    panel = rect("Panel", size=(920, 1360), components=[image(SPRITES + "Panel.png", sliced=True, raycast=True)],
                 children=[
                     label("Title", "Treasure found!", 76, INK, pos=(0, 590), box=(840, 110), shadow=False),
                     rect("Window", pos=view_at, size=(700, 700),
                          components=[image(SPRITES + "ExpBarFrame.png", [0.22, 0.3, 0.52, 1], sliced=True)]),
                     rect("GoLight", pos=view_at, size=(680, 680),
                          components=[image(TEXTURES + "Sparkle.png", [1, 0.88, 0.45, 0.55])]),
                     rect("ModelView", pos=view_at, size=(680, 680), components=[image()]),
                     rect("GoContent", pos=view_at, size=(10, 10), children=[
                         {"name": "RttCamera", "transform": {"position": [0, 0.6, -1.9], "rotation": [4, 0, 0]},
                          "components": [{"type": "Camera", "fields": {
                              "fieldOfView": 30, "nearClipPlane": 0.01, "farClipPlane": 50,
                              "backgroundColor": [0, 0, 0, 0], "clearFlags": 0,
                              "cullingMask": RTT_LAYER_MASK, "depth": -10}}]}]),
                     label("NameLabel", "", 80, AMBER, pos=(0, -225), box=(840, 110)),
                     label("DescLabel", "", 48, INK, pos=(0, -370), box=(780, 170), shadow=False, wrap=True),
                     button("Panel", "CloseBtn", (0, -560), (440, 160), "ButtonYellow.png",
                            "CloseLabel", "Collect", 66, shadow=True),
                 ])
    write("TreasureGotForm", form("TreasureGotForm", "TreasureGotForm", panel))


if __name__ == "__main__":
    alert_form()
    treasure_form()
