// The woods and hides that line the window's rails.

import { inkChart } from "../illustrations/chart.js";
import { seededRandom } from "../lib/random.js";
import { dome, flat, rounded } from "../relief/forms.js";
import { flame, iron, leather, parchment, wood } from "../relief/materials.js";
import { addGlint, addRivet } from "../relief/ornaments.js";
import { Relief } from "../relief/relief.js";
import { box, disc, line, placed, several, star } from "../relief/shapes.js";
import { layOut, renderSquare } from "../relief/sheet.js";

/** Larger than any picture, for a material that has no edge. */
const EVERYWHERE = box(-1000, -1000, 2000, 2000);

export function paintWalnut() {
  const relief = new Relief(2172, 724, { scale: 7.24 });
  relief.add(EVERYWHERE, wood("#bc9670", "#3c2416", 1.25, 83), flat, { lift: 0 });
  return relief.render();
}

/** @param {Relief} relief */
function drawNightSky(relief) {
  const random = seededRandom(3);
  const anywhere = () => [random(-50, 50), random(-50, 50)];
  relief.add(EVERYWHERE, leather("#27407e", "#0a1230", 0.7), flat, { lift: 0 });
  const stars = several(140, () => disc(...anywhere(), random(0.08, 0.3)));
  relief.add(stars, flame("#ffffff", "#a8c8ff", 0.2, 1.5), flat, { lift: 0 });
  for (let n = 0; n < 7; n++) addGlint(relief, ...anywhere(), random(1, 2.4));
}

/** @param {Relief} relief */
function drawMap(relief) {
  relief.add(EVERYWHERE, parchment, flat, { lift: 0 });
  inkChart(relief, EVERYWHERE);
}

/** The drawer is lined with a strip from the middle of the third plank. */
function drawPlanks(/** @type {Relief} */ relief) {
  relief.add(EVERYWHERE, iron, flat, { lift: 0 });
  for (let n = 0; n < 5; n++) {
    const top = 20 * n - 50;
    const timber = wood("#a89482", "#40342c", 0.5, 90 + 10 * n);
    relief.add(box(-60, top + 0.2, 120, 19.6), timber, rounded(0.7), { lift: 0.4 });
    for (const x of [-47, 47]) for (const y of [4, 16]) addRivet(relief, x, top + y, 0.9, iron);
  }
}

/** The base bar shows a strip across the middle, without the stitched border. */
function drawTooledLeather(/** @type {Relief} */ relief) {
  relief.add(EVERYWHERE, leather("#f0684a", "#4c100c", 0.62), flat, { lift: 0 });
  const diagonal = (n) => `M${9 * n - 140} -50l100 100M${140 - 9 * n} -50l-100 100`;
  relief.engrave(
    several(21, (n) => line(diagonal(n), 0.3)),
    0.2,
    0.6,
  );
  const stamp = (n) =>
    placed({ x: 9 * (n % 11) - 45, y: 9 * Math.floor(n / 11) - 45 }, star(4, 0.4, 1.3));
  relief.engrave(several(121, stamp), 0.2, 0.55);
  relief.add(line("M-47-47H47V47H-47Z", 0.45, [1.2, 1]), parchment, dome(), { lift: 0.2 });
}

export function paintLeather() {
  const cells = [drawNightSky, drawMap, drawPlanks, drawTooledLeather].map((draw) =>
    renderSquare(627, draw),
  );
  const sheet = layOut(1254, 1254, 2, cells);

  // The seals' glyphs take their grain from the sheet's middle, where four unlike textures meet.
  // A patch of neutral hide there keeps them from showing four quarters.
  const patch = renderSquare(256, (relief) =>
    relief.add(EVERYWHERE, leather("#b4b4b4", "#5c5c5c", 9), flat, { lift: 0 }),
  );
  sheet.getContext("2d").drawImage(patch, 499, 499);
  return sheet;
}
