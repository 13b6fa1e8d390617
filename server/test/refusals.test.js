// What the room refuses: each refusal goes to the sender alone, with its reason, and leaves the
// server's table and its commands as they were.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { Player, roomOf, seated, testServer } from './players.js';

let server;
before(async () => {
  // Every player here joins from 127.0.0.1, many within seconds.
  server = await testServer({ messagesPerSecond: 100000, joinsPerAddress: 1000 });
});
after(() => server.stop());

// Sends what `from` sends and expects the refusal `reason`, the room unchanged, and no word
// of it to the others.
async function refused(players, from, type, payload, reason) {
  const code = players[0].code;
  const before = roomOf(server, code);
  const counts = players.map((p) => p.messages.length);
  const answer = from.next('refused');
  from.send(type, payload);
  const { reason: got } = await answer;
  assert.match(got, reason, `${type} ${JSON.stringify(payload)}`);
  assert.deepEqual(roomOf(server, code), before, `${type} ${JSON.stringify(payload)} changes nothing`);
  for (const [i, p] of players.entries()) {
    if (p !== from) assert.equal(p.messages.length, counts[i], `${p.name} hears nothing of it`);
  }
}

// Plays on (either player throwing, the first move taken) until the table waits for `kind`.
async function playUntil(players, kind) {
  for (let i = 0; i < 500; ++i) {
    const waiting = players[0].waiting;
    if (waiting.kind === kind) return players[waiting.player];
    const mover = players[waiting.player];
    const seq = mover.nextSeq;
    const done = mover.next('command', (m) => m.seq === seq);
    if (waiting.kind === 'throw') mover.send('throw', { seq });
    else {
      const [token, values] = Object.entries(waiting.moves)[0];
      mover.send('choose', { seq, token: Number(token), value: values[0] });
    }
    await done;
    await Promise.all(players.map((p) => (p.nextSeq > seq ? null : p.next('command', (m) => m.seq === seq))));
  }
  throw new Error(`the table never waited for ${kind}`);
}

test('commands out of turn, stale, malformed, oversized or illegal are refused', { timeout: 60000 }, async () => {
  const players = await seated(server, ['Ana', 'Bo']);
  try {
    const [ana, bo] = players;
    // Before any throw: Ana's turn.
    await refused(players, bo, 'throw', { seq: 1 }, /^it is not your turn$/);
    await refused(players, bo, 'start', undefined, /^the game has begun$/);
    const malformed = [
      ['move', { seq: 1 }, /^unknown message type "move"$/],
      ['Throw', { seq: 1 }, /^unknown message type "Throw"$/],
      ['throw', { seq: 1, extra: 0 }, /^throw has no field "extra"$/],
      ['throw', { seq: 1.5 }, /^throw: seq is an integer from 0 to \d+$/],
      ['throw', { seq: '1' }, /^throw: seq is an integer from 0 to \d+$/],
      ['throw', { seq: -1 }, /^throw: seq is an integer from 0 to \d+$/],
      ['throw', {}, /^throw needs seq$/],
      ['throw', [1], /^throw carries its fields in an object$/],
      ['throw', 1, /^throw carries its fields in an object$/],
      ['throw', null, /^throw carries its fields in an object$/],
      ['choose', { seq: 1, token: 4, value: 1 }, /^choose: token is an integer from 0 to 3$/],
      ['choose', { seq: 1, token: 0 }, /^choose needs value$/],
      ['throw', { seq: 1, pad: 'x'.repeat(300) }, /^a message is at most 256 bytes$/],
      [7, { seq: 1 }, /^unknown message type 7$/],
    ];
    for (const [type, payload, reason] of malformed) await refused(players, ana, type, payload, reason);
    // Freshness: the next command is number 1.
    await refused(players, ana, 'throw', { seq: 0 }, /^command 0 is not the next one \(1\)$/);
    await refused(players, ana, 'throw', { seq: 2 }, /^command 2 is not the next one \(1\)$/);
    await refused(players, ana, 'choose', { seq: 1, token: 0, value: 5 }, /^the dice are to be thrown, not a move chosen$/);

    // A command once accepted is not taken again.
    const mover = players[ana.waiting.player];
    const seq = mover.nextSeq;
    const accepted = mover.next('command', (m) => m.seq === seq);
    mover.send('throw', { seq });
    await accepted;
    await Promise.all(players.map((p) => (p.nextSeq > seq ? null : p.next('command', (m) => m.seq === seq))));
    await refused(players, mover, 'throw', { seq }, new RegExp(`^command ${seq} is not the next one|^it is not your turn$`));

    // A choice the table refuses, with the table's own reason.
    const chooser = await playUntil(players, 'choose');
    const other = players[1 - chooser.seat];
    const next = chooser.nextSeq;
    const offered = chooser.waiting.moves;
    const absent = [0, 1, 2, 3].find((t) => !(t in offered));
    if (absent !== undefined)
      await refused(players, chooser, 'choose', { seq: next, token: absent, value: 1 }, /^that token has no move$/);
    const [token, values] = Object.entries(offered)[0];
    const wrong = [1, 2, 3, 4, 5, 6, 10, 20].find((v) => !values.includes(v));
    await refused(players, chooser, 'choose', { seq: next, token: Number(token), value: wrong }, /^that token is not offered that value$/);
    await refused(players, chooser, 'throw', { seq: next }, /^a move is to be chosen, not a throw$/);
    await refused(players, other, 'choose', { seq: next, token: Number(token), value: values[0] }, /^it is not your turn$/);
  } finally {
    await Promise.all(players.map((p) => p.leave()));
  }
});

test('the host alone starts a game early, and not alone', { timeout: 30000 }, async () => {
  const ana = await new Player(server, 'Ana').create(4);
  const bo = new Player(server, 'Bo');
  try {
    const alone = ana.next('refused');
    ana.send('start');
    assert.equal((await alone).reason, 'a game needs two players');
    await bo.join(ana.code);
    const notHost = bo.next('refused');
    bo.send('start', {});
    assert.equal((await notHost).reason, 'only the host starts the game');
    const early = bo.next('refused');
    bo.send('throw', { seq: 0 });
    assert.equal((await early).reason, 'the game has not begun');
    const started = bo.next('started');
    const begun = bo.next('command', (m) => m.line === 'begin');
    ana.send('start', {});
    assert.equal((await started).players, 2);
    await begun;
    assert.equal(roomOf(server, ana.code).log[0], 'begin');
  } finally {
    await Promise.all([ana.leave(), bo.leave()]);
  }
});

async function joinRefusal(join) {
  try {
    await join();
  } catch (e) {
    return e.message;
  }
  assert.fail('the join is taken');
}

test('joining is refused with a reason: a full table, a begun game, an unknown or bad code, a bad name', { timeout: 30000 }, async () => {
  const players = await seated(server, ['Ana', 'Bo']);
  const early = await new Player(server, 'Cai').create(3);
  const dee = await new Player(server, 'Dee').join(early.code);
  try {
    const code = players[0].code;
    const late = new Player(server, 'Eve');
    assert.equal(await joinRefusal(() => late.join(code)), `table ${code} is full`);
    early.send('start');
    await dee.next('started');
    assert.equal(await joinRefusal(() => late.join(early.code)), `the game at table ${early.code} has begun`);
    const unknown = code === 'ZZZZZ' ? 'YYYYY' : 'ZZZZZ';
    assert.equal(await joinRefusal(() => late.join(unknown)), `no table has the code ${unknown}`);
    assert.equal(await joinRefusal(() => late.join('0O1I')), '"0O1I" is no table code');
    // A table is found by its code alone, never as "any table".
    for (const method of ['join', 'joinOrCreate'])
      assert.match(await joinRefusal(() => late.client[method]('table', { name: 'Eve' })), /invalid method/);
    const open = await new Player(server, 'Fay').create(4);
    try {
      const names = [
        ['', 'a name is at least one character'],
        ['   ', 'a name is at least one character'],
        ['a\u0007b', 'a name holds no control characters'],
        ['a\u0085b', 'a name holds no control characters'],
        ['x'.repeat(15), 'a name is at most 14 characters'],
        ['x'.repeat(5000), 'a name is at most 14 characters'],
        [42, 'a name is text'],
      ];
      for (const [name, reason] of names) {
        const p = new Player(server, name);
        assert.equal(await joinRefusal(() => p.join(open.code)), reason, JSON.stringify(name));
        assert.equal(await joinRefusal(() => p.create(2)), reason, JSON.stringify(name));
      }
      assert.equal(await joinRefusal(() => new Player(server, 'Gus').create(5)), 'a table has 2 to 4 seats');
      // Trimmed, and counted as the eye counts: a family of four joined is one character.
      const family = '\u{1F468}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}';
      const fine = await new Player(server, `  ${family.repeat(14)}  `).join(open.code);
      assert.deepEqual(fine.welcome.names, ['Fay', family.repeat(14)]);
      await fine.leave();
    } finally {
      await open.leave();
    }
  } finally {
    await Promise.all([...players, early, dee].map((p) => p.leave()));
  }
});

test('before the game a leaver gives the seat up, and the next player becomes the host', { timeout: 30000 }, async () => {
  const ana = await new Player(server, 'Ana').create(4);
  const bo = await new Player(server, 'Bo').join(ana.code);
  const cai = await new Player(server, 'Cai').join(ana.code);
  try {
    const moved = bo.next('players', (m) => m.names.length === 2);
    await ana.leave();
    assert.deepEqual((await moved).names, ['Bo', 'Cai']);
    const started = cai.next('started');
    bo.send('start');
    assert.deepEqual((await started).names, ['Bo', 'Cai']);
  } finally {
    await Promise.all([bo.leave(), cai.leave()]);
  }
});

test('a frame far over the limit closes that connection alone', { timeout: 30000 }, async () => {
  const players = await seated(server, ['Ana', 'Bo']);
  try {
    const [ana, bo] = players;
    const before = roomOf(server, ana.code);
    const closed = new Promise((resolve) => bo.room.onLeave(resolve));
    const told = ana.next('players', (m) => m.away[1]);
    bo.send('throw', { seq: 1, pad: 'x'.repeat(10000) });
    assert.notEqual(await closed, 1000);
    await told;
    assert.deepEqual(roomOf(server, ana.code), before);
    const thrown = ana.next('command', (m) => m.seq === 1);
    ana.send('throw', { seq: 1 });
    await thrown;
  } finally {
    await Promise.all(players.map((p) => p.leave()));
  }
});
