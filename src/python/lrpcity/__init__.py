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

from __future__ import annotations

import os as _os
import typing as _t

from . import _lrpcity
from ._lrpcity import __version__ as __version__
from ._lrpcity import version_text as version_text
from ._lrpcity import (  # noqa: F401
    ArgumentError as ArgumentError,
    Cost as Cost,
    DepotFigures as DepotFigures,
    DepotLimitError as DepotLimitError,
    Error as Error,
    Finding as Finding,
    FatalError as FatalError,
    InputOutputError as InputOutputError,
    Instance as Instance,
    InstanceBodyError as InstanceBodyError,
    IntegerOverflowError as IntegerOverflowError,
    NumberFormatError as NumberFormatError,
    RangeError as RangeError,
    Report as Report,
    Results as Results,
    Route as Route,
    RouteFigures as RouteFigures,
    RunRecord as RunRecord,
    SharedTaskNode as SharedTaskNode,
    Solution as Solution,
    SolveError as SolveError,
    ThreadError as ThreadError,
)

if _t.TYPE_CHECKING:
    import networkx as _networkx

from .reference import ReferenceLibrary as ReferenceLibrary  # noqa: E402
from .html_view import View as View  # noqa: E402
from .html_view import _instance_html  # noqa: E402
from .html_view import view as view  # noqa: E402
from .reference import reference as reference  # noqa: E402

__all__ = [
    "ReferenceLibrary", "View", "reference", "view",
    "ArgumentError", "Cost", "DepotFigures", "DepotLimitError", "Error", "FatalError", "Finding",
    "InputOutputError", "Instance", "InstanceBodyError", "IntegerOverflowError",
    "NumberFormatError", "RangeError", "Report", "Results", "Route", "RouteFigures", "RunRecord",
    "SharedTaskNode", "Solution", "SolveError", "ThreadError", "__version__", "evaluate",
    "evaluate_set", "gap_percent", "generate", "list_set", "read", "read_best_known", "read_results",
    "render", "solve",
    "solve_set", "version_text",
]

# What the functions take, as the stubs name them.
PathLike = _t.Union[str, bytes, _os.PathLike[str], _os.PathLike[bytes]]
RouteLike = _t.Union[Route, _t.Sequence[int]]
SolutionLike = _t.Union[PathLike, Solution, _t.Sequence[RouteLike]]

_Function = _t.TypeVar("_Function", bound=_t.Callable[..., _t.Any])


def _documented_by(compiled: _t.Any) -> _t.Callable[[_Function], _Function]:
    """Gives a typed wrapper the compiled function's text, without pybind11's signature line."""

    def give(wrapper: _Function) -> _Function:
        text = compiled.__doc__ or ""
        first, _, rest = text.partition("\n")
        wrapper.__doc__ = rest.strip() if first.startswith(compiled.__name__ + "(") else text
        return wrapper

    return give


# The functions, typed, so that inspect.signature() and editors see their
# arguments; each hands its arguments as they are to the compiled module,
# which checks them and refuses a bad one by name (ArgumentError).

@_documented_by(_lrpcity.generate)
def generate(seed: int, sliders: _t.Optional[_t.Sequence[int]] = None) -> Instance:
    return _lrpcity.generate(seed, sliders)


@_documented_by(_lrpcity.read)
def read(path: PathLike, sliders: _t.Optional[_t.Sequence[int]] = None, *,
         body_check: bool = True, format: _t.Optional[str] = None) -> Instance:
    return _lrpcity.read(path, sliders, body_check=body_check, format=format)


@_documented_by(_lrpcity.evaluate)
def evaluate(instance: Instance, solution: SolutionLike) -> Report:
    return _lrpcity.evaluate(instance, solution)


@_documented_by(_lrpcity.gap_percent)
def gap_percent(cost: float, reference: float) -> float:
    return _lrpcity.gap_percent(cost, reference)


@_documented_by(_lrpcity.solve)
def solve(instance: Instance, *, time_limit: _t.Optional[float] = None,
          cpu_time_limit: _t.Optional[float] = None, iterations: _t.Optional[int] = None,
          seed: int = 1, depots: _t.Optional[_t.Iterable[int]] = None,
          params: _t.Optional[_t.Dict[str, float]] = None,
          bound_cache: _t.Union[None, _t.Literal[False], str, _os.PathLike[str]] = None
          ) -> Solution:
    return _lrpcity.solve(instance, time_limit=time_limit, cpu_time_limit=cpu_time_limit,
                          iterations=iterations, seed=seed, depots=depots, params=params,
                          bound_cache=bound_cache)


@_documented_by(_lrpcity.list_set)
def list_set(folder: PathLike,
             sliders: _t.Optional[_t.Sequence[int]] = None) -> _t.List[_t.Dict[str, _t.Any]]:
    return _lrpcity.list_set(folder, sliders)


@_documented_by(_lrpcity.solve_set)
def solve_set(folder: PathLike, output: PathLike, *, time_limit: _t.Optional[float] = None,
              cpu_time_limit: _t.Optional[float] = None, iterations: _t.Optional[int] = None,
              seed: int = 1, depots: _t.Optional[_t.Iterable[int]] = None,
              params: _t.Optional[_t.Dict[str, float]] = None, jobs: int = 1, redo: bool = False,
              sliders: _t.Optional[_t.Sequence[int]] = None, body_check: bool = True) -> Results:
    return _lrpcity.solve_set(folder, output, time_limit=time_limit,
                              cpu_time_limit=cpu_time_limit, iterations=iterations, seed=seed,
                              depots=depots, params=params, jobs=jobs, redo=redo,
                              sliders=sliders, body_check=body_check)


@_documented_by(_lrpcity.evaluate_set)
def evaluate_set(folder: PathLike, solutions: PathLike, *, jobs: int = 1,
                 sliders: _t.Optional[_t.Sequence[int]] = None, body_check: bool = True) -> Results:
    return _lrpcity.evaluate_set(folder, solutions, jobs=jobs, sliders=sliders,
                                 body_check=body_check)


@_documented_by(_lrpcity.read_results)
def read_results(path: PathLike) -> Results:
    return _lrpcity.read_results(path)


@_documented_by(_lrpcity.read_best_known)
def read_best_known(path: PathLike) -> _t.List[_t.Dict[str, _t.Any]]:
    return _lrpcity.read_best_known(path)


if hasattr(_lrpcity, "render"):
    @_documented_by(_lrpcity.render)
    def render(instance: Instance, solution: _t.Optional[SolutionLike] = None, *, path: PathLike,
               sectors: _t.Optional[PathLike] = None, style: str = "paper",
               width_cm: _t.Optional[float] = None, dpi: _t.Optional[int] = None,
               labels: _t.Optional[str] = None, title: _t.Optional[str] = None,
               data: _t.Optional[bool] = None, zoom: _t.Union[float, str, None] = None,
               node_radius: _t.Optional[int] = None) -> str:
        return _lrpcity.render(instance, solution, path=path, sectors=sectors, style=style,
                               width_cm=width_cm, dpi=dpi, labels=labels, title=title, data=data,
                               zoom=zoom, node_radius=node_radius)


def _to_networkx(self: Instance) -> "_networkx.MultiDiGraph":
    """The instance as a networkx.MultiDiGraph holding what the GraphML export holds.

    Node keys are the node numbers; each arc is one edge from its `from` node to
    its `to` node (parallel edges keyed from 0, as OSMnx keys them). The graph,
    node and edge attributes are those of `lrpcity-cli export --to graphml`, each
    of one type whatever the instance: x, y, length, travel_time and
    service_time floats; seed, street_count, grid_x, grid_y, quantity and arc
    ints; required, oneway and reversed bools; depots and sliders text ("3 5",
    "10,10,..."), crs and name text. Built from the tables, not from the
    GraphML text.
    """
    import networkx

    graph_data, nodes, edges = self._graph_parts()
    graph = networkx.MultiDiGraph()
    graph.graph.update(graph_data)
    graph.add_nodes_from(nodes)
    graph.add_edges_from(edges)
    return graph


def _write_instance(self: Instance, path: PathLike) -> None:
    _instance_write(self, path)


def _write_solution(self: Solution, path: PathLike, form: _t.Optional[str] = None) -> None:
    _solution_write(self, path, form)


_instance_write = Instance.write
_solution_write = Solution.write
_write_instance.__doc__ = (_instance_write.__doc__ or "").partition("\n")[2].strip()
_write_solution.__doc__ = (_solution_write.__doc__ or "").partition("\n")[2].strip()
# Methods written here: typed for inspect.signature, or driving networkx.
setattr(Instance, "to_networkx", _to_networkx)
setattr(Instance, "write", _write_instance)
setattr(Solution, "write", _write_solution)
# Jupyter shows an instance as its interactive view.
setattr(Instance, "_repr_html_", _instance_html)

