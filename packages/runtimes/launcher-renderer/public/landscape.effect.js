// Everything that moves in the picture, drawn on one canvas over the painted plates.
// Coordinates are pixels of the 1774 by 887 plates; `t` is the animation clock in seconds.

import { chartRoutes } from "./roads.effect.js";
import { traveller } from "./story.effect.js";

/** @typedef {CanvasRenderingContext2D} Context */
/** @typedef {[x: number, y: number]} Point */
/** @typedef {[x: number, y: number, phase: number, r: number]} Star */
/**
 * @typedef {object} Look What sets one time of day apart.
 * @property {number} clouds Their opacity.
 * @property {Point | null} sun
 * @property {Point} windmill
 * @property {string} smoke
 */

/** @type {Look} */
const DAWN = { clouds: 0.38, sun: [814, 322], windmill: [961, 478], smoke: "#ffd0ad" };
/** @type {Look} */
const SUNSET = { clouds: 0.22, sun: [824, 307], windmill: [961, 483], smoke: "#ffd0ad" };
/** @type {Look} */
const NIGHT = { clouds: 0.09, sun: null, windmill: [957, 473], smoke: "#ad7896" };

/** The open sky: inside the window's arch and above the mountains. */
const SKY =
  "M645 318 Q672 176 767 134 Q927 55 1263 27 L1490 7 L1540 164 L1440 185 L1330 221 L1270 240 L1231 251 L1182 241 L1153 254 L1120 268 L1090 274 L1068 267 L985 293 L962 285 L928 305 L889 320 L846 315 L762 328 L703 310Z";

/** @type {Point[]} */
const CONSTELLATION = [
  [1060, 89],
  [1119, 95],
  [1149, 113],
  [1187, 132],
  [1246, 141],
];

/** @type {Point[]} */
const LANTERNS = [
  [881, 493],
  [988, 547],
  [1106, 543],
  [1020, 507],
];

/** A little under a sixtieth of a second, so that jitter drops no frame on a 60 Hz display. */
const FRAME_MILLISECONDS = 1000 / 60 - 1;
const LONGEST_STEP_SECONDS = 0.05;
const NEEDLE_REST = 0.64;

/** Numbers in [0, 1) from a fixed seed: every start shows the same stars and clouds. */
function seededRandom() {
  let seed = 91833;
  return () => {
    seed = (seed * 1664525 + 1013904223) % 2 ** 32;
    return seed / 2 ** 32;
  };
}

/**
 * @param {() => number} rnd
 * @returns {Star[]}
 */
function scatterStars(rnd) {
  return Array.from({ length: 54 }, () => [
    650 + 920 * rnd(),
    26 + 280 * rnd(),
    5 * rnd(),
    1.65 * rnd() + 0.3,
  ]);
}

/**
 * Five cloud banks, thick in the middle and thin at the ends, for each frame to stamp.
 * @param {() => number} rnd
 */
function cloudSprites(rnd) {
  const sprites = [];
  for (let j = 0; j < 5; j++) {
    const sprite = document.createElement("canvas");
    sprite.width = 560;
    sprite.height = 140;
    const ctx = sprite.getContext("2d");
    if (!ctx) break;
    for (let k = 0; k < 110; k++) {
      const x = 40 + 465 * rnd();
      const fall = Math.sin(((x - 40) * Math.PI) / 465);
      const y = 93 - fall * (22 + 26 * Math.sin(0.018 * x + j) + 28 * rnd()) + 10 * rnd();
      const size = 16 + 40 * rnd();
      ctx.fillStyle = `rgba(255, 231, 216, ${0.08 + 0.24 * fall})`;
      ctx.beginPath();
      ctx.ellipse(x, y, size, 2 + fall * (7 + 13 * rnd()), -0.15, 0, 2 * Math.PI);
      ctx.fill();
    }
    sprites.push(sprite);
  }
  return sprites;
}

/** @type {Map<string, CanvasGradient>} */
const falloffs = new Map();

/**
 * A gradient of radius 1, made once for each colour: a night frame has over two hundred glows.
 * @param {Context} ctx
 * @param {string} color As "#rrggbb": the alpha digits are appended.
 */
function falloff(ctx, color) {
  let gradient = falloffs.get(color);
  if (!gradient) {
    gradient = ctx.createRadialGradient(0, 0, 0, 0, 0, 1);
    gradient.addColorStop(0, color);
    gradient.addColorStop(0.35, `${color}68`);
    gradient.addColorStop(1, `${color}00`);
    falloffs.set(color, gradient);
  }
  return gradient;
}

/**
 * A soft spot of added light.
 * @param {Context} ctx
 * @param {number} x
 * @param {number} y
 * @param {number} r
 * @param {string} color
 * @param {number} opacity
 * @param {number} [ratio] Height over width.
 */
function glow(ctx, x, y, r, color, opacity, ratio = 1) {
  ctx.save();
  ctx.translate(x, y);
  ctx.scale(r, r * ratio);
  ctx.globalCompositeOperation = "lighter";
  ctx.globalAlpha = Math.max(0, Math.min(1, opacity));
  ctx.fillStyle = falloff(ctx, color);
  ctx.fillRect(-1, -1, 2, 2);
  ctx.restore();
}

/**
 * A glow with a horizontal and a vertical flare.
 * @param {Context} ctx
 * @param {number} x
 * @param {number} y
 * @param {number} r
 * @param {number} alpha
 */
function sparkle(ctx, x, y, r, alpha, color = "#d1eeff") {
  glow(ctx, x, y, 1.8 * r, color, 0.55 * alpha);
  glow(ctx, x, y, r, color, alpha, 0.14);
  glow(ctx, x, y, 0.19 * r, color, alpha, 5);
}

/**
 * @param {Context} ctx
 * @param {Star[]} stars
 * @param {number} t
 */
function twinkleStars(ctx, stars, t) {
  for (const [x, y, phase, r] of stars) {
    sparkle(ctx, x, y, 2 * r, 0.55 + 0.44 * Math.sin(1.55 * t + phase));
  }
}

/**
 * @param {Context} ctx
 * @param {HTMLCanvasElement[]} sprites
 * @param {number} opacity
 * @param {number} t
 */
function driftClouds(ctx, sprites, opacity, t) {
  ctx.globalAlpha = opacity;
  ctx.globalCompositeOperation = "screen";
  for (let j = 0; j < 7; j++) {
    const sprite = sprites[j % sprites.length];
    if (!sprite) return;
    const x = 240 + ((289 * j + t * (5 + 4 * (j % 3)) + 490) % 1410);
    const y = 4 + ((91 * j) % 245);
    ctx.drawImage(sprite, x, y, 415 + 35 * (j % 4), 55 + 25 * (j % 3));
  }
}

/**
 * @param {Context} ctx
 * @param {number} x
 * @param {number} y
 * @param {number} t
 */
function sun(ctx, x, y, t) {
  const glint =
    0.54 + 0.17 * Math.sin(1.24 * t) + 0.16 * Math.sin(2.5 * t) + 0.06 * Math.cos(6.4 * t);
  glow(ctx, x, y, 142, "#ff9a28", 0.48 * glint);
  glow(ctx, x, y, 115, "#ffea91", 0.87 * glint, 0.068);
  glow(ctx, x, y, 40, "#ffca61", 0.78 * glint);
  const twinkle = ((1 + Math.sin(1.5 * t)) / 2) ** 5;
  sparkle(ctx, x + 15, y - 6, 28, 0.64 * twinkle, "#ffeda4");
}

/**
 * @param {Context} ctx
 * @param {number} t
 */
function birds(ctx, t) {
  for (let i = 0; i < 4; i++) {
    const x = 720 + ((17 * t + 23 * i) % 452);
    const y = 251 + 8 * Math.sin(3 * i + 0.72 * t) - 12 * i + 4 * Math.cos(7 * i);
    const wing = 3.4 * Math.sin(5 * t + 2 * i);
    ctx.save();
    ctx.translate(x, y);
    ctx.globalAlpha = 0.7 * Math.min(1, (x - 720) / 32, (1172 - x) / 37);
    ctx.strokeStyle = "#382629";
    ctx.lineWidth = 1.8;
    ctx.beginPath();
    ctx.moveTo(-7, wing);
    ctx.quadraticCurveTo(-3, -2, 0, 1.4);
    ctx.quadraticCurveTo(3, -2, 7, wing);
    ctx.stroke();
    ctx.restore();
  }
}

/**
 * The moon, the constellation, the traveller's book and the village lanterns.
 * @param {Context} ctx
 * @param {number} t
 */
function nightLights(ctx, t) {
  glow(ctx, 827, 183, 57, "#9dabff", 0.2 + 0.08 * Math.sin(t));
  for (const [i, [x, y]] of CONSTELLATION.entries()) {
    sparkle(ctx, x, y, 9, 0.5 + 0.46 * Math.sin(2 * t - 1.25 * i));
  }
  glow(ctx, 1275, 512, 119, "#fb8224", 0.2 + 0.14 * Math.sin(1.5 * t), 0.51);
  for (const [x, y] of LANTERNS) glow(ctx, x, y, 16, "#ff941e", 0.49 + 0.23 * Math.sin(9 * t + x));
}

/**
 * One sail pointing up from the origin, with its spar and lattice.
 * @param {Context} ctx
 */
function sail(ctx) {
  ctx.beginPath();
  ctx.moveTo(0.1, -9);
  ctx.lineTo(6, -11);
  ctx.lineTo(8, -32);
  ctx.lineTo(-1, -32);
  ctx.closePath();
  ctx.fill();
  ctx.stroke();
  ctx.strokeRect(-1, 0, 1.7, -33);

  ctx.save();
  ctx.lineWidth = 0.85;
  ctx.beginPath();
  for (let f = 12; f <= 28; f += 4) {
    ctx.moveTo(0, -f);
    ctx.lineTo(6 + 0.09 * (f - 12), -f);
  }
  ctx.moveTo(3, -10);
  ctx.lineTo(4, -32);
  ctx.stroke();
  ctx.restore();
}

/**
 * The sails and the hub; the plates paint only the tower.
 * @param {Context} ctx
 * @param {number} x
 * @param {number} y
 * @param {number} t
 * @param {boolean} night
 */
function windmill(ctx, x, y, t, night) {
  ctx.save();
  ctx.translate(x, y);
  ctx.scale(0.94, 1);
  ctx.rotate(0.48 * t + 0.18);
  ctx.lineWidth = 1.35;
  ctx.strokeStyle = night ? "#241929" : "#643726";
  ctx.fillStyle = night ? "#94725b" : "#f1bd79";
  for (let i = 0; i < 4; i++) {
    ctx.rotate(Math.PI / 2);
    sail(ctx);
  }
  ctx.beginPath();
  ctx.arc(0, 0, 3.1, 0, 2 * Math.PI);
  ctx.fillStyle = "#e7a551";
  ctx.fill();
  ctx.stroke();
  ctx.restore();
}

/**
 * A beacon fire: its glow, six tongues that grow as they fade, and five embers.
 * @param {Context} ctx
 * @param {number} x
 * @param {number} y
 * @param {number} t
 * @param {number} size
 */
function flame(ctx, x, y, t, size) {
  const pulse =
    0.65 + 0.15 * Math.sin(8 * t + x) + 0.1 * Math.sin(17 * t + y) + 0.1 * Math.cos(27 * t);
  glow(ctx, x, y, 3.1 * size, "#ff6e14", 0.82 * pulse, 1.38);

  ctx.save();
  ctx.globalCompositeOperation = "lighter";
  for (let i = 0; i < 6; i++) {
    const v = (0.89 * t + 0.378 * i) % 1;
    const bend = 0.46 * size * Math.sin(i + 6 * t);
    const lean = 0.65 * size * Math.sin(4 * t + i);
    ctx.globalAlpha = 0.66 * (1 - v);
    ctx.fillStyle = i % 2 ? "#ffad41" : "#e15617";
    ctx.beginPath();
    ctx.moveTo(x - 0.42 * size, y);
    ctx.quadraticCurveTo(x + bend, y - 0.6 * size, x + lean, y - (1 + v) * size);
    ctx.quadraticCurveTo(x + 0.32 * size, y - 0.66 * size, x + 0.38 * size, y);
    ctx.fill();
  }
  ctx.restore();

  for (let i = 0; i < 5; i++) {
    const life = (0.48 * t + 0.299 * i) % 1;
    const sway = life * size * Math.sin(3 * t + 6 * i);
    glow(ctx, x + sway, y - 3.4 * life * size, 1.6, "#ff952b", 1 - life);
  }
}

/**
 * @param {Context} ctx
 * @param {string} color
 * @param {number} t
 */
function volcanoSmoke(ctx, color, t) {
  for (let j = 0; j < 8; j++) {
    const v = (0.18 * t + 0.125 * j) % 1;
    const x = 1095 + 43 * v + 8 * Math.sin(3 * v + j);
    glow(ctx, x, 267 - 66 * v, 9 + 19 * v, color, 0.07 * (1 - v));
  }
}

/**
 * Prepares all that stays the same from frame to frame.
 * @param {Context} ctx
 * @param {Record<"night" | "sunset", HTMLElement | null>} plates The traveller is cut out of them.
 * @returns {(scene: string, t: number, paused: boolean) => void} Draws one whole frame.
 */
function createPainter(ctx, plates) {
  const sky = new Path2D(SKY);
  const paintRoutes = chartRoutes(ctx);
  const rnd = seededRandom();
  const stars = scatterStars(rnd);
  const sprites = cloudSprites(rnd);

  return (scene, t, paused) => {
    const dawn = scene === "dawn";
    const night = scene === "night";
    const look = dawn ? DAWN : night ? NIGHT : SUNSET;
    ctx.clearRect(0, 0, 1774, 887);

    ctx.save();
    ctx.clip(sky);
    if (night) twinkleStars(ctx, stars, t);
    driftClouds(ctx, sprites, look.clouds, t);
    ctx.restore();

    if (look.sun) {
      sun(ctx, ...look.sun, t);
      birds(ctx, t);
    } else {
      nightLights(ctx, t);
    }

    windmill(ctx, ...look.windmill, t, night);
    flame(ctx, 1156, 397, t, 12); // the castle
    flame(ctx, 1525, 277, t + 0.5, 10); // the fortress
    flame(ctx, 1125, 316, t, 6); // the volcano's flank
    volcanoSmoke(ctx, look.smoke, t);

    if (dawn) {
      sparkle(ctx, 814, 707, 15, 0.55 + 0.36 * Math.sin(1.8 * t)); // the dial in its case
    } else {
      if (!paused) paintRoutes(t);
      const art = night ? plates.night : plates.sunset;
      if (art instanceof HTMLImageElement) traveller(ctx, art, night, t);
    }
    sparkle(ctx, 1051, 799, 13, 0.3 + 0.3 * Math.sin(1.7 * t)); // the star on the chart
  };
}

/**
 * The needle in the heading: a damped spring that follows the pointer, and sways while it rests.
 * @param {HTMLElement | SVGElement} drawing
 */
function createNeedle(drawing) {
  let angle = NEEDLE_REST;
  let velocity = 0;
  let target = NEEDLE_REST;
  let activeUntil = 0;

  return {
    /**
     * @param {PointerEvent} pointer
     * @param {number} t
     */
    follow(pointer, t) {
      const box = drawing.getBoundingClientRect();
      const dx = pointer.clientX - (box.left + box.width / 2);
      const dy = pointer.clientY - (box.top + box.height / 2);
      if (Math.hypot(dx, dy) <= 10) return;
      target = Math.atan2(dx, -dy);
      activeUntil = t + 2.1;
    },

    /**
     * @param {number} dt
     * @param {number} t
     * @param {boolean} paused Hands the needle back to the style sheet's resting angle.
     */
    swing(dt, t, paused) {
      const aim = t <= activeUntil ? target : NEEDLE_REST + 0.065 * Math.sin(1.5 * t);
      // The shorter way round, however many turns the needle has made.
      const delta = Math.atan2(Math.sin(aim - angle), Math.cos(aim - angle));
      velocity = (velocity + 85 * delta * dt) * Math.exp(-10 * dt);
      angle += velocity * dt;
      drawing.style.transform = paused ? "" : `rotate(${angle}rad)`;
    },
  };
}

/**
 * Starts the animation, which lives as long as the page. Its clock stands still while the page is
 * hidden or the player asks for reduced motion.
 * @returns {(scene: string) => void} Switches to "dawn", "sunset" or "night".
 */
export function startLandscape() {
  const panel = document.querySelector(".window");
  if (!panel) throw new Error("Missing scene");
  /** @param {string} name */
  const showPlate = (name) => panel.setAttribute("data-time", name);

  const ctx = document.querySelector("canvas")?.getContext("2d");
  if (!ctx) return showPlate;

  const plates = {
    night: document.getElementById("night"),
    sunset: document.getElementById("sunset"),
  };
  const paint = createPainter(ctx, plates);
  const needleDrawing = document.getElementById("needle");
  const needle = needleDrawing && createNeedle(needleDrawing);
  const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");

  let scene = "dawn";
  let paused = reducedMotion.matches;
  let time = 3;
  let last = 0;
  let task = 0;

  const draw = () => paint(scene, time, paused);

  /** @param {number} ms */
  function tick(ms) {
    if (paused || document.hidden) return;
    if (ms - last >= FRAME_MILLISECONDS) {
      const dt = Math.min(LONGEST_STEP_SECONDS, (ms - last) / 1000);
      time += dt;
      needle?.swing(dt, time, paused);
      last = ms;
      draw();
    }
    task = requestAnimationFrame(tick);
  }

  /** Draws at once and restarts the loop. Cancelling first means there is never a second loop. */
  function run() {
    cancelAnimationFrame(task);
    last = performance.now();
    draw();
    if (!paused && !document.hidden) task = requestAnimationFrame(tick);
  }

  document.addEventListener("pointermove", (pointer) => {
    if (!paused) needle?.follow(pointer, time);
  });
  document.addEventListener("visibilitychange", run);
  reducedMotion.addEventListener("change", () => {
    paused = reducedMotion.matches;
    needle?.swing(0, time, paused);
    run();
  });
  for (const plate of Object.values(plates)) plate?.addEventListener("load", run);
  run();

  return (name) => {
    if (name === scene) return;
    scene = name;
    showPlate(name);
    draw();
  };
}
