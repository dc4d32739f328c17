// The traveller's head in profile. It is drawn as he holds it at night; by day it is turned down.

import { mix, smoothstep } from "../lib/maths.js";
import { noise, seededRandom } from "../lib/random.js";
import { rgb, scaled } from "../relief/colour.js";
import { circle } from "../relief/shapes.js";
import { along } from "./grid.js";
import { brass, leather } from "./materials.js";
import { line, wash } from "./modeller.js";
import { ramp } from "./vectors.js";

const COPPER = ramp("#24100f", "#582414", "#94461e", "#c87c38", "#ecbc78");
const SKIN = rgb("#cc9068");

export const skin = (x, y) => ({
  colour: scaled(SKIN, 1 + 0.08 * noise(x / 2, y / 2)),
  gloss: 0.2,
  glow: 0.025,
});

/** The hair deep between the locks. */
export const underHair = (x, y) => ({
  colour: COPPER(0.04 + 0.14 * smoothstep(410, 360, y) + 0.1 * noise(x / 14, y / 2)),
});

/** Each lock is its spine, from root to tip, and its half-width. Later ones lie on top. */
const HAIR = [
  ["M1425 385 Q1450 412 1486 404", 13],
  ["M1415 370 Q1425 405 1455 412", 13],
  ["M1425 365 Q1450 395 1484 390", 14],
  ["M1420 345 Q1455 380 1490 368", 14],
  ["M1412 362 Q1412 395 1432 412", 10],
  ["M1420 335 Q1440 365 1468 378", 13],
  ["M1415 320 Q1455 335 1482 352", 14],
  ["M1405 300 Q1450 300 1474 334", 14],
  ["M1400 322 Q1432 326 1448 362", 12],
  ["M1385 296 Q1425 276 1460 300", 13],
  ["M1388 312 Q1425 300 1456 336", 13],
  ["M1368 304 Q1390 272 1428 282", 12],
  ["M1392 324 Q1412 310 1434 340", 9],
  ["M1374 312 Q1400 290 1438 312", 11],
  ["M1358 308 Q1372 284 1406 292", 9],
];

const BEARD = [
  ["M1402 366 Q1416 398 1402 422", 11],
  ["M1394 372 Q1400 410 1380 431", 12],
  ["M1382 380 Q1384 414 1360 432", 12],
  ["M1348 372 Q1350 404 1327 401", 8],
  ["M1358 386 Q1354 410 1336 417", 9],
  ["M1370 384 Q1366 416 1341 433", 11],
  ["M1398 318 Q1402 362 1388 402", 7],
  ["M1393 356 Q1388 386 1368 410", 8],
  ["M1349 377 Q1356 398 1346 414", 7],
];

const MOUSTACHE = [
  ["M1348 366 Q1339 372 1341 390", 5],
  ["M1347 367 Q1348 382 1358 394", 5.5],
  ["M1347 367 Q1357 371 1362 381 T1382 390", 6],
  ["M1350 366 Q1361 367 1367 374 T1388 371", 4.8],
];

const EYEBROW = [
  ["M1348 329 Q1362 322 1381 335", 4],
  ["M1350 327 Q1364 321 1379 328", 2.4],
];

/** Draws locks, each as a rounded mass with finer strands combed over it. */
function comb(modeller, locks, lie, tone = 0) {
  const random = seededRandom(locks.length);
  const strands = (count, seed, lightness) => (x, y, share, across) => {
    const streak = noise(across * count, share * 1.5, seed);
    const shade =
      lightness + 0.24 * streak + 0.3 * Math.sin(Math.PI * share ** 1.2) ** 2 - 0.1 * across ** 2;
    return {
      colour: COPPER(shade),
      gloss: 0.3 + 0.3 * streak,
      metal: 0.35,
      open: mix(0.6, 1.1, smoothstep(0, 0.45, share)),
    };
  };
  const taper = (width) => (share) =>
    width * Math.sin(Math.PI * mix(0.16, 1, share) ** 0.85) ** 0.9;
  locks.forEach(([spine, width], n) => {
    const lightness = tone + random(0.26, 0.46);
    modeller.cord(spine, taper(width), strands(width / 2.2, n, lightness), {
      bulge: 0.7,
      lie,
      root: 0.2,
      shadow: 0.8,
    });
    const points = along(spine, 3);
    for (let strand = 0; strand < 0.7 * width; strand++) {
      const [start, end] = [random(-0.9, 0.9), random(-0.5, 0.5)];
      const path = points.map(({ x, y, dx, dy, share }) => {
        const aside = start * taper(width)(share) + end * width * share ** 2;
        return `${x - dy * aside} ${y + dx * aside}`;
      });
      modeller.cord(
        `M${path.join(" L")}`,
        taper(random(0.5, 1.5)),
        strands(1, strand, lightness + random(-0.05, 0.25)),
        { bulge: 0.35, lie, root: 0.3, shadow: 0.2 },
      );
    }
  });
}

function face(modeller) {
  const profile =
    "M1356 298 Q1349 312 1348.5 326 Q1346 331 1350 337 Q1347 344 1340 350 Q1335 357 1339 363 Q1343 367 1348 366 L1351 384 Q1364 404 1400 392 Q1420 350 1410 310 Q1385 290 1356 298Z";
  modeller.form(profile, skin, {
    round: 9,
    facing: [-0.12, 0, 1],
    folds: [
      ["M1342 331 Q1360 323 1382 332", 4.5, 3], // brow
      ["M1350 339 Q1362 335 1378 342", 5.5, -3.6], // eye socket
      ["M1352 357 Q1368 352 1392 350", 8.5, 6], // cheek
      ["M1353 334 Q1346 352 1335 366", 4.5, 2.5], // nose
      ["M1335 357 H1352", 6, 3], // its tip
      ["M1345 361 Q1351 357 1358 362", 3.4, 3.2], // nostril
      ["M1351 350 Q1358 358 1364 372", 1.6, -1.5],
      ["M1349 318 Q1362 314 1378 320", 1.1, -0.7],
      ["M1350 312 Q1362 308 1376 313", 1.1, -0.6],
    ],
  });
  modeller.paint([1330, 295, 1420, 395], (pen) => {
    wash(pen, `${circle(1369, 355, 11, 7)} ${circle(1342, 357, 7, 6)}`, "#c8483c90", 7);
    wash(
      pen,
      "M1392 305 Q1380 340 1388 356 Q1376 368 1360 368 L1400 390 L1412 310Z",
      "#5c282870",
      8,
    );
    wash(
      pen,
      "M1352 341 Q1350 350 1346 355 Q1354 354 1357 361 Q1358 348 1352 341Z",
      "#8c443870",
      2.5,
    );
    wash(pen, circle(1362, 338, 10, 5), "#5c2c2cb0", 4);
    wash(pen, "M1344 364.5 Q1348 361 1352 364.5Z", "#4a1814", 0.8);
    line(pen, "M1349 357.5 q6 -1 5 6", "#74302898", 0.9);
    line(pen, "M1371 340 l7 -2 M1371 342 l7 2 M1358 346.5 q7 2 12 -2", "#8a463880", 0.7);
  });
  const eye = "M1355.5 339 Q1361 333.5 1370 340.5 Q1363 342.5 1356.5 343Z";
  modeller.paint(
    [1350, 330, 1375, 348],
    (pen) => {
      wash(pen, eye, "#d4c4b8");
      pen.save();
      pen.clip(new Path2D(eye));
      wash(pen, circle(1360, 339.6, 4, 4.4), "#2a6a86");
      wash(pen, circle(1359.2, 339.6, 2.3, 2.9), "#0c0c14");
      pen.restore();
      line(pen, "M1354.5 338.8 Q1361 333.5 1371 340.5", "#200c0c", 2);
    },
    { glow: 0.08, open: 1 },
  );
  modeller.paint(
    [1350, 330, 1375, 348],
    (pen) => wash(pen, circle(1357.8, 338.8, 0.8), "#ffffff"),
    { glow: 1.4 },
  );
}

function ear(modeller) {
  modeller.form(
    "M1400 344 Q1404 333 1414 332 Q1421 333 1419 345 Q1417 356 1410 362 Q1406 368 1401 364 Q1398 355 1400 344Z",
    skin,
    {
      round: 3,
      facing: [-0.25, 0, 1],
      folds: [
        ["M1402 346 Q1409 334 1414 339 Q1415 350 1407 359", 1.7, -2.2],
        ["M1407 343 Q1404 351 1405 359", 2.8, -3],
      ],
    },
  );
  modeller.paint([1395, 328, 1424, 370], (pen) =>
    wash(pen, circle(1407, 349, 4, 8), "#98382cb0", 4),
  );
  modeller.cord("M1405 363 a4 4.6 0 1 0 2 0", 1.1, brass);
}

/** Pushed up on his forehead. */
function goggles(modeller) {
  modeller.cord(
    "M1368 303 Q1408 300 1446 334",
    (share) => 5 * Math.min(1, 9 * (1 - share)),
    leather("#3c241a"),
    { bulge: 0.4, shadow: 0.8 },
  );
  comb(modeller, [["M1412 296 Q1440 306 1452 350", 10]], () => [0.3, -0.2, 0.85]);
  const eyepiece = modeller.moved(1364, 303, 0.42);
  eyepiece.form("M-4 -14 H9 Q16 0 9 14 H-4Z", leather("#54321e"), { round: 5, shadow: 0.85 });
  eyepiece.form(circle(-3, 0, 9.5, 14.5), brass, { round: 3 });
  eyepiece.form(
    circle(-4.5, 0, 5.8, 10.5),
    () => ({ colour: rgb("#286c90"), gloss: 1, glow: 0.2 }),
    { round: 4 },
  );
  eyepiece.paint([-12, -12, 4, 12], (pen) => line(pen, "M-7 0 Q-7 -6 -4 -7", "#d8f0ff", 1.4), {
    glow: 0.7,
  });
  modeller.form(circle(1385, 303.5, 2.4), brass, { round: 2 });
}

/**
 * @param {import("./modeller.js").Modeller} modeller In the picture's coordinates.
 * @param {import("./modeller.js").Modeller} turned In the head's.
 * @param {{head: string, tufts: [string, number][]}} pose
 *   The head's cut-out, and the locks that fill its points.
 */
export function drawHead(modeller, turned, { head, tufts }) {
  const centre = turned.placing.transformPoint({ x: 1405, y: 345 });
  const skull = (x, y) => [(x - centre.x) / 80, (y - centre.y) / 95, 0.8];
  modeller.form(head, underHair, { round: 14 });
  comb(modeller, tufts, skull);
  face(turned);
  comb(turned, BEARD, skull, -0.02);
  comb(turned, HAIR, skull);
  ear(turned);
  comb(turned, MOUSTACHE, skull, 0.14);
  comb(turned, EYEBROW, skull, -0.22);
  goggles(turned);
}
