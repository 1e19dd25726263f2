#!/usr/bin/python3
"""Reads the running game as a screen reader does, over AT-SPI, and plays
one turn through it.

Usage: play_turn.py GAME FOLDER. The game runs in FOLDER (which holds its
data file) on the display and session bus this script is given; the
accessibility bus is started on that session bus when first asked for.

Checks: the status bar says the status text and the move count; the board
names its 24 cells by place and picture and its 15 centre buttons by place,
each with its two turns as actions; "New game" starts a game; the first
action of the button on row 2, column 3 turns its ring as the left mouse
button does: the move count goes to 1 and the four cells of the ring name
the pictures that moved into them; the new count is told to a screen
reader as it changes.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from checks import check, failures, finish, stop  # noqa: E402

CELL = re.compile(r"^Row (\d+), column (\d+): (.+)$")
BUTTON = re.compile(r"^Ring at row (\d+), column (\d+)$")
MOVES = re.compile(r"^Moves: (\d+)$")

# The texts the game said were inserted into its objects, as a screen reader
# hears of them.
inserted = []


def wait_for(what, probe, seconds=15):
    """The first true answer of probe(), polled; None once the time is up."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass  # the events that came meanwhile
        try:
            answer = probe()
        except Exception:  # an object went away while it was read: read again
            answer = None
        if answer:
            return answer
        time.sleep(0.1)
    failures.append("timed out waiting for " + what)
    print("FAILED: timed out waiting for", what, flush=True)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def game_app(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def board_of(app):
    """The board panel, its cells by (row, col) and its buttons by (row, col)."""
    for node in walk(app):
        if node.getRole() == pyatspi.ROLE_PANEL and node.name == "Board":
            cells, buttons = {}, {}
            for child in node:
                cell = CELL.match(child.name)
                button = BUTTON.match(child.name)
                if cell and child.getRole() == pyatspi.ROLE_IMAGE:
                    cells[(int(cell[1]), int(cell[2]))] = cell[3]
                elif button and child.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                    buttons[(int(button[1]), int(button[2]))] = child
            return node, cells, buttons
    return None


def status_of(app):
    """The texts of the status bar's panels."""
    for node in walk(app):
        if node.getRole() == pyatspi.ROLE_STATUS_BAR:
            return [child.name for child in node]
    return None


def move_count(app):
    texts = status_of(app) or []
    found = MOVES.match(texts[1]) if len(texts) == 2 else None
    return int(found[1]) if found else None


def action_index(node, name):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == name:
            return i
    return -1


def main():
    game_path, folder = sys.argv[1], sys.argv[2]
    pyatspi.Registry.registerEventListener(lambda event: inserted.append(event.any_data),
                                           "object:text-changed:insert")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    game = subprocess.Popen([game_path], cwd=folder, env=env)
    try:
        app = wait_for("the game on the accessibility bus", lambda: game_app(game.pid))
        if not app:
            return
        app.set_cache_mask(Atspi.Cache.NONE)  # every read asks the game itself
        if not wait_for("the board", lambda: board_of(app)):
            return
        _, cells, buttons = board_of(app)
        texts = status_of(app)
        check(texts is not None and len(texts) == 2, f"status bar texts: {texts}")
        check(texts and texts[0] != "", "the status text is empty")
        check(move_count(app) == 0, f"move count before a game: {texts}")
        check(len(cells) == 24, f"{len(cells)} cells named, not 24")
        check(len(buttons) == 15, f"{len(buttons)} centre buttons named, not 15")
        check(all(name for name in cells.values()), "a cell without its picture's name")
        for place, button in buttons.items():
            check(action_index(button, "Press") == 0 and action_index(button, "Press right") == 1,
                  f"button {place}: actions not Press, Press right")

        new_game = next((n for n in walk(app)
                         if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == "New game"), None)
        if not check(new_game is not None, "no New game menu item"):
            return
        new_game.queryAction().doAction(0)
        # A game brings a scrambled board with new buttons.
        if not wait_for("the scrambled board",
                        lambda: board_of(app)[1] != cells and len(board_of(app)[2]) == 15):
            return
        _, before, buttons = board_of(app)
        button = buttons[(2, 3)]
        check(button.queryAction().doAction(action_index(button, "Press")),
              "the Press action was refused")
        if not wait_for("the move count to go to 1", lambda: move_count(app) == 1):
            return
        # The left button takes the ring back: each cell now holds what the
        # cell after it in the ring (clockwise from the top left) held.
        ring = [(2, 3), (2, 4), (3, 4), (3, 3)]
        expected = {ring[i]: before[ring[(i + 1) % 4]] for i in range(4)}
        after = wait_for("the ring's cells to be named anew",
                         lambda: {place: board_of(app)[1][place] for place in ring} == expected)
        check(after, f"ring cells: expected {expected}")
        # The count was told as it changed, not only there to be read.
        wait_for("the new count to be told", lambda: "Moves: 1" in inserted)
        unchanged = all(board_of(app)[1][p] == before[p] for p in before if p not in ring)
        check(unchanged, "a cell outside the ring changed its name")
    finally:
        stop(game)


if __name__ == "__main__":
    main()
    finish()
