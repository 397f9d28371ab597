#!/usr/bin/env python3
"""Writes the match screen's SVG sprites under content/art/ from content/art/palette.json.

python3 tools/make_art.py   (deterministic: the same palette gives the same files)

Only the SVG subset that SDL2_image's rasteriser draws is used: paths, circles,
ellipses, rects, polygons, lines, strokes, opacity and simple gradients.
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "content", "art")

with open(os.path.join(ART, "palette.json"), encoding="utf-8") as f:
    P = json.load(f)

WRITTEN = []


def n(v):
    """Short, stable number text."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def c(name):
    return P[name]


def svg(key, w, h, body, defs=""):
    path = os.path.join(ART, key + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    inner = ""
    if defs:
        inner += "  <defs>\n" + defs + "  </defs>\n"
    inner += "".join("  " + line + "\n" for line in body if line)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(head + inner + "</svg>\n")
    WRITTEN.append(key)


def slice_json(key, left, right, top, bottom):
    path = os.path.join(ART, key + ".slice.json")
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(json.dumps({"left": left, "right": right, "top": top, "bottom": bottom}) + "\n")


# ---------------------------------------------------------------- primitives

def attrs(fill=None, stroke=None, sw=None, op=None, extra=""):
    a = ""
    a += f' fill="{fill}"' if fill else ' fill="none"'
    if stroke:
        a += f' stroke="{stroke}"'
        if sw is not None:
            a += f' stroke-width="{n(sw)}"'
    if op is not None and op < 1:
        a += f' opacity="{n(op)}"'
    return a + extra


def rect(x, y, w, h, rx=0, **k):
    r = f' rx="{n(rx)}"' if rx else ""
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r}{attrs(**k)}/>'


def circle(cx, cy, r, **k):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{attrs(**k)}/>'


def ellipse(cx, cy, rx, ry, **k):
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}"{attrs(**k)}/>'


def path(d, **k):
    return f'<path d="{d}"{attrs(**k)}/>'


def poly(points, **k):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    return f'<polygon points="{pts}"{attrs(**k)}/>'


def line(x1, y1, x2, y2, stroke, sw, op=None, cap="round"):
    o = f' opacity="{n(op)}"' if op is not None and op < 1 else ""
    return (f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" stroke="{stroke}" '
            f'stroke-width="{n(sw)}" stroke-linecap="{cap}"{o}/>')


def stroke_path(d, stroke, sw, op=None, fill=None):
    o = f' opacity="{n(op)}"' if op is not None and op < 1 else ""
    f_ = f' fill="{fill}"' if fill else ' fill="none"'
    return (f'<path d="{d}"{f_} stroke="{stroke}" stroke-width="{n(sw)}" stroke-linecap="round" '
            f'stroke-linejoin="round"{o}/>')


def group(items, transform=None, op=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{n(op)}"' if op is not None and op < 1 else ""
    return [f"<g{t}{o}>"] + ["  " + i for i in items if i] + ["</g>"]


def lin_grad(gid, top, bottom, x2=0, y2=1):
    """Opaque two-stop gradient (stop opacity does not rasterise)."""
    return (f'    <linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>\n')


def star_points(cx, cy, r_out, r_in, count, rot=-90):
    pts = []
    for i in range(count * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def tuft(x, y, s, col, op=None):
    """A small tuft of three grass blades standing on (x, y)."""
    d = (f"M{n(x - 6 * s)} {n(y)} Q{n(x - 6 * s)} {n(y - 7 * s)} {n(x - 9 * s)} {n(y - 12 * s)} "
         f"Q{n(x - 2 * s)} {n(y - 8 * s)} {n(x - 1 * s)} {n(y - 3 * s)} "
         f"Q{n(x)} {n(y - 11 * s)} {n(x + 2 * s)} {n(y - 16 * s)} "
         f"Q{n(x + 4 * s)} {n(y - 9 * s)} {n(x + 3 * s)} {n(y - 3 * s)} "
         f"Q{n(x + 6 * s)} {n(y - 8 * s)} {n(x + 10 * s)} {n(y - 11 * s)} "
         f"Q{n(x + 7 * s)} {n(y - 5 * s)} {n(x + 6 * s)} {n(y)} Z")
    return path(d, fill=col, op=op)


def wool_cloud(cx, cy, rx, ry, count, r, fill, stroke, sw):
    """A ring of overlapping circles around an ellipse: the fleece outline, filled inside."""
    out = []
    pts = []
    for i in range(count):
        a = 2 * math.pi * i / count
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    for x, y in pts:
        out.append(circle(x, y, r + sw / 2, fill=stroke))
    out.append(ellipse(cx, cy, rx + r * 0.3, ry + r * 0.3, fill=stroke))
    for x, y in pts:
        out.append(circle(x, y, r - sw / 2, fill=fill))
    out.append(ellipse(cx, cy, rx + r * 0.3 - sw, ry + r * 0.3 - sw, fill=fill))
    return out


# ---------------------------------------------------------------- tiles

T = 120  # tile side at the reference screen


def tile_base(top, lip, shine=None, shine_op=0.45):
    out = [rect(4, 8, 112, 109, 20, fill=lip),
           rect(4, 4, 112, 106, 20, fill=top)]
    if shine:
        out.append(rect(14, 10, 92, 14, 7, fill=shine, op=shine_op))
    return out


def grass_tufts(col, op=None):
    spots = [(30, 46, 1.0), (82, 36, 0.9), (62, 78, 1.1), (24, 92, 0.8), (94, 86, 0.9), (50, 30, 0.7)]
    return [tuft(x, y, s, col, op) for x, y, s in spots]


def mowed_stripes():
    return [rect(8, y, 104, 10, 5, fill=c("grassLight"), op=0.5) for y in (30, 54, 78)]


def tile_grass():
    body = tile_base(c("grass"), c("grassDeep"), c("grassLight"))
    body += grass_tufts(c("grassDark"))
    body += [tuft(70, 58, 0.6, c("grassLight"), 0.9), tuft(40, 70, 0.5, c("grassLight"), 0.9)]
    svg("tiles/tile_grass", T, T, body)


def tile_hovered():
    body = tile_base(c("grassLight"), c("grassDark"), c("cream"), 0.6)
    body += grass_tufts(c("grass"))
    body += [rect(7, 7, 106, 100, 17, stroke=c("cream"), sw=6),
             rect(13, 13, 94, 88, 12, stroke=c("white"), sw=2, op=0.7)]
    svg("tiles/tile_hovered", T, T, body)


def ground_tile(extra_top="mowed"):
    out = tile_base(c(extra_top), c("grassDark"), c("white"), 0.35)
    out += mowed_stripes()
    return out


def tile_open():
    body = ground_tile()
    body += [tuft(22, 100, 0.6, c("grass")), tuft(100, 28, 0.55, c("grass")), tuft(96, 104, 0.5, c("grass"))]
    svg("tiles/tile_open", T, T, body)


def splat(cx, cy, r, lobes, fill, rot=0):
    """A lumpy clod: a ring of round lobes around a filled centre."""
    out = [circle(cx, cy, r * 0.78, fill=fill)]
    for i in range(lobes):
        a = math.radians(rot + i * 360 / lobes)
        rr = r * (0.34 if i % 2 else 0.26)
        d = r * (0.7 if i % 2 else 0.82)
        out.append(circle(cx + d * math.cos(a), cy + d * math.sin(a), rr, fill=fill))
    return out


def miss_mark():
    """Nothing here: a clod of turned soil with a cross over it, plain to see on the grass."""
    out = [ellipse(60, 66, 40, 30, fill=c("grassDeep"), op=0.35)]
    out += splat(60, 60, 36, 10, c("soilDark"), 8)
    out += splat(60, 58, 30, 10, c("soil"), 8)
    out += [circle(18, 30, 5.5, fill=c("soilDark")), circle(102, 34, 5, fill=c("soilDark")),
            circle(98, 98, 4.5, fill=c("soilDark")), circle(22, 94, 4, fill=c("soilDark"))]
    for a, b in (((38, 36), (82, 80)), ((82, 36), (38, 80))):
        out.append(line(a[0], a[1], b[0], b[1], c("ink"), 19))
    for a, b in (((38, 36), (82, 80)), ((82, 36), (38, 80))):
        out.append(line(a[0], a[1], b[0], b[1], c("cream"), 11))
    return out


def tile_miss():
    # The Miss ground lies under the own sheep and under every found sheep: open ground, no mark.
    svg("tiles/tile_miss", T, T, ground_tile())
    svg("tiles/mark_miss", T, T, miss_mark())


def found_sheep(emotion, cx=60, cy=62, s=0.8):
    """A found sheep drawn into a mark: the whole sheep, scaled about the tile centre."""
    return group(sheep_figure(emotion, extras=False),
                 transform=f"translate({n(cx - 60 * s)} {n(cy - 62 * s)}) scale({n(s)})")


def hit_burst(cx, cy, r_out, r_in, col, dark):
    return [poly(star_points(cx, cy, r_out + 4, r_in + 4, 10), fill=dark),
            poly(star_points(cx, cy, r_out, r_in, 10), fill=col),
            circle(cx, cy, r_in - 4, fill=c("cream")),
            circle(cx, cy, r_in - 4, stroke=dark, sw=3)]


def hit_player_mark():
    """One of the own sheep found by the opponent: it stands in a red burst, sad."""
    return hit_burst(60, 60, 52, 38, c("hit"), c("hitDark")) + found_sheep("sad", 60, 60, 0.78)


def hit_opponent_mark():
    """Under a found opponent's sheep, which stays on its tile: the burst shows round it."""
    return hit_burst(60, 60, 52, 38, c("hit"), c("hitDark"))


def tile_hits():
    svg("tiles/tile_hit_player", T, T, ground_tile() + hit_player_mark())
    svg("tiles/mark_hit_player", T, T, hit_player_mark())
    grass = tile_base(c("grass"), c("grassDeep"), c("grassLight")) + grass_tufts(c("grassDark"))
    svg("tiles/tile_hit_opponent", T, T, grass + hit_opponent_mark() + found_sheep("aware", 60, 58, 0.88))
    svg("tiles/mark_hit_opponent", T, T, hit_opponent_mark())


def revealed_mark(side, side_dark, emotion):
    """A whole formation found: each of its sheep on a plate in the colour of the field's side."""
    out = [rect(4, 8, 112, 109, 20, fill=c(side_dark)),
           rect(4, 4, 112, 106, 20, fill=c(side)),
           rect(14, 10, 92, 12, 6, fill=c("white"), op=0.3),
           rect(13, 13, 94, 88, 14, fill=c("cream")),
           rect(13, 13, 94, 88, 14, fill=c(side), op=0.3)]
    return out + found_sheep(emotion, 60, 60, 0.8)


def tile_revealed(side, side_dark):
    emotion = "sad" if side == "player" else "scared"
    svg(f"tiles/tile_revealed_{side}", T, T, ground_tile() + revealed_mark(side, side_dark, emotion))
    svg(f"tiles/mark_revealed_{side}", T, T, revealed_mark(side, side_dark, emotion))


def fence_piece(x0, x1, y_top, post_h=56):
    """Two posts and two rails, drawn over a tile or alone."""
    out = []
    for y in (y_top + 14, y_top + 34):
        out += [rect(x0, y + 2, x1 - x0, 11, 4, fill=c("woodDark")),
                rect(x0, y, x1 - x0, 10, 4, fill=c("wood")),
                rect(x0 + 4, y + 2, x1 - x0 - 8, 2.5, 1.2, fill=c("cream"), op=0.35)]
    for px in (x0 + 6, x1 - 22):
        out += [rect(px, y_top + 2, 16, post_h, 5, fill=c("woodDark")),
                rect(px, y_top, 16, post_h - 3, 5, fill=c("wood")),
                poly([(px, y_top + 6), (px + 8, y_top - 4), (px + 16, y_top + 6)], fill=c("wood")),
                rect(px + 3, y_top + 4, 3, post_h - 12, 1.5, fill=c("cream"), op=0.35)]
    return out


def tile_fence():
    body = tile_base(c("grassDark"), c("grassDeep"), c("grass"), 0.5)
    body += [tuft(22, 100, 0.7, c("grassDeep"), 0.7), tuft(98, 100, 0.7, c("grassDeep"), 0.7)]
    body += [ellipse(60, 92, 48, 7, fill=c("grassDeep"), op=0.5)]
    body += fence_piece(8, 112, 34)
    svg("tiles/tile_fence", T, T, body)
    svg("tiles/mark_fence", T, T, [ellipse(60, 92, 48, 7, fill=c("grassDeep"), op=0.5)] + fence_piece(8, 112, 34))


def tile_water():
    defs = lin_grad("g_water", c("water"), c("waterDeep"))
    body = tile_base(c("grass"), c("grassDeep"), c("grassLight"))
    body += [rect(12, 12, 96, 90, 30, fill=c("waterDeep")),
             rect(14, 14, 92, 84, 28, fill="url(#g_water)"),
             stroke_path("M28 44 Q38 38 48 44 T68 44", c("waterLight"), 4, 0.9),
             stroke_path("M54 70 Q64 64 74 70 T94 70", c("waterLight"), 4, 0.8),
             stroke_path("M26 84 Q34 80 42 84", c("waterLight"), 3, 0.6),
             ellipse(84, 34, 12, 8, fill=c("grass")),
             path("M84 34 L96 30 L94 38 Z", fill=c("waterDeep")),
             circle(36, 62, 3, fill=c("skyLight"), op=0.8)]
    svg("tiles/tile_water", T, T, body, defs)


def boulder(cx, cy, s):
    pts = [(-38, 18), (-34, -8), (-18, -28), (6, -32), (28, -20), (38, 2), (34, 20)]
    pts = [(cx + x * s, cy + y * s) for x, y in pts]
    top = [(cx - 30 * s, cy - 6 * s), (cx - 16 * s, cy - 24 * s), (cx + 4 * s, cy - 27 * s), (cx + 22 * s, cy - 16 * s),
           (cx + 8 * s, cy - 10 * s), (cx - 14 * s, cy - 4 * s)]
    return [ellipse(cx, cy + 20 * s, 42 * s, 9 * s, fill=c("grassDeep"), op=0.55),
            poly(pts, fill=c("stoneDark")),
            poly([(x, y - 4 * s) for x, y in pts[:-1]] + [(cx + 30 * s, cy + 12 * s)], fill=c("stone")),
            poly(top, fill=c("stoneLight")),
            stroke_path(f"M{n(cx + 6 * s)} {n(cy + 2 * s)} L{n(cx + 16 * s)} {n(cy + 10 * s)}", c("stoneDark"), 3 * s)]


def tile_rock():
    body = tile_base(c("grass"), c("grassDeep"), c("grassLight"))
    body += [tuft(20, 40, 0.7, c("grassDark")), tuft(100, 38, 0.6, c("grassDark"))]
    body += boulder(58, 66, 1.15)
    body += [circle(96, 96, 6, fill=c("stoneDark")), circle(95, 94, 5, fill=c("stone")),
             tuft(26, 104, 0.6, c("grassDark"))]
    svg("tiles/tile_rock", T, T, body)


def selection_frames():
    body = [rect(4, 4, 112, 106, 20, fill=c("orange"), op=0.22),
            rect(5, 5, 110, 104, 19, stroke=c("orangeDark"), sw=8),
            rect(5, 5, 110, 104, 19, stroke=c("orange"), sw=5),
            rect(12, 12, 96, 90, 13, stroke=c("cream"), sw=2.5, op=0.9)]
    for x, y in [(20, 20), (100, 20), (20, 94), (100, 94)]:
        body.append(poly(star_points(x, y, 7, 2.5, 4), fill=c("cream")))
    svg("tiles/selection_boosted", T, T, body)
    body = [rect(4, 4, 112, 106, 20, fill=c("stoneDark"), op=0.4),
            rect(5, 5, 110, 104, 19, stroke=c("stoneDark"), sw=7),
            rect(5, 5, 110, 104, 19, stroke=c("stoneLight"), sw=3),
            circle(60, 57, 26, stroke=c("hitDark"), sw=9),
            line(42, 75, 78, 39, c("hitDark"), 9, cap="butt"),
            circle(60, 57, 26, stroke=c("hit"), sw=4),
            line(43, 74, 77, 40, c("hit"), 4, cap="butt")]
    svg("tiles/selection_blocked", T, T, body)


def tile_highlight():
    body = [rect(12 - i * 3, 12 - i * 3, 116 + i * 6, 110 + i * 6, 22 + i * 3, stroke=c("gold"), sw=4, op=0.35 - i * 0.08)
            for i in range(1, 4)]
    body += [rect(12, 12, 116, 110, 22, stroke=c("gold"), sw=6),
            rect(12, 12, 116, 110, 22, stroke=c("white"), sw=2)]
    svg("tiles/tile_highlight", 140, 140, body)


# ---------------------------------------------------------------- sheep

def sheep_body(cx=60, cy=74):
    out = [ellipse(cx, 110, 40, 7, fill=c("brownDark"), op=0.25)]
    for lx in (cx - 24, cx - 10, cx + 10, cx + 24):
        out.append(rect(lx - 5, cy + 14, 10, 22, 5, fill=c("ink")))
    out += wool_cloud(cx, cy, 36, 20, 11, 13, c("wool"), c("brown"), 3)
    out += [circle(cx - 26, cy + 6, 6, fill=c("creamDark"), op=0.6), circle(cx + 28, cy + 2, 5, fill=c("creamDark"), op=0.6)]
    return out


def sheep_head_back(cx, cy, ear_angle=25):
    """Ears and the fleece cap behind the face."""
    out = []
    for side in (-1, 1):
        out += group([ellipse(0, 0, 15, 7.5, fill=c("brown")), ellipse(0, 0, 12.5, 5, fill=c("sheepFaceShade")),
                      ellipse(2 * side, 0, 7, 2.8, fill=c("blush"), op=0.7)],
                     transform=f"translate({n(cx + side * 30)} {n(cy - 2)}) rotate({n(side * ear_angle)})")
    return out


def sheep_face(cx, cy):
    return [ellipse(cx, cy, 27, 28, fill=c("brown")),
            ellipse(cx, cy, 24.5, 25.5, fill=c("sheepFace")),
            ellipse(cx, cy + 14, 15, 9, fill=c("sheepFaceShade"), op=0.55)]


def sheep_cap(cx, cy):
    spots = [(cx - 16, cy - 22, 9), (cx - 5, cy - 28, 10), (cx + 8, cy - 27, 10), (cx + 18, cy - 20, 8)]
    out = [circle(x, y, r + 1.5, fill=c("brown")) for x, y, r in spots]
    out += [circle(x, y, r - 1.5, fill=c("wool")) for x, y, r in spots]
    return out


def eye_open(x, y, r=8, pupil=4.5, px=0, py=0.5, shine=True):
    out = [circle(x, y, r, fill=c("white")), circle(x, y, r, stroke=c("ink"), sw=1.8),
           circle(x + px, y + py, pupil, fill=c("ink"))]
    if shine:
        out.append(circle(x + px + pupil * 0.35, y + py - pupil * 0.4, pupil * 0.35, fill=c("white")))
    return out


def nostrils(cx, cy):
    return [ellipse(cx - 5, cy, 2.2, 1.6, fill=c("ink"), op=0.7), ellipse(cx + 5, cy, 2.2, 1.6, fill=c("ink"), op=0.7)]


def blush(cx, cy, col="blush", op=0.55):
    return [ellipse(cx - 17, cy, 6, 3.5, fill=c(col), op=op), ellipse(cx + 17, cy, 6, 3.5, fill=c(col), op=op)]


def emotion_face(emotion, cx, cy):
    """Eyes, brows, mouth and extras; the face centre is (cx, cy)."""
    ex, ey = 10.5, cy - 4
    L, R = cx - ex, cx + ex
    ink = c("ink")
    out = []
    if emotion == "safe":  # chewing, eyes closed in content
        out += [stroke_path(f"M{n(L - 7)} {n(ey)} Q{n(L)} {n(ey + 6)} {n(L + 7)} {n(ey)}", ink, 3.2),
                stroke_path(f"M{n(R - 7)} {n(ey)} Q{n(R)} {n(ey + 6)} {n(R + 7)} {n(ey)}", ink, 3.2)]
        out += blush(cx, cy + 6)
        out += nostrils(cx, cy + 9)
        out += [ellipse(cx, cy + 17, 7, 4.5, fill=c("brownDark")),
                stroke_path(f"M{n(cx + 3)} {n(cy + 17)} L{n(cx + 20)} {n(cy + 8)}", c("grassDark"), 4.5),
                stroke_path(f"M{n(cx + 3)} {n(cy + 17)} L{n(cx + 18)} {n(cy + 20)}", c("grass"), 4)]
    elif emotion == "aware":  # idle, looking about
        out += eye_open(L, ey, 7.5, 4.5, 1.5, 0.5) + eye_open(R, ey, 7.5, 4.5, 1.5, 0.5)
        out += blush(cx, cy + 7, op=0.4)
        out += nostrils(cx, cy + 9)
        out += [stroke_path(f"M{n(cx - 7)} {n(cy + 16)} Q{n(cx)} {n(cy + 20)} {n(cx + 7)} {n(cy + 16)}", ink, 2.8)]
    elif emotion == "surprised":
        out += [stroke_path(f"M{n(L - 7)} {n(ey - 14)} Q{n(L)} {n(ey - 20)} {n(L + 6)} {n(ey - 14)}", ink, 3),
                stroke_path(f"M{n(R - 6)} {n(ey - 14)} Q{n(R)} {n(ey - 20)} {n(R + 7)} {n(ey - 14)}", ink, 3)]
        out += eye_open(L, ey - 1, 9.5, 3.2, 0, 0) + eye_open(R, ey - 1, 9.5, 3.2, 0, 0)
        out += nostrils(cx, cy + 9)
        out += [ellipse(cx, cy + 18, 5.5, 7, fill=ink), ellipse(cx, cy + 20, 3, 3, fill=c("blush"))]
    elif emotion == "happy":
        out += [stroke_path(f"M{n(L - 7)} {n(ey + 3)} Q{n(L)} {n(ey - 8)} {n(L + 7)} {n(ey + 3)}", ink, 3.6),
                stroke_path(f"M{n(R - 7)} {n(ey + 3)} Q{n(R)} {n(ey - 8)} {n(R + 7)} {n(ey + 3)}", ink, 3.6)]
        out += blush(cx, cy + 6, op=0.8)
        out += nostrils(cx, cy + 8)
        out += [path(f"M{n(cx - 11)} {n(cy + 13)} Q{n(cx)} {n(cy + 15)} {n(cx + 11)} {n(cy + 13)} "
                     f"Q{n(cx + 9)} {n(cy + 26)} {n(cx)} {n(cy + 26)} Q{n(cx - 9)} {n(cy + 26)} {n(cx - 11)} {n(cy + 13)} Z",
                     fill=ink),
                ellipse(cx, cy + 22, 5, 3, fill=c("blush"))]
    elif emotion == "scared":
        # the brow turns pale blue with fright
        out += [path(f"M{n(cx - 24.5)} {n(cy - 1)} A24.5 25.5 0 0 1 {n(cx + 24.5)} {n(cy - 1)} Z", fill=c("waterLight"), op=0.6)]
        out += [stroke_path(f"M{n(L - 7)} {n(ey - 10)} L{n(L + 6)} {n(ey - 16)}", ink, 3),
                stroke_path(f"M{n(R + 7)} {n(ey - 10)} L{n(R - 6)} {n(ey - 16)}", ink, 3)]
        out += eye_open(L, ey, 9, 2.6, 0, 1.5, shine=False) + eye_open(R, ey, 9, 2.6, 0, 1.5, shine=False)
        out += nostrils(cx, cy + 9)
        out += [stroke_path(f"M{n(cx - 10)} {n(cy + 19)} L{n(cx - 5)} {n(cy + 15)} L{n(cx)} {n(cy + 19)} "
                            f"L{n(cx + 5)} {n(cy + 15)} L{n(cx + 10)} {n(cy + 19)}", ink, 2.8),
                # sweat drop on the brow
                path(f"M{n(cx + 24)} {n(cy - 22)} Q{n(cx + 31)} {n(cy - 11)} {n(cx + 28)} {n(cy - 7)} "
                     f"Q{n(cx + 24)} {n(cy - 4)} {n(cx + 21)} {n(cy - 8)} Q{n(cx + 19)} {n(cy - 12)} {n(cx + 24)} {n(cy - 22)} Z",
                     fill=c("skyLight"), stroke=c("water"), sw=2)]
    elif emotion == "sad":
        out += [stroke_path(f"M{n(L - 7)} {n(ey - 8)} L{n(L + 6)} {n(ey - 13)}", ink, 3),
                stroke_path(f"M{n(R + 7)} {n(ey - 8)} L{n(R - 6)} {n(ey - 13)}", ink, 3)]
        for x in (L, R):
            out += [circle(x, ey + 1, 7, fill=c("white")), circle(x, ey + 1, 7, stroke=ink, sw=1.8),
                    circle(x, ey + 3.5, 4, fill=ink),
                    path(f"M{n(x - 8)} {n(ey - 1)} L{n(x + 8)} {n(ey - 1)} L{n(x + 8)} {n(ey - 8)} L{n(x - 8)} {n(ey - 8)} Z",
                         fill=c("sheepFace")),
                    stroke_path(f"M{n(x - 7.5)} {n(ey - 1)} L{n(x + 7.5)} {n(ey - 1)}", ink, 2.6)]
        out += nostrils(cx, cy + 9)
        out += [stroke_path(f"M{n(cx - 8)} {n(cy + 21)} Q{n(cx)} {n(cy + 14)} {n(cx + 8)} {n(cy + 21)}", ink, 3),
                path(f"M{n(L - 2)} {n(ey + 8)} Q{n(L - 7)} {n(ey + 18)} {n(L - 4)} {n(ey + 21)} "
                     f"Q{n(L)} {n(ey + 23)} {n(L + 1)} {n(ey + 18)} Q{n(L + 1)} {n(ey + 14)} {n(L - 2)} {n(ey + 8)} Z",
                     fill=c("skyLight"), stroke=c("water"), sw=1.8)]
    elif emotion == "angry":
        out += blush(cx, cy + 5, "hit", 0.75)
        out += eye_open(L, ey + 1, 7.5, 4.5, 1, 1, shine=False) + eye_open(R, ey + 1, 7.5, 4.5, -1, 1, shine=False)
        out += [path(f"M{n(L - 10)} {n(ey - 10)} L{n(L + 8)} {n(ey - 2)} L{n(L + 8)} {n(ey - 6)} L{n(L - 9)} {n(ey - 15)} Z",
                     fill=ink),
                path(f"M{n(R + 10)} {n(ey - 10)} L{n(R - 8)} {n(ey - 2)} L{n(R - 8)} {n(ey - 6)} L{n(R + 9)} {n(ey - 15)} Z",
                     fill=ink)]
        out += nostrils(cx, cy + 9)
        out += [rect(cx - 10, cy + 14, 20, 9, 3, fill=c("white"), stroke=ink, sw=2.5),
                line(cx - 9, cy + 18.5, cx + 9, cy + 18.5, ink, 1.6),
                line(cx, cy + 14.5, cx, cy + 22.5, ink, 1.6)]
    return out


def emotion_extras(emotion, cx, cy):
    """Signs around the head that read at phone size."""
    out = []
    if emotion == "surprised":  # exclamation mark
        out += [rect(98, 4, 12, 26, 6, fill=c("orangeDark")), rect(99, 5, 10, 24, 5, fill=c("orange")),
                circle(104, 37, 6, fill=c("orangeDark")), circle(104, 36.5, 5, fill=c("orange"))]
    elif emotion == "happy":
        out += [poly(star_points(104, 18, 10, 4, 4), fill=c("gold")),
                poly(star_points(16, 26, 7, 3, 4), fill=c("gold"))]
    elif emotion == "scared":  # trembling marks
        out += [stroke_path("M8 40 L14 46 L8 52", c("brown"), 3), stroke_path("M112 40 L106 46 L112 52", c("brown"), 3)]
    elif emotion == "sad":  # little rain cloud
        out += [circle(96, 14, 8, fill=c("stoneLight")), circle(106, 12, 10, fill=c("stoneLight")),
                circle(114, 17, 6, fill=c("stoneLight")), rect(92, 14, 26, 10, 5, fill=c("stoneLight")),
                line(98, 30, 96, 36, c("water"), 2.5), line(108, 30, 106, 36, c("water"), 2.5)]
    elif emotion == "angry":  # anger mark and steam
        mark = []
        for a in (0, 90, 180, 270):
            mark.append(group([path("M3 -3 Q8 -4 9 -10 M3 3 Q8 4 9 10", stroke=c("hitDark"), sw=3.5)],
                              transform=f"rotate({a})"))
        for m in mark:
            out += group(m, transform="translate(102 18)")
        out += [circle(14, 22, 7, fill=c("white"), op=0.9), circle(8, 14, 5, fill=c("white"), op=0.8),
                circle(20, 12, 4, fill=c("white"), op=0.7)]
    return out


EMOTIONS = ["safe", "aware", "surprised", "happy", "scared", "sad", "angry"]


def sheep_figure(emotion, extras=True):
    """A standing sheep in a 120 x 120 box, feet near y 110."""
    cx, cy = 60, 50
    body = sheep_body(60, 76)
    body += sheep_head_back(cx, cy, {"sad": 40, "scared": 50, "surprised": 5, "angry": 10}.get(emotion, 20))
    body += sheep_face(cx, cy)
    body += sheep_cap(cx, cy)
    body += emotion_face(emotion, cx, cy)
    if extras:
        body += emotion_extras(emotion, cx, cy)
    return body


def sheep_emotion(emotion):
    svg(f"sheep/emotion_{emotion}", T, T, sheep_figure(emotion))


def sheep_partly_visible():
    cx, cy = 60, 56
    body = [ellipse(60, 96, 46, 14, fill=c("grassDeep"), op=0.6)]
    body += wool_cloud(60, 84, 34, 10, 9, 12, c("wool"), c("brown"), 3)
    body += sheep_head_back(cx, cy, 30)
    body += sheep_face(cx, cy)
    body += sheep_cap(cx, cy)
    body += emotion_face("surprised", cx, cy)
    # grass in front: the sheep is only half out of the meadow
    body += [path("M6 118 L6 96 Q20 86 34 96 Q46 84 60 96 Q74 84 86 96 Q100 86 114 96 L114 118 Z", fill=c("grassDark")),
             path("M6 118 L6 100 Q20 92 34 100 Q46 90 60 100 Q74 90 86 100 Q100 92 114 100 L114 118 Z", fill=c("grass"))]
    body += [tuft(16, 106, 0.9, c("grassLight")), tuft(46, 110, 1.0, c("grassDark")), tuft(78, 108, 0.9, c("grassLight")),
             tuft(104, 110, 0.9, c("grassDark"))]
    svg("sheep/partly_visible", T, T, body)


def sheep_running():
    """Side view, running to the left, for the run off the field."""
    W = 150
    body = [ellipse(78, 112, 46, 6, fill=c("brownDark"), op=0.22)]
    # motion lines and dust behind
    body += [line(118, 50, 146, 50, c("cream"), 4, 0.9), line(124, 64, 148, 64, c("cream"), 4, 0.7),
             line(118, 78, 140, 78, c("cream"), 4, 0.5),
             circle(132, 100, 8, fill=c("soil"), op=0.6), circle(144, 94, 5, fill=c("soil"), op=0.45)]
    # legs stretched in a gallop
    for x, y, a in [(52, 84, 40), (66, 86, 20), (94, 86, -25), (108, 84, -45)]:
        body += group([rect(-5, 0, 10, 26, 5, fill=c("ink"))], transform=f"translate({x} {y}) rotate({a})")
    body += wool_cloud(82, 66, 34, 18, 10, 13, c("wool"), c("brown"), 3)
    body += [circle(116, 58, 7, fill=c("wool"), stroke=c("brown"), sw=3)]
    # head in profile, snout to the left; the ear flops back in the wind
    head = [ellipse(0, 0, 22, 17, fill=c("brown")), ellipse(0, 0, 19.5, 14.5, fill=c("sheepFace")),
            ellipse(-11, 5, 9, 8, fill=c("sheepFaceShade"), op=0.6),
            ellipse(-18, 1, 1.9, 1.5, fill=c("ink"), op=0.8),
            stroke_path("M-18 10 Q-13 8 -8 11", c("ink"), 2.4),
            stroke_path("M-9 -12 L3 -15", c("ink"), 2.6)]
    head += eye_open(-2, -4, 6.5, 3.2, -2, 0)
    body += group(head, transform="translate(36 54) rotate(-10)")
    body += group([ellipse(0, 0, 13, 5.5, fill=c("brown")), ellipse(0, 0, 10.5, 3.5, fill=c("sheepFaceShade"))],
                  transform="translate(58 44) rotate(22)")
    body += [circle(46, 38, 8, fill=c("wool"), stroke=c("brown"), sw=2.5), circle(37, 37, 7, fill=c("wool"), stroke=c("brown"), sw=2.5)]
    # sweat drop flying back
    body += [path("M62 24 Q70 18 74 22 Q76 28 70 29 Q64 29 62 24 Z", fill=c("skyLight"), stroke=c("water"), sw=1.8)]
    svg("sheep/running", W, T, body)


def sheep_shadow():
    svg("sheep/shadow", T, 40, [ellipse(60, 20, 50, 14, fill=c("brownDark"), op=0.3)])


def sheep_counter_icon():
    """Small head used on the top bar counters."""
    cx, cy = 32, 34
    body = []
    for side in (-1, 1):
        body += group([ellipse(0, 0, 9, 4.5, fill=c("brown")), ellipse(0, 0, 7, 3, fill=c("sheepFaceShade"))],
                      transform=f"translate({cx + side * 17} {cy - 2}) rotate({side * 20})")
    body += [ellipse(cx, cy, 16, 17, fill=c("brown")), ellipse(cx, cy, 14, 15, fill=c("sheepFace"))]
    spots = [(cx - 10, cy - 13, 6), (cx - 2, cy - 17, 6.5), (cx + 7, cy - 16, 6.5), (cx + 12, cy - 11, 5)]
    body += [circle(x, y, r + 1.2, fill=c("brown")) for x, y, r in spots]
    body += [circle(x, y, r - 1, fill=c("wool")) for x, y, r in spots]
    body += [circle(cx - 6, cy - 1, 3, fill=c("ink")), circle(cx + 6, cy - 1, 3, fill=c("ink")),
             stroke_path(f"M{cx - 4} {cy + 8} Q{cx} {cy + 11} {cx + 4} {cy + 8}", c("ink"), 2)]
    svg("match/sheep_counter_icon", 64, 64, body)


# ---------------------------------------------------------------- boosters

def badge(accent, accent_dark):
    defs = lin_grad("g_badge", accent, accent_dark)
    body = [circle(80, 84, 72, fill=c("brownDark"), op=0.35),
            circle(80, 80, 72, fill=c("brown")),
            circle(80, 80, 65, fill="url(#g_badge)"),
            path("M28 62 A56 56 0 0 1 132 62 Q80 44 28 62 Z", fill=c("white"), op=0.3)]
    return defs, body


def shears(open_deg=22, scale=1.0, cx=80, cy=84):
    """Hedge shears: two blades about a bolt, wooden handles below."""
    out = []
    for side in (-1, 1):
        a = side * open_deg
        blade = [poly([(-6, 0), (-5, -54), (0, -66), (6, -52), (6, 0)], fill=c("steelDark")),
                 poly([(-4, -2), (-3.5, -52), (0, -62), (2, -52), (2, -2)], fill=c("steel")),
                 poly([(-2.5, -6), (-2, -50), (0, -58), (0, -6)], fill=c("steelLight")),
                 rect(-7, 4, 14, 44, 7, fill=c("woodDark")),
                 rect(-6, 4, 12, 42, 6, fill=c("wood")),
                 rect(-3, 8, 3, 34, 1.5, fill=c("cream"), op=0.4),
                 rect(-8, 0, 16, 8, 3, fill=c("stoneDark"))]
        out += group(blade, transform=f"translate({cx} {cy}) scale({n(scale)}) rotate({a})")
    out += [circle(cx, cy, 6 * scale, fill=c("stoneDark")), circle(cx, cy, 3.5 * scale, fill=c("steelLight"))]
    return out


def saw_blade(cx, cy, r, teeth=10):
    pts = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        a1 = a0 + 2 * math.pi / teeth * 0.62
        pts.append((cx + r * 0.8 * math.cos(a0), cy + r * 0.8 * math.sin(a0)))
        pts.append((cx + r * math.cos(a1), cy + r * math.sin(a1)))
    return [poly(pts, fill=c("steelDark")),
            poly([(cx + (x - cx) * 0.93, cy + (y - cy) * 0.93) for x, y in pts], fill=c("steel")),
            circle(cx, cy, r * 0.55, fill=c("steelLight")),
            circle(cx, cy, r * 0.55, stroke=c("steelDark"), sw=max(2, r * 0.05)),
            circle(cx, cy, r * 0.22, fill=c("orange")),
            circle(cx, cy, r * 0.22, stroke=c("orangeDark"), sw=max(2, r * 0.05)),
            circle(cx, cy, r * 0.08, fill=c("brownDark"))]


def spin_arcs(cx, cy, r, col, sw, op):
    out = []
    for a in (20, 140, 260):
        a0, a1 = math.radians(a), math.radians(a + 70)
        out.append(stroke_path(f"M{n(cx + r * math.cos(a0))} {n(cy + r * math.sin(a0))} "
                               f"A{n(r)} {n(r)} 0 0 1 {n(cx + r * math.cos(a1))} {n(cy + r * math.sin(a1))}", col, sw, op))
    return out


def mower_side(x, y, s):
    """Push mower seen from the side, facing right."""
    g = [stroke_path("M-34 -8 L-62 -58", c("brownDark"), 7),
         stroke_path("M-34 -8 L-62 -58", c("stoneDark"), 4),
         rect(-72, -66, 22, 9, 4.5, fill=c("brownDark")),
         path("M-40 10 Q-40 -16 -8 -18 L26 -18 Q40 -18 40 -2 L40 10 Z", fill=c("opponentDark")),
         path("M-37 8 Q-37 -13 -8 -15 L25 -15 Q37 -15 37 -2 L37 8 Z", fill=c("opponent")),
         rect(-26, -13, 36, 5, 2.5, fill=c("white"), op=0.45),
         rect(-4, -26, 18, 10, 3, fill=c("stoneDark")),
         rect(-44, 6, 88, 8, 4, fill=c("stoneDark")),
         circle(-28, 18, 12, fill=c("ink")), circle(-28, 18, 5, fill=c("stone")),
         circle(28, 18, 12, fill=c("ink")), circle(28, 18, 5, fill=c("stone"))]
    return group(g, transform=f"translate({n(x)} {n(y)}) scale({n(s)})")


def clippings(spots, big=False):
    out = []
    for i, (x, y, a) in enumerate(spots):
        col = c("grassLight") if i % 2 else c("grass")
        w, h = (5, 16) if big else (4, 11)
        out += group([rect(-w / 2, -h / 2, w, h, w / 2, fill=col)], transform=f"translate({n(x)} {n(y)}) rotate({a})")
    return out


def booster_logos():
    defs, body = badge(c("grassLight"), c("grassDark"))
    body += [ellipse(80, 124, 40, 8, fill=c("grassDeep"), op=0.4)]
    body += shears(24, 0.95, 80, 86)
    body += clippings([(38, 46, -30), (122, 50, 40), (46, 118, 20), (118, 112, -50)])
    svg("boosters/trimmer_strike_logo", 160, 160, body, defs)

    defs, body = badge(c("skyDeep"), c("water"))
    body += spin_arcs(80, 80, 54, c("white"), 6, 0.8)
    body += saw_blade(80, 80, 40, 10)
    svg("boosters/blade_runner_logo", 160, 160, body, defs)

    defs, body = badge(c("orange"), c("orangeDark"))
    body += [ellipse(84, 122, 44, 7, fill=c("brownDark"), op=0.35)]
    body += mower_side(92, 98, 0.95)
    body += clippings([(136, 86, 30), (128, 70, -40), (142, 104, 70)])
    body += [line(20, 104, 34, 104, c("cream"), 4, 0.9), line(14, 90, 30, 90, c("cream"), 4, 0.7)]
    svg("boosters/mowmentum_logo", 160, 160, body, defs)


def mini_grid(cells, lit, arrow=None):
    """Usage pictures: a cream card with a mini field; lit cells are the booster's shape."""
    cols, rows = cells
    s = 30
    gw, gh = cols * s, rows * s
    x0, y0 = (160 - gw) / 2, (160 - gh) / 2 + 2
    body = [rect(4, 8, 152, 150, 26, fill=c("brownDark"), op=0.35),
            rect(4, 4, 152, 150, 26, fill=c("brown")),
            rect(10, 10, 140, 138, 20, fill=c("cream"))]
    for r in range(rows):
        for col in range(cols):
            x, y = x0 + col * s, y0 + r * s
            on = (col, r) in lit
            body.append(rect(x + 2, y + 3, s - 4, s - 4, 6, fill=c("orangeDark") if on else c("grassDeep")))
            body.append(rect(x + 2, y + 2, s - 4, s - 5, 6, fill=c("orange") if on else c("grass")))
            if on:
                body.append(rect(x + 6, y + 5, s - 12, 4, 2, fill=c("cream"), op=0.7))
    if arrow:
        ax = arrow
        body += [line(ax, y0 + gh - 8, ax, y0 + 14, c("cream"), 5),
                 poly([(ax - 9, y0 + 18), (ax, y0 + 5), (ax + 9, y0 + 18)], fill=c("cream"))]
    return body


def booster_usages():
    body = mini_grid((4, 4), {(1, 1), (2, 1)})
    body += [line(40, 82, 120, 52, c("white"), 5), line(40, 82, 120, 52, c("hitDark"), 2.5)]
    svg("boosters/trimmer_strike_usage", 160, 160, body)
    body = mini_grid((4, 4), {(1, 1), (2, 1), (1, 2), (2, 2)})
    body += [circle(80, 81, 12, fill=c("steel"), stroke=c("steelDark"), sw=3), circle(80, 81, 4, fill=c("orange"))]
    svg("boosters/blade_runner_usage", 160, 160, body)
    body = mini_grid((4, 4), {(1, 0), (1, 1), (1, 2), (1, 3)}, arrow=65)
    svg("boosters/mowmentum_usage", 160, 160, body)


def booster_effects():
    # one open pair of shears at a tile ("Cut", "Cut2")
    body = [circle(80, 80, 64, fill=c("cream"), op=0.35)]
    body += shears(38, 1.05, 80, 92)
    svg("boosters/trimmer_strike_cut", 160, 160, body)

    # the slash a cut leaves over the tile
    body = [path("M6 92 Q80 30 154 20 Q96 46 14 100 Z", fill=c("white")),
            path("M18 90 Q80 44 140 28 Q90 52 24 94 Z", fill=c("cream")),
            path("M40 82 Q86 52 124 38", stroke=c("orange"), sw=3, op=0.8)]
    svg("boosters/cut_slash", 160, 120, body)

    # the blade that spins over a two-by-two square ("Cutting")
    body = [circle(120, 120, 112, fill=c("cream"), op=0.25)]
    body += spin_arcs(120, 120, 100, c("white"), 10, 0.85)
    body += spin_arcs(120, 120, 84, c("skyLight"), 6, 0.7)
    body += saw_blade(120, 120, 72, 12)
    svg("boosters/blade_runner_spin", 240, 240, body)

    # the mower that climbs a column ("IdleMoving"), seen from above, facing up
    body = [ellipse(70, 150, 48, 16, fill=c("mowed"), op=0.8)]
    body += clippings([(30, 150, -30), (110, 150, 30), (46, 164, 10), (94, 164, -15), (70, 172, 80),
                       (22, 136, 60), (118, 136, -60)], big=True)
    body += [rect(38, 124, 8, 40, 4, fill=c("stoneDark")), rect(94, 124, 8, 40, 4, fill=c("stoneDark")),
             rect(36, 158, 68, 9, 4.5, fill=c("brownDark")),
             rect(14, 22, 20, 34, 8, fill=c("ink")), rect(106, 22, 20, 34, 8, fill=c("ink")),
             rect(14, 94, 20, 34, 8, fill=c("ink")), rect(106, 94, 20, 34, 8, fill=c("ink")),
             rect(24, 12, 92, 122, 26, fill=c("opponentDark")),
             rect(27, 14, 86, 116, 23, fill=c("opponent")),
             rect(36, 22, 68, 12, 6, fill=c("white"), op=0.4),
             circle(70, 74, 26, fill=c("opponentDark")),
             circle(70, 74, 22, fill=c("stoneDark")),
             circle(70, 74, 14, fill=c("stone")),
             circle(70, 74, 5, fill=c("steelLight")),
             rect(62, 112, 16, 12, 3, fill=c("stoneDark"))]
    svg("boosters/mowmentum_mower", 140, 180, body)

    # shapes that follow the finger while a booster is dragged
    def cells(cols, rows):
        out = [rect(2, 2, cols * T - 4, rows * T - 4, 24, fill=c("orange"), op=0.28)]
        for r in range(rows):
            for col in range(cols):
                out.append(rect(col * T + 8, r * T + 8, T - 16, T - 16, 16, stroke=c("cream"), sw=3,
                                op=0.9, extra=' stroke-dasharray="10 8"'))
        out += [rect(3, 3, cols * T - 6, rows * T - 6, 23, stroke=c("orangeDark"), sw=7),
                rect(3, 3, cols * T - 6, rows * T - 6, 23, stroke=c("orange"), sw=4)]
        return out
    svg("boosters/shape_two_in_row", 2 * T, T, cells(2, 1))
    svg("boosters/shape_quad_square", 2 * T, 2 * T, cells(2, 2))
    svg("boosters/shape_vertical_line", T, 3 * T, cells(1, 3))
    slice_json("boosters/shape_vertical_line", 0, 0, 60, 60)


# ---------------------------------------------------------------- effects

def effects():
    body = []
    for x, y, r in [(60, 70, 22), (38, 78, 16), (84, 78, 17), (50, 56, 14), (74, 54, 15)]:
        body.append(circle(x, y, r, fill=c("creamDark"), op=0.85))
    for x, y, r in [(24, 40, 7), (96, 34, 6), (60, 22, 7), (16, 70, 5), (106, 66, 5.5), (40, 28, 4), (84, 20, 4.5)]:
        body += [circle(x, y + 1.5, r, fill=c("soilDark")), circle(x, y, r, fill=c("soil"))]
    svg("effects/miss_splash", T, T, body)

    body = [poly(star_points(60, 60, 56, 30, 10), fill=c("hit")),
            poly(star_points(60, 60, 42, 24, 10, -72), fill=c("orange")),
            poly(star_points(60, 60, 28, 16, 8), fill=c("gold")),
            circle(60, 60, 12, fill=c("white"))]
    svg("effects/hit_burst", T, T, body)

    spots = [(60, 60, 18), (34, 48, 12), (86, 46, 13), (40, 82, 11), (82, 80, 12), (60, 28, 9), (18, 70, 7), (104, 70, 7)]
    body = [circle(x, y, r + 2, fill=c("brown"), op=0.6) for x, y, r in spots]
    body += [circle(x, y, r, fill=c("wool")) for x, y, r in spots]
    svg("effects/wool_puff", T, T, body)

    body = clippings([(20, 30, -30), (60, 16, 10), (100, 30, 40), (30, 70, 70), (90, 72, -60), (60, 96, 20),
                      (14, 100, -10), (106, 104, 30), (60, 56, -80)], big=True)
    svg("effects/grass_clippings", T, T, body)

    body = [circle(60, 60, 30, fill=c("cream"), op=0.5), circle(48, 72, 22, fill=c("cream"), op=0.6),
            circle(76, 70, 20, fill=c("creamDark"), op=0.6), circle(60, 50, 16, fill=c("cream"), op=0.7)]
    svg("effects/dust_cloud", T, T, body)

    body = [poly(star_points(32, 32, 30, 8, 4), fill=c("gold")), poly(star_points(32, 32, 16, 5, 4), fill=c("white"))]
    svg("effects/sparkle", 64, 64, body)

    body = [circle(40, 43, 34, fill=c("goldDark")), circle(40, 40, 34, fill=c("gold")),
            circle(40, 40, 25, stroke=c("goldDark"), sw=3), circle(40, 40, 34, stroke=c("goldDark"), sw=2),
            poly(star_points(40, 40, 15, 6.5, 5), fill=c("goldDark")),
            path("M18 28 A26 26 0 0 1 52 16", stroke=c("white"), sw=4, op=0.7)]
    svg("effects/coin", 80, 84, body)


# ---------------------------------------------------------------- match screen

def background():
    W, H = 1080, 1920
    defs = (lin_grad("g_sky", c("sky"), c("skyLight")) +
            lin_grad("g_meadow", c("grassLight"), c("grass")))
    body = [rect(0, 0, W, H, fill="url(#g_sky)"),
            circle(880, 170, 90, fill=c("cream"), op=0.6), circle(880, 170, 64, fill=c("cream"))]
    for cx, cy, s in [(180, 220, 1.0), (620, 120, 0.8), (760, 330, 0.6)]:
        body += [ellipse(cx, cy, 90 * s, 34 * s, fill=c("white"), op=0.9), circle(cx - 30 * s, cy - 22 * s, 40 * s, fill=c("white"), op=0.9),
                 circle(cx + 30 * s, cy - 26 * s, 48 * s, fill=c("white"), op=0.9)]
    body += [path("M0 520 Q200 420 420 500 Q640 580 820 470 Q960 400 1080 460 L1080 1920 L0 1920 Z", fill=c("grassLight"), op=0.8),
             path("M0 600 Q260 520 540 590 Q800 650 1080 560 L1080 1920 L0 1920 Z", fill="url(#g_meadow)")]
    for i in range(9):
        y = 700 + i * 140
        body.append(path(f"M0 {y} Q540 {y - 50} 1080 {y} L1080 {y + 60} Q540 {y + 10} 0 {y + 60} Z", fill=c("grassLight"), op=0.22))
    for x, y, s in [(60, 660, 1.6), (990, 640, 1.4), (120, 1860, 1.8), (980, 1880, 1.7), (500, 640, 1.2), (40, 1300, 1.5),
                    (1040, 1240, 1.5)]:
        body.append(tuft(x, y, s, c("grassDark"), 0.7))
    svg("match/background", W, H, body, defs)


def field_frame():
    """Wooden frame around a field; the inside is the dark grass the tiles sit on."""
    body = [rect(0, 8, 200, 192, 40, fill=c("brownDark"), op=0.35),
            rect(0, 0, 200, 194, 40, fill=c("woodDark")),
            rect(4, 3, 192, 186, 37, fill=c("wood")),
            rect(18, 18, 164, 158, 26, fill=c("woodDark")),
            rect(22, 22, 156, 150, 23, fill=c("grassDeep")),
            rect(12, 8, 176, 5, 2.5, fill=c("cream"), op=0.4)]
    for x, y in [(12, 12), (188, 12), (12, 182), (188, 182)]:
        body += [circle(x, y, 5, fill=c("woodDark")), circle(x, y - 1, 3.5, fill=c("stone"))]
    svg("match/field_frame", 200, 200, body)
    slice_json("match/field_frame", 48, 48, 48, 48)


def fence_parts():
    svg("match/fence_post", 32, 80, [rect(6, 10, 22, 70, 6, fill=c("woodDark")), rect(4, 8, 22, 68, 6, fill=c("wood")),
                                     poly([(4, 14), (15, 0), (26, 14)], fill=c("wood")),
                                     rect(8, 14, 4, 56, 2, fill=c("cream"), op=0.35)])
    svg("match/fence_rail", 120, 24, [rect(0, 5, 120, 17, 6, fill=c("woodDark")), rect(0, 2, 120, 16, 6, fill=c("wood")),
                                      rect(8, 5, 104, 3, 1.5, fill=c("cream"), op=0.35)])
    slice_json("match/fence_rail", 12, 12, 0, 0)


def side_flags():
    """Pennant at a field's corner: whose field is on screen."""
    for side, dark in (("player", "playerDark"), ("opponent", "opponentDark")):
        body = [ellipse(18, 96, 14, 4, fill=c("brownDark"), op=0.3),
                rect(12, 6, 10, 90, 5, fill=c("woodDark")), rect(13, 6, 7, 88, 3.5, fill=c("wood")),
                circle(17, 7, 7, fill=c("gold")),
                path("M22 14 Q50 10 76 22 Q52 32 22 44 Z", fill=c(dark)),
                path("M22 14 Q50 10 72 21 Q50 29 22 39 Z", fill=c(side)),
                path("M26 18 Q44 16 58 21", stroke=c("white"), sw=3, op=0.5)]
        svg(f"match/side_flag_{side}", 80, 100, body)


def top_bar():
    W, H = 1080, 300
    defs = lin_grad("g_bar", c("wood"), c("woodDark"))
    body = [path(f"M0 0 L{W} 0 L{W} {H - 42} Q{W} {H} {W - 40} {H} L40 {H} Q0 {H} 0 {H - 42} Z", fill=c("brownDark"), op=0.3),
            path(f"M0 0 L{W} 0 L{W} {H - 50} Q{W} {H - 10} {W - 40} {H - 10} L40 {H - 10} Q0 {H - 10} 0 {H - 50} Z", fill=c("woodDark")),
            path(f"M0 0 L{W} 0 L{W} {H - 56} Q{W} {H - 18} {W - 40} {H - 18} L40 {H - 18} Q0 {H - 18} 0 {H - 56} Z", fill="url(#g_bar)"),
            rect(24, 16, W - 48, H - 52, 30, fill=c("cream")),
            rect(24, 16, W - 48, H - 52, 30, stroke=c("woodDark"), sw=4),
            rect(40, 24, W - 80, 12, 6, fill=c("white"), op=0.6)]
    for x in (10, W - 10):
        body += [circle(x, H - 60, 6, fill=c("woodDark")), circle(x, H - 61, 4, fill=c("stone"))]
    svg("match/top_bar", W, H, body, defs)
    slice_json("match/top_bar", 60, 60, 50, 70)


def avatar_frames():
    for side, dark in (("player", "playerDark"), ("opponent", "opponentDark")):
        body = [circle(110, 116, 104, fill=c("brownDark"), op=0.3),
                circle(110, 110, 104, fill=c(dark)),
                circle(110, 110, 99, fill=c(side)),
                circle(110, 110, 86, fill=c(dark)),
                circle(110, 110, 82, fill=c("cream")),
                path("M30 84 A86 86 0 0 1 190 84", stroke=c("white"), sw=6, op=0.5)]
        svg(f"match/avatar_frame_{side}", 220, 220, body)
    # the ring alone, drawn over the avatar picture
    for side, dark in (("player", "playerDark"), ("opponent", "opponentDark")):
        body = [circle(110, 110, 92, stroke=c(dark), sw=22), circle(110, 110, 92, stroke=c(side), sw=14),
                path("M34 78 A84 84 0 0 1 186 78", stroke=c("white"), sw=5, op=0.6)]
        svg(f"match/avatar_ring_{side}", 220, 220, body)


def timer_sliders():
    W, H = 360, 44
    body = [rect(0, 4, W, H - 4, 20, fill=c("brownDark"), op=0.35),
            rect(0, 0, W, H - 4, 20, fill=c("woodDark")),
            rect(5, 5, W - 10, H - 14, 15, fill=c("creamDark"))]
    svg("match/timer_track", W, H, body)
    slice_json("match/timer_track", 24, 24, 0, 0)
    for side, dark in (("player", "playerDark"), ("opponent", "opponentDark")):
        body = [rect(5, 5, W - 10, H - 14, 15, fill=c(dark)),
                rect(5, 5, W - 10, H - 18, 15, fill=c(side)),
                rect(16, 9, W - 32, 7, 3.5, fill=c("white"), op=0.5)]
        svg(f"match/timer_fill_{side}", W, H, body)
        slice_json(f"match/timer_fill_{side}", 24, 24, 0, 0)
    body = [rect(26, 2, 12, 8, 3, fill=c("woodDark")), circle(32, 36, 26, fill=c("woodDark")),
            circle(32, 36, 22, fill=c("cream")), line(32, 36, 32, 20, c("ink"), 4), line(32, 36, 43, 40, c("orangeDark"), 4),
            circle(32, 36, 3.5, fill=c("ink"))]
    svg("match/timer_icon", 64, 64, body)


def counters():
    W, H = 220, 84
    body = [rect(0, 6, W, H - 6, 32, fill=c("brownDark"), op=0.3),
            rect(0, 0, W, H - 6, 32, fill=c("brown")),
            rect(5, 5, W - 10, H - 16, 27, fill=c("cream")),
            rect(16, 10, W - 32, 8, 4, fill=c("white"), op=0.6)]
    svg("match/sheep_counter", W, H, body)
    slice_json("match/sheep_counter", 36, 36, 0, 0)
    for side, dark in (("player", "playerDark"), ("opponent", "opponentDark")):
        body = [rect(0, 6, W, H - 6, 32, fill=c(dark)), rect(0, 0, W, H - 8, 32, fill=c(side)),
                rect(16, 8, W - 32, 10, 5, fill=c("white"), op=0.4)]
        svg(f"match/counter_plate_{side}", W, H, body)
        slice_json(f"match/counter_plate_{side}", 36, 36, 0, 0)


def pause_button():
    body = [circle(48, 52, 44, fill=c("orangeDark")), circle(48, 48, 44, fill=c("orange")),
            path("M22 22 A32 32 0 0 1 74 22 Q48 14 22 22 Z", fill=c("cream"), op=0.5),
            rect(32, 28, 12, 40, 5, fill=c("cream")), rect(52, 28, 12, 40, 5, fill=c("cream"))]
    svg("match/pause_button", 96, 100, body)


def callouts():
    """Ribbon banners; the game draws the texts on them."""
    W, H = 800, 200
    specs = [("callout_player_turn", "player", "playerDark"),
             ("callout_opponent_turn", "opponent", "opponentDark"),
             ("callout_extra_turn", "orange", "orangeDark"),
             ("callout_winner", "gold", "goldDark")]
    for key, main, dark in specs:
        body = [poly([(0, 70), (130, 70), (130, 170), (0, 170), (36, 120)], fill=c(dark)),
                poly([(W, 70), (W - 130, 70), (W - 130, 170), (W, 170), (W - 36, 120)], fill=c(dark)),
                poly([(100, 150), (130, 170), (130, 150)], fill=c("brownDark")),
                poly([(W - 100, 150), (W - 130, 170), (W - 130, 150)], fill=c("brownDark")),
                rect(90, 30, W - 180, 128, 28, fill=c("brownDark"), op=0.3),
                rect(90, 24, W - 180, 126, 28, fill=c(dark)),
                rect(90, 20, W - 180, 120, 28, fill=c(main)),
                rect(104, 32, W - 208, 96, 20, stroke=c("cream"), sw=4, op=0.8),
                rect(118, 36, W - 236, 14, 7, fill=c("white"), op=0.35)]
        if key == "callout_winner":
            body += [poly(star_points(W / 2, 20, 30, 13, 5), fill=c("cream"), stroke=c("goldDark"), sw=4),
                     poly(star_points(W / 2 - 64, 26, 20, 9, 5), fill=c("cream"), stroke=c("goldDark"), sw=3),
                     poly(star_points(W / 2 + 64, 26, 20, 9, 5), fill=c("cream"), stroke=c("goldDark"), sw=3)]
        if key == "callout_extra_turn":
            for x in (150, W - 150):
                body += [circle(x, 88, 26, fill=c("cream")),
                         stroke_path(f"M{x - 12} {88 + 8} A14 14 0 1 1 {x + 12} {88 + 6}", c("orangeDark"), 6),
                         poly([(x + 4, 92), (x + 18, 100), (x + 18, 84)], fill=c("orangeDark"))]
        svg(f"match/{key}", W, H, body)
        slice_json(f"match/{key}", 180, 180, 0, 0)


def turn_plate():
    W, H = 520, 96
    body = [rect(0, 6, W, H - 6, 44, fill=c("brownDark"), op=0.3), rect(0, 0, W, H - 6, 44, fill=c("cream")),
            rect(0, 0, W, H - 6, 44, stroke=c("brown"), sw=5)]
    svg("match/turn_text_plate", W, H, body)
    slice_json("match/turn_text_plate", 48, 48, 0, 0)


# ---------------------------------------------------------------- booster slots

S = 200


def slot_frame(fill_key, rim, rim_dark, inner=None):
    out = [rect(4, 12, S - 8, S - 12, 36, fill=c("brownDark"), op=0.35),
           rect(4, 4, S - 8, S - 12, 36, fill=c(rim_dark)),
           rect(8, 4, S - 16, S - 18, 32, fill=c(rim)),
           rect(18, 14, S - 36, S - 38, 24, fill=c(fill_key))]
    if inner:
        out.append(rect(18, 14, S - 36, S - 38, 24, stroke=c(inner), sw=3))
    return out


def slots():
    body = slot_frame("creamDark", "brown", "brownDark")
    body += [rect(30, 26, S - 60, S - 62, 18, stroke=c("brown"), sw=4, op=0.6, extra=' stroke-dasharray="14 10"'),
             line(100, 64, 100, 112, c("brown"), 10, 0.6), line(76, 88, 124, 88, c("brown"), 10, 0.6)]
    svg("slots/slot_empty", S, S, body)

    body = slot_frame("stone", "stoneDark", "brownDark")
    body += [rect(22, 18, S - 44, 20, 10, fill=c("stoneLight"), op=0.4),
             stroke_path("M78 86 L78 68 A22 22 0 0 1 122 68 L122 86", c("stoneDark"), 14),
             stroke_path("M78 86 L78 68 A22 22 0 0 1 122 68 L122 86", c("steel"), 8),
             rect(66, 80, 68, 58, 12, fill=c("goldDark")),
             rect(68, 80, 64, 54, 11, fill=c("gold")),
             circle(100, 102, 8, fill=c("brownDark")), rect(96, 104, 8, 18, 3, fill=c("brownDark"))]
    svg("slots/slot_locked", S, S, body)

    body = slot_frame("cream", "orange", "orangeDark")
    body += [rect(24, 20, S - 48, 18, 9, fill=c("white"), op=0.6)]
    svg("slots/slot_filled", S, S, body)

    body = [rect(20 - i * 4, 16 - i * 4, S + i * 8, S - 4 + i * 8, 40 + i * 4, stroke=c("gold"), sw=5, op=0.4 - i * 0.1)
            for i in range(1, 4)]
    body += [rect(20, 16, S - 0, S - 4, 40, stroke=c("goldDark"), sw=10),
             rect(20, 16, S - 0, S - 4, 40, stroke=c("gold"), sw=6),
             rect(28, 24, S - 16, S - 20, 34, stroke=c("white"), sw=2.5, op=0.9)]
    for x, y in [(26, 22), (214, 22), (26, 206), (214, 206)]:
        body.append(poly(star_points(x, y, 14, 4, 4), fill=c("white")))
    svg("slots/slot_selected", 240, 236, body)

    body = [circle(90, 90, 84, fill=c("white"), op=0.35),
            circle(90, 90, 82, stroke=c("orange"), sw=6, extra=' stroke-dasharray="18 12"'),
            circle(90, 90, 70, stroke=c("cream"), sw=3, op=0.8)]
    svg("slots/slot_drag_ghost", 180, 180, body)

    body = slot_frame("stoneLight", "stone", "stoneDark")
    body += [circle(100, 90, 44, stroke=c("stoneDark"), sw=10, op=0.5), line(70, 120, 130, 60, c("stoneDark"), 10, 0.5)]
    svg("slots/slot_unavailable", S, S, body)

    # The label under the logo that carries the count, "amount/cap".
    body = [rect(2, 8, 132, 50, 25, fill=c("brownDark"), op=0.35),
            rect(2, 2, 132, 52, 26, fill=c("brownDark")),
            rect(5, 5, 126, 46, 23, fill=c("ink")),
            rect(5, 5, 126, 46, 23, stroke=c("cream"), sw=3, op=0.8),
            rect(18, 9, 100, 8, 4, fill=c("white"), op=0.18)]
    svg("slots/amount_badge", 136, 60, body)

    W, H = 720, 260
    body = [rect(0, 10, W, H - 10, 48, fill=c("brownDark"), op=0.35),
            rect(0, 0, W, H - 10, 48, fill=c("woodDark")),
            rect(5, 3, W - 10, H - 20, 44, fill=c("wood")),
            rect(20, 18, W - 40, H - 50, 34, fill=c("woodDark"), op=0.6),
            rect(24, 10, W - 48, 6, 3, fill=c("cream"), op=0.35)]
    svg("slots/slots_panel", W, H, body)
    slice_json("slots/slots_panel", 60, 60, 60, 60)


# ---------------------------------------------------------------- rewards

def coin_at(x, y, r):
    """A gold coin seen from the front, centre (x, y)."""
    return [circle(x, y + r * 0.1, r, fill=c("goldDark")), circle(x, y, r, fill=c("gold")),
            circle(x, y, r * 0.72, stroke=c("goldDark"), sw=max(2, r * 0.09)),
            poly(star_points(x, y, r * 0.44, r * 0.19, 5), fill=c("goldDark")),
            path(f"M{n(x - r * 0.64)} {n(y - r * 0.34)} A{n(r * 0.76)} {n(r * 0.76)} 0 0 1 {n(x + r * 0.36)} {n(y - r * 0.7)}",
                 stroke=c("white"), sw=max(2, r * 0.12), op=0.7)]


def coin_stack(x, y, count, w=58, h=16):
    """Coins lying on each other, the bottom one at y."""
    out = []
    for i in range(count):
        cy = y - i * (h * 0.62)
        out += [ellipse(x, cy + 4, w / 2, h / 2, fill=c("goldDark")), ellipse(x, cy, w / 2, h / 2, fill=c("gold")),
                ellipse(x, cy, w / 2 - 7, h / 2 - 3, stroke=c("goldDark"), sw=2)]
    return out


def reward_star(cx, cy, r):
    return [poly(star_points(cx, cy + r * 0.08, r, r * 0.48, 5), fill=c("goldDark")),
            poly(star_points(cx, cy, r, r * 0.48, 5), fill=c("gold")),
            poly(star_points(cx, cy - r * 0.06, r * 0.55, r * 0.26, 5), fill=c("white"), op=0.35)]


def plus_sign(cx, cy, r, fill="grass", rim="grassDeep"):
    """A round green plus: something gained."""
    return [circle(cx, cy + 3, r, fill=c(rim)), circle(cx, cy, r, fill=c(fill)), circle(cx, cy, r, stroke=c("cream"), sw=4),
            rect(cx - r * 0.55, cy - r * 0.16, r * 1.1, r * 0.32, r * 0.16, fill=c("white")),
            rect(cx - r * 0.16, cy - r * 0.55, r * 0.32, r * 1.1, r * 0.16, fill=c("white"))]


def gift_box(cx, cy, w, h, box="opponent", box_dark="opponentDark"):
    """A wrapped present standing on (cx, cy), ribbon in gold."""
    x0, y0 = cx - w / 2, cy - h
    lid = h * 0.28
    return [rect(x0, y0 + lid + 4, w, h - lid, 8, fill=c(box_dark)),
            rect(x0 + 3, y0 + lid, w - 6, h - lid - 4, 7, fill=c(box)),
            rect(x0 - 6, y0 + 4, w + 12, lid, 7, fill=c(box_dark)),
            rect(x0 - 6, y0, w + 12, lid - 2, 7, fill=c(box)),
            rect(cx - 8, y0, 16, h - 4, 3, fill=c("gold")),
            path(f"M{n(cx)} {n(y0)} C{n(cx - 34)} {n(y0 - 34)} {n(cx - 40)} {n(y0 - 4)} {n(cx)} {n(y0)} Z", fill=c("gold"),
                 stroke=c("goldDark"), sw=3),
            path(f"M{n(cx)} {n(y0)} C{n(cx + 34)} {n(y0 - 34)} {n(cx + 40)} {n(y0 - 4)} {n(cx)} {n(y0)} Z", fill=c("gold"),
                 stroke=c("goldDark"), sw=3),
            circle(cx, y0, 7, fill=c("goldDark"))]


def sheep_head(cx, cy, s=1.0):
    """The counter's sheep head, scaled about its centre."""
    body = []
    for side in (-1, 1):
        body += group([ellipse(0, 0, 9, 4.5, fill=c("brown")), ellipse(0, 0, 7, 3, fill=c("sheepFaceShade"))],
                      transform=f"translate({side * 17} -2) rotate({side * 20})")
    body += [ellipse(0, 0, 16, 17, fill=c("brown")), ellipse(0, 0, 14, 15, fill=c("sheepFace"))]
    spots = [(-10, -13, 6), (-2, -17, 6.5), (7, -16, 6.5), (12, -11, 5)]
    body += [circle(x, y, r + 1.2, fill=c("brown")) for x, y, r in spots]
    body += [circle(x, y, r - 1, fill=c("wool")) for x, y, r in spots]
    body += [circle(-6, -1, 3, fill=c("ink")), circle(6, -1, 3, fill=c("ink")),
             stroke_path("M-4 8 Q0 11 4 8", c("ink"), 2)]
    return group(body, transform=f"translate({n(cx)} {n(cy)}) scale({n(s)})")


def mini_slot(cx, cy, size):
    """A booster slot frame seen small."""
    h = size / 2
    return [rect(cx - h, cy - h + 5, size, size, size * 0.2, fill=c("woodDark")),
            rect(cx - h, cy - h, size, size, size * 0.2, fill=c("wood")),
            rect(cx - h + 8, cy - h + 8, size - 16, size - 16, size * 0.14, fill=c("creamDark")),
            rect(cx - h + 12, cy - h + 10, size - 24, 6, 3, fill=c("white"), op=0.6)]


def field_grid(x0, y0, cells, cell, gap=4):
    """A small square field of grass tiles."""
    out = [rect(x0 - 6, y0 - 6, cells * (cell + gap) - gap + 12, cells * (cell + gap) - gap + 12, 10, fill=c("woodDark"))]
    for r in range(cells):
        for q in range(cells):
            x, y = x0 + q * (cell + gap), y0 + r * (cell + gap)
            out += [rect(x, y, cell, cell, 4, fill=c("grassDark")), rect(x, y, cell, cell - 3, 4, fill=c("grass"))]
    return out


def rewards():
    """Reward icons for the reward rows, the reward animations and the level-up unlocks; all 160 x 160."""
    S = 160
    body = coin_stack(62, 128, 4) + coin_at(104, 82, 34)
    svg("rewards/coins", S, S, body)

    body = reward_star(80, 84, 62)
    body += [poly(star_points(26, 30, 12, 3.5, 4), fill=c("gold")), poly(star_points(136, 128, 10, 3, 4), fill=c("gold"))]
    svg("rewards/stars", S, S, body)

    defs, body = badge(c("skyDeep"), c("water"))
    body += [ellipse(80, 124, 40, 8, fill=c("grassDeep"), op=0.4)]
    body += shears(24, 0.8, 80, 88)
    body += plus_sign(126, 126, 22)
    svg("rewards/booster", S, S, body, defs)

    body = mini_slot(76, 84, 112)
    body += [rect(50 + q * 30, 58 + r * 30, 20, 20, 5, fill=c("wood"), op=0.55) for q in range(2) for r in range(2)]
    body += plus_sign(124, 124, 24)
    svg("rewards/booster_slot", S, S, body)

    body = [ellipse(70, 138, 52, 9, fill=c("grassDeep"), op=0.35)]
    body += sheep_head(46, 96, 1.5) + sheep_head(96, 80, 1.9)
    body += [stroke_path("M134 104 L134 40", c("grassDeep"), 14), stroke_path("M134 104 L134 40", c("grass"), 9),
             poly([(114, 52), (134, 22), (154, 52)], fill=c("grass"), stroke=c("grassDeep"), sw=4)]
    svg("rewards/flock_increase", S, S, body)

    # The level-up unlocks, one per content type.
    defs, body = badge(c("grassLight"), c("grassDark"))
    body += mini_slot(80, 80, 84)
    body += [circle(80, 80, 14, fill=c("gold")), rect(74, 74, 12, 20, 4, fill=c("goldDark"))]
    body += [path("M64 58 A16 16 0 0 1 96 58", stroke=c("gold"), sw=8)]
    svg("rewards/unlock_booster_slot", S, S, body, defs)

    body = [ellipse(80, 142, 54, 8, fill=c("brownDark"), op=0.3)]
    body += gift_box(80, 140, 92, 84, "player", "playerDark")
    body += [poly(star_points(34, 30, 12, 3.5, 4), fill=c("gold")), poly(star_points(132, 36, 9, 3, 4), fill=c("gold"))]
    svg("rewards/gift_booster", S, S, body)

    body = field_grid(30, 44, 3, 26)
    body += sheep_head(112, 108, 1.5)
    body += [stroke_path("M28 24 L72 24", c("orangeDark"), 7), poly([(68, 14), (84, 24), (68, 34)], fill=c("orangeDark")),
             stroke_path("M12 40 L12 80", c("orangeDark"), 7), poly([(2, 76), (12, 92), (22, 76)], fill=c("orangeDark"))]
    svg("rewards/increase_field_and_flock", S, S, body)

    body = [ellipse(80, 142, 54, 8, fill=c("brownDark"), op=0.3)]
    body += gift_box(80, 140, 84, 70, "grass", "grassDeep")
    body += coin_at(46, 50, 24) + coin_at(112, 40, 20)
    svg("rewards/gift_coins", S, S, body)

    defs, body = badge(c("orange"), c("orangeDark"))
    body += reward_star(80, 82, 40)
    svg("rewards/other", S, S, body, defs)
# ---------------------------------------------------------------- level bar and level-up popups

def level_stars_bar():
    """The main menu's level bar (content/art/levelstars/): a wooden track with a gold fill, the
    star badge at its start, the round button of the next level-up's reward and its tooltip."""
    W, H = 600, 76
    body = [rect(0, 6, W, 70, 35, fill=c("brownDark"), op=0.35),
            rect(0, 0, W, 70, 35, fill=c("woodDark")),
            rect(4, 3, W - 8, 62, 31, fill=c("wood")),
            rect(9, 9, W - 18, 52, 26, fill=c("brownDark")),
            rect(9, 12, W - 18, 49, 24.5, fill=c("creamDark")),
            rect(30, 4, W - 60, 4, 2, fill=c("cream"), op=0.45)]
    svg("levelstars/bar_track", W, H, body)
    slice_json("levelstars/bar_track", 38, 38, 0, 0)
    W, H = 200, 52
    body = [rect(0, 0, W, H, 26, fill=c("goldDark")),
            rect(0, 0, W, H - 7, 22.5, fill=c("gold")),
            rect(18, 7, W - 36, 8, 4, fill=c("white"), op=0.6)]
    svg("levelstars/bar_fill", W, H, body)
    slice_json("levelstars/bar_fill", 26, 26, 0, 0)

    S = 150
    body = [circle(75, 81, 66, fill=c("brownDark"), op=0.35),
            circle(75, 75, 66, fill=c("woodDark")),
            circle(75, 75, 60, fill=c("wood")),
            circle(75, 75, 50, fill=c("cream")),
            poly(star_points(75, 82, 42, 19, 5), fill=c("goldDark")),
            poly(star_points(75, 77, 42, 19, 5), fill=c("gold")),
            path("M58 68 L71 66", stroke=c("white"), sw=5, op=0.7)]
    svg("levelstars/star_badge", S, S, body)

    S = 150
    body = [circle(75, 81, 66, fill=c("brownDark"), op=0.35),
            circle(75, 75, 66, fill=c("orangeDark")),
            circle(75, 75, 60, fill=c("orange")),
            circle(75, 75, 50, fill=c("cream")),
            path("M40 50 Q75 24 110 50", stroke=c("white"), sw=6, op=0.6)]
    svg("levelstars/reward_badge", S, S, body)

    # The tooltip hangs under the reward button: a cream bubble with its tail pointing up.
    W, H = 420, 200
    body = [rect(0, 36, W, H - 36, 40, fill=c("brownDark"), op=0.3),
            poly([(W - 110, 34), (W - 75, 0), (W - 40, 34)], fill=c("brown")),
            rect(0, 28, W, H - 36, 40, fill=c("brown")),
            poly([(W - 104, 38), (W - 75, 10), (W - 46, 38)], fill=c("cream")),
            rect(6, 34, W - 12, H - 48, 34, fill=c("cream")),
            rect(40, 42, W - 80, 8, 4, fill=c("white"), op=0.7)]
    svg("levelstars/tooltip", W, H, body)


def level_up_popups():
    """Pieces of the level-up popups (content/art/levelup/): the shine behind a gift, the card a
    booster or a reward stands on, and the badge of the bigger field."""
    S = 420
    body = [circle(S / 2, S / 2, 200, fill=c("gold"), op=0.18),
            circle(S / 2, S / 2, 150, fill=c("gold"), op=0.22),
            circle(S / 2, S / 2, 100, fill=c("white"), op=0.3)]
    for i in range(12):
        a = math.radians(i * 30)
        b = math.radians(i * 30 + 9)
        body.append(poly([(S / 2, S / 2), (S / 2 + 205 * math.cos(a), S / 2 + 205 * math.sin(a)),
                          (S / 2 + 205 * math.cos(b), S / 2 + 205 * math.sin(b))], fill=c("gold"), op=0.35))
    svg("levelup/shine", S, S, body)

    W, H = 360, 360
    body = [rect(0, 10, W, H - 10, 44, fill=c("brownDark"), op=0.3),
            rect(0, 0, W, H - 10, 44, fill=c("woodDark")),
            rect(6, 5, W - 12, H - 22, 38, fill=c("wood")),
            rect(20, 18, W - 40, H - 48, 28, fill=c("cream")),
            rect(40, 26, W - 80, 10, 5, fill=c("white"), op=0.7)]
    svg("levelup/card", W, H, body)
    slice_json("levelup/card", 60, 60, 60, 60)

    # Three by three tiles growing into four by four: the field gets a row and a column.
    S = 200
    body = [rect(10, 16, 180, 180, 26, fill=c("brownDark"), op=0.3),
            rect(10, 10, 180, 180, 26, fill=c("grassDark")),
            rect(16, 16, 168, 168, 22, fill=c("grass"))]
    step = 168 / 4
    for row in range(4):
        for col in range(4):
            new = row == 3 or col == 3
            x, y = 16 + col * step + 5, 16 + row * step + 5
            body.append(rect(x, y, step - 10, step - 10, 8, fill=c("gold") if new else c("grassLight"),
                             op=0.9 if new else 1))
    svg("levelup/field_grow", S, S, body)


# ---------------------------------------------------------------- popups

BUTTON_COLOURS = [("orange", "orange", "orangeDark"), ("blue", "player", "playerDark"),
                  ("green", "grass", "grassDark"), ("purple", "purple", "purpleDark"),
                  ("red", "opponent", "opponentDark")]


def buttons():
    """One button per ButtonColor, nine-sliced: a lip under a face with a shine."""
    W, H = 240, 128
    for name, face, lip in BUTTON_COLOURS:
        body = [rect(4, 14, W - 8, H - 16, 48, fill=c("brownDark"), op=0.3),
                rect(4, 10, W - 8, H - 16, 48, fill=c(lip)),
                rect(4, 4, W - 8, H - 20, 48, fill=c(face)),
                rect(28, 14, W - 56, 22, 11, fill=c("white"), op=0.4),
                rect(4, 4, W - 8, H - 20, 48, stroke=c(lip), sw=3, op=0.5)]
        svg(f"buttons/button_{name}", W, H, body)
        slice_json(f"buttons/button_{name}", 60, 60, 52, 60)


def spinner():
    """Twelve wool dots round a ring, fading behind the leading one; the blocker turns it."""
    S = 200
    body = [circle(S / 2, S / 2, 96, fill=c("ink"), op=0.45)]
    for i in range(12):
        a = math.radians(-90 + i * 30)
        x, y = S / 2 + 62 * math.cos(a), S / 2 + 62 * math.sin(a)
        body.append(circle(x, y, 8 + i * 0.9, fill=c("wool"), op=0.25 + 0.75 * i / 11))
    body.append(circle(S / 2, S / 2, 18, fill=c("orange")))
    body.append(circle(S / 2 - 5, S / 2 - 5, 6, fill=c("cream"), op=0.7))
    svg("popups/spinner", S, S, body)


def shield():
    """The dim veil behind a spinner or a dialog, stretched over the screen."""
    svg("popups/shield", 16, 16, [rect(0, 0, 16, 16, fill=c("ink"), op=0.6)])


def dialog_panel():
    """Cream card in a wooden rim, nine-sliced; the grass band over its top is a sprite of its own."""
    W, H = 300, 300
    body = [rect(0, 12, W, H - 12, 44, fill=c("brownDark"), op=0.35),
            rect(0, 0, W, H - 12, 44, fill=c("woodDark")),
            rect(6, 4, W - 12, H - 22, 40, fill=c("wood")),
            rect(20, 18, W - 40, H - 50, 30, fill=c("cream")),
            rect(24, 10, W - 48, 5, 2.5, fill=c("cream"), op=0.35)]
    svg("popups/dialog_panel", W, H, body)
    slice_json("popups/dialog_panel", 60, 60, 60, 60)

    W, H = 300, 120
    body = [path(f"M0 30 A30 30 0 0 1 30 0 L{W - 30} 0 A30 30 0 0 1 {W} 30 L{W} {H} L0 {H} Z", fill=c("grass")),
            rect(0, H - 10, W, 10, fill=c("grassDark")),
            rect(20, 8, W - 40, 12, 6, fill=c("white"), op=0.35)]
    for x in (40, 90, 210, 260):
        body.append(tuft(x, H - 10, 1.2, c("grassDark"), 0.7))
    svg("popups/dialog_header", W, H, body)
    slice_json("popups/dialog_header", 40, 40, 40, 20)


def header_badge():
    """Round sky plate with a meadow, the header sheep stands in front of it."""
    S = 320
    cx = cy = S / 2
    r = 124
    # The meadow: the part of the plate below a chord, as a polygon (arcs drew past the plate).
    meadow = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(19, 162, 4)]
    body = [circle(cx, cy + 8, 150, fill=c("brownDark"), op=0.35),
            circle(cx, cy, 150, fill=c("woodDark")),
            circle(cx, cy, 140, fill=c("wood")),
            circle(cx, cy, r, fill=c("skyLight")),
            poly(meadow, fill=c("grassLight")),
            circle(cx - 60, cy - 60, 20, fill=c("white"), op=0.6)]
    svg("popups/header_badge", S, S, body)


def bell():
    """The notification bell beside the header sheep."""
    S = 120
    body = [path("M60 14 C36 14 28 36 28 58 L28 80 L16 94 L104 94 L92 80 L92 58 C92 36 84 14 60 14 Z",
                 fill=c("goldDark")),
            path("M60 18 C39 18 32 38 32 58 L32 82 L24 90 L96 90 L88 82 L88 58 C88 38 81 18 60 18 Z",
                 fill=c("gold")),
            path("M44 34 C40 42 38 50 38 60", stroke=c("white"), sw=6, op=0.6),
            circle(60, 102, 12, fill=c("goldDark")),
            circle(60, 12, 7, fill=c("goldDark")),
            circle(96, 24, 16, fill=c("opponent")), circle(96, 24, 16, stroke=c("white"), sw=4)]
    svg("popups/bell", S, S, body)


def close_cross():
    """Red round button with a white cross, for the dialog's corner."""
    S = 112
    body = [circle(S / 2, S / 2 + 5, 50, fill=c("brownDark"), op=0.35),
            circle(S / 2, S / 2 + 3, 50, fill=c("opponentDark")),
            circle(S / 2, S / 2, 48, fill=c("opponent")),
            circle(S / 2, S / 2, 48, stroke=c("cream"), sw=5),
            line(38, 38, 74, 74, c("white"), 12), line(74, 38, 38, 74, c("white"), 12),
            path("M26 40 A34 34 0 0 1 56 20", stroke=c("white"), sw=5, op=0.5)]
    svg("popups/close_cross", S, S, body)


def popups():
    buttons(); spinner(); shield(); dialog_panel(); header_badge(); bell(); close_cross()
# ---------------------------------------------------------------- loading screen

LOAD_W, LOAD_H = 1080, 2400  # covers screens from 3:4 to 9:20; a 9:16 screen sees y 240 to 2160


BLEED = 180  # each side of a full-screen background: 1080 + 2 x 180 covers a 3:4 tablet at scale 1


def wide(layers, w, extra=BLEED):
    """A phone-wide scene widened by `extra` on each side for wide screens. Layers are
    (ground, body): ground (sky, hills, grass) is mirrored at the art's edges so it runs on
    without a seam; anything else (the sun, a barn, sheep, tufts) stands once, where it is."""
    out = []
    for ground, body in layers:
        if ground:
            out += [f'<g transform="translate({extra} 0) scale(-1 1)">'] + body + ["</g>"]
            out += [f'<g transform="translate({extra + 2 * w} 0) scale(-1 1)">'] + body + ["</g>"]
        out += [f'<g transform="translate({extra} 0)">'] + body + ["</g>"]
    return out


def span_grad(gid, top, bottom, y1, y2):
    """A vertical two-stop gradient from y1 to y2 in the sprite's own pixels."""
    return (f'    <linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{n(y1)}" x2="0" y2="{n(y2)}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>\n')


def placed_sheep(emotion, feet_x, feet_y, scale, flip=False):
    """A standing sheep with its feet at (feet_x, feet_y)."""
    sx = -scale if flip else scale
    return group(sheep_figure(emotion, extras=False),
                 transform=f"translate({n(feet_x)} {n(feet_y)}) scale({n(sx)} {n(scale)}) translate(-60 -110)")


def warm_cloud(cx, cy, s):
    return [ellipse(cx, cy + 6 * s, 120 * s, 30 * s, fill=c("creamDark")),
            ellipse(cx, cy, 120 * s, 30 * s, fill=c("cream")),
            circle(cx - 46 * s, cy - 18 * s, 40 * s, fill=c("cream")),
            circle(cx + 28 * s, cy - 30 * s, 54 * s, fill=c("cream")),
            circle(cx + 80 * s, cy - 6 * s, 30 * s, fill=c("cream")),
            ellipse(cx + 10 * s, cy - 52 * s, 26 * s, 9 * s, fill=c("white"), op=0.8)]


def flower(x, y, s, petal):
    out = [line(x, y, x, y + 16 * s, c("grassDark"), 3 * s)]
    for a in range(0, 360, 72):
        r = math.radians(a)
        out.append(circle(x + 6 * s * math.cos(r), y + 6 * s * math.sin(r), 5 * s, fill=c(petal)))
    return out + [circle(x, y, 4 * s, fill=c("gold") if petal != "gold" else c("orangeDark"))]


def meadow_tree(x, y, s):
    return [ellipse(x, y + 4 * s, 70 * s, 12 * s, fill=c("grassDeep"), op=0.45),
            rect(x - 11 * s, y - 80 * s, 22 * s, 84 * s, 8 * s, fill=c("woodDark")),
            circle(x - 40 * s, y - 110 * s, 52 * s, fill=c("grassDark")),
            circle(x + 38 * s, y - 104 * s, 48 * s, fill=c("grassDark")),
            circle(x, y - 150 * s, 62 * s, fill=c("grassDark")),
            circle(x - 12 * s, y - 160 * s, 44 * s, fill=c("grass")),
            circle(x - 34 * s, y - 118 * s, 30 * s, fill=c("grass")),
            circle(x - 24 * s, y - 178 * s, 14 * s, fill=c("grassLight"), op=0.8)]


def hill_fence(points):
    """Posts and two rails along a line of ground points."""
    out = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        for dy in (30, 54):
            out.append(line(x0, y0 - dy, x1, y1 - dy, c("woodDark"), 11))
            out.append(line(x0, y0 - dy - 2, x1, y1 - dy - 2, c("wood"), 7))
    for x, y in points:
        out += [rect(x - 8, y - 76, 16, 78, 5, fill=c("woodDark")), rect(x - 6, y - 76, 11, 74, 4, fill=c("wood")),
                poly([(x - 8, y - 72), (x, y - 84), (x + 8, y - 72)], fill=c("woodDark"))]
    return out


def loading_background():
    W, H = LOAD_W, LOAD_H
    defs = (span_grad("g_high", c("skyDeep"), c("sky"), 0, 700) +
            span_grad("g_low", c("sky"), c("cream"), 700, 1250) +
            span_grad("g_front", c("grass"), c("grassDark"), 1420, 2400))
    sky = [rect(0, 0, W, 701, fill="url(#g_high)"),
           rect(0, 700, W, 560, fill="url(#g_low)"),
           rect(0, 1259, W, 400, fill=c("cream"))]
    # the morning sun on the horizon, its glow in rings
    sun = []
    sx, sy = 770, 1190
    for r, col, op in [(420, "cream", 0.35), (320, "cream", 0.45), (240, "gold", 0.25), (180, "gold", 0.35)]:
        sun.append(circle(sx, sy, r, fill=c(col), op=op))
    sun += [circle(sx, sy, 128, fill=c("orange")), circle(sx, sy, 118, fill=c("gold")),
            circle(sx - 34, sy - 40, 40, fill=c("cream"), op=0.55)]
    for i in range(12):
        a = math.radians(-180 + i * 15 + 7.5)
        sun.append(line(sx + 160 * math.cos(a), sy + 160 * math.sin(a), sx + 210 * math.cos(a), sy + 210 * math.sin(a),
                        c("gold"), 12, 0.7))
    sun += warm_cloud(230, 760, 1.0) + warm_cloud(900, 830, 0.75) + warm_cloud(430, 1010, 0.55) + warm_cloud(-80, 700, 0.6)
    # far hills, a tree and a fence, then the meadow the flock grazes on
    far = [path("M0 1250 Q240 1130 520 1210 Q800 1290 1080 1170 L1080 2400 L0 2400 Z", fill=c("mowed")),
           path("M0 1250 Q240 1130 520 1210 Q800 1290 1080 1170", stroke=c("grassLight"), sw=6)]
    tree = meadow_tree(170, 1232, 0.9)
    near = [path("M0 1370 Q330 1250 640 1330 Q880 1390 1080 1300 L1080 2400 L0 2400 Z", fill=c("grassLight"))]
    fence = hill_fence([(560, 1322), (690, 1348), (820, 1358), (950, 1336), (1080, 1302)])
    front = [path("M0 1480 Q380 1400 720 1460 Q920 1495 1080 1440 L1080 2400 L0 2400 Z", fill="url(#g_front)"),
             path("M0 1480 Q380 1400 720 1460 Q920 1495 1080 1440", stroke=c("grassLight"), sw=8, op=0.8)]
    for i in range(6):
        y = 1600 + i * 150
        front.append(path(f"M0 {y} Q540 {y - 60} 1080 {y} L1080 {y + 50} Q540 {y - 8} 0 {y + 50} Z",
                          fill=c("grassLight"), op=0.18))
    things = []
    for x, y, k in [(90, 1560, 1.8), (980, 1540, 1.6), (420, 1640, 1.3), (660, 1900, 1.7), (60, 2000, 1.9),
                    (1010, 2050, 1.8), (330, 2220, 2.0), (840, 2300, 1.9), (560, 1530, 1.1),
                    (-110, 1700, 1.7), (1180, 1640, 1.6), (-60, 2250, 1.9), (1200, 2200, 1.8)]:
        things.append(tuft(x, y, k, c("grassDeep"), 0.7))
    for x, y, k, col in [(130, 1700, 1.6, "white"), (170, 1730, 1.3, "gold"), (930, 1760, 1.6, "blush"),
                         (980, 1790, 1.2, "white"), (470, 1860, 1.4, "gold"), (700, 1610, 1.1, "white"),
                         (250, 2080, 1.8, "blush"), (880, 2150, 1.7, "white"), (600, 2260, 1.8, "gold"),
                         (-90, 1920, 1.5, "blush"), (1170, 1960, 1.5, "white")]:
        things += flower(x, y, k, col)
    # the flock: one grazing on the hill, three close by
    things += placed_sheep("safe", 380, 1352, 0.7)
    things += placed_sheep("aware", 600, 1540, 1.05, flip=True)
    things += placed_sheep("happy", 280, 1760, 1.9)
    things += placed_sheep("safe", 800, 1720, 1.55, flip=True)
    body = wide([(True, sky), (False, sun), (True, far), (False, tree), (True, near), (False, fence),
                 (True, front), (False, things)], W)
    svg("loading/background", W + 2 * BLEED, H, body, defs)


TITLE_GLYPHS = {
    # strokes in a 100-unit-high cell, width given per letter
    "R": (96, "M0 100 L0 0 L48 0 Q96 0 96 29 Q96 58 48 58 L0 58 M44 58 L96 100"),
    "A": (104, "M0 100 L52 0 L104 100 M22 64 L82 64"),
    "M": (124, "M0 100 L0 0 L62 66 L124 0 L124 100"),
    "F": (84, "M84 0 L0 0 L0 100 M0 48 L66 48"),
    "O": (104, "M52 0 Q104 0 104 50 Q104 100 52 100 Q0 100 0 50 Q0 0 52 0 Z"),
    "L": (80, "M0 0 L0 100 L80 100"),
    "D": (100, "M0 0 L0 100 L42 100 Q100 100 100 50 Q100 0 42 0 Z"),
}


def loading_title():
    """The game's name in chunky arched letters (the renderer draws no text)."""
    W, H = 960, 400
    word = "RAMFOLD"
    k = 1.08  # glyph cell height 100 drawn 108 high
    gap = 26
    widths = [TITLE_GLYPHS[ch][0] * k for ch in word]
    total = sum(widths) + gap * (len(word) - 1)
    x = (W - total) / 2
    layers = [("brownDark", 50, 0.35, 9), ("woodDark", 46, None, 0), ("orangeDark", 28, None, 0),
              ("gold", 22, None, -3), ("cream", 6, 0.8, -10)]
    placed = []
    for ch, w in zip(word, widths):
        mid = x + w / 2
        u = (mid - W / 2) / (total / 2)
        lift = 40 * (1 - u * u)
        angle = math.degrees(math.atan(2 * 40 * u / (total / 2))) * 0.8
        placed.append((ch, mid, 250 - lift, angle))
        x += w + gap
    body = []
    for col, sw, op, dy in layers:
        for ch, mid, base, angle in placed:
            gw = TITLE_GLYPHS[ch][0]
            d = TITLE_GLYPHS[ch][1]
            if col == "cream":
                # a short shine along the top of each letter only
                d = d.split(" M")[0]
            t = (f"translate({n(mid)} {n(base + dy)}) rotate({n(angle)}) scale({n(k)}) "
                 f"translate({n(-gw / 2)} -100)")
            body += group([stroke_path(d, c(col), sw / k, op)], transform=t)
    # sparkles around the name
    for sx, sy, r in [(40, 120, 22), (930, 110, 26), (840, 310, 14), (110, 320, 12)]:
        body.append(poly(star_points(sx, sy, r, r * 0.32, 4), fill=c("white")))
        body.append(poly(star_points(sx, sy, r * 0.55, r * 0.2, 4), fill=c("gold")))
    svg("loading/title", W, H, body)


def loading_bar():
    W, H = 840, 76
    body = [rect(0, 6, W, 70, 35, fill=c("brownDark"), op=0.35),
            rect(0, 0, W, 70, 35, fill=c("woodDark")),
            rect(4, 3, W - 8, 62, 31, fill=c("wood")),
            rect(9, 9, W - 18, 52, 26, fill=c("brownDark")),
            rect(9, 12, W - 18, 49, 24.5, fill=c("creamDark")),
            rect(30, 4, W - 60, 4, 2, fill=c("cream"), op=0.45)]
    svg("loading/progress_track", W, H, body)
    slice_json("loading/progress_track", 38, 38, 0, 0)
    W, H = 200, 52
    body = [rect(0, 0, W, H, 26, fill=c("orangeDark")),
            rect(0, 0, W, H - 7, 22.5, fill=c("orange")),
            rect(2, 2, W - 4, H - 16, 18, fill=c("gold"), op=0.55),
            rect(18, 7, W - 36, 8, 4, fill=c("white"), op=0.6)]
    svg("loading/progress_fill", W, H, body)
    slice_json("loading/progress_fill", 26, 26, 0, 0)


def loading_screen():
    loading_background(); loading_title(); loading_bar()


# ---------------------------------------------------------------- no-connection and leave-match popups

def nonet_exit_popups():
    """The no-connection and leave-match popups: panels, pictures and buttons (content/art/popups/)."""

    def panel(key, band, band_dark):
        # A cream card in a wooden rim with a coloured title band, drawn at half the
        # popup's size and scaled whole (a stretched band would lose its proportions).
        W, H = 450, 580
        body = [rect(0, 8, W, H - 8, 40, fill=c("brownDark"), op=0.35),
                rect(0, 0, W, H - 8, 40, fill=c("woodDark")),
                rect(6, 4, W - 12, H - 18, 36, fill=c("wood")),
                rect(16, 14, W - 32, H - 38, 28, fill=c("creamDark")),
                rect(16, 14, W - 32, H - 42, 28, fill=c("cream")),
                rect(16, 14, W - 32, 86, 28, fill=c(band_dark)),
                rect(16, 14, W - 32, 82, 28, fill=c(band)),
                rect(16, 70, W - 32, 22, 0, fill=c(band)),
                rect(16, 92, W - 32, 4, 0, fill=c(band_dark)),
                rect(48, 20, W - 96, 9, 4.5, fill=c("white"), op=0.3),
                rect(28, 6, W - 56, 4, 2, fill=c("cream"), op=0.35)]
        for x in (32, W - 32):
            body += [circle(x, 112, 5, fill=c("woodDark"), op=0.5), circle(x, H - 44, 5, fill=c("woodDark"), op=0.5)]
        svg(key, W, H, body)

    def pill_button(key, top, lip):
        W, H = 300, 170
        body = [rect(4, 16, W - 8, H - 16, 60, fill=c("brownDark"), op=0.3),
                rect(4, 10, W - 8, H - 18, 60, fill=c(lip)),
                rect(4, 4, W - 8, H - 24, 60, fill=c(top)),
                rect(34, 14, W - 68, 24, 12, fill=c("white"), op=0.4),
                rect(4, 4, W - 8, H - 24, 60, stroke=c("cream"), sw=4, op=0.6)]
        svg(key, W, H, body)
        slice_json(key, 80, 80, 64, 64)

    panel("popups/nonet_panel", "skyDeep", "water")
    panel("popups/exit_panel", "opponent", "opponentDark")
    pill_button("popups/nonet_retry_button", "grass", "grassDeep")
    pill_button("popups/exit_stay_button", "grass", "grassDeep")
    pill_button("popups/exit_leave_button", "opponent", "opponentDark")

    # Retry: a round arrow chasing its own tail.
    body = [path("M74 30 A30 30 0 1 0 78 62", stroke=c("grassDeep"), sw=14, op=0.6),
            stroke_path("M72 28 A30 30 0 1 0 76 60", c("white"), 11),
            poly([(58, 16), (86, 18), (78, 44)], fill=c("white"))]
    svg("popups/nonet_retry_icon", 96, 96, body)

    # A sad sheep whose antenna snapped, its cable in a tangle, the plug pulled out.
    W, H = 520, 440
    body = [ellipse(260, 410, 230, 26, fill=c("grassDeep"), op=0.35),
            ellipse(260, 400, 220, 30, fill=c("grass")),
            ellipse(260, 394, 200, 20, fill=c("grassLight"), op=0.6)]
    body += [tuft(90, 400, 1.6, c("grassDark")), tuft(430, 404, 1.4, c("grassDark")), tuft(350, 412, 1.1, c("grassDark"))]
    # no-signal bars, crossed out
    for i, h in enumerate((26, 46, 66)):
        body += [rect(34 + i * 30, 126 - h, 20, h, 5, fill=c("stoneDark")), rect(36 + i * 30, 128 - h, 16, h - 6, 4, fill=c("stoneLight"))]
    body += [line(26, 48, 116, 132, c("hitDark"), 12), line(26, 48, 116, 132, c("hit"), 7)]
    # the tangled cable behind the sheep, ending in the pulled plug
    cable = ("M300 330 C360 360 420 300 392 270 C364 240 330 300 372 318 C420 340 452 280 430 250 "
             "C410 224 380 262 420 290 C460 318 480 350 470 378")
    body += [stroke_path(cable, c("ink"), 11), stroke_path(cable, c("steelDark"), 7)]
    body += group([rect(-16, -20, 32, 34, 7, fill=c("steelDark")), rect(-14, -20, 28, 30, 6, fill=c("steel")),
                   rect(-10, 12, 6, 16, 2, fill=c("goldDark")), rect(4, 12, 6, 16, 2, fill=c("goldDark")),
                   rect(-10, -14, 20, 5, 2.5, fill=c("steelLight"))],
                  transform="translate(470 384) rotate(-30)")
    # the sheep, sad, at tile scale blown up
    cx, cy = 60, 50
    sheep = sheep_body(60, 76)
    sheep += sheep_head_back(cx, cy, 40)
    sheep += sheep_face(cx, cy)
    sheep += sheep_cap(cx, cy)
    sheep += emotion_face("sad", cx, cy)
    body += group(sheep, transform="translate(80 58) scale(2.8)")
    # the antenna on its head, snapped in the middle
    body += [line(228, 82, 224, 38, c("ink"), 9), line(228, 82, 224, 38, c("steelDark"), 5),
             line(224, 38, 262, 22, c("ink"), 8), line(224, 38, 262, 22, c("steelDark"), 4),
             circle(266, 20, 11, fill=c("hitDark")), circle(264, 18, 8, fill=c("hit")),
             circle(229, 86, 10, fill=c("ink")), circle(229, 86, 7, fill=c("steel"))]
    body += [stroke_path("M196 30 L208 40 L198 46 L212 58", c("goldDark"), 5),
             stroke_path("M196 30 L208 40 L198 46 L212 58", c("gold"), 3),
             poly(star_points(250, 52, 9, 3, 4), fill=c("gold"))]
    svg("popups/nonet_picture", W, H, body)

    # The sheep the match costs: they trot out through the open gate, a red minus over them.
    W, H = 560, 400
    body = [ellipse(280, 360, 260, 30, fill=c("grassDeep"), op=0.35),
            ellipse(280, 350, 250, 34, fill=c("grass")),
            ellipse(280, 344, 230, 22, fill=c("grassLight"), op=0.6)]
    body += group(fence_piece(0, 120, 34), transform="translate(10 180) scale(1.4)")
    body += group([rect(0, 0, 16, 120, 5, fill=c("woodDark")), rect(0, 0, 16, 116, 5, fill=c("wood")),
                   rect(16, 24, 70, 12, 4, fill=c("woodDark")), rect(16, 70, 70, 12, 4, fill=c("woodDark")),
                   rect(16, 22, 70, 10, 4, fill=c("wood")), rect(16, 68, 70, 10, 4, fill=c("wood")),
                   line(20, 80, 84, 30, c("wood"), 9)],
                  transform="translate(182 208) skewY(-14)")
    for x, y, s, op in [(300, 250, 1.25, 1.0), (408, 238, 1.05, 0.8), (496, 228, 0.85, 0.55)]:
        # a whole sheep trotting away: legs, fleece, then the head in front
        sheep = [ellipse(0, 70, 56, 8, fill=c("brownDark"), op=0.25)]
        for lx, a in ((-30, 20), (-12, -15), (14, 20), (32, -15)):
            sheep += group([rect(-5, 0, 10, 30, 5, fill=c("ink"))], transform=f"translate({lx} 36) rotate({a})")
        sheep += wool_cloud(6, 18, 40, 22, 11, 14, c("wool"), c("brown"), 3)
        sheep += sheep_head(38, -6, 2.1)
        body += group(sheep, transform=f"translate({x} {y}) scale({n(s)})", op=op)
    body += [line(524, 220, 548, 220, c("cream"), 5, 0.8), line(520, 238, 552, 238, c("cream"), 5, 0.6)]
    body += [circle(470, 96, 56, fill=c("opponentDark")), circle(470, 90, 56, fill=c("opponent")),
             circle(470, 90, 56, stroke=c("cream"), sw=6),
             rect(440, 80, 60, 20, 10, fill=c("white")),
             path("M430 68 A42 42 0 0 1 506 64", stroke=c("white"), sw=5, op=0.4)]
    svg("popups/exit_sheep_lost", W, H, body)

# ---------------------------------------------------------------- game-over and not-enough-coins popups

def gameover_coins_popups():
    """The game-over popup's ribbons, stars, sunburst and reward row, and the coin pack of the
    not-enough-coins popup (content/art/popups/)."""

    def ribbon(key, face, dark):
        # A banner across the panel's top with folded tails behind its ends.
        W, H = 980, 220
        body = []
        for side in (-1, 1):
            x0 = 0 if side < 0 else W
            body += [poly([(x0, 66), (x0 - side * 170, 66), (x0 - side * 170, 186), (x0, 186),
                           (x0 - side * 60, 126)], fill=c(dark))]
            body += [poly([(x0 - side * 120, 66), (x0 - side * 170, 66), (x0 - side * 170, 186), (x0 - side * 120, 160)],
                          fill=c("brownDark"), op=0.35)]
        body += [path(f"M120 40 Q490 0 860 40 L860 170 Q490 130 120 170 Z", fill=c("brownDark"), op=0.3)]
        body += [path(f"M120 28 Q490 -8 860 28 L860 158 Q490 122 120 158 Z", fill=c(dark))]
        body += [path(f"M120 20 Q490 -16 860 20 L860 146 Q490 110 120 146 Z", fill=c(face))]
        body += [path(f"M150 36 Q490 4 830 36", stroke=c("white"), sw=10, op=0.35)]
        body += [path(f"M120 20 Q490 -16 860 20 L860 146 Q490 110 120 146 Z", stroke=c("cream"), sw=5, op=0.5)]
        svg(key, W, H, body)

    ribbon("popups/gameover_ribbon_win", "grass", "grassDeep")
    ribbon("popups/gameover_ribbon_lose", "stoneDark", "ink")

    # A big gold star with a rim and a shine, and its empty socket.
    S = 240
    cx = cy = S / 2
    body = [poly(star_points(cx, cy + 10, 112, 54, 5), fill=c("brownDark"), op=0.3),
            poly(star_points(cx, cy + 4, 112, 54, 5), fill=c("goldDark")),
            poly(star_points(cx, cy, 108, 52, 5), fill=c("gold")),
            poly(star_points(cx, cy - 4, 62, 30, 5), fill=c("white"), op=0.3),
            poly(star_points(cx, cy, 108, 52, 5), stroke=c("goldDark"), sw=6),
            circle(cx - 34, cy - 40, 10, fill=c("white"), op=0.8)]
    svg("popups/gameover_star", S, S, body)
    body = [poly(star_points(cx, cy + 4, 112, 54, 5), fill=c("woodDark")),
            poly(star_points(cx, cy, 104, 50, 5), fill=c("creamDark")),
            poly(star_points(cx, cy + 6, 84, 40, 5), fill=c("wood"), op=0.45)]
    svg("popups/gameover_star_slot", S, S, body)

    # Soft sunburst behind the stars of a win.
    S = 720
    cx = cy = S / 2
    body = [circle(cx, cy, 300, fill=c("gold"), op=0.18), circle(cx, cy, 200, fill=c("gold"), op=0.22)]
    for i in range(16):
        a0 = math.radians(i * 22.5 - 4.5)
        a1 = math.radians(i * 22.5 + 4.5)
        body.append(poly([(cx, cy), (cx + 360 * math.cos(a0), cy + 360 * math.sin(a0)),
                          (cx + 360 * math.cos(a1), cy + 360 * math.sin(a1))], fill=c("gold"), op=0.22))
    body.append(circle(cx, cy, 120, fill=c("white"), op=0.2))
    svg("popups/gameover_rays", S, S, body)

    # The reward row: a sunk cream well in a wooden rim, nine-sliced.
    W, H = 240, 140
    body = [rect(0, 6, W, H - 6, 40, fill=c("wood")),
            rect(0, 0, W, H - 8, 40, fill=c("woodDark")),
            rect(8, 8, W - 16, H - 22, 34, fill=c("creamDark")),
            rect(8, 14, W - 16, H - 28, 32, fill=c("cream"))]
    svg("popups/gameover_reward_row", W, H, body)
    slice_json("popups/gameover_reward_row", 60, 60, 56, 56)

    # Sheep of the flock, gained or lost, for the sheep reward rows: two heads on a patch of grass.
    S = 160
    body = [ellipse(80, 134, 60, 11, fill=c("grassDeep"), op=0.35), ellipse(80, 128, 56, 12, fill=c("grass"))]
    body += sheep_head(52, 92, 1.7) + sheep_head(104, 80, 2.1)
    svg("rewards/sheep", S, S, body)

    # The coin pack on offer: a spilled sack of gold.
    W, H = 520, 380
    body = [ellipse(260, 350, 230, 26, fill=c("brownDark"), op=0.3)]
    body += [path("M150 330 C110 300 120 170 200 130 L320 130 C400 170 410 300 370 330 Z", fill=c("woodDark")),
             path("M158 322 C122 292 132 176 206 140 L314 140 C388 176 398 292 362 322 Z", fill=c("wood")),
             path("M200 130 C210 100 310 100 320 130 Z", fill=c("woodDark")),
             rect(196, 118, 128, 26, 13, fill=c("goldDark")),
             path("M176 200 C190 170 214 156 236 150", stroke=c("white"), sw=10, op=0.3)]
    body += coin_at(262, 240, 58)
    body += coin_stack(96, 336, 5, 78, 22) + coin_stack(424, 340, 4, 78, 22)
    body += coin_at(128, 230, 36) + coin_at(404, 222, 40) + coin_at(330, 316, 34) + coin_at(190, 318, 30)
    body += [poly(star_points(70, 120, 20, 6, 4), fill=c("gold")), poly(star_points(460, 100, 16, 5, 4), fill=c("gold")),
             poly(star_points(404, 40, 12, 4, 4), fill=c("gold"))]
    svg("popups/coins_pack", W, H, body)


# ---------------------------------------------------------------- main menu

MENU_W, MENU_H = 1080, 2400  # as the loading screen: a 9:16 screen sees y 240 to 2160


def barn(x, y, s):
    """A red barn with its door, standing with its floor at (x, y)."""
    w, h = 300 * s, 210 * s
    out = [ellipse(x + w / 2, y + 6 * s, w * 0.62, 16 * s, fill=c("grassDeep"), op=0.4),
           rect(x, y - h, w, h, 6 * s, fill=c("opponentDark")),
           rect(x + 8 * s, y - h + 6 * s, w - 16 * s, h - 6 * s, 4 * s, fill=c("opponent")),
           poly([(x - 24 * s, y - h + 4 * s), (x + w / 2, y - h - 120 * s), (x + w + 24 * s, y - h + 4 * s)],
                fill=c("woodDark")),
           poly([(x - 6 * s, y - h), (x + w / 2, y - h - 104 * s), (x + w + 6 * s, y - h)], fill=c("hitDark")),
           circle(x + w / 2, y - h - 40 * s, 22 * s, fill=c("cream")),
           circle(x + w / 2, y - h - 40 * s, 14 * s, fill=c("woodDark"))]
    dx, dw, dh = x + w / 2 - 70 * s, 140 * s, 150 * s
    out += [rect(dx - 8 * s, y - dh - 8 * s, dw + 16 * s, dh + 8 * s, 4 * s, fill=c("cream")),
            rect(dx, y - dh, dw, dh, 2 * s, fill=c("woodDark")),
            line(dx, y - dh, dx + dw, y, c("cream"), 8 * s), line(dx + dw, y - dh, dx, y, c("cream"), 8 * s),
            line(dx + dw / 2, y - dh, dx + dw / 2, y, c("cream"), 6 * s)]
    for wx in (x + 22 * s, x + w - 70 * s):
        out += [rect(wx, y - h + 30 * s, 48 * s, 40 * s, 4 * s, fill=c("cream")),
                rect(wx + 5 * s, y - h + 35 * s, 38 * s, 30 * s, 3 * s, fill=c("skyLight"))]
    return out


def menu_background():
    W, H = MENU_W, MENU_H
    defs = (span_grad("m_sky", c("skyDeep"), c("skyLight"), 0, 980) +
            span_grad("m_front", c("grass"), c("grassDark"), 1250, 2400))
    sky = [rect(0, 0, W, 981, fill="url(#m_sky)"), rect(0, 980, W, 400, fill=c("skyLight"))]
    sun = [circle(900, 520, 150, fill=c("cream"), op=0.4), circle(900, 520, 96, fill=c("gold")),
           circle(874, 494, 32, fill=c("cream"), op=0.5)]
    sun += warm_cloud(210, 560, 0.9) + warm_cloud(640, 700, 0.6) + warm_cloud(980, 880, 0.5) + warm_cloud(-70, 760, 0.55)
    far = [path("M0 1000 Q260 900 560 960 Q840 1020 1080 930 L1080 2400 L0 2400 Z", fill=c("mowed")),
           path("M0 1000 Q260 900 560 960 Q840 1020 1080 930", stroke=c("grassLight"), sw=6)]
    farm = meadow_tree(960, 1000, 0.8) + barn(60, 1080, 0.95)
    front = [path("M0 1130 Q400 1040 760 1100 Q940 1130 1080 1080 L1080 2400 L0 2400 Z", fill="url(#m_front)"),
             path("M0 1130 Q400 1040 760 1100 Q940 1130 1080 1080", stroke=c("grassLight"), sw=8, op=0.8)]
    for i in range(5):
        y = 1350 + i * 200
        front.append(path(f"M0 {y} Q540 {y - 60} 1080 {y} L1080 {y + 50} Q540 {y - 8} 0 {y + 50} Z",
                          fill=c("grassLight"), op=0.14))
    # the pen the flock wanders in: a soft mowed oval behind a low fence
    things = [ellipse(560, 1560, 470, 260, fill=c("grassLight"), op=0.55),
              ellipse(560, 1560, 420, 220, fill=c("mowed"), op=0.35)]
    things += hill_fence([(60, 1290), (200, 1262), (340, 1244)])
    things += hill_fence([(760, 1232), (900, 1246), (1040, 1270)])
    for x, y, k in [(80, 1420, 1.6), (1000, 1400, 1.5), (160, 1840, 1.8), (930, 1880, 1.7), (520, 1960, 1.4),
                    (300, 2160, 1.9), (820, 2200, 1.8), (-100, 1500, 1.6), (1180, 1560, 1.5), (-80, 2050, 1.8),
                    (1190, 2000, 1.7)]:
        things.append(tuft(x, y, k, c("grassDeep"), 0.6))
    for x, y, k, col in [(120, 1500, 1.4, "white"), (990, 1540, 1.4, "blush"), (240, 1960, 1.6, "gold"),
                         (880, 1990, 1.5, "white"), (640, 2120, 1.6, "blush"), (-60, 1760, 1.4, "gold"),
                         (1150, 1800, 1.4, "white")]:
        things += flower(x, y, k, col)
    body = wide([(True, sky), (False, sun), (True, far), (False, farm), (True, front), (False, things)], W)
    svg("menu/background", W + 2 * BLEED, H, body, defs)


def menu_bottom_bar():
    """The wooden plank the Play button sits on, nine-sliced across the screen."""
    W, H = 400, 300
    body = [rect(0, 0, W, H, 0, fill=c("brownDark"), op=0.25),
            rect(0, 14, W, H - 14, 0, fill=c("woodDark")),
            rect(0, 22, W, H - 22, 0, fill=c("wood")),
            rect(0, 22, W, 10, 0, fill=c("cream"), op=0.35)]
    for y in (110, 200):
        body += [rect(0, y, W, 6, 0, fill=c("woodDark"), op=0.6), rect(0, y + 6, W, 3, 0, fill=c("cream"), op=0.2)]
    svg("menu/bottom_bar", W, H, body)
    slice_json("menu/bottom_bar", 40, 40, 40, 40)


def menu_cost_badge():
    """The cream pill under Play that says how many sheep a match takes."""
    W, H = 220, 84
    body = [rect(0, 6, W, H - 6, 39, fill=c("brownDark"), op=0.35),
            rect(0, 0, W, H - 6, 39, fill=c("woodDark")),
            rect(5, 5, W - 10, H - 16, 34, fill=c("cream")),
            rect(26, 10, W - 52, 10, 5, fill=c("white"), op=0.6)]
    svg("menu/cost_badge", W, H, body)
    slice_json("menu/cost_badge", 42, 42, 0, 0)


def main_menu():
    menu_background(); menu_bottom_bar(); menu_cost_badge()
# ---------------------------------------------------------------- pre-game and versus screens

def pregame_background():
    """The meadow of the loading screen, calmer: sky, far hills, grass under the field."""
    W, H = LOAD_W, LOAD_H
    defs = (span_grad("g_pg_sky", c("skyDeep"), c("skyLight"), 0, 700) +
            span_grad("g_pg_front", c("grass"), c("grassDark"), 640, 2400))
    sky = [rect(0, 0, W, 701, fill="url(#g_pg_sky)"), rect(0, 700, W, 1700, fill=c("skyLight"))]
    clouds = warm_cloud(200, 420, 0.8) + warm_cloud(880, 330, 0.6) + warm_cloud(1230, 470, 0.55)
    ground = [path("M0 620 Q260 520 560 590 Q820 650 1080 540 L1080 2400 L0 2400 Z", fill=c("mowed")),
              path("M0 620 Q260 520 560 590 Q820 650 1080 540", stroke=c("grassLight"), sw=6)]
    ground += [path("M0 720 Q380 640 720 700 Q920 735 1080 680 L1080 2400 L0 2400 Z", fill="url(#g_pg_front)")]
    for i in range(10):
        y = 860 + i * 160
        ground.append(path(f"M0 {y} Q540 {y - 60} 1080 {y} L1080 {y + 50} Q540 {y - 8} 0 {y + 50} Z",
                           fill=c("grassLight"), op=0.16))
    things = []
    for x, y, k in [(70, 800, 1.6), (1010, 780, 1.5), (40, 1500, 1.8), (1040, 1560, 1.7), (90, 2150, 2.0),
                    (990, 2200, 1.9), (540, 2290, 1.6), (-100, 1100, 1.6), (1170, 1200, 1.6), (-80, 1850, 1.8),
                    (1190, 1900, 1.7)]:
        things.append(tuft(x, y, k, c("grassDeep"), 0.7))
    for x, y, k, col in [(60, 1900, 1.5, "white"), (1020, 1880, 1.4, "blush"), (300, 2260, 1.6, "gold"),
                         (780, 2300, 1.5, "white"), (-70, 1400, 1.4, "blush"), (1160, 1500, 1.4, "gold")]:
        things += flower(x, y, k, col)
    body = wide([(True, sky), (False, clouds), (True, ground), (False, things)], W)
    svg("pregame/background", W + 2 * BLEED, H, body, defs)


def pregame_back_button():
    """A round wooden button with a cream arrow pointing back."""
    S = 160
    body = [circle(S / 2, S / 2 + 8, 72, fill=c("brownDark"), op=0.35),
            circle(S / 2, S / 2 + 4, 72, fill=c("woodDark")),
            circle(S / 2, S / 2, 68, fill=c("wood")),
            circle(S / 2, S / 2, 54, fill=c("orange")),
            ellipse(S / 2, S / 2 - 30, 34, 12, fill=c("white"), op=0.35),
            stroke_path("M92 52 L60 80 L92 108", c("cream"), 18)]
    svg("pregame/back_button", S, S, body)


def pregame_hint_plate():
    """A cream note with a wooden rim for the screen's hint, nine-sliced."""
    W, H = 200, 120
    body = [rect(0, 8, W, H - 8, 30, fill=c("brownDark"), op=0.3),
            rect(0, 0, W, H - 8, 30, fill=c("woodDark")),
            rect(5, 4, W - 10, H - 18, 26, fill=c("cream"))]
    svg("pregame/hint_plate", W, H, body)
    slice_json("pregame/hint_plate", 40, 40, 40, 40)


def pregame_shuffle_icon():
    """Two crossing arrows: the formations change places."""
    S = 120
    body = [stroke_path("M16 88 Q50 88 60 60 Q70 32 100 32", c("brownDark"), 16, op=0.35),
            stroke_path("M16 32 Q50 32 60 60 Q70 88 100 88", c("brownDark"), 16, op=0.35),
            stroke_path("M14 84 Q48 84 58 56 Q68 28 96 28", c("white"), 12),
            stroke_path("M14 28 Q48 28 58 56 Q68 84 96 84", c("white"), 12),
            poly([(92, 12), (114, 28), (92, 44)], fill=c("white")),
            poly([(92, 68), (114, 84), (92, 100)], fill=c("white"))]
    svg("pregame/shuffle_icon", S, S, body)


def vs_background():
    """Two sides of the meadow meeting: the player's blue sky below, the opponent's red above.
    Drawn wide (a 9:16 phone sees x 180 to 1260): the rays and the band run to any side."""
    W, H = LOAD_W + 2 * BLEED, LOAD_H
    defs = (span_grad("g_vs_top", c("opponentDark"), c("opponent"), 0, 1150) +
            span_grad("g_vs_low", c("player"), c("playerDark"), 1250, 2400))
    body = [rect(0, 0, W, 1300, fill="url(#g_vs_top)"), rect(0, 1150, W, 1250, fill="url(#g_vs_low)")]
    for i in range(14):
        a = math.radians(-90 + i * 360 / 14)
        x2, y2 = W / 2 + 2400 * math.cos(a), 1240 + 2400 * math.sin(a)
        a2 = math.radians(-90 + i * 360 / 14 + 360 / 28)
        x3, y3 = W / 2 + 2400 * math.cos(a2), 1240 + 2400 * math.sin(a2)
        body.append(poly([(W / 2, 1240), (x2, y2), (x3, y3)], fill=c("white"), op=0.07))

    def band(y_left, y_right, depth):
        # the band's slope of the phone art (240 over 1080), run across the wide art
        k = (y_left - y_right) / 1080
        yl, yr = y_left + k * BLEED, y_right - k * BLEED
        return f"M0 {n(yl)} L{W} {n(yr)} L{W} {n(yr + depth)} L0 {n(yl + depth)} Z"
    body += [path(band(1320, 1080, 120), fill=c("ink"), op=0.25),
             path(band(1290, 1050, 100), fill=c("gold")),
             path(band(1290, 1050, 20), fill=c("cream"), op=0.6)]
    body += [path(f"M0 2030 Q360 1950 720 2010 Q1080 2070 1440 1990 L{W} 2400 L0 2400 Z",
                  fill=c("grass")),
             path("M0 2030 Q360 1950 720 2010 Q1080 2070 1440 1990", stroke=c("grassLight"), sw=8)]
    for x, y, k in [(90, 2130, 1.6), (270, 2120, 1.8), (1160, 2080, 1.7), (600, 2200, 1.6), (940, 2260, 1.9),
                    (1350, 2150, 1.7)]:
        body.append(tuft(x, y, k, c("grassDeep"), 0.7))
    svg("vs/background", W, H, body, defs)


def vs_versus_badge():
    """The "VS" of the meeting, on a gold star burst."""
    W, H = 360, 300
    body = [poly(star_points(W / 2, H / 2 + 8, 150, 104, 12), fill=c("brownDark"), op=0.35),
            poly(star_points(W / 2, H / 2, 150, 104, 12), fill=c("goldDark")),
            poly(star_points(W / 2, H / 2, 136, 96, 12), fill=c("gold")),
            circle(W / 2, H / 2, 92, fill=c("orange")),
            circle(W / 2, H / 2, 80, fill=c("orangeDark"), op=0.35)]
    # V and S as thick strokes
    for dx, col, sw in [(4, c("brownDark"), 26), (0, c("cream"), 22)]:
        body += [stroke_path(f"M{110 + dx} {112 + dx} L{140 + dx} {190 + dx} L{170 + dx} {112 + dx}", col, sw),
                 stroke_path(f"M{252 + dx} {120 + dx} Q{200 + dx} {100 + dx} {196 + dx} {134 + dx} "
                             f"Q{196 + dx} {150 + dx} {224 + dx} {152 + dx} Q{256 + dx} {156 + dx} {250 + dx} {178 + dx} "
                             f"Q{240 + dx} {200 + dx} {194 + dx} {184 + dx}", col, sw)]
    svg("vs/versus_badge", W, H, body)


def vs_search_ring():
    """A dotted ring the magnifier circles while the opponent is searched for."""
    S = 460
    body = [circle(S / 2, S / 2, 210, fill=c("ink"), op=0.25),
            circle(S / 2, S / 2, 196, stroke=c("cream"), sw=10, op=0.8)]
    for i in range(16):
        a = math.radians(i * 360 / 16)
        body.append(circle(S / 2 + 170 * math.cos(a), S / 2 + 170 * math.sin(a), 9 + (i % 4) * 3,
                           fill=c("wool"), op=0.35 + 0.6 * (i % 4) / 3))
    svg("vs/search_ring", S, S, body)


def vs_search_glass():
    """A magnifying glass with a sheep's face in its lens."""
    S = 300
    body = [line(196, 196, 268, 268, c("brownDark"), 44, 0.35),
            line(190, 190, 262, 262, c("woodDark"), 40),
            line(190, 190, 258, 258, c("wood"), 28),
            circle(124, 124, 98, fill=c("steelDark")),
            circle(124, 124, 86, fill=c("skyLight")),
            ellipse(96, 88, 34, 16, fill=c("white"), op=0.6)]
    body += sheep_head(124, 134, 3.4)
    svg("vs/search_glass", S, S, body)


def pregame_vs_screens():
    pregame_background(); pregame_back_button(); pregame_hint_plate(); pregame_shuffle_icon()
    vs_background(); vs_versus_badge(); vs_search_ring(); vs_search_glass()

# ---------------------------------------------------------------- user header (content/art/header/)

def header_bar():
    """The wooden plank the header's avatar, counters and buttons sit on, in the bottom bar's wood."""
    W, H = 400, 180
    body = [rect(0, 8, W, H - 8, 44, fill=c("brownDark"), op=0.3),
            rect(0, 0, W, H - 8, 44, fill=c("woodDark")),
            rect(6, 6, W - 12, H - 22, 38, fill=c("wood")),
            rect(6, 60, W - 12, 5, 0, fill=c("woodDark"), op=0.45),
            rect(6, 65, W - 12, 3, 0, fill=c("cream"), op=0.2),
            rect(6, 112, W - 12, 5, 0, fill=c("woodDark"), op=0.45),
            rect(6, 117, W - 12, 3, 0, fill=c("cream"), op=0.2),
            rect(40, 12, W - 80, 8, 4, fill=c("cream"), op=0.35)]
    for x in (24, W - 24):
        for y in (34, H - 44):
            body += [circle(x, y, 6, fill=c("woodDark")), circle(x, y - 1, 4, fill=c("stone"))]
    svg("header/bar", W, H, body)
    slice_json("header/bar", 60, 60, 60, 60)


def header_counter_pill():
    """The cream pill a balance is written on, like the bottom bar's cost badge."""
    W, H = 240, 96
    body = [rect(0, 6, W, H - 6, 45, fill=c("brownDark"), op=0.35),
            rect(0, 0, W, H - 6, 45, fill=c("brownDark")),
            rect(5, 5, W - 10, H - 16, 40, fill=c("creamDark")),
            rect(5, 5, W - 10, H - 22, 40, fill=c("cream")),
            rect(34, 11, W - 68, 10, 5, fill=c("white"), op=0.7)]
    svg("header/counter_pill", W, H, body)
    slice_json("header/counter_pill", 48, 48, 0, 0)


def header_star_icon():
    """The gold star of the stars counter."""
    S = 96
    body = [poly(star_points(48, 53, 44, 20, 5), fill=c("goldDark")),
            poly(star_points(48, 48, 44, 20, 5), fill=c("goldDark")),
            poly(star_points(48, 48, 36, 16, 5), fill=c("gold")),
            path("M30 40 L44 38", stroke=c("white"), sw=5, op=0.7)]
    svg("header/star_icon", S, S, body)


def header_coin_icon():
    """The gold coin of the coins counter, a little larger than the flying one."""
    S = 96
    body = [circle(48, 52, 42, fill=c("goldDark")),
            circle(48, 47, 42, fill=c("gold")),
            circle(48, 47, 31, stroke=c("goldDark"), sw=4),
            poly(star_points(48, 47, 18, 8, 5), fill=c("goldDark")),
            path("M22 32 A32 32 0 0 1 62 15", stroke=c("white"), sw=5, op=0.7)]
    svg("header/coin_icon", S, S, body)


def header_avatar_frame():
    """A backing disc and the wooden ring drawn over the player's picture."""
    S = 180
    body = [circle(90, 96, 86, fill=c("brownDark"), op=0.3),
            circle(90, 90, 86, fill=c("skyLight"))]
    svg("header/avatar_backing", S, S, body)
    body = [circle(90, 90, 78, stroke=c("brownDark"), sw=20),
            circle(90, 90, 78, stroke=c("gold"), sw=12),
            circle(90, 90, 72, stroke=c("goldDark"), sw=3),
            path("M30 62 A66 66 0 0 1 150 62", stroke=c("white"), sw=5, op=0.6)]
    svg("header/avatar_ring", S, S, body)


def header_round_button(name, face, dark):
    """A square, fat-cornered button in one colour, as the menu's small buttons are."""
    S = 140
    body = [rect(4, 12, S - 8, S - 12, 34, fill=c("brownDark"), op=0.35),
            rect(4, 4, S - 8, S - 12, 34, fill=c("brownDark")),
            rect(9, 9, S - 18, S - 22, 29, fill=c(dark)),
            rect(9, 9, S - 18, S - 30, 29, fill=c(face)),
            rect(26, 16, S - 52, 12, 6, fill=c("white"), op=0.45)]
    svg(f"header/button_{name}", S, S, body)


def header_shop_icon():
    """A market stall with a striped awning: the shop."""
    S = 96
    body = [rect(18, 44, 60, 40, 6, fill=c("woodDark")),
            rect(22, 48, 52, 32, 4, fill=c("cream")),
            rect(40, 58, 16, 22, 3, fill=c("wood")),
            path("M10 44 L16 16 L80 16 L86 44 Z", fill=c("white"))]
    for i in range(4):
        x = 16 + i * 16
        body.append(path(f"M{x} 16 L{x + 8} 16 L{x + 6} 44 L{x - 4} 44 Z", fill=c("opponent")))
    body += [path("M10 44 Q18 54 26 44 Q34 54 42 44 Q50 54 58 44 Q66 54 74 44 Q82 54 86 44", stroke=c("opponentDark"), sw=4),
             stroke_path("M10 44 L16 16 L80 16 L86 44 Z", c("brownDark"), 4),
             circle(48, 12, 6, fill=c("gold"))]
    svg("header/icon_shop", S, S, body)


def header_gear_icon():
    """The settings cog."""
    S = 96
    teeth = []
    for i in range(8):
        teeth.append(f'<rect x="40" y="6" width="16" height="22" rx="4" fill="{c("white")}" transform="rotate({i * 45} 48 48)"/>')
    body = [circle(48, 52, 30, fill=c("playerDark"), op=0.5)] + teeth + [
            circle(48, 48, 30, fill=c("white")),
            circle(48, 48, 13, fill=c("player")),
            circle(48, 48, 13, stroke=c("playerDark"), sw=3)]
    svg("header/icon_gear", S, S, body)


def header_home_icon():
    """A little barn: back to the main menu."""
    S = 96
    body = [poly([(12, 46), (48, 14), (84, 46)], fill=c("white")),
            rect(20, 42, 56, 40, 4, fill=c("white")),
            rect(38, 56, 20, 26, 3, fill=c("orangeDark")),
            line(38, 56, 58, 82, c("white"), 3), line(58, 56, 38, 82, c("white"), 3),
            stroke_path("M8 48 L48 12 L88 48", c("orangeDark"), 6)]
    svg("header/icon_home", S, S, body)


def header_free_badge():
    """The red badge on the shop button while a free item waits."""
    S = 64
    body = [circle(32, 35, 28, fill=c("brownDark"), op=0.35),
            circle(32, 32, 28, fill=c("white")),
            circle(32, 32, 23, fill=c("opponent")),
            rect(28, 16, 8, 20, 4, fill=c("white")),
            circle(32, 44, 4.5, fill=c("white"))]
    svg("header/free_badge", S, S, body)


def header_default_avatar():
    """A new player's own picture: a smiling lamb in a meadow, round like the other avatars."""
    S = 256
    defs = lin_grad("g_avatar_sky", c("skyLight"), c("sky"))
    body = [circle(128, 128, 124, fill="url(#g_avatar_sky)"),
            path("M8 170 Q128 130 248 170 L248 200 A124 124 0 0 1 8 200 Z", fill=c("grass")),
            path("M20 206 Q128 176 236 206 A124 124 0 0 1 20 206 Z", fill=c("grassDark"))]
    wool = [(86, 176, 40), (128, 164, 46), (170, 176, 40), (104, 208, 40), (152, 208, 40)]
    body += [circle(x, y, r + 4, fill=c("brown")) for x, y, r in wool]
    body += [circle(x, y, r, fill=c("wool")) for x, y, r in wool]
    body += sheep_head(128, 112, 3.6)
    body += [ellipse(98, 126, 9, 6, fill=c("blush"), op=0.7), ellipse(158, 126, 9, 6, fill=c("blush"), op=0.7)]
    svg("avatars/lamb_smile", S, S, body, defs)


def user_header():
    header_bar(); header_counter_pill(); header_star_icon(); header_coin_icon(); header_avatar_frame()
    header_round_button("green", "grass", "grassDark")
    header_round_button("blue", "player", "playerDark")
    header_round_button("orange", "orange", "orangeDark")
    header_shop_icon(); header_gear_icon(); header_home_icon(); header_free_badge()
    header_default_avatar()


# ---------------------------------------------------------------- booster inventory popup

def booster_inventory_cards():
    """The booster inventory popup's entry card (nine-sliced) and the stone cover of an entry
    without a booster (content/art/popups/)."""
    # A raised cream card in a wooden rim with a soft sky well behind the booster.
    W, H = 280, 440
    defs = lin_grad("invWell", c("skyLight"), c("cream"))
    body = [rect(0, 12, W, H - 12, 40, fill=c("brownDark"), op=0.3),
            rect(0, 0, W, H - 12, 40, fill=c("woodDark")),
            rect(6, 4, W - 12, H - 22, 36, fill=c("wood")),
            rect(16, 14, W - 32, H - 42, 28, fill=c("creamDark")),
            rect(16, 14, W - 32, H - 48, 28, fill=c("cream")),
            rect(30, 28, W - 60, 240, 24, fill="url(#invWell)"),
            rect(30, 28, W - 60, 240, 24, stroke=c("creamDark"), sw=3),
            rect(40, 36, W - 80, 12, 6, fill=c("white"), op=0.55)]
    svg("popups/inventory_card", W, H, body, defs)
    slice_json("popups/inventory_card", 60, 60, 290, 80)

    # The same card in stone with a gold padlock: nothing of this kind in the inventory yet.
    body = [rect(0, 12, W, H - 12, 40, fill=c("brownDark"), op=0.3),
            rect(0, 0, W, H - 12, 40, fill=c("stoneDark")),
            rect(6, 4, W - 12, H - 22, 36, fill=c("stone")),
            rect(16, 14, W - 32, H - 42, 28, fill=c("stoneLight"), op=0.55),
            rect(30, 28, W - 60, 240, 24, fill=c("stoneDark"), op=0.35),
            rect(40, 36, W - 80, 12, 6, fill=c("white"), op=0.3)]
    cx, cy = W / 2, 150
    body += [stroke_path(f"M{cx - 38} {cy} L{cx - 38} {cy - 30} A38 38 0 0 1 {cx + 38} {cy - 30} L{cx + 38} {cy}",
                         c("stoneDark"), 22),
             stroke_path(f"M{cx - 38} {cy} L{cx - 38} {cy - 30} A38 38 0 0 1 {cx + 38} {cy - 30} L{cx + 38} {cy}",
                         c("steel"), 13),
             rect(cx - 62, cy - 12, 124, 104, 20, fill=c("goldDark")),
             rect(cx - 58, cy - 12, 116, 98, 18, fill=c("gold")),
             rect(cx - 46, cy - 4, 92, 10, 5, fill=c("white"), op=0.45),
             circle(cx, cy + 30, 13, fill=c("brownDark")), rect(cx - 6, cy + 34, 12, 30, 5, fill=c("brownDark"))]
    for x in (70, 140, 210):
        body.append(circle(x, 360, 9, fill=c("stoneDark"), op=0.6))
    svg("popups/inventory_card_locked", W, H, body)

# ---------------------------------------------------------------- tutorial

def mentor_hat(cx, cy):
    """Dolly's straw hat with a red band: the flock's mentor, told apart at a glance."""
    return [ellipse(cx, cy + 4, 46, 11, fill=c("goldDark")),
            ellipse(cx, cy + 1, 44, 9, fill=c("gold")),
            path(f"M{n(cx - 26)} {n(cy + 2)} Q{n(cx - 24)} {n(cy - 26)} {n(cx)} {n(cy - 27)} "
                 f"Q{n(cx + 24)} {n(cy - 26)} {n(cx + 26)} {n(cy + 2)} Z", fill=c("gold")),
            path(f"M{n(cx - 26)} {n(cy + 2)} Q{n(cx - 24)} {n(cy - 26)} {n(cx)} {n(cy - 27)} "
                 f"Q{n(cx + 24)} {n(cy - 26)} {n(cx + 26)} {n(cy + 2)}", stroke=c("goldDark"), sw=2.5),
            rect(cx - 25.5, cy - 8, 51, 9, 3, fill=c("opponent")),
            circle(cx + 17, cy - 5, 5.5, fill=c("white")),
            circle(cx + 17, cy - 5, 2.6, fill=c("gold"))]


def mentor_sheep(emotion, pointing=False):
    """The mentor in a 240 x 240 box: one of our sheep, twice a tile's size, in her hat."""
    cx, cy = 60, 50
    body = sheep_body(60, 76)
    if pointing:  # a front hoof raised to the upper right, towards what the hand shows
        body += group([rect(-7, -30, 14, 34, 7, fill=c("brown")), rect(-5, -28, 10, 30, 5, fill=c("wool")),
                       ellipse(0, -31, 7.5, 6, fill=c("ink"))],
                      transform=f"translate({n(cx + 30)} {n(cy + 40)}) rotate(40)")
    body += sheep_head_back(cx, cy, {"surprised": 5}.get(emotion, 20))
    body += sheep_face(cx, cy)
    body += sheep_cap(cx, cy)
    body += emotion_face(emotion, cx, cy)
    body += mentor_hat(cx, cy - 26)
    return group(body, transform="scale(2)")


def tutorial_art():
    svg("tutorial/mentor_happy", 240, 240, mentor_sheep("happy"))
    svg("tutorial/mentor_pointing", 240, 240, mentor_sheep("aware", pointing=True))
    svg("tutorial/mentor_surprised", 240, 240, mentor_sheep("surprised"))

    # Speech bubble: a cream card with a brown rim, nine-sliced; its tail is a sprite of its own.
    W, H = 200, 160
    body = [rect(0, 8, W, H - 8, 44, fill=c("brownDark"), op=0.22),
            rect(0, 0, W, H - 8, 44, fill=c("brown")),
            rect(6, 6, W - 12, H - 20, 38, fill=c("cream")),
            rect(22, 14, W - 44, 10, 5, fill=c("white"), op=0.7)]
    svg("tutorial/bubble", W, H, body)
    slice_json("tutorial/bubble", 56, 56, 56, 60)
    body = [poly([(0, 0), (64, 0), (10, 56)], fill=c("brown")),
            poly([(8, 0), (54, 0), (14, 40)], fill=c("cream"))]
    svg("tutorial/bubble_tail", 64, 56, body)

    # The pointing hand: a white glove, index finger up, its tip at the top centre of the finger.
    ink, glove, shade = c("brownDark"), c("white"), c("stoneLight")
    fx = 62
    finger = f"M{fx - 14} 96 L{fx - 14} 20 Q{fx - 14} 4 {fx} 4 Q{fx + 14} 4 {fx + 14} 20 L{fx + 14} 96 Z"
    palm = ("M34 92 Q30 80 44 78 L118 80 Q134 82 132 100 L130 150 Q128 178 100 180 L62 180 "
            "Q40 178 34 156 Q24 130 18 116 Q12 100 26 98 Q34 98 40 110 Z")
    body = [ellipse(80, 186, 48, 8, fill=c("brownDark"), op=0.2),
            path(palm, fill=glove), path(palm, stroke=ink, sw=5),
            path(finger, fill=glove), path(finger, stroke=ink, sw=5)]
    for x in (90, 110):  # the folded fingers' knuckles
        body += [path(f"M{x - 12} 82 Q{x - 12} 72 {x} 72 Q{x + 12} 72 {x + 12} 82", fill=glove),
                 stroke_path(f"M{x - 12} 84 Q{x - 12} 72 {x} 72 Q{x + 12} 72 {x + 12} 84", ink, 5)]
    body += [stroke_path("M48 150 Q64 160 96 158", shade, 5),
             rect(44, 168, 84, 22, 10, fill=c("player")), rect(44, 168, 84, 22, 10, stroke=c("playerDark"), sw=4),
             stroke_path(f"M{fx - 5} 14 L{fx - 5} 40", c("white"), 5)]
    svg("tutorial/hand", 150, 196, body)

    # Where the finger presses: a ring that grows and fades as the hand taps.
    body = [circle(60, 60, 50, stroke=c("white"), sw=10, op=0.9), circle(60, 60, 50, stroke=c("gold"), sw=4)]
    svg("tutorial/tap_ring", 120, 120, body)

    # The shield's opening is rounded off by four corner pieces: the dim outside a quarter circle,
    # drawn white and tinted like the shield's bands.
    R = 64
    for key, d in (("tl", f"M0 0 L{R} 0 A{R} {R} 0 0 0 0 {R} Z"), ("tr", f"M{R} 0 L{R} {R} A{R} {R} 0 0 0 0 0 Z"),
                   ("bl", f"M0 {R} L0 0 A{R} {R} 0 0 0 {R} {R} Z"), ("br", f"M{R} {R} L0 {R} A{R} {R} 0 0 0 {R} 0 Z")):
        svg(f"tutorial/hole_corner_{key}", R, R, [path(d, fill=c("white"))])

    # "Tap to continue" sits on a small pill under the bubble.
    W, H = 120, 64
    body = [rect(0, 4, W, H - 4, 30, fill=c("grassDeep"), op=0.35), rect(0, 0, W, H - 6, 29, fill=c("grassDark")),
            rect(4, 3, W - 8, H - 14, 26, fill=c("grass")), rect(18, 8, W - 36, 8, 4, fill=c("white"), op=0.4)]
    svg("tutorial/continue_pill", W, H, body)
    slice_json("tutorial/continue_pill", 30, 30, 28, 30)


# ---------------------------------------------------------------- rewarded ad

def rewarded_ad():
    """The embedded ad network's full-screen ad: its picture, the countdown pill and the AD tag (content/art/ads/)."""
    W, H = 860, 640
    defs = lin_grad("adSky", c("skyDeep"), c("skyLight"))
    body = [rect(0, 10, W, H - 10, 48, fill=c("brownDark"), op=0.3),
            rect(0, 0, W, H - 10, 48, fill=c("woodDark")),
            rect(12, 12, W - 24, H - 34, 38, fill="url(#adSky)"),
            circle(690, 150, 70, fill=c("gold"), op=0.9),
            circle(690, 150, 92, fill=c("gold"), op=0.25)]
    body += warm_cloud(210, 150, 0.8) + warm_cloud(520, 110, 0.55)
    # Two hills, the far one darker; the near one carries the flock.
    body += [path(f"M12 420 Q220 300 470 380 T{W - 12} 350 L{W - 12} {H - 60} L12 {H - 60} Z", fill=c("grassDark")),
             path(f"M12 470 Q300 390 560 450 T{W - 12} 430 L{W - 12} {H - 60} A38 38 0 0 1 {W - 50} {H - 22} "
                  f"L50 {H - 22} A38 38 0 0 1 12 {H - 60} Z", fill=c("grass"))]
    body += meadow_tree(140, 470, 0.8)
    for x, y, petal in ((300, 540, "cream"), (620, 560, "gold"), (730, 520, "blush"), (420, 580, "cream")):
        body += flower(x, y, 1.2, petal)
    body += placed_sheep("happy", 470, 540, 1.7) + placed_sheep("aware", 650, 500, 1.2, flip=True)
    body += [tuft(260, 600, 1.4, c("grassDark"), 0.8), tuft(560, 610, 1.4, c("grassDark"), 0.8)]
    svg("ads/ad_picture", W, H, body, defs)

    W, H = 240, 96
    body = [rect(0, 6, W, H - 6, 45, fill=c("brownDark"), op=0.35),
            rect(0, 0, W, H - 6, 45, fill=c("cream")),
            rect(5, 5, W - 10, H - 16, 40, stroke=c("woodDark"), sw=5),
            rect(30, 12, W - 60, 10, 5, fill=c("white"), op=0.6)]
    svg("ads/countdown_pill", W, H, body)
    slice_json("ads/countdown_pill", 48, 48, 40, 40)

    W, H = 120, 64
    body = [rect(0, 4, W, H - 4, 16, fill=c("goldDark")),
            rect(0, 0, W, H - 4, 16, fill=c("gold")),
            rect(10, 8, W - 20, 8, 4, fill=c("white"), op=0.5)]
    svg("ads/ad_tag", W, H, body)

# ---------------------------------------------------------------- settings popup

def settings_popup():
    """The settings popup: its card, switch rows, switches, icons and buttons (content/art/popups/)."""
    # A cream card in a wooden rim with a sky title band, nine-sliced so the card grows with the
    # elements a view shows; the band sits in the top slice.
    W, H = 900, 600
    body = [rect(0, 14, W, H - 14, 64, fill=c("brownDark"), op=0.35),
            rect(0, 0, W, H - 14, 64, fill=c("woodDark")),
            rect(10, 8, W - 20, H - 32, 58, fill=c("wood")),
            rect(28, 26, W - 56, H - 66, 46, fill=c("creamDark")),
            rect(28, 26, W - 56, H - 72, 46, fill=c("cream")),
            rect(28, 26, W - 56, 132, 46, fill=c("water")),
            rect(28, 26, W - 56, 126, 46, fill=c("skyDeep")),
            rect(28, 110, W - 56, 36, 0, fill=c("skyDeep")),
            rect(28, 146, W - 56, 6, 0, fill=c("water")),
            rect(90, 36, W - 180, 14, 7, fill=c("white"), op=0.3)]
    for x in (54, W - 54):
        body += [circle(x, 186, 8, fill=c("woodDark"), op=0.45), circle(x, H - 80, 8, fill=c("woodDark"), op=0.45)]
    svg("popups/settings_panel", W, H, body)
    slice_json("popups/settings_panel", 90, 90, 200, 100)

    # A switch row: a soft sunken strip on the card.
    W, H = 240, 150
    body = [rect(0, 6, W, H - 6, 40, fill=c("creamDark")),
            rect(0, 0, W, H - 8, 40, fill=c("white"), op=0.55),
            rect(0, 0, W, H - 8, 40, stroke=c("wood"), sw=4, op=0.5)]
    svg("popups/settings_row", W, H, body)
    slice_json("popups/settings_row", 50, 50, 50, 50)

    # The switch, on (green, knob right) and off (stone, knob left).
    def switch(key, track, track_dark, knob_x):
        W, H = 200, 110
        body = [rect(4, 14, W - 8, H - 20, 46, fill=c(track_dark)),
                rect(4, 8, W - 8, H - 22, 46, fill=c(track)),
                rect(30, 16, W - 60, 12, 6, fill=c("white"), op=0.35),
                circle(knob_x, 56, 40, fill=c("brownDark"), op=0.25),
                circle(knob_x, 50, 40, fill=c("wool")),
                circle(knob_x, 50, 40, stroke=c("creamDark"), sw=4),
                circle(knob_x - 12, 38, 10, fill=c("white"), op=0.8)]
        svg(key, W, H, body)

    switch("popups/settings_switch_on", "grass", "grassDeep", 146)
    switch("popups/settings_switch_off", "stone", "stoneDark", 54)

    # Icons on round badges: a speaker, a note, a buzzing phone, an envelope, two sheets.
    def badge_icon(key, col, col_dark, marks):
        body = [circle(60, 64, 54, fill=c(col_dark)), circle(60, 58, 54, fill=c(col)),
                path("M24 34 A46 46 0 0 1 96 34 Q60 22 24 34 Z", fill=c("white"), op=0.35)] + marks
        svg(key, 120, 124, body)

    white = c("white")
    badge_icon("popups/settings_icon_sound", "orange", "orangeDark", [
        poly([(30, 48), (44, 48), (62, 32), (62, 84), (44, 68), (30, 68)], fill=white),
        stroke_path("M72 44 Q82 58 72 72", white, 7),
        stroke_path("M82 34 Q98 58 82 82", white, 7)])
    badge_icon("popups/settings_icon_music", "purple", "purpleDark", [
        rect(48, 28, 9, 50, 4, fill=white), rect(48, 26, 34, 12, 5, fill=white), rect(74, 26, 8, 40, 4, fill=white),
        ellipse(44, 80, 14, 11, fill=white), ellipse(70, 68, 13, 10, fill=white)])
    badge_icon("popups/settings_icon_vibro", "grass", "grassDeep", [
        rect(42, 24, 36, 66, 9, fill=white), rect(48, 32, 24, 44, 4, fill=c("grassDeep")),
        circle(60, 83, 4, fill=c("grassDeep")),
        stroke_path("M30 40 Q22 58 30 76", white, 6),
        stroke_path("M90 40 Q98 58 90 76", white, 6)])
    badge_icon("popups/settings_icon_mail", "player", "playerDark", [
        rect(26, 36, 68, 46, 8, fill=white),
        stroke_path("M28 40 L60 64 L92 40", c("playerDark"), 6)])
    badge_icon("popups/settings_icon_copy", "wood", "woodDark", [
        rect(30, 28, 42, 50, 7, fill=c("creamDark")), rect(46, 40, 42, 50, 7, fill=white),
        rect(54, 52, 26, 6, 3, fill=c("woodDark"), op=0.6), rect(54, 64, 26, 6, 3, fill=c("woodDark"), op=0.6),
        rect(54, 76, 18, 6, 3, fill=c("woodDark"), op=0.6)])

    # Pill buttons: blue for the links and mail, wood for the id.
    def pill(key, top, lip):
        W, H = 300, 150
        body = [rect(4, 14, W - 8, H - 14, 56, fill=c("brownDark"), op=0.3),
                rect(4, 8, W - 8, H - 16, 56, fill=c(lip)),
                rect(4, 2, W - 8, H - 20, 56, fill=c(top)),
                rect(34, 12, W - 68, 20, 10, fill=c("white"), op=0.4),
                rect(4, 2, W - 8, H - 20, 56, stroke=c("cream"), sw=4, op=0.6)]
        svg(key, W, H, body)
        slice_json(key, 70, 70, 60, 60)

    pill("popups/settings_link_button", "player", "playerDark")
    pill("popups/settings_id_button", "wood", "woodDark")


# ---------------------------------------------------------------- the menu's flock

def flock_walk(step):
    """Side view, walking to the left at an easy pace; step 1 and 2 swap the legs."""
    body = [ellipse(62, 110, 42, 6, fill=c("brownDark"), op=0.22)]
    legs = [(40, 84, 14), (54, 86, -8), (76, 86, 10), (90, 84, -12)] if step == 1 else \
           [(40, 84, -10), (54, 86, 12), (76, 86, -12), (90, 84, 8)]
    for x, y, a in legs:
        body += group([rect(-5, 0, 10, 24, 5, fill=c("ink"))], transform=f"translate({x} {y}) rotate({a})")
    body += wool_cloud(66, 70, 32, 18, 10, 12, c("wool"), c("brown"), 3)
    body += [circle(100, 64, 6, fill=c("wool"), stroke=c("brown"), sw=3),
             circle(48, 78, 6, fill=c("creamDark"), op=0.5), circle(82, 60, 5, fill=c("creamDark"), op=0.5)]
    bob = 0 if step == 1 else 2
    head = [ellipse(0, 0, 21, 17, fill=c("brown")), ellipse(0, 0, 18.5, 14.5, fill=c("sheepFace")),
            ellipse(-10, 5, 9, 8, fill=c("sheepFaceShade"), op=0.6),
            ellipse(-17, 1, 1.9, 1.5, fill=c("ink"), op=0.8),
            stroke_path("M-15 9 Q-11 11 -7 9", c("ink"), 2.2),
            ellipse(6, 5, 4.5, 2.6, fill=c("blush"), op=0.6)]
    head += eye_open(-3, -4, 6, 3.4, -1.5, 0)
    body += group(head, transform=f"translate(28 {54 + bob}) rotate(-4)")
    body += group([ellipse(0, 0, 13, 5.5, fill=c("brown")), ellipse(0, 0, 10.5, 3.5, fill=c("sheepFaceShade"))],
                  transform=f"translate(46 {44 + bob}) rotate(-28)")
    body += [circle(36, 38 + bob, 7, fill=c("wool"), stroke=c("brown"), sw=2.5),
             circle(27, 39 + bob, 6, fill=c("wool"), stroke=c("brown"), sw=2.5)]
    svg(f"flock/sheep_walk_{step}", T, T, body)


def flock_sit():
    """Sitting in the grass, front view: the fleece rests low, the legs tucked under."""
    cx, cy = 60, 56
    body = [ellipse(60, 108, 44, 8, fill=c("brownDark"), op=0.25)]
    body += [ellipse(34, 104, 10, 6, fill=c("ink")), ellipse(86, 104, 10, 6, fill=c("ink"))]
    body += wool_cloud(60, 88, 38, 16, 11, 12, c("wool"), c("brown"), 3)
    body += sheep_head_back(cx, cy, 30)
    body += sheep_face(cx, cy)
    body += sheep_cap(cx, cy)
    body += emotion_face("happy", cx, cy)
    body += [tuft(22, 114, 0.9, c("grassDark")), tuft(98, 114, 0.9, c("grassDark"))]
    svg("flock/sheep_sit", T, T, body)


def flock_sleep():
    """Lying down asleep, side view, head resting on the grass."""
    body = [ellipse(60, 106, 48, 8, fill=c("brownDark"), op=0.25)]
    body += wool_cloud(66, 88, 36, 13, 11, 12, c("wool"), c("brown"), 3)
    head = [ellipse(0, 0, 20, 16, fill=c("brown")), ellipse(0, 0, 17.5, 13.5, fill=c("sheepFace")),
            ellipse(-9, 5, 8, 7, fill=c("sheepFaceShade"), op=0.6),
            stroke_path("M-9 -3 Q-3 2 3 -3", c("ink"), 2.8),
            ellipse(5, 5, 4.5, 2.6, fill=c("blush"), op=0.7)]
    body += group(head, transform="translate(28 92) rotate(8)")
    body += group([ellipse(0, 0, 12, 5, fill=c("brown")), ellipse(0, 0, 9.5, 3.2, fill=c("sheepFaceShade"))],
                  transform="translate(44 82) rotate(-12)")
    body += [circle(36, 78, 6.5, fill=c("wool"), stroke=c("brown"), sw=2.5)]
    body += [tuft(12, 112, 0.8, c("grassDark")), tuft(108, 112, 0.8, c("grassDark"))]
    svg("flock/sheep_sleep", T, T, body)


def flock_zzz():
    """The sleeper's Z z z, in the cream of the signs with a brown rim."""
    out = []
    for x, y, s in [(14, 50, 1.0), (34, 30, 0.8), (50, 14, 0.6)]:
        d = f"M{n(x - 8 * s)} {n(y - 8 * s)} L{n(x + 8 * s)} {n(y - 8 * s)} L{n(x - 8 * s)} {n(y + 8 * s)} L{n(x + 8 * s)} {n(y + 8 * s)}"
        out += [stroke_path(d, c("brown"), 9 * s), stroke_path(d, c("cream"), 5 * s)]
    svg("flock/sleep_zzz", 64, 64, out)


def flock_burst():
    """The sparkle a new sheep pops out of."""
    out = [circle(60, 60, 44, fill=c("gold"), op=0.25), circle(60, 60, 30, fill=c("white"), op=0.35)]
    out += [poly(star_points(60, 16, 11, 4.5, 4), fill=c("gold")), poly(star_points(100, 52, 9, 3.5, 4), fill=c("gold")),
            poly(star_points(22, 58, 9, 3.5, 4), fill=c("gold")), poly(star_points(86, 96, 7, 3, 4), fill=c("white")),
            poly(star_points(34, 94, 7, 3, 4), fill=c("white"))]
    svg("flock/born_burst", T, T, out)


def flock_art():
    svg("flock/sheep_idle", T, T, sheep_figure("aware", extras=False))
    svg("flock/sheep_chew", T, T, sheep_figure("safe", extras=False))
    flock_walk(1); flock_walk(2); flock_sit(); flock_sleep(); flock_zzz(); flock_burst()


def main():
    tile_grass(); tile_hovered(); tile_open(); tile_miss(); tile_hits()
    tile_revealed("player", "playerDark")
    tile_revealed("opponent", "opponentDark")
    tile_fence(); tile_water(); tile_rock(); selection_frames(); tile_highlight()
    for e in EMOTIONS:
        sheep_emotion(e)
    sheep_partly_visible(); sheep_running(); sheep_shadow(); sheep_counter_icon()
    booster_logos(); booster_usages(); booster_effects()
    effects()
    background(); field_frame(); fence_parts(); side_flags(); top_bar(); avatar_frames(); timer_sliders(); counters()
    pause_button(); callouts(); turn_plate()
    slots()
    rewards()
    level_stars_bar(); level_up_popups()
    popups()
    loading_screen()
    nonet_exit_popups()
    settings_popup()
    gameover_coins_popups()
    main_menu()
    pregame_vs_screens()
    user_header()
    booster_inventory_cards()
    tutorial_art()
    flock_art()
    rewarded_ad()
    __import__("make_art_flock").flock_art(sys.modules[__name__])
    if "-q" not in sys.argv:
        print(f"{len(WRITTEN)} sprites written under content/art/")


if __name__ == "__main__":
    main()
