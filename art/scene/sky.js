// The sky: its gradient, the sun or the moon and stars, and clouds lit from below.

import { clamp, mix, smoothstep } from "../lib/maths.js";
import { fractalNoise, noise, seededRandom } from "../lib/random.js";
import { blend, rgb, scaled } from "../relief/colour.js";
import { Grid } from "./grid.js";
import { add, length, shining } from "./vectors.js";

const BOX = [600, 0, 1774, 380];
const HORIZON = 330;

/** Where clouds gather: centre, half-width, half-height, slant and weight. */
const BANKS = [
  [1010, 205, 190, 30, -0.13, 0.95],
  [1300, 150, 230, 48, -0.2, 1.0],
  [725, 246, 120, 17, 0.05, 0.9],
  [930, 112, 170, 27, -0.22, 0.75],
  [1230, 52, 220, 26, -0.16, 0.62],
  [930, 268, 130, 10, -0.04, 0.85],
  [1260, 214, 110, 18, -0.08, 0.8],
  [740, 292, 90, 6, 0.01, 0.75],
  [1540, 70, 150, 50, -0.2, 0.8],
];

/** The five stars along which the animation runs a twinkle. */
const CONSTELLATION = "M1060 89 L1119 95 L1149 113 L1187 132 L1246 141";

/** Rounded heaps with creases between them. */
function billows(x, y) {
  let sum = 0;
  for (let octave = 0, size = 1; octave < 6; octave++, size *= 2.05) {
    sum += (Math.abs(noise(x * size, y * size, 40 + octave)) - 0.27) / size ** 0.82;
  }
  return sum;
}

function cloudDensity(x, y, hour) {
  let gathered = 0;
  for (const [cx, cy, width, height, slant, weight] of BANKS) {
    const above = cy + slant * (x - cx) - y;
    const spread =
      ((x - cx) / width) ** 2 + (above / (above > 0 ? 1.25 * height : 0.8 * height)) ** 2;
    gathered = Math.max(gathered, weight * Math.exp(-spread));
  }
  // A layer seen in perspective: towards the horizon its shapes grow small and flat.
  const far = 420 / (430 - Math.min(y, 345));
  const u = ((x - 900) / 125) * far ** 0.4;
  const v = 7.5 * far ** 0.8 + (x - 800) / 520;
  const swirl = 0.35 * fractalNoise(u * 0.8, v * 0.8, 3, 7);
  const clearing = hour.night
    ? Math.exp(-((length(x - hour.orb[0], y - hour.orb[1]) / 45) ** 2))
    : 0;
  return gathered + 0.62 * billows(u + swirl, v + swirl) - 0.4 + hour.cloudiness - clearing;
}

/** Thin, high streaks that fan out from the horizon. */
function cirrus(x, y) {
  const v = (y + 0.24 * (x - 800) * (1 - y / 400)) / 26 + 0.8 * fractalNoise(x / 150, y / 90, 3, 3);
  return (
    smoothstep(0, 0.6, fractalNoise(x / 210, v, 5, 11)) *
    smoothstep(-0.3, 0.4, noise(x / 260, y / 110, 5))
  );
}

/** The share of the orb's light that gets through the cloud between it and a point. */
function lightThrough(density, x, y, [orbX, orbY]) {
  const heading = Math.atan2(2.2 * (orbY + 25 - y), orbX - x);
  const [dx, dy] = [Math.cos(heading), Math.sin(heading)];
  let thickness = 0;
  for (let step = 1; step <= 9; step++) {
    const reach = step ** 1.45;
    thickness += Math.max(0, density.at(x + dx * reach, y + dy * reach));
  }
  const relief = density.at(x, y) - density.at(x + 4 * dx, y + 4 * dy);
  return clamp(Math.exp(-0.62 * thickness) + 1.5 * relief);
}

function starField() {
  const random = seededRandom(5);
  return Grid.drawn(BOX, (pen) => {
    const star = (x, y, radius, opacity) => {
      pen.globalAlpha = opacity;
      pen.beginPath();
      pen.arc(x, y, radius, 0, 7);
      pen.fill();
    };
    for (let n = 0; n < 5200; n++) {
      const [x, y] = [random(600, 1774), random(0, 320)];
      if (random() < 0.22 + galaxy(x, y))
        star(x, y, 0.35 + 0.9 * random() ** 9, random(0.05, 0.75) ** 2);
    }
    for (const [, x, y] of CONSTELLATION.matchAll(/(\d+) (\d+)/g)) star(x, y, 1.7, 1);
    pen.globalAlpha = 0.09;
    pen.stroke(new Path2D(CONSTELLATION));
  });
}

const galaxy = (x, y) =>
  Math.exp(-(((y - 270 + 0.62 * (x - 930)) / 75) ** 2)) *
  clamp(0.55 + fractalNoise(x / 60, y / 45, 5, 21));

function withMoon(colour, dx, dy, hour) {
  const radius = 21;
  const disc = smoothstep(radius + 0.6, radius - 0.6, length(dx, dy));
  if (disc === 0) return colour;
  const seas = smoothstep(-0.1, 0.3, fractalNoise(dx / 12 + 3, dy / 12, 4, 8));
  const phase = smoothstep(radius + 12, radius - 6, length(dx - 7, dy + 4));
  const face = blend(hour.disc, rgb("#8496c8"), 0.8 * seas);
  return blend(colour, face, disc * mix(0.35, 1, phase));
}

const STARLIGHT = shining("#dfe8ff", 1.1);
const [GALAXY_EDGE, GALAXY_CORE] = [rgb("#1d4a70"), rgb("#59478f")];

/**
 * @param {import("./picture.js").Picture} picture
 * @param {import("./hours.js").Hour} hour
 */
export function paintSky(picture, hour) {
  const density = new Grid(BOX).fill((x, y) => cloudDensity(x, y, hour));
  const stars = hour.night && starField();
  picture.glaze(BOX, (_, x, y) => {
    const [dx, dy] = [x - hour.orb[0], y - hour.orb[1]];
    const away = length(dx, hour.night ? dy : 1.7 * dy);
    let colour = hour.sky(y / HORIZON - 0.22 * smoothstep(100, 800, Math.abs(dx)));
    colour = add(colour, hour.halo, 1.1 * Math.exp(-away / 44) + 0.3 * Math.exp(-away / 130));
    if (stars) {
      const dust = galaxy(x, y);
      colour = add(colour, blend(GALAXY_EDGE, GALAXY_CORE, dust), 0.75 * dust ** 1.5);
      colour = add(colour, STARLIGHT, stars.at(x, y) * smoothstep(330, 180, y));
      colour = withMoon(colour, dx, dy, hour);
    } else {
      colour = blend(colour, hour.disc, smoothstep(25, 18, length(dx, dy)));
    }

    const light = hour.cloudLight(away / 640);
    colour = blend(colour, light, (hour.night ? 0.07 : 0.22) * cirrus(x, y));
    const opacity = smoothstep(-0.03, 0.2, density.at(x, y));
    if (opacity === 0) return colour;
    const lit = lightThrough(density, x, y, hour.orb);
    const cloud = blend(hour.cloudShade(away / 560), scaled(light, 1.15), lit ** 1.6);
    return blend(colour, cloud, 0.96 * opacity);
  });
}
