#!/usr/bin/env python3
"""Builds the packaging PNGs, icon.ico, icon.icns and the C++ pixel block of the window icon.

Usage: generate-icons.py RENDER_DIR ICON_DIR PIXELS_INC
RENDER_DIR holds <size>.png for 32, 64, 128, 256, 512 and 1024 pixels.
Standard library only, so it runs on a bare Debian system.
"""

import struct
import sys
import zlib
from pathlib import Path

PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


def png_size(data: bytes) -> tuple[int, int]:
    if data[:8] != PNG_MAGIC or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def decode_png_rgba(data: bytes) -> tuple[int, int, bytes]:
    """Decodes an 8-bit, non-interlaced RGB or RGBA PNG into straight RGBA rows."""
    width, height = png_size(data)
    bit_depth, colour_type, _, _, interlace = data[24:29]
    if bit_depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise ValueError(f"unsupported PNG layout: depth {bit_depth}, colour type {colour_type}, interlace {interlace}")
    channels = 4 if colour_type == 6 else 3

    compressed = bytearray()
    position = 8
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        if kind == b"IDAT":
            compressed += data[position + 8:position + 8 + length]
        position += 12 + length
    raw = zlib.decompress(bytes(compressed))

    stride = width * channels
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        filter_type = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if filter_type == 1:
                row[i] = (row[i] + left) & 0xFF
            elif filter_type == 2:
                row[i] = (row[i] + up) & 0xFF
            elif filter_type == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif filter_type == 4:
                estimate = left + up - up_left
                distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
                predictor = (left, up, up_left)[distances.index(min(distances))]
                row[i] = (row[i] + predictor) & 0xFF
            elif filter_type != 0:
                raise ValueError(f"bad PNG filter {filter_type}")
        rows.append(row)
        previous = row

    rgba = bytearray()
    for row in rows:
        if channels == 4:
            rgba += row
        else:
            for x in range(width):
                rgba += row[x * 3:x * 3 + 3] + b"\xff"
    return width, height, bytes(rgba)


def encode_png_rgba(width: int, height: int, rgba: bytes) -> bytes:
    """An 8-bit RGBA PNG: packaging tools and icon formats expect an alpha channel even when opaque."""
    def chunk(kind: bytes, payload: bytes) -> bytes:
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    row_bytes = width * 4
    # Filter "up" (2) on every row but the first: the artwork is made of long vertical runs.
    raw = bytearray()
    for y in range(height):
        row = rgba[y * row_bytes:(y + 1) * row_bytes]
        if y == 0:
            raw += b"\x00" + row
        else:
            above = rgba[(y - 1) * row_bytes:y * row_bytes]
            raw += b"\x02" + bytes((a - b) & 0xFF for a, b in zip(row, above))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return PNG_MAGIC + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def bmp_icon_image(width: int, height: int, rgba: bytes) -> bytes:
    """A 32-bit ICO image: BITMAPINFOHEADER, bottom-up BGRA rows, then the 1-bit AND mask (all zero)."""
    mask_row_bytes = ((width + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                         width * height * 4 + mask_row_bytes * height, 0, 0, 0, 0)
    pixels = bytearray()
    for y in reversed(range(height)):
        row = rgba[y * width * 4:(y + 1) * width * 4]
        for x in range(width):
            r, g, b, a = row[x * 4:x * 4 + 4]
            pixels += bytes((b, g, r, a))
    return header + bytes(pixels) + bytes(mask_row_bytes * height)


def write_ico(path: Path, images: list[tuple[int, int, bytes]]) -> None:
    """An ICO with uncompressed 32-bit images only. PNG-compressed entries would be smaller, but
    not every reader takes them: gdk-pixbuf rejects them, and misreads the other entries of a file
    that mixes both kinds."""
    entries = [(width, height, bmp_icon_image(width, height, rgba)) for width, height, rgba in images]
    header = struct.pack("<HHH", 0, 1, len(entries))
    directory = b""
    offset = 6 + 16 * len(entries)
    for width, height, data in entries:
        # A size of 256 is written as 0 in the one-byte fields.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    path.write_bytes(header + directory + b"".join(data for _, _, data in entries))


def write_icns(path: Path, entries: list[tuple[bytes, bytes]]) -> None:
    """An Apple icon family whose entries are PNG images, keyed by their OSType."""
    body = b"".join(kind + struct.pack(">I", 8 + len(png)) + png for kind, png in entries)
    path.write_bytes(b"icns" + struct.pack(">I", 8 + len(body)) + body)


def write_pixels(path: Path, png: bytes) -> None:
    width, height, rgba = decode_png_rgba(png)
    if (width, height) != (32, 32):
        raise ValueError(f"the window icon must be 32 x 32, not {width} x {height}")
    if any(rgba[i] != 255 for i in range(3, len(rgba), 4)):
        raise ValueError("the window icon must be fully opaque")
    lines = [
        "// Generated by scripts/generate-icons.sh from packaging/icons/icon.svg; do not edit.",
        "// 32 x 32 pixels, RGBA with straight alpha, rows from top to bottom.",
    ]
    row_bytes = width * 4
    for y in range(height):
        lines.append(f"// row {y}")
        row = rgba[y * row_bytes:(y + 1) * row_bytes]
        for start in range(0, row_bytes, 16):
            lines.append("    " + ", ".join(f"0x{b:02x}" for b in row[start:start + 16]) + ",")
    path.write_text("\n".join(lines) + "\n")


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    render_dir, icon_dir, pixels_inc = (Path(argument) for argument in sys.argv[1:])
    png = {}
    rgba = {}
    for size in (32, 64, 128, 256, 512, 1024):
        rgba[size] = decode_png_rgba((render_dir / f"{size}.png").read_bytes())
        png[size] = encode_png_rgba(*rgba[size])

    (icon_dir / "32x32.png").write_bytes(png[32])
    (icon_dir / "128x128.png").write_bytes(png[128])
    (icon_dir / "128x128@2x.png").write_bytes(png[256])

    write_ico(icon_dir / "icon.ico", [rgba[32], rgba[64], rgba[128], rgba[256]])
    write_icns(icon_dir / "icon.icns", [
        (b"icp5", png[32]), (b"ic11", png[32]), (b"ic12", png[64]), (b"ic07", png[128]),
        (b"ic13", png[256]), (b"ic08", png[256]), (b"ic14", png[512]), (b"ic09", png[512]),
        (b"ic10", png[1024]),
    ])
    write_pixels(pixels_inc, png[32])
    return 0


if __name__ == "__main__":
    sys.exit(main())
