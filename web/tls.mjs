// The page over HTTPS from this machine, for a phone on the same network: a browser runs the page's
// service worker (offline play, installing the page) only on a secure origin, which for any address
// but the machine's own is HTTPS. Made with Debian's openssl:
//   - posy-ca.crt (and its key): a certificate authority of this machine alone, made once; the phone
//     trusts it once (README.md: "The page on a phone, over HTTPS");
//   - server.crt (and its key): signed by it, for this machine's host name and its IP addresses,
//     made again when those change, with the same authority, so the phone need not trust anew.
import { execFileSync } from "node:child_process";
import { randomBytes } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { hostname, networkInterfaces } from "node:os";
import { join } from "node:path";

// This machine's names and addresses, as a phone may reach it.
export function machineNames() {
  const host = hostname();
  const names = [...new Set([host, `${host}.local`, "localhost"])];
  const addresses = ["127.0.0.1", "::1"];
  for (const list of Object.values(networkInterfaces())) {
    for (const a of list || []) if (!a.internal && !addresses.includes(a.address)) addresses.push(a.address.split("%")[0]);
  }
  return { names, addresses };
}

function openssl(args, cwd) {
  try {
    execFileSync("openssl", args, { cwd, stdio: ["ignore", "ignore", "pipe"] });
  } catch (e) {
    if (e.code === "ENOENT") throw new Error("no openssl on PATH (scripts/deps web installs Debian's openssl)");
    throw new Error(`openssl ${args[0]} failed: ${e.stderr}`);
  }
}

// Makes (or finds made) the authority and the server's certificate in dir; resolves to
// { key, cert, ca, caFile } for the server, cert being the server's certificate and the authority's.
export function certificate(dir, { names, addresses } = machineNames()) {
  mkdirSync(dir, { recursive: true });
  const caFile = join(dir, "posy-ca.crt");
  if (!existsSync(caFile) || !existsSync(join(dir, "posy-ca.key"))) {
    openssl(["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "posy-ca.key", "-out", "posy-ca.crt",
      "-days", "3650", "-subj", `/CN=Posy on ${names[0]}`,
      "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"], dir);
  }
  const alt = [...names.map((n) => `DNS:${n}`), ...addresses.map((a) => `IP:${a}`)].join(",");
  const altFile = join(dir, "server.names");
  const made = existsSync(altFile) && readFileSync(altFile, "utf8") === alt && existsSync(join(dir, "server.crt")) &&
    existsSync(join(dir, "server.key"));
  if (!made) {
    writeFileSync(join(dir, "server.ext"), [`subjectAltName=${alt}`, "basicConstraints=CA:FALSE",
      "keyUsage=critical,digitalSignature,keyEncipherment", "extendedKeyUsage=serverAuth", ""].join("\n"));
    openssl(["req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
      "-subj", `/CN=${names[0]}`], dir);
    // 825 days: the longest a phone takes for a server's certificate.
    openssl(["x509", "-req", "-in", "server.csr", "-CA", "posy-ca.crt", "-CAkey", "posy-ca.key",
      "-set_serial", `0x${randomBytes(12).toString("hex")}`, "-days", "825", "-sha256", "-extfile", "server.ext",
      "-out", "server.crt"], dir);
    writeFileSync(altFile, alt);
  }
  const ca = readFileSync(caFile, "utf8");
  return { key: readFileSync(join(dir, "server.key")), cert: readFileSync(join(dir, "server.crt"), "utf8") + ca, ca, caFile };
}
