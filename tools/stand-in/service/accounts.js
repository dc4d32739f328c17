// The three players, and the calls that concern an account.

/**
 * @typedef {object} Account
 * @property {{id: string, name: string, image: string | null}} user
 * @property {"free" | "pro"} tier
 * @property {boolean} beta Whether the Canary channel is open to it.
 */

/** @typedef {"free" | "pro" | "canary"} AccountName */

/**
 * A test may change them while the service runs, for instance to end a subscription.
 * @returns {Record<AccountName, Account>}
 */
export const createAccounts = () => ({
  free: { user: { id: "1001", name: "Wren Ashdown", image: null }, tier: "free", beta: false },
  pro: { user: { id: "1002", name: "Tobias Fenwick", image: null }, tier: "pro", beta: false },
  canary: { user: { id: "1003", name: "Isolde Thorne", image: null }, tier: "pro", beta: true },
});

/**
 * @param {import("./router.js").Router} router
 * @param {import("./provider.js").Provider} provider
 * @returns {Map<string, unknown>} The recording that each user shares at present, by user id.
 */
export function serveAccountCalls(router, provider) {
  const recordings = new Map();
  const route = (method, name, handle) =>
    router.route(method, `/v1/launcher/${name}`, provider.signedIn(handle));

  route("GET", "me", (_, account) => ({ json: account }));
  route("POST", "recording", (request, { user }) => {
    recordings.set(user.id, JSON.parse(request.body));
    return { status: 204 };
  });
  route("DELETE", "recording", (_, { user }) => {
    recordings.delete(user.id);
    return { status: 204 };
  });
  route("POST", "sign-out", async (request) => {
    await provider.revoke(request);
    return { status: 204 };
  });
  return recordings;
}
