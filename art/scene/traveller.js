// The traveller. At sunset and at night the animation cuts him out of the plate piece by piece, so
// each piece starts from its cut-out and fills it: no background may travel with him.

import { outlines } from "../../packages/runtimes/launcher-renderer/public/story.effect.js";
import { mix, smoothstep, TAU } from "../lib/maths.js";
import { noise, seededRandom } from "../lib/random.js";
import { chart } from "./chart.js";
import { along } from "./grid.js";
import { drawHead, skin } from "./head.js";
import { brass, cloth, leather, parchment, solid } from "./materials.js";
import { line, Modeller, oval, rose, spindle, wash } from "./modeller.js";
import { Sheet } from "./sheet.js";
import { Site } from "./solids.js";
import { length, ramp, rgb } from "./vectors.js";

const BOX = [1110, 230, 1650, 770];
const Z = 50;

const COAT = cloth("#27606c");
const CAPE = cloth("#7a2630");
const LINING = cloth("#1c1324");
const HIDE = leather("#7a4826");
const DARK_HIDE = leather("#46291c");
const FUR = ramp("#5c4636", "#a88c6c", "#e0ccaa");
const THREAD = "#d8a850";

const NIGHT = {
  body: outlines.nightBody,
  head: outlines.nightHead,
  cape: "M1366 446 Q1406 392 1488 405 L1499 426 Q1542 443 1558 554",
  collar: "M1360 458 Q1420 456 1492 418",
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
  ],
  forelocks: [
    ["M1368 306 Q1332 308 1349 277", 7],
    ["M1366 306 Q1350 326 1340 320 Q1332 315 1331 299", 6.5],
  ],
};

const DAY = {
  body: outlines.dayBody,
  head: outlines.dayHead,
  cape: "M1314 499 Q1356 402 1457 413 L1493 445 Q1546 463 1556 555",
  collar: "M1345 476 Q1410 468 1466 430",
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
  ],
  forelocks: [
    ["M1312 350 Q1294 384 1274 378 Q1258 372 1257 345", 11],
    ["M1308 346 Q1296 362 1272 364", 6],
  ],
};

/** A band of fur, tuft by tuft. */
function fur(modeller, spine, width, tuftLength) {
  const random = seededRandom(width);
  modeller.cord(spine, width, () => ({ colour: FUR(0.2) }), { shadow: 0.8 });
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
  modeller.form(oval(x, y, radius), brass, { round: radius });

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
  strap(modeller, "M1366 650 Q1450 682 1560 660", 10);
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
      line(pen, `${oval(1492, 506, 18, 22)}`, THREAD, 1.3);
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
  strap(modeller, "M1418 574 Q1462 630 1540 658", 6.5, HIDE);
  buckle(modeller, 1474, 626, 0.6, 0.8);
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
  cape(modeller, pose);
  // Inside the collar it is as dark as the shadow that the animation lays under the head.
  modeller.moved(0, -19).cord(pose.collar, (share) => 15 * spindle(share), LINING, { bulge: 0 });
  fur(modeller, pose.collar, 13, 11);
  modeller.sheet.shade("M1300 716 L1640 730 V790 H1300Z", 16, 0.92);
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

/** Each finger is a spine from its knuckle to its tip, and a radius. */
function fingers(modeller, spines) {
  for (const [spine, radius] of spines) {
    const jointed = (share) => radius * (1.05 - 0.2 * share + 0.05 * Math.cos(2 * TAU * share));
    const flesh = (x, y, share, across) => {
      if (length((share - 0.95) * 7, across * 1.6) < 1)
        return { colour: rgb("#ecbca4"), gloss: 0.5, glow: 0.04 };
      return { ...skin(x, y), bump: -0.45 * Math.exp(-(((share - 0.55) * 35) ** 2)) };
    };
    modeller.cord(spine, jointed, flesh, { root: 0.16, bulge: 0.8, shadow: 0.65 });
  }
}

/** The pocket dial, about the origin; `turn` is where its bow points. The animation adds the needle. */
function dial(modeller, turn) {
  const bow = modeller.moved(0, 0, turn);
  bow.cord("M0 -28 V-36", 6, brass);
  bow.form(oval(0, -43, 14, 13), brass, { round: 6 });
  bow.form(oval(0, -43, 6.5), () => ({ colour: rgb("#1c5cc0"), gloss: 1, glow: 0.35 }), {
    round: 5,
  });
  modeller.form(oval(0, 0, 31.5), brass, { round: 6 });
  modeller.form(
    oval(0, 0, 24),
    () => ({ colour: rgb("#0f2f74"), glow: 0.7, sun: 0.1, open: 0.15 }),
    { round: 1 },
  );
  modeller.paint(
    [-26, -26, 26, 26],
    (pen) => {
      line(pen, oval(0, 0, 20), "#ffd98a", 2.6, [0.01, (TAU * 20) / 16]);
      line(pen, oval(0, 0, 15.5), "#7cc4ff", 0.6);
      wash(pen, rose(0, 0, 15), "#4a90e0");
    },
    { glow: 0.9 },
  );
  modeller.cord(oval(0, 0, 25), 1.8, brass);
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
    skin,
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
  dial(modeller.moved(1267, 327), -0.58);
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
      line(pen, `${oval(0, 0, 21)} ${oval(0, 0, 17)}`, gold, 0.6);
      wash(pen, rose(0, 0, 16), gold);
    },
    { glow: 1.1 },
  );
  for (const corner of ["M1186 472 L1182 462 L1190 457", "M1210 534 L1215 543 L1227 541"])
    modeller.cord(corner, 1.8, brass);
}

function bookArm(modeller) {
  modeller.form(outlines.book, COAT, { round: 12, shadow: 0.3 });
  modeller.form("M1240 536 L1300 524 L1322 552 L1290 584 L1280 576Z", skin, {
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
  modeller.form("M1268 470 L1281 473 L1299 491 L1295 514 L1270 524Z", skin, { round: 7 });
  modeller.form("M1204 466 L1208 492 L1236 526 L1244 540 L1284 520 L1276 490Z", skin, {
    round: 11,
    folds: [["M1216 486 Q1232 512 1256 530", 6, 3]],
  });
  cuff(modeller.moved(1262, 538, -0.42, 1.1));
  dial(modeller.moved(1249, 466), -0.74);
  fingers(modeller, [
    ["M1294 504 Q1293 486 1277 476", 5.6],
    ["M1288 514 Q1284 498 1270 490", 5.4],
    ["M1216 494 Q1204 470 1220 455", 6],
    ["M1226 506 Q1210 488 1224 475", 6],
    ["M1236 516 Q1222 500 1233 488", 5.6],
    ["M1262 522 Q1262 502 1248 495", 6.8],
  ]);
}

function unrolledMap(modeller) {
  const site = new Site(modeller.sheet, [1228, 482, Z + 30], { tilt: 0.1 });
  const sheet = (u, v) => [
    150 * (u - 0.5) + 34 * (v - 0.5),
    104 * (0.5 - v) + 22 * (u - 0.5) - 7 * Math.sin(Math.PI * u),
    -16 * Math.sin(Math.PI * u) + 20 * v,
  ];
  const map = chart();
  // The sun shines through it.
  const backlit = (surface) => surface && { ...surface, glow: 0.5 };
  site.mesh(sheet, (u, v) => backlit(map(mix(0.1, 0.9, u), v)), 24, 6);
  for (const end of [0, 1])
    site.rod(
      (v) => sheet(end, mix(-0.03, 1.03, v)),
      () => 6,
      (...place) => ({ ...solid(parchment)(...place), glow: 0.12 }),
      4,
    );
  fingers(modeller, [
    ["M1143 486 Q1150 480 1164 484", 5],
    ["M1146 496 Q1154 490 1168 494", 5],
    ["M1150 506 Q1158 500 1170 504", 4.6],
  ]);
  loweredSleeve(modeller);
  modeller.form("M1234 512 Q1250 500 1272 506 L1284 522 L1246 542 Q1234 530 1234 512Z", skin, {
    round: 10,
  });
  fingers(modeller, [
    ["M1246 530 Q1232 526 1222 530", 5],
    ["M1246 522 Q1232 516 1220 521", 5.4],
    ["M1264 520 Q1258 502 1243 497", 6.6],
  ]);
  cuff(modeller.moved(1262, 538, -0.42, 1.1));
}

const dialLight = (x, y) => ({ place: [x, y, Z + 34], colour: rgb("#58b8ff", 2.2), reach: 75 });

/**
 * @param {keyof typeof import("./hours.js").HOURS} scene
 * @returns {{sheet: Sheet, lamps: import("./indoors.js").Lamp[]}} Him, and the lights he holds.
 */
export function drawTraveller(scene) {
  const sheet = new Sheet(BOX);
  const modeller = new Modeller(sheet, Z);
  if (scene === "night") {
    raisedArm(modeller);
    body(modeller, NIGHT);
    drawHead(modeller, modeller, NIGHT);
    bookArm(modeller);
    return {
      sheet,
      lamps: [
        dialLight(1275, 327),
        { place: [1290, 440, Z + 60], colour: rgb("#ffa84c", 3.4), reach: 125 },
      ],
    };
  }
  body(modeller, DAY);
  drawHead(modeller, modeller.moved(1287, 417, -0.36).moved(-1338, -358), DAY);
  if (scene === "dawn") unrolledMap(modeller);
  else dialInBothHands(modeller);
  const bounce = { place: [1220, 420, Z + 110], colour: rgb("#ffc080", 1.3), reach: 170 };
  return { sheet, lamps: scene === "dawn" ? [bounce] : [bounce, dialLight(1249, 460)] };
}
