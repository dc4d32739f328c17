// The sound module with the browser's real audio and the real cue files. Only its clock is the
// test's, so that a busy machine does not make a cue late.

import assert from "node:assert/strict";
import { test } from "node:test";
import { eventually } from "./harness.js";
import { ScriptedNative } from "./scripted-native.js";
import { open } from "./stage.js";

/** Runs in the page: notes each fetch, start and stop by the name of its cue. */
function overhearAudio() {
  window.heard = [];
  window.now = 0;
  performance.now = () => window.now;

  const cues = new WeakMap();
  const around = (owner, method, advice) => {
    const original = owner[method];
    owner[method] = function (...args) {
      return advice(this, args, original.apply(this, args));
    };
  };
  around(Response.prototype, "arrayBuffer", async (response, _, bytes) => {
    cues.set(await bytes, response.url.match(/(\w+)\.wav$/)[1]);
    return bytes;
  });
  around(AudioContext.prototype, "decodeAudioData", async (_, [bytes], clip) => {
    cues.set(await clip, cues.get(bytes));
    window.heard.push(`load ${cues.get(bytes)}`);
    return clip;
  });
  around(AudioContext.prototype, "suspend", (_, __, suspended) =>
    suspended.then(() => window.heard.push("suspend")),
  );
  around(AudioBufferSourceNode.prototype, "start", (source) => {
    // Looped, a cue is still sounding however long the test takes to interrupt it.
    source.loop = true;
    window.heard.push(`start ${cues.get(source.buffer)}`);
  });
  around(AudioBufferSourceNode.prototype, "stop", (source) => {
    window.heard.push(`stop ${cues.get(source.buffer)}`);
  });
}

async function listen(t, prepare) {
  const launcher = await open(t, new ScriptedNative(), {
    async prepare(page) {
      await page.addInitScript(overhearAudio);
      await prepare?.(page);
    },
  });
  const { page } = launcher;
  return {
    ...launcher,
    /** Waits for exactly these notes since the last time. */
    async hears(...notes) {
      await eventually(() => page.evaluate(() => window.heard), notes);
      await page.evaluate(() => window.heard.splice(0));
    },
    muteButton: () => page.$eval("#sound", (button) => [button.ariaPressed, button.title]),
  };
}

test("one cue sounds at a time, loaded once, until the page is hidden", async (t) => {
  const { page, hears } = await listen(t);
  await page.click("#primary");
  await hears("load press", "start press");
  // With reduced motion, "select" stands in for "open".
  await page.click("#channel");
  await hears("stop press", "load select", "start select");

  await page.evaluate(() => {
    document.getElementById("check-updates").click();
    document.getElementById("primary").click();
  });
  await hears("stop select", "start press");

  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await hears("stop press", "suspend");
});

test("a cue that fails or is late stays silent, and the next request plays", async (t) => {
  const { page, problems, settled, hears } = await listen(t);
  await page.route("**/press.wav", (route) => route.fulfill({ status: 404 }), { times: 1 });
  await page.click("#primary");
  await eventually(() => problems.length, 1);
  assert.match(problems.pop(), /404/);
  await settled();

  await page.evaluate(() => {
    document.getElementById("check-updates").click();
    window.now += 201;
  });
  await hears("load select");
  await page.click("#check-updates");
  await hears("start select");
  await page.click("#primary");
  await hears("stop select", "load press", "start press");
});

test("muting silences the page, and is remembered", async (t) => {
  const { page, hears, muteButton } = await listen(t);
  assert.deepEqual(await muteButton(), ["true", "Mute sound effects"]);
  await page.click("#primary");
  await hears("load press", "start press");
  await page.click("#sound");
  await hears("stop press");

  await page.reload();
  await page.click("#primary");
  assert.deepEqual(await muteButton(), ["false", "Enable sound effects"]);
  await page.click("#sound");
  await hears("load select", "start select");
  assert.equal(await page.evaluate(() => localStorage.getItem("waypost.soundMuted")), "false");
});

test("the mute button works without local storage", async (t) => {
  const { page, muteButton } = await listen(t, (page) =>
    page.addInitScript(() => {
      Storage.prototype.getItem = Storage.prototype.setItem = () => {
        throw new Error("Storage is off");
      };
    }),
  );
  await page.click("#sound");
  assert.deepEqual(await muteButton(), ["false", "Enable sound effects"]);
});
