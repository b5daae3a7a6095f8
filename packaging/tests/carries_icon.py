#!/usr/bin/env python3
"""Exits 0 when every image of an icon file (.ico) is stored, byte for byte,
in an executable: the icon group of its resources then is that icon.

    carries_icon.py ICON.ico PROGRAM.exe
"""

import struct
import sys


def images(icon):
    count, = struct.unpack_from("<H", icon, 4)
    for index in range(count):
        width, height, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", icon, 6 + 16 * index)
        yield width or 256, height or 256, icon[offset:offset + size]


def main():
    icon = open(sys.argv[1], "rb").read()
    program = open(sys.argv[2], "rb").read()
    missing = [f"{width}x{height}" for width, height, image in images(icon) if image not in program]
    if missing:
        sys.exit(f"not in {sys.argv[2]}: the {', '.join(missing)} images of {sys.argv[1]}")


if __name__ == "__main__":
    main()
