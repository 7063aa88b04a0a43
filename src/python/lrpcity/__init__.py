"""lrpcity: synthetic square-block cities for location-routing research.

    import lrpcity
    city = lrpcity.generate(123456790)                 # or lrpcity.read("city.dat")
    plan = lrpcity.solve(city, iterations=200)
    report = lrpcity.evaluate(city, plan)
    print(report.cost.total, report.feasible)
    plan.write("plan.txt")

Everything is computed by the same C++ libraries as `lrpcity-cli`; errors are
raised as lrpcity.Error subclasses carrying the command line's messages.
"""

from ._lrpcity import *  # noqa: F401,F403
from ._lrpcity import Instance, __version__, version_text  # noqa: F401


def _to_networkx(self):
    """The instance as a networkx.MultiDiGraph, exactly as the GraphML export holds it.

    Node keys are the node numbers; each arc is one edge from its `from` node to
    its `to` node. The graph, node and edge attributes are those of
    `lrpcity-cli export --to graphml`, with numbers as int or float and flags as
    bool (the file itself stores them as text, for OSMnx).
    """
    import networkx

    graph = networkx.parse_graphml(self._graphml_text(), node_type=int, force_multigraph=True)
    # The reader's own empty defaults; the export declares none.
    for key in ("node_default", "edge_default"):
        if graph.graph.get(key) == {}:
            del graph.graph[key]
    for data in [graph.graph, *(d for _, d in graph.nodes(data=True)),
                 *(d for _, _, d in graph.edges(data=True))]:
        for key, value in data.items():
            data[key] = _typed(value)
    return graph


def _typed(value):
    """A GraphML text value as the number or flag it spells; other text as it is."""
    if not isinstance(value, str):
        return value
    if value in ("True", "False"):
        return value == "True"
    for kind in (int, float):
        try:
            return kind(value)
        except ValueError:
            pass
    return value


Instance.to_networkx = _to_networkx
