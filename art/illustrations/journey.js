// Illustrations of finding the way and of the places it leads to.

import { addDial } from "../emblem/emblem.js";
import { seededRandom } from "../lib/random.js";
import { bevel, column, dome, flat, moulding, ridge, rounded, sum } from "../relief/forms.js";
import {
  brass,
  flame,
  gold,
  mottled,
  oak,
  parchment,
  redLacquer,
  steel,
  stone,
  upright,
} from "../relief/materials.js";
import { addGlint, addJewel, addLantern, addRivet } from "../relief/ornaments.js";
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
import { inkChart } from "./chart.js";
import { FLUSH, RAISED, addBackdrop, darkness, folds, redCloth } from "./stage.js";

/** @typedef {import("../relief/relief.js").Relief} Relief */

/** @param {Relief} relief */
export function pocketDial(relief) {
  addBackdrop(relief, "#2a8ab4", "#040e20");
  relief.at({ x: 1, y: 4, turn: -38, scale: 1.06 }, () => {
    relief.add(ring(0, -45, 4.6, 8.6), gold, dome(), RAISED);
    relief.add(box(-6, -42, 12, 9, 2.5), gold, column(7));
    relief.at({ scale: 0.76 }, () => addDial(relief));
    relief.at({ turn: 38 }, () => relief.add(star(4, 6.5, 25), gold, ridge()));
    relief.at({ turn: 80 }, () => {
      const blade = (depth, x) => -0.55 * Math.abs(x);
      relief.add(area("M-7.5 0L0 33L7.5 0Z"), steel, blade, { lift: 1.8 });
      relief.add(area("M-7.5 0L0-33L7.5 0Z"), redLacquer, blade, { lift: 1.8 });
    });
    addRivet(relief, 0, 0, 5);
  });
  addGlint(relief, 12, -31, 8);
}

/** @param {Relief} relief */
export function questScroll(relief) {
  addBackdrop(relief, "#2e9a78", "#03140f");
  relief.at({ turn: -12, scale: 0.96 }, () => {
    const sheet =
      "M-27-30H27C24-18 25-12 25-6L21-3L25.5-1C26 12 29 20 27 30H-27C-24 18-26 14-26 9L-22 6L-26.5 4C-28-10-30-18-27-30Z";
    relief.add(area(sheet), parchment, (depth, x, y) => 2.6 * Math.sin(y / 10), RAISED);
    const writing = "M-18-15H17M-18-7H12M-17 1H13M-17 9H-3M-16 17H-6";
    relief.stain(line(writing, 2.5, [7, 3.6, 3, 3.6, 11, 3.6]), "#4a2410", { opacity: 0.9 });
    for (const y of [-30, 30]) {
      relief.at({ y, turn: 90 }, () => {
        relief.add(box(-2.6, -38, 5.2, 76, 2), oak, column(3), RAISED);
        for (const end of [-37, 37]) addRivet(relief, 0, end, 4.6);
        relief.add(box(-7, -30, 14, 60, 2.4), parchment, column(7.4), { lift: 2 });
      });
    }
    relief.at({ x: 13, y: 16 }, () => {
      const ribbons = area("M-7 0L-14 26L-8 23L-4 29L2 2ZM-1 2L6 29L10 23L16 25L8 0Z");
      relief.add(ribbons, redCloth, rounded(2));
      const wax = union(disc(0, 0, 10.5), around(7, disc(0, -7.4, 4.8), 10));
      relief.add(wax, redLacquer, moulding([-2, -2], [2.4, 2], [5, 0.4]), { lift: 1.6 });
      relief.add(star(4, 2.6, 7.4), gold, ridge(), { lift: 0.6 });
    });
  });
}

/** @param {Relief} relief */
export function dungeonGate(relief) {
  const random = seededRandom(5);
  const wall = mottled("#5c5a74", "#262438", { bumps: 1.2 });
  relief.add(box(-50, -50, 100, 100), darkness);
  const courses = several(48, (n) => {
    const row = Math.floor(n / 6);
    return box(21 * (n % 6) - 68 + 10 * (row % 2), 13 * row - 52, 19.8, 11.8, 2);
  });
  relief.add(courses, wall, rounded(2, 1.4), FLUSH);

  const opening = area("M-25 36V-6A25 25 0 0 1 25-6V36Z");
  relief.add(opening, darkness, flat, FLUSH);
  const fire = overlap(disc(0, 30, 44, 62), opening);
  relief.add(fire, flame("#ff9a24", "#300402", 24, 1.7), flat, FLUSH);
  relief.shine(disc(0, 30, 14, 9), "#ffb040", 8, 2);
  const bars = union(
    several(4, (n) => placed({ x: 11 * n - 16.5 }, area("M-1.9-32H1.9V13H3L0 22L-3 13H-1.9Z"))),
    several(3, (n) => box(-26, 12 * n - 20, 52, 3.4)),
  );
  relief.add(bars, mottled("#302a30", "#141014", { roughness: 0.4 }), ridge(), { lift: 0.6 });

  const archStone = (turn) =>
    placed({ y: -6, turn }, area(`M-5.4-24H5.4L8.4 ${random(-41, -38)}H-8.4Z`));
  const arch = union(
    several(7, (n) => archStone(26 * n - 78)),
    mirrored(several(3, (n) => box(24, 12.4 * n - 4.6, n % 2 ? 18 : 14, 11.4, 1.5))),
  );
  relief.add(arch, stone, bevel(2.2), RAISED);
  relief.add(area("M-6-25H6L10-47H-10Z"), stone, bevel(3), { lift: 2 });
  addJewel(relief, 0, -37, 3.4, "#f02810");
  relief.add(box(-47, 41, 94, 12, 2), stone, bevel(2.4));
  relief.add(box(-40, 33, 80, 8.5, 2), stone, bevel(2.4));
  relief.shine(disc(0, 36, 20, 6), "#ff7018", 6, 1.2);
}

/** @param {Relief} relief */
function addFirework(relief, x, y, radius, hex) {
  relief.at({ x, y, scale: radius / 20 }, () => {
    const trails = union(
      around(11, tapered("M0-4Q1-12 0-19", 0.4, 1.2, 2.6)),
      around(11, disc(0, -12, 1.1), 16),
    );
    relief.add(trails, flame("#ffffff", hex, 2.2, 2.4), flat, FLUSH);
    relief.shine(disc(0, 0, 12), hex, 8, 0.6);
  });
}

/** @param {Relief} relief */
export function festivalTent(relief) {
  const canvas = mottled("#fff0cc", "#d8bc8c");
  const stripes = (from, to) =>
    several(5, (n) => area(`M0 ${from}L${to * (4 * n - 9)} 50h${2 * to}Z`));
  addBackdrop(relief, "#7a34b8", "#0e0620");
  addFirework(relief, -29, -27, 18, "#ffb428");
  addFirework(relief, 32, -22, 14, "#38d0ff");
  relief.add(disc(0, 56, 70, 19), mottled("#3c6c2c", "#142c18", { bumps: 1 }), rounded(8, 3));

  const walls = area("M-33 4H33C33 20 35 32 38 42Q0 48-38 42C-35 32-33 20-33 4Z");
  relief.add(walls, canvas, sum(column(44), folds(8, -60)), RAISED);
  relief.stain(overlap(stripes(-300, 5.4), walls), "#cc1c18");
  relief.add(
    area("M0 12C3 26 8 36 15 44.5H-15C-8 36-3 26 0 12Z"),
    flame("#ffe48c", "#e0640c", 7, 2),
  );

  const outline =
    "M0-30C6-14 22-4 40 4V9" +
    "a5 5.5 0 0 1-10 1a5 5.5 0 0 1-10-1".repeat(4) +
    "V4C-22-4-6-14 0-30Z";
  const cone = (depth, x, y) => 0.45 * y - (0.55 * x * x) / Math.max(6, y + 34);
  relief.add(area(outline), canvas, sum(cone, rounded(1.5)), { lift: 2.2 });
  const gores = mirrored(
    area(
      "M0-32C2-14 4-4 5 5V18H0ZM0-32C4-14 11-4 15 5V18H25V5C15-4 5-14 0-32ZM0-32C6-14 20-4 35 5V18H42V-32Z",
    ),
  );
  relief.stain(overlap(gores, area(outline)), "#d81e18");
  relief.add(line("M-39 4.5Q0 9 39 4.5", 2.6), gold, dome(), { lift: 0.7 });
  relief.add(area("M0-45C8-48 11-41 22-43C14-35 8-39 0-35Z"), gold, folds(7, -110));
  relief.add(line("M0-27V-45", 2.4), gold, dome());
  relief.shine(disc(0, 40, 10), "#ffa030", 7);
}

/** @param {Relief} relief */
export function foldedMap(relief) {
  addBackdrop(relief, "#2c5c9c", "#040a18");
  relief.at({ y: 3, turn: -7 }, () => {
    const sheet = area("M-42-30L-14-37L14-30L42-37V31L14 38L-14 31L-42 38Z");
    const creases = (depth, x) => 0.36 * (Math.abs(x + 14) - Math.abs(x - 14) - x);
    relief.add(sheet, parchment, sum(creases, bevel(0.8)), RAISED);
    inkChart(relief, sheet);
    relief.at({ x: 23, y: 3, turn: 4 }, () => {
      const pennant = area("M0-38C7-41 11-33 20-35L14-27L20-20C11-18 7-25 0-21Z");
      relief.add(pennant, redLacquer, sum(folds(11, -150), rounded(1.5)), { lift: 2.2 });
      relief.add(tapered("M0-39V0", 3.6, 3.2, 1.2), gold, dome(), { lift: 1.8 });
      addRivet(relief, 0, -40, 3.2);
    });
  });
}

/** @param {Relief} relief */
export function signpost(relief) {
  addBackdrop(relief, "#e8883c", "#20102c");
  relief.add(area("M-6-38L0-45L6-38V50H-6Z"), upright(oak), column(8), RAISED);
  const board = area("M-28-10H26L40 0L26 10H-28L-23 0Z");
  for (const placement of [
    { y: -21, turn: -7 },
    { y: 5, turn: 6, scaleX: -1 },
  ]) {
    relief.at(placement, () => {
      relief.add(board, oak, bevel(2), RAISED);
      relief.engrave(line("M-15 0H-7M7 0H27M22-4L27 0L22 4", 2.2), 0.8, 0.85);
      addRivet(relief, 0, 0, 2.8, steel);
    });
  }
  const blade = (n) =>
    tapered(
      `M${6 * n - 48} 52q${(n % 3) * 3 - 3}-12 ${(n % 4) * 4 - 6} ${-13 - ((n * 5) % 9)}`,
      6,
      0.3,
    );
  relief.add(several(17, blade), mottled("#5c9c30", "#1c4418"), ridge());
}

/** @param {Relief} relief */
export function lantern(relief) {
  addBackdrop(relief, "#28608c", "#040a16");
  relief.at({ turn: 8, scale: 0.98 }, () => {
    addLantern(relief);
    relief.shine(disc(0, 8, 24), "#ff8c20", 13, 0.45);
  });
}

/** @param {Relief} relief */
export function key(relief) {
  addBackdrop(relief, "#6c3ca8", "#0c0618");
  relief.at({ turn: -45 }, () => {
    relief.add(area("M0 24H20V31H13V36H20V45H0Z"), brass, bevel(2), RAISED);
    relief.add(box(-4.5, -14, 9, 64, 4), gold, column(4.6), RAISED);
    relief.at({ y: -29 }, () => {
      relief.add(around(4, ring(0, -11, 5, 10.5)), gold, dome(), RAISED);
      addJewel(relief, 0, 0, 6.4, "#14b864");
    });
    for (const y of [-8, 17]) relief.add(box(-7.5, y, 15, 4.6, 2.3), gold, dome());
  });
  addGlint(relief, -35, -29, 8);
}
