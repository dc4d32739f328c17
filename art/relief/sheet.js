import { Relief, createContext } from "./relief.js";

/**
 * Lights a square relief 100 units wide with the origin in its middle.
 * @param {number} pixels
 * @param {(relief: Relief) => void} draw
 */
export function renderSquare(pixels, draw) {
  const relief = new Relief(pixels, pixels, { x: pixels / 2, y: pixels / 2, scale: pixels / 100 });
  draw(relief);
  return relief.render();
}

/**
 * Scales pictures into the cells of a grid, row by row. A gap in `cells` stays transparent.
 * @param {OffscreenCanvas[]} cells
 */
export function layOut(width, height, columns, cells) {
  const context = createContext(width, height);
  context.imageSmoothingQuality = "high";
  const edge = (count) => Math.round((count * width) / columns);
  cells.forEach((cell, n) => {
    const [column, row] = [n % columns, Math.floor(n / columns)];
    const [left, top] = [edge(column), edge(row)];
    context.drawImage(cell, left, top, edge(column + 1) - left, edge(row + 1) - top);
  });
  return context.canvas;
}
