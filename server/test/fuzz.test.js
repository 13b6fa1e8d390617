// Random messages at a room, from every seat, in and out of turn, before and during the game,
// mixed with legal play: known and unknown types, fields missing, extra, of the wrong type,
// huge, negative, NaN, nested, strings of random characters, raw bytes. Afterwards the server
// still answers, every message was answered (a refusal with a reason, or its command), the
// room's table is the replay of its commands alone, and nothing but the room's own message
// kinds reached anyone.
//   VORANDEL_FUZZ_SEED=N      another run (the seed is printed)
//   VORANDEL_FUZZ_MESSAGES=N  how many random messages (default 2000)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { loadTable } from '../src/table.js';
import { Player, roomOf, seated, testServer } from './players.js';

const SEED = Number(process.env.VORANDEL_FUZZ_SEED || 20270104) >>> 0;
const MESSAGES = Number(process.env.VORANDEL_FUZZ_MESSAGES || 2000);

// What the room sends, and nothing else.
const KINDS = new Set(['welcome', 'players', 'started', 'command', 'refused']);

// mulberry32: small, seeded, the same on every Node.
function generator(seed) {
  let a = seed;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  return { next, int, pick: (items) => items[int(items.length)], chance: (p) => next() < p };
}

// Mostly any UTF-16 unit (halves of pairs alone among them), sometimes a control character.
// `whole`: no halves of pairs (the client's encoder writes a message type holding one as a
// frame the server cannot read, and the server closes that connection).
function randomText(r, most, whole = false) {
  let text = '';
  const length = r.int(most + 1);
  for (let i = 0; i < length; ++i) {
    let unit = r.chance(0.2) ? r.int(0x20) : r.int(0x10000);
    if (whole && unit >= 0xd800 && unit < 0xe000) unit -= 0x800;
    text += String.fromCharCode(unit);
  }
  return text;
}

const NUMBERS = [0, 1, 3, 4, 20, 21, -1, -0, 0.5, 1e300, -1e300, 2 ** 53, 2 ** 53 + 2, 2 ** 31, -(2 ** 31),
  NaN, Infinity, -Infinity, Number.MAX_SAFE_INTEGER, Number.MIN_SAFE_INTEGER];

function randomValue(r, depth) {
  switch (r.int(depth > 2 ? 5 : 8)) {
    case 0:
      return r.int(30);
    case 1:
      return r.pick(NUMBERS);
    case 2:
      return randomText(r, 12);
    case 3:
      return r.pick([true, false, null, undefined, '', '0', '1e3', 'NaN']);
    case 4:
      return r.next() * 1e6 - 5e5;
    case 5:
      return Array.from({ length: r.int(5) }, () => randomValue(r, depth + 1));
    case 6:
      return randomFields(r, depth + 1);
    default:
      return new Uint8Array(Array.from({ length: r.int(16) }, () => r.int(256)));
  }
}

const KEYS = ['seq', 'token', 'value', 'type', 'reason', 'line', '__proto__', 'constructor', 'toString', ''];

function randomFields(r, depth) {
  const fields = {};
  const count = r.int(5);
  for (let i = 0; i < count; ++i) {
    const key = r.chance(0.8) ? r.pick(KEYS) : randomText(r, 6);
    Object.defineProperty(fields, key, { value: randomValue(r, depth), enumerable: true, writable: true });
  }
  return fields;
}

// A message near a legal one (its shape, a field changed or missing or added), or anything.
function randomMessage(r, seq) {
  const type = r.chance(0.7)
    ? r.pick(['start', 'throw', 'choose'])
    : r.pick(['', 'welcome', 'refused', 'command', '__proto__', 'hasOwnProperty', 'THROW', 0, 1, 7, 255, randomText(r, 8, true)]);
  let payload;
  const shape = r.int(6);
  if (shape === 0) {
    payload = r.pick([undefined, null, 0, 'throw', [], [1, 2], NaN, new Uint8Array([1, 2, 3])]);
  } else if (shape === 1) {
    payload = randomFields(r, 0);
  } else if (shape === 2) {
    // A long field, under the transport's frame.
    payload = { seq, token: 0, value: r.chance(0.5) ? randomText(r, 1000) : 'x'.repeat(1000 + r.int(2000)) };
  } else {
    payload = { seq: r.chance(0.7) ? seq + r.pick([0, 0, 1, -1]) : randomValue(r, 0), token: r.int(5), value: r.int(22) };
    const change = r.pick(['seq', 'token', 'value', 'extra', 'none']);
    if (change === 'extra') payload[r.pick(KEYS)] = randomValue(r, 0);
    else if (change !== 'none' && r.chance(0.5)) delete payload[change];
    else if (change !== 'none') payload[change] = randomValue(r, 0);
    if (type === 'throw') delete payload[r.chance(0.8) ? 'token' : 'none'];
    if (type === 'throw' && r.chance(0.8)) delete payload.value;
  }
  return { type, payload, bytes: shape === 0 && r.chance(0.2) };
}

let server;
let Table;
before(async () => {
  Table = await loadTable();
  // The messages come far faster than people send them: past the budget they would all be
  // refused for it, and nothing deeper would be tried.
  server = await testServer({ messagesPerSecond: 1e6, joinsPerAddress: 1000 });
});
after(() => server.stop());

test(`random messages change nothing but through accepted commands (seed ${SEED})`, { timeout: 60000 }, async (t) => {
  t.diagnostic(`seed ${SEED}, ${MESSAGES} messages (VORANDEL_FUZZ_SEED to change)`);
  console.log(`fuzz: seed ${SEED}`);
  const r = generator(SEED);
  const host = await new Player(server, 'Ana').create(4);
  const players = [host];
  try {
    for (const name of ['Bo', 'Cai']) players.push(await new Player(server, name).join(host.code));
    const code = host.code;
    let sent = 0;
    let syncs = 0;
    let unsendable = 0;
    const send = (player, type, payload, bytes = false) => {
      try {
        if (bytes) player.room.sendBytes(type, payload instanceof Uint8Array ? payload : new Uint8Array([r.int(256)]));
        else player.send(type, payload);
        ++sent;
      } catch {
        // What the client itself cannot encode never reaches the server.
        ++unsendable;
      }
    };
    // Every message from each player before now has been handled once this answers.
    const settle = () =>
      Promise.all(
        players.map((p) => {
          const type = `sync ${++syncs}`;
          const answered = p.next('refused', (m) => m.reason === `unknown message type ${JSON.stringify(type)}`);
          send(p, type);
          return answered;
        }),
      );
    for (let i = 0; i < MESSAGES; ++i) {
      if (r.chance(0.15)) {
        // Legal play, on tables brought up to date first.
        await settle();
        const on = host.waiting;
        if (!on) send(host, 'start');
        else if (on.kind === 'throw') send(players[on.player], 'throw', { seq: host.nextSeq });
        else if (on.kind === 'choose') {
          const [token, values] = Object.entries(on.moves)[r.int(Object.keys(on.moves).length)];
          send(players[on.player], 'choose', { seq: host.nextSeq, token: Number(token), value: r.pick(values) });
        }
      }
      const { type, payload, bytes } = randomMessage(r, host.nextSeq);
      send(r.pick(players), type, payload, bytes);
      if (i % 50 === 0) await new Promise((resolve) => setImmediate(resolve));
    }
    await settle();
    t.diagnostic(`${sent} sent, ${unsendable} the client could not encode`);

    const room = roomOf(server, code);
    const seen = players.flatMap((p) => p.messages);
    const strange = seen.filter((m) => !KINDS.has(m.type));
    assert.deepEqual(strange, [], 'only the room\'s own kinds of message');
    const refusals = seen.filter((m) => m.type === 'refused');
    for (const m of refusals) assert.ok(typeof m.reason === 'string' && m.reason.length > 0, JSON.stringify(m));
    // Each message is answered once: refused to its sender, or its command (`begin` for start).
    const commands = host.messages.filter((m) => m.type === 'command');
    assert.equal(refusals.length + commands.length, sent, 'every message answered once');
    t.diagnostic(`${commands.length} commands, ${refusals.length} refusals, the game ${host.waiting.kind === 'over' ? 'over' : 'on'}`);
    assert.ok(commands.length > 20, `${commands.length} commands accepted`);
    assert.ok(new Set(refusals.map((m) => m.reason)).size > 10, 'refused for many reasons');

    // The server's table is the replay of what it sent, and no more.
    const lines = commands.map((m) => m.line);
    assert.deepEqual(lines, room.log);
    const started = host.messages.find((m) => m.type === 'started');
    const replay = Table.create(started.players);
    try {
      for (const line of lines) assert.ok(replay.apply(line).ok, line);
      assert.equal(replay.text(), room.text);
    } finally {
      replay.free();
    }
    for (const p of players) assert.equal(p.table.text(), room.text, `${p.name}'s table`);

    // The server still answers: a new table is made and a new player welcomed.
    const late = await new Player(server, 'Dee').create(2);
    players.push(late);
    assert.equal(late.welcome.seat, 0);
  } finally {
    await Promise.all(players.map((p) => p.leave()));
  }
});

test(`frames of random bytes change nothing and close at most their own connection (seed ${SEED})`, { timeout: 30000 }, async (t) => {
  const r = generator(SEED ^ 0x5eed);
  const players = await seated(server, ['Ana', 'Bo']);
  try {
    const [ana, bo] = players;
    const before = roomOf(server, ana.code);
    let closed = false;
    bo.room.onLeave(() => {
      closed = true;
    });
    // Message frames (as data and as bytes), joins, leaves and unknown kinds, each followed by
    // random bytes.
    let frames = 0;
    for (let i = 0; i < 500 && !closed && bo.room.connection.isOpen; ++i) {
      ++frames;
      const head = r.pick([13, 13, 13, 17, 17, 10, r.int(256)]);
      const frame = new Uint8Array(1 + r.int(64));
      frame[0] = head;
      for (let k = 1; k < frame.length; ++k) frame[k] = r.int(256);
      bo.room.connection.send(frame);
      if (i % 50 === 0) await new Promise((resolve) => setImmediate(resolve));
    }
    // Bo's frames are handled before Ana's throw reaches the room's table.
    await new Promise((resolve) => setTimeout(resolve, 100));
    t.diagnostic(`${frames} frames, Bo's connection ${closed ? 'closed' : 'open'}`);
    assert.deepEqual(roomOf(server, ana.code), before);
    for (const m of bo.messages.filter((x) => x.type === 'refused')) assert.ok(m.reason, JSON.stringify(m));
    const thrown = ana.next('command', (m) => m.seq === 1);
    ana.send('throw', { seq: 1 });
    await thrown;
    for (const p of players) {
      const strange = p.messages.filter((m) => !KINDS.has(m.type));
      assert.deepEqual(strange, [], `${p.name} is sent only the room's own kinds of message`);
    }
    const late = await new Player(server, 'Cai').create(2);
    players.push(late);
    assert.equal(late.welcome.seat, 0);
  } finally {
    await Promise.all(players.map((p) => p.leave()));
  }
});
