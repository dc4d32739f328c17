// The valley, unlit: ground, roads, buildings and trees on one sheet.

import { roads } from "../../packages/runtimes/launcher-renderer/public/roads.effect.js";
import { clamp, mix, smoothstep } from "../lib/maths.js";
import { fractalNoise, hash, noise } from "../lib/random.js";
import { plantForest } from "./forest.js";
import { along, Grid } from "./grid.js";
import { buildSettlements } from "./settlements.js";
import { Sheet } from "./sheet.js";
import { CRATER, Terrain, VIEW, Z_PER_DISTANCE } from "./terrain.js";
import { blend, length, ramp, rgb, scale, unit } from "./vectors.js";

/**
 * The direction of the sun, or the moon, from a column of the picture. It stands higher and more to
 * the side than it is painted, so that it models the slopes and not only outlines them.
 */
export const towardsOrb = (x) => unit([clamp((820 - x) / 200, -1, 1), -0.4, -0.3]);

const GRASS = ramp("#2f5230", "#4a6e33", "#73883a", "#9a9844");
const CROPS = ["#b59c48", "#6f8c3a", "#c2a75c", "#55763a", "#8c7040", "#8fa046"].map((hex) =>
  rgb(hex),
);
const ROCK = ramp("#464250", "#6c6268", "#8e7f78");
const BASALT = ramp("#292430", "#463a42", "#62504e");
const [SNOW, SAND, ROAD, LAVA] = ["#f2f2fa", "#9c8c68", "#dcc096", "#ff5a14"].map((hex) =>
  rgb(hex),
);

/** Open country around the village and along the valley road. */
const FARMLAND =
  "M850 500 Q900 470 925 442 Q980 412 1060 404 L1150 404 Q1130 440 1190 470 Q1260 510 1280 570 Q1130 590 1000 584 Q900 560 850 500Z";

/** Lava runs from the crater's lip, and from the vent where the animation lights a fire. */
const LAVA_FLOWS = [
  "M1079 268 Q1094 273 1110 268",
  "M1090 270 Q1092 282 1084 292 T1078 312 Q1070 324 1066 340",
  "M1101 270 Q1103 284 1112 294 T1125 316 Q1122 330 1113 342 T1106 362",
  "M1085 291 Q1094 304 1092 322",
];

function paintRoads(pen) {
  for (const { path } of roads) {
    for (const { x, y } of along(path)) {
      const width = Math.max(1.3, (y - 330) / 42);
      pen.beginPath();
      pen.ellipse(x, y, 2.1 * width, 0.8 * width, 0, 0, 7);
      pen.fill();
    }
  }
  pen.lineWidth = 7;
  pen.stroke(new Path2D("M1256 553 Q1330 590 1300 680"));
}

function paintLava(pen) {
  for (const flow of LAVA_FLOWS) {
    for (const { x, y, share } of along(flow, 0.5)) {
      pen.globalAlpha = 1 - 0.9 * share ** 2;
      pen.fillRect(x + 2 * noise(y / 4, x / 9), y, 1.4 + noise(y / 6, 2.5) - 0.6 * share, 1.2);
    }
  }
}

/** A patchwork of strips with hedges between them. */
function field(east, distance) {
  const u = 3.6 * east + 0.9 * distance + 0.4 * noise(east, distance, 3);
  const v = 2.3 * distance - 1.2 * east + hash(Math.floor(u)) + 0.3 * noise(2 * east, distance, 4);
  const crop = CROPS[Math.floor(hash(Math.floor(u), Math.floor(v), 2) * CROPS.length)];
  const edge = 0.5 - Math.max(Math.abs(u - Math.floor(u) - 0.5), Math.abs(v - Math.floor(v) - 0.5));
  return scale(crop, mix(0.35, 1, smoothstep(0.01, 0.06, edge)) * (0.92 + 0.08 * Math.sin(70 * u)));
}

function groundColour([east, height, distance], normal, hollow, farmed) {
  const level = -normal[1];
  const patches = fractalNoise(east * 3, distance * 3 + height * 5, 5, 12);
  const strata = fractalNoise(east * 9, height * 24 + distance * 5, 4, 13);
  const volcanic = smoothstep(2.1, 1.5, length(east - CRATER[0], distance - CRATER[2]));

  let colour = GRASS(0.42 + 0.8 * patches);
  if (farmed > 0) colour = blend(colour, field(east, distance), 0.85 * farmed);
  colour = blend(SAND, colour, smoothstep(0, 0.008, height));
  const bare = Math.max(
    smoothstep(0.74, 0.62, level + 0.2 * patches),
    smoothstep(0.55, 0.95, height + 0.5 * patches + 0.35 * volcanic),
  );
  colour = blend(colour, blend(ROCK(0.5 + strata), BASALT(0.5 + strata), volcanic), bare);
  const snowfall = smoothstep(0.6, 2.1, height + 0.4 * patches) * (1 - volcanic);
  return blend(
    colour,
    SNOW,
    smoothstep(0, 0.07, level + 0.1 * strata + 0.14 * hollow - mix(1.15, 0.5, snowfall)) *
      smoothstep(0, 0.1, snowfall),
  );
}

/** Draws the valley. Water is left as a mirror (full gloss) for the lighting to fill. */
export function drawLand() {
  const terrain = new Terrain();
  const sheet = new Sheet(VIEW);
  const road = Grid.drawn(VIEW, paintRoads);
  const lava = Grid.drawn(VIEW, paintLava);
  const embers = lava.blurred(5);
  const farmland = Grid.drawn(VIEW, (pen) => pen.fill(new Path2D(FARMLAND)), 1).blurred(10);

  terrain.survey((x, y, place, normal, hollow) => {
    const i = sheet.index(x, y);
    const z = place[2] * Z_PER_DISTANCE;
    if (place[1] === 0) return sheet.put(i, z, normal, { colour: [0, 0, 0], gloss: 1 });
    let colour = groundColour(place, normal, hollow, farmland.at(x, y));
    colour = blend(colour, ROAD, road.values[i] * (0.8 + 0.3 * noise(x / 3, y, 2)));
    const heat = place[2] < 15 ? clamp(lava.values[i] + 0.5 * embers.values[i]) : 0;
    sheet.put(i, z, normal, {
      colour: blend(colour, LAVA, heat),
      glow: 3.5 * heat,
      sun: terrain.sunlight(place, towardsOrb(x)),
      open: clamp(0.85 - 0.4 * hollow, 0.35, 1.1),
    });
  });

  const ground = { z: sheet.z.slice(), sun: sheet.sun.slice(), road, farmland };
  const lamps = buildSettlements(sheet, ground);
  plantForest(sheet, ground);
  return { sheet, road, lamps };
}
