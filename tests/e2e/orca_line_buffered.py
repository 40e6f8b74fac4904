#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs Orca with its debug log written a line at a time: Orca opens that
file with Python's default 8 KB buffer, so a reader would get its lines
only in blocks, seconds late.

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
runpy.run_path("/usr/bin/orca", run_name="__main__")
