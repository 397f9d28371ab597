#!/usr/bin/env python3
"""Checks the animator content: every controller in content/anim parses, and every state,
transition and condition names a clip, state or parameter that exists. Exit 1 on a fault."""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content" / "anim"
PARAMETER_TYPES = {"trigger", "bool", "float", "int"}
MODES = {"if", "true", "ifNot", "false", "greater", "less", "equals", "notEqual"}
VECTORS = {"position", "localPosition", "anchoredPosition", "scale", "rotation", "sizeDelta"}
INTERPOLATIONS = {"", "linear", "smooth", "hermite", "constant"}


def load(path, faults):
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        faults.append(f"{path.relative_to(ROOT)}: {e}")
        return None


def check_clip(where, clip, faults):
    if not isinstance(clip, dict) or not clip.get("name"):
        faults.append(f"{where}: a clip without a name")
        return None
    name = clip["name"]
    for track in clip.get("tracks", []):
        prop = track.get("property", "")
        label = f"{where}: clip {name!r} track {track.get('path', '')}.{prop}"
        keys = track.get("keys", [])
        if not prop or not keys:
            faults.append(f"{label}: needs a property and keys")
            continue
        if track.get("interpolation", "") not in INTERPOLATIONS:
            faults.append(f"{label}: unknown interpolation {track['interpolation']!r}")
        for key in keys:
            value = key.get("value", key.get("v"))
            if prop == "sprite":
                ok = isinstance(value, str)
            elif prop == "active":
                ok = isinstance(value, bool)
            elif prop == "color":
                ok = isinstance(value, list) and len(value) == 4
            elif prop in VECTORS:
                ok = isinstance(value, list) and len(value) in (2, 3)
            else:
                ok = isinstance(value, (int, float)) and not isinstance(value, bool)
            if not ok:
                faults.append(f"{label}: key value {value!r} does not fit the property")
    for event in clip.get("events", []):
        if not event.get("name"):
            faults.append(f"{where}: clip {name!r} has an event without a name")
    return name


def check_controller(path, doc, faults):
    where = str(path.relative_to(ROOT))
    params = {}
    for p in doc.get("parameters", []):
        if p.get("type") not in PARAMETER_TYPES or not p.get("name"):
            faults.append(f"{where}: parameter {p!r} needs a name and a type of {sorted(PARAMETER_TYPES)}")
            continue
        if p["name"] in params:
            faults.append(f"{where}: parameter {p['name']!r} is declared twice")
        params[p["name"]] = p["type"]
    clips = set()
    for entry in doc.get("clips", []):
        if isinstance(entry, str):
            clip_path = ROOT / f"{entry}.json"
            if not clip_path.is_file():
                faults.append(f"{where}: names a missing clip file {entry!r}")
                continue
            entry = load(clip_path, faults)
            if entry is None:
                continue
        name = check_clip(where, entry, faults)
        if name is None:
            continue
        if name in clips:
            faults.append(f"{where}: clip {name!r} is defined twice")
        clips.add(name)
    layers = doc.get("layers", [])
    if not layers:
        faults.append(f"{where}: no layers")
    for layer in layers:
        lname = layer.get("name", "")
        states = layer.get("states", [])
        names = [s.get("name", "") for s in states]
        if not states:
            faults.append(f"{where}: layer {lname!r} has no states")
        if len(set(names)) != len(names):
            faults.append(f"{where}: layer {lname!r} has two states of one name")
        default = layer.get("default")
        if default is not None and default not in names:
            faults.append(f"{where}: layer {lname!r} names a missing default state {default!r}")
        transitions = [(s.get("name", ""), t) for s in states for t in s.get("transitions", [])]
        transitions += [("Any State", t) for t in layer.get("anyState", [])]
        for state in states:
            clip = state.get("clip")
            if clip and clip not in clips:
                faults.append(f"{where}: state {state.get('name')!r} names a missing clip {clip!r}")
            for key in ("speedParameter", "offsetParameter"):
                param = state.get(key)
                if param is not None and params.get(param) != "float":
                    faults.append(f"{where}: state {state.get('name')!r} {key} {param!r} is not a float parameter")
        for source, t in transitions:
            label = f"{where}: transition {source!r} -> {t.get('to')!r}"
            if t.get("to") not in names:
                faults.append(f"{label}: no such state")
            conditions = t.get("conditions", [])
            if not conditions and not t.get("hasExitTime", False):
                faults.append(f"{label}: neither conditions nor an exit time")
            for c in conditions:
                if c.get("parameter") not in params:
                    faults.append(f"{label}: condition on a missing parameter {c.get('parameter')!r}")
                if c.get("mode", "if") not in MODES:
                    faults.append(f"{label}: unknown mode {c.get('mode')!r}")


def main():
    faults = []
    controllers = 0
    for path in sorted(ROOT.rglob("*.json")):
        doc = load(path, faults)
        if doc is None:
            continue
        if not isinstance(doc, dict):
            faults.append(f"{path.relative_to(ROOT)}: not an object")
        elif doc.get("kind") == "clip":
            check_clip(str(path.relative_to(ROOT)), doc, faults)
        else:
            controllers += 1
            check_controller(path, doc, faults)
    for f in faults:
        print(f, file=sys.stderr)
    print(f"check_anim: {controllers} controllers, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
