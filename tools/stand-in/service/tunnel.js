// An HTTP proxy for one host name, so that an unmodified launcher or browser reaches the stand-in
// under a name that no name server knows.

import http from "node:http";
import net from "node:net";
import { pipeline } from "node:stream";
import { listen } from "./listen.js";

/** Leads HTTPS connections for `host` to `targetPort` on loopback, and refuses everything else. */
export function startTunnel(host, targetPort, port = 0) {
  const proxy = http.createServer((_, response) => response.writeHead(403).end());
  proxy.on("connect", (request, client, head) => {
    client.on("error", () => {});
    if (request.url !== `${host}:443`) return client.end("HTTP/1.1 403 Forbidden\r\n\r\n");
    const service = net.connect({ host: "127.0.0.1", port: targetPort, noDelay: true });
    client.write("HTTP/1.1 200 Connection Established\r\n\r\n");
    service.write(head);
    pipeline(client, service, client, () => {});
  });
  return listen(proxy, port);
}
