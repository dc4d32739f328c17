// The add-on's saved-variables file, written as the game writes it.

/**
 * @param {unknown} database The content of `MarrowbysDB`. An array becomes a Lua list.
 * @param {{ indent?: boolean }} options Older clients indent, and number a list's items in comments.
 */
export function savedVariables(database, { indent = false } = {}) {
  function write(value, margin) {
    if (typeof value !== "object") return JSON.stringify(value);
    const inner = indent ? `${margin}\t` : "";
    const lines = Array.isArray(value)
      ? value.map((item, i) => `${write(item, inner)},${indent ? ` -- [${i + 1}]` : ""}`)
      : Object.entries(value).map(([key, item]) => `["${key}"] = ${write(item, inner)},`);
    return `{\r\n${lines.map((line) => `${inner}${line}\r\n`).join("")}${margin}}`;
  }
  return `\r\nMarrowbysDB = ${write(database, "")}\r\n`;
}

/** One of the add-on's ring buffers, filled with `items`, the newest last. */
export function ring(items, max = 100) {
  return { max, n: items.length, head: items.length, items };
}

/**
 * The file after a session in which the characters named were played, with uploads switched on.
 * Make it while the game runs, since it carries the present time.
 */
export function playedFile(names = ["Wren-Stormrage"], settings = {}) {
  const sessions = ring([{ u: Math.floor(Date.now() / 1000) }]);
  const chars = names.map((name) => [name, { meta: { level: 12 }, rings: { sessions } }]);
  return savedVariables({
    settings: { "record.sync": true, ...settings },
    journal: { chars: Object.fromEntries(chars) },
  });
}
