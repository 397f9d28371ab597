#!/usr/bin/env python3
"""Sanity check of the tuning files. Run by hand after every change:

    python3 content/config/check.py

Checks that every file parses, every record's "$type" is its key, keys read by
level cover levels 1..LEVELS, keys read by exact level cover 1..EXACT_LEVELS,
shop and tutorial records are well formed, and that every level's formations
fit its field: the game's own randomised placement (20 attempts of 15 tries per
formation, no touching formations, not even at a corner) is replayed many times
per level and must succeed in the randomised stage every time.
"""
import json, math, os, random, sys

HERE = os.path.dirname(os.path.abspath(__file__))
LIVE, LOCAL = os.path.join(HERE, "live"), os.path.join(HERE, "local")
LEVELS, EXACT_LEVELS, TRIALS = 20, 100, 300
MIN_FIRST_ATTEMPT = 0.8

KEYS = {  # key: (version, read by level)
    "EndGameButtonsColors": (1, True), "WinRewardsConfig": (1, True), "winstarspercentsge": (1, True),
    "local_push_notification_config": (1, False), "NewPlayerData": (3, True), "BoostersConfig": (1, False),
    "SimpleLevelUpRewardsConfig": (2, True), "TutorialConfig": (2, False), "BoardConfig": (1, True),
    "BarProgression": (1, True), "AppFeaturesConfigs": (1, False), "BattleFieldLayout": (2, False),
    "ShopHeaderConfig": (1, True), "SheepConfig": (2, True), "LobbyHeaderConfig": (1, True),
    "ShopContentConfigV2": (3, False), "ShopSectionConfigV2": (1, False), "GameConfigConfigsV1": (1, True),
    "BotEvaluationConfig": (1, False), "botLevel": (1, False), "EasyBotInitialPhaseConfig": (1, False),
}
LEVEL_MEMBER = {"WinRewardsConfig": "BarNumber", "winstarspercentsge": "BarNumber", "BoardConfig": "BarNumber",
                "BarProgression": "BarNumber", "SimpleLevelUpRewardsConfig": "BarNumber"}
REWARD_TYPES = ["Coins", "BoosterSlot", "FlockIncreaseBy", "FieldIncreaseBy", "BoosterTrimmerStrike",
                "BoosterBladeRunner", "BoosterMowMentum", "Sheep"]  # Stars cannot be granted by a config reward
UNLOCK = ["UnlockBoosterSlot", "GiftBooster", "IncreaseFieldAndFlock", "GiftCoins", "Other"]
COLORS = ["orange", "blue", "green", "purple", "red"]
NOTIFY = ["FlockRefilled", "DailyReward", "UserNotPlayed", "TestNotification"]

errors = []
def err(msg): errors.append(msg)

def load(path):
    try:
        with open(path) as f:
            return json.load(f)
    except Exception as e:  # noqa: BLE001 - report every broken file, not just the first
        err(f"{os.path.relpath(path, HERE)}: does not parse: {e}")
        return None

def record_for_level(records, level):
    return records[min(level, len(records)) - 1]

# ---- placement, as the game does it ------------------------------------------
def build_layout(records, level):
    run = [r for r in records if r["level"] == level]
    if not run:
        return None
    g = [[rec[f"row{r+1}"] for rec in run] for r in range(9)]
    cells = [(r, c) for r in range(9) for c in range(len(run)) if g[r][c] > 0]
    if not cells:
        return None
    top, bottom = min(r for r, _ in cells), max(r for r, _ in cells)
    left, right = min(c for _, c in cells), max(c for _, c in cells)
    h, w = bottom - top + 1, right - left + 1
    if w > h:
        return [[g[top + y][left + x] for y in range(h)] for x in range(w)]
    return [[g[top + x][left + y] for y in range(w)] for x in range(h)]

def prepare_formations(board):
    f, s, m, c = board["FormationsAmount"], board["SheepAmount"], board["MaxSheepPerFormation"], board["MaxSingleSheep"]
    out, big = [], False
    for i in range(f):
        n = f - i
        if s <= 0:
            continue
        if not big and s - (n - 1) > m:
            out.append(m); s -= m; big = True
        elif c <= 0:
            k = s // n; out.append(k); s -= k
        else:
            out.append(1); s -= 1; c -= 1
    return out

FREE, TAKED, BORDER = 1, 2, 4
def randomised_placement(layout, sizes, rng):
    """Attempt number (1..20) on which every formation was placed, 0 when all 20 failed."""
    rows, cols = len(layout), len(layout[0])
    for attempt in range(1, 21):
        status = {(x, y): (FREE if layout[x][y] not in (-1, 0, 2, 3) else 0) for x in range(rows) for y in range(cols)}
        placed = 0
        for k in sizes:
            vertical = rng.randrange(2) == 1
            cells = [(i, 0) if vertical else (0, i) for i in range(k)]
            ok = False
            for _try in range(15):
                free = [p for p, s in status.items() if s == FREE]
                if not free or k >= len(free):
                    break
                sx, sy = free[rng.randrange(len(free))]
                targets, neigh, good = [], [], True
                for dx, dy in cells:
                    t = (sx + dx, sy + dy)
                    if t not in status:
                        good = False; break
                    ns = [(t[0] + a, t[1] + b) for a in (-1, 0, 1) for b in (-1, 0, 1) if (a, b) != (0, 0)
                          and (t[0] + a, t[1] + b) in status]
                    if any(status[n] == TAKED for n in ns):
                        good = False; break
                    if status[t] != FREE:
                        for n in neigh:
                            if status[n] == BORDER:
                                status[n] = FREE
                        good = False; break
                    targets.append(t); neigh += ns
                if good:
                    for n in neigh:
                        if status[n] == FREE:
                            status[n] = BORDER
                    for t in targets:
                        status[t] = TAKED
                    ok = True
                    break
            if not ok:
                break
            placed += 1
        if placed == len(sizes):
            return attempt
    return 0

# ---- checks ------------------------------------------------------------------
def main():
    live = {}
    names = sorted(os.listdir(LIVE))
    for key, (version, _) in KEYS.items():
        if key + ".json" not in names:
            err(f"live/{key}.json is missing")
    for name in names:
        doc = load(os.path.join(LIVE, name))
        if doc is None:
            continue
        key = name[:-5]
        if key not in KEYS:
            err(f"live/{name}: {key} is not a configuration key"); continue
        if doc.get("key") != key or doc.get("version") != KEYS[key][0] or not doc.get("configuration_name"):
            err(f"live/{name}: key, version or configuration_name wrong")
        recs = doc.get("records") or []
        if not recs:
            err(f"live/{name}: no records")
        for i, r in enumerate(recs):
            if r.get("$type") != key:
                err(f"live/{name}: record {i} has $type {r.get('$type')!r}")
        live[key] = recs
        if key in LEVEL_MEMBER:
            for i, r in enumerate(recs):
                if r[LEVEL_MEMBER[key]] != i + 1:
                    err(f"live/{name}: record {i + 1} is written for level {r[LEVEL_MEMBER[key]]}")
            if len(recs) < LEVELS:
                err(f"live/{name}: only {len(recs)} of {LEVELS} levels")
    for name in sorted(os.listdir(LOCAL)):
        load(os.path.join(LOCAL, name))
    if errors:
        return

    # exact-level keys
    bots = live["botLevel"]
    for lv in range(1, EXACT_LEVELS + 1):
        b = next((r for r in bots if r["BarNumber"] == lv), None)
        if b is None:
            err(f"botLevel: no record for level {lv}")
        elif not (0 <= b["EasyBotLimit"] <= b["MediumBotLimit"] <= b["HardBotLimit"] <= 1.0):
            err(f"botLevel: limits out of order at level {lv}")
    lay = live["BattleFieldLayout"]
    if [r["level"] for r in lay] != sorted(r["level"] for r in lay):
        err("BattleFieldLayout: records are not in level order")
    for lv in range(1, EXACT_LEVELS + 1):
        if not any(r["BarNumber"] >= lv for r in live["BoostersConfig"]):
            err(f"BoostersConfig: no band covers level {lv}")
    for r in live["BoostersConfig"]:
        if min(r["TrimmerStriker_Cap"], r["BladeRunner_Cap"], r["Mowmentum_Cap"]) < 1:
            err(f"BoostersConfig: a cap below 1 in band {r['BarNumber']}")
    keys = [(r["difficultyId"], r["moveType"]) for r in live["BotEvaluationConfig"]]
    for d in ("Easy", "Medium", "Hard"):
        for m in ("regular", "boosted"):
            if keys.count((d, m)) != 1:
                err(f"BotEvaluationConfig: ({d}, {m}) appears {keys.count((d, m))} times")
    for r in live["BotEvaluationConfig"]:
        for i in (1, 2, 3):
            if r[f"minTime{i}"] > r[f"maxTime{i}"]:
                err(f"BotEvaluationConfig: range {i} of {r['difficultyId']}/{r['moveType']} has min above max")
    ranges = sorted((r["minRange"], r["maxRange"]) for r in live["EasyBotInitialPhaseConfig"])
    if len(set(ranges)) != len(ranges):
        err("EasyBotInitialPhaseConfig: duplicate range")

    # level-up rewards, colours, notifications, tutorial
    for r in live["SimpleLevelUpRewardsConfig"]:
        if r["Type"].lower() not in [u.lower() for u in UNLOCK]:
            err(f"SimpleLevelUpRewardsConfig: level {r['BarNumber']} has type {r['Type']!r}")
        for k in ("Id", "Id2"):
            if r[k] not in ("", "-") and r[k].lower() not in [t.lower() for t in REWARD_TYPES]:
                err(f"SimpleLevelUpRewardsConfig: level {r['BarNumber']} has reward {r[k]!r}")
    for r in live["EndGameButtonsColors"]:
        for k, v in r.items():
            if k != "$type" and v not in COLORS:
                err(f"EndGameButtonsColors: {k} = {v!r} is not a colour")
    for r in live["local_push_notification_config"]:
        if r["NotificationType"] not in NOTIFY:
            err(f"local_push_notification_config: unknown type {r['NotificationType']!r}")
    ids = sorted(r["StepId"] for r in live["TutorialConfig"])
    if ids != list(range(15)):
        err(f"TutorialConfig: step ids are {ids}, expected 0..14")
    for r in live["TutorialConfig"]:
        if r["MentorId"] >= 0 and not r["MentorText"]:
            err(f"TutorialConfig: step {r['StepId']} shows a mentor without text")

    # shop
    sections = {r["Id"] for r in live["ShopSectionConfigV2"]}
    item_ids, products = set(), set()
    for r in live["ShopContentConfigV2"]:
        where = f"ShopContentConfigV2: item {r['Id']}"
        if r["Id"] in item_ids:
            err(f"{where}: duplicate id")
        item_ids.add(r["Id"])
        if r["SectionId"] not in sections:
            err(f"{where}: section {r['SectionId']} does not exist")
        if r["PriceType"] not in ("None", "Dollar", "Coins", "Ads", "Free"):
            err(f"{where}: price type {r['PriceType']!r}")
        if r["PriceType"] == "Ads":
            err(f"{where}: ad-priced items can never be bought")
        if (r["PriceType"] == "Dollar") != (r["ProductId"] != "-"):
            err(f"{where}: only real-money items carry a product id")
        if r["ProductId"] != "-":
            if r["ProductId"] in products:
                err(f"{where}: duplicate product id")
            products.add(r["ProductId"])
        if r["AvailabilityPerDay"] == 0 or r["Availability"] == 0:
            err(f"{where}: availability 0 (use -1 for unlimited)")
        valid = [r[f"Reward{i}Type"] for i in (1, 2, 3) if r[f"Reward{i}Type"] not in ("", "-")]
        if not valid:
            err(f"{where}: no reward")
        for t in valid:
            if t not in REWARD_TYPES:
                err(f"{where}: reward type {t!r}")
    if 0 not in sections:
        err("ShopSectionConfigV2: no special-offer section (id 0)")

    # fields and formations
    rng = random.Random(20240611)
    boards, bars = live["BoardConfig"], live["BarProgression"]
    flock = load(os.path.join(LOCAL, "NewPlayerDataSettings.json"))["MaxFlockSize"]
    flock_by_level = {}
    for lv in range(1, LEVELS + 1):
        flock_by_level[lv] = flock
        up = record_for_level(live["SimpleLevelUpRewardsConfig"], lv)
        for k, a in (("Id", "Amount"), ("Id2", "Amount2")):
            if up[k] == "FlockIncreaseBy":
                flock += up[a]
    print(f"{'lvl':>3} {'field':>6} {'tiles':>5} {'obst':>4} {'sheep':>5} {'formations':<24} density  placed   first try")
    for lv in range(1, EXACT_LEVELS + 1):
        layout = build_layout(lay, lv)
        if layout is None:
            err(f"BattleFieldLayout: no field for level {lv}"); continue
        board = record_for_level(boards, lv)
        sizes = prepare_formations(board)
        if sum(sizes) != board["SheepAmount"]:
            err(f"BoardConfig: level {lv} makes formations {sizes} for {board['SheepAmount']} sheep")
        free = sum(c == 1 for row in layout for c in row)
        blocked = sum(c in (2, 3) for row in layout for c in row)
        if lv <= LEVELS:
            runs = [randomised_placement(layout, sizes, rng) for _ in range(TRIALS)]
            ok, first = sum(r > 0 for r in runs), sum(r == 1 for r in runs)
            if ok != TRIALS:
                err(f"level {lv}: formations {sizes} placed in only {ok} of {TRIALS} randomised runs")
            # room to spare: most shuffles must succeed at once, not after many retries
            if first < MIN_FIRST_ATTEMPT * TRIALS:
                err(f"level {lv}: only {first} of {TRIALS} shuffles fit on the first attempt; the field is too tight")
            if board["SheepAmount"] > flock_by_level[lv]:
                err(f"level {lv}: a match costs {board['SheepAmount']} sheep, the flock holds {flock_by_level[lv]}")
            print(f"{lv:>3} {len(layout):>2}x{len(layout[0]):<3} {free:>5} {blocked:>4} {sum(sizes):>5} "
                  f"{str(sizes):<24} {sum(sizes) / free:>6.2f}  {ok}/{TRIALS}  {100 * first // TRIALS:>3}%")
        elif layout != build_layout(lay, LEVELS):
            err(f"BattleFieldLayout: level {lv} differs from the last designed field")

if __name__ == "__main__":
    main()
    for e in errors:
        print("ERROR:", e)
    print("OK" if not errors else f"{len(errors)} problem(s)")
    sys.exit(1 if errors else 0)
