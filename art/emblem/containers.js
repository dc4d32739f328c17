// The icon files of Windows and macOS, each holding one picture in several sizes.

/** @typedef {import("../lib/studio.js").Picture} Picture */

/** A bitmap header, the pixels as BGRA from the bottom row up, and an empty one-bit mask. */
function toBitmap({ width, height, rgba }) {
  const headerSize = 40;
  const maskSize = Math.ceil(width / 32) * 4 * height;
  const bitmap = Buffer.alloc(headerSize + rgba.length + maskSize);
  bitmap.writeUInt32LE(headerSize, 0);
  bitmap.writeInt32LE(width, 4);
  bitmap.writeInt32LE(2 * height, 8); // The pixels and the mask count together.
  bitmap.writeUInt16LE(1, 12);
  bitmap.writeUInt16LE(32, 14);
  for (let pixel = 0; pixel < width * height; pixel++) {
    const [red, green, blue, alpha] = rgba.subarray(4 * pixel);
    const row = height - 1 - Math.floor(pixel / width);
    bitmap.set([blue, green, red, alpha], headerSize + 4 * (row * width + (pixel % width)));
  }
  return bitmap;
}

/**
 * A count, a 16-byte entry for each image, then the images: bitmaps, except for 256 pixels as PNG.
 * @param {Picture[]} pictures
 */
export function encodeIco(pictures) {
  const images = pictures.map((picture) => (picture.width < 256 ? toBitmap(picture) : picture.png));
  const directory = Buffer.alloc(6 + 16 * pictures.length);
  directory.writeUInt16LE(1, 2);
  directory.writeUInt16LE(pictures.length, 4);
  let offset = directory.length;
  pictures.forEach(({ width, height }, n) => {
    const entry = directory.subarray(6 + 16 * n);
    entry.set([width % 256, height % 256]);
    entry.writeUInt16LE(1, 4);
    entry.writeUInt16LE(32, 6);
    entry.writeUInt32LE(images[n].length, 8);
    entry.writeUInt32LE(offset, 12);
    offset += images[n].length;
  });
  return Buffer.concat([directory, ...images]);
}

const ICNS_TYPES = { 32: "ic11", 64: "ic12", 128: "ic07", 256: "ic08" };

/** A four-letter type, the length with this header, then the content. */
function icnsBlock(type, content) {
  const header = Buffer.alloc(8, type);
  header.writeUInt32BE(header.length + content.length, 4);
  return Buffer.concat([header, content]);
}

/** @param {Picture[]} pictures */
export function encodeIcns(pictures) {
  const blocks = pictures.map(({ width, png }) => icnsBlock(ICNS_TYPES[width], png));
  return icnsBlock("icns", Buffer.concat(blocks));
}
