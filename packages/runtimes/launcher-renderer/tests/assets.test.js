// The committed pictures and sounds are what the style sheets and the sound player expect.

import assert from "node:assert/strict";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { test } from "node:test";
import { PUBLIC_FOLDER } from "./harness.js";

const BUDGET_BYTES = 5_500_000;

const PICTURES = {
  button: "2172x724 lossy with alpha",
  chrome: "1254x1254 lossy with alpha",
  components: "1254x1254 lossy",
  dawn: "1774x887 lossy",
  "hearth-tabs": "720x90 lossless",
  leather: "1254x1254 lossy",
  night: "1774x887 lossy",
  starwell: "1024x1024 lossy with alpha",
  sunset: "1774x887 lossy",
  valley: "1254x1254 lossy",
  walnut: "2172x724 lossy",
  waypost: "256x256 lossy with alpha",
  wordmark: "1774x887 lossy with alpha",
};

/** Peaks are in dBFS. */
const SOUNDS = {
  open: { seconds: "0.455", peak: "-17.3" },
  close: { seconds: "0.405", peak: "-13.2" },
  select: { seconds: "0.155", peak: "-11.6" },
  press: { seconds: "0.620", peak: "-10.0" },
  ready: { seconds: "0.530", peak: "-9.3" },
};

const FONTS = [
  "@fontsource/cinzel/files/cinzel-latin-900-normal.woff2",
  "@fontsource/marcellus/files/marcellus-latin-400-normal.woff2",
];

/** Reads a RIFF file, which must be of the given form and as long as it says. */
function readRiff(file, form) {
  const bytes = readFileSync(path.join(PUBLIC_FOLDER, file));
  assert.equal(bytes.toString("latin1", 0, 4) + bytes.toString("latin1", 8, 12), `RIFF${form}`);
  assert.equal(bytes.readUInt32LE(4), bytes.length - 8);
  return bytes;
}

/** Each kind of WebP file states its size differently in its first chunk. */
function describeWebp(bytes) {
  switch (bytes.toString("latin1", 12, 16)) {
    case "VP8 ":
      return `${bytes.readUInt16LE(26) & 0x3fff}x${bytes.readUInt16LE(28) & 0x3fff} lossy`;
    case "VP8L": {
      const bits = bytes.readUInt32LE(21);
      return `${(bits & 0x3fff) + 1}x${((bits >> 14) & 0x3fff) + 1} lossless`;
    }
    default: {
      const kind = bytes.toString("latin1", 30, 34) === "ALPH" ? "lossy with alpha" : "extended";
      return `${bytes.readUIntLE(24, 3) + 1}x${bytes.readUIntLE(27, 3) + 1} ${kind}`;
    }
  }
}

for (const [name, expected] of Object.entries(PICTURES)) {
  test(`${name}.webp is ${expected}`, () => {
    assert.equal(describeWebp(readRiff(`assets/${name}.webp`, "WEBP")), expected);
  });
}

for (const [name, expected] of Object.entries(SOUNDS)) {
  test(`${name}.wav has its length and peak, and no click at either end`, () => {
    const bytes = readRiff(`sounds/${name}.wav`, "WAVE");
    const [format, channels, bits] = [20, 22, 34].map((at) => bytes.readUInt16LE(at));
    assert.deepEqual([format, channels, bits, bytes.readUInt32LE(24)], [1, 1, 16, 44100]);
    assert.equal(bytes.toString("latin1", 36, 40), "data");

    const levels = Array.from({ length: bytes.readUInt32LE(40) / 2 }, (_, n) =>
      Math.abs(bytes.readInt16LE(44 + 2 * n) / 32768),
    );
    const seconds = (levels.length / 44100).toFixed(3);
    const peak = (20 * Math.log10(Math.max(...levels))).toFixed(1);
    assert.deepEqual({ seconds, peak }, expected);
    assert.ok(Math.max(...levels.slice(0, 4), ...levels.slice(-4)) < 0.001);
  });
}

test("the page with its fonts stays within its share of the executable", () => {
  const files = [
    ...readdirSync(PUBLIC_FOLDER, { recursive: true }).map((file) =>
      path.join(PUBLIC_FOLDER, file),
    ),
    ...FONTS.map((font) => createRequire(import.meta.url).resolve(font)),
  ];
  const total = files.reduce((bytes, file) => bytes + statSync(file).size, 0);
  assert.ok(total < BUDGET_BYTES, `${total} bytes`);
});
