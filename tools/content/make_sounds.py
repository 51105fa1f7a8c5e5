#!/usr/bin/env python3
"""Synthesises the default sounds and music as 16-bit mono WAV files.

Usage: make_sounds.py OUT_DIR

A sound is a list of samples. A few instruments are struck, plucked or blown, and the sounds are mixed from their notes.
All noise is seeded, so every run writes the same bytes.
"""

import argparse
import array
import functools
import math
import operator
import pathlib
import random
import wave

RATE = 32000
PENTATONIC = (0, 2, 4, 7, 9)
EFFECT_PEAK = 0.7
MUSIC_PEAK = 0.35


def frames(seconds):
    return round(seconds * RATE)


def pitch(degree):
    """The frequency of a step of the pentatonic scale. Step 0 is middle C, step 5 its octave."""
    octave, step = divmod(degree, len(PENTATONIC))
    return 261.63 * 2 ** (octave + PENTATONIC[step] / 12)


def mix(layers):
    """Sums layers of (start in seconds, gain, samples)."""
    out = []
    for start, gain, samples in layers:
        first = frames(start)
        end = first + len(samples)
        out.extend([0.0] * (end - len(out)))
        out[first:end] = [a + gain * b for a, b in zip(out[first:end], samples)]
    return out


def soften(samples, attack=0.002, release=0.02):
    """Ramps both ends, which would click otherwise."""
    out = list(samples)
    for i in range(frames(attack)):
        out[i] *= i / frames(attack)
    for i in range(frames(release)):
        out[-1 - i] *= i / frames(release)
    return out


def resonate(frequency, decay, partials, attack=0.002):
    """Damped sines, each given as (multiple of the frequency, gain, multiple of the decay time)."""
    layers = []
    for ratio, gain, life in partials:
        if frequency * ratio < RATE / 2:
            turn = math.tau * frequency * ratio / RATE
            length = frames(decay * life)
            layers.append((0, gain, [math.sin(turn * i) * math.exp(-i / length) for i in range(6 * length)]))
    return soften(mix(layers), attack, min(decay, 0.02))


@functools.cache
def bell(degree, decay=0.22):
    return resonate(pitch(degree), decay, [(1, 1, 1), (2, 0.3, 0.6), (3.01, 0.14, 0.35), (5.4, 0.06, 0.15)])


@functools.cache
def zither(degree, decay=0.42):
    partials = [(k * (1 + 0.0002 * k * k), math.sin(0.6 * k) / k**1.2, k**-0.7) for k in range(1, 9)]
    return resonate(pitch(degree), decay, partials)


@functools.cache
def block(frequency, decay=0.022):
    return resonate(frequency, decay, [(1, 1, 1), (2.57, 0.35, 0.5), (4.2, 0.12, 0.3)], attack=0.0005)


@functools.cache
def gong():
    partials = [(1, 1, 1), (1.51, 0.6, 0.9), (2.02, 0.6, 0.8), (2.74, 0.45, 0.6), (3.9, 0.3, 0.5), (5.6, 0.15, 0.3)]
    return resonate(pitch(-5), 0.45, partials, attack=0.012)


@functools.cache
def flute(degree, seconds):
    turn = math.tau * pitch(degree) / RATE
    out = []
    for i in range(frames(seconds)):
        time = i / RATE
        phase = turn * i + 0.5 * min(time, 1) * math.sin(math.tau * 5 * time)
        out.append(math.sin(phase) + 0.2 * math.sin(2 * phase) + 0.07 * math.sin(3 * phase))
    return soften(out, 0.12, seconds / 2)


def glide(start, end, seconds):
    """A fading sine that slides from one frequency to another."""
    count = frames(seconds)
    phase = 0.0
    out = []
    for i in range(count):
        phase += math.tau * start * (end / start) ** (i / count) / RATE
        out.append(math.sin(phase) * math.exp(-5 * i / count))
    return soften(out)


def air(start, end, seconds):
    """A swell of noise through a band that sweeps from one frequency to another."""
    noise = random.Random(1)
    count = frames(seconds)
    low = band = 0.0
    out = []
    for i in range(count):
        tuning = 2 * math.sin(math.pi * start * (end / start) ** (i / count) / RATE)
        low += tuning * band
        band += tuning * (noise.uniform(-1, 1) - low - 0.6 * band)
        out.append(band * math.sin(math.pi * i / count) ** 2)
    return out


@functools.cache
def drum():
    return mix([(0, 1, glide(150, 55, 0.35)), (0, 0.3, block(240))])


@functools.cache
def clack(frequency=1900):
    ring = resonate(frequency, 0.009, [(1, 1, 1), (1.47, 0.8, 0.8), (2.3, 0.5, 0.6), (3.4, 0.3, 0.4)], attack=0.0002)
    return mix([(0, 1, ring), (0, 0.6, air(3800, 2600, 0.006)), (0, 0.6, block(frequency / 6, 0.014))])


def coin(frequency):
    return resonate(frequency, 0.05, [(1, 1, 1), (1.5, 0.5, 0.8), (2.42, 0.3, 0.5)], attack=0.0005)


def run(instrument, degrees, gap):
    return mix((i * gap, 1, instrument(degree)) for i, degree in enumerate(degrees))


def scatter(instrument, frequencies, count, seconds):
    """Many small hits at uneven times."""
    chance = random.Random(count)
    times = [(i + chance.uniform(0, 0.8)) * seconds / count for i in range(count)]
    return mix((time, chance.uniform(0.35, 1), instrument(chance.choice(frequencies))) for time in times)


def room(samples):
    return mix([(0, 1, samples), (0.067, 0.2, samples), (0.149, 0.13, samples), (0.283, 0.07, samples)])


def loop(samples, seconds):
    """Folds what rings past the end back onto the start, so that the seam is not heard."""
    count = frames(seconds)
    out = samples[:count] + [0.0] * (count - len(samples))
    tail = samples[count:]
    out[: len(tail)] = map(operator.add, out, tail)
    return out


def tune(bars, beat, drums):
    """A loop of four-beat bars, each a bass step and eight half beats of melody, in which '.' holds the note."""
    layers = []
    for index, (bass, melody) in enumerate(bars):
        start = index * 4 * beat
        for offset, step in ((0, 0), (1, 3), (2, 5), (3, 3)):
            layers.append((start + offset * beat, 0.5 if offset == 0 else 0.28, zither(bass + step)))
        for slot, note in enumerate(melody.split()):
            if note != ".":
                layers.append((start + slot * beat / 2, 0.6 if slot % 2 else 0.75, zither(int(note))))
        layers.append((start, 0.09, flute(bass + 10, 4 * beat)))
        if drums:
            layers.append((start, 0.3, drum()))
            layers.extend((start + offset * beat, 0.1, block(900)) for offset in (1, 2.5, 3))
    return loop(room(mix(layers)), len(bars) * 4 * beat)


MENU_BARS = [
    (-5, "2 . 3 4 5 . 4 ."), (-6, "4 . 2 3 4 . . ."), (-4, "6 . 5 4 3 . 4 2"), (-7, "3 . . . . . 1 2"),
    (-5, "3 . 5 6 7 . 6 5"), (-6, "4 . 5 4 2 . . ."), (-7, "1 . 2 4 3 . 2 1"), (-5, "0 . . . . . . ."),
    (-6, "7 . 7 6 5 . 4 ."), (-4, "6 . 7 5 6 . . ."), (-5, "8 . 7 6 5 . 6 7"), (-7, "6 . . . 3 . 4 ."),
    (-6, "5 . 4 2 4 . 5 ."), (-4, "6 . 4 3 1 . . ."), (-7, "3 . 4 3 2 . 1 ."), (-5, "0 . . . . . 0 1"),
]
TABLE_BARS = [
    (-6, "4 . . 5 4 . 2 ."), (-6, "2 . . . . . . ."), (-5, "3 . . 4 5 . 3 ."), (-7, "1 . . . . . . ."),
    (-6, "4 . . 5 7 . 6 ."), (-4, "6 . 5 . 4 . . ."), (-7, "3 . 1 . 2 . 3 ."), (-6, "4 . . . . . . ."),
    (-5, "7 . . 8 7 . 5 ."), (-7, "6 . . . . . . ."), (-4, "6 . . 7 6 . 4 ."), (-6, "2 . . . . . . ."),
    (-5, "0 . 2 . 3 . 5 ."), (-4, "4 . . 3 1 . . ."), (-7, "3 . 2 . 1 . 0 ."), (-6, "-1 . . . . . . ."),
]


def effects():
    """Every effect as name: (loudness, samples)."""
    tiles = (1500, 1750, 1900, 2150, 2400)
    coins = (2640, 2960, 3140, 3520, 3950)
    fanfare = mix([(0, 1, run(zither, range(0, 10), 0.045)), (0.5, 0.7, run(bell, (10, 8, 10, 12), 0.14))])
    victory = mix([(0, 0.8, gong()), (0, 1, drum()), (0.1, 0.9, fanfare), (1.02, 0.6, run(zither, (0, 3, 7), 0.02))])
    blast = mix([(0, 1, glide(130, 35, 0.7)), (0, 1.5, air(1400, 200, 0.16)), (0, 1, air(300, 70, 0.8))])
    return {
        "tile_clack": (1, clack()),
        "tile_down": (0.9, mix([(0, 1, clack(1500)), (0.028, 0.3, clack(1750))])),
        "tile_select": (0.4, clack(2400)),
        "tile_draw": (0.5, mix([(0, 0.6, air(900, 2200, 0.12)), (0.1, 1, clack(2150))])),
        "tile_meld": (0.9, scatter(clack, tiles, 4, 0.2)),
        "deal": (0.8, scatter(clack, tiles, 8, 0.55)),
        "shuffle": (0.7, mix([(0, 1, scatter(clack, tiles, 70, 1.4)), (0, 0.4, air(500, 900, 1.5))])),
        "whoosh": (0.45, air(400, 2600, 0.3)),
        "spin": (0.5, mix((0.9 * (i / 14) ** 1.7, 1, block(1300 - 25 * i)) for i in range(15))),
        "button": (0.5, mix([(0, 1, block(780)), (0, 0.5, glide(500, 900, 0.07))])),
        "popup": (0.5, mix([(0, 1, glide(380, 900, 0.14)), (0.06, 0.4, bell(8, 0.08))])),
        "close": (0.4, glide(760, 320, 0.14)),
        "error": (0.5, run(lambda degree: block(pitch(degree), 0.05), (0, -2), 0.12)),
        "prompt": (0.55, room(run(bell, (8, 10), 0.08))),
        "your_turn": (0.5, room(run(bell, (5, 8), 0.11))),
        "tick": (0.55, block(1150)),
        "alarm": (0.6, run(lambda degree: bell(degree, 0.05), (9, 9, 9), 0.12)),
        "match_start": (0.9, room(mix([(0, 0.8, drum()), (0.18, 0.8, drum()), (0.4, 0.8, gong())]))),
        "chow": (0.75, room(run(zither, (3, 4, 5), 0.07))),
        "pong": (0.85, room(mix([(0, 1, drum()), (0, 0.8, run(bell, (5, 5, 8), 0.09))]))),
        "kong": (1, room(mix([(0, 1, drum()), (0, 0.6, gong()), (0.05, 0.7, run(bell, (3, 5, 8, 10), 0.08))]))),
        "flower": (0.5, room(run(bell, (9, 10, 12), 0.05))),
        "bite": (0.75, room(mix([(0, 1, block(620)), (0.09, 1, block(820)), (0.18, 0.7, run(bell, (7, 10), 0.06))]))),
        "joker": (0.6, room(mix([(0, 0.6, air(700, 3000, 0.35)), (0.05, 0.6, run(bell, range(7, 13), 0.04))]))),
        "bomb": (1, room(blast)),
        "punch": (0.9, mix([(0, 1, drum()), (0, 0.4, clack(1500))])),
        "coin": (0.45, run(coin, (2640, 3520), 0.06)),
        "coins": (0.6, scatter(coin, coins, 16, 0.75)),
        "star": (0.6, room(run(bell, (10, 13), 0.05))),
        "power_up": (0.65, room(run(zither, range(3, 11), 0.035))),
        "reward": (0.7, room(mix([(0, 1, run(bell, (5, 7, 8, 10), 0.08)), (0.3, 0.4, scatter(coin, coins, 7, 0.4))]))),
        "level_up": (0.85, room(fanfare)),
        "win": (1, room(victory)),
        "lose": (0.6, room(mix([(0, 1, run(zither, (4, 2, 1, -1), 0.24)), (0.72, 0.6, zither(-6))]))),
        "draw": (0.6, room(run(zither, (3, 4, 1, 3), 0.2))),
    }


def write(path, samples, peak):
    scale = 32767 * peak / max(map(abs, samples))
    data = array.array("h", [round(sample * scale) for sample in samples])
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(data.itemsize)
        file.setframerate(RATE)
        file.writeframes(data.tobytes())


def main():
    parser = argparse.ArgumentParser(description="Synthesises the default sounds and music.")
    parser.add_argument("out_dir", type=pathlib.Path)
    out_dir = parser.parse_args().out_dir
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, (loudness, samples) in effects().items():
        write(out_dir / f"{name}.wav", samples, EFFECT_PEAK * loudness)
    write(out_dir / "music_menu.wav", tune(MENU_BARS, beat=0.75, drums=False), MUSIC_PEAK)
    write(out_dir / "music_table.wav", tune(TABLE_BARS, beat=0.625, drums=True), MUSIC_PEAK)


if __name__ == "__main__":
    main()
