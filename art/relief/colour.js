/**
 * Red, green and blue in linear light, 1 being white.
 * @typedef {number[]} Colour
 */

import { clamp, mix } from "../lib/maths.js";

export const GAMMA = 2.2;

/** @returns {Colour} The colour written as "#rrggbb". */
export const rgb = (hex) =>
  [1, 3, 5].map((at) => (parseInt(hex.slice(at, at + 2), 16) / 255) ** GAMMA);

/** @returns {Colour} */
export const scaled = (colour, factor) => [
  colour[0] * factor,
  colour[1] * factor,
  colour[2] * factor,
];

/** @returns {Colour} */
export function blend(from, to, share) {
  const part = clamp(share);
  return [mix(from[0], to[0], part), mix(from[1], to[1], part), mix(from[2], to[2], part)];
}
