// Runs the real waypost.exe under Wine, where the WebView2 runtime cannot be installed. The DLL of
// tools/stand-in/webview is registered in its place, and connects back to this script.
//
//     const user = await signInWindowsUser(t);
//     const program = user.start(["--startup"]);
//     const view = await user.nextView();
//     const shell = await view.loadPage();
//     await shell.commands.call("game_running");

import { execFile } from "node:child_process";
import { randomBytes } from "node:crypto";
import { on, once } from "node:events";
import { mkdir, rm } from "node:fs/promises";
import net from "node:net";
import path from "node:path";
import { text } from "node:stream/consumers";
import { promisify } from "node:util";
import { onCleanUp } from "./fixtures.js";
import { programFile, spawnOnTarget, toTargetPath } from "./target.js";
import { View } from "./webview/view.js";

const RUNTIME_FOLDER = path.join(programFile("waypost"), "../../stand-in/webview/130.0.0.1");
const RUNTIME_KEY = String.raw`HKLM\SOFTWARE\WOW6432Node\Microsoft\EdgeUpdate\ClientState\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}`;

export const WAYPOST_EXE = programFile("waypost");
export const RUNTIME_DLL = path.join(RUNTIME_FOLDER, "EBWebView/x64/EmbeddedBrowserWebView.dll");

/** Sets a text in the registry, which all users of the Wine prefix share. */
export function setRegistryText(key, name, value) {
  const named = name ? ["/v", name] : ["/ve"];
  return promisify(execFile)("wine", ["reg", "add", key, ...named, "/d", value, "/f"]);
}

function preparePrefix() {
  return Promise.all([
    setRegistryText(RUNTIME_KEY, "EBWebView", toTargetPath(RUNTIME_FOLDER)),
    // The display has no window manager, and Wine would wait two seconds for one at each hiding.
    setRegistryText(
      String.raw`HKCU\Software\Wine\AppDefaults\waypost.exe\X11 Driver`,
      "Managed",
      "N",
    ),
  ]);
}
let prepared;

/**
 * A new Windows user, with a profile of their own and so with a single instance of their own.
 * When the test ends, their programs are stopped, and it fails if one broke a rule of the runtime.
 * @param {import("node:test").TestContext} t
 * @param {object} [options]
 * @param {Record<string, string>} [options.environment] More variables for their programs.
 * @param {Record<string, number[]>} [options.failures] See {@link View}.
 */
export async function signInWindowsUser(t, { environment: extra = {}, failures = {} } = {}) {
  await (prepared ??= preparePrefix());

  const name = `player-${randomBytes(4).toString("hex")}`;
  const profile = path.join(process.env.WINEPREFIX, "drive_c/users", name);
  for (const folder of ["AppData/Local", "AppData/Roaming", "Desktop", "Temp"]) {
    await mkdir(path.join(profile, folder), { recursive: true });
  }

  const views = [];
  const server = net.createServer({ noDelay: true }, (socket) => {
    views.push(new View(socket, failures));
    server.emit("view", views.at(-1));
  });
  const arrivals = on(server, "view");
  await once(server.listen(0, "127.0.0.1"), "listening");

  // Wine takes the Windows user's name from USER.
  const environment = {
    USER: name,
    STAND_IN_WEBVIEW_PORT: String(server.address().port),
    ...extra,
  };

  const children = [];
  onCleanUp(t, async () => {
    server.close();
    for (const view of views) view.disconnect();
    for (const child of children) child.kill("SIGKILL");
    await rm(profile, { recursive: true, force: true, maxRetries: 5 });
    const faults = views.flatMap((view) => view.faults);
    if (faults.length > 0) throw new Error(`The host broke rules: ${faults.join("; ")}`);
  });

  return {
    name,
    /** The folder C:\users\NAME, as a path of this machine. */
    profile,
    /** The variables that make a program this user's. What it starts in turn inherits them. */
    environment,

    /**
     * Starts a Windows program as this user. `errors` is its standard error, which ends only when
     * all that it started have ended too.
     * @returns {{ exited: Promise<number>, errors: Promise<string>, kill(): void }}
     */
    start(args = [], program = WAYPOST_EXE) {
      const child = spawnOnTarget(program, args, {
        env: environment,
        stdio: ["ignore", "ignore", "pipe"],
      });
      children.push(child);
      return {
        exited: once(child, "exit").then(([code]) => code),
        errors: text(child.stderr),
        kill: () => child.kill("SIGKILL"),
      };
    },

    /**
     * The next program of this user that loads the runtime, whoever started it.
     * @returns {Promise<View>}
     */
    nextView: async () => (await arrivals.next()).value[0],
  };
}

/** Starts waypost.exe for a new user. The other options are those of {@link signInWindowsUser}. */
export async function startWaypost(t, { args = [], ...options } = {}) {
  const user = await signInWindowsUser(t, options);
  const program = user.start(args);
  const view = await Promise.race([user.nextView(), program.exited.then(() => null)]);
  if (!view) throw new Error(`waypost.exe ended without a view: ${await program.errors}`);
  return { user, program, view };
}
