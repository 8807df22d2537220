#!/usr/bin/env python3
"""Trials of the X server going away during the program's start-up: figures, never a test.

    tests/e2e/startup_trials.py [--build DIR] [--program PATH] [--from-ms MS] [--until-ms MS]
                                [--step-ms MS] [--load N]

Each trial starts the real program on an Xvfb of its own (as e2e_test.py does) and ends the
server a fixed time after the program's exec: every --step-ms (10) from --from-ms (0) to
--until-ms (500) milliseconds, once with SIGTERM (the server shuts down) and once with SIGKILL
(it just disappears), 102 trials by default. A trial passes when the program ends with status 1
and one line on standard error, the one that says the connection to the X display was lost;
a negative status is a signal (SIGSEGV: a crash with a core), and a program still running
5 s after the kill is a hang. Prints one line a trial and a summary; exits 1 if a trial failed.

--load N keeps N processes spinning (`yes > /dev/null`) during the trials, as a busy machine
would (2 x nproc is a heavy load), and ends them afterwards.
"""

import argparse
import collections
import re
import signal
import sys
import time
from pathlib import Path

import e2e_test as e2e
import machine_load

HANG_S = 5.0
LOST_LINE = re.compile(r"The connection to the X display :\d+ was lost\.")
SIGNALS = (("TERM", signal.SIGTERM), ("KILL", signal.SIGKILL))


def one_trial(after_s, server_signal):
    """(exit status or None for a hang, standard error lines) of one kill `after_s` after exec."""
    server = e2e.XServer()
    program = None
    try:
        program = e2e.Program(server.env)
        started = time.monotonic()
        time.sleep(max(0.0, started + after_s - time.monotonic()))
        server.process.send_signal(server_signal)
        server.process.wait()
        status = program.wait_exit(HANG_S)
        return status, program.stderr_text().splitlines()
    finally:
        if program:
            program.stop()
        server.stop()


def problem(status, lines):
    """What is wrong with a trial's outcome, or None."""
    if status is None:
        return f"still running {HANG_S:.0f} s after the kill"
    if status < 0:
        return f"killed by signal {signal.Signals(-status).name}"
    if status != 1:
        return f"exit status {status}"
    if len(lines) != 1 or not LOST_LINE.fullmatch(lines[0]):
        return f"standard error is not the one lost line: {lines!r}"
    return None


def run_trials(moments_ms):
    outcomes = collections.Counter()
    failures = []
    print(f"{'ms':>4} {'signal':6} {'status':>6}  standard error")
    for after_ms in moments_ms:
        for name, number in SIGNALS:
            status, lines = one_trial(after_ms / 1000, number)
            shown = "hang" if status is None else str(status)
            print(f"{after_ms:4} {name:6} {shown:>6}  {' | '.join(lines)}", flush=True)
            found = problem(status, lines)
            outcomes[found.split(":")[0] if found else "passed"] += 1
            if found:
                failures.append(f"{after_ms} ms, SIG{name}: {found}")
    trials = sum(outcomes.values())
    print(f"\n{trials} trials, kills from {moments_ms[0]} to {moments_ms[-1]} ms after exec: " +
          ", ".join(f"{what}: {count}" for what, count in sorted(outcomes.items())))
    for failure in failures:
        print(f"  failed: {failure}")
    return not failures


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=e2e.HERE.parent.parent / "build")
    parser.add_argument("--program")
    parser.add_argument("--from-ms", type=int, default=0)
    parser.add_argument("--until-ms", type=int, default=500)
    parser.add_argument("--step-ms", type=int, default=10)
    parser.add_argument("--load", type=int, default=0, metavar="N")
    options = parser.parse_args()
    if options.step_ms <= 0 or options.until_ms < options.from_ms:
        parser.error("the moments go from --from-ms up to --until-ms by a --step-ms above 0")
    e2e.TOOLS = e2e.Tools(program=options.program or str(options.build / "tolverin"),
                          page_picture="", probe="", mode_check="", shim="", catalogue="")
    if not Path(e2e.TOOLS.program).is_file():
        parser.error(f"no program {e2e.TOOLS.program}")
    with machine_load.spinning(options.load) as load:
        print(machine_load.describe(load))
        passed = run_trials(list(range(options.from_ms, options.until_ms + 1, options.step_ms)))
    sys.exit(0 if passed else 1)


if __name__ == "__main__":
    main()
