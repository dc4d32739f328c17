// The cabin around the view: the wall, the great arch with its ivy, the railing and the curtain.

import { mix, smoothstep } from "../lib/maths.js";
import { hash, noise, seededRandom } from "../lib/random.js";
import { blend, rgb } from "../relief/colour.js";
import { along, Grid, WHOLE } from "./grid.js";
import { brass, cloth, iron, leather, solid, wood } from "./materials.js";
import { line, Modeller } from "./modeller.js";
import { Sheet } from "./sheet.js";
import { Site } from "./solids.js";
import { BALUSTERS, layTable } from "./table.js";
import { length, ramp } from "./vectors.js";

/** The arch's inner edge. From (645, 318) on it is also the edge of the animation's sky. */
const ARCH =
  "M642 760 L642 400 Q642 340 646 318 Q673 177 768 135 Q927 56 1263 28 L1490 8 L1800 -14";

/** The arch's cross-section from its inner edge outwards: [distance from that edge, z]. */
// prettier-ignore
const MOULDING = [
  [0, -34], [11, -4], [14, 8], [19, 13], [24, 8], [27, 5], [63, 5], [66, 9], [72, 14], [78, 9],
  [81, -20],
];
const CARVED_BAND = 5;

function wall(sheet) {
  const extent = Grid.drawn(WHOLE, (pen) => pen.fill(new Path2D(`${ARCH} H0 V760Z`)), 1);
  sheet.each((i, x, y) => {
    if (extent.at(x, y) < 0.9) return;
    const courses = (y + 20 - 0.035 * x + 3 * noise(x / 140, y / 200)) / 74;
    const across = 2 * (courses - Math.floor(courses)) - 1;
    const chink = smoothstep(1, 0.8, Math.abs(across));
    const normal = [0, 0.7 * across ** 3, 1 - 0.3 * across ** 2];
    sheet.put(i, -22 - 9 * across ** 4, normal, {
      ...wood(x, y - 0.035 * x, 7 * Math.floor(courses), 0.1),
      sun: 0,
      open: 1.1 * mix(0.12, 1, chink),
    });
  });
}

/** Two ribbons that plait over and under each other: a height in [0, 1]. */
function plait(run, across) {
  const heights = [0, Math.PI].map((lag) => {
    const phase = run / 12 + lag;
    const aside =
      Math.abs(across - 0.5 - 0.27 * Math.sin(phase)) / (0.15 + 0.05 * Math.abs(Math.cos(phase)));
    return Math.sqrt(Math.max(0, 1 - aside ** 2)) * (0.72 + 0.28 * Math.cos(phase));
  });
  return Math.max(...heights);
}

function arch(sheet) {
  const site = new Site(sheet, [0, 0, 0]);
  const edge = along(ARCH, 8);
  const run = 8 * edge.length;
  const pointAt = (u, out, z) => {
    const n = Math.min(edge.length - 2, Math.floor(u * (edge.length - 1)));
    const [from, to] = [edge[n], edge[n + 1]].map(({ x, y, dx, dy }) => [
      x + dy * out,
      dx * out - y,
      z,
    ]);
    return blend(from, to, u * (edge.length - 1) - n);
  };
  MOULDING.slice(1).forEach(([out, z], n) => {
    const [outBefore, zBefore] = MOULDING[n];
    const timber = (u, v) => {
      const across = mix(outBefore, out, v);
      const strap = Math.abs(((u * run + 60) % 305) - 152);
      if (strap < 12) {
        const rivet = smoothstep(5, 1, length(strap, (across % 22) - 11));
        return { ...iron(u * run, across), bump: 2.5 * smoothstep(12, 9, strap) + 3 * rivet };
      }
      const surface = wood(u * run, across, 3, 0.35);
      if (n !== CARVED_BAND) return { ...surface, sun: n < 3 ? 2.2 : 0.25, open: 1.4 };
      const height = plait(u * run, v);
      return {
        ...surface,
        bump: surface.bump + 4 * height,
        open: mix(0.35, 2, height),
        sun: 0.5 * height,
      };
    };
    site.mesh(
      (u, v) => pointAt(u, mix(outBefore, out, v), mix(zBefore, z, v)),
      timber,
      edge.length - 1,
    );
  });
}

function railing(sheet) {
  const railY = (x) => 612 + 0.036 * (x - 640);
  // prettier-ignore
  const baluster = [
    [9, -140], [9, -112], [6, -108], [9, -102], [13, -88], [13.5, -76], [10, -60], [6, -42],
    [5.5, -34], [9.5, -30], [6, -25], [9, -20], [9, -5],
  ];
  for (let x = BALUSTERS.first; x < 1774; x += BALUSTERS.spacing) {
    const site = new Site(sheet, [x, railY(x), -26], { tilt: 0.25 });
    site.lathe(baluster, (u, v, [, y]) => wood(y, 60 * u, x, 0.45));
  }
  const site = new Site(sheet, [0, 0, -26]);
  // prettier-ignore
  const section = [[-9, -16], [0, 14], [3, 19], [8, 20], [15, 19], [18, 14], [23, 13]];
  section.slice(1).forEach(([drop, z], n) => {
    const [dropBefore, zBefore] = section[n];
    const strip = (u, v) => [
      mix(645, 1774, u),
      -railY(mix(645, 1774, u)) - mix(dropBefore, drop, v),
      mix(zBefore, z, v),
    ];
    site.mesh(strip, (u, v, [x]) => wood(x, 2 * mix(dropBefore, drop, v), 21, 0.5));
  });
}

/** A shelf of books and jars, kept low in contrast: the wordmark hangs in front of it. */
function shelf(sheet, y, seed) {
  const random = seededRandom(seed);
  const site = new Site(sheet, [0, y, -18], { tilt: 0.05 });
  const inShadow =
    (material) =>
    (...place) => ({ ...material(...place), sun: 0, open: 1.2 });
  sheet.shade(`M0 ${y} H500 l-14 44 H0Z`, 10, 0.8);
  site.block([0, -13, 0], [500, 0, 46], inShadow(solid(wood)));
  for (let x = 30; x < 455;) {
    if (random() < 0.13) {
      const [radius, glaze] = [
        random(15, 21),
        rgb(["#3c5a58", "#6a4630", "#3a4468"][Math.floor(random(0, 3))]),
      ];
      // prettier-ignore
      const jar = [
        [0.7, 0], [0.95, 0.4], [1, 1], [0.9, 1.6], [0.4, 2.1], [0.33, 2.8], [0.45, 2.9], [0, 3.1],
      ];
      site.within([x + radius + 5, 0, 22]).lathe(
        jar.map((point) => point.map((part) => part * radius)),
        inShadow(() => ({ colour: glaze, gloss: 0.8 })),
      );
      x += 2 * radius + 12;
      continue;
    }
    const [left, width, height] = [x, random(13, 25), random(58, 86)];
    const binding = leather(
      ["#5c2622", "#27424a", "#5a4022", "#33305a", "#3a4428"][Math.floor(random(0, 5))],
    );
    const spine = (u, v) => [left + width * u, height * v, 30 + 6 * Math.sin(Math.PI * u)];
    const tooled = (u, v, [px, py]) =>
      (Math.abs(Math.abs(v - 0.5) - 0.33) < 0.018 ? brass : binding)(px, py);
    site.mesh(spine, inShadow(tooled), 6);
    x += width + 1;
  }
}

/** Hangs from the arch along the right edge of the animation's sky, and is tied back. */
function curtain(sheet) {
  const modeller = new Modeller(sheet, 20);
  const velvet = cloth("#5e1c26");
  const hem = "M1484 -10 Q1506 90 1541 164 Q1600 290 1712 392";
  const pleats = Array.from({ length: 13 }, (_, n) => {
    const [top, tie] = [1500 + 23 * n + 24 * hash(n, 3), 1708 + 5.5 * n + 10 * hash(n, 2)];
    const spine = `M${top - 30} ${-260 + 240 * hash(n, 4) ** 2} Q${top + 6} ${215 - 4 * n} ${tie + 22} 450`;
    return [spine, 7 + 10 * hash(n, 1), n % 2 ? -13 : 16];
  });
  const skirts = Array.from({ length: 6 }, (_, n) => [
    `M${1726 + 9 * n} 340 Q${1700 + 16 * n} 540 ${1698 + 17 * n} 900`,
    6,
    n % 2 ? -9 : 9,
  ]);
  modeller.form("M1712 392 Q1686 520 1688 745 H1800 V392Z", velvet, { round: 12, folds: skirts });
  modeller.form(`${hem} L1800 410 V-10Z`, velvet, { round: 14, folds: pleats });
  const braid = (x, y, share, across) => ({
    ...brass(x, y),
    bump: 0.5 * Math.sin(0.9 * y + 0.6 * x + 2 * across),
    gloss: 0.4,
  });
  modeller.cord(hem, 3.6, braid);
  modeller.cord("M1708 390 Q1745 414 1790 398", 5, braid);
  modeller.cord("M1712 396 Q1704 420 1706 446", 2, braid);
  modeller.form(
    "M1706 442 q7 3 5 12 l6 34 q-11 5 -22 0 l6 -34 q-2 -9 5 -12Z",
    (x, y) => ({ ...brass(x, y), bump: Math.sin(2.2 * x) / 2, gloss: 0.3 }),
    { round: 5 },
  );
}

const IVY = ramp("#2c5034", "#406c38", "#608440", "#8c9040");
const IVY_LEAF = "M0 0 Q-5 -3 -9 2 Q-9 6 -6 8 Q-5 14 0 19 Q5 14 6 8 Q9 6 9 2 Q5 -3 0 0Z";
const VINES = [
  "M622 700 C660 620 596 560 630 480 S596 390 624 320 S640 210 700 160",
  "M660 210 C690 130 760 130 800 96 S900 80 960 46 S1060 46 1130 22",
  "M700 160 C720 110 690 90 740 50",
  "M640 600 C670 622 690 596 730 618",
];

function ivy(sheet) {
  const random = seededRandom(9);
  const modeller = new Modeller(sheet, 22);
  for (const vine of VINES) modeller.cord(vine, 1.7, () => ({ colour: rgb("#4a3a22") }));
  for (const { x, y } of VINES.flatMap((vine) => along(vine, 6))) {
    if (noise(x / 45, y / 45, 2) < random(-0.6, 0.1)) continue;
    const colour = IVY(random() ** 1.4);
    const leaf = modeller.moved(
      x + random(-11, 11),
      y + random(-13, 5),
      random(-1.2, 1.2),
      random(0.6, 1.15),
    );
    const facing = [random(-0.3, 0.9), random(-0.7, 0.3), 0.8];
    leaf.form(IVY_LEAF, () => ({ colour, gloss: 0.4 }), {
      round: 2.5,
      facing,
      folds: [["M0 -3 V20", 1.6, -1]],
      shadow: 0.6,
    });
    leaf.paint([-9, 0, 9, 18], (pen) =>
      line(pen, "M0 1 V15 M-6 4 L0 2 L6 4 M-3 11 L0 7 L3 11", "#b8c87040", 0.6),
    );
  }
}

/** @param {keyof typeof import("./hours.js").HOURS} scene Decides what lies in the case. */
export function drawCabin(scene) {
  const sheet = new Sheet(WHOLE);
  wall(sheet);
  shelf(sheet, 168, 4);
  railing(sheet);
  arch(sheet);
  curtain(sheet);
  ivy(sheet);
  layTable(sheet, scene);
  return sheet;
}
