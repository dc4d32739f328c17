// Lights the valley: sun or moon, sky and lamps, then the air between it and the eye, then water.

import { clamp, mix, smoothstep } from "../lib/maths.js";
import { fractalNoise, noise } from "../lib/random.js";
import { Grid } from "./grid.js";
import { towardsOrb } from "./land.js";
import { paintSky } from "./sky.js";
import { pictureY, placeAt, VIEW, Z_PER_DISTANCE } from "./terrain.js";
import { add, blend, dot, length, multiply, rgb, scale } from "./vectors.js";

const LAMPLIGHT = rgb("#ff9a3c", 2.2);
const ROAD_GLOW = rgb("#2aa8ff");
const DEEP_WATER = rgb("#16404c");

/** From 0 in the glare under the orb to 1 at the far side of the view. */
const fromGlare = (x, y, hour) => length(x - hour.orb[0], 1.9 * (y - 325)) / 640;

function throughAir(colour, x, y, distance, hour) {
  const height = Math.max(0, placeAt(x, y, distance)[1]);
  const aside = fromGlare(x, y, hour);
  const thickness =
    (distance / 21) ** 2 *
    mix(0.3, 1.35, Math.exp(-height / 0.8)) *
    mix(1.25, 0.85, clamp(2 * aside));
  const hazy = blend(colour, hour.haze(aside), 1 - Math.exp(-thickness - 0.008));
  // Mist lies in the low ground, in drifting banks.
  const banks = smoothstep(-0.25, 0.55, fractalNoise(x / 130 + distance / 3, y / 17, 5, 60));
  const mist =
    banks *
    Math.exp(-height / 0.33) *
    mix(0.05, 0.6, smoothstep(7, 15, distance)) *
    smoothstep(3, 5, distance);
  return blend(hazy, hour.mist(aside), mist);
}

function lampPools(lamps) {
  const pools = new Grid(VIEW, 1);
  for (const [cx, cy, reach] of lamps) {
    const spill = (i, x, y) =>
      (pools.values[i] += Math.exp(-((length(x - cx, 1.3 * (y - cy)) / reach) ** 2)));
    pools.each(spill, [cx - 3 * reach, cy - 3 * reach, cx + 3 * reach, cy + 3 * reach]);
  }
  return pools;
}

function lightLand(picture, { sheet, lamps }, hour) {
  const pools = lampPools(lamps);
  sheet.each((i, x, y) => {
    if (sheet.cover[i] === 0) return;
    const normal = sheet.normalAt(i);
    const facing = Math.max(0, dot(normal, towardsOrb(x)) + 0.08);
    let light = scale(hour.direct, facing * sheet.sun[i]);
    light = add(light, hour.ambient, sheet.open[i] * (0.68 - 0.32 * normal[1] - 0.14 * normal[0]));
    light = add(light, LAMPLIGHT, pools.at(x, y) * hour.lamps ** 2 * 0.5);
    const colour = sheet.colourAt(i);
    const seen = throughAir(multiply(colour, light), x, y, sheet.z[i] / Z_PER_DISTANCE, hour);
    picture.put(x, y, add(seen, colour, sheet.glow[i] * hour.lamps));
  });
}

/** The y of what a point of the water mirrors: the first thing above whose image reaches down to it. */
function mirroredY(sheet, x, y) {
  for (let above = y - 1; above > VIEW[1]; above--) {
    const i = sheet.index(x, above);
    if (sheet.cover[i] === 0) return Math.min(above, mix(325, 150, smoothstep(350, 720, y) ** 0.7));
    const waterline = pictureY(0, sheet.z[i] / Z_PER_DISTANCE);
    if (sheet.gloss[i] < 1 && waterline < y && 2 * waterline - above >= y) return above;
  }
  return VIEW[1];
}

function lightWater(picture, { sheet }, hour) {
  const water = [];
  sheet.each((i, x, y) => {
    if (sheet.gloss[i] < 1) return;
    const [east, , distance] = placeAt(x, y, sheet.z[i] / Z_PER_DISTANCE);
    const ripple = fractalNoise(east * 9, 300 / distance ** 0.6 + y / 4, 3, 70);
    const sway = x + (26 * ripple) / distance;
    const mirrored = picture.at(sway, mirroredY(sheet, x, y + 2 + 7 * ripple));
    let colour = blend(
      multiply(DEEP_WATER, hour.ambient),
      mirrored,
      mix(0.85, 0.42, smoothstep(380, 620, y)),
    );
    const track = Math.exp(-(((x - hour.orb[0]) / (8 + 0.13 * (y - 340))) ** 2));
    const glitter = smoothstep(
      0.5 - 0.55 * track,
      0.75 - 0.4 * track,
      ripple + 0.25 * noise(x / 2.5, y * 1.3),
    );
    colour = add(colour, hour.direct, glitter * (0.02 + 0.5 * track) * smoothstep(680, 420, y));
    water.push([x, y, blend(colour, throughAir(colour, x, y, distance, hour), 0.4)]);
  });
  for (const sample of water) picture.put(...sample);
}

/** Shafts of light that fan out from the low sun. */
function sunbeams(picture, hour) {
  picture.glaze([VIEW[0], 0, VIEW[2], VIEW[3]], (colour, x, y) => {
    const [dx, dy] = [x - hour.orb[0], y - hour.orb[1]];
    const away = length(dx, dy);
    const beam = smoothstep(-0.3, 0.6, fractalNoise((5 * dx) / away + 9, (5 * dy) / away, 2, 80));
    return add(colour, hour.halo, 0.2 * beam * Math.exp(-away / 125) + 0.5 * Math.exp(-away / 26));
  });
}

/**
 * @param {import("./picture.js").Picture} picture
 * @param {ReturnType<typeof import("./land.js").drawLand>} land
 * @param {import("./hours.js").Hour} hour
 */
export function paintOutdoors(picture, land, hour) {
  paintSky(picture, hour);
  lightLand(picture, land, hour);
  lightWater(picture, land, hour);
  if (!hour.night) sunbeams(picture, hour);
}
