// Drives `waypost-headless`, the whole launcher without its window.
//
//     const service = await standInService(t);
//     const launcher = startLauncher(t, { service, game: gameFolder(t) });
//     await launcher.signIn("pro");
//     const checked = await launcher.call("sync");

import assert from "node:assert/strict";
import { EventEmitter, once } from "node:events";
import path from "node:path";
import { createInterface } from "node:readline";
import { keyFile, readKeyFile } from "../../tools/stand-in/service/keys.js";
import { onCleanUp, temporaryFolder, waitUntil, writeTree } from "./fixtures.js";
import { logIn, visit } from "./login.js";
import { isWindows, programFile, spawnOnTarget, toTargetPath } from "./target.js";

/**
 * Paths are this machine's.
 * @typedef {object} LauncherOptions
 * @property {import("../../tools/stand-in/service/service.js").Service} service
 * @property {string} [dataDir] A new one by default.
 * @property {{root: string}} [game] Written into the settings beforehand, with `channel`.
 * @property {"stable" | "beta" | "local"} [channel]
 * @property {boolean} [systemCredentials] Needs `reserve(t, "credentials")`. Without it the sign-in
 *   ends with the process.
 * @property {Record<string, string>} [flags] Replace the usual ones: `{ "--origin": … }`.
 * @property {string[]} [args] More arguments.
 * @property {Record<string, string>} [env] More variables.
 * @property {string} [program] A copy of the program to run in its place.
 */

/**
 * Starts a launcher. It is stopped when the test ends, which fails unless it ends cleanly.
 * @param {import("node:test").TestContext} t
 * @param {LauncherOptions} options
 */
export function startLauncher(t, { game, channel = "stable", ...options }) {
  const dataDir = options.dataDir ?? path.join(temporaryFolder(t), "données");
  if (game || channel !== "stable") {
    const wowRoot = game ? toTargetPath(game.root) : null;
    writeTree(dataDir, { "settings.json": JSON.stringify({ wowRoot, channel }) });
  }
  const launcher = new Launcher({ ...options, dataDir });
  onCleanUp(t, () => launcher.stop());
  return launcher;
}

function commandLine({ service, dataDir, systemCredentials, flags, args = [] }) {
  const values = {
    "--origin": service.origin,
    "--ca": toTargetPath(keyFile("ca.pem")),
    "--release-key": readKeyFile("release.hex"),
    "--update-key": btoa(readKeyFile("update.pub")),
    "--data-dir": toTargetPath(dataDir),
    ...flags,
  };
  const credentials = systemCredentials ? [] : ["--memory-credentials"];
  return [...Object.entries(values).flat(), ...credentials, ...args];
}

/** Emits "event" (name, payload), "open" (address) and "pick" ({title, start}) as they arrive. */
export class Launcher extends EventEmitter {
  /** @type {{event: string, payload: unknown}[]} */
  events = [];
  stderr = "";
  /** @type {import("node:child_process").ChildProcess} */
  process;
  /** @type {Promise<number | string>} The exit code, or the signal. */
  exited;

  #options;
  #calls = new Map();
  #lastId = 0;
  #killed;

  /** @param {LauncherOptions} options */
  constructor(options) {
    super();
    this.#options = options;
    this.dataDir = options.dataDir;
    this.#start();
  }

  /** Gives the command's value, or rejects with an error whose message is its sentence. */
  call(cmd, args = {}) {
    const id = ++this.#lastId;
    this.#write({ id, cmd, args });
    const answered = new Promise((resolve, reject) => this.#calls.set(id, { resolve, reject }));
    return this.#whileRunning(answered);
  }

  /** Calls a command that is meant to fail, and gives its sentence. */
  refusal(cmd, args) {
    return this.call(cmd, args).then(
      (value) => assert.fail(`${cmd} succeeded with ${JSON.stringify(value)}`),
      (error) => error.message,
    );
  }

  /** The payloads of all events of one name so far. */
  payloads(name) {
    return this.events.filter(({ event }) => event === name).map(({ payload }) => payload);
  }

  /** Waits until there has been an event of that name whose payload is accepted, and gives that. */
  async waitForEvent(name, accept = (_) => true) {
    const wanted = ({ event, payload }) => event === name && accept(payload);
    const found = await waitUntil(() => {
      assert.ok(this.running || this.events.some(wanted), `The launcher ended.\n${this.stderr}`);
      return this.events.find(wanted);
    });
    return found.payload;
  }

  /**
   * Answers the next folder dialog, and gives its title and start.
   * @param {string | null} folder A path of this machine, or null to cancel.
   */
  async pickNext(folder) {
    const [dialog] = await once(this, "pick");
    this.#write({ picked: folder && toTargetPath(folder) });
    return dialog;
  }

  /** Calls `sign_in`. Gives the `address` for the browser, and a promise of the `answer`. */
  async beginSignIn() {
    const opened = once(this, "open");
    const answer = this.call("sign_in");
    const [address] = await Promise.race([opened, answer]);
    return { address, answer };
  }

  /**
   * Signs in through the provider, without a browser, and gives the command's answer.
   * @param {Parameters<typeof logIn>[2]} [account]
   */
  async signIn(account = "free") {
    const { address, answer } = await this.beginSignIn();
    await visit(await logIn(this.#options.service, address, account));
    return answer;
  }

  get running() {
    return this.process.exitCode === null && this.process.signalCode === null;
  }

  /** Ends its input, and checks that it exits with 0 and that no sanitizer has complained. */
  async stop() {
    this.process.stdin.end();
    const code = await this.exited;
    assert.doesNotMatch(this.stderr, /Sanitizer|runtime error/);
    if (!this.#killed) assert.equal(code, 0, `The launcher ended with ${code}.\n${this.stderr}`);
  }

  /** Ends it at once, as a crash would. */
  async kill() {
    this.#killed = true;
    this.process.kill("SIGKILL");
    await this.exited;
  }

  /** Stops it if need be, and starts it again with the same options and data folder. */
  async restart() {
    await this.stop();
    this.events = [];
    this.#start();
  }

  #start() {
    const { program = programFile("waypost-headless"), env, service } = this.#options;
    const proxy = service.proxy && { HTTPS_PROXY: service.proxy };
    const child = spawnOnTarget(program, commandLine(this.#options), { env: { ...proxy, ...env } });
    child.stdin.on("error", () => {}); // Its end is reported by `exited`.
    child.stderr.setEncoding("utf8").on("data", (text) => (this.stderr += text));
    createInterface(child.stdout).on("line", (line) => this.#read(JSON.parse(line)));
    this.process = child;
    this.#killed = false;
    // Wine leaves its own standard error open in every program that the launcher starts.
    const drained = once(isWindows ? child.stdout : child, "close");
    const ended = Promise.all([once(child, "exit"), drained]);
    this.exited = ended.then(([[code, signal]]) => code ?? signal);
  }

  #write(message) {
    this.process.stdin.write(`${JSON.stringify(message)}\n`);
  }

  #read(message) {
    if ("open" in message) return this.emit("open", message.open);
    if ("pick" in message) return this.emit("pick", message.pick);
    if ("event" in message) {
      this.events.push(message);
      return this.emit("event", message.event, message.payload);
    }
    const { resolve, reject } = this.#calls.get(message.id);
    this.#calls.delete(message.id);
    return "error" in message ? reject(new Error(message.error)) : resolve(message.ok);
  }

  #whileRunning(promise) {
    const ended = this.exited.then((code) => {
      throw new Error(`The launcher ended with ${code}.\n${this.stderr}`);
    });
    return Promise.race([promise, ended]);
  }
}
