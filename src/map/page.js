// The map page's script: zoom, pan, find, toggles and the details of a
// mark, over the views of page_views.js.
(function () {
  'use strict';
  const View = VekViews.View, frameOf = VekViews.frameOf, boxOf = VekViews.boxOf;
  const holds = VekViews.holds, fixed = VekViews.fixed;
  const data = JSON.parse(document.getElementById('vek-data').textContent);
  const svg = document.querySelector('#map > svg');
  const stateNames = ['unchanged', 'changed', 'new', 'only in the source'];
  const stateWords = ['', ' changed', ' new', ' only in the source'];
  const maxScale = 16777216;  // pixels a unit: 1/65536 unit is 256 pixels
  const minScale = Math.min(data.plot.frame[4], data.plot.all[4]) / 8;

  const marks = data.marks.map(function (m, i) {
    const node = document.getElementById('m' + m[0] + '-' + m[1]);
    return {
      index: i, type: m[0], number: m[1], north: m[2], east: m[3], state: m[4],
      altered: m[5] === 1, line: m[6], before: m[7], changes: m[8], station: m[9], node: node,
      title: node.querySelector('title').textContent,
    };
  });
  const typeOn = data.types.map(function () { return true; });
  const stateOn = [true, true, true, true];
  let selected = -1;

  function visible(m) { return typeOn[m.type - 1] && stateOn[m.state]; }
  const map = { data: data, marks: marks, visible: visible, selected: function () { return selected; } };
  const plot = document.getElementById('plot');
  const main = new View(map, plot, boxOf(data.plot.box), frameOf(data.plot.frame),
      marks.map(function (m) { return m.index; }), true, true);
  const views = [main];
  data.insets.forEach(function (inset, k) {
    views.push(new View(map, document.getElementById('inset-' + (k + 1)), boxOf(inset.box),
        frameOf(inset.frame), inset.members, false, inset.centre));
  });

  // The legend's scale bar follows the plot's scale.
  const scaleBar = document.getElementById('scale-bar');
  const scaleText = document.getElementById('scale-text');
  const bar = /^M([-\d.]+),([-\d.]+)V([-\d.]+)M[-\d.]+,([-\d.]+)/.exec(scaleBar.getAttribute('d'));
  function scaleUnit(scale, longest) {
    const raw = longest / scale;
    const power = Math.pow(10, Math.floor(Math.log10(raw)));
    for (const step of [5, 2, 1]) {
      if (step * power <= raw) return step * power;
    }
    return power;
  }
  function renderScale() {
    const unit = scaleUnit(main.frame.scale, 200);
    const x0 = Number(bar[1]), top = bar[2], bottom = bar[3], middle = bar[4];
    const x1 = fixed(x0 + unit * main.frame.scale);
    scaleBar.setAttribute('d', 'M' + bar[1] + ',' + top + 'V' + bottom + 'M' + bar[1] + ',' + middle +
        'H' + x1 + 'M' + x1 + ',' + top + 'V' + bottom);
    const text = String(Number(unit.toPrecision(6)));
    scaleText.textContent = text + (unit === 1 ? ' unit' : ' units') + ' of north and east';
  }

  let pending = false;
  function renderAll() {
    pending = false;
    for (const v of views) v.render();
    renderScale();
  }
  function renderMain() {
    main.render();
    renderScale();
  }
  function later() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(function () {
      if (!pending) return;
      pending = false;
      renderMain();
    });
  }

  function setFrame(f) {
    main.frame.midN = f[2];
    main.frame.midE = f[3];
    main.frame.scale = f[4];
    renderMain();
  }
  // Zooms by `factor` keeping the page point (px, py) where it is.
  function zoomAt(factor, px, py) {
    const f = main.frame;
    const scale = Math.min(maxScale, Math.max(minScale, f.scale * factor));
    const east = f.midE + (px - f.x0) / f.scale, north = f.midN - (py - f.y0) / f.scale;
    f.midE = east - (px - f.x0) / scale;
    f.midN = north + (py - f.y0) / scale;
    f.scale = scale;
    later();
  }
  function pan(dx, dy) {
    main.frame.midE -= dx / main.frame.scale;
    main.frame.midN += dy / main.frame.scale;
    later();
  }
  function pagePoint(clientX, clientY) {
    const p = new DOMPoint(clientX, clientY).matrixTransform(svg.getScreenCTM().inverse());
    return [p.x, p.y];
  }

  plot.addEventListener('wheel', function (event) {
    event.preventDefault();
    const unit = event.deltaMode === 1 ? 100 / 3 : event.deltaMode === 2 ? 800 : 1;
    const p = pagePoint(event.clientX, event.clientY);
    zoomAt(Math.pow(1.25, -event.deltaY * unit / 100), p[0], p[1]);
  }, { passive: false });

  // Dragging pans; two pointers pinch; a press without a drag is a click.
  const pointers = new Map();
  let dragged = false;
  plot.addEventListener('pointerdown', function (event) {
    if (event.button !== 0) return;
    pointers.set(event.pointerId, pagePoint(event.clientX, event.clientY));
    if (pointers.size === 1) dragged = false;
  });
  plot.addEventListener('pointermove', function (event) {
    const last = pointers.get(event.pointerId);
    if (!last) return;
    const p = pagePoint(event.clientX, event.clientY);
    if (pointers.size === 1) {
      if (!dragged && Math.abs(p[0] - last[0]) + Math.abs(p[1] - last[1]) < 4) return;
      if (!dragged) {
        plot.setPointerCapture(event.pointerId);
        plot.querySelector('svg.area').classList.add('dragging');
      }
      dragged = true;
      pan(p[0] - last[0], p[1] - last[1]);
    } else if (pointers.size === 2) {
      dragged = true;
      const other = Array.from(pointers.entries()).find(function (e) { return e[0] !== event.pointerId; })[1];
      const before = Math.hypot(last[0] - other[0], last[1] - other[1]);
      const after = Math.hypot(p[0] - other[0], p[1] - other[1]);
      pan((p[0] - last[0]) / 2, (p[1] - last[1]) / 2);
      if (before > 0 && after > 0) zoomAt(after / before, (p[0] + other[0]) / 2, (p[1] + other[1]) / 2);
    }
    pointers.set(event.pointerId, p);
  });
  function release(event) {
    pointers.delete(event.pointerId);
    if (pointers.size === 0) plot.querySelector('svg.area').classList.remove('dragging');
  }
  plot.addEventListener('pointerup', release);
  plot.addEventListener('pointercancel', release);

  // The details of a mark or a stack, beside the map.
  const details = document.getElementById('details');
  function lineBlock(label, text) {
    const p = document.createElement('p');
    p.className = 'line';
    const l = document.createElement('span');
    l.className = 'label';
    l.textContent = label;
    p.append(l, text);
    return p;
  }
  function describe(m, into) {
    if (data.run) {
      if (m.state !== 2) into.appendChild(lineBlock('source: ', m.state === 3 ? m.line : m.before));
      if (m.state !== 3) into.appendChild(lineBlock('output: ', m.line));
    } else {
      into.appendChild(lineBlock('', m.line));
    }
    if (m.station) into.appendChild(lineBlock('', m.station));
    // What --diff says changed, an item a line.
    for (const item of m.changes) {
      const p = lineBlock('', item);
      p.className = 'change';
      into.appendChild(p);
    }
  }
  function name(m) { return data.types[m.type - 1] + ' ' + m.number + stateWords[m.state]; }
  // What the details show: a mark's index, or a stack's members.
  let told = null;
  function hint(text) {
    told = null;
    details.textContent = '';
    const p = document.createElement('p');
    p.className = 'hint';
    p.textContent = text;
    details.appendChild(p);
    details.hidden = false;
  }
  function showMark(i) {
    const m = marks[i];
    told = i;
    details.textContent = '';
    const h = document.createElement('h2');
    h.textContent = name(m);
    const t = document.createElement('p');
    t.textContent = m.title.slice(m.title.indexOf(':') + 1).trim();
    details.append(h, t);
    describe(m, details);
    details.hidden = false;
  }
  function showStack(s) {
    told = s;
    details.textContent = '';
    const h = document.createElement('h2');
    h.textContent = s.length + ' elements';
    details.appendChild(h);
    for (const i of s) {
      const m = marks[i];
      const part = document.createElement('div');
      if (i === selected) part.className = 'chosen';
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'element';
      b.textContent = name(m);
      b.addEventListener('click', function () { select(i); });
      const head = document.createElement('h3');
      head.appendChild(b);
      part.appendChild(head);
      describe(m, part);
      details.appendChild(part);
    }
    details.hidden = false;
  }
  function pick(target) {
    const hit = target.closest('.live .mark, .live .stack');
    if (!hit) return false;
    if (hit.members) {
      // A stack is no one element: the ring of the last one goes.
      selected = -1;
      renderAll();
      showStack(hit.members);
    } else {
      selected = Number(hit.getAttribute('data-mark'));
      renderAll();
      showMark(selected);
    }
    return true;
  }
  svg.addEventListener('click', function (event) {
    if (plot.contains(event.target) && dragged) return;
    if (pick(event.target)) return;
    // A click on an inset's ground shows its group in the plot.
    const inset = event.target.closest('.inset');
    if (inset) {
      const v = views[Number(inset.id.slice('inset-'.length))];
      setFrame([0, 0, v.frame.midN, v.frame.midE, v.frame.scale]);
    }
  });

  // Finding "polygon 12", "poly 12" or "12": the plot centred on the
  // element, zoomed in until it stands apart; again for the next one.
  const search = document.getElementById('search');
  let lastQuery = '', lastFound = -1;
  function matches(text) {
    const parts = /^\s*([a-z]+)?\s*(\d+)?\s*$/i.exec(text);
    if (!parts || (!parts[1] && !parts[2])) return [];
    let type = 0;
    if (parts[1]) {
      const word = parts[1].toLowerCase();
      const named = data.types.map(function (n, k) { return n === word ? k + 1 : 0; }).filter(Boolean);
      const begun = data.types.map(function (n, k) { return n.startsWith(word) ? k + 1 : 0; }).filter(Boolean);
      type = named.length === 1 ? named[0] : begun.length === 1 ? begun[0] : -1;
      if (type < 0) return [];
    }
    const number = parts[2] ? Number(parts[2]) : 0;
    return marks.filter(function (m) {
      return (type === 0 || m.type === type) && (number === 0 || m.number === number);
    }).map(function (m) { return m.index; });
  }
  function samePlace(s, m) {
    return s.every(function (i) { return marks[i].north === m.north && marks[i].east === m.east; });
  }
  function select(i) {
    const m = marks[i];
    if (!visible(m)) {
      typeOn[m.type - 1] = true;
      stateOn[m.state] = true;
      syncToggles();
    }
    selected = i;
    const f = main.frame;
    f.midN = m.north;
    f.midE = m.east;
    f.scale = Math.min(maxScale, Math.max(minScale, f.scale));
    for (;;) {
      main.gather();
      const s = main.stackOf.get(i);
      if (!s || s.length === 1 || samePlace(s, m) || f.scale * 2 > maxScale) break;
      f.scale *= 2;
    }
    renderAll();
    const s = main.stackOf.get(i);
    if (s && s.length > 1) showStack(s); else showMark(i);
  }
  document.getElementById('tools').addEventListener('submit', function (event) {
    event.preventDefault();
    const text = search.value.trim();
    const found = matches(text);
    if (found.length === 0) {
      hint('No element "' + text + '".');
      return;
    }
    lastFound = text === lastQuery ? (lastFound + 1) % found.length : 0;
    lastQuery = text;
    select(found[lastFound]);
  });

  document.getElementById('zoom-in').addEventListener('click', function () {
    zoomAt(1.5, main.frame.x0, main.frame.y0);
  });
  document.getElementById('zoom-out').addEventListener('click', function () {
    zoomAt(1 / 1.5, main.frame.x0, main.frame.y0);
  });
  document.getElementById('fit-all').addEventListener('click', function () { setFrame(data.plot.all); });
  document.getElementById('fit-bulk').addEventListener('click', function () { setFrame(data.plot.frame); });

  // Toggles: each element type, and with a run's source each state.
  const boxes = [];
  function toggle(into, text, count, get, set) {
    const label = document.createElement('label');
    const input = document.createElement('input');
    input.type = 'checkbox';
    input.checked = get();
    input.addEventListener('change', function () {
      set(input.checked);
      if (selected >= 0 && !visible(marks[selected])) selected = -1;
      renderAll();
      forgetHidden();
    });
    label.append(input, ' ' + text + ' ' + count);
    into.appendChild(label);
    boxes.push(function () { input.checked = get(); });
  }
  function syncToggles() { for (const b of boxes) b(); }
  // The details keep only what is shown.
  function forgetHidden() {
    if (told === null) return;
    const left = (Array.isArray(told) ? told : [told]).filter(function (i) { return visible(marks[i]); });
    if (left.length === 0) {
      hint('Click a mark or a stack to see its inventory lines.');
    } else if (Array.isArray(told) && left.length > 1) {
      if (left.length < told.length) showStack(left);
    } else if (left[0] !== told) {
      showMark(left[0]);
    }
  }
  const typeToggles = document.getElementById('type-toggles');
  data.types.forEach(function (n, k) {
    const count = marks.filter(function (m) { return m.type === k + 1; }).length;
    toggle(typeToggles, n, count, function () { return typeOn[k]; }, function (on) { typeOn[k] = on; });
  });
  if (data.run) {
    const stateToggles = document.getElementById('state-toggles');
    stateNames.forEach(function (n, k) {
      const count = marks.filter(function (m) { return m.state === k; }).length;
      toggle(stateToggles, n, count, function () { return stateOn[k]; }, function (on) { stateOn[k] = on; });
    });
  }

  // North and east under the pointer, as the inventory writes them.
  const readout = document.getElementById('readout');
  plot.addEventListener('pointermove', function (event) {
    const p = pagePoint(event.clientX, event.clientY), f = main.frame;
    const east = f.midE + (p[0] - f.x0) / f.scale, north = f.midN - (p[1] - f.y0) / f.scale;
    readout.textContent = 'N:' + north.toFixed(4) + ' E:' + east.toFixed(4);
  });
  plot.addEventListener('pointerleave', function () { readout.textContent = ''; });

  document.getElementById('save-png').addEventListener('click', function () { VekViews.savePng(svg); });

  document.addEventListener('keydown', function (event) {
    if (event.target instanceof HTMLInputElement || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === '+' || event.key === '=') zoomAt(1.5, main.frame.x0, main.frame.y0);
    if (event.key === '-') zoomAt(1 / 1.5, main.frame.x0, main.frame.y0);
  });

  VekViews.foldLegend(svg, document.getElementById('show-legend'));

  document.getElementById('tools').hidden = false;
  details.hidden = false;
  renderAll();
})();
