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
#        atspi-check.py focus PID ROLE NAME
#                                      the one object that claims the focus,
#                                      the web pages' own objects included, is
#                                      the ROLE named NAME, and the closed
#                                      address history's entries claim neither
#                                      the screen, the focus nor the selection
#        atspi-check.py hidden PID     nothing that is hidden hangs among the
#                                      shown objects of the windows, no menu
#                                      lists an entry it does not draw (all
#                                      menus closed, then with File open),
#                                      and the bars have names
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


def has(node, state):
    return node.getState().contains(state)


def describe(node):
    return '%s "%s"' % (node.getRoleName(), node.name)


# Every object below `node` as (object, path of roles from the frame), depth
# first; `enter` decides whether the walk goes below an object.
def descendants(node, enter=lambda n: True, depth=0):
    if node is None or depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        if enter(child):
            yield from descendants(child, enter, depth + 1)


# The web page's own objects, and the view's widgets that hold them, are read
# as the web engine makes them: the walks for hidden objects and the history
# leave them out.
def holds_page(node, depth=0):
    if node.getRoleName() in ("document web", "document frame"):
        return True
    return depth < 2 and any(
        c is not None and holds_page(c, depth + 1)
        for c in [node.getChildAtIndex(i) for i in range(node.childCount)])


def outside_page(node):
    return not holds_page(node)


def focus_claims(app):
    claims = []
    for frame in [app.getChildAtIndex(i) for i in range(app.childCount)]:
        if frame is None:
            continue
        for node in descendants(frame):
            if has(node, pyatspi.STATE_FOCUSED):
                claims.append(node)
    return claims


def history_claims(app):
    out = []
    for frame in [app.getChildAtIndex(i) for i in range(app.childCount)]:
        for node in descendants(frame, outside_page):
            if node.getRoleName() != "combo box":
                continue
            for entry in descendants(node):
                if entry.getRoleName() != "list item":
                    continue
                said = [n for n, st in (("showing", pyatspi.STATE_SHOWING),
                                        ("focused", pyatspi.STATE_FOCUSED),
                                        ("selected", pyatspi.STATE_SELECTED))
                        if has(entry, st)]
                if said:
                    out.append("%s claims %s" % (describe(entry), ", ".join(said)))
    return out


# What a menu lists that it does not draw: an entry it lays out with no
# size (hidden, or a separator it folds away), or an item without a name.
# A closed menu still lays its entries out, so this reads closed menus too.
def undrawn_entries(menu):
    out = []
    where = describe(menu.parent) if menu.parent is not None else describe(menu)
    for entry in [menu.getChildAtIndex(i) for i in range(menu.childCount)]:
        if entry is None:
            out.append("a missing entry in the menu of %s" % where)
            continue
        try:
            box = entry.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except NotImplementedError:  # no place on the screen at all
            box = None
        if box is None or box.width <= 0 or box.height <= 0:
            out.append("%s, not drawn, in the menu of %s" % (describe(entry), where))
        elif entry.getRoleName() != "separator" and not entry.name:
            out.append("a nameless %s in the menu of %s" % (entry.getRoleName(), where))
    return out


def hidden_among_shown(app):
    out = []
    for frame in [app.getChildAtIndex(i) for i in range(app.childCount)]:
        # The closed address history is read while closed.
        enter = lambda n: outside_page(n) and n.getRoleName() != "combo box"
        for node in descendants(frame, enter):
            if node.getRoleName() == "popup menu":
                # A closed menu is not on the screen, as its title is.
                out.extend(undrawn_entries(node))
            elif not has(node, pyatspi.STATE_SHOWING) and has(node.parent, pyatspi.STATE_SHOWING):
                out.append("%s, hidden, in %s" % (describe(node), describe(node.parent)))
            if node.getRoleName() in ("tool bar", "status bar") and not node.name:
                out.append("a %s without a name" % node.getRoleName())
    return out


def menu_title(app, name):
    for frame in [app.getChildAtIndex(i) for i in range(app.childCount)]:
        if frame is None or frame.name != "Lumivar":
            continue
        for node in descendants(frame, outside_page):
            if (node.getRoleName() == "menu item" and node.name == name
                    and node.parent.getRoleName() == "menu bar"):
                return node
    return None


# Opens or closes the menu below the menu bar's title `name` by the title's
# own action, as a screen reader does; true once the menu is as asked.
def show_menu(app, name, shown):
    title = wait_for("menu bar title %s" % name, lambda: menu_title(app, name))
    menu = title.getChildAtIndex(0)
    if has(menu, pyatspi.STATE_SHOWING) != shown:
        action = title.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "ShowMenu" not in names:
            fail("the title %s offers %s, no ShowMenu" % (name, names))
        action.doAction(names.index("ShowMenu"))
    wait_for("menu %s %s" % (name, "open" if shown else "closed"),
             lambda: has(menu, pyatspi.STATE_SHOWING) == shown, 10)


# What the main window's shown panes (the lists and trees outside the menus)
# offer to read: each pane's role and name, its children and, where it offers
# a table, what a reader asks of one (its columns' headers through the cells
# of row 0, as orca does for a table with no rows too).
def pane_readings(app):
    out = []
    for frame in [app.getChildAtIndex(i) for i in range(app.childCount)]:
        if frame is None or frame.name != "Lumivar":
            continue
        enter = lambda n: n.getRoleName() not in ("menu bar", "list", "tree", "tree table")
        for node in descendants(frame, enter):
            if node.getRoleName() not in ("list", "tree", "tree table"):
                continue
            if not has(node, pyatspi.STATE_SHOWING):
                continue
            try:
                table = node.queryTable()
            except NotImplementedError:
                table = None
            if table is not None:
                for c in range(table.nColumns):
                    table.getColumnHeader(c)
                    table.getAccessibleAt(0, c)
            out.append((node.getRoleName(), node.name, node.childCount, table is not None))
    return out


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
elif command == "focus":
    role, name = sys.argv[3], sys.argv[4]

    def settled():
        claims = focus_claims(app)
        return (len(claims) == 1 and claims[0].getRoleName() == role
                and claims[0].name == name and not history_claims(app))
    deadline = time.time() + 15
    while time.time() < deadline and not settled():
        time.sleep(0.2)
    claims = [describe(n) for n in focus_claims(app)]
    history = history_claims(app)
    print("focus claimed by:", claims)
    if history:
        fail("the closed address history is read as shown: %s" % "; ".join(history))
    if claims != ['%s "%s"' % (role, name)]:
        fail('expected only %s "%s" to claim the focus, claimed by %s' % (role, name, claims))
elif command == "hidden":
    found = hidden_among_shown(app)
    show_menu(app, "File", True)
    found += ["(File open) " + line for line in hidden_among_shown(app)]
    show_menu(app, "File", False)
    for line in found:
        print("  " + line)
    if found:
        fail("%d hidden or nameless objects on the bus" % len(found))
    print("no hidden object among the shown ones, closed menus and File open; the bars are named")
elif command == "panes":
    readings = sorted(pane_readings(app))
    print("panes:", readings)
    want = sorted([(sys.argv[3], "ListView", 0, False), ("tree", "TreeView", 0, False)])
    if readings != want:
        fail("the empty panes read as %s, expected %s" % (readings, want))
else:
    fail("unknown command " + command)
