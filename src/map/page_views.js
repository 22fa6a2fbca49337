// The views of the map page: the plot and each inset drawn anew over the
// program's drawing with the program's own rules: the same frames, marks
// kept out of the plot's edge the same way, and stacks gathered the same
// way, so that the first view is the picture as drawn. page.js uses them.
const VekViews = (function () {
  'use strict';
  const NS = 'http://www.w3.org/2000/svg';

  function frameOf(f) { return { x0: f[0], y0: f[1], midN: f[2], midE: f[3], scale: f[4] }; }
  function boxOf(b) { return { left: b[0], top: b[1], width: b[2], height: b[3] }; }
  function holds(b, x, y, room) {
    return x >= b.left + room && x <= b.left + b.width - room && y >= b.top + room &&
        y <= b.top + b.height - room;
  }
  function fixed(v) { return v.toFixed(2); }
  function element(name, attributes) {
    const e = document.createElementNS(NS, name);
    for (const k in attributes) e.setAttribute(k, attributes[k]);
    return e;
  }
  function hide(node) { node.setAttribute('display', 'none'); }
  function show(node) { node.removeAttribute('display'); }
  function rank(m) {
    if (m.state === 0) return m.altered ? 1 : 0;
    return m.state === 3 ? 2 : 3;
  }

  // Each point into the stack of the first earlier leader less than
  // `spacing` away across and down, else leading one of its own.
  function gather(points, spacing) {
    const leaders = new Map();
    const stacks = [];
    for (let i = 0; i < points.length; i++) {
      const x = points[i][0], y = points[i][1];
      const cx = Math.floor(x / spacing), cy = Math.floor(y / spacing);
      let found = stacks.length;
      for (let dx = -1; dx <= 1; dx++) {
        for (let dy = -1; dy <= 1; dy++) {
          const list = leaders.get((cx + dx) + ',' + (cy + dy));
          if (!list) continue;
          for (const s of list) {
            if (s >= found) break;
            const l = points[stacks[s][0]];
            if (Math.abs(l[0] - x) < spacing && Math.abs(l[1] - y) < spacing) found = s;
          }
        }
      }
      if (found === stacks.length) {
        const key = cx + ',' + cy;
        if (!leaders.has(key)) leaders.set(key, []);
        leaders.get(key).push(stacks.length);
        stacks.push([i]);
      } else {
        stacks[found].push(i);
      }
    }
    return stacks;
  }

  // A panel of the map, drawn in a layer of its own over the program's
  // drawing, which is hidden.
  function View(map, group, box, frame, members, zoomable, centre) {
    this.map = map;
    this.group = group;
    this.box = box;
    this.frame = frame;
    this.members = members;
    this.zoomable = zoomable;
    this.stackOf = new Map();
    this.places = new Map();
    const area = group.querySelector('svg.area');
    const drawnMarks = area.querySelector('.marks');
    const drawnStacks = area.querySelector('.stacks');
    hide(drawnMarks);
    hide(drawnStacks);
    this.layer = element('g', { class: 'live' });
    this.centre = null;
    if (centre && zoomable) {
      const drawn = area.querySelector('#centre');
      hide(drawn);
      this.centre = drawn.cloneNode(true);
      this.centre.removeAttribute('id');
      this.centre.removeAttribute('display');
      this.layer.appendChild(this.centre);
    }
    this.marks = drawnMarks.cloneNode(false);
    this.marks.removeAttribute('display');
    this.stacks = element('g', { class: 'stacks' });
    this.highlight = element('g', { class: 'highlight', 'pointer-events': 'none' });
    this.layer.append(this.marks, this.stacks, this.highlight);
    area.appendChild(this.layer);
    this.nodes = new Map();
    const marks = map.marks;
    const inRank = members.slice().sort(function (a, b) { return rank(marks[a]) - rank(marks[b]) || a - b; });
    for (const i of inRank) {
      const node = marks[i].node.cloneNode(true);
      node.removeAttribute('id');
      node.removeAttribute('display');
      node.setAttribute('data-mark', String(i));
      this.nodes.set(i, node);
      this.marks.appendChild(node);
    }
  }

  View.prototype.x = function (east) { return this.frame.x0 + (east - this.frame.midE) * this.frame.scale; };
  View.prototype.y = function (north) { return this.frame.y0 - (north - this.frame.midN) * this.frame.scale; };

  // The stacks of the marks shown at the view's frame, as mark indexes.
  View.prototype.gather = function () {
    const map = this.map, data = map.data;
    const shown = [], points = [], room = data.spacing / 2;
    for (const i of this.members) {
      const m = map.marks[i];
      if (!map.visible(m)) continue;
      const x = this.x(m.east), y = this.y(m.north);
      if (this.zoomable && !holds(this.box, x, y, room)) continue;
      shown.push(i);
      points.push([x, y]);
    }
    this.stackOf.clear();
    this.places.clear();
    const stacks = gather(points, data.spacing).map(function (s) {
      return s.map(function (k) { return shown[k]; });
    });
    for (let k = 0; k < shown.length; k++) this.places.set(shown[k], points[k]);
    for (const s of stacks) {
      for (const i of s) this.stackOf.set(i, s);
    }
    return stacks;
  };

  View.prototype.render = function () {
    const data = this.map.data;
    const stacks = this.gather();
    for (const [i, node] of this.nodes) {
      const s = this.stackOf.get(i);
      if (!s || s.length > 1) {
        hide(node);
        continue;
      }
      const p = this.places.get(i);
      node.setAttribute('transform', 'translate(' + fixed(p[0]) + ' ' + fixed(p[1]) + ')');
      show(node);
    }
    this.stacks.textContent = '';
    for (const s of stacks) {
      if (s.length > 1) this.stacks.appendChild(this.badge(s));
    }
    if (this.centre) {
      const x = this.x(data.centre[1]), y = this.y(data.centre[0]);
      this.centre.setAttribute('transform', 'translate(' + fixed(x) + ' ' + fixed(y) + ')');
      if (holds(this.box, x, y, -12)) show(this.centre); else hide(this.centre);
    }
    this.highlight.textContent = '';
    const selected = this.map.selected();
    if (selected >= 0 && this.places.has(selected)) {
      const p = this.places.get(this.stackOf.get(selected)[0]);
      const r = data.spacing / 2 + 3;
      const ring = element('g', { transform: 'translate(' + fixed(p[0]) + ' ' + fixed(p[1]) + ')' });
      ring.append(element('circle', { r: fixed(r), fill: 'none', stroke: '#ffffff', 'stroke-width': '6' }),
          element('circle', { r: fixed(r), fill: 'none', stroke: '#000000', 'stroke-width': '3' }));
      this.highlight.appendChild(ring);
    }
  };

  // The ring of a stack at radius `r`: an arc for each of the states
  // changed, new and gone in turn, clockwise from the top, each as long as
  // its share of the marks in those states (as the program draws it).
  function stackRing(counts, r) {
    const all = counts[1] + counts[2] + counts[3];
    const arcs = [];
    let turned = 0;
    for (let state = 1; state <= 3; state++) {
      if (counts[state] === 0) continue;
      const stroke = document.getElementById('ring-' + state);
      const arc = counts[state] === all ? element('circle', { r: fixed(r) }) : null;
      let shape = arc;
      if (!arc) {
        const from = turned, to = turned + counts[state] / all;
        turned = to;
        const point = function (turn) {
          // Rounded to the hundredth first, so that no "-0.00" is written.
          const at = function (v) { return fixed(Math.round(v * 100) / 100 + 0); };
          const a = 2 * Math.PI * turn;
          return at(r * Math.sin(a)) + ',' + at(-r * Math.cos(a));
        };
        shape = element('path', { d: 'M' + point(from) + 'A' + fixed(r) + ',' + fixed(r) + ' 0 ' +
            (to - from > 0.5 ? '1' : '0') + ',1 ' + point(to) });
      }
      shape.setAttribute('fill', 'none');
      for (const name of ['stroke', 'stroke-width', 'stroke-dasharray']) {
        if (stroke.hasAttribute(name)) shape.setAttribute(name, stroke.getAttribute(name));
      }
      arcs.push(shape);
    }
    return arcs;
  }

  View.prototype.badge = function (s) {
    const data = this.map.data, marks = this.map.marks;
    const counts = [0, 0, 0, 0];
    let altered = false;
    for (const i of s) {
      counts[marks[i].state]++;
      altered = altered || marks[i].altered;
    }
    let classes = 'stack';
    if (counts[1] > 0) classes += ' changed';
    if (counts[2] > 0) classes += ' new';
    if (counts[3] > 0) classes += ' gone';
    if (altered) classes += ' altered';
    const p = this.places.get(s[0]);
    const g = element('g', { class: classes, transform: 'translate(' + fixed(p[0]) + ' ' + fixed(p[1]) + ')' });
    const title = element('title', {});
    title.textContent = s.length + ' elements:' + s.map(function (i) { return '\n' + marks[i].title; }).join('');
    g.appendChild(title);
    const look = document.getElementById('stack-look').childNodes;
    for (const c of look) g.appendChild(c.cloneNode(true));
    const text = g.querySelector('text');
    const r = Number(g.querySelector('circle').getAttribute('r'));
    for (const arc of stackRing(counts, r)) g.insertBefore(arc, text);
    const digits = String(s.length);
    const size = data.stackFont[Math.min(digits.length, data.stackFont.length - 1)];
    text.textContent = digits;
    text.setAttribute('font-size', fixed(size));
    text.setAttribute('y', fixed(size * 0.36));
    g.members = s;
    return g;
  };

  // The picture `svg` as it stands, drawn into a PNG picture that the
  // browser saves; from the page's own bytes, as a data: URL.
  function savePng(svg) {
    const picture = new Image();
    const width = Number(svg.getAttribute('width')), height = Number(svg.getAttribute('height'));
    picture.onload = function () {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').drawImage(picture, 0, 0, width, height);
      canvas.toBlob(function (png) {
        const link = document.createElement('a');
        link.download = 'vek-map.png';
        link.href = URL.createObjectURL(png);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
      }, 'image/png');
    };
    picture.src = 'data:image/svg+xml;charset=utf-8,' +
        encodeURIComponent(new XMLSerializer().serializeToString(svg));
  }

  // On a narrow window the legend of `svg` folds away, the plot taking its
  // room, and `button` shows it again.
  function foldLegend(svg, button) {
    const whole = svg.getAttribute('viewBox');
    const height = whole.split(' ')[3];
    const folded = '0 0 ' + fixed(document.getElementById('legend').getBBox().x - 10) + ' ' + height;
    let wanted = false;
    function fold() {
      const narrow = window.matchMedia('(max-width: 999.98px)').matches;
      svg.setAttribute('viewBox', narrow && !wanted ? folded : whole);
      button.textContent = wanted ? 'hide the legend' : 'legend';
    }
    button.addEventListener('click', function () {
      wanted = !wanted;
      fold();
    });
    window.addEventListener('resize', fold);
    fold();
  }

  return { View: View, savePng: savePng, foldLegend: foldLegend, frameOf: frameOf, boxOf: boxOf, holds: holds, fixed: fixed };
})();
