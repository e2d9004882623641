#!/usr/bin/python3
"""The editor as a screen reader meets it, through the AT-SPI bus.

Starts the editor (no controller, its own settings folder) on the X display
and accessibility bus it is given (run it through run_with_atspi.sh under
dbus-run-session and xvfb-run), shows each page in turn and walks the
accessibility tree. Fails when a shown control that takes the focus has no
name, when a cell of a page grid has no name, or when two cells of one page
have the same name. The editor is ended by its process id.

    atspi_walk.py path/to/TALOXEdit
"""

import os
import subprocess
import sys
import tempfile
import time

import importlib

# Imported once the editor is on the bus (wait_for_app): the client library
# keeps what it first saw of the desktop.
pyatspi = None

APP_NAME = "TALOXEdit"
START_TIMEOUT_S = 15
# Qt's bridge now and then reaches for the accessibility bus before its
# connection is up, says so on the editor's error output and never joins:
# such an editor is ended and started again, this many times at most.
START_ATTEMPTS = 6
BRIDGE_FAILED = "Not connected to D-Bus server"
PAGE_SETTLE_S = 0.3
PAGE_COUNT = 16
GRID_ROWS = 11
GRID_COLUMNS = 12
MAX_DEPTH = 40


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APP_NAME:
            return app
    return None


# Whether the editor's window is on the bus, asked by a fresh process: a
# client that asked before the editor was there keeps its first answer.
APP_SHOWN_CHECK = """
import sys, pyatspi
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None:
        sys.stderr.write("%%s:%%d " %% (app.name, app.childCount))
    if app is not None and app.name == %r and app.childCount > 0:
        frame = app.getChildAtIndex(0)
        if frame is not None and frame.getState().contains(pyatspi.STATE_SHOWING):
            sys.exit(0)
sys.exit(1)
""" % APP_NAME


def wait_for_app(editor, errors):
    deadline = time.monotonic() + START_TIMEOUT_S
    last_seen = ""
    while time.monotonic() < deadline:
        if editor.poll() is not None:
            raise RuntimeError("the editor ended with status %d" % editor.returncode)
        errors.seek(0)
        if BRIDGE_FAILED in errors.read():
            raise RuntimeError("the editor's accessibility bridge missed the bus")
        shown = subprocess.run([sys.executable, "-c", APP_SHOWN_CHECK],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        last_seen = shown.stderr.strip()[-300:]
        if shown.returncode == 0:
            global pyatspi
            pyatspi = importlib.import_module("pyatspi")
            app = find_app()
            if app is not None:
                return app
        time.sleep(0.2)
    raise RuntimeError("the editor did not appear on the accessibility bus; last seen: %s"
                       % last_seen)


def path_of(node):
    parts = []
    while node is not None and len(parts) < MAX_DEPTH:
        parts.append("%s[%s]" % (node.getRoleName(), node.name))
        node = node.parent
    return "/".join(reversed(parts))


def walk(node, visit, depth=0):
    if node is None or depth > MAX_DEPTH:
        return
    states = node.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    visit(node)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), visit, depth + 1)


def check_shown(app, problems):
    """Every shown focusable control named; every grid's cells named apart."""

    def visit(node):
        states = node.getState()
        if states.contains(pyatspi.STATE_FOCUSABLE) and not node.name.strip():
            problems.add("focusable control without a name: " + path_of(node))
        if node.getRole() == pyatspi.ROLE_TABLE and node.name.endswith(" grid"):
            table = node.queryTable()
            if table.nRows != GRID_ROWS or table.nColumns != GRID_COLUMNS:
                problems.add("grid of %d x %d: %s" % (table.nRows, table.nColumns, node.name))
            seen = {}
            for row in range(table.nRows):
                for column in range(table.nColumns):
                    cell = table.getAccessibleAt(row, column)
                    name = cell.name if cell is not None else ""
                    if not name.strip():
                        problems.add("cell %d,%d without a name in %s" % (row, column, node.name))
                    elif name in seen:
                        problems.add("cells %s and %d,%d both named %r"
                                     % (seen[name], row, column, name))
                    else:
                        seen[name] = "%d,%d" % (row, column)

    walk(app, visit)


def page_tabs(app):
    tabs = []

    def visit(node):
        if node.getRole() == pyatspi.ROLE_PAGE_TAB:
            tabs.append(node)

    walk(app, visit)
    return tabs


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click", "activate", "setfocus"):
            action.doAction(i)
            return True
    if action.nActions > 0:
        action.doAction(0)
        return True
    return False


def end(editor):
    """Ends the editor this script started, by its process id."""
    editor.terminate()
    try:
        editor.wait(timeout=10)
    except subprocess.TimeoutExpired:
        editor.kill()
        editor.wait()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = set()
    grids_seen = set()
    with tempfile.TemporaryDirectory() as settings:
        env = dict(os.environ)
        env["XDG_CONFIG_HOME"] = settings
        # A runtime folder of its own too: an editor already running for the
        # same user (another build's tests, say) would otherwise take this
        # start for a second one, which hands over to it and ends at once.
        env["XDG_RUNTIME_DIR"] = settings
        editor = None
        try:
            app = None
            for attempt in range(START_ATTEMPTS):
                errors = tempfile.TemporaryFile(mode="w+")
                editor = subprocess.Popen([sys.argv[1]], env=env, stderr=errors)
                try:
                    app = wait_for_app(editor, errors)
                    break
                except RuntimeError as error:
                    print("start %d: %s" % (attempt + 1, error))
                    end(editor)
                    editor = None
            if app is None:
                raise RuntimeError("the editor never appeared on the accessibility bus")
            tabs = page_tabs(app)
            if len(tabs) != PAGE_COUNT:
                problems.add("%d page tabs instead of %d" % (len(tabs), PAGE_COUNT))
            for page, tab in enumerate(tabs):
                if page > 0 and not press(tab):
                    problems.add("page tab %d cannot be pressed" % (page + 1))
                time.sleep(PAGE_SETTLE_S)
                check_shown(app, problems)

                def note_grid(node):
                    if node.getRole() == pyatspi.ROLE_TABLE and node.name.endswith(" grid"):
                        grids_seen.add(node.name)

                walk(app, note_grid)
            if len(grids_seen) != PAGE_COUNT:
                problems.add("%d page grids seen instead of %d: %s"
                             % (len(grids_seen), PAGE_COUNT, sorted(grids_seen)))
        except Exception as error:  # reported like any other problem
            problems.add("walk failed: %r" % (error,))
        finally:
            if editor is not None:
                end(editor)
    for problem in sorted(problems):
        print(problem)
    print("%d page grids walked, %d problems" % (len(grids_seen), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
