// Serves the browser build's page folder over HTTP, compressed as a web server would:
//   node scripts/serve_web.mjs FOLDER [--port N] [--lan]
// On 127.0.0.1 unless --lan asks for every network address (for a phone on the same network).
// Prints "serving http://HOST:PORT/" once it listens (port 0 picks a free one).
//
// Only GET and HEAD, only regular files whose real path lies inside the folder (a link that
// leads out of it is not followed), and a bad address gets 400 without stopping the server.
// Each file is read and compressed once and kept while it stays the same, within a budget, so
// that however many ask for it at once it is in memory once; a file too large for that is
// streamed from the disk.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { open, readFile, realpath, stat } from 'node:fs/promises';
import { pipeline } from 'node:stream';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { networkInterfaces } from 'node:os';
import { promisify } from 'node:util';
import { gzip } from 'node:zlib';

const gzipped = promisify(gzip);

const args = process.argv.slice(2);
const folder = resolve(args[0] || 'build/web');
const portAt = args.indexOf('--port');
const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
const lan = args.includes('--lan');

let folderReal;
try {
  folderReal = await realpath(folder);
  if (!(await stat(folderReal)).isDirectory()) throw new Error('not a folder');
} catch (e) {
  console.error(`serve_web: cannot serve ${folder}: ${e.code === 'ENOENT' ? 'no such folder' : e.code || e.message}`);
  process.exit(1);
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

// What the page may do: its own files only, WebAssembly compiled from them, no plugins, no
// frames around it. A page's own inline scripts, styles and event handlers are allowed by their
// hashes (see pagePolicy), so that nothing put into the page later runs.
const policy = {
  'default-src': ["'self'"],
  'script-src': ["'self'", "'wasm-unsafe-eval'"],
  'style-src': ["'self'"],
  'object-src': ["'none'"],
  'base-uri': ["'none'"],
  'form-action': ["'none'"],
  'frame-ancestors': ["'none'"],
};
const policyText = (p) => Object.entries(p).map(([k, v]) => [k, ...v].join(' ')).join('; ');
const filePolicy = policyText(policy);

const hashOf = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// The policy for an HTML page: the base one and the hashes of what the page has inline.
function pagePolicy(html) {
  const scripts = [...html.matchAll(/<script\b(?![^>]*\bsrc=)[^>]*>([\s\S]*?)<\/script>/gi)].map((m) => m[1]);
  const styles = [...html.matchAll(/<style\b[^>]*>([\s\S]*?)<\/style>/gi)].map((m) => m[1]);
  const handlers = [...html.matchAll(/<[a-z][^>]*>/gi)].flatMap((tag) =>
    [...tag[0].matchAll(/\son[a-z]+\s*=\s*(?:"([^"]*)"|'([^']*)')/gi)].map((m) => m[1] ?? m[2]));
  const p = { ...policy };
  p['script-src'] = [...p['script-src'], ...new Set(scripts.map(hashOf))];
  if (handlers.length) p['script-src'].push("'unsafe-hashes'", ...new Set(handlers.map(hashOf)));
  p['style-src'] = [...p['style-src'], ...new Set(styles.map(hashOf))];
  return policyText(p);
}

// Every answer's headers: the type is never guessed from the content.
const common = { 'x-content-type-options': 'nosniff', 'content-security-policy': filePolicy };

// ---- The kept files ----------------------------------------------------------------------------

// A file up to this size is kept, as it is and compressed; all kept files together stay within
// the budget, the longest unused let go first.
const keepLimit = 16 * 1024 * 1024;
const keepBudget = 64 * 1024 * 1024;
const kept = new Map();  // real path -> { version, ready: Promise<{ raw, packed, policy }>, bytes }
let keptBytes = 0;

// The file, compressed too, and its policy: read once however many ask for it at the same time.
function keptCopy(real, info) {
  const version = `${info.dev}:${info.ino}:${info.size}:${info.mtimeMs}`;
  let entry = kept.get(real);
  if (entry && entry.version === version) {
    kept.delete(real);  // the most recently used last
    kept.set(real, entry);
    return entry.ready;
  }
  if (entry) forget(real);
  entry = { version, bytes: 0 };
  entry.ready = (async () => {
    const raw = await readFile(real);
    const packed = await gzipped(raw, { level: 9 });
    return { raw, packed, policy: extname(real) === '.html' ? pagePolicy(raw.toString('utf8')) : filePolicy };
  })();
  kept.set(real, entry);
  entry.ready.then(({ raw, packed }) => {
    if (kept.get(real) !== entry) return;
    entry.bytes = raw.length + packed.length;
    keptBytes += entry.bytes;
    for (const [name] of kept) {
      if (keptBytes <= keepBudget) break;
      if (name !== real) forget(name);
    }
  }, () => { if (kept.get(real) === entry) kept.delete(real); });
  return entry.ready;
}

function forget(real) {
  keptBytes -= kept.get(real).bytes;
  kept.delete(real);
}

// ---- Answers -----------------------------------------------------------------------------------

const refusals = { 400: 'bad address', 403: 'outside the page', 404: 'not found', 405: 'only GET and HEAD' };

function refuse(res, status, extra = {}) {
  res.writeHead(status, { ...common, 'content-type': 'text/plain; charset=utf-8', ...extra });
  res.end(`${refusals[status]}\n`);
}

const inside = (path, root) => path === root || path.startsWith(root.endsWith(sep) ? root : root + sep);

async function answer(req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') return refuse(res, 405, { allow: 'GET, HEAD' });
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    return refuse(res, 400);
  }
  if (path.includes('\0')) return refuse(res, 400);
  const file = normalize(join(folder, path.endsWith('/') ? path + 'index.html' : path));
  // Nothing outside the folder, whatever the address says or a link inside it points to.
  if (!inside(file, folder)) return refuse(res, 403);
  let real, info;
  try {
    real = await realpath(file);
    info = await stat(real);
  } catch {
    return refuse(res, 404);
  }
  if (!inside(real, folderReal) || !info.isFile()) return refuse(res, 404);

  const headers = {
    ...common,
    'content-type': types[extname(real)] || 'application/octet-stream',
    // The service worker keeps the game's files; the worker itself is always asked afresh.
    'cache-control': 'no-cache',
    vary: 'Accept-Encoding',
  };
  const wantsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  if (info.size <= keepLimit) {
    let copy;
    try {
      copy = await keptCopy(real, info);
    } catch {
      return refuse(res, 404);
    }
    headers['content-security-policy'] = copy.policy;
    if (wantsGzip) headers['content-encoding'] = 'gzip';
    const body = wantsGzip ? copy.packed : copy.raw;
    headers['content-length'] = body.length;
    res.writeHead(200, headers);
    // One buffer for every answer: the connections send it from where it is.
    res.end(req.method === 'HEAD' ? undefined : body);
    return;
  }
  await stream(req, res, real, headers);
}

// The file as it is on the disk, a piece at a time as the connection takes it.
async function stream(req, res, real, headers) {
  let handle;
  try {
    handle = await open(real, 'r');
    const info = await handle.stat();
    if (!info.isFile()) throw new Error('not a file');
    headers['content-length'] = info.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD' || info.size === 0) {
      res.end();
      await handle.close();
      return;
    }
    // The length said is the length sent, should the file grow meanwhile.
    const piece = handle.createReadStream({ start: 0, end: info.size - 1 });
    handle = null;  // the stream closes it
    pipeline(piece, res, () => {});
  } catch {
    if (handle) await handle.close().catch(() => {});
    if (!res.headersSent) refuse(res, 404);
    else res.destroy();
  }
}

const server = createServer((req, res) => {
  answer(req, res).catch((e) => {
    console.error(`serve_web: ${req.method} ${req.url}: ${e.stack || e}`);
    if (!res.headersSent) res.writeHead(500, common).end();
    else res.destroy();
  });
});

server.listen(port, lan ? '0.0.0.0' : '127.0.0.1', () => {
  const actual = server.address().port;
  console.log(`serving http://127.0.0.1:${actual}/`);
  if (lan) {
    for (const nets of Object.values(networkInterfaces()))
      for (const n of nets || [])
        if (n.family === 'IPv4' && !n.internal) console.log(`on the network: http://${n.address}:${actual}/`);
  }
});
