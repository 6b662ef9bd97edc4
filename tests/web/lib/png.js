// Small checks of screenshots: decoding, a tolerant comparison with a
// reference picture, and plain measures of a region (how many colours, how
// much of it is one colour).
'use strict';

const fs = require('fs');
const { PNG } = require('pngjs');

const read = (file) => PNG.sync.read(fs.readFileSync(file));
const decode = (buffer) => PNG.sync.read(buffer);

function inside(masks, x, y) {
  return masks.some((m) => x >= m.x && x < m.x + m.w && y >= m.y && y < m.y + m.h);
}

// Compares two pictures of the same size pixel by pixel, leaving out the
// `masks` rectangles (pixels). A pixel differs when one of its channels is
// more than `channel` apart. Returns the share of differing pixels and the
// mean channel difference over the compared pixels.
function compare(a, b, { masks = [], channel = 64 } = {}) {
  if (a.width !== b.width || a.height !== b.height)
    return { sizeMismatch: true, differing: 1, mean: 255 };
  let compared = 0, differing = 0, total = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      if (inside(masks, x, y)) continue;
      const i = (y * a.width + x) * 4;
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(a.data[i + c] - b.data[i + c]);
        total += d;
        if (d > worst) worst = d;
      }
      compared += 1;
      if (worst > channel) differing += 1;
    }
  }
  return { differing: differing / Math.max(compared, 1), mean: total / Math.max(compared * 3, 1) };
}

// Colour counts in a rectangle: the number of distinct colours and the share
// of the most common one.
function colours(png, r = { x: 0, y: 0, w: png.width, h: png.height }) {
  const counts = new Map();
  let n = 0;
  const x0 = Math.max(0, Math.floor(r.x)), y0 = Math.max(0, Math.floor(r.y));
  const x1 = Math.min(png.width, Math.ceil(r.x + r.w)), y1 = Math.min(png.height, Math.ceil(r.y + r.h));
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * png.width + x) * 4;
      const key = (png.data[i] << 16) | (png.data[i + 1] << 8) | png.data[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
      n += 1;
    }
  }
  let top = 0;
  for (const v of counts.values()) top = Math.max(top, v);
  return { distinct: counts.size, topShare: n ? top / n : 1, pixels: n };
}

// A copy of `png` with every pixel that differs from `other` painted red, for
// looking at a failed comparison.
function diffPicture(png, other) {
  const out = new PNG({ width: png.width, height: png.height });
  for (let i = 0; i < png.data.length; i += 4) {
    const d = other && other.width === png.width && other.height === png.height
      ? Math.max(...[0, 1, 2].map((c) => Math.abs(png.data[i + c] - other.data[i + c]))) : 255;
    const grey = (png.data[i] + png.data[i + 1] + png.data[i + 2]) / 6;
    out.data[i] = d > 64 ? 255 : grey;
    out.data[i + 1] = d > 64 ? 0 : grey;
    out.data[i + 2] = d > 64 ? 0 : grey;
    out.data[i + 3] = 255;
  }
  return PNG.sync.write(out);
}

module.exports = { read, decode, compare, colours, diffPicture, write: (png) => PNG.sync.write(png) };
