// What things near the eye are made of. Each takes a position in plate pixels and gives a surface.

import { mix, smoothstep } from "../lib/maths.js";
import { fractalNoise, noise } from "../lib/random.js";
import { blend, rgb, scaled } from "../relief/colour.js";
import { ramp } from "./vectors.js";

const OAK = ramp("#261811", "#4a3020", "#684830", "#866444");

/** The grain runs along `x`. Each `board` has a figure and a tone of its own. */
export function wood(x, y, board = 0, gloss = 0.25) {
  const wander = 13 * fractalNoise(x / 190, y / 42, 3, board);
  const grain = fractalNoise(x / 150, (y + wander) / 4.5, 4, board + 1);
  const crack = smoothstep(0.5, 0.66, noise(x / 170, (y + wander) / 3.2, board + 2));
  const tone = 0.52 + 0.42 * grain + 0.3 * noise(x / 260, y / 70, board + 3) - 0.45 * crack;
  return { colour: OAK(tone), bump: 0.55 * grain - 0.7 * crack, gloss: gloss * (1 - crack) };
}

export function cloth(hex) {
  const dye = rgb(hex);
  return (x, y) => {
    const weave = noise(x / 1.1, y / 1.1, 1);
    const wear = fractalNoise(x / 26, y / 38, 4, 2);
    // Small, sharp creases, and streaks like those of a dry brush.
    const crumple = Math.abs(noise((x + 0.35 * y) / 13 + wear, y / 34, 6));
    const streaks = noise((x + 0.2 * y) / 2.4, y / 16, 7);
    return {
      colour: scaled(dye, 1 + 0.14 * weave + 0.55 * wear + 0.16 * streaks),
      bump: 0.06 * weave + 1.6 * wear - 1.5 * crumple,
      gloss: 0.1,
    };
  };
}

export function leather(hex) {
  const dye = rgb(hex);
  return (x, y) => {
    const scuff = fractalNoise(x / 11, y / 11, 4, 3);
    return { colour: scaled(dye, 1 + 0.75 * scuff), bump: 0.55 * scuff, gloss: 0.35 };
  };
}

function metal(brightHex, dullHex) {
  const [bright, dull] = [rgb(brightHex), rgb(dullHex)];
  return (x, y) => {
    const tarnish = smoothstep(-0.3, 0.7, fractalNoise(x / 7, y / 7, 3, 4));
    return {
      colour: blend(bright, dull, tarnish),
      bump: 0.12 * tarnish,
      gloss: mix(0.92, 0.7, tarnish),
      metal: 1,
    };
  };
}

export const brass = metal("#dcb264", "#a07838");
export const iron = metal("#4c4642", "#302824");

const PARCHMENT = ramp("#a87c48", "#d2b07a", "#e8d0a0");

export function parchment(x, y) {
  const stain = fractalNoise(x / 45, y / 45, 5, 5);
  return { colour: PARCHMENT(0.62 + 0.7 * stain), bump: 1.2 * stain };
}

/** Makes a material for a solid out of one of the above. */
export const solid =
  (material) =>
  (u, v, [x, y, z]) =>
    material(x + 0.6 * z, y + 0.8 * z);
