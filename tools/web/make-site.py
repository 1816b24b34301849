#!/usr/bin/python3
"""Assembles the web page as a site folder: only the files a browser fetches.

    make-site.py --program DIR --page DIR --texts DIR [--texts DIR ...] --out DIR

From the program (tessivane.js and tessivane.wasm), the page's sources (web/)
and the game's texts (data/ and src/, read for the characters and pictures
they use), it writes into OUT:

- the pictures the game draws from emoji as one sprite sheet, rendered from
  Debian's colour emoji font, with a map from each sequence to its cell;
- the text font cut to what the game's texts need, and the rest of it (and
  the CJK fallback) as separate faces the browser fetches only for a name
  that uses them (unicode-range);
- the home-screen icons, drawn from the same emoji;
- every file under a content-hashed name (cached for good), the page, the
  service worker and the manifest under fixed names (revalidated);
- brotli and gzip copies of every text file, made by Debian's tools;
- the fonts' licences.

Builds from the same inputs give the same bytes (no time stamps inside).
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from fontTools import subset as font_subset
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

EMOJI_FONT = Path("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
TEXT_FONTS = {
    400: Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
    700: Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
}
CJK_FONT = Path("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf")
CJK_RANGE = "U+2E80-9FFF, U+AC00-D7AF, U+F900-FAFF, U+FF00-FFEF"
LICENCES = {
    "noto-color-emoji.txt": Path("/usr/share/doc/fonts-noto-color-emoji/copyright"),
    "dejavu.txt": Path("/usr/share/doc/fonts-dejavu-core/copyright"),
    "droid-fallback.txt": Path("/usr/share/doc/fonts-droid-fallback/copyright"),
}
# The only size the colour emoji font has bitmaps for (136 x 128 pixels).
EMOJI_STRIKE = 109
CELL_GAP = 2  # transparent pixels between cells, so filtered copies do not bleed
SHEET_COLUMNS = 8

# What the page's text layout (canvas.js) takes for a picture.
PICTURE = re.compile(
    "[\U0001F000-\U0001FAFF\u2600-\u27BF\u2B00-\u2BFF\u231A\u231B\u23F0\u23F3]"
    "(?:[\uFE0F\u200D\U0001F3FB-\U0001F3FF]|(?<=\u200D)[\U0001F000-\U0001FAFF\u2600-\u27BF])*"
)
# Any other character asked for in its emoji presentation (a glyph such as
# "\u25B6\uFE0F" on a picture): in the sheet too, so that no device draws it
# with a font of its own.
PRESENTED = re.compile("[^\s\uFE0F\u200D]\uFE0F")
# Characters the first face of the text font keeps besides those of the
# texts: what names are typed with on most keyboards, and the page's own
# (the landscape hint's arrow).
CORE_RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC),
               (0x2122, 0x2122), (0x2190, 0x2193), (0x21BB, 0x21BB), (0x2212, 0x2212)]
COMPRESSED = {".html", ".js", ".css", ".json", ".wasm", ".webmanifest", ".txt", ".ttf", ".svg"}
THEME = "#121218"
SKY = (0x73, 0xBD, 0xF2, 255)


def content_hash(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()[:16]


def hashed_name(name: str, data: bytes) -> str:
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{content_hash(data)}.{ext}"


class Site:
    """The output folder and what is in it."""

    def __init__(self, root: Path):
        self.root = root
        self.files = {}  # site path -> bytes

    def put(self, name: str, data: bytes) -> str:
        self.files[name] = data
        path = self.root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        return name

    def put_hashed(self, name: str, data: bytes) -> str:
        return self.put(hashed_name(name, data), data)


def read_texts(folders):
    """Every text of the game's data and sources, for the characters used."""
    texts = []
    for folder in folders:
        for path in sorted(Path(folder).rglob("*")):
            if path.suffix in {".json", ".cpp", ".hpp"} and path.is_file():
                texts.append(path.read_text(encoding="utf-8"))
    return "\n".join(texts)


def used_pictures(text: str):
    pictures = sorted(set(PICTURE.findall(text)) | set(PRESENTED.findall(text)))
    # A glyph with and without the emoji presentation selector is one picture.
    keys = {}
    for sequence in pictures:
        keys.setdefault(sequence.replace("\uFE0F", ""), sequence)
    return sorted(keys.values())


def render_sheet(pictures):
    font = ImageFont.truetype(str(EMOJI_FONT), EMOJI_STRIKE, layout_engine=ImageFont.Layout.RAQM)
    ascent, descent = font.getmetrics()
    cell_w = round(font.getlength("\U0001F3E2"))
    cell_h = ascent + descent
    rows = (len(pictures) + SHEET_COLUMNS - 1) // SHEET_COLUMNS
    step_x, step_y = cell_w + CELL_GAP, cell_h + CELL_GAP
    sheet = Image.new("RGBA", (SHEET_COLUMNS * step_x, max(1, rows) * step_y), (0, 0, 0, 0))
    cells = {}
    for index, sequence in enumerate(pictures):
        x, y = (index % SHEET_COLUMNS) * step_x, (index // SHEET_COLUMNS) * step_y
        cell = Image.new("RGBA", (cell_w, cell_h), (0, 0, 0, 0))
        ImageDraw.Draw(cell).text((0, 0), sequence, font=font, embedded_color=True)
        if cell.getbbox() is None:
            sys.exit(f"make-site: the emoji font has no picture for {sequence!r}")
        if round(font.getlength(sequence)) != cell_w:
            sys.exit(f"make-site: {sequence!r} is not one picture wide in the emoji font")
        sheet.paste(cell, (x, y))
        cells[sequence.replace("\uFE0F", "")] = [x, y]
    return sheet, {"width": cell_w, "height": cell_h, "cells": cells}


def encode_sheet(sheet: Image.Image) -> bytes:
    from io import BytesIO
    out = BytesIO()
    sheet.save(out, format="WEBP", lossless=True, quality=100, method=6)
    return out.getvalue()


def draw_icon(size: int, maskable: bool) -> bytes:
    """The office building on the sky of the first colour scheme."""
    from io import BytesIO
    font = ImageFont.truetype(str(EMOJI_FONT), EMOJI_STRIKE, layout_engine=ImageFont.Layout.RAQM)
    glyph = Image.new("RGBA", (136, 128), (0, 0, 0, 0))
    ImageDraw.Draw(glyph).text((0, 0), "\U0001F3E2", font=font, embedded_color=True)
    glyph = glyph.crop(glyph.getbbox())
    icon = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(icon)
    if maskable:
        draw.rectangle((0, 0, size, size), fill=SKY)
        share = 0.52  # inside the safe circle (80 % of the size) of any mask
    else:
        draw.rounded_rectangle((0, 0, size - 1, size - 1), radius=size // 5, fill=SKY)
        share = 0.66
    scale = share * size / max(glyph.size)
    picture = glyph.resize((round(glyph.width * scale), round(glyph.height * scale)),
                           Image.LANCZOS)
    icon.alpha_composite(picture, ((size - picture.width) // 2, (size - picture.height) // 2))
    out = BytesIO()
    icon.save(out, format="PNG", optimize=True)
    return out.getvalue()


def ranges_of(codepoints):
    ranges = []
    for cp in sorted(codepoints):
        if ranges and cp == ranges[-1][1] + 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


def unicode_range(codepoints) -> str:
    parts = []
    for first, last in ranges_of(codepoints):
        parts.append(f"U+{first:X}" if first == last else f"U+{first:X}-{last:X}")
    return ", ".join(parts)


def cut_font(path: Path, codepoints) -> bytes:
    options = font_subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]
    font = TTFont(str(path))
    subsetter = font_subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)
    from io import BytesIO
    out = BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def text_faces(site: Site, text: str):
    """@font-face rules for the text font: the part the texts need, the rest."""
    wanted = set()
    for first, last in CORE_RANGES:
        wanted.update(range(first, last + 1))
    wanted.update(ord(ch) for ch in text if ord(ch) >= 0x20 and not PICTURE.match(ch))
    rules = []
    for weight, path in TEXT_FONTS.items():
        cmap = set(TTFont(str(path)).getBestCmap())
        core = wanted & cmap
        rest = cmap - core - {cp for cp in cmap if cp < 0x20}
        for part, codepoints in (("core", core), ("rest", rest)):
            name = site.put_hashed(f"fonts/{path.stem}-{part}.woff2", cut_font(path, codepoints))
            rules.append("@font-face { font-family: 'Tessivane Sans'; font-weight: %d; "
                         "font-display: block; src: url('%s') format('woff2'); "
                         "unicode-range: %s; }" % (weight, name, unicode_range(codepoints)))
            if part == "core":
                core_file = name
        rules.append(f"/* preload {weight} {core_file} */")
    cjk = site.put_hashed(f"fonts/{CJK_FONT.name}", CJK_FONT.read_bytes())
    rules.append("@font-face { font-family: 'Tessivane Fallback'; src: url('%s') format('truetype'); "
                 "unicode-range: %s; }" % (cjk, CJK_RANGE))
    return rules


def precompress(site: Site):
    for name, data in site.files.items():
        if Path(name).suffix not in COMPRESSED or len(data) < 256:
            continue
        path = site.root / name
        subprocess.run(["brotli", "--quality=11", "--force", "--keep", "-o", f"{path}.br", str(path)],
                       check=True)
        with open(f"{path}.gz", "wb") as out:
            subprocess.run(["gzip", "-9", "--no-name", "-c", str(path)], stdout=out, check=True)


def fill(template: str, values: dict) -> str:
    def value(match):
        key = match.group(1)
        if key not in values:
            sys.exit(f"make-site: the page asks for {{{{{key}}}}}, which the build does not make")
        return values[key]
    return re.sub(r"\{\{([a-zA-Z]+)\}\}", value, template)


def manifest(icons) -> dict:
    return {
        "name": "Tessivane",
        "short_name": "Tessivane",
        "description": "Found a company and grow it, one tap at a time.",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": THEME,
        "icons": [
            {"src": icons[192], "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": icons[512], "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": icons["maskable"], "sizes": "512x512", "type": "image/png",
             "purpose": "maskable"},
        ],
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, type=Path)
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("--texts", required=True, type=Path, action="append")
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()

    if args.out.exists():
        shutil.rmtree(args.out)
    site = Site(args.out)
    text = read_texts(args.texts)

    pictures = used_pictures(text)
    sheet, layout = render_sheet(pictures)
    sheet_name = site.put_hashed("pictures.webp", encode_sheet(sheet))
    faces = text_faces(site, text)

    wasm = (args.program / "tessivane.wasm").read_bytes()
    wasm_name = site.put_hashed("tessivane.wasm", wasm)
    program_name = site.put_hashed("tessivane.js", (args.program / "tessivane.js").read_bytes())
    canvas_name = site.put_hashed("canvas.js", (args.page / "canvas.js").read_bytes())
    page_name = site.put_hashed("page.js", (args.page / "page.js").read_bytes())
    exchange_name = site.put_hashed("exchange.js", (args.page / "exchange.js").read_bytes())

    icons = {192: site.put_hashed("icons/icon-192.png", draw_icon(192, False)),
             512: site.put_hashed("icons/icon-512.png", draw_icon(512, False)),
             "maskable": site.put_hashed("icons/icon-maskable-512.png", draw_icon(512, True)),
             "apple": site.put_hashed("icons/apple-touch-icon.png", draw_icon(180, True))}
    site.put("manifest.webmanifest", (json.dumps(manifest(icons), indent=2) + "\n").encode())
    for name, path in LICENCES.items():
        site.put(f"licences/{name}", path.read_bytes())

    preloads = [re.search(r"preload \d+ (\S+)", rule).group(1) for rule in faces if "preload" in rule]
    css = fill((args.page / "page.css").read_text(), {"fontFaces": "\n".join(
        rule for rule in faces if "preload" not in rule)})
    css_name = site.put_hashed("page.css", css.encode())
    config = {
        "program": program_name,
        "wasm": wasm_name,
        "wasmBytes": len(wasm),
        "pictures": {"sheet": sheet_name, "bytes": len(site.files[sheet_name]), **layout},
    }
    config_name = site.put_hashed("site.js", ("self.TessivaneSite = " + json.dumps(
        config, ensure_ascii=False, sort_keys=True) + ";\n").encode())
    index = fill((args.page / "index.html").read_text(), {
        "css": css_name, "canvas": canvas_name, "exchange": exchange_name, "page": page_name, "site": config_name,
        "appleIcon": icons["apple"], "icon": icons[192], "theme": THEME,
        "fontPreloads": "\n".join(
            f'<link rel="preload" href="{name}" as="font" type="font/woff2" crossorigin>'
            for name in preloads),
    })
    site.put("index.html", index.encode())

    # What the service worker keeps for offline play: all but the fallback
    # faces, which are kept once a name has needed them.
    on_demand = sorted(name for name in site.files
                       if "-rest." in name or CJK_FONT.stem in name)
    precache = sorted(name for name in site.files
                      if not name.startswith("licences/") and name not in on_demand)
    version = content_hash("".join(f"{n}:{content_hash(site.files[n])}" for n in precache).encode())
    worker = fill((args.page / "sw.js").read_text(), {
        "version": version, "precache": json.dumps(precache, indent=2),
        "onDemand": json.dumps(on_demand, indent=2)})
    site.put("sw.js", worker.encode())
    precompress(site)
    print(f"make-site: {len(site.files)} files, {len(pictures)} pictures, version {version}")


if __name__ == "__main__":
    main()
