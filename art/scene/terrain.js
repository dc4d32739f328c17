// The shape of the land, as heights over a grid that fans out from the eye: one column for each
// column of samples in the picture, and rows that grow wider with distance.

import { clamp, mix, smoothstep, TAU } from "../lib/maths.js";
import { fractalNoise, hash } from "../lib/random.js";
import { FINE, Grid } from "./grid.js";
import { length, unit } from "./vectors.js";

/** The part of the picture that the window can show. */
export const VIEW = [610, 120, 1774, 780];

/** A sheet's z for each unit of distance in the land. */
export const Z_PER_DISTANCE = -150;

const EYE = { x: 1000, level: 270, height: 1.6, focus: 1000 };
const [NEAREST, FARTHEST] = [3, 30];
const ROWS = 1900;
const COLUMNS = (VIEW[2] - VIEW[0]) * FINE;
const ROW_GROWTH = Math.log(FARTHEST / NEAREST) / ROWS;

/** The picture's y of a point at some height and distance. */
export const pictureY = (height, distance) =>
  EYE.level + ((EYE.height - height) * EYE.focus) / distance;

/** The place in the land, [east, height, distance], that shows at a point of the picture. */
export const placeAt = (x, y, distance) => [
  ((x - EYE.x) * distance) / EYE.focus,
  EYE.height - ((y - EYE.level) * distance) / EYE.focus,
  distance,
];

/** Crest lines, as points of the picture with their distances, and how steeply their sides fall. */
// prettier-ignore
const RIDGES = [
  // The skyline, which follows the edge of the animation's sky.
  { fall: 0.5, crest: [
    [590, 300, 27], [650, 312, 27], [700, 301, 27], [762, 322, 28], [812, 327, 28], [846, 313, 28],
    [889, 318, 27],
  ] },
  { fall: 0.8, crest: [
    [889, 322, 24], [928, 301, 23], [961, 283, 23], [986, 296, 23], [1024, 279, 22],
    [1045, 279, 22], [1090, 276, 22],
  ] },
  { fall: 1.0, crest: [
    [1120, 268, 20], [1153, 260, 19.5], [1183, 239, 19], [1210, 251, 19], [1238, 253, 18.5],
    [1270, 234, 18], [1290, 236, 17.6], [1324, 212, 17], [1356, 218, 17], [1402, 200, 16.4],
    [1440, 178, 16], [1478, 183, 15.6], [1536, 156, 15], [1600, 176, 15], [1680, 150, 14.5],
    [1800, 200, 14],
  ] },
  // Spurs that come down from the high peaks.
  { fall: 1.0, crest: [[1183, 239, 19], [1200, 275, 17.6], [1180, 320, 16.4]] },
  { fall: 1.05, crest: [[1324, 212, 17], [1296, 272, 15.4], [1268, 290, 14.6], [1236, 345, 13.4]] },
  { fall: 1.05, crest: [[1536, 156, 15], [1562, 222, 13.4], [1530, 268, 12]] },
  { fall: 1.0, crest: [[1440, 178, 16], [1410, 250, 14], [1380, 300, 13]] },
  // The shoulder that carries the mountain road from the castle to the fortress.
  { fall: 0.7, crest: [
    [1130, 397, 11.5], [1200, 380, 11.7], [1275, 348, 11.8], [1380, 328, 11.7], [1460, 287, 11.6],
    [1500, 274, 11.4], [1560, 274, 11.4], [1660, 290, 11], [1800, 260, 10],
  ] },
  // Hills on both sides of the valley.
  { fall: 0.42, crest: [[590, 318, 20], [670, 326, 20], [740, 340, 20], [790, 350, 20]] },
  { fall: 0.42, crest: [[850, 349, 20], [905, 334, 19], [960, 322, 18.5], [1020, 326, 18]] },
  { fall: 0.5, crest: [[590, 330, 14.5], [660, 344, 14.5], [715, 364, 14.5], [765, 380, 14.4]] },
  { fall: 0.4, crest: [[885, 383, 14], [935, 368, 13.8], [990, 366, 13.5]] },
  { fall: 0.55, crest: [[580, 372, 9.6], [650, 400, 9.6], [705, 432, 9.5]] },
  { fall: 0.62, crest: [
    [1185, 440, 9.3], [1260, 418, 9.3], [1380, 402, 9.2], [1560, 392, 9], [1680, 350, 8.8],
    [1800, 340, 8.6],
  ] },
  { fall: 0.7, crest: [
    [1310, 528, 6.2], [1420, 492, 6.2], [1570, 486, 6], [1680, 440, 5.8], [1800, 420, 5.6],
  ] },
  { fall: 0.8, crest: [[590, 452, 6.2], [660, 478, 6.1], [715, 530, 5.8]] },
  // The brow of the cabin's own hill.
  { fall: 0.7, crest: [
    [965, 690, 3.7], [1080, 655, 3.7], [1230, 640, 3.7], [1400, 650, 3.6], [1600, 610, 3.6],
    [1800, 580, 3.5],
  ] },
];

export const CRATER = placeAt(1094, 266, 14.2);

/** The lake and the river that leaves it, as they show in the picture. */
const WATER =
  "M796 352 Q822 350 836 356 Q812 364 846 372 Q880 380 866 392 Q900 400 938 408 Q962 420 926 432 Q896 442 904 456 Q886 472 850 480 Q812 492 822 516 Q846 546 900 572 Q960 604 930 660 L900 790 L720 790 Q850 660 838 612 Q824 580 776 552 Q736 520 756 492 Q722 478 700 462 Q690 450 728 440 Q742 428 716 414 Q730 398 776 390 Q806 380 792 370 Q780 360 796 352Z";

const SEGMENTS = RIDGES.flatMap(({ fall, crest }) => {
  const places = crest.map((point) => placeAt(...point));
  return places.slice(1).map((to, n) => ({ from: places[n], to, fall }));
});

function ridgeHeight(east, distance) {
  let highest = -1;
  for (const { from, to, fall } of SEGMENTS) {
    const [dx, dz] = [to[0] - from[0], to[2] - from[2]];
    const [px, pz] = [east - from[0], distance - from[2]];
    const share = clamp((px * dx + pz * dz) / (dx * dx + dz * dz));
    const aside = length(px - share * dx, pz - share * dz);
    // Steepest just under the crest.
    const drop = fall * (0.82 * aside + (0.2 * aside) / (aside + 0.4));
    highest = Math.max(highest, mix(from[1], to[1], share) - drop);
  }
  return highest;
}

function volcanoHeight(east, distance) {
  const [dx, dz] = [east - CRATER[0], distance - CRATER[2]];
  const spread = length(dx, dz) + 1e-6;
  // Ribs run down from the broken rim.
  const radius =
    spread *
    (0.9 +
      0.5 * Math.abs(fractalNoise((2.2 * dx) / spread, (2.2 * dz) / spread + 0.3 * spread, 3, 5)));
  const beyondRim = radius - 0.25;
  const notch =
    0.11 * Math.exp(-4 * spread ** 2) * fractalNoise(7 * dx, 7 * dz - 0.3, 2, 8) +
    0.09 * clamp(dz, -0.3, 0);
  if (beyondRim < 0) return CRATER[1] + 0.9 * beyondRim + notch;
  return notch + (CRATER[1] + 0.3) * Math.exp(-beyondRim / 1.55) - 0.3;
}

function baseHeight(east, distance) {
  const wander = 0.13 * fractalNoise(east * 1.1, distance * 1.1, 3, 1);
  const mountain = Math.max(
    ridgeHeight(east + wander, distance - wander),
    volcanoHeight(east, distance),
  );
  const meadow = 0.05 + 0.085 * fractalNoise(east * 1.2, distance * 0.9, 3, 2);
  return (mountain + meadow + length(mountain - meadow, 0.1)) / 2;
}

/**
 * Ribs (1) and gullies (-1) about one unit apart that run along the direction (dx, dz). Waves from
 * scattered centres are summed, and the sum's phase is folded into sharp edges.
 */
function gullies(x, z, dx, dz, seed) {
  let [cos, sin, total] = [0, 0, 1e-6];
  for (let row = Math.floor(z) - 1; row <= Math.floor(z) + 1; row++) {
    for (let column = Math.floor(x) - 1; column <= Math.floor(x) + 1; column++) {
      const px = x - column - 0.2 - 0.6 * hash(column, row, seed);
      const pz = z - row - 0.2 - 0.6 * hash(column, row, seed + 50);
      const weight = Math.max(0, 1 - (px * px + pz * pz) / 1.44) ** 2;
      if (weight === 0) continue;
      const phase = TAU * (px * dz - pz * dx);
      cos += weight * Math.cos(phase);
      sin += weight * Math.sin(phase);
      total += weight;
    }
  }
  return (
    (1 - (2 * Math.abs(Math.atan2(sin, cos))) / Math.PI) *
    smoothstep(0, 0.55, length(cos, sin) / total)
  );
}

const distanceOf = (row) => NEAREST * Math.exp(row * ROW_GROWTH);
const pictureX = (column) => VIEW[0] + (column + 0.5) / FINE;
const eastOf = (column, distance) => ((pictureX(column) - EYE.x) * distance) / EYE.focus;

export class Terrain {
  heights = new Float32Array(COLUMNS * ROWS);

  constructor() {
    this.#reshape((_, east, distance) => baseHeight(east, distance));
    for (const size of [0.95, 0.42, 0.19, 0.085]) this.#erode(size);
    const water = Grid.drawn(VIEW, (pen) => pen.fill(new Path2D(WATER)), 1).blurred(6);
    this.#reshape((height, east, distance, column) => {
      const shore = water.at(pictureX(column), pictureY(0, distance));
      const crags =
        smoothstep(0.25, 0.9, height) * 0.018 * fractalNoise(east * 7, distance * 7, 4, 9);
      if (shore === 0) return height + crags;
      const coves = 0.035 * fractalNoise(east * 6, distance * 3, 4, 6);
      return Math.max(0, mix(height + crags, coves - 0.05, shore));
    });
  }

  #reshape(change) {
    const next = new Float32Array(this.heights.length);
    for (let row = 0, i = 0; row < ROWS; row++) {
      const distance = distanceOf(row);
      for (let column = 0; column < COLUMNS; column++, i++) {
        next[i] = change(this.heights[i], eastOf(column, distance), distance, column, row);
      }
    }
    this.heights = next;
  }

  /** Cuts gullies down the slopes. Finer ones follow the sides of the coarser, so they branch. */
  #erode(size) {
    this.#reshape((height, east, distance, column, row) => {
      if (height < 0.12) return height;
      const [dx, dz] = this.#slope(column, row, 0.16 * size);
      const steepness = length(dx, dz) + 1e-6;
      const depth = 0.125 * size * smoothstep(0.1, 0.9, steepness) * smoothstep(0.12, 0.6, height);
      const nearCrater = smoothstep(
        0.1,
        1.2,
        length(east - CRATER[0], distance - CRATER[2]) / size ** 0.8,
      );
      return (
        height +
        depth *
          nearCrater *
          gullies(
            east / size,
            distance / size,
            dx / steepness,
            dz / steepness,
            Math.round(100 * size),
          )
      );
    });
  }

  #at(column, row) {
    return this.heights[clamp(row, 0, ROWS - 1) * COLUMNS + clamp(column, 0, COLUMNS - 1)];
  }

  /** The rise eastwards and into the distance, measured over about `reach` on each side. */
  #slope(column, row, reach) {
    const distance = distanceOf(row);
    const columnWidth = distance / EYE.focus / FINE;
    const rowDepth = distance * ROW_GROWTH;
    const across = Math.ceil(reach / columnWidth);
    const deep = Math.ceil(reach / rowDepth);
    const east =
      (this.#at(column + across, row) - this.#at(column - across, row)) /
      (2 * across * columnWidth);
    const outward =
      (this.#at(column, row + deep) - this.#at(column, row - deep)) / (2 * deep * rowDepth);
    return [east, outward - (east * eastOf(column, distance)) / distance];
  }

  heightAt(east, distance) {
    const column = ((east * EYE.focus) / distance + EYE.x - VIEW[0]) * FINE;
    return this.#at(Math.round(column), Math.round(Math.log(distance / NEAREST) / ROW_GROWTH));
  }

  /** The share of light that reaches a place from a direction, past the land between. */
  sunlight([east, height, distance], [dx, dy, dz]) {
    let clear = 1;
    for (let reach = 0.04; reach < 5 && clear > 0; reach *= 1.22) {
      const gap =
        height + 0.012 - dy * reach - this.heightAt(east + dx * reach, distance - dz * reach);
      clear = Math.min(clear, 0.5 + (9 * gap) / reach);
    }
    return clamp(clear);
  }

  /** Calls `visit(x, y, spot)` for every sample of the picture that shows land. */
  survey(visit) {
    for (let column = 0; column < COLUMNS; column++) {
      const x = pictureX(column);
      let y = VIEW[3] - 0.5 / FINE;
      for (let row = 0; row < ROWS; row++) {
        const height = this.#at(column, row);
        const distance = distanceOf(row);
        for (; y >= Math.max(VIEW[1], pictureY(height, distance)); y -= 1 / FINE) {
          const [east, outward] = this.#slope(column, row, 0.004);
          const around =
            this.#at(column - 14, row) +
            this.#at(column + 14, row) +
            this.#at(column, row - 6) +
            this.#at(column, row + 6);
          const place = placeAt(x, y, distance);
          if (height === 0) place[1] = 0;
          const hollow = (around / 4 - height) / (0.002 * distance);
          visit(x, y, {
            place,
            normal: unit([-east, -1, outward]),
            hollow,
            steepness: length(...this.#slope(column, row, 0.035)),
          });
        }
      }
    }
  }
}
