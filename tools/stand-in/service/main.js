// Usage: node tools/stand-in/service/main.js [--port N] [--built-in-origin] [--proxy-port N]
//                                            [--stable FOLDER] [--beta FOLDER]
//
// Runs the stand-in service until it is stopped. When it is ready it prints one line of JSON with
// its `origin` and, with --built-in-origin, the `proxy` through which that origin is reached.
// The folders are the releases that it offers, in the form that releases.js describes.

import { parseArgs } from "node:util";
import { startService } from "./service.js";

const { values } = parseArgs({
  options: {
    port: { type: "string", default: "0" },
    "built-in-origin": { type: "boolean" },
    "proxy-port": { type: "string", default: "0" },
    stable: { type: "string" },
    beta: { type: "string" },
  },
});

const { origin, proxy, releases } = await startService({
  port: Number(values.port),
  builtInOrigin: values["built-in-origin"],
  proxyPort: Number(values["proxy-port"]),
});
for (const channel of ["stable", "beta"]) {
  if (values[channel]) releases.publish(channel, values[channel]);
}
console.log(JSON.stringify({ origin, proxy }));
