// The village with its windmill, the castle and the fortress.

import { mix, smoothstep, TAU } from "../lib/maths.js";
import { fractalNoise, hash, noise, seededRandom } from "../lib/random.js";
import { rgb, scaled } from "../relief/colour.js";
import { castShadow } from "./forest.js";
import { Site } from "./solids.js";

const [PLASTER, TIMBER, STONE, SLATE] = ["#c8b898", "#4a3024", "#b8aea0", "#38568c"].map((hex) =>
  rgb(hex),
);
const CRAG = rgb("#57525e");
const TILES = ["#94492f", "#7a3c2e", "#9c623c", "#4c566c", "#8c7448"].map((hex) => rgb(hex));
const WINDOW = { colour: rgb("#ffa83c"), glow: 4.5, sun: 0 };
const BANNER = { colour: rgb("#c02c28"), glow: 0.1 };

/** Foot, width and turn of each house. Those at x 917 and 952 hide stretches of the village road. */
// prettier-ignore
const HOUSES = [
  [893, 496, 17, 0.5], [917, 499, 19, -0.5], [917, 524, 19, 0.6], [938, 507, 17, 0.4],
  [953, 531, 21, -0.45], [989, 508, 20, 0.55], [1008, 499, 16, -0.4], [1036, 500, 19, 0.5],
  [1003, 545, 25, 0.6], [1037, 533, 22, -0.5], [972, 553, 22, 0.35], [1066, 541, 20, 0.7],
  [1122, 549, 26, 0.5], [1090, 560, 22, -0.5], [1018, 484, 14, 0.6], [1030, 566, 24, 0.45],
  [905, 482, 14, -0.5], [1160, 470, 13, 0.6], [1010, 428, 9, 0.5],
];

/** The first four are the ones that the animation makes flicker at night. */
// prettier-ignore
const LANTERNS = [
  [881, 493], [988, 547], [1106, 543], [1020, 507], [936, 513], [1058, 514], [1140, 514],
];

const fraction = (value) => value - Math.floor(value);

/** Stonework with `across` columns of narrow windows, some of them lit. */
const masonry =
  (across, seed, colour = STONE) =>
  (u, v, [x, y, z]) => {
    const opening = Math.abs(fraction(u * across) - 0.5) < 0.15 && fraction(y / 9) > 0.6 && y > 8;
    const draw = hash(Math.floor(u * across), Math.floor(y / 9), seed);
    if (opening && draw < 0.45) return WINDOW;
    const block = hash(Math.floor((x + z) / 2.4), Math.floor(y / 1.5), seed);
    const weathering = 0.85 + 0.3 * block + 0.25 * noise((x + z) / 2, y / 14, seed);
    return {
      colour: scaled(colour, opening && draw < 0.7 ? 0.15 : weathering),
      sun: mix(0.7, 2, smoothstep(0, 26, y)),
      open: mix(0.4, 1, smoothstep(-4, 24, y)),
    };
  };

const battlements = (count) => (u, v, point) =>
  v > 0.5 && fraction(u * count) > 0.55 ? null : masonry(0, 1)(u, v, point);

const roofing =
  (colour) =>
  (u, v, [x, y, z]) => ({
    colour: scaled(
      colour,
      (0.75 + 0.5 * hash(Math.floor((x + z) / 1.5), Math.floor(y), 3)) *
        (fraction(y / 1.6) < 0.3 ? 0.7 : 1),
    ),
  });

const halfTimber = (bays, seed) => (u, v) => {
  const bay = Math.abs(fraction(u * bays) - 0.5);
  if (bay < 0.17 && v > 0.42 && v < 0.72 && hash(Math.floor(u * bays), seed) < 0.65) return WINDOW;
  return { colour: bay > 0.41 || v > 0.88 || v < 0.1 ? TIMBER : PLASTER, open: mix(1, 0.6, v) };
};

/** Walls under a pitched roof whose ridge runs along x. */
function hall(site, width, depth, height, walls, roof) {
  const [x, z, ridge] = [width / 2, depth / 2, height + 0.72 * depth];
  site.block([-x, -4, -z], [x, height, z], walls);
  for (const side of [-1, 1]) {
    const gable = (u, v) => ({ colour: Math.abs(u - 0.5) < 0.06 || v < 0.1 ? TIMBER : PLASTER });
    site.face(
      [side * x, height, -z],
      [side * x, height, z],
      [side * x, ridge, -0.01],
      [side * x, ridge, 0.01],
      gable,
    );
    const eaves = [height - 1, side * (z + 1.2)];
    site.face(
      [-x - 1, ...eaves],
      [x + 1, ...eaves],
      [-x - 1, ridge + 0.5, 0],
      [x + 1, ridge + 0.5, 0],
      roofing(roof),
    );
  }
  return ridge;
}

function house(site, width, seed) {
  const roof = TILES[Math.floor(hash(seed, 7) * TILES.length)];
  const ridge = hall(site, width, 0.58 * width, 0.4 * width, halfTimber(3, seed), roof);
  site.block([0.2 * width, 0, 0], [0.2 * width + 2, ridge + 2.5, 2], masonry(0, seed));
  if (hash(seed, 9) < 0.5) {
    hall(
      site.within([-0.15 * width, 0, 0.25 * width], Math.PI / 2),
      0.55 * width,
      0.42 * width,
      0.36 * width,
      halfTimber(2, seed),
      roof,
    );
  }
}

/** A round tower, under a spire with a pennant or with an open, crenellated top. */
function tower(site, radius, height, spire) {
  const rim = radius + 0.9;
  site.lathe(
    [
      [radius * 1.25, -6],
      [radius, 6],
      [radius, height - 3],
      [rim, height - 1.5],
    ],
    masonry(Math.round(radius * 1.3), Math.round(height)),
  );
  if (!spire)
    return site.lathe(
      [
        [rim, height - 1.5],
        [rim, height + 2.5],
      ],
      battlements(9),
    );
  const tip = height + spire;
  site.lathe(
    [
      [rim + 0.7, height - 1.5],
      [0.5 * radius, height + 0.36 * spire],
      [0.2, tip],
      [0.2, tip + 5],
    ],
    roofing(SLATE),
  );
  const pennant = (u, v) => [
    7 * u,
    tip + 3.8 + (v - 0.5) * 2.4 * (1 - u) + 0.7 * Math.sin(7 * u),
    0,
  ];
  if (spire > 14) site.mesh(pennant, () => BANNER, 6);
}

function curtainWall(site, left, right, z, height) {
  site.block([left, -5, z - 3], [right, height, z], masonry(0, 4));
  site.face(
    [left, height, z],
    [right, height, z],
    [left, height + 3, z],
    [right, height + 3, z],
    battlements((right - left) / 3.4),
  );
}

/** An arched gate with fire behind it. */
function gate(site, z) {
  site.face([-3.5, 0, z], [3.5, 0, z], [-3.5, 11, z], [3.5, 11, z], (u, v) =>
    v < 0.6 + 0.4 * Math.sqrt(4 * u * (1 - u)) ? { ...WINDOW, glow: 1.6 * (1.2 - v) } : null,
  );
}

function castle(site) {
  crag(site, 46, 7);
  curtainWall(site, -40, 40, 0, 14);
  gate(site, 0.3);
  hall(site.within([-6, 0, -18]), 44, 15, 29, masonry(7, 2), SLATE);
  hall(site.within([22, 0, -14], Math.PI / 2), 18, 14, 25, masonry(3, 5), SLATE);
  const towers = [
    [-9, 1, 4.2, 22, 0],
    [9, 1, 4.2, 22, 0],
    [-40, 0, 5.5, 23, 14],
    [40, 0, 5.5, 25, 15],
    [-22, -12, 4.5, 38, 15],
    [12, -24, 7, 58, 23],
    [1, -14, 3.8, 48, 14],
    [25, -26, 3.6, 50, 16],
    [38, -22, 4.6, 37, 14],
  ];
  for (const [x, z, ...shape] of towers) tower(site.within([x, 0, z]), ...shape);
}

/** The crag that a stronghold stands on. */
function crag(site, width, drop) {
  const flank = (u, v) => {
    const [cos, sin] = [Math.cos(TAU * u), Math.sin(TAU * u)];
    const ribs = 1 + 0.3 * v * Math.abs(fractalNoise(5 * cos, 5 * sin + v, 4, 2));
    const reach = Math.min(1, 8 * v) * (width + drop * v) * ribs;
    return [4 + reach * cos, -1 - drop * Math.max(0, v - 0.12), 0.5 * reach * sin - 13];
  };
  site.mesh(
    flank,
    (u, v, [x, y]) =>
      v > 0.75 + noise(x / 7, 0.5) / 2
        ? null
        : { colour: scaled(CRAG, 1 + 0.5 * noise(x / 3, y / 2)) },
    160,
    16,
  );
}

function fortress(site) {
  crag(site, 44, 24);
  curtainWall(site, -34, 44, 0, 15);
  gate(site, 0.3);
  site.block([-6, 0, -26], [28, 36, -10], masonry(5, 8));
  curtainWall(site.within([0, 36, 0]), -7, 29, -9.5, 0.5);
  const towers = [
    [-10, 1, 4.5, 23, 0],
    [10, 1, 4.5, 23, 0],
    [-34, 0, 6.5, 25, 0],
    [44, 0, 7, 29, 0],
    [14, -18, 6.5, 56, 19],
    [-12, -20, 5, 40, 15],
    [33, -20, 4.5, 42, 13],
  ];
  for (const [x, z, ...shape] of towers) tower(site.within([x, 0, z]), ...shape);
}

/** The tower only. Its cap is wide enough to carry the animated hub in all three scenes. */
function windmill(site) {
  site.lathe(
    [
      [11.5, -3],
      [10.5, 4],
      [7.2, 27],
    ],
    masonry(7, 12, PLASTER),
  );
  site.lathe(
    [
      [13, 8],
      [13, 9.2],
      [9, 9.4],
    ],
    () => ({ colour: TIMBER }),
  );
  site.lathe(
    [
      [9, 26],
      [8.2, 33],
      [5, 40],
      [0.3, 45],
    ],
    roofing(TILES[1]),
  );
}

/** A stone bridge that takes the village road on over the river. */
function bridge(site) {
  const deck = (u) => 7 + 4 * Math.sin(Math.PI * u);
  const side = (u, v) => [-96 * u, mix(-2, deck(u), v), 0];
  site.mesh(
    side,
    (u, v, point) => {
      const span = 2.5 * (fraction(u * 4) - 0.5);
      return point[1] + 2 < (deck(u) - 0.8) * Math.sqrt(1 - span ** 2)
        ? null
        : masonry(0, 6)(u, v, point);
    },
    24,
  );
  site.mesh(
    (u, v) => [-96 * u, deck(u), -9 * v],
    () => ({ colour: PLASTER }),
    24,
  );
}

/**
 * @param ground The bare land's depth and sunlight.
 * @returns {[x: number, y: number, reach: number, strength?: number][]} Lamps, which light what is around them.
 */
export function buildSettlements(sheet, ground) {
  const siteAt = (x, y, view, forward = 14) =>
    new Site(sheet, [x, y, ground.z[sheet.index(x, y + 3)] + forward], { tilt: 0.26, ...view });
  const random = seededRandom(3);

  for (const [x, y, width] of HOUSES)
    castShadow(sheet, ground, { x, y, height: 0.8 * width }, width / 2);
  HOUSES.forEach(([x, y, width, turn], n) =>
    house(siteAt(x, y, { turn: turn + random(-0.1, 0.1) }), width, n),
  );
  tower(siteAt(1053, 492), 4, 24, 13);
  windmill(siteAt(960, 510));
  bridge(siteAt(842, 503, { turn: -0.1 }));
  castle(siteAt(1157, 400, { turn: -0.52, tilt: 0.14, size: 1.2 }, 150));
  fortress(siteAt(1525, 279, { turn: -0.4, tilt: 0.04, size: 1.05 }, 190));
  // The fortress stands in its mountain's shadow, dark against the snow.
  sheet.each((i) => sheet.z[i] !== ground.z[i] && sheet.darken(i, 0.62), [1440, 170, 1620, 282]);

  for (const [x, y] of LANTERNS) {
    const post = siteAt(x, y + 9, { tilt: 0 }, 30);
    post.lathe(
      [
        [0.5, 0],
        [0.4, 8],
      ],
      () => ({ colour: TIMBER }),
      6,
    );
    post.lathe(
      [
        [0.8, 7.5],
        [1.5, 10],
        [0.2, 11],
      ],
      () => ({ ...WINDOW, glow: 7 }),
      6,
    );
  }
  return [
    ...LANTERNS.map(([x, y]) => [x, y + 6, 13]),
    ...HOUSES.map(([x, y, width]) => [x, y + 2, 0.36 * width]),
    [959, 476, 27, 0.4], // behind the windmill's sails
    [1156, 396, 19],
    [1525, 276, 13],
  ];
}
