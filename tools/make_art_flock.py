"""The flock panel of the main menu and the not-enough-sheep popup. Called from
make_art.py's main() with that module, so the palette and primitives are its own."""


def flock_art(m):
    c, rect, circle, ellipse, path, poly = m.c, m.rect, m.circle, m.ellipse, m.path, m.poly
    stroke_path, svg, slice_json = m.stroke_path, m.svg, m.slice_json

    # The panel under the meadow: a cream plate in a wooden rim, nine-sliced.
    W, H = 240, 140
    body = [rect(0, 10, W, H - 10, 44, fill=c("brownDark"), op=0.3),
            rect(0, 0, W, H - 10, 44, fill=c("woodDark")),
            rect(6, 5, W - 12, H - 22, 39, fill=c("wood")),
            rect(14, 12, W - 28, H - 36, 32, fill=c("creamDark")),
            rect(14, 12, W - 28, H - 40, 32, fill=c("cream")),
            rect(40, 20, W - 80, 9, 4.5, fill=c("white"), op=0.6)]
    svg("menu/flock_plate", W, H, body)
    slice_json("menu/flock_plate", 56, 56, 56, 56)

    # The popup's picture: an empty pen waiting for sheep, a question mark over it.
    W, H = 520, 300
    body = [ellipse(260, 262, 230, 30, fill=c("grassDark"), op=0.45),
            path("M40 262 Q260 190 480 262 Z", fill=c("grass")),
            ellipse(260, 260, 210, 22, fill=c("grassLight"), op=0.5)]
    for x in (70, 170, 350, 450):
        body += [rect(x - 12, 128, 24, 136, 6, fill=c("woodDark")),
                 rect(x - 8, 128, 16, 130, 5, fill=c("wood")),
                 poly([(x - 12, 130), (x, 112), (x + 12, 130)], fill=c("woodDark"))]
    for y in (156, 214):
        body += [rect(56, y, 128, 20, 8, fill=c("woodDark")), rect(56, y - 2, 128, 16, 7, fill=c("wood")),
                 rect(336, y, 128, 20, 8, fill=c("woodDark")), rect(336, y - 2, 128, 16, 7, fill=c("wood"))]
    # The gate stands open in the middle.
    body += [rect(252, 140, 16, 124, 5, fill=c("woodDark")),
             poly([(268, 150), (318, 176), (318, 240), (268, 228)], fill=c("wood")),
             stroke_path("M268 188 L318 206", c("woodDark"), 7)]
    body += [circle(260, 62, 50, fill=c("brownDark"), op=0.25),
             circle(260, 56, 50, fill=c("player")),
             circle(260, 56, 42, fill=c("skyLight")),
             stroke_path("M243 44 Q244 28 261 28 Q278 28 278 44 Q278 56 262 62 L262 70", c("playerDark"), 11),
             circle(262, 88, 7, fill=c("playerDark"))]
    svg("popups/flock_pen", W, H, body)

    # The gift of the one-time free top-up: a wrapped box with a bow.
    S = 200
    body = [ellipse(100, 184, 78, 12, fill=c("brownDark"), op=0.3),
            rect(28, 84, 144, 100, 14, fill=c("playerDark")),
            rect(28, 84, 144, 94, 14, fill=c("player")),
            rect(20, 62, 160, 36, 12, fill=c("playerDark")),
            rect(20, 60, 160, 32, 12, fill=c("player")),
            rect(88, 60, 24, 124, 4, fill=c("gold")),
            rect(88, 60, 24, 124, 4, stroke=c("goldDark"), sw=3),
            path("M100 62 Q60 14 46 40 Q40 62 100 62 Z", fill=c("gold")),
            path("M100 62 Q140 14 154 40 Q160 62 100 62 Z", fill=c("gold")),
            circle(100, 60, 12, fill=c("goldDark")),
            rect(40, 66, 60, 8, 4, fill=c("white"), op=0.4)]
    svg("popups/free_gift", S, S, body)
