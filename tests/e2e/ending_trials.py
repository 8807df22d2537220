#!/usr/bin/env python3
"""Trials of every way of ending the windowed program, and a key flood: figures, never a test.

    tests/e2e/ending_trials.py [--build DIR] [--program PATH] [--trials N] [--flood KEYS]
                               [--ways WAY,...] [--moments MOMENT,...] [--lanes L]
                               [--load P] [--hang-s S]

Each way of ending (alt-f4, ctrl-break, close, destroy, x-killed, sigterm) is tried N times
(20 by default), the trials spread in turn over the moments a player can end the program at:
during start-up before the window is mapped (only the ways that need no mapped window), at the
title, at the menu, in the 4-second pause after a message, and during a key flood at the menu.
Every trial runs the real program on an Xvfb of its own (driven as e2e_test.py drives it) and
notes its exit status, the time from the ending to the exit (from just before the ending is
sent, so it includes the start of the x11_probe that sends it), a hang (still running S
seconds after the ending, 60 by default) and a crash (a signal other than the one sent).
--lanes L runs L trials side by side (1 by default), each still on an Xvfb of its own;
--load P keeps P processes spinning (`yes > /dev/null`) during the trials, as a busy machine
would (2 x nproc is a heavy load, 4 x nproc a very heavy one).

It prints, a way a line, the median and the worst time and how many trials took longer than
the end-to-end tests' hang bound (END_WITHIN_S), then the median and the worst of each moment,
and the load average before and after: the figures of the program's ending, which the
end-to-end tests only bound as hangs. Then, with --flood KEYS (100000 by default, 0 for none),
KEYS keys go to the window at the menu through XTEST: resident memory before and after, and
whether a key still changes the screen afterwards.
"""

import argparse
import concurrent.futures
import re
import signal
import statistics
import sys
import time
import unittest
from pathlib import Path

import e2e_test as e2e
import machine_load

WAYS = ("alt-f4", "ctrl-break", "close", "destroy", "x-killed", "sigterm")
MOMENTS = ("start-up", "title", "menu", "pause", "flood")
# Ways that work on a window that is not mapped yet.
STARTUP_WAYS = {"destroy", "x-killed", "sigterm"}
# Start-up trials end the program this long after its window appears, in turn.
STARTUP_DELAYS_S = (0.0, 0.02, 0.05)
# A trial still running this long after its ending is a hang. It is well above the tests'
# bound, so that a slow ending is measured, not cut off.
HANG_S = 60.0
CRASH_SIGNALS = {-signal.SIGSEGV, -signal.SIGABRT, -signal.SIGBUS, -signal.SIGILL,
                 -signal.SIGFPE, -signal.SIGKILL}


class Checks(unittest.TestCase):
    """Gives the e2e helpers the assertions they use."""

    def runTest(self):
        pass


def end_program(way, server, program, window):
    if way == "alt-f4":
        window.keys("alt+F4")
    elif way == "ctrl-break":
        window.keys("ctrl+Pause")
    elif way == "close":
        window.close()
    elif way == "destroy":
        window.destroy()
    elif way == "x-killed":
        server.kill()
    elif way == "sigterm":
        program.process.send_signal(signal.SIGTERM)


def one_trial(way, moment, trial, hang_s):
    """(status or None for a hang, milliseconds to exit, standard error, whether a pause
    trial's ending came after the pause had run out)."""
    checks = Checks()
    ending = e2e.EndingTest()  # for bring_to and to_menu, with a server of the trial's own
    server = e2e.XServer()
    flood = None
    program = None
    try:
        if moment == "start-up":
            program, window_id = e2e.start_until_window_created(server, checks)
            time.sleep(STARTUP_DELAYS_S[trial % len(STARTUP_DELAYS_S)])
            window = e2e.GameWindow(server, window_id)
        else:
            ending.server = server
            program, window, flood = ending.bring_to(moment, server)
        sent = time.monotonic()
        end_program(way, server, program, window)
        # The pause began before its message was seen: an ending sent this late surely came
        # after it.
        late = moment == "pause" and time.monotonic() - ending.pause_seen >= e2e.PAUSE_S
        status = program.wait_exit(hang_s)
        took = (program.exit_time - sent) * 1000 if status is not None else None
        return status, took, program.stderr_text(), late
    finally:
        if flood:
            flood.kill()
            flood.wait()
            flood.stdout.close()
        if program:
            program.stop()
        server.stop()
        ending.doCleanups()


def trial_plan(ways, trials, only_moments):
    """{way: its moments}, and every trial to run as (way, moment, trial number)."""
    moments_of = {way: [m for m in only_moments if m != "start-up" or way in STARTUP_WAYS]
                  for way in ways}
    return moments_of, [(way, moments_of[way][trial % len(moments_of[way])], trial)
                        for way in ways for trial in range(trials) if moments_of[way]]


def run_one(plan_entry, hang_s):
    """(way, moment, outcome): outcome is one_trial's tuple, or the exception that kept the
    trial from being set up."""
    way, moment, trial = plan_entry
    try:
        return way, moment, one_trial(way, moment, trial, hang_s)
    except Exception as error:  # a trial that could not be set up says why
        return way, moment, error


def report_way(way, moments, outcomes):
    if not outcomes:
        print(f"{way:11} no trials: none of the moments asked for suits this way")
        return
    statuses, times, hangs, crashes, notes = {}, [], 0, 0, set()
    by_moment = {m: [] for m in moments}
    for moment, outcome in outcomes:
        if isinstance(outcome, Exception):
            said = (str(outcome).splitlines() or [""])[0]
            notes.add(f"{moment}: {type(outcome).__name__} {said}".rstrip())
            statuses["no trial"] = statuses.get("no trial", 0) + 1
            continue
        status, took, stderr, late = outcome
        key = "hang" if status is None else str(status)
        statuses[key] = statuses.get(key, 0) + 1
        if status is None:
            hangs += 1
        else:
            times.append(took)
            by_moment[moment].append(took)
        if status in CRASH_SIGNALS:
            crashes += 1
        if late:
            notes.add("pause: an ending sent after the pause had run out")
        if stderr.strip():
            # Side by side, each trial has a display of its own: one note for them all.
            first = re.sub(r"display :\d+", "display :N", stderr.strip().splitlines()[0])
            notes.add(f"stderr {first!r} ({len(stderr.strip().splitlines())} line(s))")
    text = ", ".join(f"{k}: {v}" for k, v in sorted(statuses.items()))
    median = f"{statistics.median(times):.0f}" if times else "-"
    worst = f"{max(times):.0f}" if times else "-"
    slow = sum(took > e2e.END_WITHIN_S * 1000 for took in times) + hangs
    print(f"{way:11} {len(outcomes):6} {text:24} {median:>9} {worst:>8} {slow:>9} {hangs:5} "
          f"{crashes:7}  {', '.join(moments)}")
    print(f"{'':13}median / worst ms by moment: " +
          ", ".join(f"{m} {statistics.median(t):.0f} / {max(t):.0f}"
                    for m, t in by_moment.items() if t))
    for note in sorted(notes):
        print(f"{'':13}{note}")
    sys.stdout.flush()


def run_trials(ways, trials, only_moments, lanes, hang_s):
    print(f"{e2e.TOOLS.program}: {trials} trials a way, {lanes} side by side")
    moments_of, plan = trial_plan(ways, trials, only_moments)
    planned = {way: sum(entry[0] == way for entry in plan) for way in ways}
    print(f"{'way':11} {'trials':>6} {'statuses':24} {'median ms':>9} {'worst ms':>8} "
          f"{f'over {e2e.END_WITHIN_S:.0f} s':>9} {'hangs':>5} {'crashes':>7}  moments")
    outcomes = {way: [] for way in ways}
    reported = set()

    def report_finished_ways():
        # The plan runs way by way and map() gives its results in order: a way is reported
        # the moment its last trial is in, not after every way.
        for way in ways:
            if way not in reported and len(outcomes[way]) == planned[way]:
                reported.add(way)
                report_way(way, moments_of[way], outcomes[way])

    pool = concurrent.futures.ThreadPoolExecutor(max_workers=lanes)
    try:
        report_finished_ways()
        for way, moment, outcome in pool.map(lambda entry: run_one(entry, hang_s), plan):
            outcomes[way].append((moment, outcome))
            report_finished_ways()
    except BaseException:
        # Ctrl+C: the trials not begun are dropped, the ones under way run to their end.
        pool.shutdown(wait=True, cancel_futures=True)
        raise
    pool.shutdown()


def resident_kib(pid):
    fields = {}
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        name, _, value = line.partition(":")
        fields[name] = value.strip()
    return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])


def run_flood(keys, hang_s):
    checks = Checks()
    ending = e2e.EndingTest()
    server = e2e.XServer()
    ending.server = server
    try:
        program, window = ending.start_game(server)
        menu = ending.to_menu(window)
        before, _ = resident_kib(program.process.pid)
        started = time.monotonic()
        # The menu ignores "x": every key goes through the window, the runtime and the game's
        # key loop, and the screen stays.
        e2e.probe(server, "flood", window.id, "x", str(keys))
        took = time.monotonic() - started
        page = window.wait_for_page(e2e.same_page_problem(menu), "menu after the flood")
        after, peak = resident_kib(program.process.pid)
        window.keys(str(ending.char_slot(page)))
        window.wait_for_page(e2e.line_up_problem(menu), "line-up prompt after the flood")
        print(f"key flood: {keys} keys through XTEST at the menu in {took:.1f} s; resident "
              f"memory {before} KiB before, {after} KiB after (peak {peak} KiB); a key after "
              f"it still brings the line-up prompt")
        checks.assertIsNotNone(page)
        window.close()
        program.wait_exit(hang_s)
        program.stop()
    finally:
        ending.doCleanups()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=e2e.HERE.parent.parent / "build")
    parser.add_argument("--program")
    parser.add_argument("--trials", type=int, default=20)
    parser.add_argument("--flood", type=int, default=100_000)
    parser.add_argument("--ways", default=",".join(WAYS))
    parser.add_argument("--moments", default=",".join(MOMENTS))
    parser.add_argument("--lanes", type=int, default=1)
    parser.add_argument("--load", type=int, default=0, metavar="P")
    parser.add_argument("--hang-s", type=float, default=HANG_S, metavar="S")
    options = parser.parse_args()
    if options.lanes < 1 or options.load < 0 or options.hang_s <= 0:
        parser.error("--lanes is at least 1, --load at least 0 and --hang-s above 0")
    tools = options.build / "tests" / "e2e"
    e2e.TOOLS = e2e.Tools(program=options.program or str(options.build / "tolverin"),
                          page_picture=str(options.build / "page_picture"),
                          probe=str(tools / "x11_probe"), mode_check="", shim="",
                          catalogue=str(options.build / "tests" / "catalogue_table"))
    ways = [w for w in options.ways.split(",") if w]
    unknown = set(ways) - set(WAYS)
    moments = [m for m in options.moments.split(",") if m]
    unknown |= set(moments) - set(MOMENTS)
    if unknown:
        parser.error(f"unknown ways or moments: {', '.join(sorted(unknown))}")
    with machine_load.spinning(options.load) as load:
        print(f"at the start: {machine_load.describe(load)}")
        if options.trials:
            run_trials(ways, options.trials, moments, options.lanes, options.hang_s)
        if options.flood:
            run_flood(options.flood, options.hang_s)
        print(f"at the end: load average {machine_load.load_average()}")


if __name__ == "__main__":
    main()
