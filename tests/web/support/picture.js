// A screenshot of the page, decoded, and the loose questions the tests ask of it (the same as the
// window tests' screen pictures): how much of a colour is where, where a wide button is, how far
// two screens differ. Colours match within a tolerance, as scaling and blending move pixels.
'use strict';

const { PNG } = require('pngjs');

class Picture {
  constructor(png) {
    this.width = png.width;
    this.height = png.height;
    this.data = png.data;  // RGBA, row after row
  }

  static fromPng(buffer) {
    return new Picture(PNG.sync.read(buffer));
  }

  matches(x, y, [r, g, b], tolerance) {
    const i = 4 * (y * this.width + x);
    return Math.abs(this.data[i] - r) <= tolerance && Math.abs(this.data[i + 1] - g) <= tolerance &&
           Math.abs(this.data[i + 2] - b) <= tolerance;
  }

  // An area given in shares of the width and height: { left, top, right, bottom }.
  box({ left = 0, top = 0, right = 1, bottom = 1 } = {}) {
    const clamp = (v, most) => Math.min(most, Math.max(0, Math.round(v * most)));
    return { x0: clamp(left, this.width), y0: clamp(top, this.height),
             x1: clamp(right, this.width), y1: clamp(bottom, this.height) };
  }

  // The matching pixels of an area: how many, and their mean position.
  find(colour, tolerance, area) {
    const { x0, y0, x1, y1 } = this.box(area);
    let count = 0, sumX = 0, sumY = 0;
    for (let y = y0; y < y1; y++) {
      for (let x = x0; x < x1; x++) {
        if (!this.matches(x, y, colour, tolerance)) continue;
        count++;
        sumX += x;
        sumY += y;
      }
    }
    const pixels = (x1 - x0) * (y1 - y0);
    return { count, share: pixels > 0 ? count / pixels : 0,
             centre: count > 0 ? { x: sumX / count, y: sumY / count } : null };
  }

  // A new picture of one area of this one.
  crop(area) {
    const { x0, y0, x1, y1 } = this.box(area);
    const width = x1 - x0;
    const data = Buffer.alloc(4 * width * (y1 - y0));
    for (let y = y0; y < y1; y++) this.data.copy(data, 4 * width * (y - y0), 4 * (y * this.width + x0), 4 * (y * this.width + x1));
    return new Picture({ width, height: y1 - y0, data });
  }

  // The game's own picture inside the dark bars it is letterboxed between on a taller or wider
  // screen, so areas given as shares of the picture fit any screen.
  withoutBars() {
    const corner = Array.from(this.data.subarray(0, 3));  // the bars' near-black, if there are bars
    const blank = (area) => corner.every((c) => c < 40) && this.find(corner, 8, area).share === 1;
    const row = (y) => ({ top: y / this.height, bottom: (y + 1) / this.height });
    const column = (x) => ({ left: x / this.width, right: (x + 1) / this.width });
    let top = 0, bottom = this.height, left = 0, right = this.width;
    while (top < bottom - 1 && blank(row(top))) top++;
    while (bottom - 1 > top && blank(row(bottom - 1))) bottom--;
    while (left < right - 1 && blank(column(left))) left++;
    while (right - 1 > left && blank(column(right - 1))) right--;
    return this.crop({ left: left / this.width, top: top / this.height, right: right / this.width,
                       bottom: bottom / this.height });
  }

  share(colour, tolerance, area) {
    return this.find(colour, tolerance, area).share;
  }

  // The largest run of rows in which at least `rowShare` of the pixels match: a button drawn
  // across the view, not a word or a stripe of that colour.
  findBand(colour, tolerance, rowShare) {
    const wide = (y) => this.find(colour, tolerance, { top: y / this.height, bottom: (y + 1) / this.height })
      .count >= rowShare * this.width;
    let best = null;
    for (let y = 0; y < this.height;) {
      if (!wide(y)) {
        y++;
        continue;
      }
      const top = y;
      while (y < this.height && wide(y)) y++;
      if (!best || y - top > best.bottom - best.top + 1) best = { top, bottom: y - 1 };
    }
    if (!best) return null;
    const { centre } = this.find(colour, tolerance, { top: best.top / this.height,
                                                       bottom: (best.bottom + 1) / this.height });
    return { ...best, x: centre.x, y: centre.y };
  }
}

// The share of pixels on which two pictures differ by more than `tolerance` on some channel.
function shareDiffering(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let differing = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (Math.abs(a.data[i] - b.data[i]) > tolerance || Math.abs(a.data[i + 1] - b.data[i + 1]) > tolerance ||
        Math.abs(a.data[i + 2] - b.data[i + 2]) > tolerance) differing++;
  }
  return differing / (a.width * a.height);
}

module.exports = { Picture, shareDiffering };
