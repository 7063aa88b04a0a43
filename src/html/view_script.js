(function () {
  'use strict';
  var started = performance.now();
  var data = JSON.parse(document.getElementById('lrp-data').textContent);
  var NS = 'http://www.w3.org/2000/svg';
  var svg = document.getElementById('map');
  var tip = document.getElementById('tip');
  var nodes = data.nodes, sides = data.sides, routes = data.routes, depots = data.depots;

  function el(name, attrs, parent) {
    var e = document.createElementNS(NS, name);
    for (var k in attrs) e.setAttribute(k, attrs[k]);
    if (parent) parent.appendChild(e);
    return e;
  }
  function isNode(n) { return n >= 1 && n <= nodes.length; }

  // The city fits a 1000-unit square; every size follows the usual street's length.
  var minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  nodes.forEach(function (p) {
    minX = Math.min(minX, p[0]); maxX = Math.max(maxX, p[0]);
    minY = Math.min(minY, p[1]); maxY = Math.max(maxY, p[1]);
  });
  if (!nodes.length) { minX = minY = 0; maxX = maxY = 1; }
  var scale = 1000 / Math.max(1, maxX - minX, maxY - minY);
  function at(n) { var p = nodes[n - 1]; return [(p[0] - minX) * scale, (p[1] - minY) * scale]; }
  var lengths = sides.filter(function (s) { return isNode(s[0]) && isNode(s[1]); })
    .map(function (s) { var a = at(s[0]), b = at(s[1]); return Math.hypot(b[0] - a[0], b[1] - a[1]); })
    .filter(function (l) { return l > 1e-9; }).sort(function (a, b) { return a - b; });
  var block = Math.min(lengths.length ? lengths[lengths.length >> 1] : 80, 80);
  // Without streets (a complete graph): the spacing of as many points spread
  // evenly, and legs drawn through the nodes' centres.
  if (data.directLegs) block = Math.min(500 / Math.sqrt(Math.max(1, nodes.length)), 80);
  var size = { offset: data.directLegs ? 0 : 0.07 * block, task: 0.11 * block, depot: 0.16 * block, plain: 0.04 * block,
               arrow: 0.16 * block, label: 0.24 * block };

  // The side a -> b that travel uses: right of the direction of travel (y grows downward).
  function sideEnds(a, b, trim) {
    var p = at(a), q = at(b), dx = q[0] - p[0], dy = q[1] - p[1], l = Math.hypot(dx, dy);
    if (l < 1e-9) return null;
    var ux = dx / l, uy = dy / l, sx = -uy * size.offset, sy = ux * size.offset;
    trim = Math.min(trim, l / 3);
    return [p[0] + sx + ux * trim, p[1] + sy + uy * trim, q[0] + sx - ux * trim, q[1] + sy - uy * trim];
  }
  function f(v) { return Math.round(v * 100) / 100; }

  // Who drives and who serves each side, and who serves each task node.
  var drivenBy = sides.map(function () { return []; });
  var servesBy = sides.map(function () { return []; });
  var sidesDeclared = routes.some(function (r) { return r.servesSides !== null; });
  var servedNode = {};
  routes.forEach(function (r) {
    r.driven.forEach(function (a) {
      if (drivenBy[a] && drivenBy[a].indexOf(r.number) < 0) drivenBy[a].push(r.number);
    });
    (r.servesSides || []).forEach(function (a) { if (servesBy[a]) servesBy[a].push(r.number); });
    r.serves.forEach(function (n) { if (!(n in servedNode)) servedNode[n] = r; });
  });
  var routeByNumber = {};
  routes.forEach(function (r) { routeByNumber[r.number] = r; });
  var depotsAt = {};
  depots.forEach(function (d) { (depotsAt[d.node] = depotsAt[d.node] || []).push(d); });

  var gSides = document.getElementById('sides'), gRoutes = document.getElementById('routes');
  var gArrows = document.getElementById('arrows'), gHits = document.getElementById('hits');
  var gNodes = document.getElementById('nodes'), gLabels = document.getElementById('labels');

  sides.forEach(function (s, i) {
    if (!isNode(s[0]) || !isNode(s[1])) return;
    var e = sideEnds(s[0], s[1], s[4] ? size.task + 0.5 * size.offset : 0.5 * size.offset);
    if (!e) return;
    var xy = { x1: f(e[0]), y1: f(e[1]), x2: f(e[2]), y2: f(e[3]) };
    var line = el('line', xy, gSides);
    line.setAttribute('class', s[4] ? 'side required' : 'side');
    line.setAttribute('stroke-width', s[4] ? 1.8 : 1);
    line.setAttribute('vector-effect', 'non-scaling-stroke');
    line.setAttribute('data-side', i);
    var hit = el('line', xy, gHits);
    hit.setAttribute('class', 'hit');
    hit.setAttribute('stroke-width', f(1.8 * size.offset));
    hit.setAttribute('data-side', i);
    hit.setAttribute('data-from', s[0]);
    hit.setAttribute('data-to', s[1]);
  });

  function arrowHead(x, y, ux, uy) {
    var l = size.arrow, bx = x - ux * l, by = y - uy * l, sx = -uy * l * 0.45, sy = ux * l * 0.45;
    return 'M' + f(x) + ' ' + f(y) + 'L' + f(bx + sx) + ' ' + f(by + sy) + 'L' + f(bx - sx) + ' ' +
      f(by - sy) + 'Z';
  }
  routes.forEach(function (r) {
    var d = '', heads = '', open = false;
    for (var j = 0; j + 1 < r.nodes.length; ++j) {
      var a = r.nodes[j], b = r.nodes[j + 1];
      if (!isNode(a) || !isNode(b)) { open = false; continue; } // a node the city lacks
      var e = sideEnds(a, b, 0);
      if (!e) continue;
      d += (open ? 'L' : 'M') + f(e[0]) + ' ' + f(e[1]) + 'L' + f(e[2]) + ' ' + f(e[3]);
      open = true;
      var dx = e[2] - e[0], dy = e[3] - e[1], l = Math.hypot(dx, dy);
      if (l > 4 * size.arrow)
        heads += arrowHead((e[0] + e[2]) / 2 + dx / l * size.arrow / 2,
                           (e[1] + e[3]) / 2 + dy / l * size.arrow / 2, dx / l, dy / l);
    }
    var path = el('path', { d: d || 'M0 0', 'class': 'route', stroke: r.colour, 'stroke-width': 2.5,
                            'vector-effect': 'non-scaling-stroke', 'data-route': r.number }, gRoutes);
    if (r.dash) path.setAttribute('stroke-dasharray', r.dash);
    el('path', { d: heads || 'M0 0', 'class': 'arrows', fill: r.colour, 'data-route': r.number }, gArrows);
  });

  for (var n = 1; n <= nodes.length; ++n) {
    var p = at(n), shape;
    if (depotsAt[n]) {
      var open = depotsAt[n].some(function (d) { return d.open; });
      shape = el('rect', { x: f(p[0] - size.depot), y: f(p[1] - size.depot), width: f(2 * size.depot),
                           height: f(2 * size.depot), 'class': 'node depot', fill: open ? '#000' : '#fff',
                           'stroke-width': f(size.depot / 4) }, gNodes);
      var label = el('text', { x: f(p[0] + size.depot * 1.15), y: f(p[1] - size.depot * 1.15),
                               'font-size': f(size.label), 'class': 'depot-label' }, gLabels);
      label.textContent = depotsAt[n].map(function (d) { return 'D' + d.number; }).join('/');
    } else if (nodes[n - 1][2] > 0) {
      var by = servedNode[n];
      shape = el('circle', { cx: f(p[0]), cy: f(p[1]), r: f(size.task), 'class': 'node task',
                             fill: by ? by.colour : '#fff', 'stroke-width': f(size.task / 5) }, gNodes);
    } else {
      shape = el('circle', { cx: f(p[0]), cy: f(p[1]), r: f(size.plain), 'class': 'node plain' }, gNodes);
    }
    shape.setAttribute('data-node', n);
    if (!depotsAt[n]) {
      var number = el('text', { x: f(p[0] + size.task), y: f(p[1] - size.task),
                                'font-size': f(size.label * 0.7), 'class': 'node-label' }, gLabels);
      number.textContent = String(n);
    }
  }

  // Pan and zoom through the view box.
  var home = { x: -4 * size.depot, y: -4 * size.depot - size.label,
               w: (maxX - minX) * scale + 8 * size.depot + 2 * size.label,
               h: (maxY - minY) * scale + 8 * size.depot + 2 * size.label };
  var view = { x: home.x, y: home.y, w: home.w, h: home.h };
  function applyView() {
    svg.setAttribute('viewBox', [view.x, view.y, view.w, view.h].map(f).join(' '));
    var r = svg.getBoundingClientRect();
    var pixelsPerUnit = Math.min(r.width / view.w, r.height / view.h);
    // Node numbers only once they are big enough to read.
    svg.classList.toggle('close', size.label * 0.7 * pixelsPerUnit >= 9);
  }
  function toView(clientX, clientY) {
    var pt = svg.createSVGPoint(); pt.x = clientX; pt.y = clientY;
    var m = svg.getScreenCTM();
    return m ? pt.matrixTransform(m.inverse()) : { x: view.x, y: view.y };
  }
  function zoomAt(factor, cx, cy) {
    var w = Math.min(Math.max(view.w / factor, home.w / 200), home.w * 4);
    var k = w / view.w;
    view.x = cx - (cx - view.x) * k; view.y = cy - (cy - view.y) * k;
    view.w = w; view.h = view.h * k;
    applyView();
  }
  svg.addEventListener('wheel', function (ev) {
    ev.preventDefault();
    var c = toView(ev.clientX, ev.clientY);
    zoomAt(Math.pow(1.0015, -ev.deltaY * (ev.deltaMode === 1 ? 30 : 1)), c.x, c.y);
  }, { passive: false });
  function zoomCentre(factor) { zoomAt(factor, view.x + view.w / 2, view.y + view.h / 2); }
  document.getElementById('zoom-in').addEventListener('click', function () { zoomCentre(1.5); });
  document.getElementById('zoom-out').addEventListener('click', function () { zoomCentre(1 / 1.5); });
  document.getElementById('zoom-fit').addEventListener('click', function () {
    view = { x: home.x, y: home.y, w: home.w, h: home.h }; applyView();
  });
  var drag = null, dragged = false;
  svg.addEventListener('pointerdown', function (ev) {
    if (ev.button !== 0) return;
    drag = { x: ev.clientX, y: ev.clientY, start: toView(ev.clientX, ev.clientY) };
    dragged = false;
  });
  window.addEventListener('pointermove', function (ev) {
    if (!drag) return;
    if (!dragged && Math.hypot(ev.clientX - drag.x, ev.clientY - drag.y) < 4) return;
    if (!dragged) { dragged = true; svg.classList.add('dragging'); hideTip(); }
    var now = toView(ev.clientX, ev.clientY);
    view.x -= now.x - drag.start.x; view.y -= now.y - drag.start.y;
    applyView();
  });
  window.addEventListener('pointerup', function () { drag = null; svg.classList.remove('dragging'); });
  window.addEventListener('resize', applyView);

  // Highlighting: a set of route numbers, or none for all.
  var selected = null;
  function highlight(numbers) {
    selected = numbers && numbers.length ? numbers : null;
    var keep = function (k) { return !selected || selected.indexOf(k) >= 0; };
    document.querySelectorAll('#routes .route, #arrows .arrows').forEach(function (e) {
      var k = Number(e.getAttribute('data-route'));
      e.classList.toggle('dim', !keep(k));
      e.classList.toggle('selected', !!selected && keep(k) && e.classList.contains('route'));
    });
    // Task nodes served by routes dimmed go pale with them.
    document.querySelectorAll('#nodes .task').forEach(function (e) {
      var by = servedNode[Number(e.getAttribute('data-node'))];
      e.classList.toggle('dim', !!selected && !(by && keep(by.number)));
    });
    document.querySelectorAll('#route-table tr.route-row').forEach(function (row) {
      var k = Number(row.getAttribute('data-route'));
      row.classList.toggle('dim', !keep(k));
      row.classList.toggle('selected', !!selected && keep(k));
    });
    if (selected) // the selected routes drawn last, above the others
      selected.forEach(function (k) {
        var e = gRoutes.querySelector('[data-route="' + k + '"]');
        if (e) gRoutes.appendChild(e);
      });
  }
  function routesOfDepots(numbers) {
    return routes.filter(function (r) { return numbers.indexOf(r.depot) >= 0; })
      .map(function (r) { return r.number; });
  }

  // The tooltip: plain text lines, never markup.
  function showTip(ev, lines) {
    tip.textContent = '';
    lines.forEach(function (line, i) {
      var div = document.createElement('div');
      if (i === 0) div.className = 'head';
      div.textContent = line;
      tip.appendChild(div);
    });
    tip.style.display = 'block';
    var x = ev.clientX + 14, y = ev.clientY + 14, w = tip.offsetWidth, h = tip.offsetHeight;
    if (x + w > window.innerWidth - 4) x = ev.clientX - 14 - w;
    if (y + h > window.innerHeight - 4) y = ev.clientY - 14 - h;
    tip.style.left = Math.max(4, x) + 'px'; tip.style.top = Math.max(4, y) + 'px';
  }
  function hideTip() { tip.style.display = 'none'; }
  function routeList(numbers) {
    if (!numbers.length) return 'none';
    return (numbers.length > 1 ? 'routes ' : 'route ') + numbers.join(', ');
  }
  function sideLines(i) {
    var s = sides[i], lines = ['side ' + s[0] + ' \u2192 ' + s[1],
                               'length ' + s[2] + ', time ' + s[3],
                               'required: ' + (s[4] ? 'yes' : 'no')];
    if (routes.length) {
      if (sidesDeclared) lines.push('served by: ' + routeList(servesBy[i]));
      else if (s[4]) lines.push('served by: ' + (drivenBy[i].length ? 'the routes driving it' : 'none'));
      lines.push('driven by: ' + routeList(drivenBy[i]));
    }
    return lines;
  }
  function nodeLines(n) {
    var q = nodes[n - 1][2], lines = ['node ' + n];
    lines.push(q > 0 ? 'task quantity ' + q : 'no task');
    if (q > 0 && routes.length) lines.push('served by: ' + (servedNode[n] ? 'route ' + servedNode[n].number : 'none'));
    (depotsAt[n] || []).forEach(function (d) {
      var line = 'depot D' + d.number + ': capacity ' + d.capacity + ', opening cost ' + d.opening;
      if (routes.length)
        line += d.open ? '; open, load ' + d.load + ' in ' + d.routes + (d.routes > 1 ? ' routes' : ' route')
                       : '; closed';
      lines.push(line);
    });
    return lines;
  }
  var hovered = null;
  function setHover(e) {
    if (hovered === e) return;
    if (hovered) hovered.classList.remove('hover');
    hovered = e;
    if (e) e.classList.add('hover');
  }
  svg.addEventListener('pointermove', function (ev) {
    if (dragged) return;
    var t = ev.target;
    if (t.hasAttribute('data-side') && t.classList.contains('hit')) {
      setHover(t); showTip(ev, sideLines(Number(t.getAttribute('data-side'))));
    } else if (t.hasAttribute('data-node')) {
      setHover(t); showTip(ev, nodeLines(Number(t.getAttribute('data-node'))));
    } else { setHover(null); hideTip(); }
  });
  svg.addEventListener('pointerleave', function () { setHover(null); hideTip(); });
  svg.addEventListener('click', function (ev) {
    if (dragged) { dragged = false; return; }
    var t = ev.target;
    if (t.hasAttribute('data-side')) {
      // A side driven by several routes: each click takes the next one.
      var by = drivenBy[Number(t.getAttribute('data-side'))];
      if (!by.length) { highlight(null); return; }
      var current = selected && selected.length === 1 ? by.indexOf(selected[0]) : -1;
      highlight([by[(current + 1) % by.length]]);
    } else if (t.hasAttribute('data-node')) {
      var n = Number(t.getAttribute('data-node'));
      if (depotsAt[n]) highlight(routesOfDepots(depotsAt[n].map(function (d) { return d.number; })));
      else if (servedNode[n]) highlight([servedNode[n].number]);
      else highlight(null);
    } else {
      highlight(null);
    }
  });

  ['routes', 'depots', 'labels', 'arrows'].forEach(function (what) {
    var box = document.getElementById('show-' + what);
    var sync = function () { svg.classList.toggle('hide-' + what, !box.checked); };
    box.addEventListener('change', sync);
    sync();
  });

  // The side panel: the instance's figures, the checker's totals, the route table.
  var required = sides.filter(function (s) { return s[4]; }).length;
  var tasks = nodes.filter(function (p) { return p[2] > 0; }).length;
  if (data.directLegs)
    document.getElementById('facts').textContent = tasks + ' customers, ' + depots.length +
      ' candidate depots, a direct leg between every two nodes; vehicle capacity ' +
      data.vehicle.capacity + '.';
  else document.getElementById('facts').textContent = nodes.length + ' nodes, ' + sides.length +
    ' street sides (' + required + ' required), ' + tasks + ' task nodes, ' + depots.length +
    ' candidate depots; vehicle capacity ' + data.vehicle.capacity + ', range ' + data.vehicle.range + '.';
  var body = document.querySelector('#route-table tbody');
  var totals = document.getElementById('totals');
  if (!data.plan) {
    totals.textContent = 'No plan: the instance alone.';
    document.getElementById('route-table').style.display = 'none';
  } else {
    var plan = data.plan;
    totals.textContent = routes.length + (routes.length === 1 ? ' route' : ' routes') + ', length ' +
      plan.length + '; cost ' + plan.cost + ' = depots ' + plan.depotCost + ' + routes ' +
      plan.routeCost + ' + length ' + plan.length + '. ' +
      (plan.feasible ? 'The checker accepts it.' : 'The checker refuses it:');
    var list = document.getElementById('findings');
    plan.findings.forEach(function (text) {
      var li = document.createElement('li'); li.textContent = text; list.appendChild(li);
    });
    // A depot's routes together, depots in number order, then routes without a depot.
    var order = routes.slice().sort(function (a, b) {
      var da = a.depot > 0 ? a.depot : Infinity, db = b.depot > 0 ? b.depot : Infinity;
      return da - db || a.number - b.number;
    });
    var lastDepot = null;
    order.forEach(function (r) {
      if (r.depot !== lastDepot && r.depot > 0) {
        var d = depots[r.depot - 1], head = document.createElement('tr');
        head.className = 'depot-row'; head.setAttribute('data-depot', r.depot);
        var cell = document.createElement('td'); cell.colSpan = 5;
        cell.textContent = 'D' + r.depot + ' (node ' + d.node + '): load ' + d.load + ' of ' +
          d.capacity;
        head.appendChild(cell); body.appendChild(head);
        head.addEventListener('click', function () { highlight(routesOfDepots([r.depot])); });
      }
      lastDepot = r.depot;
      var row = document.createElement('tr');
      row.className = 'route-row'; row.setAttribute('data-route', r.number);
      var swatch = document.createElement('td');
      var s = el('svg', { width: 34, height: 10 }, swatch);
      var line = el('line', { x1: 1, y1: 5, x2: 33, y2: 5, stroke: r.colour, 'stroke-width': 2.5 }, s);
      if (r.dash) line.setAttribute('stroke-dasharray', r.dash);
      row.appendChild(swatch);
      [String(r.number), r.depotText, r.load, r.length].forEach(function (text, c) {
        var td = document.createElement('td'); td.textContent = text;
        if (c === 1) td.className = 'depot';
        row.appendChild(td);
      });
      row.addEventListener('click', function () {
        highlight(selected && selected.length === 1 && selected[0] === r.number ? null : [r.number]);
      });
      body.appendChild(row);
    });
  }
  applyView();
  document.body.setAttribute('data-draw-ms', Math.round(performance.now() - started));
  document.body.setAttribute('data-ready', 'yes');
})();
