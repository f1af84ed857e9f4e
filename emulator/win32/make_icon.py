#!/usr/bin/env python3
"""Writes the window icon (16, 32 and 48 pixels, 32-bit) as a Windows .ico file: the same
handheld-console silhouette as the Qt programs' icon, drawn with 4x4 supersampling.
usage: make_icon.py OUTPUT.ico"""
import struct
import sys

BODY = (0x4B, 0x3F, 0x9E)
SCREEN = (0x9B, 0xD8, 0x8C)
BUTTON = (0xE8, 0xE4, 0xF4)
SAMPLES = 4


def colour_at(x, y):
    """The colour at a point in the 32-unit design, or None outside the shapes (last shape wins)."""
    def in_rounded(x0, y0, w, h, r):
        if not (x0 <= x < x0 + w and y0 <= y < y0 + h):
            return False
        cx = min(max(x, x0 + r), x0 + w - r)
        cy = min(max(y, y0 + r), y0 + h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def in_circle(x0, y0, d):
        r = d / 2
        return (x - x0 - r) ** 2 + (y - y0 - r) ** 2 <= r * r

    colour = None
    if in_rounded(1, 7, 30, 18, 6):
        colour = BODY
    if 9 <= x < 23 and 10 <= y < 20:
        colour = SCREEN
    if in_circle(25, 12, 3) or in_circle(4, 14, 3):
        colour = BUTTON
    return colour


def image(size):
    """BITMAPINFOHEADER, BGRA rows bottom-up, and the (unused, all clear) AND mask."""
    unit = size / 32.0
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / unit, (py + (sy + 0.5) / SAMPLES) / unit)
                    if c:
                        covered += 1
                        total = [t + v for t, v in zip(total, c)]
            if covered:
                r, g, b = (t // covered for t in total)
                row += bytes((b, g, r, covered * 255 // (SAMPLES * SAMPLES)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    pixels = b"".join(reversed(rows))
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    return header + pixels + bytes(mask_row * size)


def main():
    sizes = (16, 32, 48)
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
