// The one lighting of every relief: a warm lamp at the upper left, a pale ceiling, firelight from
// below and a cold window at the right. Directions have x to the right, y down, z to the viewer.

import { clamp, mix, smoothstep } from "../lib/maths.js";

function unit(x, y, z) {
  const length = Math.sqrt(x * x + y * y + z * z);
  return [x / length, y / length, z / length];
}

const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];

/** `size` is how wide a lamp looks in a mirror; `spill` how much it lights a matt surface. */
const LAMPS = [
  { from: unit(-0.58, -0.6, 0.55), colour: [1, 0.92, 0.78], power: 9, size: 0.035, spill: 1.5 },
  { from: unit(-0.3, -0.25, 1), colour: [1, 0.93, 0.82], power: 0.75, size: 0.11, spill: 0.15 },
  { from: unit(0.15, 1, 0.05), colour: [1, 0.5, 0.2], power: 1.1, size: 0.09, spill: 0.22 },
  { from: unit(1, -0.15, -0.15), colour: [0.45, 0.7, 1.2], power: 1.8, size: 0.07, spill: 0.55 },
];

const AMBIENT = [0.1, 0.11, 0.15];

/**
 * What one point of a relief is made of and how it lies.
 * @typedef {object} Point
 * @property {import("./colour.js").Colour} colour
 * @property {number} metal 0 or 1, or between them where metal is tarnished.
 * @property {number} roughness From 0, a mirror, to 1.
 * @property {number} clarity How much light passes through and leaves on the far side.
 * @property {number} glow How strongly it shines by itself.
 * @property {number} slopeX
 * @property {number} slopeY
 * @property {number} exposure 1 in the open, 0 in full shadow.
 */

/**
 * The light that leaves a point for the eye.
 * @param {Point} point
 * @param {number} x The point's place in the picture, from -0.5 to 0.5.
 * @param {number} y
 * @returns {import("./colour.js").Colour}
 */
export function shade(point, x, y) {
  const { colour, metal, roughness, clarity, glow, exposure } = point;
  const normal = unit(-point.slopeX, -point.slopeY, 1);
  const eye = unit(-0.35 * x, -0.45 * y, 1);
  const facing = clamp(dot(normal, eye));
  const mirror = normal.map((part, axis) => 2 * facing * part - eye[axis]);

  const ceiling = 0.05 + 0.8 * smoothstep(-roughness * 0.4, 0.75, -mirror[1]);
  const reflected = [ceiling, ceiling * 0.96, ceiling * 0.9];
  const diffuse = [...AMBIENT];
  for (const lamp of LAMPS) {
    const size = lamp.size + 0.35 * roughness * roughness;
    const seen = ((lamp.power * lamp.size) / size) * Math.exp((dot(mirror, lamp.from) - 1) / size);
    const spilt = lamp.spill * clamp(dot(normal, lamp.from)) ** 1.4;
    for (let channel = 0; channel < 3; channel++) {
      reflected[channel] += seen * lamp.colour[channel];
      diffuse[channel] += spilt * lamp.colour[channel];
    }
  }

  const gloss = (0.06 + 0.3 * (1 - facing) ** 4) * (1 - roughness) ** 2;
  const passed = clarity * 3.4 * smoothstep(-0.1, 0.8, 0.55 * normal[0] + 0.8 * normal[1]);
  return colour.map((tint, channel) => {
    const seen = reflected[channel] * exposure;
    // Dim reflections have bounced within the metal, which deepens their colour.
    const asMetal = (1.25 * seen + 0.04 * exposure) * tint * mix(tint ** 0.8, 1, clamp(seen));
    const asMatter =
      tint * (diffuse[channel] * (1 - 0.55 * clarity) + passed) * exposure +
      gloss * seen * (1 + seen / 3);
    return mix(asMatter, asMetal, metal) + glow * tint;
  });
}
