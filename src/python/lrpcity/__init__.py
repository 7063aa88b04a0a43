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
from .reference import ReferenceLibrary, reference  # noqa: F401


def _to_networkx(self):
    """The instance as a networkx.MultiDiGraph, exactly as the GraphML export holds it.

    Node keys are the node numbers; each arc is one edge from its `from` node to
    its `to` node. The graph, node and edge attributes are those of
    `lrpcity-cli export --to graphml`, each attribute as one type: bool, int or
    float where every value spells one, text otherwise (the file itself stores
    them all as text, for OSMnx).
    """
    import networkx

    graph = networkx.parse_graphml(self._graphml_text(), node_type=int, force_multigraph=True)
    # The reader's own empty defaults; the export declares none.
    for key in ("node_default", "edge_default"):
        if graph.graph.get(key) == {}:
            del graph.graph[key]
    _type_attributes([graph.graph])
    _type_attributes([data for _, data in graph.nodes(data=True)])
    _type_attributes([data for _, _, data in graph.edges(data=True)])
    return graph


def _type_attributes(records):
    """Converts each attribute of `records` to the narrowest type all its values spell."""
    keys = {key for record in records for key in record}
    for key in keys:
        texts = [record[key] for record in records if key in record]
        convert = next((c for c in (_flag, int, float) if _spells_all(c, texts)), None)
        if convert is not None:
            for record in records:
                if key in record:
                    record[key] = convert(record[key])


def _flag(text):
    if text not in ("True", "False"):
        raise ValueError(text)
    return text == "True"


def _spells_all(convert, texts):
    try:
        for text in texts:
            convert(text)
    except (ValueError, TypeError):
        return False
    return True


# A method of Instance, written here because it drives networkx.
setattr(Instance, "to_networkx", _to_networkx)
