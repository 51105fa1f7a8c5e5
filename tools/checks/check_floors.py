#!/usr/bin/env python3
"""Fails when an include points up a floor or out of src/, or when two folders or two headers include each other."""

import graphlib
import pathlib
import re
import sys

FLOORS = [
    ["base"],
    ["model", "platform"],
    ["engine"],
    ["ui", "services"],
    ["core"],
    ["views"],
    ["match", "match_screens"],
    ["screens"],
    ["actions", "screen_actions"],
    ["app"],
]
FLOOR_OF = {folder: floor for floor, folders in enumerate(FLOORS) for folder in folders}


def folder_of(path):
    return path.split("/")[0]


def floor_of(path):
    return FLOOR_OF.get(folder_of(path))


def find_problems(src):
    headers = {}
    # For each pair of folders, the first include that leads from one to the other.
    between = {}
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        name = file.relative_to(src).as_posix()
        if floor_of(name) is None:
            yield f"src/{name}: its folder is on no floor"
            continue
        includes = re.findall(r'^\s*#\s*include\s+"([^"]+)"', file.read_text(encoding="utf-8"), re.MULTILINE)
        for include in includes:
            if floor_of(include) is None or ".." in include:
                yield f"src/{name}: {include} is not a path from src/"
            elif floor_of(include) > floor_of(name):
                yield f"src/{name}: {include} is on a higher floor"
            elif folder_of(include) != folder_of(name):
                between.setdefault((folder_of(name), folder_of(include)), f"src/{name} includes {include}")
        if file.suffix == ".h":
            headers[name] = includes
    # Folders of one floor include each other in one direction only.
    for (a, b), example in sorted(between.items()):
        if a < b and (b, a) in between:
            yield f"src/{a}/ and src/{b}/ include each other: {example}, and {between[(b, a)]}"
    try:
        graphlib.TopologicalSorter(headers).prepare()
    except graphlib.CycleError as error:
        yield "headers include each other: " + " -> ".join(error.args[1])


if __name__ == "__main__":
    problems = list(find_problems(pathlib.Path(__file__).resolve().parents[2] / "src"))
    sys.exit("\n".join(problems) if problems else 0)
