// The player's part of a sign-in without a browser: the same requests, in a few milliseconds.

import { once } from "node:events";
import http from "node:http";
import https from "node:https";
import { text } from "node:stream/consumers";
import { readKeyFile } from "../../tools/stand-in/service/keys.js";

async function exchange(request, body) {
  const [response] = await once(request.end(body), "response");
  return { status: response.statusCode, headers: response.headers, body: await text(response) };
}

/**
 * Goes through the provider's login, and gives the launcher's address that it redirects to.
 * @param {import("../../tools/stand-in/service/service.js").Service} service
 * @param {string} address What the launcher asked to have opened.
 * @param {import("../../tools/stand-in/service/accounts.js").AccountName | "cancel"} account
 */
export async function logIn(service, address, account) {
  const cookies = new Map();
  let url = new URL(address);
  while (url.origin === service.origin) {
    const form = url.pathname.includes("/login/") ? `account=${account}` : undefined;
    const request = https.request({
      host: "127.0.0.1",
      port: service.port,
      ca: readKeyFile("ca.pem"),
      method: form ? "POST" : "GET",
      path: url.pathname + url.search,
      headers: { cookie: [...cookies.values()].join("; ") },
    });
    const { status, headers, body } = await exchange(request, form);
    if (!headers.location) throw new Error(`The login stopped with ${status}: ${body}`);
    for (const cookie of headers["set-cookie"] ?? []) {
      cookies.set(cookie.split("=")[0], cookie.split(";")[0]);
    }
    url = new URL(headers.location, url);
  }
  return url;
}

/** Requests an address of the launcher's listener. */
export const visit = (url, method = "GET") => exchange(http.request(url, { method, agent: false }));
