/*
 * Holds the fixed text of the pages as raw string literals: the view's style sheet and markup, and
 * the index page's style sheet. The two view parts depend on each other through ids and classes,
 * so a name changed in one must change in the other, and in the script that uses it. The pointers
 * refer to static storage, so callers must not free them. Quotes and parentheses need no escapes
 * inside; a literal ends only at its own delimiter.
 */
#include "html/view_assets.hpp"

namespace lrp::html {

// State is shown through classes. The hide-routes rule hides the arrows as well, whatever the
// arrows box says, and hide-labels hides the whole label group, even when "close" turns the node
// labels on. Rules of equal weight depend on their order: a selected row keeps its colour under
// the pointer because its rule follows the hover rule, and a plain node gets an outline on hover
// because that rule follows the one removing its stroke.
const char* viewStyle() {
    // The zero min-height lets main shrink below its content, so the side panel scrolls by itself.
    // The hit lines are invisible but still take the pointer, as "pointer-events: stroke" ignores
    // opacity; routes, arrows, labels and the tip let it through to what lies below.
    return R"css(
html, body { margin: 0; height: 100%; }
body { font: 14px/1.35 system-ui, "DejaVu Sans", sans-serif; color: #222; display: flex;
  flex-direction: column; }
header { padding: 6px 12px; border-bottom: 1px solid #ddd; }
h1 { font-size: 17px; margin: 0; }
.subtitle { margin: 2px 0 0; color: #555; }
main { flex: 1; display: flex; min-height: 0; }
#map-box { flex: 1; position: relative; min-width: 0; background: #fff; }
#map { width: 100%; height: 100%; display: block; cursor: grab; touch-action: none;
  user-select: none; }
#map.dragging { cursor: grabbing; }
#zoom { position: absolute; left: 8px; top: 8px; display: flex; gap: 4px; }
#zoom button { min-width: 30px; height: 28px; font-size: 15px; }
aside { width: 340px; border-left: 1px solid #ddd; overflow-y: auto; padding: 8px 12px; }
aside h2 { font-size: 14px; margin: 10px 0 4px; }
#toggles label { margin-right: 10px; white-space: nowrap; }
#facts, #totals { margin: 4px 0; }
#findings { color: #a00; padding-left: 18px; margin: 4px 0; }
#route-table { border-collapse: collapse; width: 100%; font-variant-numeric: tabular-nums; }
#route-table th { text-align: right; font-weight: 600; border-bottom: 1px solid #ccc;
  padding: 1px 4px; }
#route-table td { text-align: right; padding: 1px 4px; }
#route-table td.depot, #route-table th.depot { text-align: left; }
#route-table tr.route-row, #route-table tr.depot-row { cursor: pointer; }
#route-table tr.depot-row td { text-align: left; background: #f3f3f3; font-weight: 600; }
#route-table tr:hover td { background: #e8eef8; }
#route-table tr.selected td { background: #dbe6fb; }
#route-table tr.dim { opacity: 0.45; }
#tip { position: fixed; pointer-events: none; background: rgba(255, 255, 255, 0.96);
  border: 1px solid #888; border-radius: 3px; padding: 4px 7px; font-size: 13px;
  box-shadow: 0 1px 4px rgba(0, 0, 0, 0.25); display: none; z-index: 10; max-width: 340px; }
#tip .head { font-weight: 600; }
.side { stroke: #cdcdcd; stroke-linecap: round; }
.side.required { stroke: #6e6e6e; }
.hit { stroke: #000; stroke-opacity: 0; pointer-events: stroke; cursor: pointer; }
.hit.hover { stroke: #f5c400; stroke-opacity: 0.55; }
.route { fill: none; stroke-linejoin: round; pointer-events: none; }
.arrows { pointer-events: none; }
.route.dim, .arrows.dim { opacity: 0.12; }
.route.selected { stroke-width: 4px; }
.node.task.dim { opacity: 0.3; }
.node { stroke: #000; cursor: pointer; }
.node.plain { fill: #969696; stroke: none; }
.node.hover { stroke: #f5a000; }
#labels text { font-family: system-ui, "DejaVu Sans", sans-serif; pointer-events: none;
  fill: #222; }
#labels .node-label { fill: #777; display: none; }
#map.close #labels .node-label { display: inline; }
#map.hide-routes #routes, #map.hide-routes #arrows { display: none; }
#map.hide-arrows #arrows { display: none; }
#map.hide-depots .node.depot { display: none; }
#map.hide-labels #labels { display: none; }
)css";
}

// The groups, lists and table body start empty, to be filled when the page runs. The four boxes
// start checked, which agrees with a map that carries no hide class at first.
const char* viewBody() {
    // SVG paints in document order, so the order of the groups matters: hit lines lie above the
    // streets and routes but below the nodes, and a node wins the pointer where both meet. The
    // background comes first, under everything.
    return R"html(<main>
<div id="map-box">
<svg id="map" xmlns="http://www.w3.org/2000/svg" role="img" aria-label="street map">
<rect id="background" x="-100000" y="-100000" width="200000" height="200000" fill="#fff"/>
<g id="sides"></g><g id="routes"></g><g id="arrows"></g><g id="hits"></g>
<g id="nodes"></g><g id="labels"></g>
</svg>
<div id="zoom"><button type="button" id="zoom-in" title="zoom in">+</button>
<button type="button" id="zoom-out" title="zoom out">&minus;</button>
<button type="button" id="zoom-fit" title="whole city">fit</button></div>
</div>
<aside>
<div id="toggles">
<label><input type="checkbox" id="show-routes" checked> routes</label>
<label><input type="checkbox" id="show-depots" checked> depots</label>
<label><input type="checkbox" id="show-labels" checked> labels</label>
<label><input type="checkbox" id="show-arrows" checked> arrows</label>
</div>
<p id="facts"></p>
<h2 id="plan-heading">Routes</h2>
<p id="totals"></p>
<ul id="findings"></ul>
<table id="route-table"><thead><tr><th></th><th>route</th><th class="depot">depot</th>
<th>load</th><th>length</th></tr></thead><tbody></tbody></table>
<p id="help">Drag to pan, wheel to zoom. Click a route (in the table or on the map) or a
depot to highlight it; click empty space to show all.</p>
</aside>
</main>
<div id="tip"></div>
)html";
}

// Separate from the view's sheet, whose full-height layout would not suit a plain scrolling table.
// The first column is aligned left and the others right, with digits of equal width, so figures
// line up.
const char* indexStyle() {
    return R"css(
body { font: 14px/1.4 system-ui, "DejaVu Sans", sans-serif; margin: 16px; color: #222; }
h1 { font-size: 18px; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 2px 10px; text-align: right; border-bottom: 1px solid #e4e4e4; }
th:first-child, td:first-child { text-align: left; }
)css";
}

} // namespace lrp::html
