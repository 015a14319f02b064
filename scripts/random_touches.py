#!/usr/bin/env python3
"""Writes a seeded random-touch input file for lawh --input: taps and drags at random places of a
WIDTH x HEIGHT screen over FRAMES frames, and one press of the back key at a random moment (a second one
would often end the app from the main menu, and with it the run).

usage: random_touches.py SEED FRAMES WIDTH HEIGHT > FILE
"""
import random
import sys


def main():
    seed, frames, width, height = (int(a) for a in sys.argv[1:5])
    rng = random.Random(seed)
    frame = 1
    back_at = rng.randint(frames // 4, frames * 3 // 4)
    out = ["# random touches, seed %d, %d frames, %dx%d" % (seed, frames, width, height)]
    while True:
        frame += rng.randint(1, 20)
        kind = rng.random()
        if back_at and frame >= back_at:
            out += ["%d key-down back" % frame, "%d key-up back" % (frame + 1)]
            frame += 1
            back_at = 0
            continue
        moves = rng.randint(1, 3) if kind < 0.6 else rng.randint(5, 40)  # a tap, or a drag
        if frame + moves > frames:
            break
        x, y = rng.uniform(0, width - 1), rng.uniform(0, height - 1)
        out.append("%d touch-down 0 %.1f %.1f" % (frame, x, y))
        for step in range(1, moves):
            x = min(max(x + rng.uniform(-40, 40), 0), width - 1)
            y = min(max(y + rng.uniform(-40, 40), 0), height - 1)
            out.append("%d touch-move 0 %.1f %.1f" % (frame + step, x, y))
        frame += moves
        out.append("%d touch-up 0 %.1f %.1f" % (frame, x, y))
    print("\n".join(out))


if __name__ == "__main__":
    main()
