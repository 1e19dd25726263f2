#!/usr/bin/python3
"""Plays the game with real keys under Orca and checks what Orca says.

Usage: hear_play.py GAME WORK. WORK holds game/ (the data file, the help
text and near-win.gyrandel, a saved game one turn from solved); Orca's
debug log goes to WORK/orca.log. Runs on the display and session bus it is
given: starts a window manager, Orca (its speech going to speech-dispatcher's
silent module), then the game with accessibility on, opening the saved game.

Each step presses keys and waits, with a generous timeout, for what Orca
says afterwards (its "SPEECH OUTPUT" lines). Checks: the opened game is
told; an arrow key says the ring reached without the long description; a
turn by Enter says the way and the move count; Ctrl+Z, Show a move (H),
the winning turn, F2 and a solver's turn (V) each say their line; the win's
message is read with its short first line; the help window's name is said;
the About box is read with its title lines.
"""
import os
import re
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "desktop"))
from checks import check, finish, stop  # noqa: E402


class Log:
    """What Orca has said, read from its debug log as it grows."""

    # "SPEECH OUTPUT: 'text'" and then, on most lines, the voice.
    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{.*\})?$")

    def __init__(self, path):
        self.path = path
        self.started = False  # Orca is listening to the desktop
        self.lines = []  # every utterance so far
        self.mark = 0  # utterances before the present step
        self.offset = 0

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                text = log.read()
        except FileNotFoundError:
            return
        end = text.rfind("\n") + 1  # a line still being written waits
        self.offset += len(text[:end].encode("utf-8", errors="replace"))
        for line in text[:end].splitlines():
            if "ATSPI registry initialized" in line:
                self.started = True
            found = self.SPOKEN.search(line)
            if found:
                self.lines.append(found[1])

    def listening(self):
        self.read()
        return self.started

    def step(self):
        """Later waits look only at what is said from now on."""
        self.read()
        self.mark = len(self.lines)

    def since(self):
        self.read()
        return self.lines[self.mark:]

    def wait(self, what, pattern, seconds=20, quiet=False):
        """The first match of pattern in an utterance since the step began;
        a failed check once the time is up, unless quiet."""
        end = time.monotonic() + seconds
        regex = re.compile(pattern)
        while time.monotonic() < end:
            for line in self.since():
                found = regex.search(line)
                if found:
                    return found
            time.sleep(0.1)
        if not quiet:
            check(False, f"Orca did not say {what} (/{pattern}/); it said: {self.since()}")
        return None


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def choose(log, menu, first_item, item):
    """Opens a menu of the menu bar with Alt and its letter, waits until its
    first item is said, and chooses the item by its letter. A menu opened
    while the window is busy telling a screen reader of its keys may close
    again on the Alt key's release: then it is opened once more."""
    for attempt in range(4):
        log.step()
        subprocess.run(["xdotool", "keydown", "alt", "sleep", "0.3", "key", menu, "sleep", "0.3",
                        "keyup", "alt"], check=True)
        if log.wait(f"the menu {menu!r} open", first_item, 5, quiet=attempt < 3):
            log.step()
            keys(item)
            return True
        keys("Escape")
        time.sleep(0.5)
    return False


def prepare_home(work):
    """A home of the test's own: Orca's settings, speech-dispatcher's silent
    module with ALSA's null device as its output."""
    home = os.path.join(work, "home")
    config = os.path.join(home, ".config")
    runtime = os.path.join(work, "run")
    os.makedirs(os.path.join(config, "speech-dispatcher"))
    os.makedirs(os.path.join(work, "orca-prefs"))
    os.makedirs(runtime, mode=0o700)
    with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "alsa"\nAddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    with open(os.path.join(home, ".asoundrc"), "w") as conf:
        conf.write("pcm.!default {\n  type null\n}\n")
    return dict(os.environ, HOME=home, XDG_CONFIG_HOME=config,
                XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=runtime)


def play(log, game_path, folder, env):
    game_env = dict(env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    game = subprocess.Popen([game_path, "near-win.gyrandel"], cwd=folder, env=game_env)
    try:
        # The window comes up with the saved game: its line comes after the
        # focus on the board's ring.
        if not log.wait("the focus on a ring", r"^Ring at row \d, column \d push button", 40):
            return
        log.wait("the game opened", r"^New game: Base board 4x6\. Moves: 0\.$")
        # The ring the arrows reach is said by its place alone (the first
        # arrow may only show where the selection stands).
        log.step()
        keys("Right", "Right")
        log.wait("the ring reached", r"^Ring at row \d, column \d")

        log.step()
        keys("Return")
        log.wait("a turn by Enter", r"^Turned (anti)?clockwise\. Moves: 1\.$")
        log.step()
        keys("ctrl+z")
        log.wait("an undo", r"^Undone\. Moves: 0\.$")

        log.step()
        keys("h")
        shown = log.wait("the move on show",
                         r"^Next: (Shift\+)?Enter on this ring, row 2, column 3\.$")
        log.step()
        # The saved game's winning turn, whether or not it was said.
        keys("Return" if shown and not shown[1] else "shift+Return")
        log.wait("the winning turn", r"^Turned (anti)?clockwise\. Moves: 1\.$")
        log.wait("the win's message with its first line", r"Well done!")
        log.step()
        keys("Return")  # the message's OK
        log.wait("the fresh board after the win",
                 r"^Base board 4x6\. Press F2 to start a new game\.$")

        log.step()
        keys("F2")
        log.wait("a new game", r"^New game: Base board 4x6\. Moves: 0\.$")
        # Solve: each of the computer's turns is told, up to its message.
        choose(log, "g", r"^New game", "v")
        log.wait("the solver's first turn", r"^The computer turned (anti)?clockwise\. Moves: 1\.$")
        log.wait("the solver's message", r"^Solved by the computer", 60)
        log.step()
        keys("Return")
        log.wait("the fresh board after the solve",
                 r"^Base board 4x6\. Press F2 to start a new game\.$")

        log.step()
        keys("F1")
        log.wait("the help window's name", r"Gyrandel Help")
        log.step()
        keys("Escape")
        log.wait("the focus back on the board", r"^Ring at row \d, column \d push button")

        choose(log, "h", r"^Contents", "a")
        if log.wait("the About box", r"About Gyrandel"):
            for line in ("Gyrandel, Version 1.0", "16 December 2026", "The Gyrandel developers"):
                log.wait(f"the About box's line {line!r}", re.escape(line), 5)
        keys("Escape")

        # Each ring was said without the buttons' long description.
        described = [line for line in log.lines if "Left button or" in line]
        check(not described, f"the long description was said: {described}")
    finally:
        stop(game)


def main():
    game_path, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    env = prepare_home(work)
    log = Log(os.path.join(work, "orca.log"))
    helpers = [subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)]
    try:
        helpers.append(subprocess.Popen(
            ["/usr/bin/python3", os.path.join(here, "run_orca.py"), log.path,
             os.path.join(work, "orca-prefs")],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        end = time.monotonic() + 60
        while not log.listening() and time.monotonic() < end:
            time.sleep(0.1)
        if check(log.listening(), "Orca did not start"):
            play(log, game_path, os.path.join(work, "game"), env)
    finally:
        for helper in reversed(helpers):
            stop(helper)


if __name__ == "__main__":
    main()
    finish()
