#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs Orca for a test: its debug log written a line at a time (Orca opens
that file with Python's default 8 KB buffer, so a reader would get its lines
only in blocks, seconds late), and without Orca's check for another Orca of
the same user: each test runs its own in a D-Bus session of its own, and
another test's Orca (on this machine or in a root on it) would otherwise
stop this one from starting.

Usage: orca_line_buffered.py LOG ORCA_ARGUMENT ...
"""
import builtins
import runpy
import sys

log = sys.argv[1]
real_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        kwargs["buffering"] = 1
    return real_open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv = ["/usr/bin/orca"] + sys.argv[2:]
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
launcher["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())
