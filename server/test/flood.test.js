// The room's budget of messages: past 20 a second a client's messages are refused, and the
// room's table is not touched; the others play on. The server runs as scripts/server.sh
// starts it, with its own budget.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { roomOf, seated, testServer } from './players.js';

let server;
before(async () => {
  server = await testServer();
});
after(() => server.stop());

test('a flood past the budget is refused and changes nothing', { timeout: 30000 }, async () => {
  const players = await seated(server, ['Ana', 'Bo']);
  try {
    const [ana, bo] = players;
    const before = roomOf(server, ana.code);
    const answers = [];
    const all = new Promise((resolve) => {
      bo.room.onMessage('refused', (m) => {
        answers.push(m.reason);
        if (answers.length === 60) resolve();
      });
    });
    for (let i = 0; i < 60; ++i) bo.send('throw', { seq: 1 });
    await all;
    const budget = answers.filter((r) => r === 'too many messages: at most 20 a second').length;
    assert.ok(budget >= 35, `${budget} of 60 refused for the budget`);
    assert.ok(answers.slice(0, 20).every((r) => r === 'it is not your turn'));
    assert.deepEqual(roomOf(server, ana.code), before);
    // Ana's budget is her own.
    const thrown = ana.next('command', (m) => m.seq === 1);
    ana.send('throw', { seq: 1 });
    assert.match((await thrown).line, /^throw [1-6] [1-6]$/);
  } finally {
    await Promise.all(players.map((p) => p.leave()));
  }
});

const script = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../scripts/server.sh');

test('scripts/server.sh on port 0 tells its address and takes a table', { timeout: 120000 }, async () => {
  const child = spawn('bash', [script, '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  try {
    const url = await new Promise((resolve, reject) => {
      let out = '';
      child.stdout.on('data', (d) => {
        out += d;
        const found = /^listening (ws:\/\/127\.0\.0\.1:\d+)$/m.exec(out);
        if (found) resolve(found[1]);
      });
      child.on('exit', (code) => reject(new Error(`the server ended (${code}): ${out}`)));
    });
    assert.notEqual(url, 'ws://127.0.0.1:0');
    const { Client } = await import('colyseus.js');
    const room = await new Client(url.replace(/^ws/, 'http')).create('table', { seats: 2, name: 'Ana' });
    assert.match(room.roomId, /^[2-9A-HJKMNP-Z]{5}$/);
    await room.leave(true);
  } finally {
    child.kill('SIGTERM');
  }
});
