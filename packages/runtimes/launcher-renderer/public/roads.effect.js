// The lights that travel the valley's roads at sunset and at night.
// Coordinates are pixels of the 1774 by 887 plates.

/**
 * @typedef {object} Road
 * @property {string} path SVG path data; the light runs from its first point to its last.
 * @property {number} depth Nearness: scales the light's size, speed and trail.
 * @property {number} offset Where in its cycle the light starts, as a fraction.
 * @property {[number, number][]} behind Stretches that are out of sight, in units along the path.
 */
/** @typedef {{ x: number, y: number, opacity: number }} RoadPoint */
/**
 * @typedef {object} Lane
 * @property {(unit: number) => RoadPoint | undefined} pointAt Nothing beyond the road's ends.
 * @property {number} length
 * @property {number} depth
 * @property {number} offset
 */

/** @type {Pick<Road, "path" | "behind">} */
const valley = {
  path: "M1256 553 C1227 537 1138 523 1091 514 Q1018 506 1099 493 C1167 474 1012 468 996 451 C976 440 1062 439 1073 430 C1085 421 1023 420 1068 411 L1157 399",
  behind: [
    [68, 76],
    [108, 116],
    [222, 229],
  ],
};

/**
 * One light each. The plates' roads are painted along the same paths.
 * @type {Road[]}
 */
export const roads = [
  { ...valley, depth: 0.83, offset: 0.13 },
  { ...valley, depth: 0.59, offset: 0.68 },
  {
    // Through the village.
    path: "M877 501 Q894 504 919 515 L970 521 Q1000 517 1020 511 L1056 506",
    depth: 0.6,
    offset: 0.44,
    behind: [
      [38, 46],
      [76, 80],
    ],
  },
  {
    // From the castle up to the fortress.
    path: "M1157 396 L1212 390 Q1251 378 1274 361 L1320 351 Q1354 346 1382 344 L1430 321 Q1473 290 1520 280",
    depth: 0.48,
    offset: 0.46,
    behind: [
      [116, 143],
      [241, 264],
    ],
  },
  {
    // The switchback below the fortress.
    path: "M1591 321 L1554 311 L1510 306 L1479 293 L1519 277",
    depth: 0.43,
    offset: 0.21,
    behind: [],
  },
];

const TRAIL_SAMPLES = 44;
const STAMP_RADIUS = 48;

/**
 * A road as a point for every unit. Each is measured once, when a light first reaches it: all of
 * them together would hold the page's start up by a tenth of a second.
 * @param {Road} road
 * @returns {Lane}
 */
function sample({ path, depth, offset, behind }) {
  const curve = document.createElementNS("http://www.w3.org/2000/svg", "path");
  curve.setAttribute("d", path);
  const length = Math.floor(curve.getTotalLength());

  /** @param {number} i */
  function measure(i) {
    const { x, y } = curve.getPointAtLength(i);
    const cover = behind.map(([start, end]) => Math.max(0, start - i, i - end) / 8);
    return { x, y, opacity: Math.min(1, i / 22, (length - i) / 22, ...cover) };
  }

  /** @type {RoadPoint[]} */
  const points = new Array(length + 1);
  /** @type {Lane["pointAt"]} */
  const pointAt = (i) => (i < 0 || i > length ? undefined : (points[i] ??= measure(i)));
  return { pointAt, length, depth, offset };
}

/**
 * A round spot of light, rendered once so that a frame creates no gradients.
 * @param {string[]} stops Evenly spaced colours from the centre outwards.
 */
function light(stops) {
  const image = document.createElement("canvas");
  image.width = image.height = 2 * STAMP_RADIUS;
  const ctx = image.getContext("2d");
  if (!ctx) return image;
  const r = STAMP_RADIUS;
  const gradient = ctx.createRadialGradient(r, r, 0, r, r, r);
  stops.forEach((color, i) => gradient.addColorStop(i / (stops.length - 1), color));
  ctx.fillStyle = gradient;
  ctx.fillRect(0, 0, image.width, image.height);
  return image;
}

/**
 * Prepares the route lights.
 * @param {CanvasRenderingContext2D} ctx
 * @returns {(time: number) => void} Paints every light as it stands at a clock value, in seconds.
 */
export function chartRoutes(ctx) {
  const lanes = roads.map(sample);
  const aura = light(["#18dfff", "#0581ffd4", "#1557ff85", "#384fff38", "#291fff00"]);
  const flame = light(["#ffffff", "#bcfcff", "#55ebffbe", "#269bff50", "#1763ff00"]);

  /**
   * @param {HTMLCanvasElement} image
   * @param {number} x
   * @param {number} y
   * @param {number} radius Half the spot's width.
   * @param {number} height Half the spot's height.
   * @param {number} alpha
   */
  function stamp(image, x, y, radius, height, alpha) {
    ctx.globalAlpha = Math.min(1, alpha);
    ctx.drawImage(image, x - radius, y - height, 2 * radius, 2 * height);
  }

  /**
   * @param {RoadPoint} point
   * @param {number} i Place in the trail; 0 is the head.
   * @param {number} depth
   * @param {number} phase
   */
  function paintSample(point, i, depth, phase) {
    const age = i / TRAIL_SAMPLES;
    // Higher up the picture is farther away.
    const perspective = Math.max(0.62, Math.min(1, (point.y - 230) / 270));
    const size = depth * perspective * (0.85 + (0.27 * point.y) / 887);
    const turn = phase + 8 * age;
    const shimmer = 0.74 + 0.26 * Math.sin(0.7 * phase + 4 * age);
    const brightness = point.opacity * (1 - age) ** 1.6 * shimmer;
    const x = point.x;
    const y = point.y + Math.sin(turn) * size * age;

    // The halo lies on the road like a reflection, so it does not wriggle with the core.
    stamp(aura, x, point.y, 22 * size, 10 * size, 0.105 * brightness);
    stamp(flame, x, y, 5 * size, 3.1 * size, 0.4 * brightness);
    if (i === 0) {
      stamp(aura, x, y, 26 * size, 19 * size, 0.98 * brightness);
      stamp(flame, x, y, 8 * size, 6 * size, 1.9 * brightness);
    }
    if (i % 4 === 0) {
      const drift = Math.sin(2 * turn + i);
      const speck = (1.9 + drift) * size;
      const rise = size * (2 + 4 * age + 2 * drift);
      stamp(flame, x + 3 * drift * size, y - rise, speck, speck, 1.7 * brightness);
    }
  }

  /**
   * @param {Lane} lane
   * @param {number} time
   */
  function paintLane({ pointAt, length, depth, offset }, time) {
    // The cycle is longer than the road, which lies dark until the next light sets out.
    const period = length + 120 * depth + 138;
    const speed = 153 * depth ** 0.72;
    const head = (time * speed + offset * period) % period;
    const phase = 13 * offset + 5 * time;
    const tail = 60 * depth;
    for (let i = 0; i < TRAIL_SAMPLES; i++) {
      const point = pointAt(Math.round(head - tail * (i / TRAIL_SAMPLES)));
      if (point?.opacity) paintSample(point, i, depth, phase);
    }
  }

  return function paint(time) {
    ctx.save();
    ctx.globalCompositeOperation = "lighter";
    for (const lane of lanes) paintLane(lane, time);
    ctx.restore();
  };
}
