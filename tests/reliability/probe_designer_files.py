#!/usr/bin/env python3
"""Mutates the designer files and starts the game on each variant through --assets, as a hostile
designer would. Every run must end cleanly: a variant outside its schema is refused with exit 1 and
a line naming the file and the field's JSON pointer; one inside it plays or is refused as clearly.

    tests/reliability/probe_designer_files.py BINARY [--count N] [--jobs J] [--seed S]

Prints a table: runs, crashes, hangs, unclear messages, out-of-schema values accepted."""
import argparse, concurrent.futures, copy, json, os, random, re, shutil, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
SCHEMAS = {"config/board.json": "board", "config/economy.json": "economy", "config/difficulty.json": "difficulty",
           "config/levels.json": "levels", "config/templates.json": "templates", "config/services.json": "services"}
for f in os.listdir(os.path.join(ASSETS, "anim")):
    if f.endswith(".json"):
        SCHEMAS["anim/" + f] = "animator"
for f in os.listdir(os.path.join(ASSETS, "music")):
    if f.endswith(".json"):
        SCHEMAS["music/" + f] = "music"
SCHEMAS["story/story.json"] = "story"
for f in os.listdir(os.path.join(ASSETS, "config")):
    if f.endswith(".json") and "config/" + f not in SCHEMAS:
        SCHEMAS["config/" + f] = None  # no schema known to this probe: syntax mutations only

# --- a small validator for the keywords the schemas use ------------------------------------
def deref(root, s):
    for _ in range(8):
        if isinstance(s, dict) and "$ref" in s:
            node = root
            for part in s["$ref"][2:].split("/"):
                node = node[part]
            s = node
    return s

def is_type(v, t):
    if isinstance(t, list):
        return any(is_type(v, x) for x in t)
    return {"integer": isinstance(v, int) and not isinstance(v, bool),
            "number": isinstance(v, (int, float)) and not isinstance(v, bool),
            "string": isinstance(v, str), "boolean": isinstance(v, bool), "array": isinstance(v, list),
            "object": isinstance(v, dict), "null": v is None}[t]

def valid(root, s, v):
    s = deref(root, s)
    if not isinstance(s, dict):
        return True
    if "anyOf" in s and not any(valid(root, x, v) for x in s["anyOf"]):
        return False
    if "enum" in s and v not in s["enum"]:
        return False
    if "type" in s and not is_type(v, s["type"]):
        return False
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        if v != v or v in (float("inf"), float("-inf")):
            return False
        if "minimum" in s and v < s["minimum"]: return False
        if "maximum" in s and v > s["maximum"]: return False
        if "exclusiveMinimum" in s and v <= s["exclusiveMinimum"]: return False
        if "exclusiveMaximum" in s and v >= s["exclusiveMaximum"]: return False
        if isinstance(v, int) and not -2**63 <= v < 2**64: return False
    if isinstance(v, str):
        if len(v) > s.get("maxLength", 1 << 30) or len(v) < s.get("minLength", 0): return False
        if "pattern" in s and not re.search(s["pattern"], v): return False
    if isinstance(v, list):
        if len(v) < s.get("minItems", 0) or len(v) > s.get("maxItems", 1 << 30): return False
        items = s.get("items")
        for i, x in enumerate(v):
            sub = items[i] if isinstance(items, list) and i < len(items) else (items if isinstance(items, dict) else None)
            if sub is not None and not valid(root, sub, x): return False
    if isinstance(v, dict):
        props = s.get("properties", {})
        for k in s.get("required", []):
            if k not in v: return False
        for k, x in v.items():
            if k in props:
                if not valid(root, props[k], x): return False
            elif s.get("additionalProperties", True) is False:
                return False
    return True

# --- mutations ------------------------------------------------------------------------------
HOSTILE = [1e400, -1e400, 4294967306, 2147483647, -2147483649, -1, 0, 0.5, 3.5e38, 100000, "x", "", None,
           True, [], {}, [1, 2, 3], "#12345", "#ZZZZZZ", 1.5, "\u00ff" * 300]

def paths(v, at=()):
    yield at
    if isinstance(v, dict):
        for k, x in v.items():
            yield from paths(x, at + (k,))
    elif isinstance(v, list):
        for i, x in enumerate(v):
            yield from paths(x, at + (i,))

def get(v, at):
    for p in at: v = v[p]
    return v

def setat(v, at, x):
    get(v, at[:-1])[at[-1]] = x

def dump(doc):
    # 1e400 must reach the file as written, not as "Infinity".
    return json.dumps(doc, indent=1).replace("Infinity", "1e400")

def mutate(rng, text, doc):
    """Returns (new text, description)."""
    kind = rng.random()
    if kind < 0.06:  # syntax
        cut = rng.randrange(len(text))
        choice = rng.choice(["truncate", "garbage", "nest", "bom"])
        if choice == "truncate": return text[:cut], "truncated at %d" % cut
        if choice == "garbage": return text[:cut] + "\x00\xff{]" + text[cut:], "garbage at %d" % cut
        if choice == "nest": return text.replace("{", '{"deep": ' + "[" * 5000 + "]" * 5000 + ",", 1), "deep nesting"
        return "\ufeff" + text, "byte-order mark"
    d = copy.deepcopy(doc)
    all_paths = [p for p in paths(d) if p and p[0] not in ("_comment", "$schema")]
    at = rng.choice(all_paths)
    target = get(d, at)
    op = rng.random()
    if op < 0.55:
        if isinstance(target, (int, float)) and not isinstance(target, bool) and rng.random() < 0.4:
            x = rng.choice([target * rng.choice([-1, 0, 2, 10, 1000, 1e6]), target + 1, target - 1])
            if isinstance(target, int) and not isinstance(x, float): x = int(x)
        else:
            x = rng.choice(HOSTILE)
        setat(d, at, x)
        desc = "%s = %r" % ("/".join(map(str, at)), x if not isinstance(x, str) or len(x) < 20 else x[:20] + "...")
    elif op < 0.7 and isinstance(get(d, at[:-1]), dict):
        del get(d, at[:-1])[at[-1]]
        desc = "delete %s" % "/".join(map(str, at))
    elif op < 0.8:
        parent = get(d, at[:-1]) if isinstance(get(d, at[:-1]), dict) else d
        parent["zzUnknown"] = 1
        desc = "unknown field beside %s" % "/".join(map(str, at))
    else:
        lists = [p for p in all_paths if isinstance(get(d, p), list)]
        if not lists: return dump(d), "no change"
        lp = rng.choice(lists)
        lst = get(d, lp)
        how = rng.choice(["append", "drop", "empty", "double"])
        if how == "append" and lst: lst.append(copy.deepcopy(lst[-1]))
        elif how == "drop" and lst: lst.pop(rng.randrange(len(lst)))
        elif how == "empty": lst.clear()
        elif how == "double": lst.extend(copy.deepcopy(lst))
        desc = "%s %s" % (how, "/".join(map(str, lp)))
    return dump(d), desc

def run_one(args):
    binary, index, rel, text, desc, out_of_schema = args
    work = tempfile.mkdtemp(prefix="volleyra-probe-")
    try:
        shutil.copytree(ASSETS, work + "/assets")
        with open(work + "/assets/" + rel, "w", encoding="utf-8", errors="surrogatepass") as f:
            f.write(text)
        try:
            p = subprocess.run([binary, "--headless", "--bot", "--seed", str(index), "--frames", "600",
                                "--assets", work + "/assets", "--data-dir", work + "/data"],
                               capture_output=True, timeout=30)
        except subprocess.TimeoutExpired:
            return index, rel, desc, "hang", ""
        err = p.stderr.decode("utf-8", "replace")
        if p.returncode < 0:
            return index, rel, desc, "crash", err[-300:]
        name = os.path.basename(rel)
        first = [l for l in err.splitlines() if l.startswith("volleyra: ")]
        if p.returncode == 0:
            return index, rel, desc, "accepted-out-of-schema" if out_of_schema else "played", ""
        line = first[0] if first else err
        clear = (name in line) and (": /" in line or "is not valid JSON" in line or "bytes; a designer file" in line
                                   or "must" in line or "needs" in line or "has " in line)
        return index, rel, desc, "refused" if clear else "unclear", line[:300]
    finally:
        shutil.rmtree(work, ignore_errors=True)

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--count", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1223)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    schemas = {n: json.load(open(os.path.join(ASSETS, "schema", n + ".schema.json"))) for n in set(SCHEMAS.values()) if n}
    files = sorted(SCHEMAS)
    work = []
    for i in range(a.count):
        rel = files[i % len(files)]
        text = open(os.path.join(ASSETS, rel), encoding="utf-8").read()
        doc = json.loads(text)
        new, desc = mutate(rng, text, doc)
        s = SCHEMAS[rel]
        try:
            parsed = json.loads(new.lstrip("\ufeff"))  # a byte-order mark is harmless
            out = s is not None and not valid(schemas[s], schemas[s], parsed)
            if "1e400" in new or "deep" in desc: out = True
        except Exception:
            out = True  # not JSON at all
        work.append((a.binary, i, rel, new, desc, out))
    counts = {}
    bad = []
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for index, rel, desc, outcome, detail in pool.map(run_one, work):
            counts[outcome] = counts.get(outcome, 0) + 1
            if outcome in ("crash", "hang", "unclear", "accepted-out-of-schema"):
                bad.append((outcome, rel, desc, detail))
    print("runs %d: %s" % (a.count, ", ".join("%s %d" % kv for kv in sorted(counts.items()))))
    for b in bad[:40]:
        print("  %s: %s: %s\n      %s" % b)
    return 1 if bad else 0

if __name__ == "__main__":
    sys.exit(main())
