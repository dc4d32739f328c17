// Triples of numbers: points and directions (x right, y down, z towards the viewer) and colours
// (linear light, so that they can be added and multiplied).

import { clamp } from "../lib/maths.js";
import { blend, rgb, scaled } from "../relief/colour.js";

export const add = (a, b, times = 1) => [
  a[0] + b[0] * times,
  a[1] + b[1] * times,
  a[2] + b[2] * times,
];
export const multiply = (a, b) => [a[0] * b[0], a[1] * b[1], a[2] * b[2]];
export const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
export const cross = (a, b) => [
  a[1] * b[2] - a[2] * b[1],
  a[2] * b[0] - a[0] * b[2],
  a[0] * b[1] - a[1] * b[0],
];
export const unit = (a) => scaled(a, 1 / (Math.sqrt(dot(a, a)) || 1));

/** The length of (x, y). `Math.hypot` is many times slower, and this runs for every pixel. */
export const length = (x, y) => Math.sqrt(x * x + y * y);

/** The colour written as "#rrggbb", `strength` times as bright. */
export const shining = (hex, strength) => scaled(rgb(hex), strength);

/** A function from [0, 1] to a colour, through evenly spaced "#rrggbb" stops. */
export function ramp(...stops) {
  const colours = stops.map((stop) => rgb(stop));
  return (share) => {
    const place = clamp(share) * (colours.length - 1);
    const index = Math.min(Math.floor(place), colours.length - 2);
    return blend(colours[index], colours[index + 1], place - index);
  };
}
