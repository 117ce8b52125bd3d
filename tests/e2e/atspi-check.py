#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What a screen reader finds of a running program over the AT-SPI bus of the
# session (lumivar-e2e.sh runs it on the bus it started for the program).
#
# Usage: atspi-check.py frames PID N   the application of process PID lists
#                                      N + 1 frames (its main window and N
#                                      browser windows), none "Offscreen"
#        atspi-check.py toggle PID     the Toggle action of the main window's
#                                      View List button presses it; toggled
#                                      again it stays pressed
# Exit status: 0 passed, 1 failed, 77 the bus cannot be read here.
import sys
import time

try:
    import pyatspi
except ImportError:
    print("SKIP: python3-pyatspi is not installed")
    sys.exit(77)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, condition, seconds=30):
    deadline = time.time() + seconds
    last = None
    while time.time() < deadline:
        try:
            last = condition()
        except Exception:  # the tree changes while it is read
            last = None
        if last:
            return last
        time.sleep(0.1)
    fail("no %s within %d s" % (what, seconds))


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def frames(app):
    children = [app.getChildAtIndex(i) for i in range(app.childCount)]
    return [(c.getRoleName(), c.name) for c in children if c is not None]


def find_button(node, name, depth=0):
    if node is None or depth > 30:
        return None
    if node.name == name and node.queryAction().nActions > 0:
        return node
    for i in range(node.childCount):
        found = find_button(node.getChildAtIndex(i), name, depth + 1)
        if found is not None:
            return found
    return None


def checked(button):
    return button.getState().contains(pyatspi.STATE_CHECKED)


def toggle(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Toggle" not in names:
        fail("%s offers %s, no Toggle" % (button.name, names))
    action.doAction(names.index("Toggle"))


command, pid = sys.argv[1], int(sys.argv[2])
app = wait_for("application of pid %d on the bus" % pid, lambda: application(pid))

if command == "frames":
    want = int(sys.argv[3]) + 1
    listed = wait_for("%d frames" % want, lambda: len(frames(app)) == want and frames(app))
    print("frames:", listed)
    if any(name == "Offscreen" for _, name in listed):
        fail("an off-screen surface is listed as a window: %s" % listed)
    if any(role != "frame" for role, _ in listed):
        fail("not every top-level window is a frame: %s" % listed)
elif command == "toggle":
    main = wait_for("main window frame",
                    lambda: [app.getChildAtIndex(i) for i in range(app.childCount)
                             if app.getChildAtIndex(i).name == "Lumivar"][0])
    view_list = wait_for("View List button", lambda: find_button(main, "View List"))
    large = wait_for("View Large Icons button", lambda: find_button(main, "View Large Icons"))
    toggle(view_list)
    wait_for("View List pressed", lambda: checked(view_list) and not checked(large), 10)
    toggle(view_list)
    wait_for("View List still pressed", lambda: checked(view_list) and not checked(large), 10)
    print("View List pressed by its Toggle action, and kept pressed")
else:
    fail("unknown command " + command)
