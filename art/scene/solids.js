// Things with volume. A solid is a function from (u, v), both in [0, 1], to a point; a material is
// a function from (u, v) and that point to a surface, or to nothing where there is a hole.

import { mix, TAU } from "../lib/maths.js";
import { blend, scaled } from "../relief/colour.js";
import { add, cross, dot, unit } from "./vectors.js";

/** A place to build: points are given from its origin, with y pointing up. */
export class Site {
  /**
   * @param {import("./sheet.js").Sheet} sheet
   * @param {number[]} origin On the sheet.
   * @param {{turn?: number, tilt?: number, size?: number}} view `turn` is about the upright axis;
   *   `tilt` is how far the eye looks down on it.
   */
  constructor(sheet, origin, { turn = 0, tilt = 0, size = 1 } = {}) {
    Object.assign(this, { sheet, origin, turn, tilt, size });
  }

  /** Another site, at a point of this one and turned further. */
  within(point, turn = 0) {
    return new Site(this.sheet, this.project(point), { ...this, turn: this.turn + turn });
  }

  #turned([x, y, z]) {
    const [cos, sin] = [Math.cos(this.turn), Math.sin(this.turn)];
    return [x * cos + z * sin, -y, z * cos - x * sin];
  }

  /** Where a point lies on the sheet. */
  project(point) {
    const [x, y, z] = this.#turned(point);
    const [cos, sin] = [Math.cos(this.tilt), Math.sin(this.tilt)];
    return add(this.origin, [x, y * cos + z * sin, z * cos - y * sin], this.size);
  }

  /** Draws a solid as a mesh of `across` by `down` cells. */
  mesh(solid, material, across = 1, down = 1) {
    const toEye = [0, -Math.sin(this.tilt), Math.cos(this.tilt)];
    const corner = (u, v) => {
      const point = solid(u, v);
      const alongU = add(solid(Math.min(1, u + 1e-3), v), solid(Math.max(0, u - 1e-3), v), -1);
      const alongV = add(solid(u, Math.min(1, v + 1e-3)), solid(u, Math.max(0, v - 1e-3)), -1);
      const normal = this.#turned(unit(cross(alongU, alongV)));
      return {
        u,
        v,
        point,
        at: this.project(point),
        normal: scaled(normal, dot(normal, toEye) < 0 ? -1 : 1),
      };
    };
    const row = (v) => Array.from({ length: across + 1 }, (_, n) => corner(n / across, v));
    for (let n = 1, upper = row(0); n <= down; n++) {
      const lower = row(n / down);
      for (let k = 0; k < across; k++) {
        fillTriangle(this.sheet, upper[k], upper[k + 1], lower[k], material);
        fillTriangle(this.sheet, lower[k + 1], lower[k], upper[k + 1], material);
      }
      upper = lower;
    }
  }

  /** A flat face: u runs from `a` to `b`, v from that edge to the edge from `c` to `d`. */
  face(a, b, c, d, material) {
    this.mesh((u, v) => blend(blend(a, b, u), blend(c, d, u), mix(0.001, 0.999, v)), material);
  }

  /** A block between two opposite corners. On its sides v runs upwards. */
  block([left, low, back], [right, high, front], sides, top = sides) {
    const plan = [
      [left, front],
      [right, front],
      [right, back],
      [left, back],
    ];
    const [floor, roof] = [low, high].map((y) => plan.map(([x, z]) => [x, y, z]));
    for (let n = 0; n < 4; n++)
      this.face(floor[n], floor[(n + 1) % 4], roof[n], roof[(n + 1) % 4], sides);
    this.face(roof[3], roof[2], roof[0], roof[1], top);
  }

  /** A shape turned on a lathe about the upright axis, from a profile of [radius, y] points. */
  lathe(profile, material, facets = 28) {
    profile.slice(1).forEach(([radius, y], n) => {
      const [radiusBefore, yBefore] = profile[n];
      const band = (u, v) => {
        const r = Math.max(0.01, mix(radiusBefore, radius, v));
        return [-r * Math.sin(TAU * u), mix(yBefore, y, v), -r * Math.cos(TAU * u)];
      };
      this.mesh(band, material, facets);
    });
  }

  /** A round rod along `path(u)`, as thick as `radiusAt(u)` says. */
  rod(path, radiusAt, material, segments = 24) {
    const tube = (u, v) => {
      const heading = add(path(u + 1e-3), path(u - 1e-3), -1);
      const side = unit(cross(heading, [0.01, 0.02, 1]));
      const up = unit(cross(heading, side));
      const radius = radiusAt(u);
      return add(add(path(u), side, radius * Math.cos(TAU * v)), up, radius * Math.sin(TAU * v));
    };
    this.mesh(tube, material, segments, 16);
  }
}

function fillTriangle(sheet, a, b, c, material) {
  const [[ax, ay, az], [bx, by, bz], [cx, cy, cz]] = [a.at, b.at, c.at];
  const area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
  if (Math.abs(area) < 1e-9) return;
  const fill = (i, x, y) => {
    const wb = ((x - ax) * (cy - ay) - (cx - ax) * (y - ay)) / area;
    const wc = ((bx - ax) * (y - ay) - (x - ax) * (by - ay)) / area;
    const wa = 1 - wb - wc;
    const z = wa * az + wb * bz + wc * cz;
    if (Math.min(wa, wb, wc) < -1e-6 || z < sheet.z[i]) return;
    const between = (name) => add(add(scaled(a[name], wa), b[name], wb), c[name], wc);
    const surface = material(
      wa * a.u + wb * b.u + wc * c.u,
      wa * a.v + wb * b.v + wc * c.v,
      between("point"),
    );
    if (surface) sheet.put(i, z, unit(between("normal")), surface);
  };
  sheet.each(fill, [
    Math.min(ax, bx, cx),
    Math.min(ay, by, cy),
    Math.max(ax, bx, cx),
    Math.max(ay, by, cy),
  ]);
}
