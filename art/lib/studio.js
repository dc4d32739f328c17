// Runs painters in Chromium, whose canvas, fonts and WebGL they draw with.

import { fileURLToPath } from "node:url";
import { launchChromium } from "../../tests/support/chromium.js";

const ROOT = new URL("../../", import.meta.url);

/** The page sees the repository under this origin; no request leaves the browser. */
const ORIGIN = "https://studio.invalid/";

/** Everything is drawn in software, so that the result does not depend on a graphics card. */
const SOFTWARE_RENDERING = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];

/**
 * @typedef {object} Picture
 * @property {number} width
 * @property {number} height
 * @property {Buffer} png
 * @property {Buffer} rgba Four bytes a pixel, rows from the top, not premultiplied.
 */

export class Studio {
  /** @type {Promise<import("playwright-core").Browser> | undefined} */
  #browser;

  /**
   * Calls a painter in a fresh page. A painter is an exported function that takes JSON values and
   * returns (a promise of) a 2D canvas. It can import or fetch any file of the repository.
   * @param {URL} module The painter's file.
   * @param {string} painter The name under which it is exported.
   * @param {...unknown} args
   * @returns {Promise<Picture>}
   */
  async paint(module, painter, ...args) {
    this.#browser ??= launchChromium({ args: SOFTWARE_RENDERING });
    const page = await (await this.#browser).newPage();
    try {
      page.on("console", (message) => console.error(message.text()));
      await page.route(`${ORIGIN}**`, serveRepository);
      await page.goto(ORIGIN);
      const address = module.href.replace(ROOT.href, ORIGIN);
      const { png, rgba, ...size } = await page.evaluate(runPainter, { address, painter, args });
      return { ...size, png: Buffer.from(png, "base64"), rgba: Buffer.from(rgba, "base64") };
    } finally {
      await page.close();
    }
  }

  async close() {
    await (await this.#browser)?.close();
  }
}

/** @param {import("playwright-core").Route} route */
function serveRepository(route) {
  const file = route.request().url().slice(ORIGIN.length);
  if (file === "") return route.fulfill({ contentType: "text/html", body: "<!doctype html>" });
  return route
    .fulfill({ path: fileURLToPath(new URL(file, ROOT)) })
    .catch(() => route.fulfill({ status: 404 }));
}

/**
 * Runs inside the page.
 * @param {{address: string, painter: string, args: unknown[]}} call
 */
async function runPainter({ address, painter, args }) {
  const painted = await (await import(address))[painter](...args);
  const { width, height } = painted;
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext("2d", { willReadFrequently: true });
  context.drawImage(painted, 0, 0);
  const toBase64 = (blob) =>
    new Promise((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(String(reader.result).split(",")[1]);
      reader.readAsDataURL(blob);
    });
  return {
    width,
    height,
    png: await toBase64(await canvas.convertToBlob()),
    rgba: await toBase64(new Blob([context.getImageData(0, 0, width, height).data])),
  };
}
