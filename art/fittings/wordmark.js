// The wordmark is a waypost: the maker's name over a pointing board, a lantern, and a dial where
// they meet the post. One unit is about one pixel of the window.

import { addDial } from "../emblem/emblem.js";
import { bevel, column, dome, flat, ridge, rounded, sum } from "../relief/forms.js";
import { brass, bronze, enamel, gold, oak, paleGold, upright } from "../relief/materials.js";
import { addGlint, addJewel, addLantern, addRivet } from "../relief/ornaments.js";
import { Relief, createContext } from "../relief/relief.js";
import { area, box, line, mirrored, placed, several, star } from "../relief/shapes.js";
import { tapered, union, without } from "../relief/shapes.js";

const [WIDTH, HEIGHT, PIXELS_PER_UNIT] = [1774, 887, 5];

/** The style sheet turns the needle about this point. */
const DIAL = { x: (0.3486 * WIDTH) / PIXELS_PER_UNIT, y: (0.6516 * HEIGHT) / PIXELS_PER_UNIT };

const FONT_FILE = "/node_modules/@fontsource/cinzel/files/cinzel-latin-900-normal.woff2";
const FONT = "100px Cinzel";
const CAP_HEIGHT = 70;

/**
 * Sets letters between `left` and `right`. `place` gives each letter's baseline and height.
 * @param {string} text
 * @param {{left: number, right: number, kerning: Record<string, number>,
 *   place: (n: number, share: number) => {baseline: number, height: number}}} layout
 * @returns {(spread: number) => import("../relief/shapes.js").Shape} The letters, made bolder.
 */
function lettering(text, { left, right, kerning, place }) {
  const ruler = Object.assign(createContext(1, 1), { font: FONT });
  let pen = 0;
  const letters = [...text].map((letter, n) => {
    const size = n === 0 ? 1.2 : 1;
    const start = pen + (kerning[text.slice(n - 1, n + 1)] ?? 0);
    pen = start + size * ruler.measureText(letter).width;
    return { letter, start, size, middle: (start + pen) / 2 };
  });
  const scale = (right - left) / pen;

  return (spread) =>
    several(letters.length, (n) => {
      const { letter, start, size, middle } = letters[n];
      const { baseline, height } = place(n, middle / pen);
      const placement = {
        x: left + start * scale,
        y: baseline,
        scaleX: size * scale,
        scaleY: height / CAP_HEIGHT,
      };
      return placed(placement, (context) => {
        Object.assign(context, { font: FONT, lineJoin: "round", lineWidth: (2 * spread) / scale });
        context.fillText(letter, 0, 0);
        context.strokeText(letter, 0, 0);
      });
    });
}

/**
 * Casts letters with ridged faces and sides that show `thickness` below them.
 * @param {Relief} relief
 */
function addCastLetters(relief, letters, metal, thickness) {
  const sides = several(8, (n) => placed({ y: (thickness * n) / 7 }, letters(0.35 * thickness)));
  relief.add(sides, bronze, rounded(1.2), { lift: 1.2 });
  const face = sum(bevel(0.7, 0.5), ridge(0.5), (depth, x, y) => 0.1 * y);
  relief.add(letters(0.25), metal, face, { lift: 0.9 });
}

/** @param {Relief} relief */
function addPost(relief) {
  relief.add(area("M-9-36H9V48L0 59L-9 48Z"), upright(oak), column(13));
  relief.add(area("M-10 46H10L5 52L0 61L-5 52Z"), brass, ridge());
  relief.add(box(-11, 42, 22, 5, 1.5), gold, column(12));
}

/** @param {Relief} relief */
function addLanternArm(relief) {
  const scrolls = union(
    tapered("M-8 38C-30 40-42 24-46 10C-50-4-58-14-72-17", 4.4, 4, 3.2, 2.2),
    tapered("M-38 26C-48 36-62 32-61 22C-60 15-52 16-53.5 21", 3, 3, 2, 3),
    tapered("M-49 0C-47-10-40-15-35-12", 2.6, 2.2, 3),
    tapered("M-24 37C-30 44-40 46-50 43", 2, 4.4, 0.4),
  );
  relief.add(scrolls, brass, dome());
  const arm = tapered("M-15-21H-92C-106-21-108-7-100-6C-95-6-94-12-98-12.5", 5, 4.6, 4, 3, 3.2);
  relief.add(arm, gold, dome());
  for (const x of [-44, -68]) relief.add(box(x - 1.6, -25, 3.2, 9, 1.4), gold, dome());
  relief.add(line("M-83-23V-14", 2.2), gold, dome());
  relief.at({ x: -83, y: 11, scale: 0.62 }, () => addLantern(relief));
}

/** @param {Relief} relief */
function addBoard(relief) {
  const board = area("M0-26H197L219 0L197 26H0Z");
  relief.add(placed({ y: 2 }, board), bronze, rounded(1.5));
  relief.add(board, enamel("#143c8c", "#040a20", 18), rounded(10, 2), { lift: 0, soften: 1 });
  const rim = without(board, area("M4-21.6H195L213.2 0L195 21.6H4Z"));
  relief.add(rim, gold, ridge(0.8), { lift: 1.4 });
  relief.at({ x: 213, turn: 90 }, () => {
    relief.add(area("M0-12L5 0L15 12L0 6L-15 12L-5 0Z"), gold, ridge(0.8));
  });
  for (const y of [-23.8, 23.8]) addRivet(relief, 196, y, 2.7);

  const letters = lettering("WAYPOST", {
    left: 34,
    right: 199,
    kerning: { WA: -17, AY: -14, YP: 1, PO: -1, OS: 0, ST: 0 },
    place: (n) => ({ baseline: n === 0 ? 15 : 13, height: n === 0 ? 33 : 28 }),
  });
  addCastLetters(relief, letters, paleGold, 1.6);
}

/** @param {Relief} relief */
function addMakersName(relief) {
  const letters = lettering("MARROWBY’S", {
    left: 15,
    right: 341,
    kerning: { MA: -1, AR: 0, RR: -2, RO: -6, OW: -7, WB: -2, BY: -7, "Y’": -1, "’S": -3 },
    place: (n) => ({ baseline: n === 0 ? 78 : 72, height: n === 0 ? 58 : 42 }),
  });
  addCastLetters(relief, letters, gold, 3.2);
}

export async function paintWordmark() {
  document.fonts.add(await new FontFace("Cinzel", `url(${FONT_FILE})`).load());
  const relief = new Relief(WIDTH, HEIGHT, { scale: PIXELS_PER_UNIT });
  relief.at(DIAL, () => {
    addPost(relief);
    addLanternArm(relief);
    addBoard(relief);
  });
  addMakersName(relief);
  relief.at(DIAL, () => {
    relief.at({ turn: 45 }, () => relief.add(star(4, 22, 41), gold, ridge(), { lift: 1.5 }));
    relief.at({ scale: 0.63 }, () => addDial(relief));
  });
  return relief.render();
}
