"""A NEARP / MCGRP text reader as strict as the strictest public one.

It rejects what any of them rejects (but for a count of 0, which
lrpcity's exports write for "#Required E" and which one reader refuses; the
documentation says so): header keys other than the published
ones or out of order, a field separator other than tabs, a missing or
misplaced section, an empty line anywhere but after the header block and
after each section, counts that disagree with the sections, labels without
their one-letter prefix or out of sequence, self-loops, extra columns, and
two links between the same ordered pair of nodes.
"""

HEADER = ["Name", "Optimal value", "#Vehicles", "Capacity", "Depot Node", "#Nodes", "#Edges",
          "#Arcs", "#Required N", "#Required E", "#Required A"]
SECTIONS = [
    ("ReN.\tDEMAND\tS. COST", "N", 3),
    ("ReE.\tFrom N.\tTo N.\tT. COST\tDEMAND\tS. COST", "E", 6),
    ("EDGE\tFROM N.\tTO N.\tT. COST", "NrE", 4),
    ("ReA.\tFROM N.\tTO N.\tT. COST\tDEMAND\tS. COST", "A", 6),
    ("ARC\tFROM N.\tTO N.\tT. COST", "NrA", 4),
]


class NearpError(Exception):
    pass


def _number(text, where, integer):
    try:
        return int(text) if integer else float(text)
    except ValueError:
        raise NearpError(f"{where}: not a{'n integer' if integer else ' number'}: {text!r}")


def read_nearp(text, integer_costs=False):
    if "\r" in text:
        raise NearpError("carriage return in the file")
    lines = text.split("\n")
    if lines[-1] != "":
        raise NearpError("the last line has no line end")
    lines.pop()
    header = {}
    for k, key in enumerate(HEADER):
        line = lines[k] if k < len(lines) else ""
        label, sep, value = line.partition(":")
        if label != key or not sep or not value.startswith("\t") or value.strip("\t") != value.lstrip("\t"):
            raise NearpError(f"line {k + 1}: expected '{key}:' and tabs, got {line!r}")
        header[key] = value.lstrip("\t")
    counts = {key: _number(header[key], key, True) for key in HEADER[2:]}
    at = len(HEADER)
    if lines[at] != "":
        raise NearpError(f"line {at + 1}: expected one empty line after the header")
    at += 1
    sections = {}
    for title, prefix, columns in SECTIONS:
        if at >= len(lines) or lines[at] != title:
            raise NearpError(f"line {at + 1}: expected section {title!r}")
        at += 1
        rows = []
        while at < len(lines) and lines[at] != "":
            fields = lines[at].split("\t")
            where = f"line {at + 1}"
            if len(fields) != columns or any(f == "" or f != f.strip() for f in fields):
                raise NearpError(f"{where}: expected {columns} tab-separated fields: {lines[at]!r}")
            label = fields[0]
            if prefix == "N":
                if not label.startswith("N") or not label[1:].isdigit():
                    raise NearpError(f"{where}: bad label {label!r}")
                rows.append((int(label[1:]),) + tuple(_number(f, where, True) for f in fields[1:]))
            else:
                if label != f"{prefix}{len(rows) + 1}":
                    raise NearpError(f"{where}: expected label {prefix}{len(rows) + 1}, got {label!r}")
                u, v = _number(fields[1], where, True), _number(fields[2], where, True)
                cost = _number(fields[3], where, integer_costs)
                rest = tuple(_number(f, where, integer_costs) for f in fields[4:])
                rows.append((u, v, cost) + rest)
            at += 1
        if at >= len(lines):
            raise NearpError(f"section {title!r} is not followed by an empty line")
        at += 1  # the one empty line after the section
        sections[prefix] = rows
    if at != len(lines):
        raise NearpError(f"line {at + 1}: text or empty lines after the last section")

    nodes = counts["#Nodes"]
    links = sections["E"] + sections["NrE"] + sections["A"] + sections["NrA"]
    for u, v, *_ in links:
        if not (1 <= u <= nodes and 1 <= v <= nodes):
            raise NearpError(f"link {u}-{v}: node outside 1..{nodes}")
        if u == v:
            raise NearpError(f"self-loop at node {u}")
    pairs = [(u, v) for u, v, *_ in links]
    if len(set(pairs)) != len(pairs):
        raise NearpError("two links between the same ordered pair of nodes")
    expected = {
        "#Edges": len(sections["E"]) + len(sections["NrE"]),
        "#Arcs": len(sections["A"]) + len(sections["NrA"]),
        "#Required N": len(sections["N"]),
        "#Required E": len(sections["E"]),
        "#Required A": len(sections["A"]),
    }
    for key, value in expected.items():
        if counts[key] != value:
            raise NearpError(f"{key} is {counts[key]}, the sections hold {value}")
    if not 1 <= counts["Depot Node"] <= nodes:
        raise NearpError("depot node outside the nodes")
    return {"header": header, "counts": counts, "required_nodes": sections["N"],
            "required_edges": sections["E"], "edges": sections["NrE"],
            "required_arcs": sections["A"], "arcs": sections["NrA"]}
