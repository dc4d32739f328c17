// What the tests with a scripted native side share: one browser for each file, a launcher for each
// test, and a plain-text reading of what the player sees.

import assert from "node:assert/strict";
import { after, before } from "node:test";
import { launchChromium } from "../../../../tests/support/chromium.js";
import { openLauncher } from "./harness.js";
import { ScriptedNative } from "./scripted-native.js";

/** Stands in for the sound module, which has tests of its own. */
const CUE_RECORDER =
  "window.cues = []; export const createSound = () => (cue) => void window.cues.push(cue);";

let browser;
before(async () => (browser = await launchChromium()));
after(() => browser.close());

/**
 * Opens a launcher that closes with the test, and fails it over any problem left in `problems`.
 * Motion is reduced unless asked for, which spares the machine the landscape's frames.
 * @param {import("node:test").TestContext} t
 * @param {ScriptedNative | null} native
 * @param {object} [options] As for `openLauncher`.
 */
export async function open(t, native, options) {
  const launcher = await openLauncher(browser, native, { reducedMotion: "reduce", ...options });
  t.after(async () => {
    await launcher.close();
    assert.deepEqual(launcher.problems, []);
  });
  return launcher;
}

/**
 * Opens a launcher whose first refresh has landed, and whose cues are recorded rather than played.
 * @param {import("node:test").TestContext} t
 * @param {object} [answers] The script of the native side.
 * @param {object} [options] As for `openLauncher`.
 */
export async function stage(t, answers, { prepare, ...options } = {}) {
  const native = new ScriptedNative(answers);
  const launcher = await open(t, native, {
    ...options,
    async prepare(page) {
      await page.route("**/sound.effect.js", (route) =>
        route.fulfill({ contentType: "text/javascript", body: CUE_RECORDER }),
      );
      await prepare?.(page);
    },
  });
  const { page, settled } = launcher;
  const takeCues = () => page.evaluate(() => window.cues.splice(0));
  await settled();
  native.takeCalls();

  return {
    ...launcher,
    native,
    takeCues,

    /** Moves to a new script through a refresh, and forgets the calls and cues so far. */
    async reset(next) {
      native.script(next);
      native.emit("game-running", false);
      native.emit("updates-due");
      await settled();
      native.takeCalls();
      await takeCues();
    },

    /** Each of these acts, then waits until only the named commands are unanswered. */
    async click(selector, ...unanswered) {
      // Forced: a click on a disabled or covered control is to do what it would for a player.
      await page.click(selector, { force: true });
      await settled(...unanswered);
    },
    async press(key, ...unanswered) {
      await page.keyboard.press(key);
      await settled(...unanswered);
    },
    async emit(name, payload, ...unanswered) {
      native.emit(name, payload);
      await settled(...unanswered);
    },
    async focusWindow(...unanswered) {
      await page.evaluate(() => window.dispatchEvent(new Event("focus")));
      await settled(...unanswered);
    },

    /** Checks the named parts of `readScreen`. */
    async sees(expected, message) {
      const screen = await page.evaluate(readScreen);
      const actual = Object.fromEntries(Object.keys(expected).map((key) => [key, screen[key]]));
      assert.deepEqual({ message, ...actual }, { message, ...expected });
    },
  };
}

/** Runs in the page. A disabled control's text is in brackets, and the selected channel starred. */
function readScreen() {
  const one = (selector) => document.querySelector(selector);
  const all = (selector) => [...document.querySelectorAll(selector)];
  const text = (selector) => one(selector).textContent;
  const shown = (selector) => !one(selector).closest("[hidden]");
  const control = (button, label) => (button.disabled ? `(${label})` : label);
  const star = (option) => (option.ariaPressed === "true" ? "*" : "");
  const focused = document.activeElement;
  return {
    primary: control(one("#primary"), text("#primary")),
    primaryClass: one("#primary").className,
    scene: one(".window").dataset.time,
    status: text("#status"),
    detail: text("#detail"),
    error: shown("#error") ? text("#error") : null,
    tab: control(one("#update-action"), text("#update-label")),
    tone: one("#update-tab").dataset.tone,
    tooltip: one("#update-action").title,
    tabName: one("#update-action").ariaLabel,
    meter: one("#update-tab.installing") && [
      one("#progress").hasAttribute("value"),
      text("#percent"),
      text("#transfer"),
    ],
    account: shown("#account-card") && !shown("#sign-in") ? text("#account-name") : null,
    folder: control(one("#choose-wow"), text("#wow-path")),
    folderValid: one("#choose-wow").dataset.valid,
    channel: control(one("#channel"), text("#channel-name")),
    popup: shown("#desktop-options") && one("#channel").ariaExpanded === "true",
    options: all("#channels button:not([hidden])").map((option) =>
      control(option, option.textContent + star(option)),
    ),
    desktop: one("#desktop-version").ariaLabel,
    groups: all(".group").map((group) => control(group, `${group.classList[1]}: ${group.title}`)),
    subtitles: all(".group small").map((small) => small.textContent),
    drawer: one("#info").inert ? null : one("#info").ariaLabel,
    items: all("#components li").map((item) =>
      [...item.querySelectorAll("span, small")].map((part) => part.textContent).join(", "),
    ),
    revision: text("#revision"),
    focus: focused.id || focused.ariaLabel || focused.value || null,
  };
}
