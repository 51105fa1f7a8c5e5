#!/usr/bin/env python3
"""build_content.py SOURCE OUT: turns the content sources into the folder that the client reads.

An SVG becomes a PNG, with a ".border" file beside it when its root element has a data-border attribute. Everything
else is copied. Only what changed is made again, and what no longer has a source is removed.
"""

import concurrent.futures
import pathlib
import re
import shutil
import subprocess
import sys

SOUND_SCRIPT = pathlib.Path(__file__).with_name("make_sounds.py")
SYSTEM_FONTS = {"fonts/wqy-microhei.ttc": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}


def is_stale(source, target):
    return not target.exists() or target.stat().st_mtime < source.stat().st_mtime


def copy(source, target):
    if is_stale(source, target):
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, target)
    return [target]


def rasterise(source, target):
    image, border_file = target.with_suffix(".png"), target.with_suffix(".border")
    border = re.search(r'data-border="([^"]*)"', source.read_text(encoding="utf-8"))
    if is_stale(source, image):
        target.parent.mkdir(parents=True, exist_ok=True)
        if border:
            border_file.write_text(border.group(1))
        image.write_bytes(subprocess.run(["rsvg-convert", source], check=True, stdout=subprocess.PIPE).stdout)
    return [image, border_file] if border else [image]


def synthesise(folder):
    stamp = folder / ".made"
    if is_stale(SOUND_SCRIPT, stamp):
        for old in folder.glob("*.wav"):
            old.unlink()
        folder.mkdir(parents=True, exist_ok=True)
        subprocess.run([sys.executable, SOUND_SCRIPT, folder], check=True)
        stamp.touch()
    return [stamp, *folder.glob("*.wav")]


def main(source, out):
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        jobs = [pool.submit(synthesise, out / "sounds")] if SOUND_SCRIPT.exists() else []
        jobs += [pool.submit(copy, pathlib.Path(font), out / name) for name, font in SYSTEM_FONTS.items()]
        jobs += [
            pool.submit(rasterise if file.suffix == ".svg" else copy, file, out / file.relative_to(source))
            for file in source.rglob("*")
            if file.is_file()
        ]
        made = {file for job in jobs for file in job.result()}
    for file in out.rglob("*"):
        if file.is_file() and file not in made:
            file.unlink()


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
