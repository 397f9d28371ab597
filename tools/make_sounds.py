#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sounds/ (16-bit mono WAV, 22050 Hz).

Every clip that content/config/local/SoundsLocalDatabase.json names must have a
maker below; the script stops with an error otherwise. The output is the same on
every run (fixed seeds), so the committed files change only when this script does.

    python3 tools/make_sounds.py            # writes every sound
    python3 tools/make_sounds.py tile_hit   # writes only the named ones
"""

import json
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
DATABASE = os.path.join(CONTENT, "config", "local", "SoundsLocalDatabase.json")
OUT_DIR = os.path.join(CONTENT, "sounds")

EFFECT_PEAK = 0.75  # about -2.5 dBFS
MUSIC_PEAK = 0.6


def note(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    step = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        step -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((step + 12 * (octave - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(target, source, at_seconds=0.0, gain=1.0, wrap=False):
    start = int(round(at_seconds * RATE))
    n = len(target)
    for i, value in enumerate(source):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        target[j] += value * gain
    return target


def envelope(n, attack, release, curve=1.0):
    """Raised-cosine attack and release (seconds), so a sound starts and ends at zero."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        g = 1.0
        if i < a:
            g = 0.5 - 0.5 * math.cos(math.pi * i / a)
        if i >= n - r:
            k = n - 1 - i
            g *= 0.5 - 0.5 * math.cos(math.pi * k / r)
        out.append(g ** curve)
    return out


def decay(n, half_life):
    k = math.log(2.0) / (half_life * RATE)
    return [math.exp(-k * i) for i in range(n)]


def tone(freq, seconds, partials=((1, 1.0),), glide_to=None, vibrato=(0.0, 0.0), attack=0.005, release=0.03,
         half_life=None):
    """Additive tone; partials are (ratio, amplitude). glide_to bends the pitch exponentially."""
    n = int(round(seconds * RATE))
    env = envelope(n, attack, release)
    dec = decay(n, half_life) if half_life else None
    out = []
    phase = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        t = i / RATE
        f = freq
        if glide_to:
            f = freq * (glide_to / freq) ** (i / max(1, n - 1))
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(2 * math.pi * vib_rate * t)
        phase += 2 * math.pi * f / RATE
        v = 0.0
        for ratio, amp in partials:
            v += amp * math.sin(phase * ratio)
        g = env[i] * (dec[i] if dec else 1.0)
        out.append(v * g)
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def lowpass(samples, cutoff, cutoff_end=None):
    """One-pole low-pass; the cutoff may sweep linearly to cutoff_end."""
    out = []
    y = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        c = cutoff if cutoff_end is None else cutoff + (cutoff_end - cutoff) * i / max(1, n - 1)
        a = 1.0 - math.exp(-2 * math.pi * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def shape(samples, env):
    return [s * e for s, e in zip(samples, env)]


def bell(freq, seconds, half_life=0.25, level=1.0):
    return [v * level for v in tone(freq, seconds, partials=((1, 1.0), (2.0, 0.25), (2.76, 0.12), (5.4, 0.04)),
                                      attack=0.002, release=0.05, half_life=half_life)]


def soft_square(freq, seconds, half_life=None, attack=0.01, release=0.05):
    # Odd harmonics falling fast: round and warm rather than buzzy.
    return tone(freq, seconds, partials=((1, 1.0), (3, 0.2), (5, 0.06), (7, 0.02)), attack=attack, release=release,
                half_life=half_life)


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def fade_edges(samples, seconds=0.004):
    """Makes sure a one-shot starts and ends at zero."""
    return shape(samples, envelope(len(samples), seconds, seconds))


# --- effects -----------------------------------------------------------------------------------

def button_tap():
    out = silence(0.09)
    mix(out, tone(1100, 0.06, partials=((1, 1.0), (2, 0.2)), glide_to=820, attack=0.001, release=0.02,
                  half_life=0.015))
    mix(out, lowpass(shape(noise(0.015, 11), decay(int(0.015 * RATE), 0.003)), 3000), gain=0.3)
    return out


def popup_open():
    return tone(420, 0.18, partials=((1, 1.0), (2, 0.15)), glide_to=880, attack=0.01, release=0.06)


def popup_close():
    return tone(880, 0.16, partials=((1, 1.0), (2, 0.15)), glide_to=400, attack=0.005, release=0.07)


def coins_collect():
    out = silence(0.55)
    mix(out, bell(note("E6"), 0.3, 0.08), 0.0)
    mix(out, bell(note("B6"), 0.45, 0.12), 0.07)
    mix(out, bell(note("E7"), 0.35, 0.08, 0.4), 0.14)
    return out


def star(level):
    pitch = [note("C6"), note("E6"), note("G6")][level - 1]
    out = silence(0.7)
    mix(out, bell(pitch, 0.65, 0.18))
    mix(out, bell(pitch * 2, 0.4, 0.08, 0.25), 0.03)
    return out


def level_up():
    out = silence(1.6)
    for i, name in enumerate(["C5", "E5", "G5"]):
        mix(out, lowpass(soft_square(note(name), 0.2, half_life=0.1), 3500), i * 0.12, 0.7)
    for name in ["C5", "E5", "G5", "C6"]:
        mix(out, lowpass(soft_square(note(name), 1.2, half_life=0.5, attack=0.02, release=0.3), 3000), 0.36, 0.45)
    mix(out, bell(note("C7"), 0.8, 0.2, 0.25), 0.38)
    return out


def purchase_done():
    out = silence(0.75)
    mix(out, bell(note("C6"), 0.4, 0.1), 0.0)
    mix(out, bell(note("G6"), 0.6, 0.16), 0.08)
    rng = random.Random(5)
    for k in range(4):
        mix(out, bell(note("C7") * rng.choice([1.0, 1.25, 1.5]), 0.2, 0.05, 0.2), 0.2 + 0.07 * k)
    return out


def splash(seconds, seed, bloop_from, bloop_to):
    wash = lowpass(noise(seconds, seed), 4000, 600)
    n = len(wash)
    wash = shape(wash, [e * d for e, d in zip(envelope(n, 0.01, 0.1), decay(n, seconds / 5))])
    bloop = tone(bloop_from, seconds * 0.5, glide_to=bloop_to, attack=0.004, release=0.05, half_life=0.06)
    out = silence(seconds)
    mix(out, wash, 0.0, 0.8)
    mix(out, bloop, 0.01, 0.7)
    return out


def tile_miss():
    return splash(0.5, 21, 420, 160)


def tile_hit():
    out = silence(0.4)
    mix(out, tone(150, 0.25, glide_to=55, attack=0.002, release=0.05, half_life=0.05), 0.0, 1.0)
    puff = lowpass(noise(0.2, 31), 2500, 500)
    mix(out, shape(puff, decay(len(puff), 0.03)), 0.0, 0.6)
    mix(out, bell(note("A5"), 0.25, 0.06, 0.3), 0.02)
    return out


def formation_revealed():
    out = silence(0.9)
    for i, name in enumerate(["G5", "B5", "D6"]):
        mix(out, bell(note(name), 0.6, 0.15), i * 0.1)
    return out


def knock(seed):
    body = tone(210, 0.08, partials=((1, 1.0), (2.3, 0.3)), attack=0.001, release=0.02, half_life=0.015)
    click = lowpass(highpass(noise(0.03, seed), 800), 3000)
    out = silence(0.1)
    mix(out, body)
    mix(out, shape(click, decay(len(click), 0.004)), 0.0, 0.5)
    return out


def fence_build():
    out = silence(0.45)
    mix(out, knock(41), 0.0)
    mix(out, knock(42), 0.16, 0.8)
    mix(out, knock(43), 0.3, 0.6)
    return out


def whoosh(seconds, seed, low, high, tremolo=0.0):
    src = noise(seconds, seed)
    n = len(src)
    sweep = [low + (high - low) * math.sin(math.pi * i / n) for i in range(n)]
    out = []
    y = 0.0
    for i, x in enumerate(src):
        a = 1.0 - math.exp(-2 * math.pi * sweep[i] / RATE)
        y += a * (x - y)
        out.append(y)
    env = envelope(n, seconds * 0.4, seconds * 0.5)
    if tremolo:
        env = [e * (0.75 + 0.25 * math.sin(2 * math.pi * tremolo * i / RATE)) for i, e in enumerate(env)]
    return shape(out, env)


def booster_trimmer_strike():
    out = silence(0.65)
    mix(out, whoosh(0.5, 51, 300, 3500))
    mix(out, tone(2400, 0.08, partials=((1, 1.0), (1.5, 0.4)), attack=0.001, release=0.03, half_life=0.02), 0.48,
        0.4)
    return out


def booster_blade_runner():
    return whoosh(0.75, 52, 250, 2800, tremolo=14.0)


def booster_mowmentum():
    out = silence(0.95)
    mix(out, whoosh(0.9, 53, 200, 1800))
    hum = lowpass(tone(75, 0.9, partials=[(k, 1.0 / k) for k in range(1, 9)], glide_to=110, attack=0.1, release=0.3),
                  700)
    mix(out, hum, 0.0, 0.5)
    return out


def turn_switch():
    out = silence(0.3)
    mix(out, tone(660, 0.1, partials=((1, 1.0), (2, 0.1)), attack=0.005, release=0.04), 0.0)
    mix(out, tone(990, 0.16, partials=((1, 1.0), (2, 0.1)), attack=0.005, release=0.08), 0.09)
    return out


def jingle(notes, step, tail, half_life, warm_cutoff, vibrato_last=False):
    total = step * len(notes) + tail
    out = silence(total)
    for i, name in enumerate(notes):
        last = i == len(notes) - 1
        length = tail if last else step * 1.5
        vib = (5.5, 0.006) if (last and vibrato_last) else (0.0, 0.0)
        voice = tone(note(name), length, partials=((1, 1.0), (2, 0.3), (3, 0.12), (4, 0.05)), attack=0.01,
                     release=0.2 if last else 0.06, half_life=half_life * (3 if last else 1), vibrato=vib)
        mix(out, lowpass(voice, warm_cutoff), i * step)
    return out


def match_win():
    out = jingle(["C5", "E5", "G5", "E5", "G5", "C6"], 0.13, 0.9, 0.12, 4000)
    mix(out, bell(note("C7"), 0.6, 0.2, 0.2), 0.65)
    return out


def match_lose():
    return jingle(["G4", "F4", "E4", "C4"], 0.3, 1.0, 0.2, 1800, vibrato_last=True)


def formant_gain(freq, formants):
    return sum(amp / (1.0 + ((freq - centre) / width) ** 2) for centre, width, amp in formants)


def bleat(f0, seconds, seed, formants=((750, 140, 1.0), (1250, 180, 0.6), (2600, 300, 0.2)), rise=1.05):
    """A 'baa': harmonics weighted by vowel resonances, a wobbly vibrato and a breathy edge."""
    rng = random.Random(seed)
    n = int(round(seconds * RATE))
    env = envelope(n, 0.06, seconds * 0.45)
    phase = 0.0
    vib_rate = 6.5 + rng.uniform(-0.5, 0.5)
    out = []
    harmonics = range(1, 16)
    for i in range(n):
        t = i / RATE
        progress = i / n
        # Starts a little low, lifts, then sags at the end.
        f = f0 * (0.97 + 0.08 * math.sin(math.pi * progress) * rise)
        f *= 1.0 + 0.025 * math.sin(2 * math.pi * vib_rate * t) * min(1.0, t * 4)
        phase += 2 * math.pi * f / RATE
        v = 0.0
        for k in harmonics:
            if k * f > RATE / 2:
                break
            v += formant_gain(k * f, formants) * math.sin(k * phase) / k ** 0.5
        out.append(v * env[i])
    breath = lowpass(highpass(noise(seconds, seed + 1), 1500), 4500)
    mix(out, shape(breath, env), 0.0, 0.05 * max(abs(s) for s in out))
    return out


def sheep_baa(k):
    return [bleat(265, 0.7, 61), bleat(300, 0.6, 62, rise=1.3), bleat(235, 0.8, 63, rise=0.8)][k - 1]


def sheep_chew():
    out = silence(0.65)
    for i in range(5):
        crunch = lowpass(highpass(noise(0.06, 70 + i), 600), 2500)
        mix(out, shape(crunch, envelope(len(crunch), 0.005, 0.04)), 0.05 + i * 0.12, 0.8 - 0.08 * i)
    return out


def sheep_sleep():
    seconds = 1.6
    breath = lowpass(noise(seconds, 81), 500)
    n = len(breath)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    out = shape(breath, env)
    mix(out, shape(tone(95, seconds, partials=((1, 1.0), (2, 0.3)), attack=0.3, release=0.6), env), 0.0, 0.08)
    return out


def sheep_born():
    out = silence(0.8)
    mix(out, bleat(420, 0.45, 91, formants=((900, 160, 1.0), (1700, 200, 0.6), (3000, 300, 0.2)), rise=1.4), 0.0)
    mix(out, bell(note("E7"), 0.3, 0.08, 0.1), 0.35)
    mix(out, bell(note("B7"), 0.3, 0.08, 0.08), 0.45)
    return out


# --- music -------------------------------------------------------------------------------------

def music(seconds, bpm, progression, seed, lively):
    """A loop of exactly `seconds`: pad chords, a plucked bass and a soft bell melody. Tails run
    over the end into the start, so the loop is seamless."""
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar = 4 * beat
    n = int(round(seconds * RATE))
    out = [0.0] * n
    bars = int(round(seconds / bar))
    for b in range(bars):
        chord = progression[b % len(progression)]
        start = b * bar
        for name in chord:
            pad = tone(note(name), bar + 0.6, partials=((1, 1.0), (2, 0.12), (3, 0.03)), vibrato=(4.0, 0.002),
                       attack=0.5, release=0.7)
            mix(out, pad, start, 0.16, wrap=True)
        root = note(chord[0]) / 2
        pattern = [0, 2] if not lively else [0, 1.5, 2, 3.5]
        for p in pattern:
            pluck = tone(root, beat * 1.2, partials=((1, 1.0), (2, 0.35), (3, 0.1)), attack=0.005, release=0.1,
                         half_life=0.18)
            mix(out, lowpass(pluck, 900), start + p * beat, 0.5, wrap=True)
        steps = 8 if lively else 4
        tones = [note(x) * 2 for x in chord]
        for s in range(steps):
            if rng.random() < (0.75 if lively else 0.6):
                freq = rng.choice(tones)
                mix(out, bell(freq, beat * 1.5, 0.22 if not lively else 0.12, 0.22), start + s * (bar / steps),
                    wrap=True)
        if lively:
            for s in range(8):
                tick = lowpass(highpass(noise(0.03, seed * 100 + b * 8 + s), 5000), 9000)
                mix(out, shape(tick, decay(len(tick), 0.006)), start + s * beat / 2 + beat / 4,
                    0.05 if s % 2 else 0.08, wrap=True)
    # The filter runs in over the loop's last second first, so its state at the start
    # is what it is at the end and the wrap point stays seamless.
    lead = RATE
    out = lowpass(out[-lead:] + out, 5000)[lead:]
    return rotate_to_zero_crossing(out)


def rotate_to_zero_crossing(samples):
    """Starts the loop at the gentlest upward zero crossing of its first two seconds, so
    both ends of the file sit at the crossing, and sets that first sample to 0."""
    best = None
    for i in range(1, min(len(samples), 2 * RATE)):
        if samples[i - 1] < 0.0 <= samples[i]:
            step = max(-samples[i - 1], samples[i])
            if best is None or step < best[0]:
                best = (step, i)
    if best is None:
        return samples
    i = best[1]
    rotated = samples[i:] + samples[:i]
    rotated[0] = 0.0
    return rotated


def menu_theme():
    progression = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    return music(20.0, 96, progression, 101, lively=False)


def match_theme():
    # Shorter than the menu's, so both tracks together stay under 1.5 MB.
    progression = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"],
                   ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    return music(12.0, 120, progression, 202, lively=True)


MAKERS = {
    "button_tap": button_tap,
    "popup_open": popup_open,
    "popup_close": popup_close,
    "coins_collect": coins_collect,
    "star_1": lambda: star(1),
    "star_2": lambda: star(2),
    "star_3": lambda: star(3),
    "level_up": level_up,
    "purchase_done": purchase_done,
    "tile_miss": tile_miss,
    "tile_hit": tile_hit,
    "formation_revealed": formation_revealed,
    "fence_build": fence_build,
    "booster_trimmer_strike": booster_trimmer_strike,
    "booster_blade_runner": booster_blade_runner,
    "booster_mowmentum": booster_mowmentum,
    "turn_switch": turn_switch,
    "match_win": match_win,
    "match_lose": match_lose,
    "sheep_baa_1": lambda: sheep_baa(1),
    "sheep_baa_2": lambda: sheep_baa(2),
    "sheep_baa_3": lambda: sheep_baa(3),
    "sheep_chew": sheep_chew,
    "sheep_sleep": sheep_sleep,
    "sheep_born": sheep_born,
}
MUSIC = {"menu_theme": menu_theme, "match_theme": match_theme}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def catalogue_clips():
    with open(DATABASE, encoding="utf-8") as f:
        database = json.load(f)
    clips = []
    for key in ("UxSoundsList", "UxGameplaySoundList"):
        for entry in database.get(key, []):
            clips.extend(entry.get("AudioClips") or [])
    clips.extend(entry["AudioClip"] for entry in database.get("UxBackgroundSoundList", []))
    return clips


def main(argv):
    wanted = set(argv)
    names = []
    for clip in catalogue_clips():
        folder, file_name = os.path.split(clip)
        name, ext = os.path.splitext(file_name)
        if folder != "sounds" or ext != ".wav":
            sys.exit(f"{clip}: catalogue clips live in sounds/ as .wav files")
        if name not in MAKERS and name not in MUSIC:
            sys.exit(f"{clip}: no maker for this sound in {os.path.basename(__file__)}")
        names.append(name)
    os.makedirs(OUT_DIR, exist_ok=True)
    for name in names:
        if wanted and name not in wanted:
            continue
        if name in MUSIC:
            samples = normalise(MUSIC[name](), MUSIC_PEAK)
            samples[0] = 0.0
        else:
            samples = normalise(fade_edges(MAKERS[name]()), EFFECT_PEAK)
        path = os.path.join(OUT_DIR, name + ".wav")
        write_wav(path, samples)
        print(f"{os.path.relpath(path, ROOT)}  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main(sys.argv[1:])
