// The traveller at the railing. He has no sprite: each limb is cut out of a hidden plate and turned
// about its joint, over a visible plate that shows the same view without him.
// Coordinates are pixels of the 1774 by 887 plates, and every pose follows from the clock alone.

/** @typedef {CanvasRenderingContext2D} Context */
/** @typedef {ReturnType<typeof poseAt>} Pose */

/** The pieces of the figure, as SVG path data. The plates are painted to fit them. */
export const outlines = {
  waypost:
    "M1361 418 L1334 404 L1321 395 L1300 380 L1304 360 L1297 338 L1300 318 L1284 305 L1259 299 Q1256 273 1236 280 Q1222 288 1233 304 L1242 304 L1224 324 L1223 349 L1239 378 L1256 395 L1258 410 L1286 444 L1329 455 L1350 485 L1384 434 Z",
  nightBody:
    "M1366 446 Q1406 392 1488 405 L1499 426 Q1542 443 1558 554 L1595 652 Q1626 662 1612 695 L1573 725 L1571 747 L1339 731 L1373 586 L1353 527 L1350 471Z",
  nightHead:
    "M1348 330 Q1331 326 1331 299 L1338 314 Q1330 296 1349 277 Q1339 297 1356 295 Q1361 257 1418 254 Q1398 258 1394 278 Q1412 263 1435 267 L1425 271 Q1457 272 1473 295 L1459 290 Q1478 315 1471 302 Q1471 332 1494 319 L1491 330 L1506 318 Q1501 356 1478 360 L1513 341 L1490 376 L1515 362 Q1509 383 1482 397 L1503 392 L1487 408 L1412 421 L1377 434 L1341 433 L1336 416 L1327 401 Q1347 407 1337 356 Z",
  book: "M1181 462 L1192 455 L1195 449 Q1237 437 1262 458 Q1271 442 1325 454 L1357 511 L1357 546 L1395 575 L1388 607 L1359 627 L1324 622 L1295 604 L1281 576 L1242 539 L1214 544Z",
  arm: "M1353 490 Q1380 424 1434 469 Q1452 490 1432 539 L1405 596 Q1385 643 1328 618 L1310 607 L1326 555 L1349 544Z",
  dayBody:
    "M1314 499 Q1356 402 1457 413 L1493 445 Q1546 463 1556 555 L1607 665 L1617 694 L1576 726 L1577 747 L1336 729 L1361 645 L1350 578Z",
  dayHead:
    "M1292 388 Q1254 392 1257 345 Q1268 370 1290 349 Q1280 326 1300 303 L1297 323 Q1306 293 1330 289 L1311 313 Q1354 281 1405 315 L1378 313 Q1418 344 1433 320 L1422 344 L1448 323 L1444 357 Q1446 384 1467 358 L1454 394 L1466 389 L1444 418 L1369 441 L1318 484 L1308 469 L1295 473 L1306 452 L1286 419 Z",
  dayArm:
    "M1311 507 Q1338 432 1387 469 Q1425 500 1384 556 L1339 600 Q1290 618 1251 587 L1235 575 L1229 548 L1236 525 L1208 491 L1203 465 L1215 449 L1202 443 Q1205 416 1229 423 L1238 438 L1256 438 L1284 452 L1280 473 L1298 491 L1294 512 Z",
};

const cutouts = /** @type {Record<keyof typeof outlines, Path2D>} */ (
  Object.fromEntries(Object.entries(outlines).map(([name, data]) => [name, new Path2D(data)]))
);

const CYCLE_SECONDS = 13;

/**
 * A smooth step from 0 at `from` to 1 at `to`.
 * @param {number} t
 * @param {number} from
 * @param {number} to
 */
function ease(t, from, to) {
  const u = Math.max(0, Math.min(1, (t - from) / (to - from)));
  return u * u * (3 - 2 * u);
}

/**
 * In each cycle he reads, turns a page, and then studies the dial.
 * @param {number} t
 */
function poseAt(t) {
  const phase = t % CYCLE_SECONDS;
  const read = ease(phase, 1.3, 2.8) - ease(phase, 5.2, 6.7);
  const study = ease(phase, 6, 7.45) - ease(phase, 9.2, 10.7);
  const breath = Math.sin(1.69 * t);
  return {
    breath,
    page: ease(phase, 3.65, 5.1),
    shift: 0.011 * Math.sin(0.68 * t) + 0.025 * read,
    lift: -0.24 * study + 0.052 * read + 0.015 * breath,
    head: -0.172 * read + 0.073 * study + 0.023 * Math.sin(1.47 * t),
    roll: 0.112 * read + 0.024 * Math.sin(1.45 * t),
    nightArm: 0.043 * read + 0.01 * breath,
    dayArm: 0.105 * read - 0.067 * study + 0.01 * breath,
  };
}

/**
 * @param {Context} ctx
 * @param {number} x
 * @param {number} y
 * @param {number} angle
 */
function rotateAbout(ctx, x, y, angle) {
  ctx.translate(x, y);
  ctx.rotate(angle);
  ctx.translate(-x, -y);
}

/**
 * Draws one piece of the plate, turned about the point (x, y).
 * @param {Context} ctx
 * @param {HTMLImageElement} art
 * @param {Path2D} shape
 * @param {number} x
 * @param {number} y
 * @param {number} angle
 */
function joint(ctx, art, shape, x, y, angle) {
  ctx.save();
  rotateAbout(ctx, x, y, angle);
  ctx.clip(shape);
  ctx.drawImage(art, 0, 0, 1774, 887);
  ctx.restore();
}

/**
 * Lies under the head, so that the valley never shows between head and body.
 * @param {Context} ctx
 * @param {number} x
 * @param {number} y
 */
function neckShadow(ctx, x, y) {
  ctx.fillStyle = "#1c1324";
  ctx.beginPath();
  ctx.ellipse(x, y, 39, 20, -0.4, 0, 2 * Math.PI);
  ctx.fill();
}

/**
 * @param {Context} ctx
 * @param {[number, number][]} points
 */
function trace(ctx, points) {
  ctx.beginPath();
  for (const [x, y] of points) ctx.lineTo(x, y);
}

/**
 * The sheet that swings over the book's spine, with a small constellation on it.
 * @param {Context} ctx
 * @param {number} u Progress of the turn, from 0 to 1.
 */
function turnPage(ctx, u) {
  if (u <= 0 || u >= 1) return;
  const lift = Math.sin(Math.PI * u);

  /**
   * @param {number} s From the binding (0) to the free edge (1).
   * @param {number} v From the top edge (0) to the bottom edge (1).
   * @returns {[number, number]}
   */
  function project(s, v) {
    const theta = Math.PI * u + lift * (0.74 * s - 0.42 * v);
    const across = 32 * s * Math.cos(theta);
    const height = 32 * s * Math.sin(theta);
    return [
      711 + 16 * v + across - 3 * lift * s,
      231 + 35 * v - 0.88 * height - 4 * Math.sin(Math.PI * s) - 2 * s,
    ];
  }
  /** @param {number} v */
  const edge = (v) => Array.from({ length: 41 }, (_, n) => project(n / 40, v));

  ctx.save();
  ctx.globalAlpha = Math.min(1, 7 * lift);
  ctx.shadowBlur = 6;
  ctx.shadowColor = "#100619ad";
  ctx.shadowOffsetY = 4 * lift;

  const shade = ctx.createLinearGradient(719, 248, ...project(1, 0.5));
  shade.addColorStop(0, "#f3b662");
  shade.addColorStop(0.26, "#885337");
  shade.addColorStop(0.8, u < 0.5 ? "#39304e" : "#4e3953");
  shade.addColorStop(1, "#a4784b");
  trace(ctx, [...edge(0), ...edge(1).reverse()]);
  ctx.closePath();
  ctx.fillStyle = shade;
  ctx.fill();

  ctx.shadowColor = "transparent";
  ctx.strokeStyle = "#ffd478";
  ctx.lineWidth = 0.75;
  ctx.stroke();
  ctx.clip();

  const stars = [1, 2, 3, 4, 5, 6].map((j) => project(0.16 + (0.71 * ((17 * j) % 7)) / 7, j / 7));
  ctx.fillStyle = "#ffdb89";
  for (const [x, y] of stars) ctx.fillRect(x, y, 1.15, 1.15);
  trace(ctx, stars);
  ctx.lineWidth = 0.35;
  ctx.stroke();
  ctx.restore();
}

/**
 * Draws the pocket dial's needle, which wanders and trembles and never settles.
 * @param {Context} ctx
 * @param {number} cx
 * @param {number} cy
 * @param {number} t
 */
export function bearing(ctx, cx, cy, t) {
  ctx.save();
  ctx.translate(cx, cy);
  ctx.rotate(0.68 + 0.12 * Math.sin(2 * t) + 0.85 * Math.sin(0.66 * t) + 0.15 * Math.sin(3.2 * t));
  trace(ctx, [
    [0, -17],
    [3, 0],
    [0, 14],
    [-3, 0],
  ]);
  ctx.closePath();
  ctx.fillStyle = "#fff8da";
  ctx.fill();
  ctx.strokeStyle = "#064799";
  ctx.lineWidth = 1;
  ctx.stroke();
  ctx.beginPath();
  ctx.arc(0, 0, 2.6, 0, 2 * Math.PI);
  ctx.fillStyle = "#ffb531";
  ctx.fill();
  ctx.restore();
}

/**
 * The dial's blue light, around the origin.
 * @param {Context} ctx
 * @param {number} breath
 */
function dialGlow(ctx, breath) {
  const glow = ctx.createRadialGradient(0, 0, 0, 0, 0, 50 + 8 * breath);
  glow.addColorStop(0, "#48bdffc2");
  glow.addColorStop(1, "#004aff00");
  ctx.globalCompositeOperation = "lighter";
  ctx.fillStyle = glow;
  ctx.fillRect(-60, -60, 120, 120);
  ctx.globalCompositeOperation = "source-over";
}

/**
 * The dial held up in one hand, the open book in the other. Leaves the origin on the dial's face.
 * @param {Context} ctx
 * @param {HTMLImageElement} art
 * @param {Pose} pose
 */
function nightFigure(ctx, art, pose) {
  joint(ctx, art, cutouts.waypost, 1325, 425, pose.lift);
  joint(ctx, art, cutouts.nightBody, 1454, 630, 0);
  neckShadow(ctx, 1401, 414);
  joint(ctx, art, cutouts.nightHead, 1400, 411, pose.head);

  ctx.save();
  rotateAbout(ctx, 1354, 594, pose.roll);
  joint(ctx, art, cutouts.book, 1354, 594, 0);
  ctx.scale(1.774, 1.774);
  ctx.translate(0, 26);
  turnPage(ctx, pose.page);
  ctx.restore();
  joint(ctx, art, cutouts.arm, 1398, 486, pose.nightArm);

  ctx.translate(1325, 425);
  ctx.rotate(pose.lift);
  ctx.translate(-58, -98);
}

/**
 * The dial held low in both hands. Leaves the origin on the dial's face.
 * @param {Context} ctx
 * @param {HTMLImageElement} art
 * @param {Pose} pose
 */
function sunsetFigure(ctx, art, pose) {
  joint(ctx, art, cutouts.dayBody, 1454, 630, 0);
  neckShadow(ctx, 1365, 441);
  joint(ctx, art, cutouts.dayHead, 1371, 438, pose.head);
  joint(ctx, art, cutouts.dayArm, 1374, 484, pose.dayArm);

  ctx.translate(1374, 484);
  ctx.rotate(pose.dayArm);
  ctx.translate(-125, -18);
}

/**
 * Draws the traveller for one frame, or nothing while his plate is not there.
 * @param {Context} ctx
 * @param {HTMLImageElement} art The hidden night or sunset plate.
 * @param {boolean} night
 * @param {number} t The animation clock, in seconds.
 */
export function traveller(ctx, art, night, t) {
  if (!art.complete || art.naturalWidth === 0) return;
  const pose = poseAt(t);
  ctx.save();
  rotateAbout(ctx, 1468, 722, -pose.shift);
  ctx.translate(0, 1.25 * pose.breath);
  if (night) nightFigure(ctx, art, pose);
  else sunsetFigure(ctx, art, pose);
  dialGlow(ctx, pose.breath);
  bearing(ctx, 0, 0, t);
  ctx.restore();
}
