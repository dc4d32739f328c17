// The script time of one frame of the landscape, against the time that a 60 Hz display allows.

import { openLandscape } from "../packages/runtimes/launcher-renderer/tests/landscape-alone.js";
import { launchChromium } from "../tests/support/chromium.js";
import { report } from "./lib/measure.js";

const FRAME_MILLISECONDS = 1000 / 60;
const LIMIT = 0.25;
const FRAMES = 180;

/** Runs in the page: the time of the animation's callback in each of the next frames. */
function timeFrames(frames) {
  const request = window.requestAnimationFrame;
  const times = [];
  return new Promise((resolve) => {
    window.requestAnimationFrame = (callback) =>
      request((timestamp) => {
        const start = performance.now();
        callback(timestamp);
        times.push(performance.now() - start);
        if (times.length !== frames) return;
        window.requestAnimationFrame = request;
        resolve(times);
      });
  });
}

const browser = await launchChromium();
try {
  const { page, close } = await openLandscape(browser);
  for (const scene of ["dawn", "sunset", "night"]) {
    await page.evaluate((name) => window.setScene(name), scene);
    const times = await page.evaluate(timeFrames, FRAMES);
    const mean = times.reduce((sum, time) => sum + time) / FRAMES;
    report(`scene frame, ${scene}, as a share of 16.7 ms`, mean / FRAME_MILLISECONDS, LIMIT);
  }
  await close();
} finally {
  await browser.close();
}
