// What every illustration starts from. Each is drawn 100 units square about the origin and shown
// about 40 pixels wide, so it has one bold subject on a backdrop of its own colour.

import { seededRandom } from "../lib/random.js";
import { flat } from "../relief/forms.js";
import { flame, mist, mottled } from "../relief/materials.js";
import { box, disc, several } from "../relief/shapes.js";

export const redCloth = mottled("#d8241c", "#8c0e12", { bumps: 0.3 });
export const blueCloth = mottled("#2c62d8", "#14307e", { bumps: 0.3 });
export const darkness = mottled("#140e10", "#060406", { roughness: 1 });

/** For pieces that float well in front of the backdrop. */
export const RAISED = { lift: 2.8 };

/** For pieces that cast no shadow. */
export const FLUSH = { lift: 0 };

/** Hanging cloth: folds about `width` apart that fan out from the point (0, `top`). */
export const folds = (width, top) => (depth, x, y) =>
  0.13 * width * Math.sin((x / width) * (380 / (y - top)) + 0.6 * Math.sin(y / 11));

/** @param {import("../relief/relief.js").Relief} relief */
export function addBackdrop(relief, lightHex, darkHex) {
  const random = seededRandom(parseInt(lightHex.slice(1), 16));
  relief.add(box(-50, -50, 100, 100), mist(lightHex, darkHex), flat, FLUSH);
  const motes = several(22, () => disc(random(-48, 48), random(-48, 48), random(0.2, 0.7)));
  relief.add(motes, flame("#ffffff", lightHex, 0.9, 1.2), flat, FLUSH);
}
