/**
 * The page's half of the shell. It runs in each document, before the document's own scripts.
 * @param {{ send(text: string): void, receive(handler: (message: any) => void): void }} transport
 *   The host's way to the shell.
 */
function installBridge(transport) {
  "use strict";
  if (window !== window.top) return;

  /** The calls that await an answer, by id. */
  const open = new Map();
  /** Each is `{ event, handler }`. The shell sends every event, and they are sorted out here. */
  const subscriptions = new Set();

  // An answer can outlive the document that asked. Starting at random keeps it from settling a call
  // of the next one.
  let nextId = crypto.getRandomValues(new Uint32Array(1))[0];

  function call(cmd, args = {}) {
    return new Promise((resolve, reject) => {
      const id = nextId++;
      const text = JSON.stringify({ id, cmd, args });
      open.set(id, { resolve, reject });
      transport.send(text);
    });
  }

  /** Resolves with a function that ends the subscription. */
  async function listen(event, handler) {
    const subscription = { event, handler };
    await call("plugin:event|listen", { event });
    subscriptions.add(subscription);
    return () => {
      subscriptions.delete(subscription);
      return call("plugin:event|unlisten", { event });
    };
  }

  function settle(answer) {
    const caller = open.get(answer.id);
    open.delete(answer.id);
    if ("error" in answer) caller?.reject(answer.error);
    else caller?.resolve(answer.ok);
  }

  function announce({ event, payload }) {
    for (const subscription of [...subscriptions]) {
      try {
        if (subscription.event === event) subscription.handler({ event, payload });
      } catch (error) {
        console.error(error);
      }
    }
  }

  transport.receive((message) => ("event" in message ? announce(message) : settle(message)));

  // Only the element that carries the attribute drags, so the buttons inside it stay buttons.
  document.addEventListener("mousedown", (press) => {
    if (press.button !== 0 || !press.target.hasAttribute?.("data-drag-region")) return;
    press.preventDefault();
    const command = press.detail === 2 ? "internal_toggle_maximize" : "start_dragging";
    call(`plugin:window|${command}`).catch(console.error);
  });

  Object.defineProperty(window, "__shell__", {
    value: Object.freeze({
      commands: Object.freeze({ call }),
      events: Object.freeze({ listen }),
      window: Object.freeze({
        minimize: () => call("plugin:window|minimize"),
        close: () => call("plugin:window|close"),
      }),
    }),
  });
}
