// Trees, each built from dabs of foliage that face their own way.

import { roads } from "../../packages/runtimes/launcher-renderer/public/roads.effect.js";
import { clamp, mix, smoothstep, TAU } from "../lib/maths.js";
import { fractalNoise, seededRandom } from "../lib/random.js";
import { rgb, scaled } from "../relief/colour.js";
import { along } from "./grid.js";
import { placeAt, VIEW, Z_PER_DISTANCE } from "./terrain.js";
import { length, ramp, unit } from "./vectors.js";

const NEEDLES = ramp("#1f4644", "#28543e", "#3a6238", "#567036");
const LEAVES = ramp("#3f6a30", "#62802f", "#7c8a32", "#a8902e", "#a8682a");
const BARK = { colour: rgb("#3a2a22"), sun: 0.3, open: 0.6 };

/** Tall firs just below the cabin, which frame the view: foot and height. */
// prettier-ignore
const SENTINELS = [[655, 760, 370], [712, 770, 275], [1690, 760, 350], [1636, 770, 250]];

function conifer(sheet, { x, y, z, height, sun }, random) {
  const colour = NEEDLES(random());
  const spread = height * random(0.24, 0.32);
  const brush = clamp(height / 70, 0.45, 0.85);
  for (let up = 0; up < height; up += 0.5)
    sheet.dab(x, y - up, z, 0.014 * (height - up), [0, 0, 1], BARK);

  const boughs = Math.ceil(height * (height > 100 ? 1.1 : 2.2));
  for (let n = 0; n < boughs; n++) {
    const level = mix(0.1, 1, n / boughs);
    const turn = random(0, TAU);
    const [side, front] = [Math.cos(turn), Math.sin(turn)];
    const reach = spread * (1.02 - level) ** 0.9 * random(0.65, 1.15);
    const fringe = height > 60 ? 1.5 + 0.17 * reach : 0;
    for (let out = 0; out <= reach; out += brush) {
      const share = out / reach;
      const sag = reach * (0.75 * share - 0.38 * share ** 3) + 0.25 * front * out;
      const [px, py, pz] = [x + side * out, y - level * height + sag, z + 0.3 * front * out];
      const exposed = mix(0.15, 1, share) * mix(0.4, 1, level);
      const normal = unit([side + random(-0.3, 0.3), -0.65, 0.7 * front]);
      const surface = {
        colour: scaled(colour, random(0.75, 1.3)),
        sun: sun * exposed,
        open: mix(0.25, 1.1, exposed),
      };
      sheet.dab(px, py, pz, brush, normal, surface);
      if (fringe === 0) continue;
      // Near trees show the twigs that hang from each bough.
      const twig = fringe * random(0.2, 1) * (1.15 - share ** 2);
      const slant = 0.45 * side + random(-0.6, 0.6);
      const shaded = { colour, sun: 0.35 * surface.sun, open: 0.7 * surface.open };
      for (let down = 0.7; down < twig; down += 0.6) {
        sheet.dab(
          px + slant * down,
          py + down,
          pz - 0.1,
          brush * (1 - (0.6 * down) / twig),
          normal,
          shaded,
        );
      }
    }
  }
}

function broadleaf(sheet, { x, y, z, height, sun }, random) {
  const colour = LEAVES(random() ** 1.7);
  for (let up = 0; up < height / 2; up += 0.5)
    sheet.dab(x, y - up, z, 0.04 * height, [0, 0, 1], BARK);
  const anyDirection = () => unit([random(-1, 1), random(-1, 1), random(-0.6, 1)]);
  for (let clump = 0; clump < 13; clump++) {
    const bough = anyDirection();
    for (let leaf = 0; leaf < 6 + height ** 2 / 9; leaf++) {
      const twig = anyDirection();
      const [dx, dy, dz] = bough.map((part, axis) => 0.29 * part + 0.16 * twig[axis]);
      const exposed = clamp(0.6 - 1.1 * dy);
      const normal = unit(bough.map((part, axis) => part + twig[axis]));
      const surface = {
        colour: scaled(colour, random(0.75, 1.25)),
        sun: sun * exposed,
        open: mix(0.3, 1.1, exposed),
      };
      sheet.dab(
        x + 1.1 * dx * height,
        y + (0.9 * dy - 0.52) * height,
        z + (dz + 0.2) * 0.3 * height,
        0.6,
        normal,
        surface,
      );
    }
  }
}

/** The long shadow that something of this height throws over the ground, away from the sun. */
export function castShadow(sheet, ground, { x, y, height }, width) {
  const reach = 1.7 * height * clamp((x - 820) / 200, -1, 1);
  const [cx, cy] = [x + reach / 2, y + 0.14 * height];
  const [across, deep] = [Math.abs(reach) / 2 + width, 0.5 + 0.1 * height];
  const shade = (i, px, py) => {
    if (sheet.z[i] !== ground.z[i]) return;
    const slanted = py - cy - (0.14 * height * (px - cx) * Math.sign(reach)) / across;
    const inside = smoothstep(1, 0.6, length((px - cx) / across, slanted / deep));
    sheet.sun[i] *= 1 - 0.9 * inside;
    sheet.open[i] *= 1 - 0.14 * inside;
  };
  sheet.each(shade, [cx - across, cy - 3 * deep, cx + across, cy + 3 * deep]);
}

/** Whether a tree would stand on or in front of a road or a building. */
function obstructs(sheet, ground, { x, y, z, height }) {
  for (let up = -1; up < 0.85 * height; up++) {
    for (const aside of [-0.16, 0, 0.16]) {
      const i = sheet.index(x + aside * (height - up), y - up);
      const built = sheet.z[i] !== ground.z[i];
      if (ground.road.values[i] > 0.5 || (built && up < 0.5 * height && sheet.z[i] < z + 40))
        return true;
    }
  }
  return false;
}

/** @param ground The bare land's depth and sunlight, and the masks of its roads and farmland. */
export function plantForest(sheet, ground) {
  const random = seededRandom(17);
  const trees = [];
  const siteAt = (x, y) => {
    const i = sheet.index(x, y);
    const distance = ground.z[i] / Z_PER_DISTANCE;
    const sun = mix(0.12, 1, ground.sun[i]) * mix(0.45, 1, smoothstep(4, 6.5, distance));
    return {
      x,
      y,
      z: ground.z[i] + 6,
      height:
        ((85 + 135 * random() ** 1.6) / distance) * mix(1.25, 0.8, smoothstep(4, 11, distance)),
      sun,
      distance,
    };
  };

  for (let n = 0; n < 105000; n++) {
    const tree = siteAt(random(VIEW[0], VIEW[2]), random(300, VIEW[3]));
    const i = sheet.index(tree.x, tree.y);
    if (tree.distance > 21 || sheet.gloss[i] === 1 || random() > (tree.distance / 14) ** 1.8)
      continue;
    const [east, height, distance] = placeAt(tree.x, tree.y, tree.distance);
    const farmed = ground.farmland.at(tree.x, tree.y);
    const woods = fractalNoise(east * 1.5, distance * 1.1, 3, 30) + 0.17 - 0.5 * farmed;
    const thrives =
      smoothstep(1.25, 0.5, height) *
      (distance > 12.4 ? smoothstep(0.65, 0.3, height) : 1) *
      smoothstep(0.5, 0.72, -sheet.normal[1][i]);
    // The windmill's dark sails need open fields behind them.
    if (length(tree.x - 959, tree.y - 482) < 44) continue;
    if (random() > thrives * mix(0.03, 1, smoothstep(-0.03, 0.1, woods))) continue;
    const leafy =
      distance < 12 &&
      random() <
        0.6 * farmed +
          mix(0.8, 0.12, smoothstep(1150, 1300, tree.x)) *
            smoothstep(0.12, 0.3, fractalNoise(east * 1.7, distance * 1.7, 2, 31)) *
            smoothstep(4.4, 5, distance);
    if (leafy) tree.height *= 0.8;
    if (!obstructs(sheet, ground, tree)) trees.push({ ...tree, grow: leafy ? broadleaf : conifer });
  }

  // The route lights vanish on these stretches, so something has to stand in front of them.
  for (const { path, behind } of roads) {
    const points = along(path);
    for (const [start, end] of behind) {
      for (let at = start + 2; at < end; at += 4) {
        const site = siteAt(points[at].x, points[at].y + random(7, 10));
        trees.push({ ...site, height: Math.max(19, 190 / site.distance), grow: conifer });
      }
    }
  }
  for (const [x, y, height] of SENTINELS)
    trees.push({ x, y, z: 2.4 * Z_PER_DISTANCE + y - 760, height, sun: 0.4, grow: conifer });

  for (const tree of trees) if (tree.distance) castShadow(sheet, ground, tree, 0.2 * tree.height);
  for (const tree of trees) tree.grow(sheet, tree, random);
}
