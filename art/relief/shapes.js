/**
 * A shape covers its area on a canvas whose colours are already set.
 * @typedef {(context: OffscreenCanvasRenderingContext2D) => void} Shape
 */

import { TAU } from "../lib/maths.js";

/** The inside of SVG path data. */
export const area = (data) => (context) => context.fill(new Path2D(data), "evenodd");

/** A stroke along SVG path data, dashed if `dashes` gives the lengths on and off. */
export const line =
  (data, width, dashes = []) =>
  (context) => {
    Object.assign(context, { lineWidth: width, lineCap: "round", lineJoin: "round" });
    context.setLineDash(dashes);
    context.stroke(new Path2D(data));
  };

/** Path data of a circle or an ellipse. */
export const circle = (x, y, across, down = across) =>
  `M${x - across} ${y}a${across} ${down} 0 1 0 ${2 * across} 0a${across} ${down} 0 1 0 ${-2 * across} 0Z`;

export const disc = (x, y, across, down = across) => area(circle(x, y, across, down));

export const ring = (x, y, inner, outer) => area(circle(x, y, inner) + circle(x, y, outer));

export const box =
  (x, y, width, height, cornerRadius = 0) =>
  (context) => {
    context.beginPath();
    context.roundRect(x, y, width, height, cornerRadius);
    context.fill();
  };

export const union =
  (...shapes) =>
  (context) =>
    shapes.forEach((shape) => shape(context));

/** The union of `count` shapes, each made from its number. */
export const several = (count, make) => union(...Array.from({ length: count }, (_, n) => make(n)));

/** Draws `second` onto `first` with a compositing operation, apart from whatever else is drawn. */
const combined = (operation) => (first, second) => (context) => {
  const { width, height } = context.canvas;
  const apart = new OffscreenCanvas(width, height).getContext("2d", { willReadFrequently: true });
  apart.setTransform(context.getTransform());
  first(apart);
  apart.globalCompositeOperation = operation;
  second(apart);
  context.save();
  context.resetTransform();
  context.drawImage(apart.canvas, 0, 0);
  context.restore();
};

export const without = combined("destination-out");

/** The second shape must be a single area, line or box. */
export const overlap = combined("destination-in");

/**
 * Where something goes: scaled, then turned clockwise by `turn` degrees, then moved.
 * @typedef {{x?: number, y?: number, turn?: number, scale?: number, scaleX?: number,
 *   scaleY?: number}} Placement
 * @param {Placement} placement
 */
export function toMatrix({ x = 0, y = 0, turn = 0, scale = 1, scaleX = scale, scaleY = scale }) {
  return new DOMMatrix().translate(x, y).rotate(turn).scale(scaleX, scaleY);
}

/** @param {Placement} placement */
export const placed = (placement, shape) => (context) => {
  context.save();
  context.setTransform(context.getTransform().multiply(toMatrix(placement)));
  shape(context);
  context.restore();
};

/** The shape and its mirror image across the line x = 0. */
export const mirrored = (shape) => union(shape, placed({ scaleX: -1 }, shape));

/** Copies of the shape spread evenly around the origin. */
export const around = (count, shape, firstTurn = 0) =>
  several(count, (n) => placed({ turn: firstTurn + (360 * n) / count }, shape));

/** A star about the origin with one point straight up. */
export function star(points, inner, outer) {
  const corners = Array.from({ length: 2 * points }, (_, n) => {
    const [angle, radius] = [(n * TAU) / (2 * points), n % 2 ? inner : outer];
    return `${radius * Math.sin(angle)} ${-radius * Math.cos(angle)}`;
  });
  return area(`M${corners.join("L")}Z`);
}

/** A stroke along SVG path data whose width passes evenly through `widths`. */
export function tapered(data, ...widths) {
  const path = document.createElementNS("http://www.w3.org/2000/svg", "path");
  path.setAttribute("d", data);
  const steps = 240;
  return several(steps, (n) => {
    const { x, y } = path.getPointAtLength((n / (steps - 1)) * path.getTotalLength());
    const along = (n / steps) * (widths.length - 1);
    const [from, to] = widths.slice(Math.floor(along));
    return disc(x, y, (from + (to - from) * (along % 1)) / 2);
  });
}
