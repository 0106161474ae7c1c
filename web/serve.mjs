// A small static server for the web build, on the loopback address only.
//   node web/serve.mjs [DIR] [PORT]     (PORT 0: any free port; the address is printed)
// Extra folders can be mounted for tests: startServer({root, mounts: {'/tests/': dir}}).
//
// It answers GET and HEAD only, with the Brotli or gzip copy the build wrote beside a file when the
// request accepts it, a strong ETag and 304 to a matching If-None-Match. Files whose names carry their
// content hash are cacheable for a year; the rest are revalidated on every use. Every request is
// answered or refused; none ends the process.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.jsonl': 'text/plain; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.csv': 'text/csv; charset=utf-8',
};
// The copies the build writes, best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
const MAX_URL = 2048;
const MAX_HEADER_BYTES = 8192;  // the request line and all headers together

// A name such as inkduel.3f2a9c01d4e5.wasm is that content for ever.
export const HASHED_NAME = /\.[0-9a-f]{12}\.[a-z]+$/;

class Refusal extends Error {
  constructor(status, text) { super(text); this.status = status; }
}

// The path of a request target ("/a/b?c"), percent-decoded; a Refusal when it is not one.
function requestPath(target) {
  if (typeof target !== 'string' || !target.startsWith('/')) throw new Refusal(400, 'bad request target');
  if (target.length > MAX_URL) throw new Refusal(414, 'request target too long');
  const raw = target.split(/[?#]/, 1)[0];
  let decoded;
  try { decoded = decodeURIComponent(raw); } catch { throw new Refusal(400, 'bad percent-encoding'); }
  if (decoded.includes('\0') || decoded.includes('\\')) throw new Refusal(400, 'bad character in path');
  return decoded;
}

// `rel` joined to `base` without leaving it; null when it would.
function inside(base, rel) {
  const full = path.resolve(base, '.' + path.posix.normalize('/' + rel));
  return full === base || full.startsWith(base + path.sep) ? full : null;
}

function within(base, full) {
  return full === base || full.startsWith(base + path.sep);
}

// The real path of a regular file inside `base` (links resolved, a directory's index.html), or null.
async function realFile(base, full) {
  let real;
  try { real = await fs.promises.realpath(full); } catch { return null; }
  if (!within(base, real)) return null;
  let stat = await fs.promises.stat(real).catch(() => null);
  if (stat && stat.isDirectory()) return realFile(base, path.join(real, 'index.html'));
  return stat && stat.isFile() ? { real, stat } : null;
}

// Accept-Encoding's codings with q > 0.
function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// Strong ETags of the bytes sent, kept while the file's size and time stay.
const tags = new Map();
async function etagOf(file, stat) {
  const key = `${file}:${stat.size}:${stat.mtimeMs}`;
  let tag = tags.get(key);
  if (!tag) {
    const hash = crypto.createHash('sha256').update(await fs.promises.readFile(file)).digest('base64url');
    tag = `"${hash.slice(0, 27)}"`;
    if (tags.size > 1000) tags.clear();
    tags.set(key, tag);
  }
  return tag;
}

function matches(ifNoneMatch, tag) {
  if (!ifNoneMatch) return false;
  return ifNoneMatch.trim() === '*' ||
    ifNoneMatch.split(',').some((t) => t.trim().replace(/^W\//, '') === tag);
}

function refuse(res, status, text, headers = {}) {
  if (res.headersSent) { res.destroy(); return; }
  const body = text + '\n';
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(body),
    'X-Content-Type-Options': 'nosniff', ...headers });
  res.end(res.req.method === 'HEAD' ? undefined : body);
}

async function serveFile(req, res, base, full) {
  const found = await realFile(base, full);
  if (!found) return refuse(res, 404, 'not found');
  const { real } = found;
  const ext = path.extname(real);
  const headers = {
    'Content-Type': TYPES[ext] || 'application/octet-stream',
    'Cache-Control': HASHED_NAME.test(path.basename(real)) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  let file = real, stat = found.stat;
  const accepted = acceptedEncodings(req.headers['accept-encoding']);
  let hasCopies = false;
  for (const [coding, suffix] of ENCODINGS) {
    const copy = await fs.promises.stat(real + suffix).catch(() => null);
    if (!copy || !copy.isFile()) continue;
    hasCopies = true;
    if (file === real && accepted.has(coding)) {
      file = real + suffix; stat = copy; headers['Content-Encoding'] = coding;
    }
  }
  if (hasCopies) headers.Vary = 'Accept-Encoding';
  headers.ETag = await etagOf(file, stat);
  if (matches(req.headers['if-none-match'], headers.ETag)) {
    delete headers['Content-Type'];
    res.writeHead(304, headers);
    res.end();
    return;
  }
  headers['Content-Length'] = stat.size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') { res.end(); return; }
  const stream = fs.createReadStream(file);
  stream.on('error', () => res.destroy());
  stream.pipe(res);
}

export function startServer({ root, port = 0, mounts = {}, extra = null }) {
  root = fs.realpathSync(path.resolve(root));
  const resolvedMounts = Object.entries(mounts).map(([k, v]) => [k, fs.realpathSync(path.resolve(v))]);
  let bytesSent = 0;
  const sockets = new Set();
  const answered = [];  // the last answers, for the tests and the benchmark
  const server = http.createServer({ maxHeaderSize: MAX_HEADER_BYTES, requestTimeout: 30000 }, (req, res) => {
    res.on('finish', () => {
      answered.push({ method: req.method, path: String(req.url).split('?', 1)[0], status: res.statusCode });
      if (answered.length > 1000) answered.shift();
    });
    handle(req, res).catch((e) => (e instanceof Refusal ? refuse(res, e.status, e.message)
      : refuse(res, 500, 'internal error')));
  });
  async function handle(req, res) {
    if (req.method !== 'GET' && req.method !== 'HEAD')
      return refuse(res, 405, 'method not allowed', { Allow: 'GET, HEAD' });
    const decoded = requestPath(req.url);
    const url = new URL('http://127.0.0.1' + req.url.split('#', 1)[0]);
    if (extra && extra(req, res, url)) return;
    for (const [prefix, dir] of resolvedMounts) {
      if (decoded.startsWith(prefix)) {
        const full = inside(dir, decoded.slice(prefix.length));
        return full ? serveFile(req, res, dir, full) : refuse(res, 404, 'not found');
      }
    }
    const full = inside(root, decoded);
    return full ? serveFile(req, res, root, full) : refuse(res, 404, 'not found');
  }
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => { bytesSent += socket.bytesWritten; sockets.delete(socket); });
  });
  // A request the parser cannot read (too long, malformed) is refused on its connection only.
  server.on('clientError', (err, socket) => {
    if (!socket.writable) { socket.destroy(); return; }
    const status = { HPE_HEADER_OVERFLOW: '431 Request Header Fields Too Large',
      HPE_INVALID_METHOD: '405 Method Not Allowed' }[err.code] || '400 Bad Request';
    const allow = err.code === 'HPE_INVALID_METHOD' ? 'Allow: GET, HEAD\r\n' : '';
    socket.end(`HTTP/1.1 ${status}\r\n${allow}Connection: close\r\nContent-Length: 0\r\n\r\n`);
  });
  server.answered = answered;
  // Every byte written to the clients so far, headers included: what a visit transfers.
  server.bytesSent = () => bytesSent + [...sockets].reduce((n, s) => n + s.bytesWritten, 0);
  return new Promise((ok, fail) => {
    server.once('error', fail);  // the port is taken or not ours to use
    server.listen(port, '127.0.0.1', () => { server.off('error', fail); ok(server); });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'build-web', 'site');
  const port = Number(process.argv[3] || 8080);
  // A wrong folder, port or a port in use is told in one line, not a stack.
  const fail = (what) => { console.error(`SERVE: ${what}`); process.exit(2); };
  if (!fs.statSync(root, { throwIfNoEntry: false })?.isDirectory())
    fail(`no site folder at ${root} (build it with scripts/build-web.sh)`);
  if (!Number.isInteger(port) || port < 0 || port > 65535) fail(`not a port: ${process.argv[3]}`);
  startServer({ root, port }).then((s) => {
    console.log(`Inkduel is served at http://127.0.0.1:${s.address().port}/ (Ctrl+C stops)`);
  }, (e) => fail(`cannot listen on 127.0.0.1:${port} (${e.code || e.message})`));
}
