#!/usr/bin/env python3
"""seed.py DATA_DIR PATCH.json: merges PATCH into the saved player state of the
embedded back end (LiveOpsBackend/backend.db), which the next start takes as the
player's own. Objects merge key by key; anything else (lists included) replaces.
Used to start a scripted run from a profile a new player does not have.
A "device" object in PATCH merges into the device store instead, one key per
file of DeviceData/ ("device": {"UserData": {"_profile": {"Rewards": [...]}}}):
for what only the device keeps, such as the pending rewards."""
import json
import sqlite3
import sys


def merge(into, patch):
    for key, value in patch.items():
        if isinstance(value, dict) and isinstance(into.get(key), dict):
            merge(into[key], value)
        else:
            into[key] = value


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: seed.py DATA_DIR PATCH.json")
    data_dir, patch_file = sys.argv[1], sys.argv[2]
    with open(patch_file, encoding="utf-8") as f:
        patch = json.load(f)
    for key, part in patch.pop("device", {}).items():
        path = f"{data_dir}/DeviceData/{key}"
        with open(path, encoding="utf-8") as f:
            record = json.load(f)
        merge(record, part)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(record, f)
    db = sqlite3.connect(f"{data_dir}/LiveOpsBackend/backend.db")
    rows = db.execute("SELECT seq, state FROM players").fetchall()
    if len(rows) != 1:
        sys.exit(f"seed.py: expected one player in {data_dir}, found {len(rows)}")
    seq, state = rows[0]
    state = json.loads(state)
    merge(state, patch)
    db.execute("UPDATE players SET state = ? WHERE seq = ?", (json.dumps(state), seq))
    db.commit()
    db.close()


if __name__ == "__main__":
    main()
