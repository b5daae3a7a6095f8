#!/usr/bin/env python3
"""Reads a Windows shortcut (.lnk) and prints what a user would follow:

    target=C:\\...\\program.exe
    working_directory=C:\\...
    icon=C:\\...\\program.exe,0

The layout is the documented Shell Link binary format: a fixed header, an
optional item-ID list, an optional link-info block holding the local path,
then counted strings in a fixed order.
"""

import struct
import sys

HAS_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
HAS_NAME = 0x04
HAS_RELATIVE_PATH = 0x08
HAS_WORKING_DIR = 0x10
HAS_ARGUMENTS = 0x20
HAS_ICON_LOCATION = 0x40
IS_UNICODE = 0x80

HEADER_SIZE = 0x4C
VOLUME_ID_AND_LOCAL_BASE_PATH = 0x01


def c_string(data, offset, wide):
    if wide:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    end = data.index(b"\0", offset)
    return data[offset:end].decode("latin-1")


def read(data):
    if len(data) < HEADER_SIZE or struct.unpack_from("<I", data, 0)[0] != HEADER_SIZE:
        raise ValueError("not a shell link")
    flags, = struct.unpack_from("<I", data, 20)
    icon_index, = struct.unpack_from("<i", data, 56)
    offset = HEADER_SIZE
    if flags & HAS_ID_LIST:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]

    fields = {}
    if flags & HAS_LINK_INFO:
        size, header_size, info_flags = struct.unpack_from("<III", data, offset)
        base_offset, suffix_offset = struct.unpack_from("<I", data, offset + 16)[0], struct.unpack_from("<I", data, offset + 24)[0]
        if info_flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
            if header_size >= 0x24:
                wide_base, = struct.unpack_from("<I", data, offset + 28)
                path = c_string(data, offset + wide_base, True)
            else:
                path = c_string(data, offset + base_offset, False)
            fields["target"] = path + c_string(data, offset + suffix_offset, False)
        offset += size

    unicode = bool(flags & IS_UNICODE)
    for flag, name in ((HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative_path"),
                       (HAS_WORKING_DIR, "working_directory"), (HAS_ARGUMENTS, "arguments"),
                       (HAS_ICON_LOCATION, "icon")):
        if flags & flag:
            count, = struct.unpack_from("<H", data, offset)
            offset += 2
            width = 2 if unicode else 1
            text = data[offset:offset + count * width]
            # Some writers count the terminating NUL in.
            fields[name] = text.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
            offset += count * width
    if "icon" in fields:
        fields["icon"] += f",{icon_index}"
    return fields


def main():
    with open(sys.argv[1], "rb") as link:
        fields = read(link.read())
    for name in ("target", "working_directory", "arguments", "icon"):
        if name in fields:
            print(f"{name}={fields[name]}")


if __name__ == "__main__":
    main()
