// An unlit drawing. It records what every point is made of and which way it faces, so that the
// same drawing can be lit as dawn, as sunset and as night.

import { mix } from "../lib/maths.js";
import { along, boxAround, Grid } from "./grid.js";
import { unit } from "./vectors.js";

/**
 * @typedef {object} Surface
 * @property {number[]} colour
 * @property {number} [bump] Height of the fine texture, in plate pixels.
 * @property {number} [gloss] From matt (0) to polished (1).
 * @property {number} [metal] How far highlights take the surface's own colour.
 * @property {number} [glow] Light that it gives off, as a multiple of its colour.
 * @property {number} [sun] Share of the sun's or moon's light that reaches it.
 * @property {number} [open] Share of all other light that reaches it.
 */

const NOTHING = -1e9;

export class Sheet extends Grid {
  /** @param {import("./grid.js").Box} box */
  constructor(box) {
    super(box);
    const channel = () => new Float32Array(this.values.length);
    this.cover = this.values;
    this.colour = [channel(), channel(), channel()];
    this.normal = [channel(), channel(), channel()];
    this.z = channel().fill(NOTHING);
    this.bump = new Grid(box);
    this.gloss = channel();
    this.metal = channel();
    this.glow = channel();
    this.sun = channel();
    this.open = channel();
  }

  /**
   * Lays a surface over one sample.
   * @param {Surface} surface
   */
  put(i, z, normal, surface, opacity = 1) {
    const { colour, bump = 0, gloss = 0, metal = 0, glow = 0, sun = 1, open = 1 } = surface;
    this.cover[i] = mix(this.cover[i], 1, opacity);
    const share = opacity / this.cover[i];
    for (let axis = 0; axis < 3; axis++) {
      this.colour[axis][i] = mix(this.colour[axis][i], colour[axis], share);
      this.normal[axis][i] = mix(this.normal[axis][i], normal[axis], share);
    }
    if (share >= 0.5) this.z[i] = z;
    this.bump.values[i] = mix(this.bump.values[i], bump, share);
    this.gloss[i] = mix(this.gloss[i], gloss, share);
    this.metal[i] = mix(this.metal[i], metal, share);
    this.glow[i] = mix(this.glow[i], glow, share);
    this.sun[i] = mix(this.sun[i], sun, share);
    this.open[i] = mix(this.open[i], open, share);
  }

  /** A round touch of the brush, hidden by whatever is nearer. */
  dab(x, y, z, radius, normal, surface) {
    const reach = Math.max(radius, 0.36);
    const touch = (i, px, py) => {
      if (z >= this.z[i] && (px - x) ** 2 + (py - y) ** 2 <= reach ** 2)
        this.put(i, z, normal, surface);
    };
    this.each(touch, [x - reach, y - reach, x + reach, y + reach]);
  }

  /** Casts a soft shadow, given as SVG path data, on what has been drawn so far. */
  shade(outline, softness, strength) {
    const box = boxAround(along(outline, 8), 2 * softness + 4);
    const shadow = Grid.drawn(box, (pen) => pen.fill(new Path2D(outline)), 1).blurred(softness);
    this.each((i, x, y) => this.darken(i, strength * shadow.at(x, y)), box);
  }

  /** Cuts away whatever lies outside some outlines, but for a hair's breadth. */
  trim(outlines) {
    const keep = Grid.drawn(this.box, (pen) => {
      for (const outline of outlines) {
        pen.fill(new Path2D(outline));
        pen.stroke(new Path2D(outline));
      }
    });
    this.each((i) => (this.cover[i] *= keep.values[i]));
  }

  darken(i, share) {
    this.sun[i] *= 1 - share;
    this.open[i] *= 1 - share;
  }

  colourAt(i) {
    return [this.colour[0][i], this.colour[1][i], this.colour[2][i]];
  }

  /** The way a sample faces, fine texture included. */
  normalAt(i) {
    const [right, down] = this.bump.slope(i);
    return unit([this.normal[0][i] - right, this.normal[1][i] - down, this.normal[2][i]]);
  }
}
