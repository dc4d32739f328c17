// The hand-inked map, which lies on the table and, at dawn, in the traveller's hands.

import { smoothstep } from "../lib/maths.js";
import { fractalNoise, seededRandom } from "../lib/random.js";
import { blend, rgb } from "../relief/colour.js";
import { circle } from "../relief/shapes.js";
import { Grid } from "./grid.js";
import { parchment } from "./materials.js";
import { line, rose, wash } from "./modeller.js";
import { length, multiply } from "./vectors.js";

const [WIDTH, HEIGHT] = [400, 220];
const BOX = [0, 0, WIDTH, HEIGHT];
const [INK, RED_INK, SEA, GILT] = ["#3c2414", "#9c2418", "#88b8c0", "#f0b840"].map((hex) =>
  rgb(hex),
);

/** Land where positive. The middle is kept as sea, for the compass rose. */
const elevation = (x, y) =>
  fractalNoise(x / 85, y / 85, 5, 14) + 0.55 * smoothstep(40, 150, length(x - 200, y - 110)) - 0.36;

function symbols(pen) {
  const random = seededRandom(2);
  line(pen, "M9 9 H391 V211 H9Z M14 14 H386 V206 H14Z", "#000", 1.2);
  line(pen, `${circle(200, 110, 38)} ${circle(200, 110, 32)} ${rose(200, 110, 58)}`, "#000", 1.8);
  for (let n = 0; n < 170; n++) {
    const [x, y] = [random(26, 374), random(30, 196)];
    if (elevation(x, y) > 0.22)
      line(pen, `M${x - 7} ${y} l7 -12 l7 12 M${x} ${y - 12} l2 10`, "#000", 1.4);
    else if (elevation(x, y) > 0.06) line(pen, `M${x} ${y} v-3 m-3 0 l3 -6 l3 6Z`, "#000", 1);
  }
}

/** A material for the whole sheet, with the centre of its rose at u = v = 0.5; `finish` adds to its surface. */
export function chart() {
  const ink = Grid.drawn(BOX, symbols);
  const star = Grid.drawn(BOX, (pen) => wash(pen, rose(200, 110, 58), "#000"));
  const route = Grid.drawn(BOX, (pen) => {
    line(pen, "M44 176 C90 190 70 110 120 84 S200 20 270 54 S300 150 350 132", "#000", 2.8, [5, 7]);
    line(pen, "M344 124 l14 16 m0 -16 l-14 16", "#000", 3.2);
  });
  return (u, v, finish) => {
    const [x, y] = [u * WIDTH, v * HEIGHT];
    const margin = Math.min(x, y, WIDTH - x, HEIGHT - y) + 4 * fractalNoise(x / 14, y / 14, 3, 1);
    if (margin < 1.5) return null;
    const paper = parchment(x, y);
    const height = elevation(x, y);
    const mapped = smoothstep(12, 16, margin);
    let colour = blend(
      paper.colour,
      multiply(paper.colour, SEA),
      height < 0 ? mapped * (0.55 + 0.45 * smoothstep(-0.15, 0, height)) : 0,
    );
    colour = blend(colour, INK, 0.85 * mapped * smoothstep(0.02, 0.006, Math.abs(height)));
    const shadedHalf = Math.sin(8 * Math.atan2(y - 110, x - 200)) > 0;
    colour = blend(colour, shadedHalf ? INK : GILT, 0.9 * star.at(x, y));
    colour = blend(blend(colour, INK, 0.85 * ink.at(x, y)), RED_INK, route.at(x, y));
    return { ...paper, ...finish, colour: blend(colour, INK, 0.55 * smoothstep(12, 0, margin)) };
  };
}
