// The page over HTTPS for a phone (node web/serve.mjs --https): a certificate this machine's own
// authority signs for its names and addresses, trusted where the authority is, and reused.
import assert from "node:assert/strict";
import { X509Certificate } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { request } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";

import { site } from "./browser.mjs";
import { serve } from "../serve.mjs";
import { certificate } from "../tls.mjs";

const dir = mkdtempSync(join(tmpdir(), "posy-cert-"));
after(() => rmSync(dir, { recursive: true, force: true }));

// The status and body of a GET of path from 127.0.0.1:port, naming the server servername, trusting ca.
function get(port, servername, ca) {
  return new Promise((ok, fail) => {
    const req = request({ host: "127.0.0.1", port, path: "/", servername, ca, agent: false }, (res) => {
      let body = "";
      res.setEncoding("utf8");
      res.on("data", (d) => (body += d));
      res.on("end", () => ok({ status: res.statusCode, body }));
    });
    req.on("error", fail);
    req.end();
  });
}

describe("the page over HTTPS", () => {
  const machine = { names: ["posy-test-host", "localhost"], addresses: ["127.0.0.1"] };

  test("is served with a certificate for the machine's names and addresses, from its own authority", async () => {
    const tls = certificate(dir, machine);
    const server = new X509Certificate(readFileSync(join(dir, "server.crt")));
    const authority = new X509Certificate(tls.ca);
    assert.equal(server.subjectAltName, "DNS:posy-test-host, DNS:localhost, IP Address:127.0.0.1");
    assert.ok(server.verify(authority.publicKey), "the authority signed it");
    assert.equal(server.ca, false);
    assert.equal(authority.ca, true, "the phone installs the authority as a CA certificate");
    const { server: https, port, url } = await serve(site, { tls });
    try {
      assert.match(url, /^https:\/\/127\.0\.0\.1:\d+\/$/);
      for (const name of ["posy-test-host", "localhost"]) {
        const { status, body } = await get(port, name, tls.ca);
        assert.equal(status, 200, name);
        assert.match(body, /<title>Posy<\/title>/, name);
      }
      // Not trusted without the authority, nor for a name it was not made for.
      await assert.rejects(get(port, "localhost", undefined), /self[- ]signed|unable to (get|verify)/i);
      await assert.rejects(get(port, "another-host", tls.ca), /altnames|does not match/i);
    } finally {
      https.close();
    }
  });

  test("keeps its authority, and its server certificate until the machine's addresses change", () => {
    const first = certificate(dir, machine);
    const again = certificate(dir, machine);
    assert.equal(again.cert, first.cert, "the same names: the same certificate");
    const moved = certificate(dir, { ...machine, addresses: ["127.0.0.1", "192.0.2.7"] });
    assert.equal(moved.ca, first.ca, "the phone keeps trusting the same authority");
    assert.notEqual(moved.cert, first.cert);
    assert.equal(new X509Certificate(readFileSync(join(dir, "server.crt"))).subjectAltName,
      "DNS:posy-test-host, DNS:localhost, IP Address:127.0.0.1, IP Address:192.0.2.7");
  });
});
