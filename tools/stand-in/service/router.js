// Requests and answers are plain data here, so that a test can look at one and change the other.

import { buffer } from "node:stream/consumers";

/**
 * @typedef {object} Request
 * @property {string} method
 * @property {string} url The path with its query, as it was sent.
 * @property {string} path
 * @property {URLSearchParams} query
 * @property {import("node:http").IncomingHttpHeaders} headers
 * @property {Buffer} body
 * @property {number} connection The same for all requests that came over one connection.
 * @property {Record<string, string>} params The named groups of the route's pattern.
 * @property {number} [status] What it was answered with.
 */

/**
 * @typedef {object} Answer
 * @property {number} [status] 200 by default.
 * @property {import("node:http").OutgoingHttpHeaders} [headers]
 * @property {unknown} [json] Sent in place of `body`.
 * @property {string | Uint8Array} [body]
 * @property {number} [cutAfter] Announces the whole body, and hangs up after this many bytes.
 * @property {boolean} [chunked] Leaves the length unannounced.
 * @property {boolean} [hangUp] Closes the connection without a word.
 */

/**
 * `proceed` gives the answer that the request would have had without this handler.
 * @typedef {(request: Request, proceed: () => Promise<Answer>) => Answer | Promise<Answer>} Handler
 */

/** @typedef {string | RegExp} Pattern A whole path, or an expression that matches paths. */

function match(pattern, path) {
  if (typeof pattern === "string") return pattern === path ? {} : null;
  const found = pattern.exec(path);
  return found && { ...found.groups };
}

/** @param {Answer} answer */
function send(response, { status = 200, headers = {}, json, body = "", ...faults }) {
  if (faults.hangUp) return response.destroy();
  if (json !== undefined) {
    body = JSON.stringify(json);
    headers = { "content-type": "application/json", ...headers };
  }
  const bytes = typeof body === "string" ? Buffer.from(body) : body;
  if (!faults.chunked && status !== 204) headers = { "content-length": bytes.length, ...headers };
  response.writeHead(status, headers);
  if (faults.cutAfter === undefined) return response.end(bytes);
  response.flushHeaders();
  response.write(bytes.subarray(0, faults.cutAfter), () => response.socket?.end());
}

export class Router {
  /** @type {Request[]} Every request so far, in the order of arrival. */
  log = [];
  #routes = [];

  /**
   * @param {string} method "*" for any.
   * @param {Pattern} pattern
   * @param {Handler} handle
   */
  route(method, pattern, handle) {
    this.#routes.push({ method, pattern, handle });
  }

  /**
   * Like `route`, but goes before all others, until the function that it returns is called.
   * @param {string} method
   * @param {Pattern} pattern
   * @param {Handler | Answer} handler
   */
  override(method, pattern, handler) {
    const route = {
      method,
      pattern,
      handle: handler instanceof Function ? handler : () => handler,
    };
    this.#routes.unshift(route);
    return () => void (this.#routes = this.#routes.filter((other) => other !== route));
  }

  /** @param {Pattern} pattern */
  requestsTo(pattern) {
    return this.log.filter((request) => match(pattern, request.path));
  }

  /** @type {import("node:http").RequestListener} */
  listener = async (message, response) => {
    const body = await buffer(message).catch(() => null);
    if (!body) return; // The client left.
    const { method, url, headers, socket } = message;
    const [path, query] = url.split(/\?(.*)/);
    const request = { method, url, path, headers, body };
    Object.assign(request, { query: new URLSearchParams(query), connection: socket.remotePort });
    this.log.push(request);

    const answer = await this.#answer(request, [...this.#routes]).catch((error) => {
      console.error(error);
      return { status: 500 };
    });
    request.status = answer.status ?? 200;
    send(response, answer);
  };

  async #answer(request, routes) {
    for (const [index, { method, pattern, handle }] of routes.entries()) {
      const params = (method === "*" || method === request.method) && match(pattern, request.path);
      if (!params) continue;
      request.params = params;
      return handle(request, () => this.#answer(request, routes.slice(index + 1)));
    }
    return { status: 404 };
  }
}
