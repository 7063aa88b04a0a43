#!/usr/bin/env python3
"""Read an lrpcity instance file and its JSON export, with the standard library only.

    python3 examples/read_instance.py city.dat            # summary of the instance file
    python3 examples/read_instance.py city.dat city.json  # ... and check that both agree

Both readers return the same shape, so a script can start from either:

    {"seed": int, "nodes": {number: (x, y, successors)},
     "arcs": {number: (from, to, length, travel_time)},
     "tasks": {node: (quantity, service_time)},
     "depots": {number: (node, capacity, opening_cost)},
     "vehicle": (capacity, range, cost)}

The instance file prints reals with 2 decimals; the JSON export holds them
exactly. To compare, the JSON reals are rounded as the instance file rounds
them (the exact value of the double, halves away from zero). Exit status: 0
when the files agree, 1 when they do not, 2 on a malformed file.
"""

import json
import re
import sys
from decimal import ROUND_HALF_UP, Decimal

NODE = re.compile(r"Node = *(\d+) , X = *(-?\d+) , Y = *(-?\d+) , SUCC = (.*) \* $")
ARC = re.compile(
    r"Arc = *(\d+) ,  From = *(\d+) ,  To = *(\d+) ,  Longueur = *(\S+) , Duree = *(\S+) \* $")
TASK = re.compile(r"Noeud = *(\d+) ,  Rank = *(\d+) ,  Qty = *(\d+) ,  Duree = *(\S+) \*  $")
DEPOT = re.compile(r"Hubs = *(\d+) , Capacity = (\d+) ,  Cost = (\d+) , Rank = (\d+) \* $")
TRUCK = re.compile(r"Truck,  Capacity = *(\d+) ,  Range = (\d+) , cost = (\d+) \* $")


class Malformed(Exception):
    pass


def read_instance_file(path):
    """The instance file's body. Lines end with CR LF; y grows downward."""
    with open(path, encoding="latin-1", newline="") as f:
        lines = f.read().split("\r\n")
    instance = {"seed": int(lines[0].split()[0]), "nodes": {}, "arcs": {}, "tasks": {},
                "depots": {}, "vehicle": None}
    for number, line in enumerate(lines[1:], start=2):
        if m := NODE.match(line):
            successors = tuple(int(s) for s in m[4].split(" , "))
            instance["nodes"][int(m[1])] = (int(m[2]), int(m[3]), successors)
        elif m := ARC.match(line):
            instance["arcs"][int(m[1])] = (int(m[2]), int(m[3]), m[4], m[5])
        elif m := TASK.match(line):
            # "Noeud" numbers the task lines; "Rank" is the node.
            instance["tasks"][int(m[2])] = (int(m[3]), m[4])
        elif m := DEPOT.match(line):
            # "Rank" is the node the depot stands on.
            instance["depots"][int(m[1])] = (int(m[4]), int(m[2]), int(m[3]))
        elif m := TRUCK.match(line):
            instance["vehicle"] = (int(m[1]), int(m[2]), int(m[3]))
        elif line.startswith(("Node = ", "Arc = ", "Noeud = ", "Hubs = ", "Truck,")):
            raise Malformed(f"{path}:{number}: cannot read {line!r}")
    if instance["vehicle"] is None:
        raise Malformed(f"{path}: no truck line (a file holding only the seed has no body)")
    return instance


def two_decimals(value):
    """The instance file's text for a real: exact value, halves away from zero."""
    return str(Decimal(value).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP))


def read_json_export(path, decimals=two_decimals):
    """The JSON export, its reals passed through `decimals` (use float to keep them exact)."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    successors = {n["number"]: [] for n in doc["nodes"]}
    for a in doc["arcs"]:
        successors[a["from"]].append(a["to"])
    return {
        "seed": doc["seed"],
        "nodes": {n["number"]: (n["x"], n["y"], tuple(sorted(successors[n["number"]])))
                  for n in doc["nodes"]},
        "arcs": {a["number"]: (a["from"], a["to"], decimals(a["length"]),
                               decimals(a["travel_time"])) for a in doc["arcs"]},
        "tasks": {n["number"]: (n["quantity"], decimals(n["service_time"]))
                  for n in doc["nodes"] if n["quantity"] != 0},
        "depots": {d["number"]: (d["node"], d["capacity"], d["opening_cost"])
                   for d in doc["depots"]},
        "vehicle": (doc["vehicle"]["capacity"], doc["vehicle"]["range"], doc["vehicle"]["cost"]),
    }


def differences(a, b):
    """Lines naming what differs between two instances read above."""
    found = []
    for key in ("seed", "vehicle"):
        if a[key] != b[key]:
            found.append(f"{key}: {a[key]} != {b[key]}")
    for key in ("nodes", "arcs", "tasks", "depots"):
        if a[key].keys() != b[key].keys():
            found.append(f"{key}: numbers differ ({len(a[key])} and {len(b[key])})")
            continue
        for number in sorted(a[key]):
            if a[key][number] != b[key][number]:
                found.append(f"{key} {number}: {a[key][number]} != {b[key][number]}")
    return found


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        instance = read_instance_file(argv[1])
        print(f"{argv[1]}: seed {instance['seed']}, {len(instance['nodes'])} nodes, "
              f"{len(instance['arcs'])} arcs, {len(instance['tasks'])} task nodes, "
              f"{len(instance['depots'])} depots")
        if len(argv) == 2:
            return 0
        found = differences(instance, read_json_export(argv[2]))
    except (OSError, ValueError, KeyError, Malformed) as error:
        print(f"read_instance.py: {error}", file=sys.stderr)
        return 2
    for line in found[:20]:
        print(line, file=sys.stderr)
    print(f"{argv[2]}: {'agrees' if not found else 'DIFFERS'}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
