#!/usr/bin/env python3
"""Writes the C++ table of the 256 code page 437 glyphs, 8 x 16 each.

The glyphs come from the installed Debian console fonts, looked up by Unicode through the
fonts' own Unicode tables, trying the fonts in order until one has a true glyph for the code.
No font data lives in the repository; this runs at build time.

usage: make_glyphs.py --output FILE [--font PSF ...]
"""

import argparse
import gzip
import os
import struct
import sys

# Tried in this order. Uni2-VGA16 has the VGA look for the printable range but lacks most of
# the symbols of codes 0x01..0x1F and stands single lines in for the double-line box pieces;
# FullGreek-VGA16 (same package) has those in the same VGA style; Unifont is the last resort.
DEFAULT_FONTS = [
    "/usr/share/consolefonts/Uni2-VGA16.psf.gz",  # package console-setup-linux
    "/usr/share/consolefonts/FullGreek-VGA16.psf.gz",  # package console-setup-linux
    "/usr/share/consolefonts/Unifont-APL8x16.psf.gz",  # package psf-unifont
]

WIDTH = 8
HEIGHT = 16

# Codes drawn as an empty cell whatever the fonts say.
BLANK_CODES = (0x00, 0x20, 0xFF)

# Code page 437 -> Unicode for every code outside BLANK_CODES and printable ASCII.
CONTROL_RANGE = [
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  # 0x01..0x07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  # 0x08..0x0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  # 0x10..0x17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  # 0x18..0x1F
]
HIGH_RANGE = [
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  # 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  # 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  # 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  # 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  # 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  # 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  # 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  # 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  # 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  # 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  # 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  # 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  # 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  # 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  # 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0,  # 0xF8..0xFE
]

# The Linux console's own code page 437 table shows these two codes as the triangles U+25B6
# and U+25C0, so the console fonts label those glyphs that way instead.
ALSO_KNOWN_AS = {0x10: 0x25B6, 0x11: 0x25C0}


def cp437_to_unicode(code):
    """The code point shown for a code, or None for a blank cell."""
    if code in BLANK_CODES:
        return None
    if code < 0x20:
        return CONTROL_RANGE[code - 1]
    if code < 0x7F:
        return code
    if code == 0x7F:
        return 0x2302
    return HIGH_RANGE[code - 0x80]


def code_points(code):
    """The code points a font may label the code's glyph with, the usual one first."""
    usual = cp437_to_unicode(code)
    return [usual] + ([ALSO_KNOWN_AS[code]] if code in ALSO_KNOWN_AS else [])


class FontError(Exception):
    pass


def _psf1_unicode(data, offset, count):
    entries = []
    for _ in range(count):
        entry, in_sequence = [], False
        while True:
            if offset + 2 > len(data):
                raise FontError("Unicode table ends early")
            (value,) = struct.unpack_from("<H", data, offset)
            offset += 2
            if value == 0xFFFF:
                break
            if value == 0xFFFE:
                # What follows are combining sequences; single code points are enough here.
                in_sequence = True
            elif not in_sequence:
                entry.append(value)
        entries.append(entry)
    return entries


def _psf2_unicode(data, offset, count):
    entries = []
    for _ in range(count):
        end = data.find(b"\xff", offset)
        if end < 0:
            raise FontError("Unicode table ends early")
        singles = data[offset:end].split(b"\xfe")[0]
        offset = end + 1
        try:
            entries.append([ord(character) for character in singles.decode("utf-8")])
        except UnicodeDecodeError as error:
            raise FontError("bad UTF-8 in the Unicode table") from error
    return entries


class Font:
    """A PSF1 or PSF2 console font: its glyph rows and the code points each glyph stands for."""

    def __init__(self, path):
        self.path = path
        self.name = os.path.basename(path).split(".")[0]
        try:
            with gzip.open(path) if path.endswith(".gz") else open(path, "rb") as file:
                data = file.read()
        except OSError as error:
            raise FontError(f"cannot read font {path}: {error.strerror or error}") from error
        try:
            self._parse(data)
        except (FontError, struct.error) as error:
            raise FontError(f"font {path}: {error}") from error

    def _parse(self, data):
        if data[:2] == b"\x36\x04":
            mode, charsize = data[2], data[3]
            count = 512 if mode & 0x01 else 256
            width, height, glyph_bytes, start = 8, charsize, charsize, 4
            has_table = bool(mode & 0x06)
            reader = _psf1_unicode
        elif data[:4] == b"\x72\xb5\x4a\x86":
            (_, start, flags, count, glyph_bytes, height, width) = struct.unpack_from(
                "<7I", data, 4)
            has_table = bool(flags & 0x01)
            reader = _psf2_unicode
        else:
            raise FontError("not a PSF1 or PSF2 font")
        if (width, height) != (WIDTH, HEIGHT) or glyph_bytes != HEIGHT:
            raise FontError(f"glyphs are {width} x {height}, need {WIDTH} x {HEIGHT}")
        if not has_table:
            raise FontError("no Unicode table")
        table_start = start + count * glyph_bytes
        if table_start > len(data):
            raise FontError("glyph data ends early")
        self._glyphs = data[start:table_start]
        self._entries = reader(data, table_start, count)
        self._index = {}
        for glyph, entry in enumerate(self._entries):
            for code_point in entry:
                self._index.setdefault(code_point, glyph)

    def index_of(self, code):
        """(glyph index, code point it was found by) for a code page 437 code, or None."""
        for code_point in code_points(code):
            if code_point in self._index:
                return self._index[code_point], code_point
        return None

    def first_code_point(self, glyph):
        return self._entries[glyph][0]

    def rows(self, glyph):
        return self._glyphs[glyph * HEIGHT:(glyph + 1) * HEIGHT]


def true_glyphs(font):
    """code -> (rows, code point) for the codes the font draws with a glyph of their own.

    Fonts with few glyphs let one glyph stand in for look-alikes (a single line for a double
    one, an arrow for a triangle). Code page 437 draws every code differently, so when codes
    share a glyph, only the one the glyph is first labelled with keeps it.
    """
    found = {}
    for code in range(256):
        if cp437_to_unicode(code) is not None:
            hit = font.index_of(code)
            if hit is not None:
                found[code] = hit
    users = {}
    for code, (glyph, _) in found.items():
        users.setdefault(glyph, []).append(code)
    result = {}
    for code, (glyph, code_point) in found.items():
        if len(users[glyph]) == 1 or font.first_code_point(glyph) == code_point:
            result[code] = (font.rows(glyph), code_point)
    return result


def build_table(font_paths):
    """(rows, note) for each of the 256 codes; the note says where the glyph came from.

    A font is only opened once a code needs it, so fonts later in the list need not be
    installed when the earlier ones are enough.
    """
    table = [None] * 256
    for code in BLANK_CODES:
        table[code] = (bytes(HEIGHT), "blank")
    for path in font_paths:
        if all(table):
            break
        font = Font(path)
        for code, (rows, code_point) in true_glyphs(font).items():
            if table[code] is None:
                table[code] = (rows, f"U+{code_point:04X} {font.name}")
    for code, entry in enumerate(table):
        if entry is None:
            raise FontError(
                f"code 0x{code:02X} (U+{cp437_to_unicode(code):04X}) is in none of the fonts: "
                + ", ".join(font_paths))
    return table


def cpp_source(table):
    lines = [
        "// Generated at build time by tools/make_glyphs.py from the installed console fonts;",
        "// do not edit. Each glyph names its code point and the font it came from.",
        '#include "app/glyphs.h"',
        "",
        "namespace app {",
        "",
        "const std::array<std::array<std::uint8_t, 16>, 256> cp437_glyphs = {{",
    ]
    for code, (rows, note) in enumerate(table):
        values = ", ".join(f"0x{row:02X}" for row in rows)
        lines.append(f"    {{{{{values}}}}}, // 0x{code:02X} {note}")
    lines += ["}};", "", "} // namespace app", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the .cpp file to write")
    parser.add_argument("--font", action="append", dest="fonts",
                        help="a PSF font to take glyphs from, in order of preference "
                             "(repeat for more; default: the Debian console fonts)")
    args = parser.parse_args()
    fonts = args.fonts or DEFAULT_FONTS

    try:
        source = cpp_source(build_table(fonts))
    except FontError as error:
        print(f"make_glyphs: {error}", file=sys.stderr)
        return 1

    # Written whole and then renamed, so a failed run never leaves half a table for the build.
    directory = os.path.dirname(args.output)
    if directory:
        os.makedirs(directory, exist_ok=True)
    temporary = args.output + ".tmp"
    with open(temporary, "w", encoding="ascii") as file:
        file.write(source)
    os.replace(temporary, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
