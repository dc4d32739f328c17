// Opens the real page with the landscape as its only script, so that the caller picks the scene.

import { openLauncher } from "./harness.js";

const CONTROLLER = `
  import { startLandscape } from "./landscape.effect.js";
  window.setScene = startLandscape();
`;

/**
 * Returns once every plate has loaded or failed. The page then has `window.setScene(name)`.
 * @param {import("playwright-core").Browser} browser
 * @param {Parameters<typeof openLauncher>[2]} [options]
 */
export async function openLandscape(browser, { prepare, ...options } = {}) {
  const launcher = await openLauncher(browser, null, {
    ...options,
    waitForOverlay: false,
    async prepare(page) {
      await page.route("**/launcher.effect.js", (route) =>
        route.fulfill({ contentType: "text/javascript", body: CONTROLLER }),
      );
      await prepare?.(page);
    },
  });
  await launcher.page.waitForLoadState("load");
  await launcher.page.evaluate(() => document.getElementById("loading").remove());
  return launcher;
}
