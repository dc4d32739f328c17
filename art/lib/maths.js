export const TAU = 2 * Math.PI;

export const clamp = (value, low = 0, high = 1) => Math.min(high, Math.max(low, value));

export const mix = (from, to, share) => from + (to - from) * share;

/** Eases from 0 at `start` to 1 at `end`; `end` may be the smaller. */
export function smoothstep(start, end, value) {
  const share = clamp((value - start) / (end - start));
  return share * share * (3 - 2 * share);
}
