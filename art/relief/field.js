// Operations on a rectangle of numbers, one a pixel, rows from the top.

const FAR = 1e12;

/**
 * Turns each cost into the least sum of any cost on the line and the squared distance to it, by
 * walking the lower envelope of those parabolas.
 */
function spreadAlongLine(field, start, stride, count) {
  const costs = Float64Array.from({ length: count }, (_, n) => field[start + n * stride]);
  const apexes = [0];
  const takeovers = [-Infinity];
  for (let n = 1; n < count; n++) {
    for (;;) {
      const apex = apexes[apexes.length - 1];
      const crossing = (costs[n] - costs[apex] + n * n - apex * apex) / (2 * (n - apex));
      if (crossing > takeovers[takeovers.length - 1]) {
        apexes.push(n);
        takeovers.push(crossing);
        break;
      }
      apexes.pop();
      takeovers.pop();
    }
  }
  for (let n = 0, current = 0; n < count; n++) {
    while (current + 1 < takeovers.length && takeovers[current + 1] < n) current++;
    field[start + n * stride] = costs[apexes[current]] + (n - apexes[current]) ** 2;
  }
}

function squaredDistanceTo(coverage, width, height) {
  const field = coverage.map((share) => (share === 0 ? FAR : Math.max(0, 0.5 - share) ** 2));
  for (let x = 0; x < width; x++) spreadAlongLine(field, x, width, height);
  for (let y = 0; y < height; y++) spreadAlongLine(field, y * width, 1, width);
  return field;
}

/**
 * How many pixels each point lies inside an anti-aliased shape; negative outside it.
 * @param {Float32Array} coverage
 */
export function signedDepth(coverage, width, height) {
  const uncovered = coverage.map((share) => 1 - share);
  const toOutside = squaredDistanceTo(uncovered, width, height);
  const toInside = squaredDistanceTo(coverage, width, height);
  return toOutside.map((squared, n) => Math.sqrt(squared) - Math.sqrt(toInside[n]));
}

function averageAlongLine(from, to, start, stride, count, reach) {
  const at = (n) => from[start + Math.min(count - 1, Math.max(0, n)) * stride];
  let sum = 0;
  for (let n = -reach; n <= reach; n++) sum += at(n);
  for (let n = 0; n < count; n++) {
    to[start + n * stride] = sum / (2 * reach + 1);
    sum += at(n + reach + 1) - at(n - reach);
  }
}

/** Blurs in place, by two box filters that each reach `radius` pixels (at least one). */
export function blur(field, width, height, radius) {
  const reach = Math.max(1, Math.round(radius));
  const spare = new Float32Array(field.length);
  for (let pass = 0; pass < 2; pass++) {
    for (let y = 0; y < height; y++) averageAlongLine(field, spare, y * width, 1, width, reach);
    for (let x = 0; x < width; x++) averageAlongLine(spare, field, x, width, height, reach);
  }
  return field;
}
