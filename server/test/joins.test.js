// Joins from one address are limited: past the limit a create or a join is refused with a
// reason and makes no room and takes no seat; the address may join again once the window
// has passed, and addresses not seen for a window are forgotten.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { Client } from 'colyseus.js';

import { JoinBudget } from '../src/messages.js';
import { roomOf, testServer } from './players.js';

const TOO_MANY = 'too many joins from this address; wait a moment';

let server;
before(async () => {
  server = await testServer({ joinsPerAddress: 3, joinSeconds: 1 });
});
after(() => server.stop());

async function refusal(promise) {
  try {
    const room = await promise;
    await room.leave(true);
  } catch (e) {
    return e.message;
  }
  return null;
}

test('past the joins of an address, create and join are refused and change nothing', { timeout: 30000 }, async () => {
  const client = new Client(server.url.replace(/^ws/, 'http'));
  const host = await client.create('table', { seats: 3, name: 'Ana' });
  try {
    const code = host.roomId;
    const bo = await client.joinById(code, { name: 'Bo' });
    // A join refused for another reason counts too: guessing codes uses the budget up.
    assert.equal(await refusal(client.joinById('ZZZZZ', { name: 'Cai' })), 'no table has the code ZZZZZ');
    const rooms = server.roomCount();
    const room = roomOf(server, code);
    const seats = server.rooms(code).seats.length;
    assert.equal(await refusal(client.create('table', { seats: 2, name: 'Dee' })), TOO_MANY);
    assert.equal(await refusal(client.joinById(code, { name: 'Eve' })), TOO_MANY);
    assert.equal(server.roomCount(), rooms, 'no room made');
    assert.equal(server.rooms(code).seats.length, seats, 'no seat taken');
    assert.deepEqual(roomOf(server, code), room);
    // Once the window has passed the address joins again.
    await new Promise((resolve) => setTimeout(resolve, 1100));
    const cai = await client.joinById(code, { name: 'Cai' });
    assert.equal(server.rooms(code).seats.length, 3);
    await Promise.all([bo.leave(true), cai.leave(true)]);
  } finally {
    await host.leave(true);
  }
});

test('the join budget forgets an address once its window has passed', () => {
  const joins = new JoinBudget(2, 1000);
  assert.deepEqual(
    [0, 10, 20, 999, 1000, 1010].map((t) => joins.take('a', t)),
    [true, true, false, false, true, true],
  );
  assert.equal(joins.take('b', 1500), true);
  assert.equal(joins.size, 2);
  // A window on, one sweep drops every address not seen within it.
  assert.equal(joins.take('c', 2600), true);
  assert.equal(joins.size, 1);
  for (let i = 0; i < 1000; ++i) joins.take(`x${i}`, 3000 + i * 10);
  assert.ok(joins.size <= 200, `${joins.size} addresses remembered`);
});
