// Illustrations of gathering, making and selling.

import { seededRandom } from "../lib/random.js";
import { bevel, column, dome, flat, moulding, ridge, rounded, sum, tilt } from "../relief/forms.js";
import {
  brass,
  flame,
  gem,
  gold,
  iron,
  leather,
  mottled,
  oak,
  parchment,
  steel,
  upright,
} from "../relief/materials.js";
import { addGlint, addJewel, addRivet } from "../relief/ornaments.js";
import {
  area,
  around,
  box,
  disc,
  line,
  mirrored,
  overlap,
  placed,
  ring,
  several,
  star,
  tapered,
  union,
} from "../relief/shapes.js";
import { FLUSH, RAISED, addBackdrop, folds, redCloth } from "./stage.js";

/** @typedef {import("../relief/relief.js").Relief} Relief */

const foliage = mottled("#7cd03a", "#2a7c20", { roughness: 0.5, bumps: 0.3 });

/** A leaf 40 units long that grows upwards from the origin. */
function addLeaf(/** @type {Relief} */ relief) {
  const blade = area("M0 0C-14-8-14-26 0-40C14-26 14-8 0 0Z");
  const halves = (depth, x) => 1.6 * Math.sqrt(Math.abs(x) + 0.5);
  relief.add(blade, foliage, sum(dome(0.55), halves), { lift: 2, soften: 0.4 });
  const veins = several(4, (n) => tapered(`M0 ${-5 - 7 * n}q4-2 ${8 - n}-8`, 1.1, 0.2));
  relief.engrave(union(tapered("M0 0V-37", 1.6, 0.3), mirrored(veins)), 0.4, 0.45);
}

/** @param {Relief} relief */
export function herb(relief) {
  addBackdrop(relief, "#1c7468", "#02100e");
  relief.add(tapered("M-6 46C-6 26 2 12 8-14", 5, 3.4), foliage, dome(), RAISED);
  for (const placement of [
    { x: 0, y: 16, turn: -42, scale: 1.15 },
    { x: 0, y: 22, turn: 62, scale: 1.1 },
    { x: -5, y: 36, turn: -72, scale: 1.02 },
    { x: -5, y: 36, turn: 92, scale: 0.85 },
  ]) {
    relief.at(placement, () => addLeaf(relief));
  }
  relief.at({ x: 9, y: -17, turn: 14 }, () => {
    const petal = area("M0-2C-13-9-12-22 0-28C12-22 13-9 0-2Z");
    for (const { firstTurn, scale, tissue } of [
      { firstTurn: 36, scale: 0.92, tissue: mottled("#b070f0", "#6a2cc0") },
      { firstTurn: 0, scale: 1, tissue: mottled("#f4dcff", "#c890f8") },
    ]) {
      for (let n = 0; n < 5; n++) {
        relief.at({ turn: firstTurn + 72 * n, scale }, () => {
          relief.add(petal, tissue, dome(0.5), { lift: 1.3, soften: 0.8 });
        });
      }
    }
    relief.stain(disc(0, 0, 12), "#7a24d0", { feather: 4 });
    const pollen = mottled("#ffd83c", "#f09c14", { roughness: 0.5 });
    relief.add(around(9, disc(0, -5.4, 2)), pollen, dome(), { lift: 0.8 });
    addRivet(relief, 0, 0, 4.2, pollen);
  });
  addGlint(relief, -27, -31, 7, "#d0ffb0");
}

/** @param {Relief} relief */
export function anvil(relief) {
  const random = seededRandom(9);
  addBackdrop(relief, "#e05c14", "#1c0602");
  relief.add(box(-32, 38, 70, 16, 2), upright(oak), rounded(3), RAISED);
  const body =
    "M-46 3H-18V0H42V10C28 12 20 16 20 23C20 30 28 32 33 35V42H13Q3 35-7 42H-27V35C-20 32-13 30-13 24C-13 16-32 20-46 3Z";
  relief.add(area(body), iron, sum(bevel(3.2), dome(0.3)), { ...RAISED, soften: 0.3 });
  relief.add(
    area("M-14-6H38L43 1V6H-19V1Z"),
    steel,
    (depth, x, y) => Math.min(y, 1) * 0.8 + bevel(1)(depth),
  );
  relief.add(box(-8, -9, 26, 7, 2), flame("#fff0a0", "#ff4c08", 3.2), flat, FLUSH);

  const spark = () =>
    placed(
      { x: 0, y: -8, turn: random(-85, 5) },
      tapered(`M0 ${random(-20, -8)}v${random(-20, -10)}`, 0.3, 2),
    );
  relief.add(several(9, spark), flame("#ffffff", "#ffb028", 1), flat, FLUSH);
  relief.at({ x: 3, y: -28, turn: -78 }, () => {
    relief.add(tapered("M0-13V44", 6, 6, 7.5), upright(oak), dome(), RAISED);
    relief.add(box(-4.4, 24, 8.8, 17, 2), leather("#a03820", "#501408"), column(4.6));
    relief.add(
      area("M-17-11H-9L-6-8.5H6L9-11H17V11H9L6 8.5H-6L-9 11H-17Z"),
      steel,
      bevel(3),
      RAISED,
    );
    relief.add(box(-2.6, -9.5, 5.2, 19, 1), gold, bevel(1.5), { lift: 0.6 });
  });
  relief.shine(disc(3, -6, 13, 6), "#ff8018", 6, 1.2);
}

/** A coin that lies flat, seen from a little above. */
function addLyingCoin(/** @type {Relief} */ relief, x, y) {
  relief.at({ x, y }, () => {
    relief.add(union(disc(0, 4, 13, 5.4), box(-13, 0, 26, 4)), brass, column(15), { lift: 1 });
    const face = sum(moulding([-1, -0.6], [0.9, 0.4], [1.9, 0]), tilt(0.12, 0.3));
    relief.add(disc(0, 0, 13, 5.4), gold, face, FLUSH);
  });
}

/** @param {Relief} relief */
export function purse(relief) {
  const hide = leather("#b8622c", "#54200c", 2);
  addBackdrop(relief, "#3c5cb8", "#060a1c");
  relief.at({ x: -11, y: -2, turn: -6 }, () => {
    const mouth = area("M-10-17L-21-36Q-15-42-9-37Q-3-44 4-38Q12-43 20-35L10-17Z");
    relief.add(mouth, hide, sum(rounded(4), folds(26, -10)), RAISED);
    const bag = area("M-10-20C-20-10-33 2-33 19C-33 35-18 39 0 39S33 35 33 19C33 2 20-10 10-20Z");
    const gathers = (depth, x, y) => folds(22, -32)(depth, x, y) * Math.max(0, 0.3 - y / 60);
    relief.add(bag, hide, sum(dome(0.85), gathers), { ...RAISED, soften: 1.5 });
    const cord = union(
      line("M-12-20Q0-15 12-20", 4.4),
      tapered("M-4-17C-14-10-10-2-17 4", 2.6, 2.6, 4.4),
    );
    relief.add(cord, gold, dome());
  });
  for (let n = 0; n < 8; n++) addLyingCoin(relief, 29 + 1.4 * Math.sin(2.4 * n), 34 - 5 * n);
  for (let n = 0; n < 2; n++) addLyingCoin(relief, -24 + 2 * n, 38 - 5 * n);
  relief.at({ x: 5, y: 27 }, () => {
    relief.add(
      disc(0, 0, 17),
      gold,
      sum(moulding([-2, -2], [1.6, 1.4], [3.6, 0]), tilt(0.1, 0.1)),
      RAISED,
    );
    relief.add(star(4, 4.4, 12), gold, ridge(), { lift: 1 });
  });
  addGlint(relief, 20, -4, 9);
}

/** @param {Relief} relief */
export function potion(relief) {
  addBackdrop(relief, "#2c8c94", "#031014");
  relief.at({ y: 1, turn: 12 }, () => {
    const flask = area("M-9-34H9V-17A30 30 0 1 1-9-17Z");
    relief.add(box(-7.5, -45, 15, 16, 3), upright(oak), column(8), RAISED);
    relief.add(flask, gem("#24505c"), dome(), { ...RAISED, soften: 1 });
    const draught = overlap(disc(0, 11.6, 27), box(-30, -2, 60, 50));
    relief.stain(draught, "#b80820");
    relief.stain(disc(0, -2, 23.4, 4), "#e83048");
    const bubbles = union(ring(8, 14, 2.4, 3.4), ring(-3, 24, 1.4, 2.2), ring(13, 5, 1, 1.8));
    relief.stain(bubbles, "#ffc0c0");
    relief.add(box(-12, -36, 24, 6, 3), gold, dome());
    relief.add(box(-11, -22, 22, 4.4, 2), gold, dome());
    relief.shine(disc(2, 18, 16), "#ff4020", 9, 0.35);
  });
}

/** @param {Relief} relief */
export function tome(relief) {
  const hide = leather("#9c2c5c", "#40102c");
  addBackdrop(relief, "#3c64a8", "#060a18");
  relief.at({ turn: -10 }, () => {
    relief.add(box(-29, -31, 63, 72, 3), hide, rounded(2), RAISED);
    relief.add(area("M4 30V48L9 44L14 48V30Z"), redCloth, rounded(1.5));
    relief.add(box(-27, -32, 58, 69, 2), parchment, rounded(3));
    relief.engrave(line("M-25 34.5H28.5V-30", 0.6), 0.3);
    relief.add(box(-32, -39, 58, 70, 3), hide, rounded(3), { lift: 1.5 });
    relief.at({ x: -28 }, () => {
      relief.add(box(-5, -39.5, 10, 76, 4), hide, column(5.4));
      relief.add(
        several(4, (n) => box(-5.6, 18 * n - 31, 11.2, 3.4, 1.5)),
        gold,
        dome(),
      );
    });
    relief.at({ x: 2, y: -4 }, () => {
      relief.add(line("M-18-29H18V29H-18Z", 1.2), gold, dome(), { lift: 0.4 });
      relief.add(area("M25-36V-20L9-36ZM25 36V20L9 36Z"), gold, bevel(2));
      relief.add(star(8, 10, 19), gold, ridge());
      addJewel(relief, 0, 0, 6.5);
    });
  });
}
