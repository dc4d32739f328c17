// The faces of the buttons and the other fittings of the window.

import { bevel, dome, moulding, ridge, rounded, sum, tilt } from "../relief/forms.js";
import { blackenedBronze, brass, enamel, gold, leather, parchment } from "../relief/materials.js";
import { addJewel, addRivet } from "../relief/ornaments.js";
import { Relief } from "../relief/relief.js";
import {
  area,
  box,
  disc,
  line,
  mirrored,
  placed,
  ring,
  several,
  star,
  tapered,
  union,
  without,
} from "../relief/shapes.js";
import { layOut, renderSquare } from "../relief/sheet.js";

// The style sheet lights and presses a button inside its `--face` polygon. These are the same
// polygons, in hundredths of the button's height.
const ACTION_FACE = "M33 24H267L279 33V68L267 78H33L21 68V33Z";
const WINDOW_FACE = "M26 14H74L82 23V71L73 80H27L17 71V23Z";

/** A polygon grown by `margin`, with its corners kept sharp. */
const grown = (polygon, margin) => (context) => {
  const path = new Path2D(polygon);
  context.lineWidth = 2 * margin;
  context.lineJoin = "miter";
  context.stroke(path);
  context.fill(path);
};

/**
 * Rings a face with a frame `width` wide: a dark channel between two bright mouldings, with the
 * frame's side showing below.
 * @param {Relief} relief
 */
function addFrame(relief, polygon, width) {
  const band = (inner, outer) =>
    without(
      grown(polygon, outer * width),
      inner > 0 ? grown(polygon, inner * width) : area(polygon),
    );
  relief.add(placed({ y: 2.6 }, band(0.5, 1)), blackenedBronze, rounded(2.5), { lift: 0 });
  relief.add(band(0, 1), blackenedBronze, bevel(1), { lift: 2 });
  relief.add(band(0, 0.26), gold, dome(0.8), { lift: 0.6 });
  relief.add(band(0.54, 1), brass, bevel(0.17 * width, 0.7), { lift: 0.8 });
}

/**
 * A cushion of enamel, swollen so that its upper half catches the light.
 * @param {Relief} relief
 */
function addFace(relief, polygon, material) {
  const swell = (depth, x, y) => -0.0022 * (y - 46) ** 2;
  const form = sum(rounded(7, 2), swell);
  relief.add(grown(polygon, 1), material, form, { lift: 0, soften: 1.2 });
}

/** Half of a scroll of leaves, growing to the right from the origin. */
const VINE = union(
  tapered("M0 1C9-5 16 4 25 2C32 0 30-6 26-4.5", 4.2, 3.6, 2.2, 2.6),
  tapered("M20 2C29 6 38 0 52 1.5", 2, 3.6, 0.4),
  tapered("M5-1C8-6 13-8 18-5.5", 2, 3.8, 0.5),
);

/**
 * The clasp at the right end of the action button; its origin is the middle of the frame's side.
 * @param {Relief} relief
 */
function addClasp(relief) {
  const bothSides = (shape) => union(shape, placed({ scaleY: -1 }, shape));
  const cornerPlate = area(
    "M-6.3-12V-17.8L-18.3-27H-27L-40-33L-28-40.5H-13L8-42.5L6.5-23V-12L0-6Z",
  );
  relief.add(bothSides(cornerPlate), gold, bevel(3.2, 0.75), { lift: 1.6 });
  relief.engrave(bothSides(tapered("M-29-33.5H-15L0-22V-15", 0.6, 2, 2, 0.6)), 0.7, 0.75);
  for (const y of [-33, 33]) addRivet(relief, -2, y, 3.1);
  relief.add(area("M-6.3 0L1-17L6-7L15 0L6 7L1 17Z"), gold, ridge(0.8), { lift: 1.8 });
  addJewel(relief, 2.4, 0, 5);
}

/**
 * An ember's glow low in the red enamel, a sheen above, and a line of gilding around the label.
 * @param {Relief} relief
 */
function decorateActionFace(relief) {
  relief.stain(disc(0, 13, 88, 9), "#e0300a", { opacity: 0.6, feather: 8 });
  const border = line("M-114-21.5H114L123-15V14L114 21.5H-114L-123 14V-15Z", 0.7);
  relief.engrave(border, 0.35, 0.2);
  relief.stain(border, "#e8782c", { opacity: 0.55 });
  relief.shine(box(-112, -18.5, 224, 9, 4.5), "#ff5c40", 2.6, 0.13);
}

export function paintActionButton() {
  const relief = new Relief(2172, 724, { scale: 7.24 });
  addFace(relief, ACTION_FACE, enamel("#a8100c", "#240104", 24));
  relief.at({ x: 150, y: 51 }, () => decorateActionFace(relief));
  addFrame(relief, ACTION_FACE, 11.5);
  for (const side of [-1, 1]) {
    relief.at({ x: 150 + side * 134.5, y: 51, scaleX: side }, () => addClasp(relief));
  }
  relief.at({ x: 150, y: 13 }, () => {
    const vines = mirrored(placed({ x: 7, y: -2.6, scale: 1.1 }, VINE));
    relief.add(vines, gold, dome(0.9), { lift: 1.4 });
    relief.add(area("M0-12.5L6-4L15 1L6 5L0 11L-6 5L-15 1L-6-4Z"), gold, ridge(0.8), { lift: 1.4 });
    addJewel(relief, 0, 0, 4.4);
  });
  return relief.render();
}

/** @param {Relief} relief */
function drawWindowButton(relief, face) {
  relief.at({ x: -50, y: -50 }, () => {
    addFace(relief, WINDOW_FACE, face);
    addFrame(relief, WINDOW_FACE, 11);
    for (const x of [17.5, 81.5]) for (const y of [14.8, 79.2]) addRivet(relief, x, y, 3.3);
  });
}

/** @param {Relief} relief */
function drawFolder(relief) {
  const hide = leather("#c9803c", "#5e2c10", 2.2);
  const back = "M-42-29Q-42-35-36-35H-14Q-10-35-8-31L-5-26H32Q38-26 38-20V32H-42Z";
  relief.add(area(back), leather("#8c4c22", "#3c1a0a", 2.2), rounded(3), { lift: 0 });
  relief.at({ turn: -5 }, () => relief.add(box(-33, -24, 62, 40, 1), parchment, bevel(1)));
  relief.at({ turn: 3 }, () => {
    relief.add(box(-28, -19, 62, 40, 1), parchment, bevel(1), { lift: 1.6 });
  });

  const front = "M-35-5Q-34-10-29-10H41Q47-10 46-4L40 31Q39 36 34 36H-37Q-43 36-42 30Z";
  relief.add(area(front), hide, sum(rounded(7, 4), tilt(0, 0.15)), { lift: 2.2, soften: 0.4 });
  const stitches = line("M-30-4.5H40L34.5 30.5H-36Z", 1.5, [3, 3.4]);
  relief.add(stitches, parchment, dome(), { lift: 0.5 });
  const corners = area("M-41 21L-27 36.5H-38Q-44 36.5-43 30ZM42.5 21L24 36.5H35Q40 36.5 41 31Z");
  relief.add(corners, gold, bevel(2));
  relief.add(area("M-5-11H13L10.5 13L1.5 19L-7.5 13Z"), leather("#7a3416", "#341208"), rounded(2));
  relief.at({ x: 2, y: 10 }, () => {
    relief.add(disc(0, 0, 9.5), gold, moulding([-2, -2], [2, 1.6], [4, 0.5]), { lift: 1.5 });
    relief.add(star(4, 2.6, 7.5), gold, ridge(), { lift: 0.7 });
  });
}

/** @param {Relief} relief */
function drawCorner(relief) {
  const bothArms = (shape) => union(shape, placed({ turn: 90, scaleY: -1 }, shape));
  relief.at({ x: -50, y: -50 }, () => {
    const curl = tapered("M26 24C38 30 46 14 57 17C66 20 62 30 56 27", 7, 5.5, 3.5, 4.6);
    const leaf = tapered("M56 15C66 13 70 21 82 17", 2.5, 5, 0.6);
    relief.add(bothArms(union(curl, leaf)), gold, dome(0.9));
    const arm = area("M4 4H74L79 6.5L98 9L79 12.5L74 15.5H44L36 22L4 30Z");
    relief.add(bothArms(arm), brass, bevel(3.6), { lift: 1.8 });
    relief.engrave(bothArms(line("M40 9.7H62", 1.8)), 0.8);
    addRivet(relief, 70, 9.7, 3.2);
    addRivet(relief, 9.7, 70, 3.2);
    relief.at({ x: 21.5, y: 21.5, turn: 45 }, () => {
      relief.add(star(4, 14.5, 27), gold, ridge(0.7), { lift: 2 });
    });
    addJewel(relief, 21.5, 21.5, 9.6);
  });
}

export function paintChrome() {
  const cells = [
    (relief) => drawWindowButton(relief, enamel("#332c3a", "#08060c", 20)),
    (relief) => drawWindowButton(relief, enamel("#c4180c", "#300206", 20)),
    drawFolder,
    drawCorner,
  ].map((draw) => renderSquare(627, draw));
  return layOut(1254, 1254, 2, cells);
}

/** @param {Relief} relief */
function drawGoldRim(relief) {
  relief.add(disc(0, 0, 42), enamel("#14505a", "#04141a", 25), dome(0.1));
  relief.add(ring(0, 0, 39, 49.8), brass, bevel(3, 0.9), { lift: 2.5 });
  const strand = tapered("M-3.6-42C-1-42 1-46.8 3.6-46.8", 1.8, 4, 1.8);
  const rope = several(40, (n) => placed({ turn: 9 * n }, strand));
  relief.add(rope, gold, dome(), { lift: 0.7 });
}

/** The atlas has 8 by 8 cells, and the page shows only the last one of the sixth row. */
export function paintStarwell() {
  const cells = [];
  cells[5 * 8 + 7] = renderSquare(640, drawGoldRim);
  return layOut(1024, 1024, 8, cells);
}
