#!/usr/bin/env python3
"""Reference model of whole games, written from the game's rules and not from its code.

It plays the player's keys against a model of the computer: the deal (reference_deal.py), the
menu and the line-up, the player's items and spells with their target prompts, the computer's
turn with its items and spells and its char placement, the battle with its colour
multipliers, shields and special attacks, the defeat sweeps, the out tests and the end
screens, up to the title of the next game. It keeps the text page as the game prints it, and
follows the rolls and the virtual clock of a scenario in which every pause runs out (4000 ms
each) and the title's wait ends at once.

Usage:
  reference_game.py [--scn] TIME SEED MOVE...
      plays the moves from the title of a scenario with `time TIME` and `seed SEED`:
        pS:L     play hand slot S (a char) and place it on line L
        cS       play hand slot S when it holds no char (an item, a spell, a mana card or an
                 empty slot); cS:K and cS:K,J answer its target prompt(s) with K (then J)
        b        "0" in the menu: the battle
        aK       key K on the battle screen (1-4 a normal attack, 5-8 a special attack)
      "x" ends the title's wait and the space bar ends the end screen.
  reference_game.py [--cards] [--scn] --auto TIME SEED [MAX_ROUNDS]
      plays a simple player: place the first char of the hand on the first free line while
      there is one, then "0"; attack the first line on which both sides hold a char, else the
      first line on which the computer holds one. With --cards it also plays, instead of "0",
      the first item or spell of the hand that it can pay for and that has a line to act on
      (once a round), and attacks with a special attack when it can pay and that hits harder.
  reference_game.py [--cards] --find TIME SEED [MIN_ROUNDS [MAX_ROUNDS [END]]]
      the first time TIME, TIME+1, ... at which --auto reaches an end screen (END: won or
      lost, default either) after MIN_ROUNDS to MAX_ROUNDS rounds (default 1 to 8). With
      --cards the game must also hold a player's item or spell with a target prompt, an item
      or spell of the computer, a special attack of each side and a defeat row.
  Without --scn the log ends, after an end screen, with the clock and the random state that
  the next game's deal starts from (for reference_deal.py TIME STATE ELAPSED_MS).
  --scn prints the game as the lines of a scenario file: the keys, the runs, and at every stop
  the state, the kind of stop, the rows that changed (since the stop before when the screen
  was not cleared in between, else since the last stop in the same state) and the variables
  that changed since the stop before.
"""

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
LINE_FIELDS = ("name", "kind", "ap", "hp", "sp_ap", "magic", "defended", "shield")
PROMPTS = {
    "heal": ("choose one to heal", "player"),
    "mgc heal": ("choose one to use magic potion", "player"),
    "def": ("choose one to defend", "player"),
    "toon": ("choose one to apply effect", "player"),
    "dmg": ("choose one cpu char", "cpu"),
}


class Stopped(Exception):
    """The game left what the model covers, or the player has no more moves."""


def empty_card():
    return {"name": "", "type": "", "ap": 0, "hp": 0, "sp_ap": 0, "kind": ""}


def empty_line():
    line = {"name": "", "kind": "", "ap": 0, "hp": 0, "sp_ap": 0}
    line.update(magic=0, defended=0, shield=0)
    return line


def card_of(entry):
    name, type_, ap, hp, sp_ap, kind = entry
    return {"name": name, "type": type_, "ap": ap, "hp": hp, "sp_ap": sp_ap, "kind": kind}


def number_text(value):
    return f" {value} " if value >= 0 else f"-{-value} "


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


def chain_holds(chain, values, sense):
    x = [values[i - 1] for i in chain]
    if x[0] == 0:
        return False
    if sense == "lowest":
        return x[0] <= x[1] <= x[2] <= x[3]
    return x[0] >= x[1] >= x[2] >= x[3]


def first_match_highest(values):
    for chain in CHAINS:
        if chain_holds(chain, values, "highest"):
            return chain[0]
    return None


class Page:
    """The 80 x 25 text page: print_row with the fit rule, the wrap and the scroll of rows
    1-24; row 25 is never written."""

    def __init__(self):
        self.clear()

    def clear(self):
        self.rows = [[" "] * 80 for _ in range(25)]
        self.row, self.col = 1, 1
        self.clears = getattr(self, "clears", 0) + 1

    def new_row(self):
        if self.row + 1 == 25:
            del self.rows[0]
            self.rows.insert(23, [" "] * 80)
            self.row = 24
        else:
            self.row += 1
        self.col = 1

    def print_row(self, *items):
        for item in items:
            text = number_text(item) if isinstance(item, int) else item
            if not text:
                continue
            if self.col != 1 and self.col + len(text) - 1 > 80:
                self.new_row()
            for ch in text:
                if self.col == 81:
                    self.new_row()
                self.rows[self.row - 1][self.col - 1] = ch
                self.col += 1
        self.new_row()

    def texts(self):
        return ["".join(r).rstrip() for r in self.rows]


class Game:
    def __init__(self, start_seconds, seed, player):
        self.start = start_seconds
        self.seed = seed
        self.elapsed_ms = 0
        self.random = Random(seed)
        self.page = Page()
        self.player = player
        self.state = 0
        self.stops = []
        self.notes = []
        self.log = []
        self.rounds = 0
        self.end = None
        self.events = {"player_prompt": 0, "player_card": 0, "cpu_card": 0, "player_special": 0,
                       "cpu_special": 0, "defeat_rows": 0}
        self.reset()

    # The game-wide state of one game.
    def reset(self):
        self.hand = {"player": [empty_card() for _ in range(9)], "cpu": [empty_card() for _ in range(9)]}
        self.lines = {side: [empty_line() for _ in range(4)] for side in ("player", "cpu")}
        self.played = empty_card()
        self.cpu_played = empty_card()
        self.v = {name: 0 for name in (
            "cpu_target", "battle_line", "mana_need", "cpu_mana_need", "multi_kill_armed",
            "swap_hp", "swap_ap", "cpu_attack_roll", "cpu_type_roll", "cpu_slot_roll",
            "cpu_place_slot", "cpu_place_line", "player_damage", "cpu_damage")}
        self.cpu_mana_needs = [0, 0, 0, 0]

    def variables(self):
        out = {}
        for s in range(1, 10):
            out[f"cpu_hand{s}_name"] = self.hand["cpu"][s - 1]["name"]
        for side, prefix in (("player", "line"), ("cpu", "cpu_line")):
            for k in range(1, 5):
                for f in LINE_FIELDS:
                    out[f"{prefix}{k}_{f}"] = self.lines[side][k - 1][f]
        for k in range(1, 5):
            out[f"cpu_line{k}_mana_need"] = self.cpu_mana_needs[k - 1]
        out.update(self.v)
        return out

    def say(self, text):
        self.log.append(text)
        self.notes.append(text.strip())

    def enter(self, number):
        self.state = number

    def roll(self, n, why):
        value = self.random.roll(n, time_of_day(self.start, self.elapsed_ms))
        self.say(f"    roll({n}) = {value}  ({why})")
        return value

    def record(self, kind):
        self.stops.append({"state": self.state, "stop": kind, "rows": self.page.texts(),
                           "clears": self.page.clears, "vars": self.variables(),
                           "notes": self.notes, "key": None})
        self.notes = []

    def pause(self):
        self.record("pause")
        self.elapsed_ms += PAUSE_MS

    def poll(self, accepted):
        self.record("poll")
        key = self.player.key(self)
        if key not in accepted:
            raise Stopped(f"key {key!r} is not taken in state {self.state}")
        self.stops[-1]["key"] = key
        return key

    # The whole game: title, deal, rounds, end screen, and the next game's title.
    def play(self):
        try:
            self.title()
            self.deal()
            while True:
                after = self.menu()
                if after == "cpu_turn":
                    self.rounds += 1
                    self.say(f"round {self.rounds}: the computer's turn (clock {self.elapsed_ms} ms)")
                    after = self.cpu_turn()
                if after == "battle":
                    after = self.battle()
                if after in ("won", "lost"):
                    break
            self.end = after
            self.say(f"end: {after}")
            self.end_screen(after)
            self.title()
            # What the next game's deal starts from: reference_deal.py TIME STATE ELAPSED_MS.
            self.say(f"next title: clock {self.elapsed_ms} ms, random state {self.random.state}")
        except Stopped as e:
            self.say(f"stopped: {e}")
            return str(e)
        return self.end

    def title(self):
        self.enter(5)
        self.page.clear()
        self.page.print_row("Tolverin card game")
        self.page.print_row("press any key to start game")
        self.reset()
        self.record("wait")
        key = self.player.key(self)
        self.stops[-1]["key"] = key
        if key is None:
            return
        self.page.clear()

    def deal(self):
        self.enter(10)
        deals, state = deal(self.start, self.random.state, self.elapsed_ms)
        self.random = Random(state)
        cards = deals[-1]
        self.hand["player"] = [card_of(c) for c in cards[:9]]
        self.hand["cpu"] = [card_of(c) for c in cards[9:]]
        self.say(f"deal: {len(deals)} deal(s)")
        self.log.extend(self.show())
        self.enter(100)

    def draw_menu(self):
        self.enter(100)
        self.page.clear()
        self.page.print_row("select card")
        for s in range(1, 10):
            self.page.print_row(f"{s} - ", self.hand["player"][s - 1]["name"], f"| read card face - {'qwertyuio'[s - 1]}")
        self.page.print_row("0 - battle")
        self.page.print_row("==============battlefield========================================")
        for k in range(1, 5):
            p, c = self.lines["player"][k - 1], self.lines["cpu"][k - 1]
            self.page.print_row(f"line {k}: ||player: ", p["name"], "||cpu: ", c["name"], "||")
        self.page.print_row("=" * 65)

    # The player's part: returns "cpu_turn" or "won".
    def menu(self):
        while True:
            self.draw_menu()
            key = self.poll("0123456789")
            if key == "0":
                if all(l["name"] == "" for l in self.lines["player"]):
                    self.page.print_row("no chars are in line up")
                    self.pause()
                    continue
                self.say("  0 - battle")
                return "cpu_turn"
            s = int(key)
            self.played = self.hand["player"][s - 1]
            self.hand["player"][s - 1] = empty_card()
            self.enter(3000)
            card = self.played
            if card["type"] == "char":
                self.page.print_row("place char card line up")
                for k in range(1, 5):
                    self.page.print_row(f"{k} -", self.lines["player"][k - 1]["name"])
                k = int(self.poll("1234"))
                line = self.lines["player"][k - 1]
                for f in ("name", "kind", "ap", "hp", "sp_ap"):
                    line[f] = card[f]
                self.played = empty_card()
                self.say(f"  player places {card['name']} (slot {s}) on line {k}")
                continue
            if card["type"] == "spell":
                mana = [i for i, c in enumerate(self.hand["player"]) if c["type"] == "mana"]
                if not mana:
                    self.say(f"  player's {card['name']}: no mana card, the spell is lost")
                    self.page.print_row("you have no mana cards to activate this spell")
                    self.pause()
                    continue
                self.hand["player"][mana[0]] = empty_card()
                self.say(f"  player pays {card['name']} with the mana card of slot {mana[0] + 1}")
            self.say(f"  player plays {card['name'] or 'an empty slot'} (slot {s})")
            return self.player_effect()

    def prompt_rows(self, side):
        for k in range(1, 5):
            self.page.print_row(f"{k} -", self.lines[side][k - 1]["name"])

    def player_effect(self):
        self.enter(4500)
        card = self.played
        kind, amount = card["kind"], card["ap"]
        if kind in ("heal", "heal all", "mgc heal", "def", "toon", "dmg", "int dmg", "all dmg"):
            self.events["player_card"] += 1
        if kind in PROMPTS:
            heading, side = PROMPTS[kind]
            self.events["player_prompt"] += 1
            self.page.print_row(heading)
            self.prompt_rows(side)
            k = int(self.poll("1234"))
            line = self.lines[side][k - 1]
            if kind == "heal":
                line["hp"] += amount
            elif kind == "mgc heal":
                line["magic"] = 1
            elif kind == "def":
                line["defended"] = 1
                line["shield"] = amount
            elif kind == "toon":
                self.v["swap_hp"], self.v["swap_ap"] = line["hp"], line["ap"]
                line["hp"], line["ap"] = self.v["swap_ap"], self.v["swap_hp"]
                self.v["swap_hp"] = self.v["swap_ap"] = 0
            elif kind == "dmg":
                line["hp"] -= amount
            self.say(f"  {kind} on the {side}'s line {k}")
            self.played = empty_card()
        elif kind == "heal all":
            for line in self.lines["player"]:
                line["hp"] += amount
            self.played = empty_card()
            self.page.print_row("all chars have been healed")
            self.pause()
        elif kind == "all dmg":
            for line in self.lines["cpu"]:
                line["hp"] -= amount
            self.played = empty_card()
            self.page.print_row("all cpu chars have been attacked")
        elif kind == "int dmg":
            self.events["player_prompt"] += 1
            while True:
                self.enter(777)
                self.page.clear()
                self.page.print_row("choose ", amount, " cpu char(s)")
                self.prompt_rows("cpu")
                k = int(self.poll("1234"))
                self.lines["cpu"][k - 1] = empty_line()
                self.say(f"  int dmg removes the computer's line {k}")
                if amount == 1:
                    self.v["multi_kill_armed"] = 1
                if self.v["multi_kill_armed"] != 1:
                    self.v["multi_kill_armed"] = 1
                    continue
                self.played = empty_card()
                self.v["multi_kill_armed"] = 0
                break
        else:
            self.say(f"  {card['name'] or 'the empty slot'}: no effect")
        self.enter(9100)
        self.sweep("cpu")
        return "won" if self.out("cpu") else "cpu_turn"

    # The computer's turn: returns "battle" or "lost".
    def cpu_turn(self):
        self.enter(9009)
        if all(l["name"] == "" for l in self.lines["cpu"]):
            self.say("  computer: all its lines empty, placement")
            return self.placement()
        hand = self.hand["cpu"]
        while True:
            self.enter(9105)
            r = self.roll(8, "type")
            self.v["cpu_type_roll"] = r
            if r >= 5:
                self.say("  computer passes")
                self.enter(10040)
                return "battle"
            if r in (3, 4):
                return self.placement()
            want = "spell" if r <= 1 else "item"
            while True:
                self.enter(9005)
                s = self.roll(10, "slot")
                self.v["cpu_slot_roll"] = s
                if s != 0:
                    break
            if hand[s - 1]["type"] != want:
                continue
            if want == "spell":
                mana = [i for i, c in enumerate(hand) if c["type"] == "mana"]
                if not mana:
                    continue
                hand[mana[0]] = empty_card()
                self.say(f"  computer pays with the mana card of slot {mana[0] + 1}")
            self.enter(9010)
            self.cpu_played = hand[s - 1]
            hand[s - 1] = empty_card()
            self.say(f"  computer plays {self.cpu_played['name']} (slot {s})")
            self.events["cpu_card"] += 1
            return self.cpu_effect()

    def search_last(self, values, sense):
        for chain in CHAINS:
            if chain_holds(chain, values, sense):
                self.v["cpu_target"] = chain[0]

    def target(self, side):
        t = self.v["cpu_target"]
        return self.lines[side][t - 1] if 1 <= t <= 4 else None

    def cpu_effect(self):
        kind, amount = self.cpu_played["kind"], self.cpu_played["ap"]
        clines, plines = self.lines["cpu"], self.lines["player"]
        if kind in ("heal", "def"):
            self.search_last([l["hp"] for l in clines], "lowest")
            line = self.target("cpu")
            if line is not None:
                if kind == "heal":
                    line["hp"] += amount
                else:
                    line["defended"] = 1
                    line["shield"] = amount
            self.say(f"  {kind} on the computer's line {self.v['cpu_target']}")
            if kind == "heal":
                self.page.print_row("a cpu char was healed")
                self.pause()
        elif kind == "heal all":
            for line in clines:
                line["hp"] += amount
            self.page.print_row("all cpu chars were healed")
            self.pause()
        elif kind == "mgc heal":
            for k, line in enumerate(clines):
                if line["kind"] in COLOURS_COST:
                    self.cpu_mana_needs[k] = COLOURS_COST[line["kind"]]
            self.search_last(self.cpu_mana_needs, "highest")
            line = self.target("cpu")
            if line is not None:
                line["magic"] = 1
            self.say(f"  mgc heal on the computer's line {self.v['cpu_target']}")
            self.page.print_row("magic potion was used on one char card")
            self.pause()
        elif kind == "toon":
            chosen = None
            for k, line in enumerate(clines, 1):
                if line["ap"] > line["hp"] and line["hp"] != 0:
                    chosen = k
                    break
            if chosen is None and any(l["hp"] != 0 for l in clines):
                while True:
                    self.enter(9011)
                    chosen = self.roll(5, "toon line")
                    if chosen != 0 and clines[chosen - 1]["hp"] != 0:
                        break
            if chosen is not None:
                self.v["cpu_target"] = chosen
                self.enter(9012)
                line = clines[chosen - 1]
                self.v["swap_hp"], self.v["swap_ap"] = line["hp"], line["ap"]
                line["hp"], line["ap"] = self.v["swap_ap"], self.v["swap_hp"]
                self.v["swap_hp"] = self.v["swap_ap"] = 0
                self.say(f"  toon on the computer's line {chosen}")
            else:
                self.say("  toon: no computer line with hp, nothing changes")
        elif kind == "dmg":
            self.search_last([l["hp"] for l in plines], "highest")
            line = self.target("player")
            if line is not None:
                line["hp"] -= amount
            self.say(f"  dmg on the player's line {self.v['cpu_target']}")
        elif kind == "all dmg":
            for line in plines:
                line["hp"] -= amount
            self.page.print_row("all player chars have been attacked")
            self.pause()
        elif kind == "int dmg":
            for _ in range(2 if amount == 2 else 1):
                self.search_last([l["hp"] for l in plines], "highest")
                t = self.v["cpu_target"]
                if 1 <= t <= 4:
                    plines[t - 1] = empty_line()
                self.say(f"  int dmg removes the player's line {t}")
            self.enter(555)
            self.page.print_row("some player chars have been defeated")
            self.pause()
        else:
            self.say(f"  {kind}: no effect")
        self.sweep("player")
        return "lost" if self.out("player") else "battle"

    def placement(self):
        self.enter(9110)
        hand = self.hand["cpu"]
        plines = self.lines["player"]
        clines = self.lines["cpu"]
        if not any(c["type"] == "char" for c in hand):
            self.say("  computer: no char to place")
            self.enter(10040)
            return "battle"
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
                self.enter(9120)
                s = self.roll(10, "placement slot")
                if s != 0 and hand[s - 1]["type"] == "char":
                    break
            k = first_match_highest([l["hp"] for l in plines])
            if k is not None:
                self.say(f"  computer placement: slot {s}, strongest player line {k}")
            elif all(l["hp"] == 0 for l in plines):
                # Left open by the rules; the game takes line 1 and moves off it when occupied.
                k = 1
                self.say(f"  computer placement: slot {s}, no player line with hp: line 1")
            else:
                while True:
                    self.enter(9207)
                    k = self.roll(5, "placement line")
                    if k != 0 and plines[k - 1]["hp"] != 0:
                        break
                self.say(f"  computer placement: slot {s}, random line {k}")
        self.enter(9200)
        if clines[k - 1]["name"] != "":
            self.enter(9300)
            for j in range(1, 5):
                if clines[j - 1]["name"] == "":
                    k = j
            self.say(f"  computer line occupied: line {k}")
        self.enter(10000)
        self.v["cpu_place_slot"], self.v["cpu_place_line"] = s, k
        card = hand[s - 1]
        for f in ("name", "kind", "ap", "hp", "sp_ap"):
            clines[k - 1][f] = card[f]
        hand[s - 1] = empty_card()
        self.say(f"  computer places {card['name']} on line {k}")
        self.enter(10040)
        return "battle"

    # The battle: returns "menu", "won" or "lost".
    def pay(self, side, k):
        line = self.lines[side][k - 1]
        flags = [1 if c["type"] == "mana" else 0 for c in self.hand[side]]
        have = sum(flags)
        need = "mana_need" if side == "player" else "cpu_mana_need"
        if line["kind"] in COLOURS_COST:
            self.v[need] = COLOURS_COST[line["kind"]]
        if have < self.v[need]:
            return False
        for s in range(1, 10):
            if flags[s - 1] == 1:
                self.hand[side][s - 1] = empty_card()
                self.v[need] -= 1
            if self.v[need] == 0:
                return True
        return False

    def draw_battle(self):
        self.enter(10040)
        self.page.clear()
        self.page.print_row("=======================Battlefield==========================")
        for k in range(1, 5):
            p, c = self.lines["player"][k - 1], self.lines["cpu"][k - 1]
            self.page.print_row(f"||line {k}:|plr:", p["name"], "|cpu:", c["name"], "||")
        self.page.print_row("=" * 60)
        for k in range(1, 5):
            self.page.print_row(f"{k} - choose line {k} | {k + 4} - use SP Atk")
        self.page.print_row("make selection (1-8)")

    def battle(self):
        plines, clines = self.lines["player"], self.lines["cpu"]
        while True:
            self.draw_battle()
            key = int(self.poll("12345678"))
            k = key if key <= 4 else key - 4
            if clines[k - 1]["name"] == "":
                self.say(f"  key {key}: no computer char on line {k}, the screen again")
                continue
            self.v["battle_line"] = k
            p, c = plines[k - 1], clines[k - 1]
            if key <= 4:
                damage = colour_damage(p["ap"], p["kind"], c["kind"])
                self.v["player_damage"] = damage
                self.say(f"  player attacks line {k}: {damage}")
                break
            if p["magic"] != 1:
                self.enter(10400)
                if not self.pay("player", k):
                    self.say("  player's special attack refused")
                    self.page.print_row("can't use SP Atk not enough mana")
                    self.pause()
                    continue
            self.enter(10500)
            damage = p["sp_ap"]
            self.events["player_special"] += 1
            self.say(f"  player special attack on line {k}: {damage}")
            break
        apply_hit(c, damage)
        self.say(f"    computer line {k}: hp {c['hp']}, shield {c['shield']}")
        while True:
            self.enter(11000)
            r = self.roll(3, "answer")
            self.v["cpu_attack_roll"] = r
            if r == 0:
                self.enter(20005)
                damage = colour_damage(c["ap"], c["kind"], p["kind"])
                self.v["cpu_damage"] = damage
                self.say(f"  computer answers: {damage}")
                break
            self.enter(20007)
            if c["magic"] != 1:
                self.enter(22000)
                if not self.pay("cpu", k):
                    continue
            self.enter(20500)
            damage = c["sp_ap"]
            self.events["cpu_special"] += 1
            self.say(f"  computer special answer: {damage}")
            break
        apply_hit(p, damage)
        self.say(f"    player line {k}: hp {p['hp']}, shield {p['shield']}")
        self.enter(21000)
        self.sweep("cpu")
        self.sweep("player")
        self.log.extend(self.show())
        if self.out("cpu"):
            return "won"
        if self.out("player"):
            return "lost"
        return "menu"

    def sweep(self, side):
        for k, line in enumerate(self.lines[side], 1):
            if line["hp"] <= 0 and line["name"] != "":
                if side == "cpu":
                    self.page.print_row("cpu ", line["name"], " has been defeated")
                else:
                    self.page.print_row(line["name"], " has been defeated")
                prefix = "cpu " if side == "cpu" else ""
                self.say(f"  row: {prefix}{line['name']} has been defeated")
                self.events["defeat_rows"] += 1
                self.lines[side][k - 1] = empty_line()
                self.pause()

    def out(self, side):
        count = sum(1 for c in self.hand[side] if c["type"] != "char")
        count += sum(1 for l in self.lines[side] if l["name"] == "")
        return count == 13

    def end_screen(self, end):
        self.enter(50000 if end == "won" else 60000)
        self.page.clear()
        if end == "won":
            rows = ("CPU has been defeated!! :)", "CONGRATS!!", "press space for a new game")
        else:
            rows = ("You have lost!! :(", "GAME OVER!!", "press space for a new game")
        for row in rows:
            self.page.print_row(row)
        self.poll(" ")

    def show(self):
        rows = []
        for side in ("player", "cpu"):
            rows.append(f"  {side} hand: " + ", ".join(c["name"] or "-" for c in self.hand[side]))
            for k, l in enumerate(self.lines[side], 1):
                if l["name"] or l["hp"]:
                    values = f"ap {l['ap']} hp {l['hp']} sp_ap {l['sp_ap']}"
                    extra = "".join(f" {f} {l[f]}" for f in ("magic", "defended", "shield") if l[f])
                    rows.append(f"    {side} line {k}: {l['name']} {l['kind']} {values}{extra}")
        return rows


class MovesPlayer:
    """Keys from a list of moves."""

    def __init__(self, moves):
        self.keys = []
        for move in moves:
            if move == "b":
                self.keys.append("0")
            elif move[0] in "pc":
                slot, _, targets = move[1:].partition(":")
                self.keys.append(slot)
                self.keys.extend(t for t in targets.replace(",", " ").split())
            elif move[0] == "a":
                self.keys.append(move[1:])
            else:
                raise SystemExit(f"unknown move {move}")
        self.titles = 0

    def key(self, game):
        if game.state == 5:
            self.titles += 1
            return "x" if self.titles == 1 else None
        if game.state in (50000, 60000):
            return " "
        if not self.keys:
            raise Stopped("no moves left")
        return self.keys.pop(0)


class AutoPlayer:
    """The simple player of --auto, with or without items, spells and special attacks."""

    def __init__(self, cards, max_rounds):
        self.cards = cards
        self.max_rounds = max_rounds
        self.pending = []
        self.placed = False
        self.played = False
        self.moves = []
        self.titles = 0

    def key(self, game):
        if game.state == 5:
            self.titles += 1
            return "x" if self.titles == 1 else None
        if game.state in (50000, 60000):
            return " "
        if self.pending:
            return self.pending.pop(0)
        if game.state == 100:
            return self.menu_key(game)
        if game.state == 10040:
            self.placed = self.played = False
            return self.battle_key(game)
        raise Stopped(f"the auto player has no key for state {game.state}")

    def menu_key(self, game):
        hand, plines, clines = game.hand["player"], game.lines["player"], game.lines["cpu"]
        if game.rounds >= self.max_rounds:
            raise Stopped("rounds")
        free = [k for k in range(1, 5) if plines[k - 1]["name"] == ""]
        chars = [s for s in range(1, 10) if hand[s - 1]["type"] == "char"]
        if not self.placed and free and chars:
            self.placed = True
            self.moves.append(f"p{chars[0]}:{free[0]}")
            self.pending = [str(free[0])]
            return str(chars[0])
        if self.cards and not self.played:
            play = self.card_to_play(game)
            if play:
                self.played = True
                s, targets = play
                self.moves.append(f"c{s}" + (":" + ",".join(map(str, targets)) if targets else ""))
                self.pending = [str(t) for t in targets]
                return str(s)
        self.moves.append("b")
        return "0"

    def card_to_play(self, game):
        hand, plines, clines = game.hand["player"], game.lines["player"], game.lines["cpu"]
        has_mana = any(c["type"] == "mana" for c in hand)
        own = [k for k in range(1, 5) if plines[k - 1]["name"]]
        theirs = [k for k in range(1, 5) if clines[k - 1]["name"]]
        for s in range(1, 10):
            c = hand[s - 1]
            if c["type"] not in ("item", "spell") or (c["type"] == "spell" and not has_mana):
                continue
            kind = c["kind"]
            if kind == "heal" and own:
                return s, [own[0]]
            if kind == "def":
                lines = [k for k in own if plines[k - 1]["shield"] <= 0]
                if lines:
                    return s, [lines[0]]
            if kind == "mgc heal":
                lines = [k for k in own if plines[k - 1]["magic"] == 0]
                if lines:
                    return s, [lines[0]]
            if kind == "toon":
                lines = [k for k in own if plines[k - 1]["ap"] > plines[k - 1]["hp"]]
                if lines:
                    return s, [lines[0]]
            if kind == "dmg" and theirs:
                return s, [theirs[0]]
            if kind == "int dmg" and theirs:
                picks = [theirs[0]]
                if c["ap"] != 1:
                    picks.append(theirs[1] if len(theirs) > 1 else theirs[0])
                return s, picks
            if kind == "heal all" and own:
                return s, []
            if kind == "all dmg" and theirs:
                return s, []
        return None

    def battle_key(self, game):
        plines, clines, hand = game.lines["player"], game.lines["cpu"], game.hand["player"]
        any_cpu = [k for k in range(1, 5) if clines[k - 1]["name"]]
        both = [k for k in any_cpu if plines[k - 1]["name"]]
        k = (both or any_cpu)[0]
        p, c = plines[k - 1], clines[k - 1]
        key = k
        if self.cards and p["name"]:
            mana = sum(1 for card in hand if card["type"] == "mana")
            affordable = p["magic"] == 1 or mana >= COLOURS_COST.get(p["kind"], 99)
            if affordable and p["sp_ap"] > colour_damage(p["ap"], p["kind"], c["kind"]):
                key = k + 4
        self.moves.append(f"a{key}")
        return str(key)


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def scenario_lines(game):
    out = [f"time {game.start:g}"]
    if game.seed != 327680:
        out.append(f"seed {game.seed}")
    last_rows = {}
    last_vars = None
    previous = None
    for stop in game.stops:
        for note in stop["notes"]:
            out.append(f"# {note}")
        if previous is not None:
            if previous["stop"] in ("poll", "wait"):
                key = previous["key"]
                out.append("press " + ("space" if key == " " else key))
        out.append("run")
        out.append(f"expect state {stop['state']}")
        out.append(f"expect stop {stop['stop']}")
        # Rows printed below a screen that stays are compared with the stop before; a screen
        # drawn anew with the last one drawn in the same state.
        # The title of the next game is shown in full.
        if stop["state"] == 5:
            before = [""] * 25
        elif previous is not None and previous["clears"] == stop["clears"]:
            before = previous["rows"]
        else:
            before = last_rows.get(stop["state"], [""] * 25)
        for r, text in enumerate(stop["rows"], 1):
            if text != before[r - 1]:
                out.append(f"expect row {r} {quoted(text)}")
        last_rows[stop["state"]] = stop["rows"]
        if last_vars is not None:
            for name, value in stop["vars"].items():
                if value != last_vars[name]:
                    shown = quoted(value) if isinstance(value, str) else str(value)
                    out.append(f"expect var {name} {shown}")
        last_vars = stop["vars"]
        previous = stop
    return out


def meets_cards_goal(game):
    e = game.events
    return (e["player_prompt"] >= 1 and e["cpu_card"] >= 1 and e["player_special"] >= 1
            and e["cpu_special"] >= 1 and e["defeat_rows"] >= 1)


def main(argv):
    cards = "--cards" in argv
    scn = "--scn" in argv
    argv = [a for a in argv if a not in ("--cards", "--scn")]
    if not argv or len(argv) < 2:
        print(__doc__)
        sys.exit(2)
    if argv[0] in ("--auto", "--find"):
        mode = argv[0]
        start, seed = float(argv[1]), int(argv[2])
        if mode == "--auto":
            max_rounds = int(argv[3]) if len(argv) > 3 else 8
            tries, min_rounds, ends = 1, 0, None
        else:
            min_rounds = int(argv[3]) if len(argv) > 3 else 1
            max_rounds = int(argv[4]) if len(argv) > 4 else 8
            ends = (argv[5],) if len(argv) > 5 else ("won", "lost")
            tries = 86400
        for i in range(tries):
            player = AutoPlayer(cards, max_rounds)
            game = Game(start + i, seed, player)
            why = game.play()
            if mode == "--find":
                if why not in ends or game.rounds < min_rounds:
                    continue
                if cards and not meets_cards_goal(game):
                    continue
            if scn:
                print("\n".join(scenario_lines(game)))
                return
            shown = " ".join(player.moves)
            print(f"time {start + i:g} seed {seed}: {why} in {game.rounds} rounds; moves: {shown}")
            print("\n".join(game.log))
            return
        print("none found")
        sys.exit(1)
    start, seed = float(argv[0]), int(argv[1])
    game = Game(start, seed, MovesPlayer(argv[2:]))
    why = game.play()
    if scn:
        print("\n".join(scenario_lines(game)))
        return
    print(f"{why} in {game.rounds} rounds")
    print("\n".join(game.log))


if __name__ == "__main__":
    main(sys.argv[1:])
