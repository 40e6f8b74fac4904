# SPDX-License-Identifier: MIT
"""The engine's texts, read from engine/messages.h, so that the screen
reader checks take them from where the program takes them: MESSAGES maps
each constant's name (reset, betLow, zero, start, ...) to its text."""
import pathlib
import re

HEADER = pathlib.Path(__file__).resolve().parents[2] / "engine" / "messages.h"
STRING = r'"[^"\\]*"'  # the texts hold no escapes


def read(header=HEADER):
    texts = {}
    source = header.read_text(encoding="utf-8")
    for name, literals in re.findall(r"inline constexpr const char\* (\w+) =((?:\s*" + STRING + r")+);", source):
        texts[name] = "".join(literal[1:-1] for literal in re.findall(STRING, literals))
    if not texts:
        raise SystemExit(f"no texts found in {header}")
    return texts


MESSAGES = read()
