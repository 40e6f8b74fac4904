#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Makes the faces of the message-font tests from the built-in face:

  OUT/bodoni-mt/BodoniMT-Bold.ttf   the built-in face renamed "Bodoni MT" Bold,
                                    a stand-in for an installed Bodoni MT
  OUT/others/others.ttc             COUNT small faces of other families in one
                                    collection, for a machine with many fonts

Usage: make_test_faces.py BUILT_IN_FACE OUT COUNT
"""
import io
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection


def rename(font, family, style):
    names = font["name"]
    names.names = [r for r in names.names if r.nameID not in (1, 2, 3, 4, 6, 16, 17)]
    postscript = (family + "-" + style).replace(" ", "")
    for name_id, text in ((1, family), (2, style), (3, postscript), (4, family + " " + style), (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)


def main():
    source, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    os.makedirs(os.path.join(out, "bodoni-mt"), exist_ok=True)
    os.makedirs(os.path.join(out, "others"), exist_ok=True)

    stand_in = TTFont(source)
    rename(stand_in, "Bodoni MT", "Bold")
    stand_in.save(os.path.join(out, "bodoni-mt", "BodoniMT-Bold.ttf"))

    # Two glyphs are enough for a face that a font list names.
    small = TTFont(source)
    options = subset.Options()
    options.layout_features = []
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="A")
    subsetter.subset(small)
    data = io.BytesIO()
    small.save(data)

    collection = TTCollection()
    for i in range(count):
        face = TTFont(io.BytesIO(data.getvalue()))
        rename(face, "Filler Face %04d" % i, "Regular")
        collection.fonts.append(face)
    collection.save(os.path.join(out, "others", "others.ttc"), shareTables=True)


if __name__ == "__main__":
    main()
