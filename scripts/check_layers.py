#!/usr/bin/env python3
"""Fails when a folder includes a layer above its own.

The build refuses such an include in every file a layer compiles (each layer's include path holds only
the layers below it), but a header that only a higher layer compiles slips through there; this check
reads every source and header. Usage: check_layers.py [REPOSITORY_ROOT]
"""
import pathlib
import re
import sys

# Each folder with the folders its files may include (its own always), first match wins. The order is
# the layers' order in CMakeLists.txt, top to bottom.
ENGINE = ["engine/core", "engine/scene", "engine/anim", "engine/io", "engine/audio", "engine/net",
          "engine/platform", "engine/headless"]
SERVICES = ["services"] + ENGINE
ADS = ["SDKScripts"] + SERVICES
CROSSPROM = ["AdController"] + SERVICES
GAME = ["Scripts"] + ADS
SCENES = ["Scenes", "AdController"] + GAME
RUNNER = ["app/runner"] + SCENES
RULES = [
    ("app/runner", RUNNER),
    ("app", ["app", "engine/sdl", "engine/fonts"] + RUNNER),
    ("Scenes", SCENES),
    ("Scripts/model", ["Scripts/model"]),
    ("Scripts", GAME),
    ("AdController", CROSSPROM),
    ("SDKScripts", ADS),
    ("services", SERVICES),
    ("engine/sdl", ["engine/sdl", "engine/fonts"] + ENGINE),
    ("engine/fonts", ["engine/fonts"]),
    ("engine", ENGINE),
]
# Only includes that name one of these top folders are layer includes; others are relative to the file
# or come from a system or third-party path.
TOP_FOLDERS = {"app", "Scenes", "Scripts", "AdController", "SDKScripts", "services", "engine"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def under(path, folder):
    return path == folder or path.startswith(folder + "/")


def allowed_for(rel):
    for folder, allowed in RULES:
        if under(rel, folder):
            return folder, allowed
    return None, None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = []
    paths = sorted(p for top in TOP_FOLDERS for p in (root / top).rglob("*"))
    for path in paths:
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        folder, allowed = allowed_for(rel)
        if folder is None:
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m or m.group(1).split("/")[0] not in TOP_FOLDERS:
                continue
            target = m.group(1)
            if not any(under(target, a) for a in allowed):
                faults.append(f"{rel}:{number}: {folder} may not include {target}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) of a layer above; see the layers in CMakeLists.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
