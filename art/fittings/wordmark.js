// The wordmark is a waypost: the maker's name over a pointing board, a lantern, and a dial where
// they meet the post. One unit is about one pixel of the window.

import { addDial } from "../emblem/emblem.js";
import { bevel, column, dome, ridge, rounded, sum } from "../relief/forms.js";
import {
  blackenedBronze,
  brass,
  bronze,
  enamel,
  gold,
  oak,
  paleGold,
  upright,
} from "../relief/materials.js";
import { addLantern, addRivet } from "../relief/ornaments.js";
import { Relief, createContext } from "../relief/relief.js";
import {
  area,
  box,
  line,
  placed,
  several,
  star,
  tapered,
  toMatrix,
  union,
  without,
} from "../relief/shapes.js";

const [WIDTH, HEIGHT, PIXELS_PER_UNIT] = [1774, 887, 5];

/** The style sheet turns the needle about this point. */
const DIAL = { x: (0.3486 * WIDTH) / PIXELS_PER_UNIT, y: (0.6516 * HEIGHT) / PIXELS_PER_UNIT };

/** From the dial. */
const LANTERN = { x: -75, y: 11, scale: 0.62 };

const FONT_FILE = "/node_modules/@fontsource/cinzel/files/cinzel-latin-900-normal.woff2";
const FONT = "100px Cinzel";
const CAP_HEIGHT = 70;

/**
 * Sets letters between `left` and `right`. `place` gives each letter's baseline and height.
 * @param {string} text
 * @param {{left: number, right: number, kerning: Record<string, number>,
 *   place: (n: number) => {baseline: number, height: number}}} layout
 * @returns {(spread: number) => import("../relief/shapes.js").Shape} The letters, made bolder.
 */
function lettering(text, { left, right, kerning, place }) {
  const ruler = Object.assign(createContext(1, 1), { font: FONT });
  let pen = 0;
  const letters = [...text].map((letter, n) => {
    const size = n === 0 ? 1.2 : 1;
    const start = pen + (kerning[text.slice(n - 1, n + 1)] ?? 0);
    pen = start + size * ruler.measureText(letter).width;
    return { letter, start, size };
  });
  const scale = (right - left) / pen;

  return (spread) =>
    several(letters.length, (n) => {
      const { letter, start, size } = letters[n];
      const { baseline, height } = place(n);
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
function addCastLetters(relief, letters, metal, { middle, thickness }) {
  const sides = (spread) => several(8, (n) => placed({ y: (thickness * n) / 7 }, letters(spread)));
  relief.add(sides(0.5 + 0.4 * thickness), blackenedBronze, rounded(1.2), { lift: 1.2 });
  relief.add(sides(0.2), bronze, rounded(1), { lift: 0.5 });
  // The faces lean back more towards their tops, which therefore mirror more of the ceiling.
  const lean = (depth, x, y) => 0.07 * x + 0.11 * y - 0.0045 * (y - middle) ** 2;
  relief.add(letters(0.2), metal, sum(bevel(0.7, 0.5), ridge(0.4), lean), { lift: 0.7 });
}

/** @param {Relief} relief */
function addPost(relief) {
  relief.add(box(-9, -36, 18, 84), upright(oak), column(13));
  relief.add(area("M-10 46H10L5 52L0 61L-5 52Z"), brass, ridge());
  for (const y of [-39, 42]) relief.add(box(-11, y, 22, 5, 1.5), gold, column(12));
}

/** @param {Relief} relief */
function addLanternArm(relief) {
  const scrolls = union(
    tapered("M-8 38C-26 40-37 26-41 10C-44-4-50-16-62-19", 5, 4.6, 3.8, 2.6),
    tapered("M-33 28C-40 40-56 38-56 28C-56 20-46 20-47 26", 3.4, 3.4, 2.4, 3.6),
    tapered("M-18 38C-24 46-32 48-42 46", 2, 5, 0.4),
  );
  relief.add(scrolls, brass, dome());
  const arm = tapered("M-15-21H-84C-98-21-99-9-92-8C-88-8-87-13-90.5-13.5", 5.4, 5, 4.4, 3.2, 3.2);
  relief.add(arm, gold, dome());
  for (const x of [-40, -59]) relief.add(box(x - 1.8, -25.5, 3.6, 9.5, 1.6), gold, dome());
  relief.add(line("M-75-23V-14", 2.4), gold, dome());
  relief.at(LANTERN, () => addLantern(relief));
}

/** Lays the lantern's light on whatever the wordmark will be shown over. */
function addHalo(canvas) {
  const context = canvas.getContext("2d");
  context.setTransform(toMatrix({ scale: PIXELS_PER_UNIT }).multiply(toMatrix(DIAL)));
  context.translate(LANTERN.x, LANTERN.y + 5);
  const halo = context.createRadialGradient(0, 0, 6, 0, 0, 38);
  for (let step = 0; step <= 8; step++) {
    halo.addColorStop(step / 8, `rgb(255 150 50 / ${0.55 * (1 - step / 8) ** 2.4})`);
  }
  context.globalCompositeOperation = "destination-over";
  context.fillStyle = halo;
  context.fillRect(-38, -38, 76, 76);
  return canvas;
}

/** @param {Relief} relief */
function addBoard(relief) {
  const board = area("M0-26H197L219 0L197 26H0Z");
  relief.add(placed({ y: 2.4 }, board), blackenedBronze, rounded(1.5));
  relief.add(board, enamel("#12367e", "#03081a", 18), rounded(10, 2), { lift: 0, soften: 1 });
  const rim = without(board, area("M4-21.6H195L213.2 0L195 21.6H4Z"));
  relief.add(rim, gold, ridge(0.8), { lift: 1.4 });
  relief.at({ x: 214, turn: 90 }, () => {
    relief.add(area("M0-11L5-1L11 8L0 4L-11 8L-5-1Z"), gold, ridge(0.8));
  });
  for (const y of [-23.8, 23.8]) addRivet(relief, 196, y, 2.7);

  const letters = lettering("WAYPOST", {
    left: 34,
    right: 195,
    kerning: { WA: -14, AY: -12, YP: 3, OS: 1, ST: 1 },
    place: (n) => ({ baseline: n === 0 ? 14 : 12, height: n === 0 ? 31 : 26 }),
  });
  addCastLetters(relief, letters, paleGold, { middle: 4, thickness: 1.6 });
}

/** @param {Relief} relief */
function addMakersName(relief) {
  const letters = lettering("MARROWBY’S", {
    left: 26,
    right: 336,
    kerning: { MA: 2, AR: 3, RR: 1, RO: -3, OW: -4, WB: 2, BY: -4, "Y’": 2, "’S": -1 },
    place: (n) => ({ baseline: n === 0 ? 76 : 69, height: n === 0 ? 55 : 39 }),
  });
  addCastLetters(relief, letters, gold, { middle: 53, thickness: 3.2 });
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
  return addHalo(relief.render());
}
