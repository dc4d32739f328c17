// Numbered screenshots. A window's pixels reach the screen some time after its program has moved
// on, so the camera waits until there is something to see and it has stopped changing.

import { execFile } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { promisify } from "node:util";
import { waitUntil } from "../../tests/support/fixtures.js";
import { geometryOf, xdotool } from "../../tests/support/linux-desktop.js";

/** A blank window has a handful. One line of smoothed text brings many more. */
const FEWEST_COLOURS = 32;

const scrot = (...args) => promisify(execFile)("scrot", ["--overwrite", ...args]);

async function only(window) {
  const { x, y, width, height } = await geometryOf(window);
  return ["--autoselect", [x, y, width, height].join()];
}

function countColours(pixmap) {
  const colours = new Set();
  for (let at = pixmap.length - 3; at >= 0; at -= 3) colours.add(pixmap.readUIntBE(at, 3));
  return colours.size;
}

/** @param {string} folder It is emptied first. */
export function createCamera(waypost, folder) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  let count = 0;

  async function snap(name, ...area) {
    const file = `${String(++count).padStart(2, "0")}-${name}.png`;
    await scrot(...area, path.join(folder, file));
    console.log(`  ${file}`);
  }

  async function focusOn(window) {
    const file = path.join(folder, "viewfinder.ppm");
    let seen = Buffer.of();
    await waitUntil(async () => {
      const before = seen;
      await scrot(...(await only(window)), file);
      seen = fs.readFileSync(file);
      fs.rmSync(file);
      return seen.equals(before) && countColours(seen) >= FEWEST_COLOURS;
    });
  }

  return {
    /** The whole screen, as it is. */
    snap,
    /** The whole screen, once `window` has been drawn. */
    async desktop(name, window) {
      await focusOn(window);
      await snap(name);
    },
    async launcher(name) {
      const window = await waitUntil(waypost.window);
      await xdotool("mousemove", 0, 0); // Or a tooltip comes up.
      await waypost.atRest();
      await focusOn(window);
      await snap(name, ...(await only(window)));
    },
  };
}
