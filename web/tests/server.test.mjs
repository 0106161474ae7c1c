// The project's server: the compressed copy a request accepts, strong ETags and 304s, and every request
// it cannot serve refused with an answer while the process goes on serving.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { startServer } from '../serve.mjs';
import { siteDir } from './harness.mjs';

// A site of its own: a text file with its copies, a link out of the folder and one inside it, and a
// folder named like a file.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'inkduel-serve-'));
const root = path.join(work, 'site');
const text = 'const answer = 42;\n'.repeat(200);
let server, base;

before(async () => {
  fs.mkdirSync(path.join(root, 'folder', 'index.html'), { recursive: true });
  fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html><title>t</title>');
  fs.writeFileSync(path.join(root, 'app.js'), text);
  fs.writeFileSync(path.join(root, 'app.js.br'), zlib.brotliCompressSync(text));
  fs.writeFileSync(path.join(root, 'app.js.gz'), zlib.gzipSync(text));
  fs.writeFileSync(path.join(work, 'secret.txt'), 'outside the site');
  fs.symlinkSync(path.join(work, 'secret.txt'), path.join(root, 'secret.txt'));
  fs.symlinkSync(work, path.join(root, 'up'));
  fs.symlinkSync(path.join(root, 'app.js'), path.join(root, 'alias.js'));
  server = await startServer({ root });
  base = `http://127.0.0.1:${server.address().port}`;
});
after(() => {
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// One raw request on its own connection: the status line's code and the whole answer.
function raw(request) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(server.address().port, '127.0.0.1');
    let answer = '';
    socket.on('data', (d) => { answer += d.toString('latin1'); });
    socket.on('close', () => resolve({ status: Number(answer.split(' ')[1]), answer }));
    socket.on('error', reject);
    socket.write(request);
  });
}

test('each request gets the best copy it accepts, marked and tagged', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br', file: 'app.js.br' },
    { accept: 'br;q=0, gzip', encoding: 'gzip', file: 'app.js.gz' },
    { accept: 'identity', encoding: null, file: 'app.js' },
    { accept: '', encoding: null, file: 'app.js' },
  ];
  const tags = new Set();
  for (const c of cases) {
    const r = await fetch(base + '/app.js', { headers: { 'Accept-Encoding': c.accept } });
    assert.equal(r.status, 200);
    assert.equal(r.headers.get('content-encoding'), c.encoding, c.accept);
    assert.equal(r.headers.get('vary'), 'Accept-Encoding');
    assert.equal(Number(r.headers.get('content-length')), fs.statSync(path.join(root, c.file)).size, c.accept);
    assert.equal(await r.text(), text, 'the body decodes to the file');
    const tag = r.headers.get('etag');
    assert.match(tag, /^"[^"]+"$/, 'a strong tag');
    tags.add(tag);
  }
  assert.equal(tags.size, 3, 'each representation has its own tag');
});

test('a matching If-None-Match is answered 304 without a body, another tag 200', async () => {
  const first = await fetch(base + '/app.js', { headers: { 'Accept-Encoding': 'br' } });
  const tag = first.headers.get('etag');
  await first.arrayBuffer();
  const again = await raw(`GET /app.js HTTP/1.1\r\nHost: x\r\nAccept-Encoding: br\r\nIf-None-Match: ${tag}\r\nConnection: close\r\n\r\n`);
  assert.equal(again.status, 304);
  assert.match(again.answer, new RegExp(`ETag: ${tag}`, 'i'));
  assert.equal(again.answer.split('\r\n\r\n')[1], '', 'no body');
  // The tag of the Brotli copy does not match the gzip one.
  const other = await fetch(base + '/app.js', { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': tag } });
  assert.equal(other.status, 200);
  const head = await raw('HEAD /app.js HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n');
  assert.equal(head.status, 200);
  assert.equal(head.answer.split('\r\n\r\n')[1], '', 'HEAD has no body');
});

test('requests it cannot serve are refused and the server goes on', async () => {
  const long = 'a'.repeat(3000);
  const cases = [
    { request: 'GET //x:99999/ HTTP/1.1\r\nHost: x\r\n', status: 404 },
    { request: 'GET /%E0%A4%A HTTP/1.1\r\nHost: x\r\n', status: 400 },
    { request: 'GET /app.js%00.png HTTP/1.1\r\nHost: x\r\n', status: 400 },
    { request: 'GET http://elsewhere/app.js HTTP/1.1\r\nHost: x\r\n', status: 400 },
    { request: 'GET nothing HTTP/1.1\r\nHost: x\r\n', status: 400 },
    { request: 'POST /app.js HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n', status: 405 },
    { request: 'DELETE /app.js HTTP/1.1\r\nHost: x\r\n', status: 405 },
    { request: 'BREW /app.js HTTP/1.1\r\nHost: x\r\n', status: 405 },
    { request: 'GET /secret.txt HTTP/1.1\r\nHost: x\r\n', status: 404 },
    { request: 'GET /up/secret.txt HTTP/1.1\r\nHost: x\r\n', status: 404 },
    { request: 'GET /../secret.txt HTTP/1.1\r\nHost: x\r\n', status: 404 },
    { request: 'GET /folder/ HTTP/1.1\r\nHost: x\r\n', status: 404 },
    { request: 'GET /folder/index.html HTTP/1.1\r\nHost: x\r\n', status: 404 },
    { request: `GET /${long} HTTP/1.1\r\nHost: x\r\n`, status: 414 },
    { request: `GET /app.js HTTP/1.1\r\nHost: x\r\nX-Big: ${'b'.repeat(9000)}\r\n`, status: 431 },
    { request: 'GET /app.js HTXP/1.1\r\n', status: 400 },
  ];
  for (const c of cases) {
    const r = await raw(c.request + 'Connection: close\r\n\r\n');
    assert.equal(r.status, c.status, c.request.split('\r\n')[0].slice(0, 60));
    if (c.status === 405) assert.match(r.answer, /Allow: GET, HEAD/i);
    assert.doesNotMatch(r.answer, /outside the site/);
  }
  // Still serving, and a link that stays inside the folder is followed.
  assert.equal(await (await fetch(base + '/alias.js')).text(), text);
  assert.equal((await fetch(base + '/')).status, 200);
});

test('a wrong folder, port or a port in use stops the server with one line and status 2', () => {
  const serve = fileURLToPath(new URL('../serve.mjs', import.meta.url));
  const cases = [
    [[path.join(work, 'missing')], /^SERVE: no site folder at /],
    [[root, 'eighty'], /^SERVE: not a port: eighty$/],
    [[root, String(server.address().port)], /^SERVE: cannot listen on 127\.0\.0\.1:\d+ \(EADDRINUSE\)$/],
  ];
  for (const [args, line] of cases) {
    const run = spawnSync(process.execPath, [serve, ...args], { encoding: 'utf8', timeout: 20000 });
    assert.equal(run.status, 2, args.join(' '));
    assert.match(run.stderr.trim(), line);
    assert.equal(run.stderr.trim().split('\n').length, 1, run.stderr);
  }
});

test('the built site is served compressed, hashed names for a year, the page revalidated', async (t) => {
  const site = await startServer({ root: siteDir });
  t.after(() => site.close());
  const siteBase = `http://127.0.0.1:${site.address().port}`;
  const index = await fetch(siteBase + '/', { headers: { 'Accept-Encoding': 'br, gzip' } });
  assert.equal(index.headers.get('content-encoding'), 'br');
  assert.equal(index.headers.get('cache-control'), 'no-cache');
  const html = await index.text();
  const page = html.match(/src="(page\.[0-9a-f]{12}\.js)"/)[1];
  const script = await fetch(`${siteBase}/${page}`, { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(script.headers.get('content-encoding'), 'gzip');
  assert.match(script.headers.get('cache-control'), /immutable/);
  const wasm = (await script.text()).match(/inkduel\.[0-9a-f]{12}\.wasm/)[0];
  const program = await fetch(`${siteBase}/${wasm}`, { headers: { 'Accept-Encoding': 'br' } });
  assert.equal(program.headers.get('content-encoding'), 'br');
  assert.equal(program.headers.get('content-type'), 'application/wasm');
  assert.equal(Number(program.headers.get('content-length')), fs.statSync(path.join(siteDir, wasm + '.br')).size);
  const again = await fetch(`${siteBase}/${wasm}`, {
    headers: { 'Accept-Encoding': 'br', 'If-None-Match': program.headers.get('etag') } });
  assert.equal(again.status, 304);
  // The remote answer a publisher edits ships beside the page.
  assert.deepEqual(await (await fetch(siteBase + '/remote_config.json')).json(), { table_select: 0 });
});
