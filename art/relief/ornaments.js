// Small pieces that several pictures share. Each is drawn about the origin.

import { bevel, column, dome, facets, flat, ridge, rounded } from "./forms.js";
import { brass, flame, gem, gold } from "./materials.js";
import { area, around, box, disc, line, mirrored, placed, ring, star, union } from "./shapes.js";

/** @typedef {import("./relief.js").Relief} Relief */

export const SAPPHIRE = "#1c6cf0";
export const RUBY = "#e01a16";

/** @param {Relief} relief */
export function addRivet(relief, x, y, radius, metal = gold) {
  relief.add(disc(x, y, radius), metal, dome(0.8), { lift: 0.5 * radius });
}

/**
 * A cut stone in a gold collar.
 * @param {Relief} relief
 */
export function addJewel(relief, x, y, radius, hex = SAPPHIRE) {
  relief.at({ x, y, scale: radius / 10 }, () => {
    relief.add(disc(0, 0, 10.5), gem(hex), facets(8, 10), { lift: 0 });
    relief.add(ring(0, 0, 9.8, 13.4), gold, dome(), { lift: 1.6 });
    relief.add(around(4, disc(0, -10.6, 2.1), 45), gold, dome(), { lift: 0.8 });
  });
}

/**
 * A glint of light with four rays.
 * @param {Relief} relief
 */
export function addGlint(relief, x, y, radius, hex = "#fff3d0") {
  const rays = placed({ x, y }, star(4, 0.17 * radius, radius));
  relief.add(rays, flame("#ffffff", hex, 0.15 * radius, 4), flat, { lift: 0 });
}

/**
 * A burning lantern 50 units wide and 92 tall with its ring.
 * @param {Relief} relief
 */
export function addLantern(relief) {
  relief.add(ring(0, -39, 4, 7.5), brass, dome());
  const panes = area("M-21-15H21L15 29H-15Z");
  relief.add(panes, flame("#ffd36a", "#d84a08", 15, 2.2), flat);
  const wick = area("M0-6C4 3 8 8 7 15C6 24-6 24-7 15C-8 8-3 4 0-6Z");
  relief.add(wick, flame("#ffffff", "#ffe08a", 4, 5), flat, { lift: 0 });
  const bars = mirrored(union(line("M21-15L15 29", 4.2), line("M11-15L8.5 29", 2)));
  relief.add(bars, brass, dome(), { lift: 0.8 });
  const roof = area("M-5-33H5C8-25 16-21 24-17H-24C-16-21-8-25-5-33Z");
  relief.add(roof, brass, column(26));
  relief.add(box(-7, -35, 14, 4, 2), gold, dome());
  relief.add(box(-25, -19, 50, 5.5, 2), gold, rounded(2.5));
  relief.add(area("M-14 32H14L5 39L0 46L-5 39Z"), brass, ridge());
  relief.add(box(-19, 27, 38, 6, 2), gold, bevel(2));
}
