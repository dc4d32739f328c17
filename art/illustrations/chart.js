import { area, disc, line, overlap, placed, union } from "../relief/shapes.js";

const INK = "#4a2a14";

const PEAKS = [
  [-6, -20, 1],
  [6, -25, 1.3],
  [18, -19, 0.9],
];

const TREES = [
  [10, 24],
  [17, 28],
  [23, 21],
  [30, 27],
  [3, 30],
];

/**
 * Inks a coast, mountains, a forest and a route onto a sheet up to 100 units wide.
 * @param {import("../relief/relief.js").Relief} relief
 * @param {import("../relief/shapes.js").Shape} sheet
 */
export function inkChart(relief, sheet) {
  const coast = "M-14-50C-24-38-12-30-22-22S-20-8-28-4S-26 8-34 14S-28 30-37 36S-34 46-40 50";
  relief.stain(overlap(area(`${coast}H-50V-50Z`), sheet), "#3f8c9c", { opacity: 0.9 });
  relief.stain(disc(18, 24, 20, 11), "#6c8c34", { opacity: 0.75, feather: 3 });
  relief.stain(overlap(line(coast, 1.1), sheet), INK);
  for (const [x, y, scale] of PEAKS) {
    const peak = union(line("M-7 6L0-6L7 6", 1.1), area("M0-6L7 6H2L-.5 1L1-1Z"));
    relief.stain(placed({ x, y, scale }, peak), INK);
  }
  for (const [x, y] of TREES) {
    relief.stain(placed({ x, y }, area("M0-6L3.6 2H.7V4H-.7V2H-3.6Z")), "#24481c");
  }
  relief.stain(line("M-22 22C-4 24-18 0-2 2S14 12 23 2", 2.6, [2.6, 4.6]), "#b8160c");
  relief.stain(disc(-22, 22, 3.4), "#b8160c");
}
