// The page side of the web view (src/web): one element per control of a
// window model, placed and styled as the C++ view tells it, and the person's
// input handed back to it. Nothing here knows what a control does: the C++
// view (view.cpp) forwards every click, edit and key to the model, which
// decides, and then tells this file what to show.
'use strict';

const TesskView = (() => {
  const forms = new Map();  // form id -> {root, surface, controls: Map}
  let module = null;        // the emscripten module, once it runs
  let stage = null;         // the element holding the shown window
  const twips = 15;         // twips to a pixel

  // Colours come as 0xRRGGBB.
  const css = (c) => '#' + (c & 0xffffff).toString(16).padStart(6, '0');

  // The face that stands in for a face the layout names (as the desktop's
  // view picks them): the condensed DejaVu cuts the page ships.
  function face(name) {
    if (/Courier|Mono/.test(name)) return '"DejaVu Sans Mono", monospace';
    if (/Sans|Arial/.test(name)) return '"Tessk Sans", "DejaVu Sans Condensed", sans-serif';
    if (/Times|Serif|Roman/.test(name)) return '"Tessk Serif", "DejaVu Serif Condensed", serif';
    return '"Tessk Sans", "DejaVu Sans Condensed", sans-serif';
  }

  function call(name, ...args) {
    if (module) return module['_' + name](...args);
    return 0;
  }
  function callText(name, fid, cid, text) {
    if (!module) return;
    module.ccall(name, null, ['number', 'number', 'string'], [fid, cid, text]);
  }

  // The whole window scaled to fit the browser's, keeping its aspect.
  function fit() {
    if (!stage || !stage.firstChild) return;
    const f = stage.firstChild;
    const w = f.offsetWidth, h = f.offsetHeight;
    if (!w || !h) return;
    const s = Math.min(window.innerWidth / w, window.innerHeight / h);
    stage.style.transform = `translate(${(window.innerWidth - w * s) / 2}px, ` +
        `${(window.innerHeight - h * s) / 2}px) scale(${s})`;
    stage.dataset.scale = s.toFixed(4);
  }

  // Text that does not fit its control is made narrower, then smaller, as
  // the desktop's view does (the layout was drawn for narrow faces).
  function fitText(el) {
    const box = el._fitBox || el;
    if (!box.clientWidth || !box.clientHeight) return;
    const base = el._fontPx || 11;
    let px = base;
    box.style.fontSize = px + 'px';
    box.style.fontStretch = '';
    if (box.scrollWidth <= box.clientWidth + 1 && box.scrollHeight <= box.clientHeight + 1) return;
    box.style.fontStretch = 'condensed';
    while (px > Math.max(4, base / 2) &&
           (box.scrollWidth > box.clientWidth + 1 || box.scrollHeight > box.clientHeight + 1)) {
      px -= 0.5;
      box.style.fontSize = px + 'px';
    }
  }

  // The next control after `from` in the focus order that can take it.
  function focusNext(f, from) {
    if (f.focused !== from) return;
    const can = [...f.controls.values()]
        .filter((e) => e.tabIndex > 0 && e.offsetParent !== null && !e.disabled)
        .sort((a, b) => a.tabIndex - b.tabIndex);
    // Its place in the order, also when it stopped being a tab stop as it
    // was hidden.
    const place = from._place || from.tabIndex;
    const next = can.find((e) => e.tabIndex > place) || can[0];
    if (next) next.focus({preventScroll: true});
  }

  const kinds = ['TextBox', 'CheckBox', 'OptionButton', 'ScrollBar', 'CommandButton',
                 'Label', 'Frame', 'PictureBox', 'Image', 'Line', 'Shape', 'Timer'];

  function make(fid, cid, kind, multiLine) {
    const k = kinds[kind];
    let el;
    switch (k) {
      case 'TextBox':
        el = document.createElement(multiLine ? 'textarea' : 'input');
        if (multiLine) el.readOnly = true;
        else el.type = 'text';
        el.spellcheck = false;
        el.addEventListener('input', () => callText('tessk_web_edit', fid, cid, el.value));
        el.addEventListener('keydown', (e) => {
          if (e.key === 'Enter') call('tessk_web_commit', fid, cid);
        });
        el.addEventListener('dblclick', () => call('tessk_web_dblclick', fid, cid));
        break;
      case 'CheckBox':
      case 'OptionButton': {
        el = document.createElement('div');
        el.className = k === 'CheckBox' ? 'check' : 'option';
        el.setAttribute('role', k === 'CheckBox' ? 'checkbox' : 'radio');
        const mark = document.createElement('span');
        mark.className = 'mark';
        const cap = document.createElement('span');
        cap.className = 'caption';
        el.append(mark, cap);
        el._caption = cap;
        el._fitBox = cap;
        el.addEventListener('click', () => call('tessk_web_click', fid, cid));
        el.addEventListener('keydown', (e) => {
          if (e.key === ' ') { e.preventDefault(); call('tessk_web_click', fid, cid); }
        });
        break;
      }
      case 'ScrollBar':
        el = document.createElement('input');
        el.type = 'range';
        el.addEventListener('input', () => call('tessk_web_scroll', fid, cid, Number(el.value)));
        break;
      case 'CommandButton':
        el = document.createElement('button');
        el.type = 'button';
        el.addEventListener('click', () => call('tessk_web_click', fid, cid));
        break;
      case 'Label':
        el = document.createElement('div');
        el.className = 'label';
        el.addEventListener('click', () => call('tessk_web_click', fid, cid));
        el.addEventListener('dblclick', () => call('tessk_web_dblclick', fid, cid));
        break;
      case 'Frame': {
        // A frame's caption stands in a span of its own: setting the
        // frame's text would take away the controls it holds.
        el = document.createElement('div');
        el.className = 'frame';
        const cap = document.createElement('span');
        cap.className = 'frame-caption';
        el.appendChild(cap);
        el._caption = cap;
        break;
      }
      case 'PictureBox':
      case 'Image':
        el = document.createElement('div');
        el.className = 'picture';
        el.addEventListener('click', () => call('tessk_web_click', fid, cid));
        el.addEventListener('dblclick', () => call('tessk_web_dblclick', fid, cid));
        break;
      case 'Line':
        el = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
        el.classList.add('line');
        el.appendChild(document.createElementNS('http://www.w3.org/2000/svg', 'line'));
        break;
      case 'Shape':
        el = document.createElement('div');
        el.className = 'shape';
        break;
      default:
        return null;
    }
    el.dataset.kind = k;
    el.addEventListener('focus', () => call('tessk_web_focus', fid, cid));
    return el;
  }

  return {
    // The page's emscripten module, once it is ready; the element the
    // window goes in.
    attach(m, stageEl) {
      module = m;
      stage = stageEl;
      window.addEventListener('resize', fit);
      document.addEventListener('keydown', (e) => {
        const key = keyName(e);
        if (!key) return;
        const fid = Number(stage.firstChild && stage.firstChild.dataset.form);
        if (!module || !stage.firstChild) return;
        if (module.ccall('tessk_web_key', 'number', ['number', 'string'], [fid, key])) {
          e.preventDefault();
          e.stopPropagation();
        }
      }, true);
    },
    fit,

    createForm(fid, name, w, h, back, picture) {
      const root = document.createElement('div');
      root.className = 'form';
      root.dataset.form = fid;
      root.dataset.name = name;
      root.style.width = w + 'px';
      root.style.height = h + 'px';
      root.style.background = css(back);
      if (picture) root.style.backgroundImage = `url("pictures/${picture}-${w}x${h}.png")`;
      root.addEventListener('click', (e) => {
        if (e.target === root || e.target === f.surface) call('tessk_web_form_click', fid);
      });
      const f = {root, surface: null, controls: new Map(), name};
      forms.set(fid, f);
      return f;
    },
    createSurface(fid, w, h) {
      const f = forms.get(fid);
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      c.className = 'surface';
      f.root.prepend(c);
      f.surface = c;
    },
    showForm(fid, show) {
      const f = forms.get(fid);
      if (!f) return;
      if (show) {
        for (const other of forms.values())
          if (other !== f && other.root.parentNode) other.root.remove();
        if (f.root.parentNode !== stage) {
          stage.replaceChildren(f.root);
          if (f.focused) f.focused.focus({preventScroll: true});
          // Text is fitted once it is laid out.
          requestAnimationFrame(() => { for (const el of f.controls.values()) fitText(el); });
        }
        fit();
      } else if (f.root.parentNode) {
        f.root.remove();
      }
    },
    titleForm(fid, title) {
      const f = forms.get(fid);
      if (f) f.title = title;
      document.title = title;
    },
    destroyForm(fid) {
      const f = forms.get(fid);
      if (!f) return;
      f.root.remove();
      forms.delete(fid);
    },

    create(fid, cid, kind, parent, multiLine) {
      const f = forms.get(fid);
      const el = make(fid, cid, kind, multiLine);
      if (!el) return;
      el.dataset.id = cid;
      el.classList.add('control');
      f.controls.set(cid, el);
      const p = parent >= 0 ? f.controls.get(parent) : f.root;
      (p || f.root).appendChild(el);
    },
    name(fid, cid, name) {
      const el = forms.get(fid).controls.get(cid);
      if (el) el.dataset.name = name;
    },
    geometry(fid, cid, x, y, w, h) {
      const el = forms.get(fid).controls.get(cid);
      if (!el || el.dataset.kind === 'Line') return;
      Object.assign(el.style, {left: x + 'px', top: y + 'px', width: w + 'px', height: h + 'px'});
      el._fitKey = undefined;
      if (el._picture) this.picture(fid, cid, el._picture);
      fitText(el);
    },
    visible(fid, cid, v) {
      const f = forms.get(fid);
      const el = f.controls.get(cid);
      if (!el) return;
      el.style.display = v ? '' : 'none';
      if (v) fitText(el);
      // As on the desktop, a control that is hidden with the focus hands
      // it to the next control in the focus order, and the model is told.
      if (!v && f.focused && (el === f.focused || el.contains(f.focused))) {
        const from = f.focused;
        requestAnimationFrame(() => focusNext(f, from));
      }
    },
    enabled(fid, cid, v) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      if ('disabled' in el) el.disabled = !v;
      el.classList.toggle('disabled', !v);
    },
    text(fid, cid, s) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      if (el.dataset.kind === 'ScrollBar' || el.dataset.kind === 'Line') return;
      const t = s.replace(/\r\n?/g, '\n');
      if (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA') {
        // (A box nobody is typing into shows its text from the start; no
        // selection is set, which would lay the page out at every step.)
        if (el.value !== t) el.value = t;
      } else if (el._caption) {
        el._caption.textContent = t;
      } else if (el.tagName === 'BUTTON' || el.classList.contains('label') ||
                 el.classList.contains('frame')) {
        if (el._pictureOnly) return;
        el.textContent = t;
      }
      // Read-outs change their digits every step, not the width of their
      // text (the faces' digits are equally wide): the text is fitted again
      // only when it changes in more than its digits, as on the desktop.
      const key = t.replace(/[0-9]/g, '0');
      if (el._fitKey === key) return;
      el._fitKey = key;
      fitText(el);
    },
    tooltip(fid, cid, s) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      if (s) el.title = s.replace(/\r\n?/g, '\n');
      else el.removeAttribute('title');
    },
    colors(fid, cid, fore, back, hasBack, transparent) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      if (el.dataset.kind === 'Line') {
        el.firstChild.setAttribute('stroke', css(fore));
        return;
      }
      el.style.color = css(fore);
      el.style.background = hasBack && !transparent ? css(back) : '';
    },
    font(fid, cid, name, points, bold) {
      const el = forms.get(fid).controls.get(cid);
      if (!el || el.dataset.kind === 'Line') return;
      // A point is 4/3 of a pixel on the 96-dpi layout.
      el._fontPx = Math.max(1, Math.round(points * 4 / 3));
      el.style.fontFamily = face(name);
      el.style.fontWeight = bold ? 'bold' : 'normal';
      el.style.fontSize = el._fontPx + 'px';
      el._fitKey = undefined;
      fitText(el);
    },
    look(fid, cid, align, border, graphical, cursor) {
      const el = forms.get(fid).controls.get(cid);
      if (!el || el.dataset.kind === 'Line') return;
      el.style.textAlign = ['left', 'right', 'center'][align] || 'left';
      el.classList.toggle('border', !!border);
      el.classList.toggle('graphical', !!graphical);
      el.style.cursor = cursor ? `url("pictures/cursor-${cursor}.png") 16 16, pointer` : '';
    },
    value(fid, cid, v) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      if (el.dataset.kind === 'ScrollBar') {
        el.value = v;
      } else {
        el.dataset.value = v;
        el.setAttribute('aria-checked', v === 1 ? 'true' : v === 2 ? 'mixed' : 'false');
      }
    },
    range(fid, cid, lo, hi, small, large) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      el.min = lo;
      el.max = hi;
      el.step = 1;
      el.dataset.small = small;
      el.dataset.large = large;
    },
    locked(fid, cid, locked, maxLength) {
      const el = forms.get(fid).controls.get(cid);
      if (!el || el.tagName !== 'INPUT') return;
      el.readOnly = !!locked;
    },
    tabs(fid, cid, tabStop, focusable) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      const k = el.dataset.kind;
      const takesFocus = ['TextBox', 'CheckBox', 'OptionButton', 'ScrollBar', 'CommandButton'].includes(k);
      if (!takesFocus) return;
      // The focus goes through the controls in the order of the control
      // table, across panels, as on the desktop (not in the page's tree
      // order): each takes its place in the table as its tab index.
      // The model tells again when a control stops or starts being a tab
      // stop (a cover over it goes or comes).
      el._place = cid + 1;
      el.tabIndex = focusable && tabStop ? cid + 1 : -1;
      if (!focusable && !el._noMouseFocus) {
        el._noMouseFocus = true;
        el.addEventListener('mousedown', (e) => e.preventDefault());
      }
    },
    picture(fid, cid, id) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      el._picture = id;
      if (!id) {
        el.style.backgroundImage = '';
        return;
      }
      const w = parseInt(el.style.width) || 0, h = parseInt(el.style.height) || 0;
      const url = `pictures/${id}-${w}x${h}.png`;
      if (el.tagName === 'BUTTON') {
        el._pictureOnly = true;
        el.textContent = '';
        el.style.backgroundImage = `url("${url}")`;
        el.classList.add('picture-button');
      } else {
        el.style.backgroundImage = `url("${url}")`;
      }
    },
    lineCoords(fid, cid, x1, y1, x2, y2, width) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      // The svg stays a point at its container's corner, drawing the line
      // outside itself (overflow: visible): a line that moves, as the
      // detector's fork does every frame, then changes only its own
      // attributes, which the browser repaints without laying out the page.
      const l = el.firstChild;
      const now = {x1, y1, x2, y2, 'stroke-width': Math.max(1, width)};
      const was = el._coords || {};
      for (const k in now)
        if (was[k] !== now[k]) l.setAttribute(k, now[k]);
      el._coords = now;
    },
    shape(fid, cid, border, fill, width, filled, round) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      el.style.border = `${Math.max(1, width)}px solid ${css(border)}`;
      el.style.background = filled ? css(fill) : 'transparent';
      el.style.borderRadius = round ? '50%' : '0';
    },
    focus(fid, cid) {
      const f = forms.get(fid);
      const el = f.controls.get(cid);
      // A window not shown yet takes its focus when it shows.
      f.focused = el;
      if (el && document.activeElement !== el) el.focus({preventScroll: true});
    },
    // A picture box gets a canvas for its surface, and one over it for the
    // line laid over its pixels.
    pictureSurface(fid, cid, w, h) {
      const el = forms.get(fid).controls.get(cid);
      if (!el) return;
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      c.className = 'surface';
      const o = document.createElement('canvas');
      o.width = w * 2;
      o.height = h * 2;
      o.className = 'overlay';
      el.append(c, o);
      el._surface = c;
      el._overlay = o;
    },
    // Copies the changed box of a surface's pixels (0x00RRGGBB, row by
    // row, `stride` pixels a row) to its canvas.
    pixels(fid, cid, ptr, stride, x0, y0, x1, y1) {
      const f = forms.get(fid);
      const c = cid < 0 ? f.surface : f.controls.get(cid) && f.controls.get(cid)._surface;
      if (!c) return;
      const w = x1 - x0 + 1, h = y1 - y0 + 1;
      const img = new ImageData(w, h);
      const out = new Uint32Array(img.data.buffer);
      const heap = module.HEAPU32;
      let base = (ptr >> 2);
      for (let y = 0; y < h; ++y) {
        const row = base + (y0 + y) * stride + x0;
        for (let x = 0; x < w; ++x) {
          const p = heap[row + x];
          // 0x00RRGGBB -> bytes R, G, B, 255 (little-endian ABGR).
          out[y * w + x] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
        }
      }
      c.getContext('2d').putImageData(img, x0, y0);
    },
    overlay(fid, cid, color, xsPtr, ysPtr, n) {
      const el = forms.get(fid).controls.get(cid);
      if (!el || !el._overlay) return;
      const o = el._overlay, g = o.getContext('2d');
      g.clearRect(0, 0, o.width, o.height);
      if (!n) return;
      const xs = new Float64Array(module.HEAPF64.buffer, xsPtr, n);
      const ys = new Float64Array(module.HEAPF64.buffer, ysPtr, n);
      g.strokeStyle = css(color);
      g.lineWidth = 4;  // two pixels, on a canvas of twice the resolution
      g.beginPath();
      let pen = false;
      for (let i = 0; i < n; ++i) {
        if (Number.isNaN(xs[i]) || Number.isNaN(ys[i])) { pen = false; continue; }
        const x = xs[i] / twips * 2, y = ys[i] / twips * 2;
        if (pen) g.lineTo(x, y); else g.moveTo(x, y);
        pen = true;
      }
      g.stroke();
    },
    // A picture of the shown window: its surface with the pictures' and
    // picture boxes' canvases over it, as a PNG.
    windowPicture(fid) {
      const f = forms.get(fid);
      const c = document.createElement('canvas');
      c.width = f.root.offsetWidth;
      c.height = f.root.offsetHeight;
      const g = c.getContext('2d');
      g.fillStyle = f.root.style.background || '#000';
      g.fillRect(0, 0, c.width, c.height);
      if (f.surface) g.drawImage(f.surface, 0, 0);
      const origin = f.root.getBoundingClientRect();
      const scale = Number(stage.dataset.scale || 1);
      for (const el of f.controls.values()) {
        if (!el._surface || !el.offsetParent) continue;
        const r = el._surface.getBoundingClientRect();
        g.drawImage(el._surface, (r.left - origin.left) / scale, (r.top - origin.top) / scale);
        g.drawImage(el._overlay, (r.left - origin.left) / scale, (r.top - origin.top) / scale,
                    el._surface.width, el._surface.height);
      }
      return c;
    },
  };

  // The key as the model's shortcut table spells it ("Space", "F1",
  // "Ctrl+S", "Return").
  function keyName(e) {
    let k = e.key;
    if (k === ' ') k = 'Space';
    else if (k === 'Enter') k = 'Return';
    else if (k.length === 1) k = k.toUpperCase();
    else if (!/^F\d+$/.test(k)) return null;
    if (e.altKey || e.metaKey) return null;
    if (e.ctrlKey) k = 'Ctrl+' + k;
    return k;
  }
})();
