#!/usr/bin/env python3
"""screen_check.py GRAB.xwd: whether a window grabbed from the X display (xwd -id WINDOW)
shows a drawn frame. A window that never got a frame shows one colour (black, or whatever
the server filled it with); a drawn menu shows many. Exit 1 with a line saying why."""
import struct
import sys
from collections import Counter


def pixels(path):
    try:
        data = open(path, "rb").read()
    except OSError as e:
        raise SystemExit(f"screen_check: no grab of the window ({e})")
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit(f"screen_check: {path}: a {bits_per_pixel}-bit format {pixmap_format} grab is not read here")
    start = header_size + ncolors * 12
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    for y in range(0, height, 2):
        row = data[start + y * bytes_per_line:start + (y + 1) * bytes_per_line]
        for x in range(0, width, 2):
            yield int.from_bytes(row[x * step:x * step + step], order) & 0xFFFFFF
    return width, height


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: screen_check.py GRAB.xwd")
    colours = Counter(pixels(sys.argv[1]))
    total = sum(colours.values())
    if total == 0:
        print(f"screen_check: {sys.argv[1]} holds no pixels")
        return 1
    common, count = colours.most_common(1)[0]
    if len(colours) < 64 or count > total * 0.6:
        print(f"screen_check: the window shows no drawn frame: {len(colours)} colours, "
              f"#{common:06x} on {100 * count // total} % of it")
        return 1
    print(f"screen_check: the window shows a drawn frame ({len(colours)} colours)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
