#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a blind player hears: the real program read out by Orca, with real
speech (speech-dispatcher and espeak-ng, sound written to a file), clicked
with xdotool, and every sentence Orca speaks read from its debug log with
its time. Before Qt 6.8 the messages reach Orca as a notification that
shows, and a number entered is not confirmed.

Usage: orca_check.py PROGRAM QT_VERSION SCRATCH   (in an X session with a
window manager and a D-Bus session of its own; SCRATCH is an empty folder)
"""
import os
import re
import subprocess
import sys
import time

from engine_messages import MESSAGES

ADVICE_LOW = MESSAGES["betLow"]
RESET = MESSAGES["reset"]
ZERO = MESSAGES["zero"]
START = MESSAGES["start"]
# Where to click, in client coordinates: the middle of each item.
POINTS = {"0": (560, 208), "7": (432, 200), "9": (440, 260), "Reset": (336, 153)}
# Generous: the machine is shared, and Orca reads the tree slowly at first.
WAIT = 20
# How soon a click's message is to be heard. Orca 43 took 1.4 s for one
# while the whole suite ran beside it: the limit says "at once" with room
# for a loaded machine.
PROMPTLY = 1.5
# The pause after zero: its notice is heard within it, as it is seen.
PAUSE = 2

failures = []
here = os.path.dirname(os.path.abspath(__file__))
program, qt_version, scratch = sys.argv[1], sys.argv[2], sys.argv[3]
modern_qt = tuple(int(part) for part in qt_version.split(".")[:2]) >= (6, 8)


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


class SpeechLog:
    """Orca's debug log, read as it grows: every SPEECH OUTPUT line, with
    the time Orca stamped on it (seconds since the epoch)."""

    # Orca 43 puts the voice's settings after the text, Orca 48 puts nothing.
    LINE = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d+) - SPEECH OUTPUT: '(.*?)'(?:\{.*\}| .*)?$")

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.said = []  # (time, text)
        self.rest = ""

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                f.seek(self.offset)
                chunk = f.read()
                self.offset = f.tell()
        except FileNotFoundError:
            return
        lines = (self.rest + chunk).split("\n")
        self.rest = lines.pop()
        midnight = time.mktime(time.localtime()[:3] + (0, 0, 0, 0, 0, -1))
        for line in lines:
            m = self.LINE.match(line)
            if m:
                h, mi, s, micro, text = m.groups()
                stamp = midnight + int(h) * 3600 + int(mi) * 60 + int(s) + int(micro) / 10 ** len(micro)
                self.said.append((stamp, text))

    def since(self, start):
        self.read()
        return [(t - start, text) for t, text in self.said if t >= start]

    def wait_for(self, start, predicate, seconds=WAIT):
        """Waits until a sentence said since start satisfies predicate."""
        deadline = time.monotonic() + seconds
        while True:
            found = [(t, text) for t, text in self.since(start) if predicate(text)]
            if found or time.monotonic() > deadline:
                return found
            time.sleep(0.05)


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def wait_until(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            sys.exit(f"FAIL {what}: not within {seconds} s")
        time.sleep(0.1)


def start_speech():
    """speech-dispatcher with espeak-ng, its sound written to a file."""
    config = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(config)
    with open(os.path.join(config, "speechd.conf"), "w") as f:
        f.write('AudioOutputMethod "alsa"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                'DefaultModule espeak-ng\n')
    with open(os.path.join(os.environ["HOME"], ".asoundrc"), "w") as f:
        f.write(f'pcm.!default {{ type file; slave.pcm "null"; file "{scratch}/speech.raw"; format "raw" }}\n')
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    server = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    wait_until(lambda: os.path.exists(socket), WAIT, "speech-dispatcher's socket")
    return server


def start_orca(log_path):
    """Orca with its debug log, written a line at a time so that it can be read as it grows."""
    prefs = os.path.join(scratch, "orca-prefs")
    os.makedirs(prefs)
    return subprocess.Popen([sys.executable, os.path.join(here, "orca_line_buffered.py"), log_path,
                             "--debug", f"--debug-file={log_path}", "-u", prefs],
                            stdout=open(os.path.join(scratch, "orca.out"), "w"), stderr=subprocess.STDOUT)


def client_origin():
    """The window's client area on the screen, as xwininfo has it (under a
    window manager xdotool reports the frame)."""
    ids = run("xdotool", "search", "--onlyvisible", "--name", "^quorvexr$").split()
    info = run("xwininfo", "-id", ids[0])
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
    return x, y


def main():
    os.environ["HOME"] = os.path.join(scratch, "home")
    os.environ["XDG_CONFIG_HOME"] = os.path.join(scratch, "config")
    os.environ["XDG_DATA_HOME"] = os.path.join(scratch, "data")
    for folder in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
        os.makedirs(os.environ[folder], exist_ok=True)
    processes = []
    speech = SpeechLog(os.path.join(scratch, "orca.log"))
    begin = time.time()
    try:
        processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"]))
        processes.append(start_speech())
        processes.append(start_orca(speech.path))
        check(speech.wait_for(begin, lambda s: s == "Screen reader on."), "Orca is on")
        if failures:
            return

        opened = time.time()
        window = subprocess.Popen([program], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        processes.insert(0, window)
        wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^quorvexr$"],
                                          capture_output=True).returncode == 0, WAIT, "the window shows")
        origin = client_origin()
        # As a desktop gives a new window the focus (openbox may be too slow
        # for the program's first window).
        run("xdotool", "windowactivate", run("xdotool", "search", "--onlyvisible", "--name", "^quorvexr$").split()[0])
        # Orca presents the new window; the start text is read with it.
        heard = speech.wait_for(opened, lambda s: START in s)
        check(len(heard) == 1, f"the start text is read once when the window opens ({heard})")

        def click(name):
            # Orca 48 drops an event that comes within 0.1 s of one of the
            # same type from the same program (its flood filter): a click
            # just as the last message was heard would lose its
            # announcement. A player's clicks are further apart.
            time.sleep(0.3)
            x, y = POINTS[name]
            run("xdotool", "mousemove", str(origin[0] + x), str(origin[1] + y))
            at = time.time()
            run("xdotool", "click", "1")
            return at

        def within(start, text, seconds):
            said = speech.wait_for(start, lambda s: text in s)
            return bool(said) and said[0][0] <= seconds, said

        at = click("7")
        if modern_qt:
            ok, said = within(at, "Number 7", PROMPTLY)
            check(ok, f"the first number is confirmed at once ({said})")
        else:
            print(f"--   Qt {qt_version} has no announcement: a number entered is not confirmed", flush=True)
        at = click("9")
        ok, said = within(at, ADVICE_LOW, PROMPTLY)
        check(ok, f"the 1-18 advice is said at once ({said})")
        time.sleep(1)  # anything said twice would be said by now
        check(len([s for _, s in speech.since(at) if ADVICE_LOW in s]) == 1, "the advice is said once")

        at = click("Reset")
        ok, said = within(at, RESET, WAIT)
        check(ok, f"RESET's message is said ({said})")

        at = click("0")
        ok, said = within(at, ZERO, PAUSE)
        check(ok, f"the zero notice is said during the pause ({said})")
        said = speech.wait_for(at, lambda s: RESET in s)
        check(bool(said) and said[0][0] >= PAUSE, f"the reset is said after the pause ({said})")

        if not modern_qt:
            # Orca 43 gets no answer from Qt 6.4 to the keys it asks about
            # (QSpiApplication::keyEventError) and reviews nothing.
            print(f"--   flat review is left out with Qt {qt_version}", flush=True)
            return

        # Flat review, last: Orca moves the pointer there as it reviews.
        # KP_Page_Up goes to the next line, KP_Right to the next
        # item, KP_Divide clicks the item under review.
        def review_to(word):
            for _ in range(20):
                at = time.time()
                run("xdotool", "key", "KP_Right")
                said = speech.wait_for(at, lambda s: True, 5)
                if said and said[-1][1].strip() == word:
                    return True
            return False

        def key(name, then=None, seconds=5):
            at = time.time()
            run("xdotool", "key", name)
            return speech.wait_for(at, then or (lambda s: True), seconds)

        key("KP_Subtract")
        key("KP_Page_Up")
        found7 = review_to("7")
        key("KP_Divide", lambda s: "Number 7" in s)
        key("KP_Page_Up")
        key("KP_Page_Up")
        found9 = review_to("9")
        at = time.time()
        run("xdotool", "key", "KP_Divide")
        said = speech.wait_for(at, lambda s: ADVICE_LOW in s, 5)
        check(found7 and found9 and bool(said), f"in flat review, 7 and 9 pressed there give the advice ({said})")
        key("KP_Subtract")

    finally:
        if speech.said:
            print("-- what Orca said, seconds from Orca's start:", flush=True)
            for t, text in speech.since(begin):
                print(f"   {t:7.3f} {text}", flush=True)
        for p in processes:
            p.terminate()
        for p in processes:
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()


main()
if failures:
    print(f"{len(failures)} check(s) failed", flush=True)
    sys.exit(1)
