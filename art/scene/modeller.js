// Soft things in relief: cloth, skin, hair and leaves. Each is laid over what came before it and
// casts a little shadow on it. Outlines and spines are SVG path data.

import { clamp, mix, smoothstep } from "../lib/maths.js";
import { blend, GAMMA } from "../relief/colour.js";
import { along, boxAround, Grid } from "./grid.js";
import { add, length, unit } from "./vectors.js";

/** Thick in the middle and pointed at both ends, for a share of the way along. */
export const spindle = (share) => Math.sin(Math.PI * clamp(share)) ** 0.6;

/** Where a point lies relative to a spine: how far along it, how far aside and which way. */
function besideSpine(points, x, y) {
  let [nearest, least] = [points[0], Infinity];
  for (const point of points) {
    const squared = (point.x - x) ** 2 + (point.y - y) ** 2;
    if (squared < least) [nearest, least] = [point, squared];
  }
  const [px, py] = [x - nearest.x, y - nearest.y];
  const spacing = length(points[1].x - points[0].x, points[1].y - points[0].y);
  const ahead = px * nearest.dx + py * nearest.dy;
  const aside = py * nearest.dx - px * nearest.dy;
  const share = nearest.share + ahead / spacing / (points.length - 1);
  const away = share < 0 || share > 1 ? [px, py] : [-aside * nearest.dy, aside * nearest.dx];
  return { share: clamp(share), aside, away, distance: length(...away) };
}

export class Modeller {
  /**
   * @param {import("./sheet.js").Sheet} sheet
   * @param {number} z How near all of it is.
   * @param {DOMMatrix} placing From the coordinates of the paths to the picture's.
   */
  constructor(sheet, z, placing = new DOMMatrix()) {
    Object.assign(this, { sheet, z, placing });
  }

  /** A modeller for the same sheet whose origin lies at (x, y), turned by some radians. */
  moved(x, y, turn = 0, size = 1) {
    return new Modeller(
      this.sheet,
      this.z,
      this.placing
        .translate(x, y)
        .rotate((turn * 180) / Math.PI)
        .scale(size),
    );
  }

  #trace(data, step) {
    const { a, b, c, d, e, f } = this.placing;
    return along(data, step).map(({ x, y, dx, dy, share }) => {
      const heading = unit([a * dx + c * dy, b * dx + d * dy, 0]);
      return { x: a * x + c * y + e, y: b * x + d * y + f, dx: heading[0], dy: heading[1], share };
    });
  }

  /** A drawing function that works in the paths' coordinates. */
  #placed(draw) {
    return (pen) => {
      pen.setTransform(pen.getTransform().multiply(this.placing));
      draw(pen);
    };
  }

  /**
   * A cushion-like form.
   * @param {string} outline
   * @param {(x: number, y: number) => import("./sheet.js").Surface} material
   * @param {object} [shape]
   * @param {number} [shape.round] How far in from the edge it keeps curving.
   * @param {[spine: string, width: number, height: number][]} [shape.folds] Ridges, or grooves.
   * @param {number[]} [shape.facing] The way its middle faces.
   * @param {number} [shape.shadow] How dark a shadow it casts.
   */
  form(outline, material, { round = 6, folds = [], facing = [0, 0, 1], shadow = 0.7 } = {}) {
    const { sheet } = this;
    const box = boxAround(this.#trace(outline, 4), 14 + round);
    const mask = Grid.drawn(
      box,
      this.#placed((pen) => pen.fill(new Path2D(outline))),
    );
    const swells = [round, round / 4].map((radius) => mask.blurred(radius));
    const creases = new Grid(box);
    for (const [spine, width, height] of folds) {
      const points = this.#trace(spine, 2);
      const raise = (i, x, y) => {
        const { share, distance } = besideSpine(points, x, y);
        creases.values[i] +=
          height *
          spindle(share) ** 2 *
          Math.exp(-((distance / (width * mix(0.45, 1, spindle(share)))) ** 1.7));
      };
      creases.each(raise, boxAround(points, 3 * width));
    }
    const heights = new Grid(box).fill(
      (x, y, i) =>
        round * (2 * swells[0].values[i] + 0.45 * swells[1].values[i]) + creases.values[i],
    );
    const around = creases.blurred(7);
    const cast = mask.blurred(clamp(round / 2, 1.5, 6));

    sheet.each((i, x, y) => {
      sheet.darken(i, shadow * clamp(1.5 * cast.at(x - 0.5, y - 2)));
      const own = mask.index(x, y);
      if (mask.values[own] === 0) return;
      const [right, down] = heights.slope(own);
      const open = clamp(1 + 0.2 * (creases.values[own] - around.values[own]), 0.3, 1.25);
      const surface = material(x, y);
      const lit = { ...surface, open: open * (surface.open ?? 1), sun: open * (surface.sun ?? 1) };
      sheet.put(i, this.z, unit(add(facing, [-right, -down, 0])), lit, mask.values[own]);
    }, box);
  }

  /**
   * Something long and rounded: a finger, a strap, a lock of hair.
   * @param {string} spine
   * @param {number | ((share: number) => number)} radius
   * @param {(x: number, y: number, share: number, across: number) => import("./sheet.js").Surface} material
   *   `across` runs from -1 to 1.
   * @param {object} [shape]
   * @param {number} [shape.bulge] From flat (0) to a full round (1).
   * @param {(x: number, y: number) => number[]} [shape.lie] The way the thing under it faces.
   * @param {number} [shape.shadow] How dark a shadow it casts.
   * @param {number} [shape.root] The share of its length over which it grows out of what is under it.
   */
  cord(spine, radius, material, { bulge = 1, lie = () => [0, 0, 1], shadow = 0.6, root = 0 } = {}) {
    const { sheet } = this;
    const points = this.#trace(spine, 1.5);
    const size = length(this.placing.a, this.placing.b);
    const radiusAt = (share) => size * (typeof radius === "number" ? radius : radius(share));
    const widest = Math.max(...points.map(({ share }) => radiusAt(share)));
    const spill = Math.min(5, 1 + 0.7 * widest);

    sheet.each(
      (i, x, y) => {
        const { share, aside, away, distance } = besideSpine(points, x, y);
        const reach = radiusAt(share) + 1e-3;
        if (distance > reach + spill) return;
        const grown = root > 0 ? smoothstep(0, root, share) : 1;
        sheet.darken(
          i,
          grown *
            shadow *
            smoothstep(reach + spill, reach - 1, distance) *
            (away[1] > 0 ? 1 : 0.55),
        );
        const opacity = grown * clamp(2 * (reach - distance) + 0.5) * clamp(3 * reach);
        if (opacity === 0) return;
        const tilt = bulge / reach / Math.sqrt(1.15 - Math.min(1, distance / reach) ** 2);
        const normal = unit(add(lie(x, y), [away[0], away[1], 0], tilt));
        sheet.put(i, this.z, normal, material(x, y, share, aside / reach), opacity);
      },
      boxAround(points, widest + spill),
    );
  }

  /** Paints in colour on what is already there, keeping its shape; `finish` sets its gloss or glow. */
  paint(box, draw, finish = {}) {
    const { sheet } = this;
    const corners = this.#trace(`M${box[0]} ${box[1]} H${box[2]} V${box[3]} H${box[0]}Z`, 4);
    const area = new Grid(boxAround(corners, 1));
    const pixels = area.paint(this.#placed(draw));
    sheet.each((i, x, y) => {
      const at = 4 * area.index(x, y);
      const opacity = pixels[at + 3] / 255;
      const paint = [0, 1, 2].map((axis) => (pixels[at + axis] / 255) ** GAMMA);
      blend(sheet.colourAt(i), paint, opacity).forEach(
        (value, axis) => (sheet.colour[axis][i] = value),
      );
      for (const name in finish) sheet[name][i] = mix(sheet[name][i], finish[name], opacity);
    }, area.box);
  }
}

/** Fills path data in a colour, blurred by `softness`. */
export function wash(pen, outline, colour, softness = 0) {
  pen.filter = `blur(${softness}px)`;
  pen.fillStyle = colour;
  pen.fill(new Path2D(outline));
  pen.filter = "none";
}

/** Strokes path data in a colour; `dashes` makes it a row of stitches. */
export function line(pen, data, colour, width, dashes = []) {
  pen.strokeStyle = colour;
  pen.lineWidth = width;
  pen.setLineDash(dashes);
  pen.stroke(new Path2D(data));
}

/** Path data of a compass rose of eight points. */
export function rose(x, y, radius, squash = 1) {
  const corners = Array.from({ length: 16 }, (_, n) => {
    const reach = radius * (n % 2 ? 0.2 : n % 4 ? 0.58 : 1);
    const turn = (n * Math.PI) / 8;
    return `${x + reach * Math.sin(turn)} ${y - squash * reach * Math.cos(turn)}`;
  });
  return `M${corners.join(" L")}Z`;
}
