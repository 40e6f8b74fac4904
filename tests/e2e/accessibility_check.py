#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the running program's window as a screen reader does, through
AT-SPI: the names, roles and rectangles of a few items, then presses 7 and
9 through their actions and reads the advice from the message box, and
checks that the new message and the new markers were announced: from Qt 6.8
also by AT-SPI's announcement event, politely, with the message. Last it
clicks 0 with the mouse (xdotool) and makes two presses during the pause,
one with the mouse and one through the press action, in both orders: the
message box answers with the zero notice during the pause, and the presses
are handled after it in the order they were made.

Usage: accessibility_check.py PROGRAM QT_VERSION   (in an X session and a D-Bus session)
"""
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from engine_messages import MESSAGES  # noqa: E402

# The window's place and the items' rectangles in client coordinates.
FRAME = (256, 242)
CLIENT = (583, 348)
ADVICE = MESSAGES["betLow"]
ZERO = MESSAGES["zero"]
RESET = MESSAGES["reset"]
START = MESSAGES["start"]

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_for(condition, seconds):
    """Runs the event loop until condition() holds or the time is up."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def children(window):
    window.clear_cache()
    return [window.get_child_at_index(i) for i in range(window.get_child_count())]


def named(window, name):
    return [c for c in children(window) if c.get_name() == name]


def extents(item):
    r = item.get_extents(Atspi.CoordType.SCREEN)
    return (r.x, r.y, r.width, r.height)


def on_screen(x, y, w, h):
    return (FRAME[0] + x, FRAME[1] + y, w, h)


def press(window, name):
    [button] = named(window, name)
    with warnings.catch_warnings():  # the only name reader this libatspi has is marked deprecated
        warnings.simplefilter("ignore", DeprecationWarning)
        actions = [button.get_action_name(i) for i in range(button.get_n_actions())]
    check(actions == ["Press"] or actions == ["press"], f"{name} has the press action (has {actions})")
    button.do_action(0)


def centre(item):
    x, y, w, h = extents(item)
    return (x + w // 2, y + h // 2)


def mouse_click(item):
    x, y = centre(item)
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def message_of(window):
    return children(window)[0].get_name()  # the message box comes first


def pause_in_order(window, first, second, after):
    """Clicks 0 with the mouse, then makes the two presses 0.3 s and 0.8 s
    after it, each ("mouse", NAME) or ("action", NAME), and reads the
    message box through AT-SPI during the pause. `after` checks the window
    once the pause is over."""
    order = f"{first[0]} {first[1]}, then {second[0]} {second[1]}"
    buttons = {name: named(window, name)[0] for name in ("0", "1", "Reset")}
    started = time.monotonic()
    mouse_click(buttons["0"])
    for (how, name), at in ((first, 0.3), (second, 0.8)):
        time.sleep(max(0.0, started + at - time.monotonic()))
        if how == "mouse":
            mouse_click(buttons[name])
        else:
            buttons[name].do_action(0)
    asked = message_of(window)
    answered = time.monotonic() - started
    check(asked == ZERO and answered < 2.0,
          f"{order}: the message box is named with the zero notice during the pause ({asked!r}, {answered:.2f} s)")
    time.sleep(max(0.0, started + 3.0 - time.monotonic()))
    after(order, [c.get_name() for c in children(window)])


def main():
    Atspi.init()
    heard = []
    announces = tuple(int(part) for part in sys.argv[2].split(".")[:2]) >= (6, 8)
    listener = Atspi.EventListener.new(
        lambda event: heard.append((event.type, event.source.get_name(), event.detail1, event.any_data)))
    for kind in ("object:property-change:accessible-name", "object:children-changed", "object:announcement"):
        listener.register(kind)

    # Qt joins the accessibility bus only when the desktop says a screen
    # reader runs; this private session has no desktop to say so.
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        app = wait_for(lambda: application("quorvexr"), 30)
        check(app is not None, "the program is on the accessibility bus")
        if app is None:
            return
        window = wait_for(lambda: app.get_child_count() > 0 and app.get_child_at_index(0), 10)
        check(window.get_name() == "quorvexr", f"the window is named quorvexr ({window.get_name()!r})")
        check(window.get_role() in (Atspi.Role.WINDOW, Atspi.Role.FRAME), f"the window's role ({window.get_role_name()})")
        wait_for(lambda: extents(window)[2] == CLIENT[0], 10)

        names = [c.get_name() for c in children(window)]
        check(len(names) == 39, f"39 children at the start ({len(names)})")
        check(all(str(n) in names for n in range(37)), "the numbers 0 to 36 are there")
        [message] = named(window, START)
        # Before Qt 6.8 the message box is a notification, which Orca 43 reads as it shows.
        check(message.get_role() in ((Atspi.Role.STATIC, Atspi.Role.LABEL) if announces else (Atspi.Role.NOTIFICATION,)),
              f"the message box's role ({message.get_role_name()})")
        check(extents(message) == on_screen(208, 16, 344, 104), f"the message box's rectangle {extents(message)}")
        [seven] = named(window, "7")
        check(seven.get_role() == Atspi.Role.PUSH_BUTTON, f"7 is a button ({seven.get_role_name()})")
        check(seven.get_description() == "red", f"7 is red ({seven.get_description()!r})")
        check(extents(seven) == on_screen(416, 188, 32, 24), f"7's rectangle {extents(seven)}")
        if announces:  # Qt 6.8 brought the accessible id too
            check(seven.get_accessible_id() == "button7", f"7's accessible id ({seven.get_accessible_id()!r})")
        [zero] = named(window, "0")
        check(extents(zero) == on_screen(544, 168, 39, 81), f"0's rectangle, cut to the client area {extents(zero)}")
        [reset] = named(window, "Reset")
        check(reset.get_role() == Atspi.Role.PUSH_BUTTON, f"Reset is a button ({reset.get_role_name()})")
        check(extents(reset) == on_screen(296, 120, 80, 66), f"Reset's rectangle {extents(reset)}")

        press(window, "7")
        press(window, "9")
        advice = wait_for(lambda: [c.get_name() for c in children(window) if c.get_name().endswith(ADVICE)], 10)
        check(len(advice) == 1 and advice[0].startswith("Time: "), f"the message box reads the 1-18 advice ({advice})")
        names = [c.get_name() for c in children(window)]
        check("Hand: bet on 1 to 18" in names and "Money: bet on 1 to 18" in names,
              "the hand and the money at the low side are there")
        check("Number 7 marked" in names and "Number 9 marked" in names, "markers 7 and 9 are there")
        [marker] = named(window, "Number 7 marked")
        check(marker.get_role() == Atspi.Role.IMAGE, f"a marker is a picture ({marker.get_role_name()})")
        check(extents(marker) == on_screen(408, 184, 56, 27), f"marker 7's rectangle {extents(marker)}")
        check(wait_for(lambda: any(t.startswith("object:property-change:accessible-name") and n.endswith(ADVICE)
                                   for t, n, _, _ in heard), 10), "the new message was announced")
        check(any(t.startswith("object:children-changed:add") for t, _, _, _ in heard), "the new markers were announced")
        if announces:
            polite = 1  # ATSPI_LIVE_POLITE
            said = wait_for(lambda: [(n, p, data) for t, n, p, data in heard if t.startswith("object:announcement")], 10)
            check(any(n.endswith(ADVICE) and p == polite and str(data).endswith(ADVICE) for n, p, data in said),
                  f"the message box announced the advice politely ({said})")
        else:
            print(f"--   Qt {sys.argv[2]} has no announcement event; Qt 6.8 brought it", flush=True)

        # Presses made during the pause after zero, by the mouse and by the
        # screen reader, are handled after it in the order they were made.
        press(window, "Reset")
        wait_for(lambda: message_of(window).endswith(RESET), 10)
        pause_in_order(window, ("mouse", "1"), ("action", "Reset"), lambda order, names: check(
            "Number 1 marked" not in names and names[0].endswith(RESET),
            f"{order}: 1 is entered and then cleared ({names[0]!r}, marker 1 {'Number 1 marked' in names})"))
        pause_in_order(window, ("action", "Reset"), ("mouse", "1"), lambda order, names: check(
            "Number 1 marked" in names and names[0].endswith(RESET),
            f"{order}: the round is cleared and then 1 entered ({names[0]!r}, marker 1 {'Number 1 marked' in names})"))
    finally:
        program.terminate()
        program.wait(10)


main()
if failures:
    print(f"{len(failures)} check(s) failed", flush=True)
    sys.exit(1)
