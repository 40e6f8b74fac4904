#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks of the tests that ctest --preset quick runs in a build folder.

  cores    every one takes one of the cores of cores.json (RESOURCE_GROUPS):
           that preset allows a great many jobs, and only what the tests
           take keeps it to the machine's cores;
  build    the quick build preset makes every program of the build folder
           that one of them names in its command, so that the quick loop
           never runs a program left stale by its build (asks Ninja).

Usage: quick_preset_check.py cores|build SOURCE_DIR BUILD_DIR [NINJA]
"""
import json
import os
import re
import subprocess
import sys


def fail(message):
    sys.exit(message)


def main():
    check, source, build = sys.argv[1:4]
    presets = json.load(open(os.path.join(source, "CMakePresets.json"), encoding="utf-8"))
    quick = next(p for p in presets["testPresets"] if p["name"] == "quick")
    listing = json.loads(subprocess.run(
        ["ctest", "--test-dir", build, "--show-only=json-v1", "-LE", quick["filter"]["exclude"]["label"]],
        check=True, capture_output=True, text=True).stdout)
    tests = listing["tests"]
    if check == "cores":
        without = [t["name"] for t in tests
                   if not any(p["name"] == "RESOURCE_GROUPS" for p in t.get("properties", []))]
        if without:
            fail("tests of the quick preset that take no core (quorvexr_add_gtest gives them one):\n  "
                 + "\n  ".join(without))
        print(f"{len(tests)} tests of the quick preset, each taking a core")
    elif check == "build":
        targets = next((p.get("targets", []) for p in presets["buildPresets"] if p["name"] == "quick"), [])
        if not targets:
            fail("no build preset quick with targets in CMakePresets.json")
        # Each command that builds them names what it makes after -o, relative to the build folder.
        commands = subprocess.run([sys.argv[4], "-C", build, "-t", "commands", *targets],
                                  check=True, capture_output=True, text=True).stdout
        made = set(re.findall(r" -o (\S+)", commands))
        missing = {}
        for test in tests:
            for word in test.get("command", []):
                path = re.sub(r"^[A-Za-z_]+=", "", word)  # a program given in a variable, as in LD_PRELOAD=...
                if path.startswith(build + "/") and os.path.isfile(path):
                    relative = os.path.relpath(path, build)
                    if relative not in made:
                        missing.setdefault(relative, test["name"])
        if missing:
            fail(f"programs of the quick tests that the quick build ({' '.join(targets)}) leaves out:\n  "
                 + "\n  ".join(f"{f} (run by {n} and maybe others)" for f, n in missing.items()))
        print("the quick build makes every program of the quick tests")
    else:
        fail(__doc__)


main()
