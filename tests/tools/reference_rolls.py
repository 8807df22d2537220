#!/usr/bin/env python3
"""Reference model of the game's rolls, written from the game's rules and not from its code.

Every roll reseeds the random source from the time of day and then draws:
roll(n) = floor(draw x n). The scripted clock moves only on pauses (a pause that runs out
adds 4000 ms) and on `advance`, so all rolls between two pauses share one time of day and
differ only through bits 0..7 of the random state and the draw. This tool predicts a sequence
of rolls for a scenario's `time` and `seed`, or searches for a `time` (or a `seed`) that gives
the rolls a scenario needs.

Usage:
  reference_rolls.py TIME SEED STEP...
      the rolls of the steps, from the virtual clock's start TIME and the random state SEED
  reference_rolls.py --find TIME SEED STEP...
      the first time TIME, TIME+1, ... TIME+3599 at which every step holds, with the seed SEED,
      else with the seeds that differ from it in bits 0..7 only, in turn
  reference_rolls.py --find-seed TIME SEED STEP...
      the first seed SEED, SEED+1, ... (TIME fixed) at which every step holds; only bits 0..7
      of a seed outlive the first reseed, so 256 seeds in a row try them all

Steps, in the order the game makes them:
  N        one roll(N), whatever it gives
  N=V      one roll(N) that must give V
  N*V      roll(N) drawn again until it gives V, as the game's loops draw again on a value
           they refuse (at most 200 draws)
  +MS      the virtual clock moves MS milliseconds before the next roll (+4000: a pause that
           runs out)
  V is a value (3), a range (1-9) or a list of both (1,3,5-7).
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reference_deal import Random, time_of_day  # noqa: E402

MAX_REDRAWS = 200


def parse_values(text):
    values = set()
    for part in text.split(","):
        if "-" in part[1:]:
            low, high = part.split("-", 1)
            values.update(range(int(low), int(high) + 1))
        else:
            values.add(int(part))
    return values


def parse_step(text):
    """('clock', ms) or ('roll', n, wanted values or None, kind) with kind '=' or '*'."""
    if text.startswith("+"):
        return ("clock", int(text[1:]))
    for kind in ("=", "*"):
        if kind in text:
            n, values = text.split(kind, 1)
            return ("roll", int(n), parse_values(values), kind)
    return ("roll", int(text), None, "=")


class Rolls:
    """The random source and the virtual clock of one scenario."""

    def __init__(self, start_seconds, seed):
        self.start = start_seconds
        self.elapsed_ms = 0
        self.random = Random(seed)

    def roll(self, n):
        t = time_of_day(self.start, self.elapsed_ms)
        return self.random.roll(n, t), t


def play(start_seconds, seed, steps):
    """Runs the steps. Returns (holds, trace lines)."""
    rolls = Rolls(start_seconds, seed)
    trace = []
    for step in steps:
        if step[0] == "clock":
            rolls.elapsed_ms += step[1]
            trace.append(f"  clock +{step[1]} ms (elapsed {rolls.elapsed_ms} ms)")
            continue
        _, n, wanted, kind = step
        draws = []
        for _ in range(MAX_REDRAWS if kind == "*" else 1):
            value, t = rolls.roll(n)
            draws.append(value)
            if wanted is None or value in wanted:
                break
        ok = wanted is None or draws[-1] in wanted
        shown = ", ".join(str(d) for d in draws)
        trace.append(
            f"  roll({n}) -> {shown}   (time of day {t:.6f}, state {rolls.random.state})"
            + ("" if ok else "   <- not as wanted")
        )
        if not ok:
            return False, trace
    return True, trace


def candidates(mode, start, seed):
    """The (time, seed) pairs a search tries, in order."""
    if mode == "--find-seed":
        for i in range(256):
            yield start, (seed & ~0xFF) | ((seed + i) & 0xFF)
        return
    # Rolls within one time of day differ only through bits 0..7 of the state, so some
    # sequences cannot come from a given seed at any time: the next seeds are tried then.
    for i in range(256):
        s = (seed & ~0xFF) | ((seed + i) & 0xFF)
        for j in range(3600):
            yield start + j, s


def main(argv):
    mode = "trace"
    if argv and argv[0] in ("--find", "--find-seed"):
        mode, argv = argv[0], argv[1:]
    if len(argv) < 3:
        print(__doc__)
        sys.exit(2)
    start = float(argv[0])
    seed = int(argv[1])
    steps = [parse_step(s) for s in argv[2:]]
    tries = [(start, seed)] if mode == "trace" else candidates(mode, start, seed)
    for t, s in tries:
        holds, trace = play(t, s, steps)
        if holds or mode == "trace":
            print(f"time {t:g} seed {s}:")
            print("\n".join(trace))
            sys.exit(0 if holds else 1)
    print("none found")
    sys.exit(1)


if __name__ == "__main__":
    main(sys.argv[1:])
