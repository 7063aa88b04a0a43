"""Solutions, routes, reports and costs are values: equal by value, pickled, returned by workers."""

import multiprocessing
import pickle

import pytest

import lrpcity
from conftest import DEFAULT_CITY, ONE_WAY_FREE_CITY


def solve_and_check(city_and_seed):
    city, seed = city_and_seed
    plan = lrpcity.solve(city, iterations=4, seed=seed)
    report = lrpcity.evaluate(city, plan)
    return plan, report, report.cost, plan.routes[0], plan.record


@pytest.fixture(scope="module")
def results():
    city = lrpcity.generate(*ONE_WAY_FREE_CITY)
    return city, solve_and_check((city, 3))


def test_workers_return_what_the_parent_computes(results):
    city, here = results
    with multiprocessing.Pool(2) as pool:
        [there, other] = pool.map(solve_and_check, [(city, 3), (city, 4)])
    # The clocks in the record differ between runs: the plan, report, cost and route do not.
    assert there[0].routes == here[0].routes and there[1:4] == here[1:4]
    assert there[4].to_dict()["result"] == here[4].to_dict()["result"]
    assert other[4].seed == 4


def test_pickled_values_come_back_equal_and_whole(results):
    city, (plan, report, cost, route, record) = results
    for value in (plan, report, cost, route, record):
        back = pickle.loads(pickle.dumps(value))
        assert back == value and type(back) is type(value)
    back = pickle.loads(pickle.dumps(report))
    assert back.text == report.text and back.to_dict() == report.to_dict()
    assert [f.text for f in back.findings] == [f.text for f in report.findings]
    back = pickle.loads(pickle.dumps(plan))
    assert back.record.to_dict() == plan.record.to_dict()
    assert [r.served_sides for r in back] == [r.served_sides for r in plan]


def test_equality_is_by_value_down_to_one_node():
    city = lrpcity.generate(DEFAULT_CITY[0])
    plan = lrpcity.solve(city, iterations=3)
    nodes = [list(route.nodes) for route in plan]
    same = lrpcity.Solution([lrpcity.Route(r.nodes, depot=r.depot, served_nodes=r.served_nodes,
                                           served_sides=r.served_sides) for r in plan])
    # A solution built from the same routes lacks the record: it is another value.
    assert same != plan and same.routes == plan.routes
    assert lrpcity.Solution(nodes) == lrpcity.Solution(nodes)
    changed = [list(n) for n in nodes]
    changed[-1][1:1] = [changed[-1][1]]
    assert lrpcity.Solution(changed) != lrpcity.Solution(nodes)
    assert lrpcity.Route([1, 2, 1], depot=1) != lrpcity.Route([1, 2, 1], depot=2)
    assert lrpcity.Route([1, 2, 1], served_nodes=[]) != lrpcity.Route([1, 2, 1])
    assert lrpcity.evaluate(city, plan) == lrpcity.evaluate(city, same)
    assert lrpcity.evaluate(city, plan) != lrpcity.evaluate(city, plan.routes[:-1])
    assert lrpcity.evaluate(city, plan).cost == lrpcity.evaluate(city, same).cost
    assert lrpcity.evaluate(city, plan) != "a report"
    # Mutable values are not hashable.
    with pytest.raises(TypeError):
        hash(plan)


def test_a_solution_iterates_over_its_routes():
    plan = lrpcity.solve(lrpcity.generate(DEFAULT_CITY[0]), iterations=3)
    assert list(plan) == plan.routes and len(list(plan)) == len(plan)
    depots = {route.depot for route in plan}
    assert depots == set(plan.record.open_depots)
