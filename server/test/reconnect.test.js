// A player whose connection drops during a game comes back to the same seat, gets the
// commands so far, replays them, and ends on the same table as the others.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { roomOf, seated, testServer } from './players.js';

let server;
before(async () => {
  server = await testServer({ messagesPerSecond: 100000 });
});
after(() => server.stop());

test('a player who drops and reconnects gets the log and ends identical', { timeout: 90000 }, async () => {
  const players = await seated(server, ['Ana', 'Bo', 'Cai']);
  try {
    const [ana, bo, cai] = players;
    for (const p of players) p.autoplay = true;
    // Bo plays a while, then is gone while the others go on without him.
    const seen = (n) =>
      Promise.all(players.map((p) => (p.nextSeq > n ? null : p.next('command', (m) => m.seq === n))));
    ana.play();
    await seen(30);
    await bo.dropAndReconnect(async () => {
      const told = await ana.next('players', (m) => m.away[1]);
      assert.deepEqual(told.away, [false, true, false]);
    });
    assert.equal(bo.seat, 1);
    assert.deepEqual(bo.welcome.log, roomOf(server, ana.code).log.slice(0, bo.welcome.log.length));
    bo.play();
    ana.play();
    cai.play();
    await Promise.all(players.map((p) => p.over()));
    const room = roomOf(server, ana.code);
    for (const p of players) assert.equal(p.table.text(), room.text, p.name);
    assert.deepEqual(bo.lines, room.log);
  } finally {
    await Promise.all(players.map((p) => p.leave()));
  }
});
