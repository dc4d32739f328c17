// Lights what is near the eye: the window from behind, flames from the table, and the room's dusk.

import { clamp, mix, smoothstep } from "../lib/maths.js";
import { blend, scaled } from "../relief/colour.js";
import { Grid } from "./grid.js";
import { CANDLE, LANTERN, tableZ } from "./table.js";
import { add, dot, length, multiply, shining, unit } from "./vectors.js";

/** @typedef {{place: number[], colour: number[], reach: number}} Lamp */

const TO_EYE = [0, -0.4, 0.92];
const ROOM_SHEEN = shining("#ffe0b8", 0.9);
const WHITE = [1, 1, 1];

/** @type {Lamp[]} */
const FLAMES = [
  { place: CANDLE, colour: shining("#ffa550", 3.2), reach: 135 },
  { place: LANTERN, colour: shining("#ffa850", 4.6), reach: 165 },
  // A lamp out of sight above the chart, and the hearth behind the viewer.
  { place: [1020, 640, 360], colour: shining("#ffa858", 1.15), reach: 220 },
  { place: [1050, 620, 620], colour: shining("#ffbc8c", 0.62), reach: 640 },
];

/** The light that one source sends to the eye from a sample. */
function reflected(sheet, i, normal, colour, direction, light) {
  const facing = dot(normal, direction);
  if (facing < -0.12) return [0, 0, 0];
  const [gloss, metal] = [sheet.gloss[i], sheet.metal[i]];
  const alignment = Math.max(0, dot(normal, unit(add(direction, TO_EYE))));
  const highlight =
    gloss * alignment ** (6 + 44 * gloss) * mix(0.42, 3.4, metal) * smoothstep(-0.12, 0.2, facing);
  const matt = scaled(colour, ((facing + 0.12) / 1.12) * (1 - 0.62 * metal));
  return multiply(light, add(matt, blend(WHITE, colour, mix(0.5, 1, metal)), highlight));
}

/**
 * @param {import("./picture.js").Picture} picture
 * @param {import("./sheet.js").Sheet} sheet
 * @param {import("./hours.js").Hour} hour
 * @param {{window: (x: number, y: number, z: number) => number[], rim: number, lamps?: Lamp[]}} rig
 *   The direction of the window's light, how much of it outlines the edges, and further lamps.
 */
function paintNear(picture, sheet, hour, { window, rim, lamps = [] }) {
  const silhouette = sheet.blurred(2.6);
  const depth = new Grid(sheet.box, 1)
    .fill((x, y) => clamp(sheet.z[sheet.index(x, y)], -40, Math.max(20, tableZ(y) + 45)))
    .blurred(11);
  const sources = [
    ...FLAMES.map((flame) => ({
      ...flame,
      colour: scaled(flame.colour, mix(0.5, 0.92, hour.lamps)),
    })),
    ...lamps,
  ];

  sheet.each((i, x, y) => {
    if (sheet.cover[i] === 0) return;
    const [colour, normal, z] = [sheet.colourAt(i), sheet.normalAt(i), sheet.z[i]];
    // Whatever lies deeper than its surroundings gets less light.
    const open = sheet.open[i] * mix(1, 0.3, smoothstep(0, 22, depth.at(x, y) - z));
    const toWindow = window(x, y, z);
    let seen = scaled(multiply(colour, hour.room), open * (0.7 - 0.35 * normal[1]));
    seen = add(seen, reflected(sheet, i, normal, colour, toWindow, hour.daylight), sheet.sun[i]);
    for (const { place, colour: light, reach } of sources) {
      const offset = add(place, [x, y, z], -1);
      const falloff = 1 / (1 + dot(offset, offset) / reach ** 2) ** 1.5;
      if (falloff > 0.002)
        seen = add(seen, reflected(sheet, i, normal, colour, unit(offset), light), open * falloff);
    }
    // Polished metal mirrors the room's bands of light and dark.
    const mirrored = smoothstep(0.2, 1, Math.sin(5.5 * normal[0] + 4 * normal[1] + 3.4));
    seen = add(
      seen,
      multiply(colour, ROOM_SHEEN),
      sheet.metal[i] * sheet.gloss[i] ** 2 * open * mirrored,
    );
    const [right, down] = silhouette.slope(i);
    const edge = clamp(
      -4.2 * (right * toWindow[0] + down * toWindow[1]) + 1.7 * length(right, down),
    );
    seen = add(
      seen,
      multiply(hour.daylight, add([0.2, 0.2, 0.2], colour)),
      rim * edge * sheet.sun[i],
    );
    seen = add(seen, colour, sheet.glow[i]);
    picture.put(x, y, scaled(seen, vignette(x, y)), sheet.cover[i]);
  });
}

/** Keeps the left third calm and dark for the wordmark and the button. */
const vignette = (x, y) =>
  mix(0.42, 1, smoothstep(330, 680, x)) * mix(0.6, 1, smoothstep(-40, 200, y));

export function paintCabin(picture, sheet, hour) {
  const window = (x, y, z) => unit([900 - x, 330 - y, -230 - z]);
  paintNear(picture, sheet, hour, { window, rim: 0.4 });
}

/** @param {{sheet: import("./sheet.js").Sheet, lamps: Lamp[]}} traveller */
export function paintTraveller(picture, { sheet, lamps }, hour) {
  const fromTheSide = unit([-0.85, -0.45, -0.24]);
  paintNear(picture, sheet, hour, { window: () => fromTheSide, rim: 1.5, lamps });
}
