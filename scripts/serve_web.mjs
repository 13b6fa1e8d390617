// Serves the browser build's page folder over HTTP, compressed as a web server would:
//   node scripts/serve_web.mjs FOLDER [--port N] [--lan]
// On 127.0.0.1 unless --lan asks for every network address (for a phone on the same network).
// Prints "serving http://HOST:PORT/" once it listens (port 0 picks a free one).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { networkInterfaces } from 'node:os';
import { gzipSync } from 'node:zlib';

const args = process.argv.slice(2);
const folder = resolve(args[0] || 'build/web');
const portAt = args.indexOf('--port');
const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
const lan = args.includes('--lan');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

const compressed = new Map();  // file -> { mtime, body }: each file is compressed once

const server = createServer(async (req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = normalize(join(folder, path.endsWith('/') ? path + 'index.html' : path));
  // Nothing outside the folder, whatever the address says.
  if (file !== folder && !file.startsWith(folder + sep)) {
    res.writeHead(403).end();
    return;
  }
  let body, mtime;
  try {
    mtime = (await stat(file)).mtimeMs;
    body = await readFile(file);
  } catch {
    res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
    return;
  }
  const headers = {
    'content-type': types[extname(file)] || 'application/octet-stream',
    // The service worker keeps the game's files; the worker itself is always asked afresh.
    'cache-control': 'no-cache',
  };
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    const kept = compressed.get(file);
    body = kept && kept.mtime === mtime ? kept.body : gzipSync(body, { level: 9 });
    compressed.set(file, { mtime, body });
    headers['content-encoding'] = 'gzip';
  }
  headers['content-length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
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
