#!/usr/bin/env python3
"""Reference model of whole games, written from the game's rules and not from its code.

It plays the player's moves against a model of the computer: the deal (reference_deal.py),
the line-up, the computer's turn and char placement, the battle with its colour multipliers,
shields and special attacks, the defeat sweeps and the out tests. It follows the rolls and
the virtual clock of a scenario in which every pause runs out (4000 ms each) and the title's
wait ends at once. The computer's item and spell effects are not modelled: a game in which
the computer plays an item or a spell stops there.

Usage:
  reference_game.py TIME SEED MOVE...
      plays the moves from the title of a scenario with `time TIME` and `seed SEED`:
        pS:L   play hand slot S (a char) and place it on line L
        b      "0" in the menu: the battle
        aK     key K on the battle screen (1-4 a normal attack, 5-8 a special attack)
  reference_game.py --auto TIME SEED
      plays a simple player: place the first char of the hand on the first free line while
      there is one, then "0"; attack the first line on which both sides hold a char, else the
      first line on which the computer holds one
  reference_game.py --find TIME SEED [MIN_ROUNDS [MAX_ROUNDS [END]]]
      the first time TIME, TIME+1, ... at which --auto reaches an end screen (END: won or
      lost, default either) after MIN_ROUNDS to MAX_ROUNDS rounds (default 1 to 8), without
      the computer playing an item or a spell
"""

import copy
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reference_deal import Random, deal, time_of_day  # noqa: E402

PAUSE_MS = 4000
COLOURS_COST = {"brown": 1, "green": 2, "red": 2, "blue": 2, "yellow": 3, "white": 3, "black": 4}
# The order search's eight chains (a, b, c, d); the candidate is a.
CHAINS = [
    (1, 2, 3, 4), (2, 1, 3, 4), (3, 2, 1, 4), (4, 1, 3, 2),
    (1, 3, 2, 4), (2, 3, 4, 1), (3, 1, 4, 3), (4, 2, 3, 1),
]
DOUBLES = [("red", "blue"), ("blue", "red"), ("yellow", "brown"), ("white", "black"), ("black", "white")]


class Stopped(Exception):
    """The game left what the model covers, or reached an end screen."""


def empty_card():
    return {"name": "", "type": "", "ap": 0, "hp": 0, "sp_ap": 0, "kind": ""}


def empty_line():
    line = {"name": "", "kind": "", "ap": 0, "hp": 0, "sp_ap": 0}
    line.update(magic=0, defended=0, shield=0)
    return line


def card_of(entry):
    name, type_, ap, hp, sp_ap, kind = entry
    return {"name": name, "type": type_, "ap": ap, "hp": hp, "sp_ap": sp_ap, "kind": kind}


def colour_damage(damage, attacker, defender):
    if attacker == "green" and defender in ("brown", "red", "blue", "white", "black"):
        return math.floor(damage * 1.5)
    if (attacker, defender) in DOUBLES:
        return damage * 2
    return damage


def apply_hit(line, damage):
    if line["shield"] <= 0:
        line["defended"] = 0
        line["shield"] = 0
    if line["defended"] == 1:
        line["shield"] -= damage
    else:
        line["hp"] -= damage


def first_match_highest(values):
    for chain in CHAINS:
        x = [values[i - 1] for i in chain]
        if x[0] != 0 and x[0] >= x[1] >= x[2] >= x[3]:
            return chain[0]
    return None


class Game:
    def __init__(self, start_seconds, seed):
        self.start = start_seconds
        self.elapsed_ms = 0
        deals, state = deal(start_seconds, seed, 0)
        self.random = Random(state)
        cards = deals[-1]
        self.hand = {
            "player": [card_of(c) for c in cards[:9]],
            "cpu": [card_of(c) for c in cards[9:]],
        }
        self.lines = {side: [empty_line() for _ in range(4)] for side in ("player", "cpu")}
        self.battle_line = 0
        self.mana_need = {"player": 0, "cpu": 0}
        self.log = []
        self.rounds = 0
        self.end = None

    def say(self, text):
        self.log.append(text)

    def roll(self, n, why):
        value = self.random.roll(n, time_of_day(self.start, self.elapsed_ms))
        self.say(f"    roll({n}) = {value}  ({why})")
        return value

    def pause(self):
        self.elapsed_ms += PAUSE_MS

    # The player's part.
    def place(self, s, k):
        card = self.hand["player"][s - 1]
        if card["type"] != "char":
            raise Stopped(f"slot {s} holds no char")
        line = self.lines["player"][k - 1]
        for f in ("name", "kind", "ap", "hp", "sp_ap"):
            line[f] = card[f]
        self.hand["player"][s - 1] = empty_card()
        self.say(f"  player places {card['name']} (slot {s}) on line {k}")

    def battle_request(self):
        if all(l["name"] == "" for l in self.lines["player"]):
            raise Stopped("no player char on a line: the menu refuses 0")
        self.rounds += 1
        self.say(f"round {self.rounds}: 0 - battle (clock {self.elapsed_ms} ms)")
        self.cpu_turn()

    # The computer's turn.
    def cpu_turn(self):
        if all(l["name"] == "" for l in self.lines["cpu"]):
            self.say("  computer: all its lines empty, placement")
            return self.placement()
        hand = self.hand["cpu"]
        while True:
            r = self.roll(8, "type")
            if r >= 5:
                self.say("  computer passes")
                return
            if r in (3, 4):
                return self.placement()
            want = "spell" if r <= 1 else "item"
            while True:
                s = self.roll(10, "slot")
                if s != 0:
                    break
            if hand[s - 1]["type"] != want:
                continue
            if want == "spell" and not any(c["type"] == "mana" for c in hand):
                continue
            name = hand[s - 1]["name"]
            raise Stopped(f"the computer plays {name} (slot {s}): its effects are not modelled")

    def placement(self):
        hand = self.hand["cpu"]
        plines = self.lines["player"]
        clines = self.lines["cpu"]
        if not any(c["type"] == "char" for c in hand):
            self.say("  computer: no char to place")
            return
        chosen = None
        for field in ("ap", "hp"):
            for s in range(1, 10):
                if hand[s - 1]["type"] != "char":
                    continue
                for k in range(1, 5):
                    hp = plines[k - 1]["hp"]
                    if clines[k - 1]["name"] == "" and hp != 0 and hand[s - 1][field] > hp:
                        chosen = (s, k)
                        break
                if chosen:
                    break
            if chosen:
                n = 1 if field == "ap" else 2
                self.say(f"  computer placement: pass {n} gives slot {chosen[0]}, line {chosen[1]}")
                break
        if chosen:
            s, k = chosen
        else:
            while True:
                s = self.roll(10, "placement slot")
                if s != 0 and hand[s - 1]["type"] == "char":
                    break
            k = first_match_highest([l["hp"] for l in plines])
            if k is not None:
                self.say(f"  computer placement: slot {s}, strongest player line {k}")
            elif all(l["hp"] == 0 for l in plines):
                k = 1
                self.say(f"  computer placement: slot {s}, no player line with hp: line 1")
            else:
                while True:
                    k = self.roll(5, "placement line")
                    if k != 0 and plines[k - 1]["hp"] != 0:
                        break
                self.say(f"  computer placement: slot {s}, random line {k}")
        if clines[k - 1]["name"] != "":
            for j in range(1, 5):
                if clines[j - 1]["name"] == "":
                    k = j
            self.say(f"  computer line occupied: line {k}")
        card = hand[s - 1]
        for f in ("name", "kind", "ap", "hp", "sp_ap"):
            clines[k - 1][f] = card[f]
        hand[s - 1] = empty_card()
        self.say(f"  computer places {card['name']} on line {k}")

    # The battle.
    def pay(self, side, k):
        line = self.lines[side][k - 1]
        flags = [1 if c["type"] == "mana" else 0 for c in self.hand[side]]
        have = sum(flags)
        if line["kind"] in COLOURS_COST:
            self.mana_need[side] = COLOURS_COST[line["kind"]]
        if have < self.mana_need[side]:
            return False
        for s in range(1, 10):
            if flags[s - 1] == 1:
                self.hand[side][s - 1] = empty_card()
                self.mana_need[side] -= 1
            if self.mana_need[side] == 0:
                return True
        return False

    def attack(self, key):
        k = key if key <= 4 else key - 4
        plines, clines = self.lines["player"], self.lines["cpu"]
        if clines[k - 1]["name"] == "":
            raise Stopped(f"key {key}: the computer has no char on line {k}")
        self.battle_line = k
        p, c = plines[k - 1], clines[k - 1]
        if key <= 4:
            damage = colour_damage(p["ap"], p["kind"], c["kind"])
            self.say(f"  player attacks line {k}: {damage}")
        else:
            if p["magic"] != 1 and not self.pay("player", k):
                raise Stopped("the player's special attack is refused")
            damage = p["sp_ap"]
            self.say(f"  player special attack on line {k}: {damage}")
        apply_hit(c, damage)
        self.say(f"    computer line {k}: hp {c['hp']}, shield {c['shield']}")
        while True:
            r = self.roll(3, "answer")
            if r == 0:
                damage = colour_damage(c["ap"], c["kind"], p["kind"])
                self.say(f"  computer answers: {damage}")
                break
            if c["magic"] == 1 or self.pay("cpu", k):
                damage = c["sp_ap"]
                self.say(f"  computer special answer: {damage}")
                break
        apply_hit(p, damage)
        self.say(f"    player line {k}: hp {p['hp']}, shield {p['shield']}")
        self.sweeps()

    def sweep(self, side):
        for k, line in enumerate(self.lines[side], 1):
            if line["hp"] <= 0 and line["name"] != "":
                prefix = "cpu " if side == "cpu" else ""
                self.say(f"  row: {prefix}{line['name']} has been defeated")
                self.lines[side][k - 1] = empty_line()
                self.pause()

    def out(self, side):
        count = sum(1 for c in self.hand[side] if c["type"] != "char")
        count += sum(1 for l in self.lines[side] if l["name"] == "")
        return count == 13

    def sweeps(self):
        self.sweep("cpu")
        self.sweep("player")
        if self.out("cpu"):
            self.end = "won"
        elif self.out("player"):
            self.end = "lost"
        if self.end:
            self.say(f"  end: {self.end}")
            raise Stopped(self.end)

    def show(self):
        rows = []
        for side in ("player", "cpu"):
            rows.append(f"  {side} hand: " + ", ".join(c["name"] or "-" for c in self.hand[side]))
            for k, l in enumerate(self.lines[side], 1):
                if l["name"] or l["hp"]:
                    values = f"ap {l['ap']} hp {l['hp']} sp_ap {l['sp_ap']}"
                    rows.append(f"    {side} line {k}: {l['name']} {l['kind']} {values}")
        return rows


def run_moves(game, moves):
    try:
        for move in moves:
            if move == "b":
                game.battle_request()
            elif move.startswith("p"):
                s, k = move[1:].split(":")
                game.place(int(s), int(k))
            elif move.startswith("a"):
                game.attack(int(move[1:]))
            else:
                raise SystemExit(f"unknown move {move}")
            if move != "b" and not move.startswith("p"):
                game.log.extend(game.show())
    except Stopped as e:
        game.say(f"stopped: {e}")
        return str(e)
    return None


def auto_moves(game, max_rounds):
    moves = []
    try:
        while game.rounds < max_rounds:
            free = [k for k in range(1, 5) if game.lines["player"][k - 1]["name"] == ""]
            chars = [s for s in range(1, 10) if game.hand["player"][s - 1]["type"] == "char"]
            if free and chars:
                moves.append(f"p{chars[0]}:{free[0]}")
                game.place(chars[0], free[0])
            moves.append("b")
            game.battle_request()
            any_cpu = [k for k in range(1, 5) if game.lines["cpu"][k - 1]["name"]]
            both = [k for k in any_cpu if game.lines["player"][k - 1]["name"]]
            k = (both or any_cpu)[0]
            moves.append(f"a{k}")
            game.attack(k)
            game.log.extend(game.show())
    except Stopped as e:
        game.say(f"stopped: {e}")
        return moves, str(e)
    return moves, "rounds"


def main(argv):
    if not argv or len(argv) < 2:
        print(__doc__)
        sys.exit(2)
    if argv[0] in ("--auto", "--find"):
        mode = argv[0]
        start, seed = float(argv[1]), int(argv[2])
        min_rounds = int(argv[3]) if len(argv) > 3 else 1
        max_rounds = int(argv[4]) if len(argv) > 4 else 8
        ends = (argv[5],) if len(argv) > 5 else ("won", "lost")
        for i in range(86400 if mode == "--find" else 1):
            game = Game(start + i, seed)
            first = copy.deepcopy(game)
            moves, why = auto_moves(game, max_rounds)
            if (why in ends and game.rounds >= min_rounds) or mode == "--auto":
                shown = " ".join(moves)
                print(f"time {start + i:g} seed {seed}: {why} in {game.rounds} rounds; moves: {shown}")
                print("\n".join(first.show()))
                print("\n".join(game.log))
                return
        print("none found")
        sys.exit(1)
    start, seed = float(argv[0]), int(argv[1])
    game = Game(start, seed)
    print("\n".join(game.show()))
    run_moves(game, argv[2:])
    print("\n".join(game.log))


if __name__ == "__main__":
    main(sys.argv[1:])
