// Puts the real page in front of any native side: served on loopback under the launcher's content
// security policy, in a Chromium page of the window's size.
//
//   const launcher = await openLauncher(browser, native);
//   await launcher.page.click("#primary");
//   await launcher.settled();
//   await launcher.close();

import assert from "node:assert/strict";
import { once } from "node:events";
import { readFile } from "node:fs/promises";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import path from "node:path";
import { setImmediate } from "node:timers/promises";
import { isDeepStrictEqual } from "node:util";
import { fileURLToPath } from "node:url";

export const PUBLIC_FOLDER = fileURLToPath(new URL("../public", import.meta.url));
export const AVATAR_ORIGIN = "https://cdn.discordapp.com";

/** A test of the real window sees to it that this is the policy that the program sends. */
export const POLICY = [
  "default-src 'self'",
  `img-src 'self' data: ${AVATAR_ORIGIN}`,
  "font-src 'self'",
  "style-src 'self'",
  "script-src 'self'",
  "connect-src 'self' ipc: http://ipc.localhost",
].join("; ");

const CONTENT_TYPES = {
  ".html": "text/html",
  ".css": "text/css",
  ".js": "text/javascript",
  ".webp": "image/webp",
  ".woff2": "application/font-woff",
  ".wav": "audio/x-wav",
};

const PATIENCE_MS = 60_000;

/**
 * What stands behind the page.
 * @typedef {object} NativeSide
 * @property {(name: string, args?: object) => Promise<unknown>} call Runs a command. It rejects
 *   with the sentence for the player, as a string.
 * @property {(listener: (name: string, payload: unknown) => void) => void} onEvent Registers the
 *   function that is to be told every event.
 */

/**
 * Opens the page, and returns once its loading overlay has let go of the controls.
 * @param {import("playwright-core").Browser} browser
 * @param {NativeSide | null} native Null opens the page without its global object.
 * @param {object} [options] Those not named here go to the browser context, as `reducedMotion`.
 * @param {(page: import("playwright-core").Page) => Promise<unknown>} [options.prepare] Runs before
 *   the page loads, to add routes or scripts.
 * @param {boolean} [options.waitForOverlay]
 */
export async function openLauncher(browser, native, options = {}) {
  const { prepare, waitForOverlay = true, ...contextOptions } = options;
  const server = await servePage();
  const context = await browser.newContext({
    viewport: { width: 1000, height: 640 },
    ...contextOptions,
  });
  context.setDefaultTimeout(PATIENCE_MS);
  const page = await context.newPage();
  // No test reaches the real avatar host. A route added later takes precedence.
  await page.route(`${AVATAR_ORIGIN}/**`, (route) =>
    route.fulfill({ path: path.join(PUBLIC_FOLDER, "assets/waypost.webp") }),
  );

  const launcher = {
    page,
    /** Console errors, uncaught exceptions and policy violations, as texts. */
    problems: await collectProblems(page),
    ...(native && (await connect(page, native))),
    async close() {
      await context.close();
      server.close();
    },
  };
  try {
    await prepare?.(page);
    await page.goto(`${server.origin}/index.html`, { waitUntil: "domcontentloaded" });
    if (waitForOverlay) await page.waitForSelector("#loading.done", { state: "attached" });
  } catch (error) {
    await launcher.close();
    throw new Error(`The page did not start: ${launcher.problems.join("; ")}`, { cause: error });
  }
  return launcher;
}

/** Serves the page's folder, and the fonts that the build puts beside its pictures. */
export async function servePage() {
  const server = createServer(async (request, response) => {
    const { pathname } = new URL(request.url, "http://localhost");
    // The browser asks for this by itself; a web view does not.
    if (pathname === "/favicon.ico") return response.writeHead(204).end();
    try {
      const body = await readFile(assetFile(pathname));
      const type = CONTENT_TYPES[path.extname(pathname)];
      response
        .writeHead(200, { "Content-Type": type, "Content-Security-Policy": POLICY })
        .end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await once(server.listen(0, "127.0.0.1"), "listening");
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => server.close().closeAllConnections(),
  };
}

/**
 * Asks until `read` gives `expected`, and fails with the last answer when patience runs out.
 * @param {() => unknown} read
 * @param {unknown} expected
 */
export async function eventually(read, expected) {
  const deadline = Date.now() + PATIENCE_MS;
  let actual = await read();
  while (!isDeepStrictEqual(actual, expected) && Date.now() < deadline) {
    await setImmediate();
    actual = await read();
  }
  assert.deepEqual(actual, expected);
}

function assetFile(pathname) {
  const [, font, family] = pathname.match(/^\/assets\/((\w+)-[\w-]+\.woff2)$/) ?? [];
  if (!font) return path.join(PUBLIC_FOLDER, pathname);
  return createRequire(import.meta.url).resolve(`@fontsource/${family}/files/${font}`);
}

async function collectProblems(page) {
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(message.text());
  });
  await page.addInitScript(() => {
    document.addEventListener("securitypolicyviolation", (event) => {
      console.error(`Policy violation: ${event.effectiveDirective} ${event.blockedURI}`);
    });
  });
  return problems;
}

/** Gives the page its global object. Events and answers arrive in the order they were sent. */
async function connect(page, native) {
  const windowRequests = [];
  let eventsDelivered = Promise.resolve();

  native.onEvent((name, payload) => {
    eventsDelivered = eventsDelivered
      .then(() => page.evaluate((event) => window.__bridge__.emit(event), { event: name, payload }))
      // As in the real window, an event is lost when there is no page to hear it.
      .catch(() => {});
  });
  await page.exposeFunction("__callNative__", async (name, args) => {
    const answer = await native.call(name, args).then(
      (ok) => ({ ok }),
      (error) => ({ error }),
    );
    await eventsDelivered;
    return answer;
  });
  await page.exposeFunction("__requestWindow__", (request) => void windowRequests.push(request));
  await page.addInitScript(defineShell);

  return {
    /** "minimize" and "close", as the page asked for them. */
    windowRequests,
    /**
     * Waits until the page has heard every event and acted on every answer.
     * @param {...string} unanswered The commands that it is expected to be still waiting for.
     */
    async settled(...unanswered) {
      await eventsDelivered;
      await eventually(() => page.evaluate(() => window.__bridge__.unanswered), unanswered);
    },
  };
}

/** Runs in the page, before its own scripts. */
function defineShell() {
  const events = new EventTarget();
  const unanswered = [];
  window.__bridge__ = {
    unanswered,
    emit: (detail) => events.dispatchEvent(new CustomEvent(detail.event, { detail })),
  };
  window.__shell__ = {
    commands: {
      async call(name, args) {
        unanswered.push(name);
        const answer = await window.__callNative__(name, args);
        unanswered.splice(unanswered.indexOf(name), 1);
        if ("error" in answer) throw answer.error;
        return answer.ok;
      },
    },
    events: {
      async listen(name, handler) {
        events.addEventListener(name, ({ detail }) => handler(detail));
      },
    },
    window: {
      minimize: () => window.__requestWindow__("minimize"),
      close: () => window.__requestWindow__("close"),
    },
  };
}
