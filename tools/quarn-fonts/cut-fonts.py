#!/usr/bin/python3
"""cut-fonts: cuts Noto Sans CJK down to the glyphs the game's texts use, one font a language.

    cut-fonts.py DICTIONARY.xml NotoSansCJK-Regular.ttc OUT_DIR

Writes OUT_DIR/NotoSansCJK-SC.otf (Simplified Chinese), -TC.otf (Traditional Chinese) and
-KR.otf (Korean), each with the characters of its language's dictionary and the language's own
name (the settings panel shows every language in its own script). Latin letters, digits and
ASCII punctuation stay with the game's Latin face. The same inputs always give the same files.
Runs on Debian's python3 with python3-fonttools; the build calls it.
"""
import argparse
import os
import sys
import xml.etree.ElementTree as ET

from fontTools import subset
from fontTools.ttLib import TTCollection

# Language name -> (face in the collection, file suffix, the language's name in its own script).
# The names must match the game's settings panel (Languages.cpp).
CUTS = {
    "ChineseSimplified": ("Noto Sans CJK SC", "SC", "简体中文"),
    "ChineseTraditional": ("Noto Sans CJK TC", "TC", "繁體中文"),
    "Korean": ("Noto Sans CJK KR", "KR", "한국어"),
}


def dictionary_characters(path):
    """Every character of every value, by language."""
    found = {}
    for dictionary in ET.parse(path).getroot().iter("Dictionary"):
        chars = found.setdefault(dictionary.get("Language"), set())
        for string in dictionary.iter("String"):
            chars.update(string.get("Value", ""))
    return found


def face_index(collection, name):
    for i, font in enumerate(collection.fonts):
        if font["name"].getDebugName(4) == name:
            return i
    sys.exit(f"cut-fonts: the collection has no face '{name}'")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dictionary")
    parser.add_argument("collection")
    parser.add_argument("out")
    args = parser.parse_args()
    by_language = dictionary_characters(args.dictionary)
    collection = TTCollection(args.collection, lazy=True)
    os.makedirs(args.out, exist_ok=True)
    for language, (face, suffix, own_name) in CUTS.items():
        chars = set(by_language.get(language, ())) | set(own_name)
        # ASCII is the Latin face's; so are spaces of any kind.
        chars = sorted(c for c in chars if ord(c) > 0x7E and not c.isspace())
        options = subset.Options()
        options.layout_features = ["*"]
        options.hinting = False
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.recalc_timestamp = False
        options.font_number = face_index(collection, face)
        font = subset.load_font(args.collection, options)
        cutter = subset.Subsetter(options)
        cutter.populate(text="".join(chars))
        cutter.subset(font)
        out = os.path.join(args.out, f"NotoSansCJK-{suffix}.otf")
        subset.save_font(font, out + ".part", options)
        os.replace(out + ".part", out)
        print(f"cut-fonts: {out}: {len(chars)} characters, {os.path.getsize(out) // 1024} KiB")


if __name__ == "__main__":
    main()
