#!/usr/bin/env python3
"""Checks the view templates in content/ui/.

Every template parses and has the shape the engine reads, ships inactive,
names only known component types, sprites that exist under content/art/
(.svg or .png) and nodes that exist; every node a view binds (listed in
<Template>.bindings.json beside the template) exists with the component the
view expects. Prints one line per problem and exits 1 when there is any.
"""

import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
UI = os.path.join(ROOT, "content", "ui")
ART = os.path.join(ROOT, "content", "art")
TYPES_FILE = os.path.join(UI, "component-types.json")

SPRITE_FIELDS = ("sprite", "pressedSprite", "disabledSprite")
NODE_FIELDS = ("target", "checkmark", "fillRect", "handleRect", "content", "viewport")
RECT_FIELDS = ("anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "offsetMin", "offsetMax", "scale")
NODE_KEYS = {"name", "active", "rect", "transform", "components", "children"}
# A child that places another template carries only these.
PLACED_KEYS = {"name", "template", "active", "rect", "transform"}


def is_pair(value):
    return isinstance(value, list) and len(value) == 2 and all(
        isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)


class Checker:
    def __init__(self):
        self.problems = []
        self.types = set()

    def problem(self, where, what):
        self.problems.append(f"{where}: {what}")

    def load_json(self, path):
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError) as e:
            self.problem(os.path.relpath(path, ROOT), f"cannot be read as JSON ({e})")
            return None

    def sprite_exists(self, key):
        return any(os.path.isfile(os.path.join(ART, key + ext)) for ext in (".svg", ".png"))

    def check_node(self, where, node, path, nodes):
        """Checks one node and its subtree; fills nodes with path -> component types."""
        if not isinstance(node, dict):
            self.problem(where, f"node under \"{path}\" is not an object")
            return
        name = node.get("name")
        if not isinstance(name, str) or not name:
            self.problem(where, f"a node under \"{path}\" has no name")
            name = "?"
        here = f"{path}/{name}" if path else name
        if "template" in node:
            key = node["template"]
            if not isinstance(key, str) or not os.path.isfile(os.path.join(ROOT, "content", "ui", f"{key}.json")):
                self.problem(where, f"node \"{here}\": places template {key!r}, which is not content/ui/<key>.json")
            for field in node:
                if field not in PLACED_KEYS:
                    self.problem(where, f"node \"{here}\": \"{field}\" cannot sit beside \"template\"")
            nodes[here] = {"types": [], "node": {}}
            return
        for key in node:
            if key not in NODE_KEYS:
                self.problem(where, f"node \"{here}\": unknown field \"{key}\"")
        if "active" in node and not isinstance(node["active"], bool):
            self.problem(where, f"node \"{here}\": \"active\" is not true or false")
        rect = node.get("rect")
        if rect is not None:
            if not isinstance(rect, dict):
                self.problem(where, f"node \"{here}\": \"rect\" is not an object")
            else:
                for key, value in rect.items():
                    if key == "rotation":
                        if not isinstance(value, (int, float)):
                            self.problem(where, f"node \"{here}\": rect \"rotation\" is not a number")
                    elif key not in RECT_FIELDS:
                        self.problem(where, f"node \"{here}\": unknown rect field \"{key}\"")
                    elif not is_pair(value):
                        self.problem(where, f"node \"{here}\": rect \"{key}\" is not [x, y]")
        types = []
        components = node.get("components", [])
        if not isinstance(components, list):
            self.problem(where, f"node \"{here}\": \"components\" is not a list")
            components = []
        for component in components:
            ctype = component.get("type") if isinstance(component, dict) else None
            if not isinstance(ctype, str):
                self.problem(where, f"node \"{here}\": a component has no type")
                continue
            if ctype not in self.types:
                self.problem(where, f"node \"{here}\": unknown component type \"{ctype}\"")
            types.append(ctype)
            for field in SPRITE_FIELDS:
                key = component.get(field)
                if isinstance(key, str) and key and not self.sprite_exists(key):
                    self.problem(where, f"node \"{here}\": {ctype} names sprite \"{key}\", "
                                        f"which is not content/art/{key}.svg or .png")
            color = component.get("color")
            if color is not None and not (isinstance(color, str) and len(color) in (7, 9) and color.startswith("#")):
                self.problem(where, f"node \"{here}\": {ctype} colour {color!r} is not #RRGGBB or #RRGGBBAA")
        nodes[here] = {"types": types, "node": node}
        children = node.get("children", [])
        if not isinstance(children, list):
            self.problem(where, f"node \"{here}\": \"children\" is not a list")
            return
        seen = set()
        for child in children:
            child_name = child.get("name") if isinstance(child, dict) else None
            if child_name in seen:
                self.problem(where, f"node \"{here}\": two children are named \"{child_name}\"; paths must be unique")
            seen.add(child_name)
            self.check_node(where, child, here, nodes)

    def check_references(self, where, root_name, nodes):
        for here, entry in nodes.items():
            for component in entry["node"].get("components", []):
                if not isinstance(component, dict):
                    continue
                for field in NODE_FIELDS:
                    ref = component.get(field)
                    if not isinstance(ref, str):
                        continue
                    target = root_name + ref if ref.startswith("/") else f"{here}/{ref}"
                    if target not in nodes:
                        self.problem(where, f"node \"{here}\": {component.get('type')} \"{field}\" names "
                                            f"\"{ref}\", which does not exist")

    def check_bindings(self, file, root_name, nodes):
        where = os.path.relpath(file, ROOT)
        doc = self.load_json(file)
        if doc is None:
            return
        bound = doc.get("nodes") if isinstance(doc, dict) else None
        if not isinstance(bound, dict):
            self.problem(where, "has no \"nodes\" object of path -> component type")
            return
        view = doc.get("view", "?")
        for path, ctype in bound.items():
            full = f"{root_name}/{path}" if path else root_name
            entry = nodes.get(full)
            if entry is None:
                self.problem(where, f"{view} binds node \"{path}\", which the template does not have")
            elif ctype and ctype not in entry["types"]:
                self.problem(where, f"{view} binds node \"{path}\" as {ctype}, which it does not carry")

    def run(self):
        types_doc = self.load_json(TYPES_FILE)
        if isinstance(types_doc, dict) and isinstance(types_doc.get("types"), list):
            self.types = set(types_doc["types"])
        else:
            self.problem(os.path.relpath(TYPES_FILE, ROOT), "has no \"types\" list")
        if not os.path.isdir(UI):
            print("content/ui/ does not exist")
            return 1
        count = 0
        for entry in sorted(os.listdir(UI)):
            if not entry.endswith(".json") or entry.endswith(".bindings.json") or entry == "component-types.json":
                continue
            file = os.path.join(UI, entry)
            where = os.path.relpath(file, ROOT)
            doc = self.load_json(file)
            if doc is None:
                continue
            count += 1
            stem = entry[:-len(".json")]
            if not isinstance(doc, dict):
                self.problem(where, "is not a JSON object")
                continue
            if doc.get("active", True) is not False:
                self.problem(where, "the root must ship inactive (\"active\": false)")
            nodes = {}
            self.check_node(where, doc, "", nodes)
            root_name = doc.get("name", "?")
            self.check_references(where, root_name, nodes)
            bindings = os.path.join(UI, stem + ".bindings.json")
            if os.path.isfile(bindings):
                self.check_bindings(bindings, root_name, nodes)
        for entry in sorted(os.listdir(UI)):
            if entry.endswith(".bindings.json") and not os.path.isfile(os.path.join(UI, entry[:-len(".bindings.json")] + ".json")):
                self.problem(os.path.join("content", "ui", entry), "has no template beside it")
        for line in self.problems:
            print(line)
        if self.problems:
            print(f"{len(self.problems)} problem(s) in the view templates")
            return 1
        print(f"{count} view template(s) checked")
        return 0


if __name__ == "__main__":
    sys.exit(Checker().run())
