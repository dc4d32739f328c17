// The table under the window and what lies on it.

import { mix, smoothstep, TAU } from "../lib/maths.js";
import { noise, seededRandom } from "../lib/random.js";
import { rgb, scaled } from "../relief/colour.js";
import { circle } from "../relief/shapes.js";
import { chart } from "./chart.js";
import { brass, cloth, iron, leather, parchment, solid, wood } from "./materials.js";
import { Site } from "./solids.js";
import { add, length, ramp } from "./vectors.js";

const TILT = 0.5;
export const BALUSTERS = { first: 676, spacing: 58 };

/** The far edge runs just above the bottom of the traveller's cut-outs: he stands behind it. */
const farEdge = (x) => 725 + 0.055 * (x - 1339);
export const tableZ = (y) => 110 + (y - 720) / Math.tan(TILT);

/** The flames, as places on the sheet. */
export const CANDLE = [664, 662, tableZ(770) + 60];
export const LANTERN = [1682, 716, tableZ(800) + 46];

const siteAt = (sheet, x, y, turn = 0) => new Site(sheet, [x, y, tableZ(y)], { turn, tilt: TILT });
const FEATHER = ramp("#e8dcc8", "#dcccb4", "#b89c80", "#6c4c3c");
const BRASS = solid(brass);

/** The balusters' shadows fan out over the table, away from the sun. */
function pastBalusters(x, depth) {
  const atRailing = 820 + (x - 820) / (1 + depth / 190);
  const between = 0.5 - 0.5 * Math.cos((TAU * (atRailing - BALUSTERS.first)) / BALUSTERS.spacing);
  const blur = 0.12 + depth / 420;
  return mix(0.25, 1.25, smoothstep(0.3 - blur, 0.3 + blur, between)) * smoothstep(210, 40, depth);
}

function boards(sheet) {
  sheet.each(
    (i, x, y) => {
      const depth = y - farEdge(x);
      if (depth < 0) return;
      const planks = (depth / 30) ** 0.85;
      const seam = smoothstep(0.5, 0.455, Math.abs(planks - Math.floor(planks) - 0.5));
      const surface = wood(x, 2.1 * depth, 40 + 5 * Math.floor(planks), 0.62 * seam);
      const underWindow = smoothstep(480, 820, x + 0.8 * depth);
      sheet.put(i, tableZ(y) - 1, [0, -1, 0], {
        ...surface,
        bump: 0.4 * surface.bump + seam,
        sun: underWindow * seam * pastBalusters(x, depth),
        open: mix(0.15, 1, seam),
      });
    },
    [0, 640, 1774, 887],
  );
}

/** A closed book lying flat, its spine to the left. */
function book(site, [width, depth, thickness], dye) {
  const [x, z] = [width / 2, depth / 2];
  const hide = solid(leather(dye));
  const leaves = (u, v, [px, y]) => ({
    colour: scaled(parchment(px, y).colour, 0.75 + 0.4 * noise(px / 40, y * 1.2)),
  });
  const cover = (u, v, point) => {
    const [across, deep] = [Math.abs(u - 0.5) * width, Math.abs(v - 0.5) * depth];
    const margin = Math.min(x - across, z - deep);
    const gilt =
      Math.abs(margin - 6) < 0.9 ||
      x - across + z - deep < 13 ||
      Math.abs(across + deep - 0.2 * width) < 1.5;
    return (gilt ? BRASS : hide)(u, v, point);
  };
  site.block([-x, 0, -z], [x, 2.5, z], hide);
  site.block([-x, 2.5, 3 - z], [x - 3, thickness - 2.5, z - 3], leaves);
  site.block([-x, thickness - 2.5, -z], [x, thickness, z], hide, cover);
  site.rod(
    (u) => [-x, thickness / 2, mix(-z, z, u)],
    () => thickness / 2,
    hide,
    2,
  );
}

function restingDial(site) {
  const face = (u, v) => {
    const ray = v > 0.25 + 0.75 * Math.abs(Math.sin(2 * TAU * u)) ** 0.5;
    return ray || v > 0.85
      ? { colour: rgb("#fff0c0"), glow: 0.9 }
      : { colour: rgb("#2a78d0"), glow: 0.4 + v, gloss: 0.9 };
  };
  site.lathe(
    [
      [25, 0],
      [27, 4],
      [25, 8],
      [21, 8],
      [20, 6],
    ],
    BRASS,
  );
  site.lathe(
    [
      [20, 6],
      [0, 6.5],
    ],
    face,
  );
  site.rod(
    (u) => [31 + 7 * Math.cos(TAU * u), 5, -10 + 7 * Math.sin(TAU * u)],
    () => 1.7,
    BRASS,
  );
}

/** The open case. The dial lies where the dawn animation puts a glint on it. */
function travellingCase(sheet, scene) {
  const site = siteAt(sheet, 800, 751, -0.16);
  const [x, z, height] = [92, 50, 50];
  const hide = solid(leather("#6a3420"));
  const velvet = solid(cloth("#2a3c78"));
  const bound = (width, tall, inner) => (u, v, point) => {
    const [side, end] = [Math.min(u, 1 - u) * width, Math.min(v, 1 - v) * tall];
    if (Math.min(side, end) < 4 || side + end < 20) return BRASS(u, v, point);
    return inner(u, v, point, Math.min(side, end));
  };
  const strapped = (u, v, point) => {
    const strap = Math.abs(Math.abs(u - 0.5) - 0.28) * 2 * x;
    const lock = length((u - 0.5) * 2 * x, (v - 0.68) * height);
    if (lock < 11)
      return lock < 2.6
        ? { colour: [0, 0, 0] }
        : { ...BRASS(u, v, point), bump: 2 * smoothstep(11, 7, lock) };
    if (strap > 7) return hide(u, v, point);
    const stud = smoothstep(3, 1, length(strap, ((v * height) % 12) - 6));
    return { ...(stud > 0 ? BRASS : solid(leather("#2e1a14")))(u, v, point), bump: 1.5 + 2 * stud };
  };
  const rim = (u, v, point, margin) => (margin < 8 ? hide(u, v, point) : null);
  site.block(
    [-x, 0, -z],
    [x, height, z],
    (u, v, point) => (point[2] > z - 4 ? bound(2 * x, height, strapped) : hide)(u, v, point),
    bound(2 * x, 2 * z, rim),
  );
  const cushion = (u, v) => {
    const swell = (Math.sin(Math.PI * u) * Math.sin(Math.PI * v)) ** 0.3;
    const hollow = smoothstep(34, 22, length((2 * u - 1) * x - 14, (2 * v - 1) * z + 2));
    const gathers = 1.2 * noise(16 * u + 2 * v, 2.5 * v, 4);
    return [
      (2 * u - 1) * (x - 2),
      height - 14 + 9 * swell - 5 * hollow + gathers,
      (2 * v - 1) * (z - 2),
    ];
  };
  site.mesh(
    cushion,
    (...place) => ({
      ...velvet(...place),
      gloss: 0,
      sun: 0.55,
      open: 1.8 * smoothstep(34, 47, place[2][1]),
    }),
    90,
    40,
  );

  const quilted = (u, v, point, margin) => {
    if (margin < 10) return { ...hide(u, v, point), bump: 2 };
    const puff =
      Math.abs(Math.sin(Math.PI * (5 * u + 2.5 * v)) * Math.sin(Math.PI * (5 * u - 2.5 * v))) **
      0.45;
    const surface = puff < 0.14 ? BRASS(u, v, point) : velvet(u, v, point);
    return {
      ...surface,
      bump: 5 * puff,
      open: mix(0.6, 2, puff) * mix(0.4, 1, smoothstep(10, 20, margin)),
    };
  };
  const [hinge, lip] = [
    [height, -z],
    [height + 76, -z - 34],
  ];
  site.face([-x, ...hinge], [x, ...hinge], [-x, ...lip], [x, ...lip], bound(2 * x, 84, quilted));
  site.rod(
    (u) => [mix(-x, x, u), ...lip],
    () => 3,
    BRASS,
    2,
  );

  if (scene !== "night") book(site.within([-48, height - 7, 2], 0.08), [60, 72, 13], "#7c2426");
  if (scene === "dawn") restingDial(site.within([14, height - 6, -2]));
}

function spreadChart(sheet) {
  sheet.shade("M884 760 L1246 748 L1256 862 L872 860Z", 5, 0.6);
  const site = siteAt(sheet, 1051, 800, 0.06);
  const lie = (u, v) => [
    350 * (u - 0.5),
    4 +
      3.5 * noise(5 * u, 2.5 * v, 3) +
      6 * smoothstep(0.1, 0, u) +
      5 * Math.abs(((3 * u) % 1) - 0.5),
    200 * (v - 0.5),
  ];
  const map = chart();
  site.mesh(
    lie,
    (u, v, point) => {
      const [x, y] = site.project(point);
      return map(u, v, { sun: mix(0.25, 0.75, pastBalusters(x, y - farEdge(x))) });
    },
    60,
    20,
  );
  sheet.shade("M1200 748 h24 l14 104 h-26Z", 5, 0.6);
  site.rod(
    (u) => [181, 12, mix(-102, 102, u)],
    () => 12,
    solid(parchment),
    2,
  );
  const rolledEnd = (u, v) => [
    181 + 12 * v * Math.cos(TAU * u),
    12 + 12 * v * Math.sin(TAU * u),
    102,
  ];
  site.mesh(
    rolledEnd,
    (u, v) => ({ colour: scaled(rgb("#c8a470"), 0.55 + 0.45 * Math.sin(TAU * (3 * v + u))) }),
    20,
  );
}

function spyglass(sheet) {
  sheet.shade("M1330 822 L1556 790 L1560 812 L1330 836Z", 5, 0.85);
  const site = siteAt(sheet, 1445, 808, 0.28);
  // prettier-ignore
  const draws = [
    [-118, -108, 8.5], [-108, -60, 6.5], [-64, -56, 10], [-56, 0, 9], [-4, 6, 13],
    [6, 92, 12, "#5a2620"], [92, 116, 14],
  ];
  for (const [from, to, radius, wrap] of draws) {
    site.rod(
      (u) => [mix(from, to, u), 13, 0],
      () => radius,
      wrap ? solid(leather(wrap)) : BRASS,
      2,
    );
  }
}

function flame(site, y, size) {
  const fire = ramp("#ff7a1c", "#ffd47a", "#fff0c8", "#ffb040");
  // prettier-ignore
  const profile = [[0, 0], [0.2, 0.12], [0.25, 0.3], [0.16, 0.62], [0, 1.1]];
  site.lathe(
    profile.map(([radius, up]) => [radius * size, y + up * size]),
    (u, v, point) => ({ colour: fire((point[1] - y) / size), glow: 7 }),
  );
}

function candle(sheet) {
  sheet.shade(circle(660, 776, 36, 15), 5, 0.8);
  const site = siteAt(sheet, CANDLE[0], 770);
  site.lathe(
    [
      [28, 0],
      [30, 5],
      [26, 5],
      [12, 8],
      [5, 16],
      [8, 24],
      [4.5, 32],
      [6, 42],
      [16, 47],
      [16, 50],
      [0, 50],
    ],
    BRASS,
  );
  const wax = (u, v, [, y]) => ({
    colour: rgb("#f0d4a0"),
    bump: 1.6 * smoothstep(0, 0.25, noise(14 * u, y / 60) + (y - 96) / 50),
    glow: 0.06 + 0.75 * smoothstep(70, 115, y) ** 2,
  });
  site.lathe(
    [
      [10, 50],
      [9.5, 108],
      [7, 110],
      [0, 107],
    ],
    wax,
  );
  flame(site, 112, 26);
}

function lantern(sheet) {
  sheet.shade(circle(1682, 806, 56, 22), 7, 0.8);
  const site = siteAt(sheet, LANTERN[0], 800, 0.25);
  const glass = ramp("#ffe9b0", "#ffb648", "#e0701c", "#8c3410");
  site.lathe(
    [
      [43, 0],
      [43, 7],
      [36, 12],
      [33, 24],
      [37, 28],
      [30, 30],
    ],
    BRASS,
  );
  site.lathe(
    [
      [30, 30],
      [37, 122],
    ],
    (u, v, [x, y]) => {
      const fromFlame = length((x + 7) / 44, (y - 76) / 62);
      return {
        colour: glass(fromFlame + 0.08 * noise(x / 5, y / 12)),
        glow: 0.9 + 4 * smoothstep(0.34, 0, fromFlame),
        sun: 0,
        open: 0,
      };
    },
  );
  site.lathe(
    [
      [38, 120],
      [46, 123],
      [44, 128],
      [26, 146],
      [14, 156],
      [14, 166],
      [18, 169],
      [5, 178],
      [0, 179],
    ],
    BRASS,
  );
  for (let bar = 0; bar < 6; bar++) {
    const [cos, sin] = [Math.cos((TAU * bar) / 6), Math.sin((TAU * bar) / 6)];
    site.rod(
      (u) => [mix(32, 39, u) * cos, mix(28, 122, u), mix(32, 39, u) * sin],
      () => 2.4,
      solid(iron),
      2,
    );
  }
  site.rod(
    (u) => [17 * Math.cos(TAU * u), 192 + 17 * Math.sin(TAU * u), 0],
    () => 2.4,
    BRASS,
  );
}

function inkwell(sheet) {
  sheet.shade(circle(1292, 784, 30, 12), 4, 0.85);
  const site = siteAt(sheet, 1280, 774);
  site.lathe(
    [
      [17, 0],
      [21, 5],
      [22, 13],
      [19, 21],
      [10, 27],
    ],
    () => ({ colour: rgb("#16283c"), gloss: 1 }),
  );
  site.lathe(
    [
      [10, 26],
      [10, 32],
      [12, 35],
      [8, 35],
      [7, 28],
    ],
    BRASS,
  );
  const shaft = (u) => [-30 * u - 34 * u * u, 30 + 128 * u - 18 * u * u, 0];
  site.rod(
    shaft,
    (u) => 1.5 - u,
    () => ({ colour: rgb("#d8c8a8") }),
  );
  const vane = (u, v) => {
    const width = 30 * (v - 0.4) * Math.sin(Math.PI * u ** 0.8) ** 0.6;
    return add(
      shaft(0.22 + 0.74 * u + Math.abs(width) / 170),
      [0.8, 0.5, -0.3 * Math.sign(width)],
      width,
    );
  };
  site.mesh(
    vane,
    (u, v) => {
      const barb = noise(46 * u, Math.sign(v - 0.4), 3);
      if (barb < -0.75 + Math.abs(v - 0.45)) return null;
      return { colour: FEATHER(u + 0.25 * barb), glow: 0.06, open: 1.4 };
    },
    30,
    10,
  );
}

function coins(sheet) {
  const random = seededRandom(6);
  for (const [x, y, count] of [
    [1340, 778, 5],
    [1364, 786, 2],
    [1292, 818, 1],
    [770, 826, 1],
    [742, 820, 3],
  ]) {
    sheet.shade(circle(x + 2, y + 3, 13, 6), 2, 0.8);
    for (let n = 0; n < count; n++) {
      siteAt(sheet, x, y)
        .within([random(-2, 2), 3.4 * n, 0])
        .lathe(
          [
            [10, 0],
            [11, 1.5],
            [10, 3],
            [8, 3],
            [7.5, 2.2],
            [0, 3.4],
          ],
          BRASS,
        );
    }
  }
}

/** @param {keyof typeof import("./hours.js").HOURS} scene */
export function layTable(sheet, scene) {
  boards(sheet);
  // The table is dark under the traveller, where the edge of his cut-out moves.
  sheet.shade("M1335 700 H1590 L1650 790 L1390 784Z", 16, 0.92);
  spreadChart(sheet);
  sheet.shade("M700 730 L900 730 L912 800 L880 830 L680 806Z", 10, 0.85);
  travellingCase(sheet, scene);
  candle(sheet);
  spyglass(sheet);
  inkwell(sheet);
  coins(sheet);
  lantern(sheet);
}
