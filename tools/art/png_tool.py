#!/usr/bin/env python3
"""Crops, halves and tiles the preview's PNGs (8-bit RGBA, or RGB as written here) into review sheets, with Python's
standard library only.
    python3 tools/art/png_tool.py crop IN.png X Y W H OUT.png
    python3 tools/art/png_tool.py sheet OUT.png COLUMNS HALVINGS IN.png...
"""
import struct
import sys
import zlib

BACK = (255, 250, 240, 255)   # the sheets' ground between tiles


def read(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: only 8-bit RGB or RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if bpp == 3:
            line = bytearray(b"".join(bytes(line[x * 3:x * 3 + 3]) + b"\xff" for x in range(w)))
        rows.append(line)
    return w, h, rows


def write(path, w, h, rows):
    # Opaque sheets as RGB, each row filtered "up", which suits flat art.
    raw, prev = bytearray(), bytearray(w * 3)
    for line in rows:
        rgb = bytearray(w * 3)
        for x in range(w):
            r, g, b, a = line[x * 4:x * 4 + 4]
            for k, (cv, bv) in enumerate(((r, BACK[0]), (g, BACK[1]), (b, BACK[2]))):
                rgb[x * 3 + k] = (cv * a + bv * (255 - a)) // 255
        raw.append(2)
        raw += bytes((rgb[i] - prev[i]) & 255 for i in range(len(rgb)))
        prev = rgb

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def crop(img, x, y, cw, ch):
    w, h, rows = img
    out = []
    for yy in range(y, y + ch):
        line = bytearray(cw * 4)
        if 0 <= yy < h:
            x0, x1 = max(0, x), min(w, x + cw)
            line[(x0 - x) * 4:(x1 - x) * 4] = rows[yy][x0 * 4:x1 * 4]
        out.append(line)
    return cw, ch, out


def halve(img):
    w, h, rows = img
    nw, nh = w // 2, h // 2
    out = []
    for y in range(nh):
        a, b = rows[2 * y], rows[2 * y + 1]
        line = bytearray(nw * 4)
        for x in range(nw):
            i = 8 * x
            for k in range(4):
                line[4 * x + k] = (a[i + k] + a[i + 4 + k] + b[i + k] + b[i + 4 + k] + 2) // 4
        out.append(line)
    return nw, nh, out


def sheet(images, columns, gap=8):
    cw = max(i[0] for i in images)
    ch = max(i[1] for i in images)
    n_rows = (len(images) + columns - 1) // columns
    w, h = columns * cw + (columns + 1) * gap, n_rows * ch + (n_rows + 1) * gap
    rows = [bytearray(bytes(BACK) * w) for _ in range(h)]
    for k, (iw, ih, irows) in enumerate(images):
        ox = gap + (k % columns) * (cw + gap)
        oy = gap + (k // columns) * (ch + gap)
        for y in range(ih):
            dst, src = rows[oy + y], irows[y]
            for x in range(iw):
                a = src[4 * x + 3]
                if a:
                    j = 4 * (ox + x)
                    for c in range(3):
                        dst[j + c] = (src[4 * x + c] * a + dst[j + c] * (255 - a)) // 255
    return w, h, rows


def main():
    if sys.argv[1] == "crop":
        _, _, src, x, y, w, h, dst = sys.argv
        write(dst, *crop(read(src), int(x), int(y), int(w), int(h)))
    elif sys.argv[1] == "sheet":
        dst, columns, halvings = sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
        images = []
        for p in sys.argv[5:]:
            img = read(p)
            for _ in range(halvings):
                img = halve(img)
            images.append(img)
        write(dst, *sheet(images, columns))


if __name__ == "__main__":
    main()
