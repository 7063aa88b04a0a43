"""The interactive view in a notebook: an instance shows itself as the page
render() writes, inside an iframe, and view() draws a plan on its city."""

import html

import pytest

import lrpcity


def test_an_instance_shows_itself_as_its_page(tmp_path):
    city = lrpcity.generate(123456790)
    shown = city._repr_html_()
    assert shown.startswith('<iframe srcdoc="') and shown.endswith("</iframe>")
    page = html.unescape(shown[len('<iframe srcdoc="'):shown.index('" style=')])
    path = tmp_path / "city.html"
    lrpcity.render(city, path=str(path))
    assert page == path.read_text(encoding="utf-8")


def test_view_draws_a_plan_on_its_city(tmp_path):
    city = lrpcity.generate(123456790)
    plan = lrpcity.solve(city, iterations=2)
    view = lrpcity.view(city, plan, title="Seed 123456790")
    page = view.html()
    assert "Seed 123456790" in page
    view.write(str(tmp_path / "plan.html"))
    assert (tmp_path / "plan.html").read_text(encoding="utf-8") == page
    # The page goes into the frame's attribute escaped: no quote ends it early.
    shown = view._repr_html_()
    inside = shown[len('<iframe srcdoc="'):shown.index('" style=')]
    assert '"' not in inside and html.unescape(inside) == page


def test_the_frame_takes_the_height_the_docs_show():
    city = lrpcity.generate(123456790)
    assert "height:400px" in lrpcity.view(city, height=400)._repr_html_()
    for height in (0, -1, True, 2.5, 2**63, float("nan"), "400"):
        with pytest.raises(lrpcity.ArgumentError, match="height: expected a whole number"):
            lrpcity.view(city, height=height)
