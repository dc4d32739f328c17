// Usage: node tools/demo/main.js [--walk FOLDER]
//
// The second half of scripts/demo, which runs this on a throw-away desktop. It opens the launcher
// among the stand-ins, for a person or for the walk, whose screenshots go into the folder.

import { once } from "node:events";
import { constants } from "node:os";
import { parseArgs } from "node:util";
import { withScope } from "../../tests/support/fixtures.js";
import { startWindowManager } from "../../tests/support/linux-desktop.js";
import { walk } from "./walk.js";
import { startWorld } from "./world.js";

const GUIDE = `
Waypost is open. The service, Battle.net and the game are stand-ins, and nothing is kept.

  Sign in    A browser offers three players. Isolde Thorne has every add-on, and Canary.
  Find WoW   Choose "World of Warcraft" in the dialog's side bar.
  Install    Downloads are slowed down, so that there is something to watch.
  Play       The game is a small window with a button that quits it.
  Channel    Bottom right, while the game is not running.

To end, quit Waypost or press Ctrl-C here.`;

async function host({ waypost }) {
  console.log(GUIDE);
  const [code] = await once(waypost.process, "exit");
  if (code !== 0) throw new Error(`The launcher ended with ${code}.\n${waypost.stderr}`);
}

const { values } = parseArgs({ options: { walk: { type: "string" } } });

// The handlers stay, so that a second Ctrl-C does not cut the cleaning up short.
const interrupted = new Promise((resolve) => {
  for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) process.on(signal, resolve);
}).then((signal) => (process.exitCode = 128 + constants.signals[signal]));

await withScope(async (scope) => {
  if (values.walk) await startWindowManager(scope, { tray: false });
  const world = await startWorld(scope, { motion: !values.walk });
  await Promise.race([interrupted, values.walk ? walk(world, values.walk) : host(world)]);
}).catch((error) => {
  // Ctrl-C reaches the launcher too, and its end is then no news.
  if (!process.exitCode) throw error;
});
process.exit(); // An interrupted walk is still waiting for its next step.
