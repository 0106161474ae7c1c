// Turns the build's page files into the published site: each file the page loads gets its content hash
// in its name (so a new build is a new set and a name can be cached for ever), the page learns those
// names and the program's uncompressed sizes (a compressed answer's length says nothing of them), the
// service worker learns its shell list, and text and wasm files get a Brotli and a gzip copy beside them.
//   node web/stamp.mjs RAW_DIR SITE_DIR
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

export const HASH_LENGTH = 12;
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.webmanifest', '.json', '.css', '.otf', '.ttf', '.csv']);

const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, HASH_LENGTH);
const hashedName = (name, bytes) => {
  const ext = path.extname(name);
  return `${name.slice(0, -ext.length)}.${hashOf(bytes)}${ext}`;
};

function replaceOnce(text, marker, value, file) {
  if (!text.includes(marker)) throw new Error(`stamp: ${file} has no ${marker}`);
  return text.split(marker).join(value);
}

const here = path.dirname(fileURLToPath(import.meta.url));
const DEBIAN_NODE_MODULES = '/usr/share/nodejs';

// The script without what only a reader needs (web/minify.cjs, Debian's terser).
function minified(source) {
  const nodePath = [process.env.NODE_PATH, DEBIAN_NODE_MODULES].filter(Boolean).join(path.delimiter);
  return Buffer.from(execFileSync(process.execPath, [path.join(here, 'minify.cjs')],
    { input: source, env: { ...process.env, NODE_PATH: nodePath }, maxBuffer: 64 << 20 }));
}

// A PNG's pixels deflated again at the highest level (the painter writes them quickly, not small); the
// chunks and the pixels stay as they are.
function repacked(png) {
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    chunks.push({ type: png.toString('latin1', at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  const pixels = zlib.inflateSync(Buffer.concat(chunks.filter((c) => c.type === 'IDAT').map((c) => c.data)));
  const packed = zlib.deflateSync(pixels, { level: 9, memLevel: 9 });
  const out = [png.subarray(0, 8)];
  let wrote = false;
  for (const c of chunks) {
    if (c.type === 'IDAT') {
      if (wrote) continue;
      wrote = true;
      c.data = packed;
    }
    const head = Buffer.alloc(8);
    head.writeUInt32BE(c.data.length, 0);
    head.write(c.type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), c.data])), 0);
    out.push(head, c.data, crc);
  }
  const result = Buffer.concat(out);
  return result.length < png.length ? result : png;
}

function writeCompressed(file, bytes) {
  const brotli = zlib.brotliCompressSync(bytes, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    [zlib.constants.BROTLI_PARAM_MODE]: path.extname(file) === '.wasm'
      ? zlib.constants.BROTLI_MODE_GENERIC : zlib.constants.BROTLI_MODE_TEXT,
  } });
  const gzip = zlib.gzipSync(bytes, { level: 9 });
  // A copy that saves nothing is not worth a second representation.
  if (brotli.length < bytes.length) fs.writeFileSync(file + '.br', brotli);
  if (gzip.length < bytes.length) fs.writeFileSync(file + '.gz', gzip);
}

export function stamp(rawDir, siteDir) {
  const read = (name) => fs.readFileSync(path.join(rawDir, name));
  const out = new Map();  // published name -> bytes
  const publish = (name, bytes) => { out.set(name, bytes); return name; };
  const publishHashed = (name, bytes) => publish(hashedName(name, bytes), bytes);

  const wasm = read('inkduel.wasm'), program = minified(read('inkduel.js'));
  const wasmName = publishHashed('inkduel.wasm', wasm);
  const programName = publishHashed('inkduel.js', program);
  const icons = ['icon-192.png', 'icon-512.png'].map((n) => [n, publishHashed(n, repacked(read(n)))]);

  let manifest = read('manifest.webmanifest').toString();
  for (const [plain, hashed] of icons) manifest = replaceOnce(manifest, `"${plain}"`, `"${hashed}"`, 'manifest');
  const manifestName = publishHashed('manifest.webmanifest', Buffer.from(manifest));

  // A language's own faces (fonts/ of the raw folder, "Face-LANGUAGE.ext"): the page fetches one only for
  // that language, so they are not in the worker's shell but in its optional list, kept once fetched.
  const fonts = {}, optional = [];
  const fontsDir = path.join(rawDir, 'fonts');
  for (const name of fs.existsSync(fontsDir) ? fs.readdirSync(fontsDir).sort() : []) {
    const m = /^[^-]+-(.+)\.(otf|ttf)$/.exec(name);
    if (!m) continue;
    const published = publishHashed(name, read(path.join('fonts', name)));
    fonts[m[1]] = published;
    optional.push(published);
  }
  // The same for each language's texts (text/ of the raw folder, "strings-LANGUAGE.csv").
  const texts = {};
  const textsDir = path.join(rawDir, 'text');
  for (const name of fs.existsSync(textsDir) ? fs.readdirSync(textsDir).sort() : []) {
    const m = /^strings-(.+)\.csv$/.exec(name);
    if (!m) continue;
    const published = publishHashed(name, read(path.join('text', name)));
    texts[m[1]] = published;
    optional.push(published);
  }
  const build = { program: programName, wasm: wasmName, programBytes: program.length, wasmBytes: wasm.length,
    fonts, texts };
  // The page's own English texts, from the string table (page-texts.json, key -> text): in the script, and
  // in the markup ("@key@") for what the first paint may show.
  const pageTexts = JSON.parse(read('page-texts.json').toString());
  let page = read('page.js').toString();
  for (const [, key] of page.matchAll(/'(page\.\w+)'/g))
    if (!(key in pageTexts)) throw new Error(`stamp: page.js names ${key}, which the string table lacks`);
  page = replaceOnce(page, '"@BUILD@"', JSON.stringify(build), 'page.js');
  page = minified(replaceOnce(page, '"@TEXTS@"', JSON.stringify(pageTexts), 'page.js'));
  const pageName = publishHashed('page.js', Buffer.from(page));

  let index = read('index.html').toString().replace(/@(page\.\w+)@/g, (marker, key) => {
    if (!(key in pageTexts)) throw new Error(`stamp: index.html names ${key}, which the string table lacks`);
    return pageTexts[key].replace(/&/g, '&amp;').replace(/</g, '&lt;');
  });
  index = replaceOnce(index, '"page.js"', `"${pageName}"`, 'index.html');
  index = replaceOnce(index, '"manifest.webmanifest"', `"${manifestName}"`, 'index.html');
  index = replaceOnce(index, '"icon-192.png"', `"${icons[0][1]}"`, 'index.html');
  publish('index.html', Buffer.from(index));

  // The worker's list is the whole version: any change of any file changes the worker's bytes.
  const shell = ['./', ...[...out.keys()].filter((n) => n !== 'index.html' && !optional.includes(n))];
  const version = hashOf(Buffer.from(shell.join('\n') + optional.join('\n') + index));
  let worker = read('sw.js').toString();
  worker = replaceOnce(worker, '"@SHELL@"', JSON.stringify(shell), 'sw.js');
  worker = replaceOnce(worker, '"@OPTIONAL@"', JSON.stringify(optional), 'sw.js');
  worker = replaceOnce(worker, '"@VERSION@"', JSON.stringify(version), 'sw.js');
  publish('sw.js', minified(worker));
  // The default remote answer a publisher edits: served beside the page, never cached.
  publish('remote_config.json', read('remote_config.json'));

  fs.mkdirSync(siteDir, { recursive: true });
  for (const name of fs.readdirSync(siteDir)) fs.rmSync(path.join(siteDir, name), { recursive: true, force: true });
  for (const [name, bytes] of out) {
    const file = path.join(siteDir, name);
    fs.writeFileSync(file, bytes);
    if (COMPRESSED.has(path.extname(name)) && name !== 'remote_config.json') writeCompressed(file, bytes);
  }
  return { version, files: [...out.keys()], build, optional };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (process.argv.length !== 4) {
    console.error('usage: node web/stamp.mjs RAW_DIR SITE_DIR');
    process.exit(2);
  }
  try {
    stamp(process.argv[2], process.argv[3]);
  } catch (e) {
    console.error(e.message);
    process.exit(1);
  }
}
