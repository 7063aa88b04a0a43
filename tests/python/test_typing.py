"""The type hints (.pyi) describe the module as it is."""

import ast
import inspect
import re
import subprocess
import sys
from pathlib import Path

import lrpcity

HERE = Path(__file__).resolve().parent
STUB = Path(lrpcity.__file__).with_name("_lrpcity.pyi")


def test_stubs_name_what_the_module_has():
    run = subprocess.run(
        [sys.executable, "-m", "mypy.stubtest", "lrpcity",
         "--mypy-config-file", str(HERE / "mypy.ini"),
         "--allowlist", str(HERE / "stubtest_allowlist.txt")],
        capture_output=True, text=True, check=False)
    assert run.returncode == 0, run.stdout + run.stderr


def stub_parameters(function):
    """Parameter names of a stub function, '*' before keyword-only ones; self left out."""
    args = function.args
    names = [a.arg for a in args.posonlyargs + args.args if a.arg != "self"]
    return names + (["*"] + [a.arg for a in args.kwonlyargs] if args.kwonlyargs else [])


def runtime_parameters(bound):
    """The same from the signature pybind11 writes on the first line of the docstring."""
    signature = bound.__doc__.splitlines()[0]
    inside = signature[signature.index("(") + 1:signature.rindex(") ->")]
    names = [re.match(r"\s*(\*|\w+)", part)[1] for part in inside.split(",") if part.strip()]
    return [n for n in names if n != "self"]


def stub_functions():
    """(objects at run time, stub function) for every function and method of the stub.

    A module function is both the compiled one and the package's typed wrapper."""
    tree = ast.parse(STUB.read_text())
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            yield [getattr(lrpcity._lrpcity, node.name), getattr(lrpcity, node.name)], node
        elif isinstance(node, ast.ClassDef):
            cls = getattr(lrpcity, node.name)
            for item in node.body:
                decorated = [getattr(d, "id", "") for d in getattr(item, "decorator_list", [])]
                if isinstance(item, ast.FunctionDef) and "property" not in decorated:
                    yield [inspect.getattr_static(cls, item.name)], item


def with_star(bound):
    """Names as stub_parameters() gives them, '*' before keyword-only ones."""
    if not inspect.isfunction(bound):
        return runtime_parameters(bound)
    names, starred = [], False
    for name, parameter in inspect.signature(bound).parameters.items():
        if name == "self":
            continue
        if parameter.kind == parameter.KEYWORD_ONLY and not starred:
            names.append("*")
            starred = True
        names.append(name)
    return names


def test_stub_signatures_are_the_modules():
    checked = 0
    for objects, stub in stub_functions():
        if stub.name.startswith("__") and stub.name != "__init__":
            continue
        for bound in objects:
            assert stub_parameters(stub) == with_star(bound), stub.name
            checked += 1
    assert checked > 0
