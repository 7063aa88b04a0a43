"""The reference library lrpcity-ref: frozen instances with best-known plans and bounds.

    import lrpcity
    library = lrpcity.reference()              # or lrpcity.reference(quick=True)
    for name in library.names:
        city = library.instance(name)          # rebuilt from its seed and sliders
        best = library.best_known[name]        # the table's row, figures as numbers
        report = lrpcity.evaluate(city, library.plan_path(name))

The instances are rebuilt in memory from the frozen manifest's seeds and
sliders (the same cities `reference/build.sh` writes and `verify` checks);
the best-known table and the plans are those installed with this version.
"""

from __future__ import annotations

import json
import os
from dataclasses import dataclass
import collections.abc as _abc
from typing import Dict, List

from ._lrpcity import Instance, generate, read_best_known

_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference_data")

@dataclass(frozen=True)
class ReferenceLibrary:
    """One version of the library: its instances' names, seeds and sliders, and its table."""

    name: str
    names: List[str]
    seeds: Dict[str, int]
    sliders: Dict[str, List[int]]
    sha256: Dict[str, str]
    best_known: Dict[str, Dict[str, object]]

    def instance(self, name: str) -> Instance:
        """The instance `name` ("default-s1.dat"), rebuilt from its seed and sliders."""
        if name not in self.seeds:
            from ._lrpcity import Error

            raise Error(f"{name}: not an instance of {self.name} (expected one of "
                        f"{', '.join(self.names[:3])}, ...)")
        return generate(self.seeds[name], self.sliders[name])

    def plan_path(self, name: str, form: str = "txt") -> str:
        """The stored best-known plan of `name` as a file ("txt" or "json")."""
        stem = name[:-4] if name.endswith(".dat") else name
        return os.path.join(_DATA, "plans", f"{stem}.{form}")

    def __iter__(self) -> _abc.Iterator[str]:
        return iter(self.names)

    def __len__(self) -> int:
        return len(self.names)


def _table() -> Dict[str, Dict[str, object]]:
    path = os.path.join(_DATA, "best-known.csv")
    if not os.path.exists(path):
        return {}
    # The command line's own reader: the same checks, the same figures.
    return {row["instance"]: row for row in read_best_known(path)}


def reference(quick: bool = False) -> ReferenceLibrary:
    """The library lrpcity-ref (61 instances) or, with quick=True, its 12-instance subset."""
    subset = "quick" if quick else "library"
    with open(os.path.join(_DATA, subset, "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    rows = manifest["instances"]
    names = [row["file"] for row in rows]
    table = _table()
    return ReferenceLibrary(
        name="lrpcity-ref" + (" (quick subset)" if quick else ""),
        names=names,
        seeds={row["file"]: int(row["seed"]) for row in rows},
        sliders={row["file"]: [int(p) for p in row["sliders"]] for row in rows},
        sha256={row["file"]: row["sha256"] for row in rows},
        best_known={name: table[name] for name in names if name in table},
    )
