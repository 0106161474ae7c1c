// A small static server for the web build, on the loopback address only.
//   node web/serve.mjs [DIR] [PORT]     (PORT 0: any free port; the address is printed)
// Extra folders can be mounted for tests: startServer({root, mounts: {'/tests/': dir}}).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.jsonl': 'text/plain; charset=utf-8',
};

// Maps a request path into `root` (or a mount); null when it would leave it.
function resolve(root, mounts, urlPath) {
  let decoded;
  try { decoded = decodeURIComponent(urlPath); } catch { return null; }
  if (decoded.includes('\0')) return null;
  for (const [prefix, dir] of Object.entries(mounts)) {
    if (decoded.startsWith(prefix)) return inside(dir, decoded.slice(prefix.length));
  }
  return inside(root, decoded);
}

function inside(base, rel) {
  const full = path.resolve(base, '.' + path.posix.normalize('/' + rel));
  return full === base || full.startsWith(base + path.sep) ? full : null;
}

export function startServer({ root, port = 0, mounts = {}, extra = null }) {
  root = path.resolve(root);
  const resolvedMounts = Object.fromEntries(Object.entries(mounts).map(([k, v]) => [k, path.resolve(v)]));
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (extra && extra(req, res, url)) return;
    let file = resolve(root, resolvedMounts, url.pathname);
    if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!file || !fs.existsSync(file)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(port, '127.0.0.1', () => ok(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'build-web', 'site');
  const port = Number(process.argv[3] || 8080);
  startServer({ root, port }).then((s) => {
    console.log(`Inkduel is served at http://127.0.0.1:${s.address().port}/ (Ctrl+C stops)`);
  });
}
