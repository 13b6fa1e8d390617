// Whole games through the room server: each player throws on its turn and takes the first
// move its own table offers; at the end every player's table is the server's.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { Player, roomOf, seated, testServer } from './players.js';

let server;
before(async () => {
  // Players here answer at once, far faster than people: no budget gets in the way.
  server = await testServer({ messagesPerSecond: 100000 });
});
after(() => server.stop());

async function wholeGame(names) {
  const players = await seated(server, names);
  try {
    assert.deepEqual(
      players.map((p) => p.seat),
      names.map((_, i) => i),
      'seats in join order',
    );
    for (const p of players) p.autoplay = true;
    for (const p of players) p.play();
    await Promise.all(players.map((p) => p.over()));
    const room = roomOf(server, players[0].code);
    assert.match(room.text, /^winners( \d)+$/m);
    for (const p of players) {
      assert.equal(p.table.text(), room.text, `${p.name}'s table`);
      assert.deepEqual(p.lines, room.log, `${p.name}'s commands`);
    }
    return room;
  } finally {
    await Promise.all(players.map((p) => p.leave()));
  }
}

test('two players play a whole game, and both tables end as the server\'s', { timeout: 90000 }, async () => {
  const room = await wholeGame(['Ana', 'Bo']);
  assert.match(room.log.join('\n'), /^choose /m);
});

test('four players play a whole game, and all four tables end as the server\'s', { timeout: 90000 }, async () => {
  await wholeGame(['Ana', 'Bo', 'Cai', 'Dee']);
});

test('the dice are the server\'s: only command lines reach the players', { timeout: 30000 }, async () => {
  const players = await seated(server, ['Ana', 'Bo']);
  try {
    players[0].send('throw', { seq: 1 });
    await players[1].next('command', (m) => m.seq === 1);
    const seen = players[1].messages.map((m) => JSON.stringify(m)).join('\n');
    assert.doesNotMatch(seen, /seed|random|state/i);
    assert.match(players[1].lines[1], /^throw [1-6] [1-6]$/);
  } finally {
    await Promise.all(players.map((p) => p.leave()));
  }
});
