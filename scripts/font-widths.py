#!/usr/bin/env python3
"""Prints the advance widths of a TrueType font's characters, in thousandths of its em, as the
C++ table of src/report/text_widths.cpp. Run on Liberation Sans Regular (fonts-liberation2,
SIL Open Font License 1.1), whose widths are those of Arial:
  python3 scripts/font-widths.py /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
"""
import struct
import sys

CODES = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + [0x401, 0x451] +
         list(range(0x410, 0x450)) +
         [0x394, 0x3A9, 0x3B1, 0x3B4, 0x3B7, 0x3BC, 0x3C0, 0x3C6, 0x3C9, 0x2013, 0x2014, 0x2026,
          0x2116, 0x2212, 0x2248, 0x2264, 0x2265, 0x2192, 0x2022, 0x2009, 0x202F])


def tables(data):
    count = struct.unpack('>H', data[4:6])[0]
    out = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i])
        out[tag.decode()] = (offset, length)
    return out


def cmap4(data, at):
    count = struct.unpack('>H', data[at + 2:at + 4])[0]
    for i in range(count):
        pid, eid, off = struct.unpack('>HHI', data[at + 4 + 8 * i:at + 12 + 8 * i])
        sub = at + off
        if pid == 3 and eid == 1 and struct.unpack('>H', data[sub:sub + 2])[0] == 4:
            return sub
    raise SystemExit('no Unicode BMP subtable of format 4')


def glyph_of(data, sub, code):
    segx2 = struct.unpack('>H', data[sub + 6:sub + 8])[0]
    ends = sub + 14
    starts = ends + segx2 + 2
    deltas = starts + segx2
    ranges = deltas + segx2
    for i in range(segx2 // 2):
        end = struct.unpack('>H', data[ends + 2 * i:ends + 2 * i + 2])[0]
        if code > end:
            continue
        start = struct.unpack('>H', data[starts + 2 * i:starts + 2 * i + 2])[0]
        if code < start:
            return 0
        delta = struct.unpack('>h', data[deltas + 2 * i:deltas + 2 * i + 2])[0]
        roff = struct.unpack('>H', data[ranges + 2 * i:ranges + 2 * i + 2])[0]
        if roff == 0:
            return (code + delta) & 0xFFFF
        g_at = ranges + 2 * i + roff + 2 * (code - start)
        g = struct.unpack('>H', data[g_at:g_at + 2])[0]
        return (g + delta) & 0xFFFF if g else 0
    return 0


def main():
    data = open(sys.argv[1], 'rb').read()
    t = tables(data)
    units = struct.unpack('>H', data[t['head'][0] + 18:t['head'][0] + 20])[0]
    metrics = struct.unpack('>H', data[t['hhea'][0] + 34:t['hhea'][0] + 36])[0]
    hmtx = t['hmtx'][0]
    sub = cmap4(data, t['cmap'][0])
    rows = []
    for code in sorted(set(CODES)):
        g = glyph_of(data, sub, code)
        if g == 0:
            continue
        g = min(g, metrics - 1)
        advance = struct.unpack('>H', data[hmtx + 4 * g:hmtx + 4 * g + 2])[0]
        rows.append((code, round(advance * 1000 / units)))
    for i in range(0, len(rows), 6):
        print('    ' + ' '.join('{0x%04X, %d},' % r for r in rows[i:i + 6]))


main()
