// The page around the program: its platform services (message boxes,
// new tabs, downloads, the file picker, a run's link, text on canvases),
// files dropped on the page, and the start.
'use strict';

const TesskPage = (() => {
  let module = null;
  const scratch = document.createElement('canvas');

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  function openBytes(name, buffer) {
    const bytes = new Uint8Array(buffer);
    const ptr = module._malloc(Math.max(1, bytes.length));
    module.HEAPU8.set(bytes, ptr);
    module.ccall('tessk_web_open', null, ['string', 'number', 'number'],
                 [name, ptr, bytes.length]);
    module._free(ptr);
  }

  function openFileObject(file) {
    file.arrayBuffer().then((b) => openBytes(file.name, b));
  }

  return {
    lastLink: '',
    readyAt: 0,
    alert(text) { window.alert(text); },
    openTab(url) { window.open(url, '_blank', 'noopener'); },
    downloadLater(path, name) {
      setTimeout(() => {
        try {
          const data = module.FS.readFile(path);
          module.FS.unlink(path);
          download(new Blob([data], {type: 'application/x-tessk-snapshot'}), name);
        } catch (e) { /* nothing was written */ }
      }, 0);
    },
    downloadWindowPicture(fid, name) {
      TesskView.windowPicture(fid).toBlob((b) => download(b, name), 'image/png');
    },
    pickFile() {
      const input = document.createElement('input');
      input.type = 'file';
      input.accept = '.tessk';
      input.addEventListener('change', () => {
        if (input.files.length) openFileObject(input.files[0]);
      });
      input.click();
    },
    ended() {
      document.getElementById('ended').hidden = false;
    },
    // A run's link ("#scenario=...", from the program's L key): the page's
    // own address with it, on the clipboard and in the address bar.
    copyLink(link) {
      const url = location.href.split('#')[0] + link;
      history.replaceState(null, '', url);
      if (navigator.clipboard) navigator.clipboard.writeText(url).catch(() => {});
      TesskPage.lastLink = url;
    },
    // Text drawn into a surface's pixels by the canvas, blended with what
    // is under it; returns width << 16 | height.
    drawText(ptr, w, h, px, py, text, points, bold, color) {
      const g = scratch.getContext('2d', {willReadFrequently: true});
      const size = Math.max(1, Math.round(points * 4 / 3));
      const font = `${bold ? 'bold ' : ''}${size}px "Tessk Sans", "DejaVu Sans Condensed", sans-serif`;
      g.font = font;
      const m = g.measureText(text);
      const tw = Math.ceil(m.width);
      const ascent = Math.ceil(m.fontBoundingBoxAscent || size * 0.8);
      const th = ascent + Math.ceil(m.fontBoundingBoxDescent || size * 0.25);
      const x0 = Math.max(0, px - 2), x1 = Math.min(w, px + tw + 4);
      const y0 = Math.max(0, py - 2), y1 = Math.min(h, py + th + 4);
      if (x1 > x0 && y1 > y0) {
        const bw = x1 - x0, bh = y1 - y0;
        scratch.width = bw;
        scratch.height = bh;
        const img = g.createImageData(bw, bh);
        const px32 = new Uint32Array(img.data.buffer);
        const heap = module.HEAPU32, base = ptr >> 2;
        for (let y = 0; y < bh; ++y)
          for (let x = 0; x < bw; ++x) {
            const p = heap[base + (y0 + y) * w + x0 + x];
            px32[y * bw + x] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
          }
        g.putImageData(img, 0, 0);
        g.font = font;
        g.fillStyle = '#' + (color & 0xffffff).toString(16).padStart(6, '0');
        g.textBaseline = 'alphabetic';
        g.fillText(text, px - x0, py - y0 + ascent);
        const out = new Uint32Array(g.getImageData(0, 0, bw, bh).data.buffer);
        for (let y = 0; y < bh; ++y)
          for (let x = 0; x < bw; ++x) {
            const q = out[y * bw + x];
            heap[base + (y0 + y) * w + x0 + x] =
                ((q & 0xff) << 16) | (q & 0xff00) | ((q >> 16) & 0xff);
          }
        TesskPage.textBoxes.push([x0, y0, x1 - 1, y1 - 1, w]);
      }
      return (Math.min(tw, 0x7fff) << 16) | Math.min(th, 0xffff);
    },
    // Where text was drawn (x0, y0, x1, y1 and the surface's width), for
    // the tests that compare pixels outside text.
    textBoxes: [],

    start(m) {
      module = m;
      TesskView.attach(m, document.getElementById('stage'));
      document.addEventListener('dragover', (e) => e.preventDefault());
      document.addEventListener('drop', (e) => {
        e.preventDefault();
        const files = e.dataTransfer && e.dataTransfer.files;
        if (files && files.length === 1) openFileObject(files[0]);
      });
    },
  };
})();

// Offline once loaded: the service worker keeps the page's files.
if ('serviceWorker' in navigator && location.protocol !== 'file:')
  navigator.serviceWorker.register('sw.js').catch(() => {});

// The program starts once the page's fonts are there, so the first text
// drawn on a surface is drawn in them; the address goes to it as its
// argument.
var Module = {
  noInitialRun: true,
  onRuntimeInitialized() {
    TesskPage.start(Module);
    const fonts = document.fonts ? document.fonts.ready : Promise.resolve();
    Promise.race([fonts, new Promise((r) => setTimeout(r, 1000))]).then(() => {
      Module.callMain([location.href]);
      TesskPage.readyAt = performance.now();
      document.body.dataset.ready = '1';
    });
  },
};
