#!/usr/bin/env python3
"""Writes the upgrade shop's form template, assets/Game/UI/UIForms/UpgradeForm.prefab: the gold
counter at the top, the window with its title and close button, and the scrolled list whose
row template shows an upgrade's icon, name, level, values and the buy button with its price.
Laid out on the 1080x2280 reference canvas. Change this script and run it again rather than
editing the output."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Game")
SPRITES = "Assets/Game/UI/Sprites/"

MIDDLE_LEFT, MIDDLE_CENTER = 3, 4
OVERFLOW = 1
INK = [0.36, 0.22, 0.1, 1]        # dark brown on the cream window
WHITE = [1, 1, 1, 1]
SHADOW = [0.1, 0.12, 0.2, 0.55]
BUTTON_INK = [0.23, 0.14, 0.06, 1]  # the price on the green button and on the grey one: 5.8:1 or more

ROW_W, ROW_H, ROW_GAP = 900, 210, 16
PANEL_W, PANEL_H = 980, 1600
LIST_TOP, LIST_BOTTOM, LIST_SIDE = 190, 50, 40
BUTTON_W, BUTTON_H = 220, 112


def rect(anchor_min, anchor_max, pivot, pos, size, rot=None, scale=None):
    t = {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
         "anchoredPosition": pos, "sizeDelta": size}
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = [scale, scale, scale]
    return t


def at(anchor, pivot, pos, size, **kw):
    return rect(anchor, anchor, pivot, pos, size, **kw)


def node(name, transform, components=None, children=None, active=None):
    n = {"name": name}
    if active is False:
        n["active"] = False
    n["transform"] = transform
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite=None, colour=WHITE, sliced=False, raycast=False, kind="Image", aspect=False):
    f = {"color": colour, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = SPRITES + sprite
    if sliced:
        f["type"] = 1
    if aspect:
        f["preserveAspect"] = True
    return {"type": kind, "fields": f}


def text(value, size, colour, align=MIDDLE_CENTER, shadow=False):
    f = {"text": value, "fontSize": size, "alignment": align, "color": colour, "raycastTarget": False,
         "horizontalOverflow": OVERFLOW, "verticalOverflow": OVERFLOW}
    if shadow:
        f["shadowColor"] = SHADOW
        f["shadowOffset"] = [0, -4]
    return {"type": "Text", "fields": f}


def top_group():
    # Exactly over the start form's gold counter, so the counter seems to light up above the mask.
    return node("GoTopGroup", rect([0, 1], [1, 1], [0.5, 1], [0, -12], [0, 330]), children=[
        node("GoldPill", at([0, 1], [0, 0.5], [70, -88], [330, 96]),
             [image("ExpBarFrame.png", [0.13, 0.16, 0.3, 0.95], sliced=True)]),
        node("GoldIcon", at([0, 1], [0.5, 0.5], [84, -88], [120, 120]), [image("Gold.png", aspect=True)]),
        node("GoldLabel", at([0, 1], [0.5, 0.5], [265, -90], [240, 90]), [text("0", 58, WHITE)]),
    ])


def row_template():
    base = "Panel/ScrollList/Content/Row/"
    left = lambda x, y, w, h: at([0, 0.5], [0, 0.5], [x, y], [w, h])
    return node("Row", at([0, 1], [0, 1], [0, 0], [ROW_W, ROW_H]), active=False, components=[
        image("Card.png", sliced=True),
        {"type": "UpgradeListItem", "fields": {
            "NameLabel": base + "NameLabel", "LevelLabel": base + "LevelBadge/LevelLabel",
            "PrevValueLabel": base + "PrevValueLabel", "NextValueLabel": base + "NextValueLabel",
            "UpgradePriceLabel": base + "UpgradeButton/UpgradePriceLabel",
            "GoldIcon": base + "UpgradeButton/GoldIcon", "UpgradeButton": base + "UpgradeButton",
            "Arrow": base + "Arrow", "Icon": base + "Icon"}},
    ], children=[
        node("IconBack", at([0, 0.5], [0.5, 0.5], [108, 2], [164, 164]),
             [image("Card.png", [0.93, 0.86, 0.72, 1], sliced=True)]),
        node("Icon", at([0, 0.5], [0.5, 0.5], [108, 2], [100, 100], scale=1.4),
             [image(), {"type": "ImageLoader"}]),
        node("NameLabel", left(206, 42, 420, 70), [text("", 48, INK, MIDDLE_LEFT)]),
        node("LevelBadge", left(206, -42, 118, 62), [image("ExpBarFrame.png", [0.25, 0.5, 0.95, 1], sliced=True)],
             children=[node("LevelLabel", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                            [text("Lv1", 38, WHITE)])]),
        node("PrevValueLabel", left(340, -42, 110, 62), [text("", 44, [0.35, 0.35, 0.4, 1], MIDDLE_LEFT)]),
        node("Arrow", at([0, 0.5], [0.5, 0.5], [474, -42], [44, 44], rot=[0, 0, -90]),
             [image("JoystickArrow.png", [0.3, 0.7, 0.3, 1])]),
        node("NextValueLabel", left(506, -42, 120, 62), [text("", 46, [0.14, 0.48, 0.16, 1], MIDDLE_LEFT)]),
        node("UpgradeButton", at([1, 0.5], [0.5, 0.5], [-24 - BUTTON_W // 2, 4], [BUTTON_W, BUTTON_H]),
             [image("ButtonGreen.png", sliced=True, raycast=True, kind="CustomImage"),
              {"type": "Button", "fields": {"disabledColor": [1, 1, 1, 1]}}],
             children=[
                 node("GoldIcon", at([0.5, 0.5], [0.5, 0.5], [-60, 4], [60, 60]), [image("Gold.png", aspect=True)]),
                 node("UpgradePriceLabel", at([0.5, 0.5], [0, 0.5], [-20, 4], [150, 80]),
                      [text("0", 46, BUTTON_INK, MIDDLE_LEFT)]),
             ]),
    ])


def panel():
    list_view = node(
        "ScrollList",
        rect([0, 0], [1, 1], [0, 1], [LIST_SIDE, -LIST_TOP], [-2 * LIST_SIDE, -(LIST_TOP + LIST_BOTTOM)]),
        [image(colour=[1, 1, 1, 0], raycast=True),
         {"type": "ScrollRect", "fields": {"content": "Panel/ScrollList/Content", "horizontal": False,
                                           "vertical": True, "elasticity": 0.1, "inertia": True}},
         {"type": "RectMask2D"},
         {"type": "VerticalScrollList", "fields": {"itemTemplate": "Panel/ScrollList/Content/Row",
                                                   "paddingTop": 8, "paddingBottom": 8, "gap": ROW_GAP}}],
        children=[node("Content", at([0, 1], [0, 1], [0, 0], [ROW_W, 0]), children=[row_template()])])
    return node("Panel", at([0.5, 0.5], [0.5, 0.5], [0, -100], [PANEL_W, PANEL_H]),
                [image("Panel.png", sliced=True, raycast=True)], children=[
        node("TitlePlate", at([0.5, 1], [0.5, 0.5], [0, 10], [600, 140]), [image("ButtonYellow.png", sliced=True)],
             children=[node("Title", rect([0, 0], [1, 1], [0.5, 0.5], [0, 8], [0, 0]),
                            [text("Upgrades", 68, INK)])]),
        node("Hint", at([0.5, 1], [0.5, 0.5], [0, -122], [860, 60]),
             [text("Spend gold to make your team stronger", 38, [0.55, 0.4, 0.25, 1])]),
        node("CloseBtn", at([1, 1], [0.5, 0.5], [-24, -24], [124, 124]),
             [image("Close.png", raycast=True), {"type": "Button"}]),
        list_view,
    ])


def form():
    return {"name": "UpgradeForm", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}},
                           {"type": "UpgradeForm", "fields": {"maskAlpha": 0.7}}],
            "children": [panel(), top_group()]}


def main():
    path = os.path.join(ROOT, "UI", "UIForms", "UpgradeForm.prefab")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(form(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
