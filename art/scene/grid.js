// Rectangles of numbers over a part of the picture, and the ways from vector shapes into them.

import { clamp, mix } from "../lib/maths.js";
import { blur } from "../relief/field.js";

export const WIDTH = 1774;
export const HEIGHT = 887;

/** Samples to a plate pixel, in each direction. Scaling down at the end smooths every edge. */
export const FINE = 2;

/** @typedef {[left: number, top: number, right: number, bottom: number]} Box In plate pixels. */

/** @type {Box} */
export const WHOLE = [0, 0, WIDTH, HEIGHT];

export class Grid {
  /** @param {Box} box */
  constructor(box, fine = FINE) {
    this.box = box;
    this.fine = fine;
    [this.left, this.top] = box;
    this.columns = Math.ceil((box[2] - box[0]) * fine);
    this.rows = Math.ceil((box[3] - box[1]) * fine);
    this.values = new Float32Array(this.columns * this.rows);
  }

  /** How much of each sample `draw` covers; it is given a context in plate coordinates. */
  static drawn(box, draw, fine = FINE) {
    const grid = new Grid(box, fine);
    const pixels = grid.paint(draw);
    for (let i = 0; i < grid.values.length; i++) grid.values[i] = pixels[4 * i + 3] / 255;
    return grid;
  }

  /** The pixels of what `draw` paints over this grid's box, four bytes for each sample. */
  paint(draw) {
    const canvas = new OffscreenCanvas(this.columns, this.rows);
    const context = canvas.getContext("2d", { willReadFrequently: true });
    context.scale(this.fine, this.fine);
    context.translate(-this.left, -this.top);
    context.lineCap = context.lineJoin = "round";
    draw(context);
    return context.getImageData(0, 0, this.columns, this.rows).data;
  }

  /** Calls `visit(index, x, y)` for every sample, or for those within `box`. */
  each(visit, box = this.box) {
    const { left, top, fine, columns, rows } = this;
    const firstColumn = Math.max(0, Math.floor((box[0] - left) * fine));
    const endColumn = Math.min(columns, (box[2] - left) * fine);
    const endRow = Math.min(rows, (box[3] - top) * fine);
    for (let row = Math.max(0, Math.floor((box[1] - top) * fine)); row < endRow; row++) {
      for (let column = firstColumn; column < endColumn; column++) {
        visit(row * columns + column, left + (column + 0.5) / fine, top + (row + 0.5) / fine);
      }
    }
  }

  /** Sets every sample to `valueAt(x, y, index)`. */
  fill(valueAt) {
    this.each((i, x, y) => (this.values[i] = valueAt(x, y, i)));
    return this;
  }

  /** The index of the sample nearest to a point. */
  index(x, y) {
    const column = clamp(Math.floor((x - this.left) * this.fine), 0, this.columns - 1);
    const row = clamp(Math.floor((y - this.top) * this.fine), 0, this.rows - 1);
    return row * this.columns + column;
  }

  /** The value at a point, between samples too. */
  at(x, y) {
    const { values, columns } = this;
    const column = clamp((x - this.left) * this.fine - 0.5, 0, columns - 1.001);
    const row = clamp((y - this.top) * this.fine - 0.5, 0, this.rows - 1.001);
    const i = Math.floor(row) * columns + Math.floor(column);
    const across = column - Math.floor(column);
    const upper = mix(values[i], values[i + 1], across);
    const lower = mix(values[i + columns], values[i + columns + 1], across);
    return mix(upper, lower, row - Math.floor(row));
  }

  /** How fast the values rise to the right and downwards at a sample, per plate pixel. */
  slope(i) {
    const { values, columns, fine } = this;
    if (i < columns || i >= values.length - columns) return [0, 0];
    const right = values[i + 1] - values[i - 1];
    const down = values[i + columns] - values[i - columns];
    return [(right * fine) / 2, (down * fine) / 2];
  }

  /** A softened copy: an edge spreads about `radius` plate pixels to each side. */
  blurred(radius) {
    const copy = new Grid(this.box, this.fine);
    copy.values.set(this.values);
    blur(copy.values, this.columns, this.rows, 0.73 * radius * this.fine);
    return copy;
  }
}

/** Points along SVG path data, evenly spaced about `step` apart, each with its heading (dx, dy). */
export function along(data, step = 1) {
  const path = document.createElementNS("http://www.w3.org/2000/svg", "path");
  path.setAttribute("d", data);
  const total = path.getTotalLength();
  const count = Math.max(1, Math.round(total / step));
  const points = Array.from({ length: count + 1 }, (_, n) =>
    path.getPointAtLength((total * n) / count),
  );
  return points.map(({ x, y }, n) => {
    const before = points[Math.max(0, n - 1)];
    const after = points[Math.min(count, n + 1)];
    const heading = Math.atan2(after.y - before.y, after.x - before.x);
    return { x, y, dx: Math.cos(heading), dy: Math.sin(heading), share: n / count };
  });
}

/**
 * The whole-pixel box around some points.
 * @returns {Box}
 */
export function boxAround(points, margin) {
  const xs = points.map(({ x }) => x);
  const ys = points.map(({ y }) => y);
  const [left, top] = [xs, ys].map((all) => Math.floor(Math.min(...all) - margin));
  const [right, bottom] = [xs, ys].map((all) => Math.ceil(Math.max(...all) + margin));
  return [left, top, right, bottom];
}
