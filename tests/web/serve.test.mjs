// The page's server (scripts/serve_web.mjs) on a small folder of its own, on 127.0.0.1.
//   node --test tests/web/serve.test.mjs
import { after, afterEach, before, beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createHash, randomBytes } from 'node:crypto';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { Agent, request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const root = mkdtempSync(join(tmpdir(), 'vorandel-serve-'));
const page = join(root, 'page');
const secret = 'the secret outside the page';
const inlineScript = "\n  var started = true;\n";
const index = `<!doctype html>
<html><head><style>body { margin: 0; }</style></head>
<body><button onclick="location.reload()" onfocus='this.blur()'>Again</button>
<script>${inlineScript}</script>
<script src="game.js"></script></body></html>
`;
// A large file as the game's is: text that compresses to about half.
const large = Buffer.from(randomBytes(1536 * 1024).toString('hex'));
// One larger than the server keeps in memory, which it streams from the disk.
const huge = Buffer.alloc(20 * 1024 * 1024, 'vorandel ');

before(() => {
  mkdirSync(join(page, 'sub'), { recursive: true });
  mkdirSync(join(root, 'outside'));
  writeFileSync(join(root, 'outside', 'secret.txt'), secret);
  writeFileSync(join(page, 'index.html'), index);
  writeFileSync(join(page, 'game.js'), 'console.log("game");\n');
  writeFileSync(join(page, 'game.data'), large);
  writeFileSync(join(page, 'huge.data'), huge);
  writeFileSync(join(page, 'sub', 'inner.txt'), 'inner\n');
  symlinkSync('game.js', join(page, 'same-game.js'));
  symlinkSync('../outside/secret.txt', join(page, 'secret.txt'));
  symlinkSync('../outside', join(page, 'outside'));
});

after(() => rmSync(root, { recursive: true, force: true }));

// Each test has a server of its own on the folder, stopped when the test ends.
let server, base;
beforeEach(async () => {
  server = spawn(process.execPath, [join(here, '../../scripts/serve_web.mjs'), page, '--port', '0'],
                 { stdio: ['ignore', 'pipe', 'inherit'] });
  base = await new Promise((ok, fail) => {
    server.stdout.on('data', (d) => {
      const m = /serving http:\/\/([\d.]+):(\d+)\//.exec(d.toString());
      if (m) ok({ host: m[1], port: Number(m[2]) });
    });
    server.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
});
afterEach(() => server.kill());

// One request as a client sends it, the path exactly as given; the body whole, or only counted.
function ask(path, { method = 'GET', gzip = false, agent = undefined, count = false } = {}) {
  return new Promise((ok, fail) => {
    const req = request({ ...base, path, method, agent, headers: gzip ? { 'accept-encoding': 'gzip' } : {} }, (res) => {
      const pieces = [];
      let bytes = 0;
      res.on('data', (d) => { bytes += d.length; if (!count) pieces.push(d); });
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(pieces), bytes }));
      res.on('error', fail);
    });
    req.on('error', fail);
    req.end();
  });
}

const alive = () => server.exitCode === null && server.signalCode === null;

test('a malformed address gets 400, and the server answers the next one', async () => {
  for (const path of ['/%', '/%ZZ', '/%E0%A4%A', '/%C0%AF', '/index.html%00', '/sub/%']) {
    const r = await ask(path);
    assert.equal(r.status, 400, path);
    assert.ok(alive(), `the server stopped after ${path}`);
  }
  assert.equal((await ask('/')).body.toString(), index);
});

test('only GET and HEAD are answered, HEAD with the headers of GET and no body', async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'TRACE', 'OPTIONS', 'PATCH']) {
    const r = await ask('/index.html', { method });
    assert.equal(r.status, 405, method);
    assert.equal(r.headers.allow, 'GET, HEAD', method);
    assert.ok(!r.body.toString().includes('started'), `${method} got the page`);
  }
  for (const gzip of [false, true]) {
    const get = await ask('/game.data', { gzip });
    const head = await ask('/game.data', { method: 'HEAD', gzip });
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
    assert.equal(head.headers['content-length'], String(get.body.length));
    assert.equal(head.headers['content-encoding'], get.headers['content-encoding']);
  }
});

test('nothing outside the folder is served, by its address or by a link inside it', async () => {
  const cases = [
    ['/secret.txt', 404],  // a link to a file outside
    ['/outside/secret.txt', 404],  // through a link to a folder outside
    ['/%2e%2e/outside/secret.txt', 404],  // the address's own step up: /outside/secret.txt
    ['/..%2foutside%2fsecret.txt', 403],  // a step up once decoded
    ['/sub/..%2f..%2foutside%2fsecret.txt', 403],
    ['/sub', 404],  // a folder is not a file
    ['/sub/', 404],
    ['/missing.js', 404],
    ['/same-game.js', 200],  // a link that stays inside
    ['/sub/inner.txt', 200],
  ];
  for (const [path, status] of cases) {
    const r = await ask(path);
    assert.equal(r.status, status, path);
    assert.ok(!r.body.toString().includes(secret), path);
  }
});

test('answers carry the usual headers, and the page a policy that lets only its own code run', async () => {
  for (const [path, method] of [['/', 'GET'], ['/game.js', 'GET'], ['/missing.js', 'GET'], ['/%', 'GET'], ['/', 'POST']]) {
    const r = await ask(path, { method });
    assert.equal(r.headers['x-content-type-options'], 'nosniff', path);
    const policy = r.headers['content-security-policy'] || '';
    assert.match(policy, /default-src 'self'/, path);
    assert.match(policy, /object-src 'none'/, path);
    assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'/, path);
  }
  for (const path of ['/', '/game.data'])
    for (const gzip of [false, true]) assert.match((await ask(path, { gzip })).headers.vary, /accept-encoding/i);
  // The page's inline script and handler run by their hashes, its WebAssembly compiles; a file's
  // policy allows nothing inline.
  const hash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
  const pagePolicy = (await ask('/')).headers['content-security-policy'];
  const script = /script-src ([^;]*)/.exec(pagePolicy)[1].split(' ');
  for (const allowed of [hash(inlineScript), hash('location.reload()'), hash('this.blur()'), "'unsafe-hashes'",
                         "'wasm-unsafe-eval'"])
    assert.ok(script.includes(allowed), `${allowed} in ${pagePolicy}`);
  assert.ok(/style-src ([^;]*)/.exec(pagePolicy)[1].includes(hash('body { margin: 0; }')), pagePolicy);
  assert.doesNotMatch((await ask('/game.js')).headers['content-security-policy'], /sha256/);
});

test('files come compressed when asked, and as they are now after a change', async () => {
  const packed = await ask('/game.data', { gzip: true });
  assert.equal(packed.headers['content-encoding'], 'gzip');
  assert.ok(packed.body.length < large.length * 0.7);
  assert.ok(gunzipSync(packed.body).equals(large));
  const plain = await ask('/game.data');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.ok(plain.body.equals(large));
  for (const gzip of [false, true]) {
    const streamed = await ask('/huge.data', { gzip });
    assert.equal(streamed.headers['content-length'], String(huge.length));
    assert.ok(streamed.body.equals(huge));
  }
  const changed = 'console.log("a new build");\n';
  writeFileSync(join(page, 'game.js'), changed);
  assert.equal(gunzipSync((await ask('/game.js', { gzip: true })).body).toString(), changed);
  assert.equal((await ask('/same-game.js')).body.toString(), changed);
});

// The server's peak memory (VmHWM), in bytes.
const peakMemory = () => Number(/VmHWM:\s*(\d+) kB/.exec(readFileSync(`/proc/${server.pid}/status`, 'utf8'))[1]) * 1024;

test('many requests for a large file at once hold it in memory once, not once each', async () => {
  const agent = new Agent({ maxSockets: Infinity });
  await ask('/game.data', { gzip: true, count: true });
  const before = peakMemory();
  // Were each file read whole for each request, 900 MB and 800 MB at once.
  const answers = await Promise.all([
    ...Array.from({ length: 300 }, (_, i) => ask('/game.data', { gzip: i % 2 === 0, agent, count: true })),
    ...Array.from({ length: 40 }, () => ask('/huge.data', { agent, count: true })),
  ]);
  agent.destroy();
  for (const r of answers) assert.equal(r.bytes, Number(r.headers['content-length']));
  const grown = peakMemory() - before;
  assert.ok(grown < 150 * 1024 * 1024, `the server grew by ${Math.round(grown / 1048576)} MB for ${answers.length} requests`);
});
