// Runs the real Linux `waypost` under a real window manager, with a real pointer.

import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { once } from "node:events";
import fs from "node:fs";
import path from "node:path";
import { createInterface } from "node:readline";
import { promisify } from "node:util";
import { onCleanUp, temporaryFolder, waitUntil, writeTree } from "./fixtures.js";
import { programFile, spawnOnTarget } from "./target.js";

/** Gives what it printed, which is nothing where it found nothing. */
export const xdotool = (...args) =>
  promisify(execFile)("xdotool", args.map(String)).then(
    ({ stdout }) => stdout.trim(),
    (error) => (error.code === 1 ? "" : Promise.reject(error)),
  );

/** The id of a visible window whose title matches, or "". */
export const findWindow = (title) =>
  xdotool("search", "--onlyvisible", "--limit", 1, "--name", title);

/** @returns {Promise<{x: number, y: number, width: number, height: number}>} */
export async function geometryOf(window) {
  const text = await xdotool("getwindowgeometry", "--shell", window);
  const fields = [...text.matchAll(/^(X|Y|WIDTH|HEIGHT)=(.*)$/gm)];
  return Object.fromEntries(fields.map(([, name, value]) => [name.toLowerCase(), Number(value)]));
}

const hasEnded = (child) => child.exitCode !== null || child.signalCode !== null;

/** Also waits for the helper processes that share its output, since they write to its folders. */
export function stopAtCleanUp(t, child) {
  const closed = once(child, "close");
  onCleanUp(t, () => (child.kill(), closed));
  return closed;
}

/**
 * @param {import("node:test").TestContext} t
 * @param {{tray: boolean}} options Whether the desktop has a notification area.
 */
export async function startWindowManager(t, { tray }) {
  const folder = temporaryFolder(t);
  writeTree(folder, {
    settings: `<JWM>
      <StartupCommand>touch ${folder}/ready</StartupCommand>
      <FocusModel>click</FocusModel>
      ${tray ? `<Tray x="0" y="0" height="32" autohide="off"><Dock/></Tray>` : ""}
    </JWM>`,
  });
  stopAtCleanUp(t, spawn("jwm", ["-f", path.join(folder, "settings")], { stdio: "ignore" }));
  await waitUntil(() => fs.existsSync(path.join(folder, "ready")));
}

/** The variables of a user whose browser only writes down the address it is given. */
function newUser(home, motion) {
  writeTree(home, {
    browser: `echo "$1" >${home}/opening && mv ${home}/opening ${home}/opened`,
    "data/applications/browser.desktop": `[Desktop Entry]\nType=Application\nName=Browser\nExec=sh ${home}/browser %u`,
    "config/gtk-3.0/settings.ini": `[Settings]\ngtk-enable-animations=${motion}`,
    "config/mimeapps.list": "[Default Applications]\nx-scheme-handler/https=browser.desktop",
  });
  return {
    XDG_DATA_HOME: path.join(home, "data"),
    XDG_CONFIG_HOME: path.join(home, "config"),
    XDG_CACHE_HOME: path.join(home, "cache"),
  };
}

/**
 * @param {import("node:test").TestContext} t
 * @param {object} [options]
 * @param {string[]} [options.args]
 * @param {Record<string, string>} [options.env]
 * @param {{root: string}} [options.game] Written into the settings beforehand.
 * @param {string} [options.home] For the user's folders. A new one by default.
 * @param {boolean} [options.motion] Without a graphics card it takes most of the machine.
 */
export function startWaypost(t, options = {}) {
  const { args = [], env, game, home = temporaryFolder(t), motion = false } = options;
  const settings = JSON.stringify({ wowRoot: game?.root, channel: "stable" });
  writeTree(home, { "data/example.quillmere.waypost/settings.json": settings });
  const program = programFile("waypost");
  const child = spawnOnTarget(program, args, {
    env: {
      ...newUser(home, motion),
      GTK_MODULES: path.join(program, "../../tests/page-probe.so"),
      ...env,
    },
    cwd: home,
    stdio: ["ignore", "ignore", "pipe", "pipe"],
  });
  stopAtCleanUp(t, child);
  const probe = child.stdio[3].on("error", () => {}); // Its end is reported by `evaluate`.
  const answers = createInterface(probe)[Symbol.asyncIterator]();

  async function ask(line) {
    probe.write(`${line}\n`);
    const { value, done } = await answers.next();
    assert.ok(!done, `The launcher ended.\n${waypost.stderr}`);
    return value;
  }

  const waypost = {
    process: child,
    stderr: "",

    /** Waits for it to end. */
    async exitCode() {
      await waitUntil(() => hasEnded(child));
      return child.exitCode ?? child.signalCode;
    },

    /** Runs a function in the page. Gives undefined if the document went away meanwhile. */
    async evaluate(action, ...values) {
      const body = `try { return { value: await (${action})(...${JSON.stringify(values)}) }; }
        catch (error) { return { error: String(error) }; }`;
      const { value, error } = JSON.parse((await ask(encodeURIComponent(body))) || "{}");
      if (error) throw new Error(error);
      return value;
    },

    /** What the program itself has allocated and not yet freed. */
    heapBytes: async () => Number(await ask("")),

    call: (command) => waypost.evaluate((command) => __shell__.commands.call(command), command),

    /** Waits until the big button offers an action. */
    offers: (label) =>
      waitUntil(() =>
        waypost.evaluate(
          (label) =>
            document.querySelector("#primary:enabled")?.textContent === label &&
            document.querySelector("#loading").hidden,
          label,
        ),
      ),

    window: () => findWindow("^Marrowby.*Waypost$"),

    /** Waits until the page's transitions have ended, and their last state has been drawn. */
    atRest: () =>
      waitUntil(() =>
        waypost.evaluate(async () => {
          const isPassing = ({ playState, effect }) =>
            playState === "running" && effect.getComputedTiming().endTime < Infinity;
          if (document.getAnimations().some(isPassing)) return false;
          await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));
          return true;
        }),
      ),

    /** Moves the pointer to the middle of an element. */
    async pointAt(selector) {
      const middle = await waypost.evaluate((selector) => {
        const { x, y, width, height } = document.querySelector(selector).getBoundingClientRect();
        return [x + width / 2, y + height / 2].map(Math.round);
      }, selector);
      await xdotool("mousemove", "--window", await waitUntil(waypost.window), ...middle);
    },

    async click(selector) {
      await waypost.atRest();
      await waypost.pointAt(selector);
      await xdotool("click", 1);
    },

    /** The address that the system's browser was given since the last call, if any. */
    takeOpened() {
      const file = path.join(home, "opened");
      if (!fs.existsSync(file)) return undefined;
      const address = fs.readFileSync(file, "utf8").trim();
      fs.rmSync(file);
      return address;
    },

    /** Waits for the next such address. */
    opened: () => waitUntil(waypost.takeOpened),
  };
  child.stderr.setEncoding("utf8").on("data", (text) => (waypost.stderr += text));
  return waypost;
}
