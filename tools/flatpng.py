"""Plain RGBA pictures as PNG bytes, for the layout and art generators."""
import struct
import zlib


def png(width, height, fill, border=None, level=-1):
    """A width x height picture of one colour; with border, a 3-pixel frame of that colour."""
    if border:
        rows = []
        for y in range(height):
            row = bytearray(b"\x00")
            for x in range(width):
                edge = x < 3 or y < 3 or x >= width - 3 or y >= height - 3
                row += bytes(border if edge else fill)
            rows.append(bytes(row))
        raw = b"".join(rows)
    else:
        raw = (b"\x00" + bytes(fill) * width) * height

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, level)) +
            chunk(b"IEND", b""))
