// The valley, unlit: ground, roads, buildings and trees on one sheet.

import { roads } from "../../packages/runtimes/launcher-renderer/public/roads.effect.js";
import { clamp, mix, smoothstep } from "../lib/maths.js";
import { fractalNoise, hash, noise } from "../lib/random.js";
import { blend, rgb, scaled } from "../relief/colour.js";
import { plantForest } from "./forest.js";
import { along, Grid } from "./grid.js";
import { buildSettlements } from "./settlements.js";
import { Sheet } from "./sheet.js";
import { CRATER, Terrain, VIEW, Z_PER_DISTANCE } from "./terrain.js";
import { length, ramp, unit } from "./vectors.js";

/**
 * The direction of the sun, or the moon, from a column of the picture. It stands higher and more to
 * the side than it is painted, so that it models the slopes and not only outlines them.
 */
export const towardsOrb = (x) => unit([clamp((820 - x) / 200, -1, 1), -0.4, -0.16]);

const GRASS = ramp("#2f5230", "#4a6e33", "#73883a", "#9a9844");
const CROPS = ["#9c9444", "#5c843a", "#a89c50", "#4a7238", "#6a7c3a", "#769442"].map((hex) =>
  rgb(hex),
);
const ROCK = ramp("#3a3848", "#57525e", "#787070");
const BASALT = ramp("#2c2834", "#463e48", "#5e5254");
const [SNOW, SAND, ROAD, LAVA] = ["#dcdcea", "#9c8c68", "#cdb88e", "#ff5a14"].map((hex) =>
  rgb(hex),
);

/** Open country around the village and along the valley road. */
const FARMLAND =
  "M850 500 Q900 470 925 442 Q980 412 1060 404 L1150 404 Q1130 440 1190 470 Q1260 510 1280 570 Q1130 590 1000 584 Q900 560 850 500Z";

/** Lava runs from the crater's lip, and from the vent where the animation lights a fire. */
const LAVA_FLOWS = [
  ["M1086 269 Q1096 274 1105 269", 2.6],
  ["M1096 271 Q1098 284 1107 294 T1125 316 Q1128 328 1122 340 T1120 362", 2.6],
  ["M1093 271 Q1091 286 1083 297 T1071 322 Q1064 330 1056 336", 1.5],
  ["M1100 284 Q1096 300 1099 311 T1094 336", 1.1],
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
  for (const [flow, width] of LAVA_FLOWS) {
    for (const { x, y, share } of along(flow, 0.5)) {
      // It crusts over as it cools.
      pen.globalAlpha = clamp((1 - share) ** 1.5 + 0.35 * noise(y / 3, x / 5, 1)) ** 2;
      pen.fillRect(
        x - 1 + 1.3 * noise(y / 5, x / 9),
        y,
        width * (1 + 0.7 * noise(y / 6, 2.5) - 0.5 * share),
        1,
      );
    }
  }
}

/** A patchwork of strips with hedges between them. */
function field(east, distance) {
  const u = 3.6 * east + 0.9 * distance + 0.4 * noise(east, distance, 3);
  const v = 2.3 * distance - 1.2 * east + hash(Math.floor(u)) + 0.3 * noise(2 * east, distance, 4);
  const crop = CROPS[Math.floor(hash(Math.floor(u), Math.floor(v), 2) * CROPS.length)];
  const edge = 0.5 - Math.max(Math.abs(u - Math.floor(u) - 0.5), Math.abs(v - Math.floor(v) - 0.5));
  return scaled(
    crop,
    mix(0.35, 1, smoothstep(0.01, 0.06, edge)) * (0.92 + 0.08 * Math.sin(70 * u)),
  );
}

function groundColour({ place: [east, height, distance], steepness, hollow }, farmed) {
  const patches = fractalNoise(east * 3, distance * 3 + height * 5, 5, 12);
  const strata = fractalNoise(east * 7, height * 9 + east * 4, 4, 13);
  const volcanic = smoothstep(2.1, 1.5, length(east - CRATER[0], distance - CRATER[2]));

  let colour = GRASS(0.42 + 0.8 * patches);
  if (farmed > 0) colour = blend(colour, field(east, distance), 0.85 * farmed);
  colour = blend(SAND, colour, smoothstep(0, 0.008, height));
  const bare = Math.max(
    smoothstep(0.95, 1.25, steepness + 0.5 * patches),
    smoothstep(0.75, 1.15, height + 0.5 * patches + 0.6 * volcanic),
  );
  colour = blend(colour, blend(ROCK(0.5 + strata), BASALT(0.5 + strata), volcanic), bare);
  const sheltered = smoothstep(12.2, 13, distance);
  const snowfall =
    smoothstep(0.85, 1.85, height + 0.4 * patches) * (1 - volcanic) * mix(0.5, 1, sheltered);
  const holds = mix(0.3, 1.85, snowfall) - steepness + 0.3 * strata + 0.4 * hollow;
  return blend(colour, SNOW, smoothstep(0, 0.3, holds) * smoothstep(0, 0.1, snowfall));
}

/** Clouds leave pools of light and shade on the low ground. */
const pastClouds = ([east, height, distance]) =>
  mix(
    0.35,
    1,
    smoothstep(-0.3, 0.15, noise(east / 1.6 + 0.3, distance / 1.3, 19) + 0.5 * height + 0.15),
  );

/** Draws the valley. Water is left as a mirror (full gloss) for the lighting to fill. */
export function drawLand() {
  const terrain = new Terrain();
  const sheet = new Sheet(VIEW);
  const road = Grid.drawn(VIEW, paintRoads);
  const lava = Grid.drawn(VIEW, paintLava);
  const embers = lava.blurred(7);
  const farmland = Grid.drawn(VIEW, (pen) => pen.fill(new Path2D(FARMLAND)), 1).blurred(10);

  terrain.survey((x, y, spot) => {
    const { place, normal, hollow } = spot;
    const i = sheet.index(x, y);
    const z = place[2] * Z_PER_DISTANCE;
    if (place[1] === 0) return sheet.put(i, z, normal, { colour: [0, 0, 0], gloss: 1 });
    let colour = groundColour(spot, farmland.at(x, y));
    colour = blend(colour, ROAD, road.values[i] * (0.8 + 0.3 * noise(x / 3, y, 2)));
    const heat = place[2] < 15 ? clamp(lava.values[i] + 0.4 * embers.values[i]) : 0;
    sheet.put(i, z, normal, {
      colour: blend(colour, LAVA, heat),
      glow: 3.5 * heat,
      sun: terrain.sunlight(place, towardsOrb(x)) * pastClouds(place),
      open: clamp(0.85 - 0.4 * hollow, 0.35, 1.1),
    });
  });

  const ground = { z: sheet.z.slice(), sun: sheet.sun.slice(), road, farmland };
  const lamps = buildSettlements(sheet, ground);
  plantForest(sheet, ground);
  return { sheet, road, lamps };
}
