// Chance that comes out the same on every run.

import { mix } from "./maths.js";

/** A number in [0, 1) that depends only on the three whole numbers. */
export function hash(x, y = 0, seed = 0) {
  let bits = Math.imul(x, 0x27d4eb2d) ^ Math.imul(y, 0x165667b1) ^ Math.imul(seed + 1, 0x9e3779b1);
  bits = Math.imul(bits ^ (bits >>> 16), 0x85ebca6b);
  bits = Math.imul(bits ^ (bits >>> 13), 0xc2b2ae35);
  return ((bits ^ (bits >>> 16)) >>> 0) / 2 ** 32;
}

/**
 * A stream of numbers: `random()` lies in [0, 1), `random(low, high)` in [low, high).
 * @param {number} seed
 */
export function seededRandom(seed) {
  let drawn = 0;
  return (low = 0, high = 1) => mix(low, high, hash(drawn++, 0, seed));
}

const SLOPES_X = Float64Array.from({ length: 16 }, (_, n) => Math.cos((n * Math.PI) / 8));
const SLOPES_Y = Float64Array.from({ length: 16 }, (_, n) => Math.sin((n * Math.PI) / 8));

function slopeAt(column, row, seed, dx, dy) {
  const direction = (hash(column, row, seed) * 16) | 0;
  return SLOPES_X[direction] * dx + SLOPES_Y[direction] * dy;
}

const fade = (t) => t * t * t * (t * (t * 6 - 15) + 10);

/** Smooth gradient noise within [-1, 1], with features about one unit wide. */
export function noise(x, y, seed = 0) {
  const column = Math.floor(x);
  const row = Math.floor(y);
  const dx = x - column;
  const dy = y - row;
  const across = fade(dx);
  const upper = mix(
    slopeAt(column, row, seed, dx, dy),
    slopeAt(column + 1, row, seed, dx - 1, dy),
    across,
  );
  const lower = mix(
    slopeAt(column, row + 1, seed, dx, dy - 1),
    slopeAt(column + 1, row + 1, seed, dx - 1, dy - 1),
    across,
  );
  return Math.SQRT2 * mix(upper, lower, fade(dy));
}

/** Octaves of `noise`, each twice as fine and half as strong as the last; within [-1, 1]. */
export function fractalNoise(x, y, octaves = 4, seed = 0) {
  let sum = 0;
  for (let octave = 0, scale = 1; octave < octaves; octave++, scale *= 2) {
    sum += noise(x * scale, y * scale, seed + 101 * octave) / scale;
  }
  return sum / (2 - 2 ** (1 - octaves));
}

/** The distance to the nearest border of irregular cells about one unit wide: 0 on a border. */
export function cellNoise(x, y, seed = 0) {
  const column = Math.floor(x);
  const row = Math.floor(y);
  let nearest = Infinity;
  let second = Infinity;
  for (let j = row - 1; j <= row + 1; j++) {
    for (let i = column - 1; i <= column + 1; i++) {
      const squared = (i + hash(i, j, seed) - x) ** 2 + (j + hash(i, j, seed + 1) - y) ** 2;
      second = Math.min(second, Math.max(nearest, squared));
      nearest = Math.min(nearest, squared);
    }
  }
  return Math.sqrt(second) - Math.sqrt(nearest);
}
