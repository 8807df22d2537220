"""A busy machine for the trial tools: processes that keep every core they get spinning.

Used by ending_trials.py and startup_trials.py (--load N); never by a test, which must pass
whatever else the machine is doing.
"""

import contextlib
import os
import subprocess


@contextlib.contextmanager
def spinning(count):
    """Keeps `count` processes spinning (`yes > /dev/null`) while the block runs, and ends
    them afterwards. 2 x nproc is a heavy load, 4 x nproc a very heavy one."""
    spinners = []
    try:
        for _ in range(count):
            # Killed with the tool, also when it is killed itself and this block cannot end
            # them.
            spinners.append(subprocess.Popen(["setpriv", "--pdeathsig", "KILL", "--", "yes"],
                                             stdout=subprocess.DEVNULL,
                                             stdin=subprocess.DEVNULL))
        yield spinners
    finally:
        for spinner in spinners:
            spinner.kill()
            spinner.wait()


def load_average():
    """The 1-, 5- and 15-minute load averages, as /proc/loadavg gives them."""
    with open("/proc/loadavg") as file:
        return " ".join(file.read().split()[:3])


def describe(spinners):
    return (f"nproc {os.cpu_count()}, {len(spinners)} spinning processes, load average "
            f"{load_average()} (1, 5, 15 minutes)")
