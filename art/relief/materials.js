/**
 * A material tells what the surface is like at (x, y), `depth` inside its piece's outline. `bump`
 * is its fine height; the other members are those of a lit point.
 * @typedef {(x: number, y: number, depth: number) => {colour: import("./colour.js").Colour,
 *   roughness: number, metal?: number, clarity?: number, glow?: number, bump?: number}} Material
 */

import { smoothstep } from "../lib/maths.js";
import { cellNoise, fractalNoise, noise } from "../lib/random.js";
import { blend, rgb, scaled } from "./colour.js";

/** 1 on a few short hairlines, 0 elsewhere. */
function scratches(x, y) {
  const along = (u, v, seed) =>
    smoothstep(0.03, 0, Math.abs(noise(u / 40, v / 3, seed))) *
    smoothstep(0.3, 0.55, noise(u / 5, v / 2, seed + 1));
  return Math.max(along(0.8 * x + 0.6 * y, 0.8 * y - 0.6 * x, 3), along(x - y, x + y, 5));
}

/** Cast metal, lightly hammered, scratched, and tarnished in patches. */
function castMetal(hex, tarnishHex, roughness, age) {
  const [bright, tarnish] = [rgb(hex), rgb(tarnishHex)];
  return (x, y) => {
    const patina = age * smoothstep(-0.1, 0.55, fractalNoise(x / 7, y / 7, 5, 11));
    const pit = smoothstep(0.62, 0.85, noise(x * 1.1, y * 1.1, 12));
    const scratch = scratches(x, y);
    return {
      colour: blend(bright, tarnish, patina + 0.4 * pit + 0.25 * scratch),
      metal: 1 - 0.35 * patina,
      roughness: roughness + 0.25 * patina,
      bump: 0.11 * fractalNoise(x / 4.5, y / 4.5, 3, 13) - 0.04 * pit - 0.03 * scratch,
    };
  };
}

export const gold = castMetal("#ffcd78", "#a86028", 0.24, 0.4);
export const paleGold = castMetal("#ffe6b4", "#c99455", 0.3, 0.3);
export const brass = castMetal("#eeb468", "#6b4020", 0.3, 0.7);
export const bronze = castMetal("#a87440", "#3a2614", 0.4, 0.85);
export const blackenedBronze = castMetal("#5e4028", "#1c120c", 0.4, 0.8);
export const steel = castMetal("#d5dde8", "#6d7480", 0.26, 0.45);
export const iron = castMetal("#7f8694", "#34302f", 0.42, 0.75);

/** Fired glass over metal: clouded, and deepest in colour along the edges of its well. */
export function enamel(lightHex, darkHex, wellWidth = 12) {
  const [light, dark] = [rgb(lightHex), rgb(darkHex)];
  return (x, y, depth) => {
    const cloud = fractalNoise(x / 14 + 0.3 * noise(x / 9, y / 9, 21), y / 10, 6, 22);
    const fleck = 0.16 * noise(1.3 * x, 1.3 * y, 23);
    return {
      colour: blend(dark, light, smoothstep(-1, wellWidth, depth) * (0.72 + 0.5 * cloud + fleck)),
      roughness: 0.42,
      clarity: 0.25,
      bump: 0.08 * cloud,
    };
  };
}

export function gem(hex) {
  const colour = rgb(hex);
  return () => ({ colour, roughness: 0.02, clarity: 1 });
}

/** Something that gives light: `coreHex` from `falloff` inside the outline, `edgeHex` on it. */
export function flame(coreHex, edgeHex, falloff, glow = 3) {
  const [core, edge] = [rgb(coreHex), rgb(edgeHex)];
  return (x, y, depth) => {
    const heat = smoothstep(0, falloff, depth) * (1 + 0.5 * fractalNoise(x / 4, y / 9, 3, 31));
    return { colour: blend(edge, core, heat * heat), roughness: 1, glow };
  };
}

/** A mottled surface between two colours: cloth, wax, stone or leaf, by its roughness and bumps. */
export function mottled(lightHex, darkHex, { roughness = 0.8, bumps = 0.15, size = 6 } = {}) {
  const [light, dark] = [rgb(lightHex), rgb(darkHex)];
  return (x, y) => {
    const patch = fractalNoise(x / size, y / size, 5, 41);
    return { colour: blend(light, dark, 0.4 - 1.1 * patch), roughness, bump: bumps * patch };
  };
}

export const redLacquer = mottled("#f2341c", "#c4180e", { roughness: 0.3, bumps: 0.03 });
export const stone = mottled("#a39c92", "#57545c", { bumps: 1.1 });

/** Old skin, browned towards its edges. */
export function parchment(x, y, depth) {
  const age = 0.6 * smoothstep(7, 0, depth) + 0.2 + 0.6 * fractalNoise(x / 14, y / 14, 6, 51);
  return {
    colour: blend(PARCHMENT.fresh, PARCHMENT.aged, age),
    roughness: 0.9,
    glow: 0.12,
    bump: 0.45 * fractalNoise(x / 9, y / 9, 5, 52),
  };
}
const PARCHMENT = { fresh: rgb("#ffe9b4"), aged: rgb("#b06c28") };

/** Pebbled hide with creases; `grain` is the width of one pebble. */
export function leather(lightHex, darkHex, grain = 1.6) {
  const [light, dark] = [rgb(lightHex), rgb(darkHex)];
  return (x, y) => {
    const [u, v] = [x / grain, y / grain];
    const pebble = smoothstep(0, 0.45, cellNoise(u, v, 61));
    const wander = fractalNoise(u / 9, v / 9, 3, 62);
    const crease = smoothstep(0.05, 0, cellNoise(u / 16 + wander, v / 7 + wander, 63));
    const worn = fractalNoise(u / 22, v / 22, 5, 64);
    return {
      colour: blend(dark, light, 0.3 + 0.36 * pebble - 0.25 * crease + 0.4 * worn),
      roughness: 0.55 - 0.2 * worn,
      bump: grain * (0.09 * pebble - 0.08 * crease + 0.6 * worn),
    };
  };
}

/**
 * A sawn board with its grain along x. The saw cuts at a slant through the tree's rings, which
 * gives the nested arches; `ringWidth` is how far they lie apart where they run straight.
 */
export function wood(lightHex, darkHex, ringWidth = 2.2, seed = 70) {
  const [light, dark] = [rgb(lightHex), rgb(darkHex)];
  return (x, y) => {
    const [u, v] = [x / ringWidth, y / ringWidth];
    const drift = v + 9 * fractalNoise(u / 70, v / 15, 3, seed) + 0.3 * noise(u / 5, v, seed + 1);
    const rings = 0.75 * drift + 1.6 * noise(drift / 4, 0.5, seed + 2);
    const season = rings - Math.floor(rings);
    const lateWood = smoothstep(0.35, 0.9, season) * smoothstep(1, 0.9, season);
    const streak = fractalNoise(u / 90, drift / 4, 4, seed + 3);
    const fibre = fractalNoise(u / 9, drift * 3.5, 2, seed + 4);
    const pore = smoothstep(0.35, 0.7, noise(u / 1.3, drift * 6, seed + 5));
    const shimmer = noise(u / 2.5 + noise(u / 8, v / 3, seed + 6), v / 12, seed + 7);
    const darkness = 0.33 + 0.42 * lateWood + 0.75 * streak + 0.3 * fibre + 0.25 * pore;
    return {
      colour: scaled(blend(light, dark, darkness), 1 + 0.16 * shimmer),
      roughness: 0.62,
      bump: -ringWidth * (0.02 * lateWood + 0.015 * pore + 0.02 * fibre),
    };
  };
}

export const oak = wood("#b07a42", "#4a2812");

/** A painted backdrop: drifting cloud, lit from behind the middle. */
export function mist(lightHex, darkHex) {
  const [light, dark] = [rgb(lightHex), rgb(darkHex)];
  return (x, y) => {
    const cloud = fractalNoise(x / 24 + 0.6 * noise(x / 20, y / 20, 81), y / 18, 5, 82);
    const lit = smoothstep(72, 4, Math.hypot(x + 3, y + 7)) ** 2 * (1 + cloud);
    return { colour: blend(dark, light, lit), roughness: 1, glow: 0.3 };
  };
}

/** The material turned by a quarter, for grain that runs up and down. */
export const upright = (material) => (x, y, depth) => material(y, x, depth);
