"""The HTML view in a real browser: headless Chromium driven by Selenium.

The largest city with its 44 routes is written by `render -o x.html`, a
folder of views with its index page by `render --format html`, and a small
classic benchmark file's view; the pages are
loaded from disk with the network cut off. Figures the page must show are
read from the instance file itself, not from the page.

Usage: html_view_test.py BUILD_DIR SOURCE_DIR. Exit 77 (skipped) when
Chromium, its driver or Selenium is missing.
"""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SKIP = 77
LARGEST_SLIDERS = "20,20,20,20,20,10,10,10"
CHROME_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--window-size=1400,900"]


def skip(why):
    print("SKIPPED: " + why)
    sys.exit(SKIP)


def browser_or_skip(profile):
    chromium = shutil.which("chromium")
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    if not chromium:
        skip("no chromium (apt-get install chromium chromium-driver python3-selenium)")
    if not os.path.exists(driver):
        skip("no chromedriver (apt-get install chromium-driver)")
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        skip("no selenium (apt-get install python3-selenium)")
    options = webdriver.ChromeOptions()
    for flag in CHROME_FLAGS + ["--user-data-dir=" + profile]:
        options.add_argument(flag)
    options.binary_location = chromium
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(driver), options=options)


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"{command} exited {done.returncode}: {done.stderr}")
    return done.stdout


def png_pixels(png):
    """The RGB(A) rows of an 8-bit, non-interlaced PNG, as Chromium writes its screenshots."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    step = 4 if colour == 6 else 3
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, step, rows


def check_screenshot(png, failures):
    width, height, step, rows = png_pixels(png)
    colours, inked = set(), 0
    for row in rows[::4]:
        for x in range(0, width * step, 4 * step):
            pixel = row[x:x + 3]
            colours.add(pixel)
            inked += pixel != b"\xff\xff\xff"
    sampled = len(rows[::4]) * len(range(0, width * step, 4 * step))
    if len(colours) < 20 or inked < sampled * 0.1:
        failures.append(f"the screenshot looks blank: {len(colours)} colours, {inked} of "
                        f"{sampled} sampled pixels not white")


def console_errors(driver):
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def count(driver, selector):
    return driver.execute_script("return document.querySelectorAll(arguments[0]).length", selector)


def load(driver, path):
    driver.get("file://" + os.path.abspath(path))
    ready = driver.execute_script("return document.body.getAttribute('data-ready')")
    return ready == "yes"


def check_largest(driver, build, source, work, failures):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By

    cli = os.path.join(build, "lrpcity-cli")
    city = os.path.join(source, "docs", "figures", "largest.dat")
    plan = os.path.join(source, "docs", "figures", "largest.json")
    page = os.path.join(work, "largest.html")
    run(cli, "render", city, "--sliders", LARGEST_SLIDERS, "--solution", plan, "-o", page)
    facts = json.loads(run(cli, "info", city, "--sliders", LARGEST_SLIDERS, "--json"))["instances"][0]
    with open(plan, encoding="utf-8") as file:
        routes = len(json.load(file)["routes"])
    if not load(driver, page):
        failures.append("largest.html: the script did not finish")
    errors = console_errors(driver)
    if errors:
        failures.append(f"largest.html: console errors {errors}")
    for selector, expected in (("#sides .side", facts["arcs"]), ("#nodes .node", facts["nodes"]),
                               ("#routes .route", routes), ("#route-table tr.route-row", routes),
                               ("#nodes .depot", facts["depots"] - 1)):  # D15 and D26 share a node
        if count(driver, selector) != expected:
            failures.append(f"largest.html: {count(driver, selector)} of {selector}, "
                            f"expected {expected}")

    # The route table says what `evaluate` says for the same two files.
    report = json.loads(run(cli, "evaluate", city, plan, "--sliders", LARGEST_SLIDERS, "--json"))
    expected = sorted([str(r["route"]), f"D{r['depot']}", str(r["load"]), f"{r['length']:.2f}"]
                      for r in report["routes"])
    shown = sorted(driver.execute_script(
        "return Array.from(document.querySelectorAll('#route-table tr.route-row')).map("
        "function (row) { return Array.from(row.cells).slice(1).map(function (c) {"
        " return c.textContent; }); });"))
    if shown != expected:
        failures.append(f"the route table differs from evaluate's: {shown[:3]}... against "
                        f"{expected[:3]}...")

    # A side's length, as the instance file prints it, shown on hovering it.
    with open(city, encoding="ascii") as file:
        arc = re.search(r"From =\s*157 ,\s*To =\s*136 ,\s*Longueur =\s*([0-9.]+)", file.read())
    side = driver.find_element(By.CSS_SELECTOR, '#hits [data-from="157"][data-to="136"]')
    ActionChains(driver).move_to_element(side).perform()
    tip = driver.find_element(By.ID, "tip").text
    if "157 \u2192 136" not in tip or "length " + arc.group(1) not in tip:
        failures.append(f"hovering side 157 -> 136 shows {tip!r}, expected its length {arc.group(1)}")

    def opacities():
        return driver.execute_script(
            "var o = {}; document.querySelectorAll('#routes .route').forEach(function (e) {"
            " o[e.getAttribute('data-route')] = Number(getComputedStyle(e).opacity); }); return o;")

    driver.find_element(By.CSS_SELECTOR, '#route-table tr.route-row[data-route="3"]').click()
    shown = opacities()
    dimmed = [k for k, o in shown.items() if o < 0.5]
    if shown.get("3") != 1 or len(dimmed) != routes - 1:
        failures.append(f"clicking route 3: opacities {shown}, expected route 3 alone at 1")
    # Empty space (the map's bottom left corner, west of the square city) shows all again.
    svg = driver.find_element(By.ID, "map")
    box = svg.rect
    ActionChains(driver).move_to_element_with_offset(svg, -box["width"] / 2 + 6,
                                                     box["height"] / 2 - 6).click().perform()
    if any(o != 1 for o in opacities().values()):
        failures.append("a click on empty space left routes dimmed")
    # The wheel zooms in where it turns, "fit" shows the whole city again, a
    # toggle hides what it names.
    def view_width():
        return float(driver.execute_script("return arguments[0].getAttribute('viewBox')",
                                           svg).split()[2])

    whole = view_width()
    driver.execute_script(
        "var r = arguments[0].getBoundingClientRect();"
        "arguments[0].dispatchEvent(new WheelEvent('wheel', {deltaY: -400, bubbles: true,"
        " cancelable: true, clientX: r.left + r.width / 2, clientY: r.top + r.height / 2}));", svg)
    zoomed = view_width()
    driver.find_element(By.ID, "zoom-fit").click()
    if not zoomed < whole * 0.8 or view_width() != whole:
        failures.append(f"zoom: view width {whole}, {zoomed} after the wheel, "
                        f"{view_width()} after fit")
    driver.find_element(By.ID, "show-routes").click()
    hidden = driver.execute_script(
        "return getComputedStyle(document.getElementById('routes')).display")
    driver.find_element(By.ID, "show-routes").click()
    if hidden != "none":
        failures.append(f"the routes toggle left them shown ({hidden})")
    driver.execute_script("document.getElementById('tip').style.display = 'none'")
    check_screenshot(driver.get_screenshot_as_png(), failures)
    loaded, drawn = driver.execute_script(
        "return [performance.getEntriesByType('navigation')[0].loadEventEnd,"
        " document.body.getAttribute('data-draw-ms')]")
    print(f"largest.html: {os.path.getsize(page)} bytes, loaded in {loaded:.0f} ms, "
          f"the map drawn in {drawn} ms")


def check_folder(driver, build, source, work, failures):
    """A folder of views with its index; a file name that is markup stays text."""
    from selenium.webdriver.common.by import By

    cli = os.path.join(build, "lrpcity-cli")
    inputs = os.path.join(work, "set")
    os.makedirs(inputs)
    hostile = "<img src=x onerror=alert(1)>&<!--<script>"
    shutil.copy(os.path.join(source, "docs", "figures", "largest.dat"),
                os.path.join(inputs, hostile + ".dat"))
    shutil.copy(os.path.join(source, "docs", "figures", "largest.json"),
                os.path.join(inputs, hostile + ".json"))
    run(cli, "generate", "--seed", "5", "-o", os.path.join(inputs, "small.dat"))
    out = os.path.join(work, "views") + "/"
    run(cli, "render", os.path.join(inputs, hostile + ".dat"), os.path.join(inputs, "small.dat"),
        "--sliders", LARGEST_SLIDERS, "--no-body-check", "--format", "html",
        "--title", "</script><b>bold</b>", "-o", out)
    if sorted(os.listdir(out)) != sorted([hostile + ".html", "small.html", "index.html"]):
        failures.append(f"the folder holds {sorted(os.listdir(out))}")
        return
    load(driver, out + "index.html")
    links = driver.find_elements(By.CSS_SELECTOR, "#views a")
    if [a.text for a in links] != [hostile + ".dat", "small.dat"]:
        failures.append(f"index links {[a.text for a in links]}")
        return
    links[0].click()
    ready = driver.execute_script("return document.body.getAttribute('data-ready')")
    heading = driver.find_element(By.TAG_NAME, "h1").text
    subtitle = driver.find_element(By.CLASS_NAME, "subtitle").text
    if ready != "yes" or heading != hostile + ".dat" or subtitle != "</script><b>bold</b>":
        failures.append(f"the view of {hostile!r}: ready {ready}, heading {heading!r}, "
                        f"subtitle {subtitle!r}")
    if count(driver, "img") or count(driver, "b") or count(driver, "#routes .route") != 44:
        failures.append("markup from a file name or the title became elements, or routes were lost")
    errors = console_errors(driver)
    if errors:
        failures.append(f"the folder's pages: console errors {errors}")


# A classic benchmark file small enough to check by hand: depots at (0, 0) and
# (20, 0), customers 3, 4, 5 at (0, 4), (3, 4), (3, 0); its optimum opens
# depot 1 alone, with routes 1 3 4 1 and 1 5 1, for 8800.00.
HAND = "3\n2\n0 0\n20 0\n0 4\n3 4\n3 0\n6\n100 100\n3 3 3\n5000 1000\n1000\n0\n"
HAND_PLAN = "2\nRoute 1 depot 1 serves 3 4\n4\n1 3 4 1\nRoute 2 depot 1 serves 5\n3\n1 5 1\n"


def check_classic(driver, build, work, failures):
    """A benchmark file's view: points, no streets, straight legs, the checker's cost."""
    cli = os.path.join(build, "lrpcity-cli")
    for name, text in (("hand.dat", HAND), ("hand.txt", HAND_PLAN)):
        with open(os.path.join(work, name), "w", encoding="utf-8") as file:
            file.write(text)
    page = os.path.join(work, "hand.html")
    run(cli, "render", os.path.join(work, "hand.dat"), "--solution", os.path.join(work, "hand.txt"),
        "-o", page)
    if not load(driver, page):
        failures.append("hand.html: the script did not finish")
    errors = console_errors(driver)
    if errors:
        failures.append(f"hand.html: console errors {errors}")
    for selector, expected in (("#sides .side", 0), ("#nodes .node", 5), ("#nodes .task", 3),
                               ("#nodes .depot", 2), ("#routes .route", 2),
                               ("#route-table tr.route-row", 2)):
        if count(driver, selector) != expected:
            failures.append(f"hand.html: {count(driver, selector)} of {selector}, expected {expected}")
    # Route 2 drives 1 5 1: its path runs through the centres of depot 1 and customer 5.
    centre = driver.execute_script(
        "var c = document.querySelector('#nodes [data-node=\"5\"]');"
        "var d = document.querySelector('#nodes [data-node=\"1\"]');"
        "return [+c.getAttribute('cx'), +c.getAttribute('cy'),"
        " +d.getAttribute('x') + +d.getAttribute('width') / 2,"
        " +d.getAttribute('y') + +d.getAttribute('height') / 2,"
        " document.querySelector('#routes [data-route=\"2\"]').getAttribute('d')]")
    numbers = [float(v) for v in re.findall(r"-?[0-9.]+", centre[4])]
    ends = [(numbers[i], numbers[i + 1]) for i in range(0, len(numbers) - 1, 2)]
    for x, y in ((centre[0], centre[1]), (centre[2], centre[3])):
        if not any(abs(x - a) < 0.02 and abs(y - b) < 0.02 for a, b in ends):
            failures.append(f"hand.html: route 2 ({centre[4]}) misses the node centre {x}, {y}")
    text = driver.execute_script(
        "return document.getElementById('facts').textContent + ' ' +"
        " document.getElementById('totals').textContent")
    for said in ("3 customers, 2 candidate depots", "cost 8800.00 = depots 5000.00"):
        if said not in text:
            failures.append(f"hand.html: the panel says {text!r}, without {said!r}")


def main():
    build, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        driver = browser_or_skip(os.path.join(work, "profile"))
        failures = []
        try:
            # No page may reach the network.
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                                   {"offline": True, "latency": 0, "downloadThroughput": -1,
                                    "uploadThroughput": -1})
            check_largest(driver, build, source, work, failures)
            check_folder(driver, build, source, work, failures)
            check_classic(driver, build, work, failures)
        finally:
            driver.quit()
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
