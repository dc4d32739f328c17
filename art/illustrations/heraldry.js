// Illustrations of who a character is and whom they serve.

import { bevel, column, dome, flat, ridge, rounded, sum } from "../relief/forms.js";
import { brass, enamel, gem, gold, leather, oak, steel, upright } from "../relief/materials.js";
import { RUBY, addGlint, addJewel, addRivet } from "../relief/ornaments.js";
import {
  area,
  box,
  disc,
  line,
  mirrored,
  placed,
  several,
  star,
  tapered,
  union,
} from "../relief/shapes.js";
import { FLUSH, RAISED, addBackdrop, blueCloth, darkness, folds } from "./stage.js";

/** @typedef {import("../relief/relief.js").Relief} Relief */

/** @param {Relief} relief */
export function helm(relief) {
  addBackdrop(relief, "#b82c28", "#180406");
  for (const scaleX of [-1, 1]) {
    relief.at({ scaleX }, () => {
      const feathers = ["M22 4Q38 2 43-10", "M22-2Q40-8 45-26", "M20-8Q36-18 39-43"];
      for (const quill of feathers) {
        relief.add(tapered(quill, 7, 10, 8.5, 0.6), gold, ridge(0.6), { lift: 1.6, soften: 0.4 });
      }
    });
  }
  relief.add(
    area("M-20 24H20C24 36 36 38 44 52H-44C-36 38-24 36-20 24Z"),
    blueCloth,
    sum(rounded(6), folds(14, 0)),
    RAISED,
  );

  const shell = area("M0-38C17-35 26-24 26-6V22L9 42L0 37L-9 42L-26 22V-6C-26-24-17-35 0-38Z");
  relief.add(
    shell,
    steel,
    sum(dome(0.8), (depth, x) => -0.2 * Math.abs(x)),
    { ...RAISED, soften: 1.6 },
  );
  const visor = "M-21-5L0 0L21-5V3L5.5 9V38L0 36L-5.5 38V9L-21 3Z";
  relief.add(line(visor, 5), gold, dome(), { lift: 0.9 });
  relief.add(area(visor), darkness, flat, FLUSH);
  relief.add(area("M0-44L4.6-34L3.6-12L6-4L0 13L-6-4L-3.6-12L-4.6-34Z"), gold, ridge(0.8));
  addJewel(relief, 0, -9, 3.4);
  relief.engrave(
    mirrored(several(3, (n) => line(`M${12 + 4.4 * n} ${17 - 1.6 * n}v${9 - 2 * n}`, 1.8))),
    0.6,
    0.9,
  );
  addGlint(relief, -13, -24, 8);
}

/** @param {Relief} relief */
function addSword(relief) {
  relief.add(area("M0-60L7-48L6 28H-6L-7-48Z"), steel, ridge(0.5), RAISED);
  relief.add(box(-3.4, 30, 6.8, 18, 2), leather("#8c3418", "#401408"), column(3.6), RAISED);
  relief.add(mirrored(tapered("M0 30Q11 31 17 25", 6.4, 4.6, 5.6)), gold, dome());
  addRivet(relief, 0, 50, 5);
}

/** @param {Relief} relief */
function addStaff(relief) {
  relief.add(tapered("M0 56C2 20-2 0 0-30", 5.4, 6, 7), upright(oak), dome(), RAISED);
  relief.add(box(-4, 46, 8, 10, 2), gold, column(4.2));
  relief.add(area("M0-60L8.5-46L5-33H-5L-8.5-46Z"), gem("#38c4ff"), ridge(0.9));
  relief.add(mirrored(tapered("M0-29C9-30 14-38 11-49", 6, 4.4, 0.8)), gold, dome());
  relief.shine(disc(0, -46, 10), "#38b4ff", 7, 0.9);
}

/** @param {Relief} relief */
export function crossedArms(relief) {
  addBackdrop(relief, "#7444c0", "#0c061c");
  relief.at({ turn: -43 }, () => addStaff(relief));
  relief.at({ turn: 43 }, () => addSword(relief));
  relief.at({ y: 4, scale: 0.8 }, () => {
    const outline = "M0-29Q11-22 24-23C26 4 19 23 0 35C-19 23-26 4-24-23Q-11-22 0-29Z";
    relief.add(area(outline), enamel("#d8241a", "#5c0808", 9), dome(0.4), { ...RAISED, soften: 2 });
    relief.add(line(outline, 5.4), gold, dome(0.9));
    relief.at({ y: 1, scaleY: 1.25 }, () => relief.add(star(4, 5.5, 15), gold, ridge()));
  });
  addGlint(relief, 31, -35, 8);
}

/** @param {Relief} relief */
export function banner(relief) {
  addBackdrop(relief, "#a83c24", "#160504");
  relief.add(box(-2.6, -40, 5.2, 95), upright(oak), column(2.8), RAISED);
  const laurel = several(6, (n) =>
    placed(
      { y: 2, turn: 150 - 17 * n },
      union(tapered("M0-40q-5-6-12-6", 1, 6.4, 0.4), tapered("M0-40q-5 4-12 5", 1, 6, 0.4)),
    ),
  );
  relief.add(mirrored(laurel), gold, ridge(), { lift: 1.6 });

  const cloth = sum(folds(17, -90), rounded(2));
  relief.add(
    area("M-26-34H26C24-8 28 14 26 43L0 29L-26 43C-24 14-28-8-26-34Z"),
    blueCloth,
    cloth,
    RAISED,
  );
  relief.add(
    line("M-21.5-30C-23-8-20 14-21.5 35L0 23.5L21.5 35C23 14 20-8 21.5-30", 2.4),
    gold,
    dome(),
    { lift: 0.5 },
  );
  relief.at({ y: -3 }, () => {
    const crown = area("M-13 8L-16-10L-7-1L0-15L7-1L16-10L13 8Z");
    relief.add(crown, gold, sum(bevel(1.6), column(30)));
    relief.add(box(-14, 7, 28, 5.6, 2), gold, dome());
    for (const [x, y] of [
      [-15.5, -11],
      [0, -16],
      [15.5, -11],
    ])
      addRivet(relief, x, y, 2.6);
    addJewel(relief, 0, 1.5, 2.8, RUBY);
  });
  relief.add(line("M-34-34H34", 5), brass, dome(), { lift: 1.8 });
  for (const x of [-35, 35]) addRivet(relief, x, -34, 4.4);
  relief.add(area("M0-49L6-39L0-31L-6-39Z"), gold, ridge());
}
