// The real page in Chromium, which is WebView2's engine, joined to the real waypost.exe. Every
// request and message passes through the Windows host.

import assert from "node:assert/strict";
import { test } from "node:test";
import { launchChromium } from "../support/chromium.js";
import { onCleanUp, reserve } from "../support/fixtures.js";
import { startWaypost } from "../support/webview.js";

/** Runs in the page, and does what the runtime's `chrome.webview` does. */
function provideWebview() {
  window.chrome = { webview: Object.assign(new EventTarget(), { postMessage: window.postToHost }) };
}

const deliver = (json) =>
  window.chrome.webview.dispatchEvent(new MessageEvent("message", { data: JSON.parse(json) }));

async function showInChromium(t, view) {
  const browser = await launchChromium();
  onCleanUp(t, () => browser.close());
  const page = await browser.newPage({
    viewport: { width: 1000, height: 640 },
    reducedMotion: "reduce",
  });
  page.setDefaultTimeout(120_000);

  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (line) => line.type() === "error" && problems.push(line.text()));

  const [address] = await view.called("Navigate");
  await page.route("**", async (route) => {
    const response = await view.request(route.request().url());
    await (response ? route.fulfill(response) : route.abort());
  });
  const toPage = (json) => void page.evaluate(deliver, json).catch(() => {});
  view.on("PostWebMessageAsJson", toPage);
  await page.exposeFunction("postToHost", (text) => {
    // The one call that would leave this machine is answered here.
    const { id, cmd } = JSON.parse(text);
    if (cmd === "update_launcher") toPage(JSON.stringify({ id, ok: { state: "current" } }));
    else view.postMessage(address, text);
  });
  await page.addInitScript(provideWebview);
  await page.addInitScript(view.argumentsOf("AddScript")[0][0]);
  await page.goto(address);
  return { page, problems };
}

test("the page loads under its policy, and its buttons work the window", async (t) => {
  await reserve(t, "credentials");
  const { view } = await startWaypost(t);
  const { page, problems } = await showInChromium(t, view);

  await page.locator("#primary:enabled", { hasText: "Sign in" }).waitFor();
  await page.click("#minimize");
  await view.until(async () => (await view.mainWindow()).minimized);
  await view.clickTray("left");
  await view.until(async () => !(await view.mainWindow()).minimized);
  await page.click("#close");
  await view.until(async () => !(await view.mainWindow()).visible);
  assert.deepEqual(problems, []);

  await assert.rejects(
    page.addScriptTag({ content: "window.ran = true" }),
    /Content Security Policy/,
  );
});
