#!/usr/bin/env python3
"""Reference model of the deal, written from the game's rules and not from its code.

It models the random source (24-bit generator, reseed from the time of day before every
roll), the time of day of the scripted clock, the draw of a card number (units digit, then
tens digit, both drawn again above 80), the catalogue and the re-deal until each hand holds
a char. Use it to work out what a scenario's deal must be, instead of copying what the game
prints.

Usage:
  reference_deal.py TIME [SEED] [ELAPSED_MS]
      the 18 cards of the deal that starts TIME seconds after midnight plus ELAPSED_MS on the
      virtual clock, from the random state SEED (default 327680); the player's slots 1-9,
      then the computer's, each deal of a re-deal shown on its own
  reference_deal.py --scn TIME [SEED] [ELAPSED_MS]
      the same, as `expect var` lines for the final hands
  reference_deal.py --find redeal|player-none|cpu-none|slot1-char [TIME] [SEED]
      search times from TIME (default 43200) upward, SEED fixed, for a deal of that shape:
      player-none: the first deal leaves the player without a char
      cpu-none:    the first deal gives the player a char and the computer none
      redeal:      either
      slot1-char:  no re-deal, and the player's slot 1 holds a char
"""

import math
import struct
import sys

START_STATE = 327680
MASK = 0xFFFFFF

# (first number, last number, name, type, ap, hp, sp_ap, kind)
CHARS = [
    ("Razur the cat", 9, 7, 18, "brown"),
    ("Genoi the panda", 7, 15, 13, "brown"),
    ("Vaston the wolf", 12, 5, 15, "brown"),
    ("Vima the witch", 8, 8, 31, "black"),
    ("Jenny the toon", 9, 4, 21, "yellow"),
    ("Morgan the knight", 9, 17, 25, "black"),
    ("John the priest", 5, 5, 27, "white"),
    ("Dave the bishop", 7, 9, 29, "black"),
    ("Smauky the toon", 3, 12, 22, "yellow"),
    ("Vinch the acid", 9, 8, 10, "green"),
    ("Gordas the death", 10, 9, 33, "black"),
    ("Jane the dark judge", 7, 13, 29, "black"),
    ("Jeercin the venom", 10, 7, 8, "green"),
    ("Blunder the bear", 9, 16, 16, "brown"),
    ("Hajij the heat", 12, 9, 17, "red"),
    ("Kilkori the ice", 8, 12, 16, "blue"),
    ("Chaitlia the water", 7, 13, 18, "blue"),
    ("Daitive the flame", 12, 4, 16, "red"),
    ("Farge the metal chicken", 5, 18, 16, "brown"),
    ("Gene the fairy of light", 4, 4, 32, "white"),
    ("Garion the dark golem", 8, 17, 34, "black"),
    ("Maitsu the ninja", 14, 8, 16, "brown"),
    ("Kald the dark elf", 12, 7, 32, "black"),
    ("Zaibi the poisoner", 9, 9, 11, "green"),
    ("Jessica the toon", 12, 3, 23, "yellow"),
    ("Jeth the burn", 12, 5, 18, "red"),
    ("Jupiter the God", 15, 7, 38, "black"),
    ("Jimmy the toon", 3, 3, 24, "yellow"),
    ("Sabel the ice man", 12, 7, 17, "blue"),
    ("Blane the attacker", 13, 5, 14, "brown"),
    ("Eric the virus scientist", 9, 5, 13, "green"),
    ("Allen the Beast", 7, 14, 32, "black"),
]
CATALOGUE = [(n, n, name, "char", ap, hp, sp, kind) for n, (name, ap, hp, sp, kind) in enumerate(CHARS)]
CATALOGUE += [
    (32, 36, "Potion", "item", 4, 0, 0, "heal"),
    (37, 38, "Super potion", "item", 7, 0, 0, "heal"),
    (39, 39, "Ultra potion", "item", 12, 0, 0, "heal"),
    (40, 40, "Magic potion", "item", 0, 0, 0, "mgc heal"),
    (41, 42, "Ki defender", "spell", 38, 0, 0, "def"),
    (43, 43, "Toon juice", "item", 0, 0, 0, "toon"),
    (44, 44, "Dark sprits", "spell", 10, 0, 0, "all dmg"),
    (45, 46, "Lazer cannon", "item", 4, 0, 0, "all dmg"),
    (47, 48, "Cannonball", "item", 7, 0, 0, "dmg"),
    (49, 49, "Hand from hell", "spell", 17, 0, 0, "dmg"),
    (50, 50, "Hypnosis", "spell", 9, 0, 0, "tde dmg"),
    (51, 51, "Toon hole", "item", 1, 0, 0, "int dmg"),
    (52, 52, "Dead zone", "spell", 2, 0, 0, "int dmg"),
    (53, 53, "Fairy chant", "spell", 4, 0, 0, "heal all"),
    (54, 80, "Mana", "mana", 0, 0, 0, ""),
]


def lookup(number):
    for first, last, *card in CATALOGUE:
        if first <= number <= last:
            return tuple(card)
    raise ValueError(number)


def time_of_day(start_seconds, elapsed_ms):
    """Seconds since midnight in steps of 1/18.2 s, as a single-precision float."""
    s = math.fmod(start_seconds + elapsed_ms / 1000.0, 86400.0)
    if s < 0:
        s += 86400.0
    t = math.floor(s * 18.2 + 0.5) / 18.2
    if t >= 86400.0:
        t -= 86400.0
    return struct.unpack("<f", struct.pack("<f", t))[0]


class Random:
    def __init__(self, state=START_STATE):
        self.state = state

    def reseed(self, value):
        m = struct.unpack("<Q", struct.pack("<d", value))[0] >> 32
        m ^= m >> 16
        self.state = (self.state & 0xFF) | ((m & 0xFFFF) << 8)

    def draw(self):
        self.state = (self.state * 16598013 + 12820163) & MASK
        return self.state / 16777216.0

    def roll(self, n, t):
        self.reseed(t)
        return math.floor(self.draw() * n)


def deal(start_seconds, seed=START_STATE, elapsed_ms=0, max_deals=1000):
    """Returns the list of deals (each 18 cards) up to the first whose hands both hold a char.

    The deal neither sleeps nor waits, so every roll uses the same time of day."""
    t = time_of_day(start_seconds, elapsed_ms)
    rnd = Random(seed)
    deals = []
    for _ in range(max_deals):
        cards = []
        while len(cards) < 18:
            units = rnd.roll(10, t)
            tens = rnd.roll(10, t)
            number = tens * 10 + units
            if number > 80:
                continue
            cards.append(lookup(number))
        deals.append(cards)
        player_has = any(c[1] == "char" for c in cards[:9])
        cpu_has = any(c[1] == "char" for c in cards[9:])
        if player_has and cpu_has:
            return deals, rnd.state
    raise RuntimeError("no deal gives both hands a char")


def shape(deals):
    first = deals[0]
    if not any(c[1] == "char" for c in first[:9]):
        return "player-none"
    if not any(c[1] == "char" for c in first[9:]):
        return "cpu-none"
    return "ok"


def print_deals(deals):
    for i, cards in enumerate(deals, 1):
        print(f"deal {i}:")
        for n, card in enumerate(cards, 1):
            who = f"player {n}" if n <= 9 else f"cpu {n - 9}"
            print(f"  {who:9} {card[0]!r} {card[1]}")


def print_scn(deals):
    cards = deals[-1]
    for n, card in enumerate(cards, 1):
        prefix = f"hand{n}" if n <= 9 else f"cpu_hand{n - 9}"
        print(f'expect var {prefix}_name "{card[0]}"')


def find(what, start, seed):
    for step in range(20000):
        t = start + step
        deals, _ = deal(t, seed)
        s = shape(deals)
        if what == "slot1-char":
            ok = s == "ok" and deals[0][0][1] == "char"
        elif what == "redeal":
            ok = s != "ok"
        else:
            ok = s == what
        if ok:
            print(f"time {t} seed {seed}: {len(deals)} deal(s), first deal {s}")
            return
    print("none found")


def main(argv):
    if len(argv) >= 2 and argv[0] == "--find":
        start = float(argv[2]) if len(argv) > 2 else 43200
        seed = int(argv[3]) if len(argv) > 3 else START_STATE
        find(argv[1], int(start), seed)
        return
    scn = bool(argv) and argv[0] == "--scn"
    if scn:
        argv = argv[1:]
    if not argv:
        print(__doc__)
        sys.exit(2)
    start = float(argv[0])
    seed = int(argv[1]) if len(argv) > 1 else START_STATE
    elapsed = int(argv[2]) if len(argv) > 2 else 0
    deals, _ = deal(start, seed, elapsed)
    if scn:
        print_scn(deals)
    else:
        print_deals(deals)


if __name__ == "__main__":
    main(sys.argv[1:])
