#!/usr/bin/env python3
"""End-to-end tests of the windowed program, each test case on an Xvfb server of its own.

The program runs as a player would run it: keys go in through XTEST, the way a keyboard
sends them, and what the window shows is read back by screenshot. The deal depends on the
time of day, so the tests cannot know the hand: they read the screenshot back as text, cell
by cell against the program's glyph table, check that text against the screen the game must
show, then draw that page with page_picture and demand the screenshot pixel for pixel.

    e2e_test.py [--build DIR] [--program PATH] [--page-picture PATH] [--probe PATH]
                [--mode-check PATH] [--shim PATH] [--stall-shim PATH] [--catalogue PATH]
                [unittest arguments]

--build names a build folder and gives every tool its place in it; --program (or the
environment variable TOLVERIN_PROGRAM) points the tests at another build of the program, e.g.
one made with ThreadSanitizer. Needs Xvfb and util-linux's setpriv; the servers pick their
own free display numbers, so any number of these tests may run at once.
"""

import argparse
import functools
import os
import re
import resource
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent

# Twice the window's width, but not a multiple of its height: stretching the picture and
# keeping its proportions give different pictures.
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024
PICTURE_WIDTH, PICTURE_HEIGHT = 640, 400
BLACK, LIGHT_GREY = b"\x00\x00\x00", b"\xaa\xaa\xaa"

# No bound below is a speed the tests demand: each is a hang bound, several times what the
# program takes on a quiet machine, so that a machine three times slower (a busy one, or a
# sanitizer build) still passes, and only a program that does not do it at all fails. The
# speeds come from bench/run and tests/e2e/ending_trials.py, which measure and never fail.
#
# A picture is stable once it has stayed the same this long: the program builds at most
# about 30 pictures a second and shows the newest about 60 times a second. A program starved
# of the processor can leave a half-drawn screen that long; it does no harm, as every wait
# for a screen checks the whole page and takes another picture until the page is right.
STABLE_MS = 100
# A picture that stays the same this long shows no blinking cursor.
STEADY_MS = 1200
# How long to wait for something that comes at once (a window, a picture, an exit), also in a
# sanitizer build on a busy machine.
WAIT_S = 20.0
# Closing the window, Alt+F4, Ctrl+Break and the rest end the program in well under half a
# second, also beside four times as many busy processes as cores (ending_trials.py gives the
# figures), and a sanitized start-up on a busy machine takes seconds; one still running this
# long after is taken not to end at all.
END_WITHIN_S = 10.0
# During start-up the program learns of its window's end only once the GL library has made
# the window's context (freeglut maps the window after that): with a sanitizer, that alone
# takes about a quarter of a second on a quiet machine.
STARTUP_SANITIZED_END_WITHIN_S = 20.0
# The pause after a message lasts 4 s from the moment the game draws the message. A trial that
# ends the program in the pause sends the ending as soon as it sees the message, however long
# the machine took to show it; had the pause run out before, the ending comes at the menu and
# must end the program all the same.
PAUSE_S = 4.0


@dataclass
class Tools:
    program: str
    page_picture: str
    probe: str
    mode_check: str
    shim: str
    catalogue: str
    stall_shim: str = ""


TOOLS: Tools | None = None


# ---- Processes ------------------------------------------------------------------------------

def orphan_proof(command):
    """The command, killed with SIGKILL should this driver die (a ctest timeout, say)."""
    return ["setpriv", "--pdeathsig", "KILL", "--", *command]


def read_line(pipe, timeout):
    """The next line from the file descriptor `pipe`, read byte by byte so that nothing after
    it is taken; what came, if the line is not complete within `timeout` or the pipe closes."""
    line = b""
    deadline = time.monotonic() + timeout
    while not line.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([pipe], [], [], remaining)[0]:
            break
        chunk = os.read(pipe, 1)
        if not chunk:
            break
        line += chunk
    return line


class XServer:
    """An Xvfb server on a display number it picks itself, with no window manager."""

    def __init__(self):
        self.log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                orphan_proof(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                              f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp",
                              "-noreset"]),
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=self.log)
        finally:
            os.close(write_end)
        try:
            number = self._read_display_number(read_end)
        except Exception:
            self.stop()
            raise
        finally:
            os.close(read_end)
        self.env = dict(os.environ, DISPLAY=f":{number}")
        self.env.pop("XAUTHORITY", None)

    def _read_display_number(self, pipe):
        text = read_line(pipe, WAIT_S)
        if not text.endswith(b"\n"):
            raise RuntimeError("Xvfb did not report its display number: " + self.log_text())
        return int(text)

    def running(self):
        return self.process.poll() is None

    def kill(self):
        """Ends the server at once, as a crash would."""
        self.process.kill()
        self.process.wait()

    def log_text(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def stop(self):
        if self.log.closed:
            return
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def with_asan_options(env, *options):
    """`env` with AddressSanitizer options added after the caller's (the last one counts)."""
    given = env.get("ASAN_OPTIONS", "")
    return dict(env, ASAN_OPTIONS=":".join(filter(None, [given, *options])))


def preloading_shim(env, shim=None):
    # The shim goes in front of the sanitizer's runtime, which that would refuse.
    return with_asan_options(dict(env, LD_PRELOAD=shim or TOOLS.shim),
                             "verify_asan_link_order=0")


class Program:
    """The program under test, with the moment it exited taken as it happens."""

    def __init__(self, env):
        self.stderr = tempfile.TemporaryFile()
        # Built with AddressSanitizer, the program would end with a leak report whatever it
        # does: the GL driver leaves its buffers behind (a bare freeglut window does the same),
        # and as the driver is unloaded by then, no suppression can name it. The unit and
        # scenario tests check our own code for leaks.
        env = with_asan_options(env, "detect_leaks=0")
        self.process = subprocess.Popen(orphan_proof([TOOLS.program]), env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=self.stderr)
        self.exited = threading.Event()
        self.exit_time = None
        threading.Thread(target=self._wait, daemon=True).start()

    def _wait(self):
        self.process.wait()
        self.exit_time = time.monotonic()
        self.exited.set()

    def wait_exit(self, timeout):
        """The exit status, or None when the program is still running after `timeout`."""
        return self.process.returncode if self.exited.wait(timeout) else None

    def stderr_text(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def thread_wakes(self):
        """How often each of the program's threads has gone to sleep and been woken so far:
        {thread id: voluntary context switches}."""
        return {thread: int(re.search(r"^voluntary_ctxt_switches:\s+(\d+)", status,
                                      re.M).group(1))
                for thread, status in thread_files(self.process.pid, "status")}

    def stop(self):
        if not self.exited.is_set():
            self.process.kill()
            self.exited.wait(5)
        if not self.stderr.closed:
            self.stderr.close()


def thread_files(pid, name):
    """(thread id, text) of the file `name` of each thread of the process `pid`, in the order
    of their ids, leaving out a thread that ends while they are read."""
    for task in sorted(Path(f"/proc/{pid}/task").iterdir(), key=lambda task: int(task.name)):
        try:
            yield task.name, (task / name).read_text()
        except OSError:
            continue


def probe(server, *arguments, check=True):
    result = subprocess.run([TOOLS.probe, *arguments], env=server.env, capture_output=True,
                            timeout=WAIT_S * 3)
    if check and result.returncode != 0:
        raise AssertionError(f"x11_probe {' '.join(arguments)}: " +
                             result.stderr.decode(errors="replace").strip())
    return result


# ---- Pages ----------------------------------------------------------------------------------

@dataclass
class Page:
    """A screenshot and the text page it was read back as."""
    ppm: bytes
    rows: list      # 25 texts; \\xNN stands for a byte outside 32..126
    cursor: tuple   # (row, column), or None

    def show(self):
        cursor = f"cursor {self.cursor[0]} {self.cursor[1]}" if self.cursor else "no cursor"
        return "\n".join([cursor] + [f"{n:2} |{text}" for n, text in enumerate(self.rows, 1)])


def ppm_pixels(ppm):
    """(width, height, pixel bytes) of a binary PPM with 8-bit channels."""
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
    if not match:
        raise AssertionError("not a binary PPM picture")
    return int(match.group(1)), int(match.group(2)), ppm[match.end():]


def colours(pixels):
    return {pixels[i:i + 3] for i in range(0, len(pixels), 3)}


def unescape(text):
    return re.sub(r"\\x([0-9A-F]{2})", lambda m: chr(int(m.group(1), 16)), text).encode("latin-1")


def page_picture(rows, cursor):
    """The picture the program must show for these rows, drawn by page_picture."""
    arguments = ["--cursor", str(cursor[0]), str(cursor[1])] if cursor else []
    text = b"".join(unescape(row) + b"\n" for row in rows)
    result = subprocess.run([TOOLS.page_picture, *arguments], input=text, capture_output=True,
                            timeout=WAIT_S)
    if result.returncode != 0:
        raise AssertionError("page_picture: " + result.stderr.decode(errors="replace"))
    return result.stdout


def first_difference(expected, actual, width):
    """Where two pictures of the same size first differ, and how many pixels do."""
    differing = [i for i in range(0, len(expected), 3) if expected[i:i + 3] != actual[i:i + 3]]
    if not differing:
        return None
    x, y = differing[0] // 3 % width, differing[0] // 3 // width
    return (f"{len(differing)} pixels differ, the first at ({x}, {y}), in the cell of row "
            f"{y // 16 + 1} column {x // 8 + 1}")


@functools.cache
def catalogue_names(program):
    """Every card name of the catalogue, and the names of the chars among them, as the
    catalogue_table program prints them: FIRST, LAST, NAME, TYPE, KIND, tab-separated."""
    listing = subprocess.run([program], capture_output=True, text=True, timeout=WAIT_S)
    if listing.returncode != 0:
        raise RuntimeError(f"{program} ended with status {listing.returncode}: {listing.stderr}")
    names, chars = set(), set()
    for line in listing.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) != 5:
            raise RuntimeError(f"{program} printed {line!r}, not five tab-separated fields")
        _, _, name, card_type, _ = fields
        names.add(name)
        if card_type == "char":
            chars.add(name)
    if not chars or chars == names:
        raise RuntimeError(f"{program} printed no chars or only chars:\n{listing.stdout}")
    return names, chars


# ---- The screens the game shows -------------------------------------------------------------

TITLE_ROWS = ["Tolverin card game", "press any key to start game"]
FACE_KEYS = "qwertyuio"
MENU_ROWS_AFTER_HAND = [
    "0 - battle",
    "==============battlefield========================================",
    "line 1: ||player: ||cpu: ||",
    "line 2: ||player: ||cpu: ||",
    "line 3: ||player: ||cpu: ||",
    "line 4: ||player: ||cpu: ||",
    "=" * 65,
]
LINE_UP_ROWS = ["place char card line up", "1 -", "2 -", "3 -", "4 -"]


def differences(page, expected_rows, first_row=1):
    """The rows from `first_row` on that are not as expected, as a message; None if all are."""
    wrong = [f"row {n}: {page.rows[n - 1]!r}, not {text!r}"
             for n, text in enumerate(expected_rows, first_row) if page.rows[n - 1] != text]
    return "; ".join(wrong) or None


def cursor_problem(page, cursor):
    return None if page.cursor == cursor else f"cursor at {page.cursor}, not at {cursor}"


def title_problem(page):
    return (differences(page, TITLE_ROWS + [""] * 23) or
            cursor_problem(page, (3, 1)))


def hand_names(page):
    """The names in the menu's hand rows 2-10, or a message saying which row is not one."""
    names = []
    all_names, _ = catalogue_names(TOOLS.catalogue)
    for slot in range(1, 10):
        text = page.rows[slot]
        match = re.fullmatch(rf"{slot} - (.*)\| read card face - {FACE_KEYS[slot - 1]}", text)
        if not match:
            return None, f"row {slot + 1}: {text!r} is not the row of hand slot {slot}"
        if match.group(1) not in all_names:
            return None, f"row {slot + 1}: {match.group(1)!r} is no card of the catalogue"
        names.append(match.group(1))
    return names, None


def menu_problem(page):
    _, problem = hand_names(page)
    return (differences(page, ["select card"]) or problem or
            differences(page, MENU_ROWS_AFTER_HAND + [""] * 8, first_row=11) or
            cursor_problem(page, (18, 1)))


def line_up_problem(menu):
    """The check of the line-up prompt printed below the menu `menu`."""
    def problem(page):
        return (differences(page, menu.rows[:17]) or
                differences(page, LINE_UP_ROWS + [""] * 3, first_row=18) or
                cursor_problem(page, (23, 1)))
    return problem


def same_page_problem(earlier):
    def problem(page):
        return (differences(page, earlier.rows) or
                cursor_problem(page, earlier.cursor))
    return problem


def no_line_up_problem(page):
    return (differences(page, ["no chars are in line up"], first_row=18) or
            cursor_problem(page, (19, 1)))


# ---- The game's window ----------------------------------------------------------------------

class GameWindow:
    def __init__(self, server, window_id=None):
        """The window of that id, or the game's window once it is on the screen."""
        self.server = server
        if window_id:
            self.id = window_id
            return
        self.id = probe(server, "find-window", "Untitled",
                        str(int(WAIT_S * 1000))).stdout.decode().strip()
        # With no window manager to place it, freeglut leaves the window at (-1, -1), partly
        # off the screen, where no screenshot can read all of it. Place it as a manager would.
        probe(server, "move", self.id, "0", "0")

    def geometry(self):
        """(x, y, width, height, screen width, screen height)."""
        return tuple(int(n) for n in probe(self.server, "geometry", self.id).stdout.split())

    def window_class(self):
        """(instance, class) of the window's WM_CLASS."""
        return tuple(probe(self.server, "class", self.id).stdout.decode().splitlines())

    def keys(self, *keys):
        probe(self.server, "keys", self.id, *keys)

    def close(self):
        probe(self.server, "close", self.id)

    def destroy(self):
        probe(self.server, "destroy", self.id)

    def shot(self, stable_ms=STABLE_MS):
        with tempfile.NamedTemporaryFile(suffix=".ppm") as file:
            probe(self.server, "shot", self.id, file.name, str(stable_ms), str(int(WAIT_S * 1000)))
            return Path(file.name).read_bytes()

    def read_page(self, ppm):
        with tempfile.NamedTemporaryFile(suffix=".ppm") as file:
            file.write(ppm)
            file.flush()
            result = probe(self.server, "decode", file.name, check=False)
        if result.returncode != 0:
            return None, result.stderr.decode(errors="replace").strip()
        lines = result.stdout.decode("ascii").split("\n")
        cursor = re.fullmatch(r"cursor (\d+) (\d+)", lines[0])
        return Page(ppm, lines[1:26], (int(cursor[1]), int(cursor[2])) if cursor else None), None

    def wait_for_picture(self, problem, what, within=WAIT_S):
        """The screenshot once `problem` finds nothing wrong with it; fails after `within`
        seconds."""
        deadline = time.monotonic() + within
        while True:
            ppm = self.shot()
            found = problem(ppm)
            if not found:
                return ppm
            if time.monotonic() > deadline:
                raise AssertionError(f"no {what} on the screen: {found}")

    def wait_for_page(self, problem, what, within=WAIT_S):
        """The page once `problem` finds nothing wrong with it; fails after `within` seconds."""
        def page_problem(ppm):
            page, reading_problem = self.read_page(ppm)
            found = reading_problem or problem(page)
            return found and (found + ("\n" + page.show() if page else ""))
        return self.read_page(self.wait_for_picture(page_problem, what, within))[0]

    def wait_for_geometry(self, width, height):
        deadline = time.monotonic() + WAIT_S
        while (geometry := self.geometry())[2:4] != (width, height):
            if time.monotonic() > deadline:
                raise AssertionError(f"the window is {geometry[2]} x {geometry[3]}, not "
                                     f"{width} x {height}")
            time.sleep(0.01)
        return geometry


class ServerTestCase(unittest.TestCase):
    """One Xvfb for the test case; a program for each test, killed if it outlives its test."""

    @classmethod
    def setUpClass(cls):
        cls.server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def start_program(self, env=None, server=None):
        server = server or self.server
        program = Program(env or server.env)
        self.addCleanup(self.stop_program, program, server)
        return program

    def stop_program(self, program, server=None):
        """Kills the program if it still runs, and waits until its window has gone, so that
        the next program's window is the only one of that name."""
        server = server or self.server
        program.stop()
        deadline = time.monotonic() + WAIT_S
        while (server.running() and
               probe(server, "find-window", "Untitled", "0", check=False).returncode == 0):
            if time.monotonic() > deadline:
                raise AssertionError("the window stays on the screen after its program ended")
            time.sleep(0.01)

    def start_game(self, server=None):
        server = server or self.server
        program = self.start_program(server=server)
        try:
            return program, GameWindow(server)
        except AssertionError as error:
            status = program.wait_exit(0)
            raise AssertionError(f"{error} (program exit status {status}, standard error: "
                                 f"{program.stderr_text().strip()!r})") from None

    def close_game(self, program, window):
        """Ends the program as the window manager would; it must end cleanly. A build with a
        sanitizer reports what it found on standard error and ends with another status."""
        window.close()
        status = program.wait_exit(WAIT_S)
        self.assertEqual(status, 0, "exit status after the close request; standard error:\n" +
                         program.stderr_text())
        self.assertNotIn("Sanitizer", program.stderr_text())

    def assert_shows_page(self, page, what):
        """The screenshot is the page drawn with the program's glyphs, in its two colours."""
        width, height, pixels = ppm_pixels(page.ppm)
        self.assertEqual((width, height), (PICTURE_WIDTH, PICTURE_HEIGHT), what)
        self.assertLessEqual(colours(pixels), {BLACK, LIGHT_GREY},
                             f"{what}: colours other than 000000 and AAAAAA in window mode")
        _, _, expected = ppm_pixels(page_picture(page.rows, page.cursor))
        self.assertIsNone(first_difference(expected, pixels, width),
                          f"{what} is not the page drawn with the program's glyphs:\n{page.show()}")

    def to_menu(self, window):
        # A key that comes before the title's wait has begun does not end it.
        window.wait_for_page(title_problem, "title")
        window.keys("x")  # any key leaves the title; the menu drops an "x"
        return window.wait_for_page(menu_problem, "menu")

    def char_slot(self, menu):
        names, _ = hand_names(menu)
        _, chars = catalogue_names(TOOLS.catalogue)
        slots = [slot for slot, name in enumerate(names, 1) if name in chars]
        self.assertTrue(slots, "the deal always gives the player a char:\n" + menu.show())
        return slots[0]


# ---- The tests ------------------------------------------------------------------------------

class WindowTest(ServerTestCase):
    def test_window_is_titled_untitled_with_a_640_by_400_client_area(self):
        program, window = self.start_game()  # finds the window by its title
        self.assertEqual(window.geometry()[2:4], (PICTURE_WIDTH, PICTURE_HEIGHT))
        self.close_game(program, window)

    def test_window_class_is_named_after_the_program_for_task_bars(self):
        program, window = self.start_game()
        name = os.path.basename(TOOLS.program)
        self.assertEqual(window.window_class(), (name, name[:1].upper() + name[1:]))
        self.close_game(program, window)

    def test_no_thread_of_the_program_runs_below_normal_priority(self):
        """The ending waits for every thread of the program, and on a machine whose cores are
        all busy a thread of the lowest priority runs seldom: the GL library's shader disk
        cache writer, for one, held closing the window up for half a minute. The environment
        does not choose the cache here, so it is the program's own doing."""
        env = {name: value for name, value in self.server.env.items()
               if name not in SHADER_CACHE_VARIABLES}
        # Should the program keep a cache after all, it is not written into the tester's home.
        cache = tempfile.TemporaryDirectory()
        self.addCleanup(cache.cleanup)
        env["MESA_SHADER_CACHE_DIR"] = cache.name
        program = self.start_program(env)
        window = GameWindow(self.server)
        # By the title the GL library has made every thread it keeps.
        window.wait_for_page(title_problem, "title")
        self.assertEqual(threads_below_normal_priority(program.process.pid), [])
        self.close_game(program, window)


# What the GL library reads to choose whether it keeps a shader disk cache.
SHADER_CACHE_VARIABLES = ("MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE")
# Scheduling policies by their numbers in /proc/PID/task/TID/stat; the last two are below
# normal.
POLICIES = {0: "SCHED_OTHER", 1: "SCHED_FIFO", 2: "SCHED_RR", 3: "SCHED_BATCH", 5: "SCHED_IDLE"}
LOW_POLICIES = {3, 5}


def threads_below_normal_priority(pid):
    """'name (thread id): nice N, POLICY' of each thread of `pid` below the priority of its
    main thread: niced further, or under SCHED_BATCH or SCHED_IDLE where the main thread is
    not. Measured against the main thread, which has the priority the program was started
    with: tests run under `nice` leave every thread niced alike."""
    threads = {}
    for thread, stat in thread_files(pid, "stat"):
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        # The fields after the name start at field 3; nice is field 19, policy field 41.
        fields = stat[stat.rindex(")") + 2:].split()
        threads[thread] = name, int(fields[19 - 3]), int(fields[41 - 3])
    _, main_nice, main_policy = threads[str(pid)]
    return [f"{name} ({thread}): nice {nice}, {POLICIES.get(policy, policy)}"
            for thread, (name, nice, policy) in threads.items()
            if nice > main_nice or (policy in LOW_POLICIES and main_policy not in LOW_POLICIES)]


class PictureTest(ServerTestCase):
    def test_title_menu_and_line_up_prompt_are_the_pages_drawn_with_the_glyphs(self):
        program, window = self.start_game()
        title = window.wait_for_page(title_problem, "title")
        self.assert_shows_page(title, "the title")
        # The cursor is a steady underline: a blinking one would change the picture within
        # this time.
        self.assertEqual(window.shot(stable_ms=STEADY_MS), title.ppm,
                         "the title's picture changed while the game waited")

        menu = self.to_menu(window)
        self.assert_shows_page(menu, "the menu")

        window.keys(str(self.char_slot(menu)))
        line_up = window.wait_for_page(line_up_problem(menu), "line-up prompt below the menu")
        self.assert_shows_page(line_up, "the line-up prompt")
        self.close_game(program, window)


def stretched(pixels, width, height, to_width, to_height, top=0, bottom=0):
    """The picture scaled by nearest texel to to_width (a whole multiple of width) x to_height
    rows, between black bars of `top` and `bottom` rows, as the renderer draws it without
    smoothing."""
    assert to_width % width == 0
    factor = to_width // width
    row_bytes = width * 3

    @functools.cache
    def scaled_row(source_row):
        row = pixels[source_row * row_bytes:(source_row + 1) * row_bytes]
        scaled = bytearray(to_width * 3)
        for copy in range(factor):
            for channel in range(3):
                scaled[3 * copy + channel::3 * factor] = row[channel::3]
        return bytes(scaled)

    # The texel under the centre of each pixel row.
    rows = [scaled_row((2 * y + 1) * height // (2 * to_height)) for y in range(to_height)]
    bar = BLACK * to_width
    return bar * top + b"".join(rows) + bar * bottom


def smoothed_problem(bar):
    """The check of a smoothed full screen picture with black bars of `bar` rows at the top
    and the bottom."""
    def problem(ppm):
        width, _, pixels = ppm_pixels(ppm)
        # Smoothing blends the two colours at the glyphs' edges.
        if not pixels.translate(None, BLACK[:1] + LIGHT_GREY[:1]):
            return "the picture is not smoothed: it holds only the page's two colours"
        bar_bytes = bar * width * 3
        if bar and (pixels[:bar_bytes] + pixels[-bar_bytes:]).translate(None, b"\x00"):
            return "the bars beside the picture are not black"
        return None
    return problem


class DisplayModeTest(ServerTestCase):
    def test_alt_enter_steps_through_the_four_full_screen_modes_and_back(self):
        program, window = self.start_game()
        menu = self.to_menu(window)  # Alt going down would end the title's wait
        _, _, pixels = ppm_pixels(menu.ppm)
        # The picture's proportions kept on the 1280 x 1024 screen: 1280 x 800, bars of 112.
        kept_height = SCREEN_WIDTH * PICTURE_HEIGHT // PICTURE_WIDTH
        bar = (SCREEN_HEIGHT - kept_height) // 2
        modes = [
            ("stretched", stretched(pixels, PICTURE_WIDTH, PICTURE_HEIGHT, SCREEN_WIDTH,
                                    SCREEN_HEIGHT)),
            ("stretched and smoothed", None),
            ("proportions kept", stretched(pixels, PICTURE_WIDTH, PICTURE_HEIGHT, SCREEN_WIDTH,
                                           kept_height, bar, bar)),
            ("proportions kept and smoothed", None),
        ]
        for presses, (mode, expected) in enumerate(modes, 1):
            with self.subTest(presses=presses, mode=mode):
                window.keys("alt+Return")
                self.assertEqual(window.wait_for_geometry(SCREEN_WIDTH, SCREEN_HEIGHT)[:2], (0, 0),
                                 "a full screen window covers the screen")
                if expected is not None:
                    window.wait_for_picture(
                        lambda ppm: None if ppm_pixels(ppm)[2] == expected else
                        "the picture is not the menu scaled by nearest pixel", f"{mode} picture")
                else:
                    window.wait_for_picture(smoothed_problem(bar if "kept" in mode else 0),
                                            f"{mode} picture")
        with self.subTest(presses=5, mode="window"):
            window.keys("alt+Return")
            window.wait_for_geometry(PICTURE_WIDTH, PICTURE_HEIGHT)
            # The last full screen picture may show for a moment, cut to the window's size.
            page = window.wait_for_page(same_page_problem(menu), "menu back in the window")
            self.assert_shows_page(page, "the menu back in the window")
        self.close_game(program, window)


# While the Pause key holds the game, the game's thread looks again every 10 ms
# (Runtime::check_events); parked at the menu's key loop it sleeps until a key comes, and the
# program's other threads sleep while nothing happens. The hold has begun once one thread has
# woken this many times since the key, and three times as often as any other.
HELD_WAKES = 20


def wait_until_held(program, before):
    """Waits until the game's thread shows the hold of the Pause key; `before` is
    program.thread_wakes() from before the key."""
    deadline = time.monotonic() + WAIT_S
    while True:
        now = program.thread_wakes()
        rises = sorted((count - before.get(thread, 0) for thread, count in now.items()),
                       reverse=True) + [0, 0]
        if rises[0] >= HELD_WAKES and rises[0] >= 3 * rises[1]:
            return
        if time.monotonic() > deadline:
            raise AssertionError(f"the Pause key did not hold the game within {WAIT_S:.0f} s "
                                 f"(the busiest thread woke {rises[0]} times, the next "
                                 f"{rises[1]})")
        time.sleep(0.01)


class PauseKeyTest(ServerTestCase):
    def test_the_key_after_pause_releases_the_game_and_the_next_key_acts(self):
        program, window = self.start_game()
        menu = self.to_menu(window)
        slot = self.char_slot(menu)

        before = program.thread_wakes()
        window.keys("Pause")
        # The Pause key comes in over the program's second connection to the server, read by
        # a thread of its own: the key that releases the hold must wait until it has begun.
        wait_until_held(program, before)
        window.keys("1")
        # Had "1" reached the game, slot 1 would be played at once: the line-up prompt for a
        # char, the menu redrawn with slot 1 emptied for any other card. (A program starved of
        # the processor for this long might show it later: the line-up prompt below must
        # stand under the menu as it was, which it would not then.)
        held = window.shot(stable_ms=STEADY_MS)
        self.assertEqual(held, menu.ppm, "the key that ends the hold changed the screen:\n" +
                         (window.read_page(held)[0] or menu).show())

        window.keys(str(slot))
        window.wait_for_page(line_up_problem(menu), "line-up prompt after the hold")
        self.close_game(program, window)


class EndingTest(ServerTestCase):
    """Each way of ending the program, at the title's wait, at the menu's key loop and during
    the pause after a message; some ways also during start-up, before the window is mapped,
    and during a flood of keys at the menu."""

    situations = ("title", "menu", "pause")
    # The program's window appears at start-up before it is mapped: these ways of ending
    # wait for that moment and come at once.
    STARTUP = "start-up"
    FLOOD_KEYS = 100_000

    def end(self, window):
        raise NotImplementedError

    def check_ended(self, program, status):
        """The exit status and standard error are those of this way of ending."""
        self.assertEqual(status, 0, program.stderr_text())
        self.assertNotIn("Sanitizer", program.stderr_text())

    def server_for_trial(self):
        return self.server

    def check_ends(self):
        for situation in self.situations:
            with self.subTest(situation=situation):
                self.check_ends_at(situation, self.server_for_trial())

    def check_ends_at(self, situation, server):
        program, window, flood = self.bring_to(situation, server)
        try:
            sent = time.monotonic()
            self.end(window)
            # The time left of the pause when the ending reached the X server is a figure of
            # the trial, not a check: ending_trials.py counts the endings that came too late.
            pause_left = (f", about {PAUSE_S - (time.monotonic() - self.pause_seen):.1f} s "
                          f"of the pause left" if situation == "pause" else "")
            # A hang bound, not a speed: see END_WITHIN_S.
            hang_s = (STARTUP_SANITIZED_END_WITHIN_S
                      if situation == self.STARTUP and program_is_sanitized() else END_WITHIN_S)
            status = program.wait_exit(hang_s)
            self.assertIsNotNone(status, f"the program did not end within {hang_s:.0f} s: "
                                 f"taken for a program that does not end")
            self.check_ended(program, status)
            took = program.exit_time - sent
            print(f"\n  {type(self).__name__} at the {situation}: ended in {took * 1000:.0f} ms"
                  f"{pause_left}", file=sys.stderr, end="")
        finally:
            if flood:
                flood.kill()
                flood.wait()
                flood.stdout.close()
            self.stop_program(program, server)

    def bring_to(self, situation, server):
        """Starts the program and brings it to `situation`: (program, window, key flood).
        In the pause, self.pause_seen is when the message was seen on the screen."""
        if situation == self.STARTUP:
            program, window_id = start_until_window_created(server, self)
            return program, GameWindow(server, window_id), None
        program, window = self.start_game(server)
        if situation == "title":
            window.wait_for_page(title_problem, "title")
            return program, window, None
        menu = self.to_menu(window)
        if situation == "pause":
            self.pause_seen = self.into_pause(window)
        flood = None
        if situation == "flood":
            # The menu ignores "x": the keys keep the window's thread and the game's thread
            # busy without leaving the menu.
            flood = subprocess.Popen(
                orphan_proof([TOOLS.probe, "flood", window.id, "x", str(self.FLOOD_KEYS)]),
                env=server.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                stderr=subprocess.DEVNULL)
            # The probe says so once the server has taken its first keys: from then on they
            # are on their way to the program.
            started = read_line(flood.stdout.fileno(), WAIT_S)
            self.assertEqual(started, b"flooding\n", "the key flood did not start")
            self.assertIsNone(flood.poll(), "the key flood ended before the program was ended")
        return program, window, flood

    def into_pause(self, window):
        """Brings the menu to the pause after a message; returns the moment the message was
        seen, about when the pause began. A message that came and went unseen (a machine
        too slow to show it within its pause) is asked for again: "0" brings it at the menu,
        and in the pause ends the pause and then brings it."""
        deadline = time.monotonic() + WAIT_S
        presses = 0
        while True:
            window.keys("0")  # with no char on a line: a message and 4 seconds' pause
            presses += 1
            try:
                window.wait_for_page(no_line_up_problem, "refusal of the battle",
                                     within=max(0.0, min(PAUSE_S, deadline - time.monotonic())))
                return time.monotonic()
            except AssertionError as error:
                if time.monotonic() >= deadline:
                    raise AssertionError(f"{error}\n(\"0\" pressed {presses} times in "
                                         f"{WAIT_S:.0f} s)") from None


@functools.cache
def program_is_sanitized():
    program = Path(TOOLS.program).read_bytes()
    return b"__asan_init" in program or b"__tsan_init" in program


def start_until_window_created(server, test):
    """Starts the program and returns (program, window id) as soon as the program has made
    its window, before the window is mapped."""
    watch = subprocess.Popen(orphan_proof([TOOLS.probe, "watch-windows"]), env=server.env,
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        test.assertEqual(watch.stdout.readline(), b"ready\n")
        program = Program(server.env)
        line = watch.stdout.readline().decode()
        test.assertTrue(line.startswith("created "),
                        "the program made no window; standard error: " + program.stderr_text())
        return program, line.split()[1]
    finally:
        watch.kill()
        watch.wait()
        watch.stdin.close()
        watch.stdout.close()


class EndAltF4Test(EndingTest):
    def end(self, window):
        window.keys("alt+F4")

    def test_alt_f4_ends_the_program_with_status_0(self):
        self.check_ends()


class EndCtrlBreakTest(EndingTest):
    def end(self, window):
        window.keys("ctrl+Pause")  # Ctrl+Pause is Break on the PC keyboard

    def test_ctrl_break_ends_the_program_with_status_0(self):
        self.check_ends()


class EndCloseRequestTest(EndingTest):
    def end(self, window):
        window.close()

    def test_the_window_managers_close_request_ends_the_program_with_status_0(self):
        self.check_ends()


class EndWindowDestroyedTest(EndingTest):
    """Another client destroys the window (a window manager's kill, `xdotool windowclose`):
    no close request comes, yet that is the window closed."""

    situations = (EndingTest.STARTUP, "title", "menu", "pause", "flood")

    def end(self, window):
        window.destroy()

    def check_ended(self, program, status):
        # Not a word: no X error box about the requests on the window that had gone.
        self.assertEqual((status, program.stderr_text()), (0, ""))

    def test_the_window_destroyed_ends_the_program_with_status_0(self):
        self.check_ends()


class EndXServerKilledTest(EndingTest):
    """The X server goes away under the program: it says so in one line and ends with 1,
    whichever of its threads that hold a connection notices first."""

    situations = (EndingTest.STARTUP, "title", "menu", "pause", "flood")

    @classmethod
    def setUpClass(cls):
        pass  # every trial has a server of its own, which it kills

    @classmethod
    def tearDownClass(cls):
        pass

    def server_for_trial(self):
        server = XServer()
        self.addCleanup(server.stop)
        self.trial_server = server
        return server

    def end(self, window):
        self.trial_server.kill()

    def check_ended(self, program, status):
        # A negative status is a signal: SIGSEGV or SIGABRT would be a crash with a core.
        self.assertEqual(status, 1, f"exit status; standard error:\n{program.stderr_text()}")
        self.assertRegex(program.stderr_text(),
                         r"\AThe connection to the X display :\d+ was lost\.\n\Z")

    def test_losing_the_x_server_ends_the_program_with_one_line_and_status_1(self):
        self.check_ends()


class EndXServerKilledInStartUpTest(unittest.TestCase):
    """The X server goes away at a known moment of start-up, by SIGTERM (it shuts down) or
    SIGKILL: the program ends as for a server lost later, never with a crash inside freeglut or
    the GL library, nor with freeglut's words about what failed. The stall shim holds start-up
    inside the call named until the server has gone."""

    # (moment, the call the shim stops in, or None: the server has gone before the exec)
    MOMENTS = (
        ("before the exec", None),
        ("inside glutInit, the GL library asking over XCB", "xcb_query_extension_reply"),
        ("inside glutCreateWindow", "glXCreateNewContext"),
        ("at the first picture", "glXSwapBuffers"),
    )

    def test_a_server_lost_in_start_up_ends_the_program_with_one_line_and_status_1(self):
        for moment, call in self.MOMENTS:
            for name, number in (("SIGTERM", signal.SIGTERM), ("SIGKILL", signal.SIGKILL)):
                with self.subTest(moment=moment, signal=name):
                    self.check_lost_at(call, number)

    def check_lost_at(self, call, server_signal):
        server = XServer()
        self.addCleanup(server.stop)
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        fifo = os.path.join(folder.name, "stalled")
        os.mkfifo(fifo)
        # Open before the program's shim opens it to write, which would wait for a reader.
        stalled = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, stalled)
        if call is None:
            self.end_server(server, server_signal)
            env = server.env
        else:
            env = dict(preloading_shim(server.env, TOOLS.stall_shim), STALL_SHIM_AT=call,
                       STALL_SHIM_FIFO=fifo)
        program = Program(env)
        self.addCleanup(program.stop)
        if call is not None:
            self.assertTrue(select.select([stalled], [], [], WAIT_S)[0],
                            f"the program never stopped in {call}; standard error:\n" +
                            program.stderr_text())
            self.assertEqual(os.read(stalled, 100).decode(), f"stalled {call}\n")
            self.end_server(server, server_signal)
        status = program.wait_exit(WAIT_S)
        self.assertIsNotNone(status, f"the program did not end within {WAIT_S:.0f} s")
        # A negative status is a signal: SIGSEGV would be a crash with a core.
        self.assertEqual(status, 1, f"exit status; standard error:\n{program.stderr_text()}")
        self.assertRegex(program.stderr_text(),
                         r"\AThe connection to the X display :\d+ was lost\.\n\Z")

    def test_a_fault_of_its_own_in_start_up_is_still_a_crash(self):
        """With the server still there, a fault in start-up is not taken for the display
        lost: it goes on to a core dump, or to the sanitizer's report."""
        # No core file left behind by the crash this test makes.
        soft, hard = resource.getrlimit(resource.RLIMIT_CORE)
        resource.setrlimit(resource.RLIMIT_CORE, (0, hard))
        self.addCleanup(resource.setrlimit, resource.RLIMIT_CORE, (soft, hard))
        server = XServer()
        self.addCleanup(server.stop)
        for _, call in self.MOMENTS[1:3]:
            with self.subTest(call=call):
                program = Program(dict(preloading_shim(server.env, TOOLS.stall_shim),
                                       STALL_SHIM_AT=call, STALL_SHIM_FAULT="1"))
                self.addCleanup(program.stop)
                status = program.wait_exit(WAIT_S)
                self.assertIsNotNone(status, f"the program did not end within {WAIT_S:.0f} s")
                stderr = program.stderr_text()
                self.assertNotIn("was lost", stderr)
                if program_is_sanitized():
                    self.assertRegex(stderr, r"Sanitizer: SEGV")
                else:
                    self.assertEqual(status, -signal.SIGSEGV, stderr)

    @staticmethod
    def end_server(server, server_signal):
        server.process.send_signal(server_signal)
        server.process.wait()


class NoMultisampleTest(ServerTestCase):
    def mode_possible(self, multisample, shim):
        env = preloading_shim(self.server.env) if shim else self.server.env
        result = subprocess.run([TOOLS.mode_check] + (["--multisample"] if multisample else []),
                                env=env, capture_output=True, timeout=WAIT_S)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        return result.stdout.decode().strip() == "1"

    def test_the_shim_takes_away_multisampling_and_nothing_else(self):
        self.assertTrue(self.mode_possible(multisample=True, shim=False),
                        "this Xvfb offers no multisampled visual: the other tests cannot run")
        self.assertFalse(self.mode_possible(multisample=True, shim=True))
        self.assertTrue(self.mode_possible(multisample=False, shim=True))

    def test_a_display_without_multisampling_ends_the_program_with_status_1(self):
        watch = subprocess.Popen(orphan_proof([TOOLS.probe, "watch-windows"]),
                                 env=self.server.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE)
        self.addCleanup(watch.stdout.close)
        self.addCleanup(watch.kill)
        self.assertEqual(watch.stdout.readline(), b"ready\n")

        program = self.start_program(preloading_shim(self.server.env))
        status = program.wait_exit(WAIT_S)
        watch.stdin.close()
        created = watch.stdout.read().decode()
        watch.wait(WAIT_S)

        self.assertEqual(status, 1)
        message = program.stderr_text().strip()
        self.assertTrue(message, "the program ended without saying why")
        self.assertNotIn("Sanitizer", message)
        self.assertEqual(created, "", "the program opened a window")


# ---- Running --------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=HERE.parent.parent / "build",
                        help="build folder that holds the program and the test tools")
    parser.add_argument("--program", default=os.environ.get("TOLVERIN_PROGRAM"))
    parser.add_argument("--page-picture")
    parser.add_argument("--probe")
    parser.add_argument("--mode-check")
    parser.add_argument("--shim")
    parser.add_argument("--stall-shim")
    parser.add_argument("--catalogue", help="the catalogue_table program of a build")
    options, unittest_arguments = parser.parse_known_args()
    tools = options.build / "tests" / "e2e"

    global TOOLS
    TOOLS = Tools(
        program=options.program or str(options.build / "tolverin"),
        page_picture=options.page_picture or str(options.build / "page_picture"),
        probe=options.probe or str(tools / "x11_probe"),
        mode_check=options.mode_check or str(tools / "display_mode_check"),
        shim=options.shim or str(tools / "libno_multisample_shim.so"),
        catalogue=options.catalogue or str(options.build / "tests" / "catalogue_table"),
        stall_shim=options.stall_shim or str(tools / "libstall_shim.so"))
    for name, path in vars(TOOLS).items():
        if not Path(path).is_file():
            parser.error(f"{name}: no file {path}")
    unittest.main(argv=[sys.argv[0], *unittest_arguments], verbosity=2)


if __name__ == "__main__":
    main()
