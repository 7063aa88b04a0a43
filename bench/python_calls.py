#!/usr/bin/python3
"""Speed of the Python module's calls, CPU time per call (the best of five runs).

    /usr/bin/python3 bench/python_calls.py

Compare `generate` with the C++ call it makes, `rebuildInstance`
(build/bench/lrpcity_bench_core --benchmark_filter=Rebuild): the difference is
what Python adds per call (the tables handed to Python, the problem the
checker and solver read, the call itself).
"""

import timeit

import lrpcity

DEFAULT = (123456790, [10] * 8)
LARGEST = (123456833, [20, 20, 20, 20, 20, 10, 10, 10])


def per_call(statement, number, **names):
    times = timeit.repeat(statement, number=number, repeat=5, timer=timeit.time.process_time,
                          globals={**globals(), **names})
    return min(times) / number


def show(what, seconds):
    print(f"{what:<52} {seconds * 1e3:9.3f} ms")


def main():
    largest = lrpcity.generate(*LARGEST)
    show("generate, first city of the series (76 nodes)", per_call("lrpcity.generate(*DEFAULT)",
                                                                    2000))
    show("generate, largest city (441 nodes, 1240 arcs)", per_call("lrpcity.generate(*LARGEST)",
                                                                    500))
    show("largest: arcs as NumPy columns", per_call("largest.arcs", 500, largest=largest))
    show("largest: to_dict()", per_call("largest.to_dict()", 50, largest=largest))
    show("largest: to_networkx()", per_call("largest.to_networkx()", 10, largest=largest))


if __name__ == "__main__":
    main()
