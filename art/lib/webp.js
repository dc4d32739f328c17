import { execFileSync } from "node:child_process";

/**
 * Encodes a picture with `cwebp`. A lossy file gets an alpha chunk only if some pixel needs one.
 * @param {import("./studio.js").Picture} picture
 * @param {number | "lossless"} quality From 0 to 100 for a lossy file.
 * @returns {Buffer}
 */
export function encodeWebp(picture, quality) {
  const mode = quality === "lossless" ? ["-z", "9"] : ["-q", `${quality}`, "-m", "6", "-sharp_yuv"];
  return execFileSync("cwebp", ["-quiet", ...mode, "-o", "-", "--", "-"], {
    input: picture.png,
    maxBuffer: Infinity,
  });
}
