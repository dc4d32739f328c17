// The five sound cues.

import { SOUNDS } from "../lib/folders.js";
import { smoothstep } from "../lib/maths.js";
import { fractalNoise } from "../lib/random.js";
import { bandNoise, encodeWav, struck, together } from "./synthesis.js";

/** A chart unrolls: paper slides over paper and catches a little as it goes. */
function unrolling() {
  const [body, edge] = [bandNoise(2900, 4600, 1), bandNoise(4200, 6400, 2)];
  return (time) => {
    const level = smoothstep(0, 0.125, time) * smoothstep(0.455, 0.375, time);
    const catching = 1 + 0.8 * fractalNoise(55 * time, 0.5, 3, 3);
    const brightness = smoothstep(0, 0.4, time);
    return level * catching * ((1 - 0.4 * brightness) * body() + (0.3 + 0.5 * brightness) * edge());
  };
}

/** A wooden drawer slides home and knocks against its stop. */
function drawerClosing() {
  const runner = bandNoise(210, 480, 4);
  const slide = (time) =>
    4.5 * runner() * smoothstep(0, 0.095, time) * Math.exp(-Math.max(0, time - 0.095) / 0.06);
  const knock = struck(0.092, 0.006, [
    [178, 0.4, 0.06],
    [296, 1, 0.062],
    [331, 0.45, 0.045],
    [472, 0.3, 0.028],
    [815, 0.12, 0.012],
  ]);
  return together(slide, knock);
}

/** A padded wooden key goes down and seats. */
function keyClick() {
  const touch = struck(0.004, 0.003, [
    [274, 0.4, 0.01],
    [640, 0.1, 0.005],
  ]);
  const seat = struck(0.022, 0.003, [
    [118, 0.7, 0.02],
    [196, 1, 0.017],
    [271, 0.7, 0.014],
    [590, 0.18, 0.007],
    [1240, 0.07, 0.004],
  ]);
  return together(touch, seat);
}

/** A heavy gate's bolts draw back one after another. The upper modes are for small speakers. */
function boltsDrawing() {
  const bolt = (start, level, pitch, decayTime) =>
    struck(start, 0.007, [
      [48 * pitch, 0.7 * level, decayTime],
      [73 * pitch, level, 0.9 * decayTime],
      [101 * pitch, 0.6 * level, 0.6 * decayTime],
      [187 * pitch, 0.3 * level, 0.025],
      [342 * pitch, 0.14 * level, 0.014],
    ]);
  return together(
    bolt(0.004, 0.85, 1.08, 0.05),
    bolt(0.095, 0.62, 1.03, 0.045),
    bolt(0.178, 0.72, 1, 0.05),
    bolt(0.27, 1, 0.94, 0.11),
  );
}

/** A small bell on G, with a shimmer far above it. */
function chime() {
  const bell = struck(0, 0.005, [
    [784, 1, 2],
    [786.2, 0.2, 1],
    [1176, 0.14, 0.3],
    [1568, 0.2, 0.2],
    [2352, 0.08, 0.1],
    [4234, 0.04, 0.04],
  ]);
  const shimmer = struck(0, 0.004, [
    [10976, 0.3, 0.25],
    [10989, 0.12, 0.2],
  ]);
  return (time) => {
    const level = smoothstep(0.43, 0.175, time) ** 1.5;
    return level * (bell(time) + shimmer(time));
  };
}

const CUES = {
  open: { samples: 20066, peak: -17.3, create: unrolling },
  close: { samples: 17861, peak: -13.2, create: drawerClosing },
  select: { samples: 6836, peak: -11.6, create: keyClick },
  press: { samples: 27342, peak: -10, create: boltsDrawing },
  ready: { samples: 23373, peak: -9.3, create: chime },
};

/** @type {Record<string, import("../make.js").Recipe>} */
export const recipes = {
  sounds: async () =>
    Object.fromEntries(
      Object.entries(CUES).map(([name, { samples, peak, create }]) => [
        `${SOUNDS}/${name}.wav`,
        encodeWav({ samples, peak, signal: create() }),
      ]),
    ),
};
