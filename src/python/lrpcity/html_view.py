"""The interactive HTML view of an instance and its plan, for notebooks.

    import lrpcity
    city = lrpcity.generate(123456790)
    lrpcity.view(city, lrpcity.solve(city, iterations=50))   # shown by Jupyter
    city                                                     # the instance alone

The page is the one `lrpcity-cli render --format html` writes (pan and zoom,
hover a street side or a node, click a route), shown in an iframe: notebooks
do not run scripts placed directly in an output, and the frame keeps the
page's styles and names apart from the notebook's.
"""

from __future__ import annotations

import html as _html
import os
import tempfile
from typing import Optional, Union

from ._lrpcity import ArgumentError, Instance, Solution

_FRAME = '<iframe srcdoc="{page}" style="width:100%;height:{height}px;border:0"></iframe>'
# A frame taller than any screen is a typing slip.
_MAX_HEIGHT = 20000


def _height(value: object) -> int:
    if isinstance(value, int) and not isinstance(value, bool) and 1 <= value <= _MAX_HEIGHT:
        return value
    raise ArgumentError(f"height: expected a whole number of pixels from 1 to {_MAX_HEIGHT}, "
                        f"got {str(value)[:40]!r}")


class View:
    """An instance (and a plan) as a self-contained HTML page."""

    def __init__(self, instance: Instance, solution: Optional[Solution] = None, *,
                 title: Optional[str] = None, height: int = 640) -> None:
        self.instance = instance
        self.solution = solution
        self.title = title
        self.height = _height(height)

    def html(self) -> str:
        """The page's text, as `render(..., path="x.html")` writes it."""
        from . import render

        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "view.html")
            render(self.instance, self.solution, path=path, title=self.title)
            with open(path, encoding="utf-8") as f:
                return f.read()

    def write(self, path: Union[str, "os.PathLike[str]"]) -> None:
        """Writes the page to `path` (which should end in .html)."""
        from . import render

        render(self.instance, self.solution, path=path, title=self.title)

    def _repr_html_(self) -> str:
        return _FRAME.format(page=_html.escape(self.html(), quote=True), height=self.height)


def view(instance: Instance, solution: Optional[Solution] = None, *,
         title: Optional[str] = None, height: int = 640) -> View:
    """The interactive view of `instance` with `solution`, in a frame `height`
    pixels tall; Jupyter shows it as it is."""
    return View(instance, solution, title=title, height=height)


def _instance_html(self: Instance) -> str:
    return View(self)._repr_html_()
