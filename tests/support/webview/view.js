// The script's end of the line to the stand-in runtime in one program.

import { EventEmitter } from "node:events";
import { createInterface } from "node:readline";
import vm from "node:vm";
import { waitUntil } from "../fixtures.js";

const ASYNCHRONOUS_CALLS = ["CreateEnvironment", "CreateController", "AddScript"];

const DIALOG_CLASS = "#32770";
const MENU_CLASS = "#32768";
const WM_KEYDOWN = 0x100;
const KEY = { enter: 0x0d, down: 0x28 };
const BUTTON_MESSAGES = { left: [0x201, 0x202], right: [0x204, 0x205] };

/** Emits each call of the host under its name, with its arguments. */
export class View extends EventEmitter {
  /** @type {{ call: string, with: any[] }[]} What the host has done, in order. */
  calls = [];
  /** @type {string[]} The rules of the runtime that it broke. */
  faults = [];
  /** Resolves when the program has ended. */
  ended;

  #socket;
  #failures;
  #waiting = new Map();
  #lastId = 0;

  /**
   * @param {import("node:net").Socket} socket
   * @param {Record<string, number[]>} failures The HRESULTs with which the first calls of that name
   *   complete. The others succeed.
   */
  constructor(socket, failures) {
    super();
    this.#socket = socket;
    this.#failures = structuredClone(failures);
    this.ended = new Promise((resolve) => socket.on("close", resolve));
    createInterface({ input: socket })
      .on("line", (line) => this.#receive(JSON.parse(line)))
      .on("error", () => {}); // A program that ends resets its connection.
  }

  #receive(message) {
    if ("fault" in message) return void this.faults.push(message.fault);
    if ("id" in message) return this.#waiting.get(message.id)(message.answer);
    const { call } = message;
    this.calls.push(message);
    if (ASYNCHRONOUS_CALLS.includes(call)) {
      this.#send("finish", { call, result: this.#failures[call]?.shift() ?? 0 }, () => {});
    }
    this.emit(call, ...message.with);
  }

  #send(order, members, answered) {
    const id = ++this.#lastId;
    this.#waiting.set(id, answered);
    this.#socket.write(`${JSON.stringify({ id, order, ...members })}\n`);
  }

  /**
   * Has the stand-in carry out one of its orders on the program's main thread.
   * Resolves with its answer, or with `undefined` if the program ends first.
   */
  order(order, members = {}) {
    return new Promise((resolve) => {
      this.#send(order, members, resolve);
      this.ended.then(() => resolve());
    });
  }

  /** Ends the program, as the stand-in does when it is left alone. */
  disconnect() {
    this.#socket.destroy();
  }

  /** Like `waitUntil`, and gives up when the program ends. */
  until(condition) {
    const probe = async () => {
      const wasOver = this.#socket.destroyed;
      const found = await condition();
      if (!found && wasOver) throw new Error(`The program ended before ${condition}`);
      return found;
    };
    return waitUntil(Object.assign(probe, { toString: () => String(condition) }));
  }

  /** The arguments of each call of that name so far. */
  argumentsOf(name) {
    return this.calls.filter(({ call }) => call === name).map((call) => call.with);
  }

  /** Waits for the first call of that name, or a later one, and gives its arguments. */
  called(name, count = 1) {
    return this.until(() => this.argumentsOf(name)[count - 1]);
  }

  // The page's side.

  /** The host's response, or null where the request would go to the network. */
  async request(uri) {
    const isFiltered = ([pattern]) => uri.startsWith(pattern.replace(/\*$/, ""));
    const response = this.argumentsOf("AddFilter").some(isFiltered)
      ? await this.order("request", { uri })
      : null;
    if (!response) return null;
    const headers = response.headers
      .split("\n")
      .map((line) => line.match(/^(.+?): (.*)$/).slice(1));
    return {
      status: response.status,
      headers: Object.fromEntries(headers),
      body: Buffer.from(response.body, "base64"),
    };
  }

  /** What `chrome.webview.postMessage(value)` does in the document at `source`. */
  postMessage(source, value) {
    return this.order("post_message", { source, json: JSON.stringify(value) });
  }

  /**
   * Waits for the host to navigate, runs its injected script in an empty document, and gives that
   * document's `window.__shell__`.
   */
  async loadPage() {
    const [address] = await this.called("Navigate");
    const webview = {
      postMessage: (value) => void this.postMessage(address, value),
      addEventListener: (_, listener) =>
        this.on("PostWebMessageAsJson", (json) => listener({ data: JSON.parse(json) })),
    };
    const window = { chrome: { webview }, document: new EventTarget(), console, crypto };
    window.window = window.top = window;
    vm.runInNewContext(this.argumentsOf("AddScript").at(-1)[0], window);
    return window.__shell__;
  }

  // The user's side.

  /** The program's top-level windows, open dialogs and menus included. */
  async windows() {
    return (await this.order("list_windows")) ?? [];
  }

  /** The window that holds the view. */
  async mainWindow() {
    const [parent] = await this.called("CreateController");
    return (await this.windows()).find(({ handle }) => handle === parent);
  }

  /** Waits for a dialog or a message box to show. */
  dialog() {
    return this.until(() => this.#findShown(DIALOG_CLASS));
  }

  async #findShown(windowClass) {
    return (await this.windows()).find(({ kind, visible }) => visible && kind === windowClass);
  }

  post({ handle }, message, wparam = 0, lparam = 0) {
    return this.order("post", { window: handle, message, wparam, lparam });
  }

  /** @param {"left" | "right"} button */
  async clickTray(button) {
    await this.called("AddTrayIcon");
    for (const message of BUTTON_MESSAGES[button]) await this.order("press_icon", { message });
  }

  /** Opens the tray's menu and chooses an item with the keyboard. Gives the texts of all items. */
  async chooseFromTray(item) {
    const closing = this.argumentsOf("MenuClosed").length + 1;
    await this.clickTray("right");
    const popup = await this.until(
      () => this.argumentsOf("MenuClosed").length === closing || this.#findShown(MENU_CLASS),
    );
    if (popup.menu) {
      if (!popup.menu.includes(item)) throw new Error(`The menu has only: ${popup.menu}`);
      const presses = [...Array(popup.menu.indexOf(item) + 1).fill(KEY.down), KEY.enter];
      for (const key of presses) await this.post(popup, WM_KEYDOWN, key);
    }
    // A window of another scenario closes the menu when it comes to the front.
    const [chosen] = await this.called("MenuClosed", closing);
    return chosen ? popup.menu : this.chooseFromTray(item);
  }
}
