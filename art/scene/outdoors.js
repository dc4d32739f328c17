// Lights the valley: sun or moon, sky and lamps, then the air between it and the eye, then water.

import { clamp, mix, smoothstep } from "../lib/maths.js";
import { fractalNoise, noise } from "../lib/random.js";
import { blend, rgb, scaled } from "../relief/colour.js";
import { Grid } from "./grid.js";
import { towardsOrb } from "./land.js";
import { paintSky } from "./sky.js";
import { pictureY, placeAt, VIEW, Z_PER_DISTANCE } from "./terrain.js";
import { add, dot, length, multiply, shining } from "./vectors.js";

const LAMPLIGHT = shining("#ff9a3c", 2.2);
const FIRELIGHT = rgb("#ff6420");
const ROAD_GLOW = rgb("#2aa8ff");
const DEEP_WATER = rgb("#16404c");

/** From 0 in the glare under the orb to 1 at the far side of the view. */
const fromGlare = (x, y, hour) => length(x - hour.orb[0], 1.9 * (y - 325)) / 640;

function throughAir(colour, x, y, distance, hour) {
  const height = Math.max(0, placeAt(x, y, distance)[1]);
  const aside = fromGlare(x, y, hour);
  const thickness =
    (distance / 20) ** 1.8 *
    mix(0.38, 1.15, Math.exp(-height / 0.8)) *
    mix(1.1, 0.9, clamp(2 * aside));
  const hazy = blend(
    colour,
    hour.haze(aside),
    1 -
      Math.exp(
        -thickness * mix(1, 1.6, smoothstep(1180, 1400, x) * smoothstep(260, 380, y)) - 0.008,
      ),
  );
  // Mist lies in the low ground, in drifting banks.
  const banks = smoothstep(-0.35, 0.5, fractalNoise(x / 130 + distance / 3, y / 19, 5, 60));
  // It keeps off the village and the castle, and gathers behind the traveller to set him off.
  const clearing = smoothstep(0.6, 1.3, length((x - 1050) / 190, (y - 465) / 105));
  const amount =
    mix(
      0.07,
      mix(mix(0.1, 0.62, smoothstep(900, 1250, x)), 0.62, smoothstep(7, 15, distance)),
      clearing,
    ) * smoothstep(3.8, 4.6, distance);
  const mist = amount * banks ** 1.5 * Math.exp(-height / (0.028 * distance + 0.1));
  return blend(hazy, hour.mist(aside), mist);
}

function lampPools(lamps) {
  const pools = new Grid(VIEW, 1);
  for (const [cx, cy, reach, strength = 1] of lamps) {
    const spill = (i, x, y) =>
      (pools.values[i] += strength * Math.exp(-((length(x - cx, 1.3 * (y - cy)) / reach) ** 2)));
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
    let light = scaled(hour.direct, facing * sheet.sun[i]);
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
    if (sheet.cover[i] === 0) return Math.min(above, mix(322, 150, smoothstep(350, 700, y) ** 0.8));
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
    // The orb itself is not mirrored whole, but scattered into the glitter below.
    const mirrored = picture
      .at(sway, mirroredY(sheet, x, y + 2 + 7 * ripple))
      .map((light, axis) => Math.min(light, hour.mist(0)[axis]));
    let colour = blend(
      multiply(DEEP_WATER, hour.ambient),
      mirrored,
      mix(0.88, 0.55, smoothstep(400, 600, y)),
    );
    const track = Math.exp(-(((x - hour.orb[0]) / (11 + 0.15 * (y - 340))) ** 2));
    const glitter = smoothstep(
      0.5 - 0.55 * track,
      0.75 - 0.4 * track,
      ripple + 0.25 * noise(x / 2.5, y * 1.3),
    );
    colour = add(
      colour,
      hour.glitter,
      glitter * mix(0.45, 0.9, smoothstep(350, 430, y)) * (0.04 + track) * smoothstep(680, 420, y),
    );
    water.push([x, y, blend(colour, throughAir(colour, x, y, distance, hour), 0.22)]);
  });
  for (const sample of water) picture.put(...sample);
}

/** The volcano's plume, which leans with the wind and is lit from the crater below. */
function plume(picture, hour) {
  const density = (x, y) => {
    const rise = 270 - y;
    const aside = (x - 1095 - 0.3 * rise - 0.007 * rise ** 2) / (9 + 0.42 * Math.abs(rise));
    return 0.75 - aside ** 2 - rise / 190 + 1.1 * fractalNoise(x / 17, y / 14, 4, 90);
  };
  picture.glaze([1030, 130, 1330, 300], (colour, x, y) => {
    const heat = Math.exp(-length(x - 1095, y - 268) / 15) * hour.lamps;
    const lit = clamp(0.25 + 1.3 * (density(x, y) - density(x - 3, y + 1)));
    const smoke = blend(scaled(hour.cloudShade(0.75), 0.8), hour.cloudLight(0.6), 0.7 * lit ** 2);
    const opacity =
      smoothstep(0, 0.6, density(x, y)) * smoothstep(270, 264, y) * smoothstep(135, 215, y);
    return add(blend(colour, smoke, 0.9 * opacity), FIRELIGHT, heat * (0.35 + opacity));
  });
}

/** The roads shine blue, but not where that could stain the edge of the traveller's cut-outs. */
export function lightRoads(picture, { road }) {
  const halo = road.blurred(4);
  picture.glaze(VIEW, (colour, x, y) => {
    const shine = (road.at(x, y) + halo.at(x, y)) / 2;
    return add(colour, ROAD_GLOW, shine * smoothstep(1200, 1160, x));
  });
}

/** Shafts of light that fan out from the low sun. */
function sunbeams(picture, hour) {
  picture.glaze([VIEW[0], 0, VIEW[2], VIEW[3]], (colour, x, y) => {
    const [dx, dy] = [x - hour.orb[0], y - hour.orb[1]];
    const away = length(dx, dy);
    const beam = smoothstep(-0.3, 0.6, fractalNoise((5 * dx) / away + 9, (5 * dy) / away, 2, 80));
    return add(colour, hour.halo, 0.2 * beam * Math.exp(-away / 135) + 0.55 * Math.exp(-away / 30));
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
  plume(picture, hour);
  picture.brush([VIEW[0], 0, VIEW[2], VIEW[3]], 0.7, 0.5);
  if (!hour.night) sunbeams(picture, hour);
}
