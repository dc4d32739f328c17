// Builds a picture as a craftsman would: pieces are cut from a material, formed and laid on top of
// one another, then engraved or stained. Only at the end is the whole of it lit.

import { clamp, mix, smoothstep } from "../lib/maths.js";
import { GAMMA, rgb } from "./colour.js";
import { blur, signedDepth } from "./field.js";
import { flat, rounded } from "./forms.js";
import { shade } from "./light.js";
import { toMatrix } from "./shapes.js";

/** @typedef {import("./shapes.js").Shape} Shape */
/** @typedef {import("./forms.js").Form} Form */
/** @typedef {import("./materials.js").Material} Material */

/** The numbers kept for each pixel, and their order. */
const [RED, METAL, ROUGHNESS, CLARITY, GLOW, SLOPE_X, SLOPE_Y, EXPOSURE, CHANNELS] = [
  0, 3, 4, 5, 6, 7, 8, 9, 10,
];

export function createContext(width, height) {
  return new OffscreenCanvas(width, height).getContext("2d", { willReadFrequently: true });
}

/** Light to a byte, as film does it: highlights roll off and shadows are a little deepened. */
const develop = (light) => 255 * (1 - Math.exp(-1.45 * light)) ** (1.18 / GAMMA);

/** The part of the picture that one shape covers, with `margin` pixels around it. */
class Patch {
  /** @param {ImageData} mask */
  constructor(mask, margin) {
    let [left, top, right, bottom] = [mask.width, mask.height, 0, 0];
    for (let y = 0; y < mask.height; y++) {
      for (let x = 0; x < mask.width; x++) {
        if (mask.data[4 * (y * mask.width + x) + 3] === 0) continue;
        if (x < left) left = x;
        if (x > right) right = x;
        if (y < top) top = y;
        bottom = y;
      }
    }
    this.pictureWidth = mask.width;
    this.left = Math.max(0, left - margin);
    this.top = Math.max(0, top - margin);
    this.width = Math.max(0, Math.min(mask.width, right + margin + 1) - this.left);
    this.height = Math.max(0, Math.min(mask.height, bottom + margin + 1) - this.top);
    this.coverage = new Float32Array(this.width * this.height);
    this.forEach((n, pixel) => (this.coverage[n] = mask.data[4 * pixel + 3] / 255));
  }

  /** Visits each point with its number in the patch, its number in the picture and its place. */
  forEach(visit) {
    for (let y = this.top, n = 0; y < this.top + this.height; y++) {
      for (let x = this.left; x < this.left + this.width; x++) {
        visit(n++, y * this.pictureWidth + x, x, y);
      }
    }
  }

  /** A field's value at a place in the picture, or at the patch's nearest point. */
  sample(field, x, y) {
    const row = clamp(y - this.top, 0, this.height - 1);
    return field[row * this.width + clamp(x - this.left, 0, this.width - 1)];
  }

  slope(field, x, y) {
    return [
      (this.sample(field, x + 1, y) - this.sample(field, x - 1, y)) / 2,
      (this.sample(field, x, y + 1) - this.sample(field, x, y - 1)) / 2,
    ];
  }

  blurred(field, radius) {
    return blur(field.slice(), this.width, this.height, radius);
  }
}

export class Relief {
  #mask;
  #points;
  #alpha;
  #haze;
  #matrix;

  /**
   * @param {number} width In pixels.
   * @param {number} height
   * @param {import("./shapes.js").Placement} placement Of the drawing's units on the pixels.
   */
  constructor(width, height, placement) {
    this.width = width;
    this.height = height;
    this.#mask = createContext(width, height);
    this.#points = new Float32Array(width * height * CHANNELS);
    this.#alpha = new Float32Array(width * height);
    this.#haze = [0, 1, 2].map(() => new Float32Array(width * height));
    this.#matrix = toMatrix(placement);
  }

  /** Runs `draw` with the origin, the direction and the unit of length changed. */
  at(placement, draw) {
    const outer = this.#matrix;
    this.#matrix = outer.multiply(toMatrix(placement));
    draw();
    this.#matrix = outer;
  }

  /**
   * Lays a piece on top of everything so far.
   * @param {Shape} shape
   * @param {Material} material
   * @param {Form} [form]
   * @param {{lift?: number, soften?: number}} [options] How high the piece stands, which decides
   *   its shadow, and over what distance its form is smoothed.
   */
  add(shape, material, form = flat, { lift = 1.2, soften = 0 } = {}) {
    const unit = this.#pixelsPerUnit();
    const patch = this.#cut(shape, 3 * lift + 2 * soften);
    if (lift > 0) this.#castShadow(patch, lift * unit);

    const { heights, depths } = this.#raise(patch, form, soften);
    const surroundings = patch.blurred(heights, 0.5 * unit);
    const toLocal = this.#toLocal();
    const bumps = new Float32Array(heights.length);
    const nearby = patch.blurred(patch.coverage, 1);
    patch.forEach((n, pixel, x, y) => {
      if (nearby[n] < 1e-3) return;
      const surface = material(...toLocal(x, y), depths[n] / unit);
      bumps[n] = (surface.bump ?? 0) * unit;
      if (patch.coverage[n] === 0) return;
      // Hands polish what stands out and dirt gathers in the hollows.
      const wear = clamp((7 * (heights[n] - surroundings[n])) / unit, -0.6, 0.5);
      const { colour, metal = 0, roughness, clarity = 0, glow = 0 } = surface;
      const slope = patch.slope(heights, x, y);
      const values = [...colour, metal, roughness, clarity, glow, ...slope, 1 + wear];
      this.#cover(pixel, patch.coverage[n], values);
    });
    this.#addSlopes(patch, bumps, (n) => patch.coverage[n]);
  }

  /** Presses a shape into what lies there, and darkens its bottom by the share `dirt`. */
  engrave(shape, depth = 0.5, dirt = 0.6) {
    const patch = this.#cut(shape, 2 * depth);
    const { heights } = this.#raise(patch, rounded(1.5 * depth, -depth), depth / 4, 0);
    this.#addSlopes(patch, heights, () => 1);
    patch.forEach((n, pixel) => {
      this.#points[pixel * CHANNELS + EXPOSURE] *= 1 - dirt * patch.coverage[n];
    });
  }

  /** Colours what lies there and keeps its form. `feather` softens the edge of the stain. */
  stain(shape, hex, { opacity = 1, feather = 0 } = {}) {
    const colour = rgb(hex);
    const patch = this.#cut(shape, 2 * feather);
    const coverage =
      feather > 0 ? patch.blurred(patch.coverage, feather * this.#pixelsPerUnit()) : patch.coverage;
    patch.forEach((n, pixel) => {
      colour.forEach((value, channel) => {
        const at = pixel * CHANNELS + RED + channel;
        this.#points[at] = mix(this.#points[at], value, opacity * coverage[n]);
      });
    });
  }

  /** Fills the air before the relief with light that spreads `reach` units from a shape. */
  shine(shape, hex, reach, power = 1) {
    const patch = this.#cut(shape, 2 * reach);
    const spread = patch.blurred(patch.coverage, reach * this.#pixelsPerUnit());
    rgb(hex).forEach((tint, channel) => {
      patch.forEach((n, pixel) => (this.#haze[channel][pixel] += power * tint * spread[n] ** 2));
    });
  }

  /** Lights the relief. The brightest light bleeds over `bloom` units. */
  render({ bloom = 2 } = {}) {
    const { width, height } = this;
    const planes = this.#haze.map((plane) => plane.slice());
    this.#alpha.forEach((alpha, pixel) => {
      if (alpha === 0) return;
      const [x, y] = [(pixel % width) / width - 0.5, pixel / width / height - 0.5];
      shade(this.#pointAt(pixel), x, y).forEach((light, channel) => {
        planes[channel][pixel] += light;
      });
    });

    const image = new ImageData(width, height);
    planes.forEach((plane, channel) => {
      const excess = plane.map((light) => clamp(light - 0.9, 0, 4));
      blur(excess, width, height, bloom * this.#pixelsPerUnit());
      plane.forEach((light, pixel) => {
        image.data[4 * pixel + channel] = develop(light + 0.16 * excess[pixel]);
      });
    });
    this.#alpha.forEach((alpha, pixel) => (image.data[4 * pixel + 3] = 255 * alpha));
    const context = createContext(width, height);
    context.putImageData(image, 0, 0);
    return context.canvas;
  }

  #pixelsPerUnit() {
    const { a, b, c, d } = this.#matrix;
    return Math.sqrt(Math.abs(a * d - b * c));
  }

  #toLocal() {
    const { a, b, c, d, e, f } = this.#matrix.inverse().translate(0.5, 0.5);
    return (x, y) => [a * x + c * y + e, b * x + d * y + f];
  }

  #cut(shape, margin) {
    this.#mask.reset();
    this.#mask.setTransform(this.#matrix);
    shape(this.#mask);
    const mask = this.#mask.getImageData(0, 0, this.width, this.height);
    return new Patch(mask, Math.ceil((margin + 1) * this.#pixelsPerUnit()) + 4);
  }

  /** A form's heights in pixels. Outside the shape they fall on by `skirt`, to keep edges steep. */
  #raise(patch, form, soften, skirt = 1) {
    const unit = this.#pixelsPerUnit();
    const toLocal = this.#toLocal();
    const depths = signedDepth(patch.coverage, patch.width, patch.height);
    const deepest = depths.reduce((most, depth) => Math.max(most, depth), 1) / unit;
    const heights = new Float32Array(depths.length);
    patch.forEach((n, pixel, x, y) => {
      const height = form(Math.max(0, depths[n] / unit), ...toLocal(x, y), deepest);
      heights[n] = height * unit + (form === flat ? 0 : skirt * Math.min(0, depths[n]));
    });
    return { heights: patch.blurred(heights, soften * unit), depths };
  }

  /** A soft shadow away from the lamp, and a tight one all round that outlines the piece. */
  #castShadow(patch, lift) {
    const soft = patch.blurred(patch.coverage, 0.8 * lift);
    const tight = patch.blurred(patch.coverage, 0.35 * lift);
    const [right, down] = [Math.round(0.55 * lift), Math.round(0.9 * lift)];
    patch.forEach((n, pixel, x, y) => {
      const cast = 0.82 * patch.sample(soft, x - right, y - down);
      const contact = 0.7 * smoothstep(0, 0.5, tight[n]);
      const at = pixel * CHANNELS;
      this.#points[at + EXPOSURE] *= (1 - cast) * (1 - contact);
      this.#points[at + GLOW] *= (1 - 0.6 * cast) * (1 - 0.6 * contact);
    });
  }

  #cover(pixel, coverage, values) {
    const alpha = mix(this.#alpha[pixel], 1, coverage);
    this.#alpha[pixel] = alpha;
    for (let channel = 0, at = pixel * CHANNELS; channel < CHANNELS; channel++, at++) {
      this.#points[at] = mix(this.#points[at], values[channel], coverage / alpha);
    }
  }

  #addSlopes(patch, heights, weight) {
    patch.forEach((n, pixel, x, y) => {
      const [across, down] = patch.slope(heights, x, y);
      this.#points[pixel * CHANNELS + SLOPE_X] += weight(n) * across;
      this.#points[pixel * CHANNELS + SLOPE_Y] += weight(n) * down;
    });
  }

  /** @returns {import("./light.js").Point} */
  #pointAt(pixel) {
    const [points, at] = [this.#points, pixel * CHANNELS];
    return {
      colour: [points[at + RED], points[at + RED + 1], points[at + RED + 2]],
      metal: points[at + METAL],
      roughness: points[at + ROUGHNESS],
      clarity: points[at + CLARITY],
      glow: points[at + GLOW],
      slopeX: points[at + SLOPE_X],
      slopeY: points[at + SLOPE_Y],
      exposure: points[at + EXPOSURE],
    };
  }
}
