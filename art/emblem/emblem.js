// The product's round emblem: a gold wind rose on a night-blue dial.

import { seededRandom } from "../lib/random.js";
import { dome, flat, moulding, ridge } from "../relief/forms.js";
import {
  brass,
  bronze,
  enamel,
  flame,
  gold,
  paleGold,
  redLacquer,
  steel,
} from "../relief/materials.js";
import { addJewel } from "../relief/ornaments.js";
import { area, around, box, disc, ring, several, star } from "../relief/shapes.js";
import { layOut, renderSquare } from "../relief/sheet.js";

/** @typedef {import("../relief/relief.js").Relief} Relief */

/** Up to this many pixels the emblem leaves out what would only blur it. */
const LARGEST_PLAIN_SIZE = 32;

const nightSky = enamel("#1a56c4", "#04102e", 26);

/**
 * An empty dial of radius 50: a starry face of radius 39 with a scale, in a beaded rim.
 * @param {Relief} relief
 */
export function addDial(relief) {
  const random = seededRandom(7);
  relief.add(disc(0, 0, 49.5), bronze, dome(0.1), { lift: 3 });
  relief.add(disc(0, 0, 41), nightSky, dome(0.12), { lift: 0 });
  const stars = several(46, () => disc(random(-27, 27), random(-27, 27), random(0.15, 0.5)));
  relief.add(stars, flame("#ffffff", "#9cc8ff", 0.3, 1.2), flat, { lift: 0 });
  relief.add(ring(0, 0, 31, 31.8), gold, dome(), { lift: 0.3 });
  relief.add(around(48, box(-0.35, -37, 0.7, 3.4)), paleGold, flat, { lift: 0.3 });
  relief.add(around(16, area("M-1.5-38H1.5L0-31.5Z")), paleGold, ridge(), { lift: 0.3 });
  const rim = moulding([-2, -2], [1.7, 1.9], [3.4, 0.3], [6, 0]);
  relief.add(ring(0, 0, 38.5, 49.5), gold, rim, { lift: 2.4 });
  relief.add(around(44, disc(0, -44, 2.15)), gold, dome(), { lift: 0.6 });
}

/**
 * A four-pointed rose whose north point is red.
 * @param {Relief} relief
 */
function addRose(relief, waist, reach) {
  const form = (depth, x, y) => {
    const [along, across] = [Math.abs(x), Math.abs(y)].sort((a, b) => b - a);
    return -0.5 * across - 0.1 * along + 0.16 * y + 0.1 * x;
  };
  const shoulder = waist * Math.SQRT1_2;
  relief.add(star(4, waist, reach), gold, form, { lift: 2.2 });
  const north = area(`M0 ${-reach}L${shoulder} ${-shoulder}L0 0L${-shoulder} ${-shoulder}Z`);
  relief.add(north, redLacquer, (depth, x) => -0.7 * Math.abs(x), { lift: 0 });
}

/** @param {Relief} relief */
function drawEmblem(relief) {
  addDial(relief);
  relief.at({ turn: 45 }, () => relief.add(star(4, 10, 31), steel, ridge(0.7), { lift: 1.6 }));
  addRose(relief, 12.5, 47);
  addJewel(relief, 0, 0, 5.4);
}

/** @param {Relief} relief */
function drawPlainEmblem(relief) {
  relief.add(disc(0, 0, 50), bronze);
  relief.add(disc(0, 0, 43), enamel("#164cb4", "#061640", 20), flat, { lift: 0 });
  relief.add(ring(0, 0, 39.5, 49), gold, dome(0.55), { lift: 1.5 });
  relief.add(star(4, 16.5, 46), flame("#ffe9a8", "#ffd070", 5, 1), flat, { lift: 2 });
  relief.add(area("M0 0H46L11.7 11.7ZM0 0V46L11.7 11.7ZM0 0H-46L-11.7 11.7Z"), gold, flat, {
    lift: 0,
  });
  relief.add(area("M0-46L11.7-11.7L0 0L-11.7-11.7Z"), flame("#ff5a30", "#f03818", 5, 1), flat, {
    lift: 0,
  });
}

export function paintEmblem(size = 256) {
  const draw = size <= LARGEST_PLAIN_SIZE ? drawPlainEmblem : drawEmblem;
  return layOut(size, size, 1, [renderSquare(Math.max(512, 2 * size), draw)]);
}
