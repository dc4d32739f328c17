/**
 * A form gives a shape its third dimension: the height at the point (x, y), which lies `depth`
 * inside the outline of a shape whose innermost point lies `deepest` inside it.
 * @typedef {(depth: number, x: number, y: number, deepest: number) => number} Form
 */

import { TAU, clamp, mix, smoothstep } from "../lib/maths.js";

const quarterCircle = (share) => Math.sqrt(1 - (1 - clamp(share)) ** 2);

export const flat = () => 0;

/** A flat top with a straight chamfer. */
export const bevel =
  (width, slope = 0.8) =>
  (depth) =>
    Math.min(depth, width) * slope;

/** Straight faces that meet in a ridge, as on a blade or a carved letter. */
export const ridge = (slope = 0.6) => bevel(Infinity, slope);

/** A flat top with a rounded edge. */
export const rounded =
  (width, height = width) =>
  (depth) =>
    height * quarterCircle(depth / width);

/** Blown up like a cushion; a `fullness` of 1 makes a ball of a disc and a rod of a line. */
export const dome =
  (fullness = 1) =>
  (depth, x, y, deepest) =>
    fullness * deepest * quarterCircle(depth / deepest);

/** A cylinder that stands along the line x = 0. */
export const column = (radius) => (depth, x) =>
  radius * quarterCircle(1 - Math.abs(x) / radius) + rounded(0.8)(depth);

/** A cross-section that eases through the given [depth, height] points. */
export const moulding =
  (...points) =>
  (depth) => {
    const next = points.findIndex(([at]) => at > depth);
    if (next < 0) return points[points.length - 1][1];
    const [[start, from], [end, to]] = points.slice(Math.max(0, next - 1));
    return mix(from, to, smoothstep(start, end, depth));
  };

/** A gem about the origin: a flat table inside two rings of facets. */
export const facets = (count, radius) => (depth, x, y) => {
  const step = TAU / count;
  const outwards = (offset) => {
    const facing = (Math.round(Math.atan2(y, x) / step - offset) + offset) * step;
    return x * Math.cos(facing) + y * Math.sin(facing);
  };
  return Math.min(
    1.1 * (radius - outwards(0)),
    0.5 * (1.35 * radius - outwards(0.5)),
    0.47 * radius,
  );
};

/** A plane that rises by the given slopes to the right and downwards. */
export const tilt = (across, down) => (depth, x, y) => across * x + down * y;

/** The sum of several forms. */
export const sum =
  (...forms) =>
  (depth, x, y, deepest) =>
    forms.reduce((height, form) => height + form(depth, x, y, deepest), 0);
