#!/usr/bin/env python3
"""Prints a Windows executable's version block, one `Key=Value` a line:
the fixed part's file and product versions, then every string of the
string tables. The block is found by its key, VS_VERSION_INFO, and read as
the documented tree of (length, value length, type, key, value, children)."""

import struct
import sys

SIGNATURE = 0xFEEF04BD


def align(offset):
    return (offset + 3) & ~3


def node(data, offset):
    """One node: its key, value bytes, whether the value is text, children."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_start = offset + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value_size = value_length * 2 if is_text else value_length
    value = data[value_start:value_start + value_size]
    children = []
    child = align(value_start + value_size)
    while child < end:
        child_node, child_end = node(data, child)
        children.append(child_node)
        child = align(child_end)
    return (key, value, is_text, children), end


def four_parts(most, least):
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"


def main():
    data = open(sys.argv[1], "rb").read()
    key = "VS_VERSION_INFO".encode("utf-16-le")
    at = data.find(key)
    if at < 6:
        sys.exit("no version block")
    (name, value, _, children), _ = node(data, at - 6)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", value)
    if signature != SIGNATURE:
        sys.exit("the version block has no fixed part")
    print(f"FixedFileVersion={four_parts(file_ms, file_ls)}")
    print(f"FixedProductVersion={four_parts(product_ms, product_ls)}")
    for child in children:
        if child[0] != "StringFileInfo":
            continue
        for table in child[3]:
            for string_key, string_value, _, _ in table[3]:
                print(f"{string_key}={string_value.decode('utf-16-le').rstrip(chr(0))}")


if __name__ == "__main__":
    main()
