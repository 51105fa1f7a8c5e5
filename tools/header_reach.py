#!/usr/bin/env python3
"""Counts, from a build folder's own dependency records, the units that an edit of each header would rebuild.

    tools/header_reach.py                          # the twenty project headers with the most dependants
    tools/header_reach.py --top 10 --build build/release
    tools/header_reach.py src/base/run_state.h     # those headers only
    tools/header_reach.py --why src/base/run_state.h
                                                   # which headers bring it to how many units (by the include graph)
"""

import argparse
import collections
import pathlib
import re
import signal
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
SOURCE_FOLDERS = ("src", "tests", "tools", "bench", "fuzz")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def ninja(build, *tool):
    return subprocess.run(["ninja", "-C", str(build), "-t", *tool], check=True, capture_output=True, text=True).stdout


def read_deps(build):
    """Maps each unit (object file) of the default targets to the set of project headers that its recorded dependencies
    name. Units of targets outside `all`, such as the benchmarks, are left out, and so are records of units that are
    gone."""
    wanted = set(ninja(build, "inputs", "all").split())
    output = ninja(build, "deps")
    units = {}
    names = {}
    current = None
    for line in output.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            unit = line.split(": #deps")[0]
            current = units.setdefault(unit, set()) if unit in wanted else set()
            continue
        path = line.strip()
        if not path.endswith(".h") or path.startswith("/usr/"):
            continue
        if path not in names:
            names[path] = None
            resolved = (build / path).resolve()
            if resolved.is_relative_to(ROOT):
                name = resolved.relative_to(ROOT).as_posix()
                if name.startswith(SOURCE_FOLDERS):
                    names[path] = name
        if names[path]:
            current.add(names[path])
    return units


def reach(units):
    counts = collections.Counter()
    for headers in units.values():
        counts.update(headers)
    return counts


def include_graph():
    """Each project file's quoted includes, resolved as the build's include paths do (src/ first, then the root)."""
    graph = {}
    for folder in SOURCE_FOLDERS:
        for file in (ROOT / folder).rglob("*"):
            if file.suffix not in (".h", ".cpp"):
                continue
            includes = []
            for include in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
                for base in (ROOT / "src", ROOT, file.parent):
                    if (base / include).is_file():
                        includes.append((base / include).resolve().relative_to(ROOT).as_posix())
                        break
            graph[file.relative_to(ROOT).as_posix()] = includes
    return graph


def explain(header, units, graph):
    """For each header that includes `header` directly, the units that reach `header` through it."""
    direct = [name for name, includes in graph.items() if header in includes]
    through = collections.Counter()
    for headers in units.values():
        if header not in headers:
            continue
        for name in direct:
            if name in headers:
                through[name] += 1
    direct_headers = [name for name in direct if name.endswith(".h")]
    own = sum(1 for headers in units.values() if header in headers and not any(n in headers for n in direct_headers))
    print(f"{header}: {sum(1 for h in units.values() if header in h)} units; {own} of them through no header")
    for name, count in through.most_common():
        if name.endswith(".h"):
            print(f"  {count:5}  {name}")
    sources = sorted(name for name in direct if not name.endswith(".h"))
    print(f"  included directly by {len(sources)} sources and {len(direct) - len(sources)} headers")


def main():
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # for `| head`
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("headers", nargs="*", help="headers to count, as paths from the repository's root")
    parser.add_argument("--build", default=str(ROOT / "build" / "asan"))
    parser.add_argument("--top", type=int, default=20)
    parser.add_argument("--why", action="store_true", help="show which headers pass each one on")
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    units = read_deps(build)
    counts = reach(units)
    print(f"{len(units)} units in {build.name}")
    if args.why:
        graph = include_graph()
        for header in args.headers:
            explain(header, units, graph)
        return 0
    rows = [(header, counts[header]) for header in args.headers] if args.headers else counts.most_common(args.top)
    for header, count in rows:
        print(f"{count:5}  {header}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
