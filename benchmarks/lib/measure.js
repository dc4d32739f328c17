// How every benchmark takes and prints its figures.

/**
 * The least time, in seconds, that each job needs. The jobs take turns, so that whatever else the
 * machine is doing weighs on all of them alike.
 *
 * @param {Record<string, () => unknown>} jobs
 * @param {{ rounds?: number, before?: (name: string) => unknown }} options `before` is not timed.
 * @returns {Promise<Record<string, number>>}
 */
export async function bestTimes(jobs, { rounds = 5, before = () => {} } = {}) {
  const best = {};
  for (let round = 0; round < rounds; round++) {
    for (const [name, job] of Object.entries(jobs)) {
      await before(name);
      const start = performance.now();
      await job();
      best[name] = Math.min(best[name] ?? Infinity, (performance.now() - start) / 1000);
    }
  }
  return best;
}

/** Prints one figure beside its limit. */
export function report(what, figure, limit) {
  const verdict = figure <= limit ? "" : "  OVER THE LIMIT";
  console.log(`${what}: ${Number(figure.toPrecision(3))} (limit ${limit})${verdict}`);
}
