// A lit picture in linear light, and the finish that turns it into a plate.

import { clamp, mix } from "../lib/maths.js";
import { hash } from "../lib/random.js";
import { GAMMA } from "../relief/colour.js";
import { Grid, HEIGHT, WHOLE, WIDTH } from "./grid.js";

// prettier-ignore
const TAPS = [[-0.33, -0.33], [0.33, -0.33], [-0.33, 0.33], [0.33, 0.33]];

export class Picture {
  channels = [new Grid(WHOLE), new Grid(WHOLE), new Grid(WHOLE)];

  at(x, y) {
    const [red, green, blue] = this.channels;
    const i = red.index(x, y);
    return [red.values[i], green.values[i], blue.values[i]];
  }

  put(x, y, colour, opacity = 1) {
    const i = this.channels[0].index(x, y);
    for (let axis = 0; axis < 3; axis++) {
      const { values } = this.channels[axis];
      values[i] = mix(values[i], colour[axis], opacity);
    }
  }

  /** Replaces each colour within `box` by `change(colour, x, y)`. */
  glaze(box, change) {
    this.channels[0].each((_, x, y) => this.put(x, y, change(this.at(x, y), x, y)), box);
  }

  /**
   * Flattens texture into strokes and keeps edges, as a loaded brush does: each sample leans
   * towards the calmest of the four squares that meet at it (Kuwahara's filter).
   */
  brush(box, size, strength) {
    const part = (valueAt) => new Grid(box).fill(valueAt);
    const tone = part((x, y) => Math.sqrt(this.at(x, y).reduce((sum, value) => sum + value)));
    const meanTone = tone.blurred(size);
    const meanSquare = part((x, y, i) => tone.values[i] ** 2).blurred(size);
    const means = this.channels.map((channel) => part((x, y) => channel.at(x, y)).blurred(size));
    this.glaze(box, (colour, x, y) => {
      const sum = [0, 0, 0];
      let total = 0;
      for (let corner = 0; corner < 4; corner++) {
        const i = tone.index(x + (corner & 1 ? size : -size), y + (corner & 2 ? size : -size));
        const weight = 1 / (Math.abs(meanSquare.values[i] - meanTone.values[i] ** 2) + 1e-5) ** 2;
        for (let axis = 0; axis < 3; axis++) sum[axis] += weight * means[axis].values[i];
        total += weight;
      }
      return colour.map((value, axis) => mix(value, sum[axis] / total, strength));
    });
  }

  /** The light that the brightest parts spill over their surroundings, channel by channel. */
  #bloom() {
    return this.channels.map((channel) => {
      const excess = new Grid(WHOLE, 1).fill((x, y) => clamp(channel.at(x, y) - 0.6, 0, 5));
      const [tight, wide] = [excess.blurred(5), excess.blurred(30)];
      const veil = new Grid(WHOLE, 1).fill((x, y) => clamp(channel.at(x, y) - 0.25)).blurred(75);
      return excess.fill(
        (x, y, i) => 0.22 * tight.values[i] + 0.22 * wide.values[i] + 0.06 * veil.values[i],
      );
    });
  }

  /** The plate: scaled down, with bloom, rolled-off highlights and a little grain. */
  develop() {
    const bloom = this.#bloom();
    const image = new ImageData(WIDTH, HEIGHT);
    image.data.fill(255);
    bloom[0].each((i, x, y) => {
      const grain = 3 * (hash(i) - 0.5);
      for (let axis = 0; axis < 3; axis++) {
        // Each sample is rolled off before they are averaged, or bright edges would come out jagged.
        let sum = 0;
        for (const [dx, dy] of TAPS)
          sum +=
            shoulder(this.channels[axis].at(x + dx, y + dy) + bloom[axis].values[i]) ** (1 / GAMMA);
        image.data[4 * i + axis] = (255 * sum) / TAPS.length + grain;
      }
    });
    const canvas = new OffscreenCanvas(WIDTH, HEIGHT);
    canvas.getContext("2d").putImageData(image, 0, 0);
    return canvas;
  }
}

/** Crisps a canvas by pushing each pixel away from its blurred surroundings. */
export function sharpened(canvas, amount) {
  const { width, height } = canvas;
  const context = canvas.getContext("2d");
  const image = context.getImageData(0, 0, width, height);
  for (let axis = 0; axis < 3; axis++) {
    const channel = new Grid([0, 0, width, height], 1).fill((x, y, i) => image.data[4 * i + axis]);
    const soft = channel.blurred(1).values;
    channel.values.forEach(
      (value, i) => (image.data[4 * i + axis] = value + amount * (value - soft[i])),
    );
  }
  context.putImageData(image, 0, 0);
  return canvas;
}

/** Leaves the lower values alone and bends the rest towards white. */
const shoulder = (light) =>
  light < 0.6 ? Math.max(0, light) : 1 - 0.4 * Math.exp((0.6 - light) / 0.4);
