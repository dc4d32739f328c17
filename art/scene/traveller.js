// The traveller. At sunset and at night the animation cuts him out of the plate piece by piece, so
// each piece starts from its cut-out and fills it: no background may travel with him.

import { outlines } from "../../packages/runtimes/launcher-renderer/public/story.effect.js";
import { mix, smoothstep, TAU } from "../lib/maths.js";
import { noise, seededRandom } from "../lib/random.js";
import { blend, rgb } from "../relief/colour.js";
import { circle } from "../relief/shapes.js";
import { chart } from "./chart.js";
import { along } from "./grid.js";
import { drawHead, skin } from "./head.js";
import { brass, cloth, leather, parchment, solid } from "./materials.js";
import { line, Modeller, rose, spindle, wash } from "./modeller.js";
import { Sheet } from "./sheet.js";
import { Site } from "./solids.js";
import { length, ramp, shining } from "./vectors.js";

const BOX = [1090, 230, 1650, 770];
const Z = 50;

const COAT = cloth("#2a5866");
const CAPE = cloth("#72282e");
const LINING = cloth("#1c1324");
const HIDE = leather("#7a4826");
const DARK_HIDE = leather("#46291c");
const FUR = ramp("#40342e", "#8c7862", "#d0c0a4");
const [KNUCKLE, NAIL] = [rgb("#a86040"), rgb("#dcb098")];
const THREAD = "#d8a850";

const NIGHT = {
  body: outlines.nightBody,
  head: outlines.nightHead,
  cape: "M1366 446 Q1406 392 1488 405 L1499 426 Q1542 443 1558 554",
  collar: "M1362 458 Q1432 468 1490 418",
  armShadow: "M1350 560 L1440 490 Q1450 570 1404 640 L1356 648Z",
  satchel: "M1530 650 Q1565 642 1595 651 Q1627 661 1613 696 L1574 726 Q1545 730 1528 716Z",
  tufts: [
    ["M1455 392 Q1480 408 1503 392", 10],
    ["M1452 378 Q1496 396 1515 362", 12],
    ["M1455 362 Q1488 378 1513 341", 10],
    ["M1450 342 Q1494 362 1506 318", 12],
    ["M1448 318 Q1474 342 1494 319", 9],
    ["M1425 288 Q1458 292 1474 314", 10],
    ["M1405 286 Q1445 268 1473 295", 10],
    ["M1380 298 Q1402 264 1435 267", 10],
    ["M1366 308 Q1364 262 1418 254", 13],
    ["M1368 306 Q1332 308 1349 277", 7],
    ["M1366 312 Q1350 330 1340 322 Q1332 315 1331 299", 7],
  ],
};

const DAY = {
  body: outlines.dayBody,
  head: outlines.dayHead,
  cape: "M1314 499 Q1356 402 1457 413 L1493 445 Q1546 463 1556 555",
  collar: "M1345 476 Q1424 480 1470 432",
  armShadow: "M1330 570 L1400 490 Q1424 560 1380 612 L1344 628Z",
  satchel: "M1530 650 Q1570 644 1600 654 Q1612 668 1618 695 L1577 727 Q1545 730 1528 716Z",
  tufts: [
    ["M1415 405 Q1446 420 1466 389", 10],
    ["M1412 388 Q1452 404 1467 358", 12],
    ["M1405 368 Q1444 372 1448 323", 12],
    ["M1385 342 Q1416 352 1433 320", 10],
    ["M1365 322 Q1400 326 1420 350", 11],
    ["M1310 330 Q1352 290 1405 315", 13],
    ["M1304 350 Q1296 302 1330 289", 9],
    ["M1304 362 Q1282 336 1300 303", 8],
    ["M1304 340 Q1286 366 1262 358", 7],
    ["M1310 356 Q1290 384 1274 376 Q1260 368 1257 345", 6],
    ["M1306 344 Q1290 372 1268 368", 5],
    ["M1304 356 Q1290 390 1264 380", 5.5],
    ["M1300 356 Q1284 372 1282 389", 4.5],
  ],
};

/** A band of fur, tuft by tuft. */
function fur(modeller, spine, width, tuftLength) {
  const random = seededRandom(width);
  modeller.cord(
    spine,
    (share) => width * spindle(share) ** 0.4,
    () => ({ colour: FUR(0.1) }),
    { shadow: 0.8 },
  );
  for (let row = 1; row >= -1; row -= 0.4) {
    for (const { x, y, dx, dy } of along(spine, 2.2)) {
      const aside = (row + random(-0.2, 0.2)) * width * 0.8;
      const [px, py] = [x - dy * aside, y + dx * aside - 0.3 * tuftLength];
      const [swing, drop] = [random(-0.1, 0.7) * tuftLength, random(0.6, 1.1) * tuftLength];
      const tone = random(0.35, 0.75) + 0.3 * noise(x / 9, y / 9);
      const hair = (_x, _y, share) => ({ colour: FUR(tone + 0.35 * share - 0.15) });
      const lie = () => [-0.7 * row * dy, 0.7 * row * dx - 0.15, 0.8];
      modeller.cord(
        `M${px} ${py} q0 ${drop / 2} ${swing} ${drop}`,
        (share) => 1.8 * spindle(share),
        hair,
        { bulge: 0.3, lie, shadow: 0.2 },
      );
    }
  }
}

const stud = (modeller, x, y, radius = 2.2) =>
  modeller.form(circle(x, y, radius), brass, { round: radius });

/** A flat leather strap, stitched along both edges. */
function strap(modeller, spine, width, hide = DARK_HIDE) {
  const stitched = (x, y, share, across) =>
    Math.abs(Math.abs(across) - 0.7) < 0.07 && Math.sin(1.5 * (x + y)) > 0
      ? { colour: rgb("#c09c68") }
      : hide(x, y);
  modeller.cord(spine, width, stitched, {
    bulge: 0.3,
    shadow: 0.8,
    lie: (x) => [(x - 1460) / 170, 0, 1],
  });
}

function buckle(modeller, x, y, turn, size = 1) {
  const placed = modeller.moved(x, y, turn, size);
  placed.cord("M-7 -10 H7 q2 0 2 2 V8 q0 2 -2 2 H-7 q-2 0 -2 -2 V-8 q0 -2 2 -2", 1.9, brass);
  placed.cord("M-8 0 H4", 1.2, brass);
}

function coat(modeller, pose) {
  modeller.form(pose.body, COAT, {
    round: 46,
    folds: [
      ["M1440 520 Q1430 600 1392 668", 8, 9],
      ["M1456 540 Q1452 610 1426 672", 6, -8],
      ["M1478 530 Q1480 610 1462 680", 9, 9],
      ["M1500 550 Q1506 610 1498 676", 6, -8],
      ["M1520 540 Q1536 600 1534 670", 9, 8],
      ["M1420 570 Q1402 624 1366 654", 5, -7],
      ["M1384 650 Q1368 700 1350 780", 7, 9],
      ["M1404 660 Q1394 710 1384 790", 6, -9],
      ["M1428 660 Q1422 720 1414 800", 9, 10],
      ["M1456 660 Q1456 720 1452 800", 5, -11],
      ["M1482 660 Q1488 720 1490 800", 9, 10],
      ["M1510 660 Q1518 720 1524 800", 6, -8],
    ],
  });
  strap(modeller, "M1352 644 Q1450 684 1560 660", 10);
  buckle(modeller, 1412, 663, 0.2, 1.15);
  for (const [x, y] of [
    [1440, 668],
    [1462, 670],
    [1484, 670],
    [1506, 668],
  ])
    stud(modeller, x, y);
}

/** A short cape over the shoulders, with a compass rose worked on its back. */
function cape(modeller, pose) {
  const hem =
    "M1558 556 Q1540 580 1516 574 Q1496 590 1472 576 Q1446 578 1430 552 Q1400 540 1360 490";
  modeller.form(`${pose.cape} ${hem.replace("M", "L")}Z`, CAPE, {
    round: 30,
    shadow: 0.9,
    folds: [
      ["M1436 440 Q1452 510 1450 620", 8, 8],
      ["M1452 450 Q1470 520 1472 630", 5, -6],
      ["M1468 440 Q1496 510 1496 640", 11, 8],
      ["M1492 440 Q1520 510 1516 630", 5, -7],
      ["M1500 430 Q1540 500 1540 620", 8, 7],
      ["M1424 470 Q1436 520 1430 590", 4, -6],
    ],
  });
  modeller.paint(
    [1340, 440, 1570, 600],
    (pen) => {
      line(pen, `${circle(1492, 506, 18, 22)}`, THREAD, 1.3);
      pen.save();
      pen.transform(0.8, 0, 0, 1, 298.4, 0);
      wash(pen, rose(1492, 506, 33), THREAD);
      pen.restore();
      pen.translate(0, -9);
      line(pen, hem, THREAD, 2.4, [0.1, 5]);
    },
    { gloss: 0.5, metal: 0.7 },
  );
  modeller.cord(hem, 2.2, brass, { shadow: 0.4 });
}

/** The map case and the satchel at his hip. */
function luggage(modeller, pose) {
  modeller.cord("M1553 572 L1584 652", 11, DARK_HIDE, { shadow: 0.85 });
  for (const band of ["M1546 586 q12 2 21 -8", "M1565 634 q12 2 21 -8"])
    modeller.cord(band, 2.6, brass);
  strap(modeller, "M1400 520 Q1446 624 1540 658", 6.5, HIDE);
  buckle(modeller, 1472, 619, 0.7, 0.8);
  modeller.form(pose.satchel, HIDE, {
    round: 14,
    shadow: 0.9,
    folds: [
      ["M1540 690 Q1550 712 1546 734", 3, -3],
      ["M1600 690 Q1584 712 1566 730", 3, -3],
    ],
  });
  const flap =
    "M1528 652 Q1565 642 1596 652 Q1614 660 1612 680 Q1580 704 1548 698 Q1526 688 1528 652Z";
  modeller.form(flap, HIDE, { round: 8, shadow: 0.85 });
  modeller.paint([1520, 640, 1620, 710], (pen) =>
    line(pen, "M1533 658 Q1532 685 1550 693 Q1580 698 1607 678", "#d8b47c", 0.9, [2, 2.5]),
  );
  strap(modeller, "M1570 652 Q1575 684 1568 714", 5);
  buckle(modeller, 1572, 694, 1.65, 0.68);
}

function body(modeller, pose) {
  coat(modeller, pose);
  luggage(modeller, pose);
  modeller.sheet.shade(pose.armShadow, 12, 0.75);
  modeller.sheet.shade("M1420 540 H1556 V584 Q1480 612 1420 566Z", 8, 0.6);
  cape(modeller, pose);
  // Inside the collar it is as dark as the shadow that the animation lays under the head.
  modeller.moved(0, -26).cord(pose.collar, 24, LINING, { bulge: 0.2 });
  fur(modeller, pose.collar, 15, 15);
  modeller.sheet.shade("M1300 712 L1640 728 V790 H1300Z", 18, 0.95);
}

/** Overlapping leather plates that cap the shoulder, drawn about the origin. */
function pauldron(modeller) {
  modeller.form("M-38 14 Q0 -10 38 14 L33 40 Q0 56 -37 38Z", DARK_HIDE, {
    round: 12,
    shadow: 0.85,
  });
  modeller.cord("M33 40 Q0 56 -37 38", 1.6, brass, { shadow: 0.3 });
  modeller.form("M-39 18 Q-36 -28 2 -29 Q38 -26 40 16 Q2 38 -39 18Z", HIDE, {
    round: 20,
    shadow: 0.85,
  });
  modeller.cord("M40 16 Q2 38 -39 18", 2.2, brass, { shadow: 0.4 });
  modeller.paint([-40, -30, 40, 30], (pen) =>
    line(pen, "M-31 4 Q-26 -21 2 -22 Q30 -20 33 3", "#d8b47c", 0.9, [2, 2.5]),
  );
  for (const [x, y] of [
    [-28, 13],
    [-14, 18],
    [1, 20],
    [16, 17],
    [30, 11],
  ])
    stud(modeller, x, y, 2);
  modeller.form(rose(1, -3, 13), brass, { round: 2 });
}

/** A turned-back cuff with gold edges, across a forearm that points along -y. */
function cuff(modeller) {
  modeller.form("M-25 -10 Q0 -20 25 -10 L29 14 Q0 6 -29 14Z", CAPE, { round: 9, shadow: 0.85 });
  for (const edge of ["M-25 -10 Q0 -20 25 -10", "M-29 14 Q0 6 29 14"])
    modeller.cord(edge, 1.8, brass, { shadow: 0.3 });
  for (const x of [-12, 0, 12]) stud(modeller, x, -2.5 + Math.abs(x) / 12);
}

/** Fingers in a fingerless glove. Each is a spine from its knuckle to its tip, and a radius. */
function fingers(modeller, spines) {
  for (const [spine, radius] of spines) {
    const jointed = (share) => radius * (1.12 - 0.22 * share + 0.04 * Math.cos(2 * TAU * share));
    const flesh = (x, y, share, across) => {
      if (share < 0.3) return HIDE(x, y);
      const nail = smoothstep(1.1, 0.8, length((share - 0.97) * 8, across * 1.7));
      const knuckle = Math.exp(-(((share - 0.55) * 7) ** 2));
      const colour = blend(
        blend(skin(x, y).colour, KNUCKLE, 0.05 + 0.4 * knuckle),
        NAIL,
        0.5 * nail,
      );
      return {
        colour,
        glow: 0.03,
        gloss: 0.15 + 0.3 * nail,
        bump: 0.7 * knuckle,
        open: mix(0.5, 1, smoothstep(0.3, 0.42, share)),
      };
    };
    modeller.cord(spine, jointed, flesh, { root: 0.16, bulge: 0.8, shadow: 0.65 });
  }
}

/** The pocket dial, about the origin; `turn` is where its bow points. The animation adds the needle. */
function dial(modeller, turn) {
  const bow = modeller.moved(0, 0, turn);
  bow.cord("M0 -28 V-38", 6, brass);
  bow.form(circle(0, -47, 16.5, 15), brass, { round: 6 });
  bow.form(circle(0, -47, 7), () => ({ colour: rgb("#1c5cc0"), gloss: 1, glow: 0.35 }), {
    round: 5,
  });
  modeller.form(circle(0, 0, 33), brass, { round: 6 });
  modeller.form(
    circle(0, 0, 24),
    () => ({ colour: rgb("#0c2258"), glow: 0.5, sun: 0.1, open: 0.15 }),
    { round: 1 },
  );
  modeller.paint(
    [-26, -26, 26, 26],
    (pen) => {
      line(pen, circle(0, 0, 20), "#ffd98a", 2.6, [0.01, (TAU * 20) / 16]);
      line(pen, circle(0, 0, 15.5), "#7cc4ff", 0.6);
      wash(pen, rose(0, 0, 15), "#2c64b0");
    },
    { glow: 0.9 },
  );
  modeller.cord(circle(0, 0, 25), 1.8, brass);
}

function raisedArm(modeller) {
  modeller.form(outlines.waypost, DARK_HIDE, { round: 8 });
  modeller.form("M1262 412 L1300 379 L1334 403 L1386 430 L1351 487 L1329 456 L1286 445Z", COAT, {
    round: 15,
    folds: [
      ["M1330 396 Q1318 426 1298 452", 4, 5],
      ["M1342 404 Q1332 434 1314 460", 3, -5],
      ["M1354 420 Q1346 450 1330 468", 4, 5],
    ],
  });
  modeller.form(
    "M1226 340 L1223 350 L1239 379 L1256 396 L1268 410 L1300 381 L1304 360 L1296 340Z",
    HIDE,
    {
      round: 10,
      folds: [
        ["M1284 352 Q1290 372 1280 396", 7, 5],
        ["M1270 354 Q1268 376 1276 396", 1.6, -2],
        ["M1246 362 Q1254 380 1268 394", 6, 3],
      ],
    },
  );
  cuff(modeller.moved(1287, 407, -0.68, 1.02));
  dial(modeller.moved(1267, 327, 0, 0.92), -0.58);
  fingers(modeller, [
    ["M1232 356 Q1224 332 1239 317", 6],
    ["M1240 372 Q1226 352 1243 338", 6],
    ["M1250 382 Q1236 364 1251 350", 5.8],
    ["M1260 388 Q1249 373 1261 359", 5],
    ["M1286 384 Q1303 362 1290 340", 7],
  ]);
}

/** A book of star charts, its pages coloured like the sheet that the animation turns. */
function openBook(modeller) {
  const glow = ramp("#f3b662", "#885337", "#4e3953", "#39304e", "#39304e");
  const page = (x, y) => ({
    colour: glow(Math.abs(x - 1262 - 0.46 * (y - 458)) / 64 + 0.05 * noise(x / 6, y / 6)),
    glow: 0.75,
    sun: 0.3,
    open: 0.3,
  });
  const pages = [
    "M1195 449 Q1237 437 1262 458 L1290 519 Q1262 508 1223 524Z",
    "M1262 458 Q1271 442 1322 454 L1347 505 Q1306 501 1290 519Z",
  ];
  modeller.form(
    "M1181 462 L1194 454 L1325 454 L1358 511 L1357 520 L1304 529 Q1294 538 1282 533 L1214 545Z",
    leather("#7c2426"),
    { round: 3 },
  );
  const leaves = (x, y) => ({
    ...parchment(x, y),
    glow: 0.3 + 0.2 * Math.sin(2.4 * (y + 0.15 * x)),
  });
  modeller.form(
    "M1189 457 L1195 449 L1325 454 L1353 512 Q1310 512 1293 528 Q1262 521 1218 536Z",
    leaves,
    { round: 2 },
  );
  for (const outline of pages) modeller.form(outline, page, { round: 3, shadow: 0.4 });
  modeller.paint(
    [1180, 435, 1360, 545],
    (pen) => {
      const gold = "#ffd478";
      line(pen, pages.join(" "), gold, 0.9);
      line(pen, "M1278 461 L1292 468 L1306 461 L1313 477 L1300 486 L1322 493", gold, 0.5);
      line(
        pen,
        "M1278 461 h0 M1292 468 h0 M1306 461 h0 M1313 477 h0 M1300 486 h0 M1322 493 h0",
        "#fff0c0",
        2.6,
      );
      line(
        pen,
        "M1228 512 Q1254 501 1276 507 M1226 507 Q1250 497 1270 501 M1296 503 Q1312 495 1336 498",
        gold,
        0.9,
        [4, 2, 2, 2],
      );
      pen.transform(1, -0.04, 0.36, 0.9, 1237, 473);
      line(pen, `${circle(0, 0, 21)} ${circle(0, 0, 17)}`, gold, 0.6);
      wash(pen, rose(0, 0, 16), gold);
    },
    { glow: 1.1 },
  );
  for (const corner of ["M1186 472 L1182 462 L1190 457", "M1210 534 L1215 543 L1227 541"])
    modeller.cord(corner, 1.8, brass);
}

function bookArm(modeller) {
  modeller.form(outlines.book, (x, y) => ({ ...COAT(x, y), open: 0.45, sun: 0.2 }), {
    round: 12,
    shadow: 0.3,
  });
  modeller.form("M1240 536 L1300 524 L1322 552 L1290 584 L1280 576Z", HIDE, {
    round: 11,
    folds: [
      ["M1250 544 L1296 570", 2, -1.2],
      ["M1266 536 L1304 562", 2, -1.2],
    ],
  });
  fingers(modeller, [
    ["M1284 570 Q1258 552 1244 536", 5.5],
    ["M1288 560 Q1268 546 1258 530", 5.8],
    ["M1296 552 Q1280 540 1274 526", 5.8],
  ]);
  openBook(modeller);
  fingers(modeller, [["M1308 556 Q1308 532 1294 519", 6.8]]);
  cuff(modeller.moved(1311, 574, -0.95, 1.12));
  modeller.form(outlines.arm, COAT, {
    round: 22,
    shadow: 0.6,
    folds: [
      ["M1340 540 Q1368 566 1404 560", 5, 7],
      ["M1338 552 Q1364 584 1398 590", 3.5, -7],
      ["M1334 556 Q1350 596 1378 620", 5, 7],
      ["M1326 560 Q1332 598 1346 630", 3, -5],
      ["M1346 530 Q1380 552 1424 540", 3.5, -5],
    ],
  });
  pauldron(modeller.moved(1395, 481, 0.2, 1.02));
}

/** The near sleeve, bent at the elbow, as he holds it by day. */
function loweredSleeve(modeller) {
  modeller.form(
    "M1311 507 Q1338 432 1387 469 Q1425 500 1384 556 L1339 600 Q1290 618 1251 587 L1235 575 L1229 548 L1240 530 L1294 511Z",
    COAT,
    {
      round: 22,
      shadow: 0.6,
      folds: [
        ["M1304 504 Q1322 550 1312 610", 3.5, -8],
        ["M1310 510 Q1340 548 1338 600", 6, 8],
        ["M1314 510 Q1350 540 1360 580", 3.5, -6],
        ["M1298 510 Q1302 560 1280 606", 6, 7],
        ["M1286 530 Q1284 570 1260 596", 3, -5],
        ["M1320 512 Q1360 530 1384 556", 5, 5],
      ],
    },
  );
  pauldron(modeller.moved(1361, 486, 0.42, 1));
}

function dialInBothHands(modeller) {
  modeller.form(outlines.dayArm, DARK_HIDE, { round: 8, shadow: 0 });
  loweredSleeve(modeller);
  modeller.form("M1268 470 L1281 473 L1299 491 L1295 514 L1270 524Z", DARK_HIDE, { round: 7 });
  modeller.form("M1204 466 L1208 492 L1236 526 L1244 540 L1284 520 L1276 490Z", HIDE, {
    round: 11,
    folds: [["M1216 486 Q1232 512 1256 530", 6, 3]],
  });
  cuff(modeller.moved(1262, 538, -0.42, 1.1));
  dial(modeller.moved(1249, 466, 0, 0.89), -0.74);
  fingers(modeller, [
    ["M1290 508 Q1294 486 1277 473", 6.2],
    ["M1280 516 Q1282 500 1269 488", 5.6],
    ["M1217 494 Q1205 470 1219 453", 6],
    ["M1228 506 Q1215 486 1226 469", 6.2],
    ["M1240 516 Q1228 498 1235 483", 6],
    ["M1262 522 Q1250 508 1252 493", 7],
  ]);
}

function unrolledMap(modeller) {
  const site = new Site(modeller.sheet, [1208, 492, Z + 30], { tilt: 0.1 });
  const sheet = (u, v) => [
    150 * (u - 0.5) + 34 * (v - 0.5),
    104 * (0.5 - v) + 12 * (u - 0.5) - 7 * Math.sin(Math.PI * u),
    -16 * Math.sin(Math.PI * u) + 20 * v,
  ];
  const map = chart();
  // The sun shines through it.
  site.mesh(sheet, (u, v) => map(mix(0.1, 0.9, u), v, { glow: 0.2 }), 24, 6);
  for (const end of [0, 1])
    site.rod(
      (v) => sheet(end, mix(-0.03, 1.03, v)),
      () => 6,
      (...place) => ({ ...solid(parchment)(...place), glow: 0.12 }),
      4,
    );
  fingers(modeller, [
    ["M1120 494 Q1128 486 1146 490", 5],
    ["M1123 504 Q1132 496 1151 500", 5],
    ["M1127 514 Q1136 506 1153 510", 4.6],
  ]);
  loweredSleeve(modeller);
  modeller.form("M1234 512 Q1250 500 1272 506 L1284 522 L1246 542 Q1234 530 1234 512Z", HIDE, {
    round: 10,
  });
  fingers(modeller, [
    ["M1250 532 Q1234 522 1228 532", 5],
    ["M1250 524 Q1230 512 1224 523", 5.2],
    ["M1252 516 Q1232 500 1212 496", 5.2],
    ["M1268 518 Q1262 500 1248 495", 6.2],
  ]);
  cuff(modeller.moved(1262, 538, -0.42, 1.1));
}

/** The animation adds a blue glow around the dial. Fingers painted dark and warm come out right. */
function leaveRoomForGlow(sheet, dialX, dialY, strength) {
  const [, green, blue] = sheet.colour;
  sheet.each((i, x, y) => {
    const near = smoothstep(58, 32, length(x - dialX, y - dialY));
    sheet.darken(i, strength * near);
    if (sheet.glow[i] > 0.1) return;
    green[i] *= 1 - 0.45 * near;
    blue[i] *= 1 - 0.85 * near;
  });
}

/** The lantern, brought nearer than it stands so that it draws the line of his back. */
const BACK_LIGHT = { place: [1700, 540, Z - 60], colour: shining("#ffac60", 4.4), reach: 260 };
/** Daylight that the map or the dial throws back into his face. */
const BOUNCE = { place: [1215, 395, Z + 62], colour: shining("#ffc890", 2.3), reach: 150 };
const BOOK_LIGHT = { place: [1275, 420, Z + 50], colour: shining("#ffb868", 2.7), reach: 135 };
const dialLight = (x, y) => ({ place: [x, y, Z + 34], colour: shining("#58b8ff", 0.8), reach: 80 });

/**
 * @param {keyof typeof import("./hours.js").HOURS} scene
 * @returns {{sheet: Sheet, lamps: import("./indoors.js").Lamp[]}} Him, and the lights he holds.
 */
export function drawTraveller(scene) {
  const sheet = new Sheet(BOX);
  const modeller = new Modeller(sheet, Z);
  if (scene === "night") {
    raisedArm(modeller);
    leaveRoomForGlow(sheet, 1267, 327, 0.15);
    body(modeller, NIGHT);
    sheet.trim([outlines.waypost, outlines.nightBody]);
    drawHead(modeller, modeller, NIGHT);
    bookArm(modeller);
    sheet.trim([
      outlines.waypost,
      outlines.nightBody,
      outlines.nightHead,
      outlines.book,
      outlines.arm,
    ]);
    return { sheet, lamps: [dialLight(1275, 327), BOOK_LIGHT, BACK_LIGHT] };
  }
  body(modeller, DAY);
  sheet.trim([outlines.dayBody]);
  drawHead(modeller, modeller.moved(1287, 417, -0.36).moved(-1338, -358), DAY);
  if (scene === "dawn") {
    unrolledMap(modeller);
    return { sheet, lamps: [BOUNCE, BACK_LIGHT] };
  }
  dialInBothHands(modeller);
  leaveRoomForGlow(sheet, 1249, 466, 0.45);
  sheet.trim([outlines.dayBody, outlines.dayHead, outlines.dayArm]);
  return { sheet, lamps: [BOUNCE, BACK_LIGHT, dialLight(1249, 460)] };
}
