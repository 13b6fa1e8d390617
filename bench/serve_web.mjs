// The page's server under many requests at once: its peak memory (VmHWM, Linux) while N clients on
// 127.0.0.1 each fetch one 3 MB file, compressed or not, and how long they all took.
//   node bench/serve_web.mjs [--requests N] [--gzip|--plain] [--server scripts/serve_web.mjs]
// The file is text that compresses to about half, as the game's wasm does.
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { Agent, request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const args = process.argv.slice(2);
const option = (name, otherwise) => (args.includes(name) ? args[args.indexOf(name) + 1] : otherwise);
const requests = Number(option('--requests', 2000));
const serverScript = resolve(option('--server', join(dirname(fileURLToPath(import.meta.url)), '../scripts/serve_web.mjs')));
const kinds = args.includes('--gzip') ? ['gzip'] : args.includes('--plain') ? ['plain'] : ['gzip', 'plain'];

const folder = mkdtempSync(join(tmpdir(), 'vorandel-serve-bench-'));
writeFileSync(join(folder, 'game.data'), Buffer.from(randomBytes(1536 * 1024).toString('hex')));

const peak = (pid) => Number(/VmHWM:\s*(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) / 1024;

async function run(kind) {
  const server = spawn(process.execPath, [serverScript, folder, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((ok) => server.stdout.on('data', (d) => {
    const m = /serving http:\/\/[\d.]+:(\d+)\//.exec(d.toString());
    if (m) ok(Number(m[1]));
  }));
  const agent = new Agent({ maxSockets: Infinity });
  const one = () => new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port, path: '/game.data', agent,
                          headers: kind === 'gzip' ? { 'accept-encoding': 'gzip' } : {} }, (res) => {
      let bytes = 0;
      res.on('data', (d) => { bytes += d.length; });
      res.on('end', () => ok(bytes));
    });
    req.on('error', fail);
    req.end();
  });
  const idle = peak(server.pid);
  const start = performance.now();
  const bytes = (await Promise.all(Array.from({ length: requests }, one))).reduce((a, b) => a + b, 0);
  const seconds = (performance.now() - start) / 1000;
  const top = peak(server.pid);
  agent.destroy();
  server.kill();
  console.log(`${kind}: ${requests} requests at once, ${Math.round(bytes / 1048576)} MB sent in ${seconds.toFixed(2)} s; ` +
              `server peak memory ${Math.round(top)} MB (${Math.round(idle)} MB idle)`);
}

try {
  for (const kind of kinds) await run(kind);
} finally {
  rmSync(folder, { recursive: true, force: true });
}
