/**
 * A signal gives its value at a time in seconds. It is asked once for each sample, in order, so a
 * filter may keep state.
 * @typedef {(time: number) => number} Signal
 */

import { TAU, smoothstep } from "../lib/maths.js";
import { seededRandom } from "../lib/random.js";

const SAMPLE_RATE = 44100;

/** @returns {Signal} */
export const together =
  (...signals) =>
  (time) =>
    signals.reduce((total, signal) => total + signal(time), 0);

/**
 * Noise within a band, through two band-pass filters in a row.
 * @returns {() => number} Gives the next sample.
 */
export function bandNoise(low, high, seed) {
  const random = seededRandom(seed);
  const centre = Math.sqrt(low * high);
  const angle = (TAU * centre) / SAMPLE_RATE;
  const alpha = (Math.sin(angle) * (high - low)) / (2 * centre);
  const createFilter = () => {
    let [last, beforeLast] = [0, 0];
    return (input) => {
      const inner = (input + 2 * Math.cos(angle) * last - (1 - alpha) * beforeLast) / (1 + alpha);
      const output = alpha * (inner - beforeLast);
      [last, beforeLast] = [inner, last];
      return output;
    };
  };
  const [first, second] = [createFilter(), createFilter()];
  return () => second(first(random(-1, 1)));
}

/**
 * Something struck at `start`, which rings in its modes and dies away.
 * @param {number} start
 * @param {number} attack How long it takes to reach full level: the softness of the mallet.
 * @param {[frequency: number, level: number, decayTime: number][]} modes
 * @returns {Signal}
 */
export const struck = (start, attack, modes) => (time) => {
  const age = time - start;
  if (age < 0) return 0;
  const ringing = modes.reduce(
    (total, [frequency, level, decayTime]) =>
      total + level * Math.sin(TAU * frequency * age) * Math.exp(-age / decayTime),
    0,
  );
  return smoothstep(0, attack, age) * ringing;
};

/**
 * Samples a signal into a mono 16-bit WAV file whose loudest sample is `peak` dBFS. Both ends are
 * eased to silence, so that no cue clicks.
 * @param {{samples: number, peak: number, signal: Signal}} cue
 */
export function encodeWav({ samples, peak, signal }) {
  const end = (samples - 1) / SAMPLE_RATE;
  const wave = Array.from({ length: samples }, (_, n) => {
    const time = n / SAMPLE_RATE;
    return signal(time) * smoothstep(0, 0.003, time) * smoothstep(end, end - 0.04, time);
  });
  const gain = (32768 * 10 ** (peak / 20)) / Math.max(...wave.map(Math.abs));

  const file = Buffer.alloc(44 + 2 * samples);
  file.write("RIFF", 0);
  file.writeUInt32LE(file.length - 8, 4);
  file.write("WAVEfmt ", 8);
  file.writeUInt32LE(16, 16);
  file.writeUInt16LE(1, 20); // PCM
  file.writeUInt16LE(1, 22); // channels
  file.writeUInt32LE(SAMPLE_RATE, 24);
  file.writeUInt32LE(2 * SAMPLE_RATE, 28); // bytes a second
  file.writeUInt16LE(2, 32); // bytes a sample
  file.writeUInt16LE(16, 34); // bits a sample
  file.write("data", 36);
  file.writeUInt32LE(2 * samples, 40);
  wave.forEach((value, n) => file.writeInt16LE(Math.round(gain * value), 44 + 2 * n));
  return file;
}
