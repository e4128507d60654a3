#!/usr/bin/env python3
"""Draws the program's toolbar strip and icons and writes them as PNG files
with a 16-colour palette, and each also as an XPM, the form the program
compiles in. Run it from anywhere; it writes beside itself.

The toolbar strip is 128 x 15: eight 16 x 15 button images side by side.
Its silver is the button face and is written transparent. The icons are
32 x 32 and 16 x 16, in the same 16 colours plus a transparent mask.

For the desktop's icon theme, the application icon is also drawn as a
scalable SVG and, from the same shapes, as smooth RGBA PNGs of 48, 64, 128
and 256 pixels."""

import math
import os
import struct
import zlib

# The sixteen colours, one letter each.
PALETTE = [
    ("k", (0x00, 0x00, 0x00)),  # black
    ("m", (0x80, 0x00, 0x00)),  # maroon
    ("g", (0x00, 0x80, 0x00)),  # green
    ("o", (0x80, 0x80, 0x00)),  # olive
    ("n", (0x00, 0x00, 0x80)),  # navy
    ("p", (0x80, 0x00, 0x80)),  # purple
    ("t", (0x00, 0x80, 0x80)),  # teal
    ("s", (0xC0, 0xC0, 0xC0)),  # silver
    ("d", (0x80, 0x80, 0x80)),  # dark grey
    ("r", (0xFF, 0x00, 0x00)),  # red
    ("l", (0x00, 0xFF, 0x00)),  # lime
    ("y", (0xFF, 0xFF, 0x00)),  # yellow
    ("b", (0x00, 0x00, 0xFF)),  # blue
    ("f", (0xFF, 0x00, 0xFF)),  # fuchsia
    ("a", (0x00, 0xFF, 0xFF)),  # aqua
    ("w", (0xFF, 0xFF, 0xFF)),  # white
]
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}

# Button images, in toolbar order: New, Open, Save, Cut, Copy, Paste,
# Print, About. "." is the button face.
BUTTONS = [
    [  # New: a blank page with a folded corner
        "................",
        "...kkkkkkkk.....",
        "...kwwwwwwkk....",
        "...kwwwwwwkwk...",
        "...kwwwwwwkwwk..",
        "...kwwwwwwkkkkk.",
        "...kwwwwwwwwwwk.",
        "...kwwwwwwwwwwk.",
        "...kwwwwwwwwwwk.",
        "...kwwwwwwwwwwk.",
        "...kwwwwwwwwwwk.",
        "...kwwwwwwwwwwk.",
        "...kwwwwwwwwwwk.",
        "...kkkkkkkkkkkk.",
        "................",
    ],
    [  # Open: a folder opening, with an arrow out of it
        "................",
        "..........kkk...",
        ".........k...k.k",
        "..............kk",
        ".kkkk........kkk",
        "kyyyykkkkkk.....",
        "kywyyyyyyyk.....",
        "kyyyyyyyyyk.....",
        "kyyykkkkkkkkkkk.",
        "kyykoooooooook..",
        "kykoooooooook...",
        "kkoooooooook....",
        "kkkkkkkkkkk.....",
        "................",
        "................",
    ],
    [  # Save: a diskette
        "................",
        ".kkkkkkkkkkkkkk.",
        ".knkwwwwwwwwknk.",
        ".knkwwwwwwwwknk.",
        ".knkwwwwwwwwknk.",
        ".knkwwwwwwwwknk.",
        ".knnkkkkkkkknnk.",
        ".knnnnnnnnnnnnk.",
        ".knnkkkkkkkknnk.",
        ".knnkdwwwwwknnk.",
        ".knnkdwwwwwknnk.",
        ".knnkdwwwwwknnk.",
        "..kkkkkkkkkkkkk.",
        "................",
        "................",
    ],
    [  # Cut: scissors
        "................",
        "....k.....k.....",
        "....k.....k.....",
        "....kk...kk.....",
        ".....k...k......",
        ".....kk.kk......",
        "......kkk.......",
        ".......k........",
        "......nkn.......",
        "....nnn.nnn.....",
        "...n..n.n..n....",
        "...n..n.n..n....",
        "...n..n.n..n....",
        "....nn...nn.....",
        "................",
    ],
    [  # Copy: two pages
        "................",
        ".kkkkkkkk.......",
        ".kwwwwwwk.......",
        ".kwkkkkwk.......",
        ".kwwwwwwk.......",
        ".kwkkkkkkkkkkkk.",
        ".kwwwwkwwwwwwwk.",
        ".kwkkkkwkkkkkwk.",
        ".kwwwwkwwwwwwwk.",
        ".kkkkkkwkkkkkwk.",
        "......kwwwwwwwk.",
        "......kwkkkkkwk.",
        "......kwwwwwwwk.",
        "......kkkkkkkkk.",
        "................",
    ],
    [  # Paste: a clipboard with a page on it
        "................",
        "....kkkkkk......",
        ".kkkkyyyykkkk...",
        ".koookkkkoook...",
        ".kooooooooook...",
        ".koooookkkkkkkk.",
        ".koooookwwwwwwk.",
        ".koooookwkkkkwk.",
        ".koooookwwwwwwk.",
        ".koooookwkkkkwk.",
        ".koooookwwwwwwk.",
        ".koooookwkkkkwk.",
        ".kkkkkkkwwwwwwk.",
        ".......kkkkkkkk.",
        "................",
    ],
    [  # Print: a printer with a page in it
        "................",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwkkkkwk....",
        "....kwwwwwwk....",
        "..kkkkkkkkkkkk..",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwlgwk.",
        ".kddddddddddddk.",
        ".kddkkkkkkkkddk.",
        ".kddkwwwwwwkddk.",
        ".kkkkwkkkkwkkkk.",
        "....kwwwwwwk....",
        "....kkkkkkkk....",
        "................",
    ],
    [  # About: a question mark on a blue disc
        "................",
        ".....kkkkkk.....",
        "...kkbbbbbbkk...",
        "..kbbbwwwwbbbk..",
        "..kbbwwbbwwbbk..",
        ".kbbbbbbbwwbbbk.",
        ".kbbbbbbwwbbbbk.",
        ".kbbbbbwwbbbbbk.",
        ".kbbbbbwwbbbbbk.",
        ".kbbbbbbbbbbbbk.",
        "..kbbbbwwbbbbk..",
        "..kbbbbwwbbbbk..",
        "...kkbbbbbbkk...",
        ".....kkkkkk.....",
        "................",
    ],
]


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, bit_depth, colour_type, raw, chunks=b""):
    """Writes a PNG of unfiltered rows; chunks go between header and data."""
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + chunks
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def png(path, width, height, rows, palette, transparent, bit_depth):
    """Writes a palette PNG; rows hold palette indexes."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        if bit_depth == 4:
            padded = list(row) + [0] * (len(row) % 2)
            raw.extend((padded[i] << 4) | padded[i + 1] for i in range(0, len(padded), 2))
        else:
            raw.extend(row)
    plte = b"".join(bytes(rgb) for rgb in palette)
    trns = bytes(0 if i == transparent else 255 for i in range(transparent + 1))
    write_png(path, width, height, bit_depth, 3, raw, png_chunk(b"PLTE", plte) + png_chunk(b"tRNS", trns))


def xpm(path, width, height, rows, palette, transparent):
    """Writes the same picture as an XPM, which the program compiles in:
    rows hold palette indexes, each shown by its letter and the
    transparent one by "."."""
    letters = [letter for letter, _ in PALETTE]
    used = sorted({i for row in rows for i in row})
    name = os.path.splitext(os.path.basename(path))[0].replace("-", "_") + "_xpm"
    lines = ["%d %d %d 1" % (width, height, len(used))]
    for i in used:
        if i == transparent:
            lines.append(". c None")
        else:
            lines.append("%s c #%02x%02x%02x" % ((letters[i],) + tuple(palette[i])))
    for row in rows:
        lines.append("".join("." if i == transparent else letters[i] for i in row))
    with open(path, "w") as f:
        f.write("/* XPM */\nstatic const char* const %s[] = {\n" % name)
        f.write(",\n".join('"%s"' % line for line in lines))
        f.write("};\n")


def toolbar(path):
    rows = []
    for y in range(15):
        row = []
        for art in BUTTONS:
            assert len(art) == 15 and all(len(line) == 16 for line in art), art
            row.extend(INDEX["s"] if c == "." else INDEX[c] for c in art[y])
        rows.append(row)
    # Silver is the button face: transparent, so the images sit on any theme.
    png(path, 128, 15, rows, [rgb for _, rgb in PALETTE], INDEX["s"], 4)
    xpm(os.path.splitext(path)[0] + ".xpm", 128, 15, rows, [rgb for _, rgb in PALETTE], INDEX["s"])


CLEAR = 16  # the icons' mask: one palette entry past the sixteen colours


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[CLEAR] * size for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = INDEX[colour]

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, colour):
        for y in range(self.size):
            for x in range(self.size):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, colour):
        for y in range(self.size):
            for x in range(self.size):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r - 1.0 < d <= r:
                    self.put(x, y, colour)

    def rect(self, x0, y0, x1, y1, fill, border):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, border if edge else fill)

    def write(self, path):
        png(path, self.size, self.size, self.pixels, [rgb for _, rgb in PALETTE] + [(0, 0, 0)], CLEAR, 8)
        xpm(os.path.splitext(path)[0] + ".xpm", self.size, self.size, self.pixels,
            [rgb for _, rgb in PALETTE] + [(0, 0, 0)], CLEAR)


def sunburst(c, cx, cy, inner, outer, spokes, colours):
    for k in range(spokes):
        a = k * 2 * math.pi / spokes
        x0, y0 = cx + inner * math.sin(a), cy + inner * math.cos(a)
        x1, y1 = cx + outer * math.sin(a), cy + outer * math.cos(a)
        c.line(round(x0), round(y0), round(x1), round(y1), colours[k % len(colours)])


def app_icon(size, path):
    """Icon 128: the sunburst on a white disc."""
    c = Canvas(size)
    mid = size / 2
    c.disc(mid, mid, mid - 0.5, "w")
    c.ring(mid, mid, mid - 0.5, "n")
    spokes = 16 if size >= 32 else 8
    sunburst(c, int(mid), int(mid), 2 if size >= 32 else 1, mid - 3, spokes, ["n", "b"])
    c.disc(int(mid) + 0.5, int(mid) + 0.5, 1.6 if size >= 32 else 1.0, "r")
    c.write(path)


def doc_icon(size, path):
    """Icon 129: a page with a folded corner and a small sunburst on it."""
    c = Canvas(size)
    s = size / 32
    left, top, right, bottom = round(5 * s), round(1 * s), round(26 * s), size - 1 - round(1 * s)
    fold = round(7 * s)
    c.rect(left, top, right, bottom, "w", "k")
    for i in range(fold + 1):  # cut the corner, then draw the fold
        for x in range(right - fold + i + 1, right + 1):
            c.pixels[top + i][x] = CLEAR
        c.put(right - fold + i, top + i, "k")
    for i in range(fold + 1):
        c.put(right - fold, top + i, "k")
        c.put(right - fold + i, top + fold, "k")
    cx, cy = (left + right) // 2, (top + bottom) // 2 + round(3 * s)
    sunburst(c, cx, cy, 1, 8 * s, 16 if size >= 32 else 8, ["n", "b"])
    c.put(cx, cy, "r")
    c.write(path)


# The application icon for the desktop, in a 256-unit square: a white disc
# with a navy rim, sixteen spokes in navy and blue, a red centre.
THEME_SIZES = [48, 64, 128, 256]
CENTRE = 128.0
RIM_RADIUS, RIM_WIDTH = 124.0, 6.0
SPOKE_INNER, SPOKE_OUTER, SPOKE_WIDTH = 18.0, 102.0, 9.0
HUB_RADIUS = 12.0
SPOKES = 16
SPOKE_COLOURS = ["n", "b"]


def rgb(letter):
    return PALETTE[INDEX[letter]][1]


def spoke_ends(k):
    a = k * 2 * math.pi / SPOKES
    return ((CENTRE + SPOKE_INNER * math.sin(a), CENTRE + SPOKE_INNER * math.cos(a)),
            (CENTRE + SPOKE_OUTER * math.sin(a), CENTRE + SPOKE_OUTER * math.cos(a)))


def theme_svg(path):
    def colour(letter):
        return "#%02x%02x%02x" % rgb(letter)

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
             '  <title>Lumarint</title>',
             '  <circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
             % (CENTRE, CENTRE, RIM_RADIUS, colour("w"), colour("n"), RIM_WIDTH),
             '  <g stroke-width="%g" stroke-linecap="round">' % SPOKE_WIDTH]
    for k in range(SPOKES):
        (x0, y0), (x1, y1) = spoke_ends(k)
        lines.append('    <line x1="%.3f" y1="%.3f" x2="%.3f" y2="%.3f" stroke="%s"/>'
                     % (x0, y0, x1, y1, colour(SPOKE_COLOURS[k % len(SPOKE_COLOURS)])))
    lines.append('  </g>')
    lines.append('  <circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (CENTRE, CENTRE, HUB_RADIUS, colour("r")))
    lines.append('</svg>')
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def theme_colour_at(x, y):
    """The colour of the icon at (x, y) in units, or None outside it: the
    shapes of theme_svg, the last drawn on top."""
    dx, dy = x - CENTRE, y - CENTRE
    r = math.hypot(dx, dy)
    if r <= HUB_RADIUS:
        return rgb("r")
    # Only the two spokes either side of the point's angle can reach it.
    turn = (math.atan2(dx, dy) / (2 * math.pi)) % 1.0
    nearest = int(turn * SPOKES)
    for k in (nearest + 1, nearest):  # the later spoke is drawn on top
        (x0, y0), (x1, y1) = spoke_ends(k % SPOKES)
        ux, uy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * ux + (y - y0) * uy) / (ux * ux + uy * uy)))
        if math.hypot(x - x0 - t * ux, y - y0 - t * uy) <= SPOKE_WIDTH / 2:
            return rgb(SPOKE_COLOURS[(k % SPOKES) % len(SPOKE_COLOURS)])
    if r <= RIM_RADIUS - RIM_WIDTH / 2:
        return rgb("w")
    if r <= RIM_RADIUS + RIM_WIDTH / 2:
        return rgb("n")
    return None


def theme_png(size, path):
    """The SVG's shapes at size pixels, each pixel the mean of 4 x 4 samples."""
    n = 4
    unit = 256.0 / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            red = green = blue = covered = 0
            for sy in range(n):
                for sx in range(n):
                    c = theme_colour_at((px + (sx + 0.5) / n) * unit, (py + (sy + 0.5) / n) * unit)
                    if c:
                        red, green, blue, covered = red + c[0], green + c[1], blue + c[2], covered + 1
            if covered:
                row.extend([round(red / covered), round(green / covered), round(blue / covered),
                            round(255 * covered / (n * n))])
            else:
                row.extend([0, 0, 0, 0])
        rows.append(row)
    rgba_png(path, size, size, rows)


def rgba_png(path, width, height, rows):
    """Writes an 8-bit RGBA PNG; rows hold red, green, blue, alpha in turn."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        raw.extend(row)
    write_png(path, width, height, 8, 6, raw)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    toolbar(os.path.join(here, "toolbar.png"))
    app_icon(32, os.path.join(here, "lumarint-32.png"))
    app_icon(16, os.path.join(here, "lumarint-16.png"))
    doc_icon(32, os.path.join(here, "document-32.png"))
    doc_icon(16, os.path.join(here, "document-16.png"))
    theme_svg(os.path.join(here, "lumarint.svg"))
    for size in THEME_SIZES:
        theme_png(size, os.path.join(here, "lumarint-%d.png" % size))


if __name__ == "__main__":
    main()
