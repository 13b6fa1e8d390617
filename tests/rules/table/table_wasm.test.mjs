// The table's wasm module in Node (node --test; scripts/table_wasm.sh builds and runs it): a
// scripted game with its refusals, the text both ways, bad texts and inputs, and whole games
// played on the module and on the native driver of the same C functions, which must give the
// same events and the same table.
//   VORANDEL_TABLE_WASM    the module (default build/table-wasm/vorandel_table.cjs)
//   VORANDEL_TABLE_DRIVER  the native driver (default build/host/vorandel_table_driver)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const modulePath =
  process.env.VORANDEL_TABLE_WASM ?? path.join(root, 'build/table-wasm/vorandel_table.cjs');
const driver =
  process.env.VORANDEL_TABLE_DRIVER ?? path.join(root, 'build/host/vorandel_table_driver');
const { Table } = await createRequire(import.meta.url)(modulePath)();

// What the driver writes for the same lines: each answer, then the table's text.
function answer(result) {
  return result.ok ? result.events.map((e) => e + '\n').join('') : `refused: ${result.reason}\n`;
}

function playInWasm(players, lines) {
  const table = Table.create(players);
  try {
    return lines.map((line) => answer(table.apply(line))).join('') + table.text();
  } finally {
    table.free();
  }
}

function playNatively(players, lines) {
  const input = lines.map((line) => line + '\n').join('');
  return execFileSync(driver, [String(players)], { input, encoding: 'utf8' });
}

// Each line with its events, or the reason it is refused.
const script = [
  ['begin', ['turn player=0']],
  [
    'throw 5 3',
    [
      'throw player=0 dice=5,3',
      'leave player=0 token=0 value=5',
      'options player=0 store=3 moves=0:3',
      'move player=0 token=0 value=3',
      'turn player=1',
    ],
  ],
  ['throw 7 1', 'a die shows 1 to 6'],
  ['throw 1 2', ['throw player=1 dice=1,2', 'pass player=1', 'turn player=0']],
  [
    'throw 5 2',
    [
      'throw player=0 dice=5,2',
      'leave player=0 token=1 value=5',
      'options player=0 store=2 moves=0:2;1:2',
    ],
  ],
  ['choose 2 2', 'that token has no move'],
  ['choose 0 3', 'that token is not offered that value'],
  ['throw 1 1', 'a move is to be chosen, not a throw'],
  ['choose 1 2', ['move player=0 token=1 value=2', 'turn player=1']],
];
const scriptLines = script.map(([line]) => line);

test('a scripted game: a token out and on at once, a choice, refusals with their reasons', () => {
  const table = Table.create(2);
  for (const [line, expected] of script) {
    const result = table.apply(line);
    if (typeof expected === 'string') {
      assert.deepEqual(result, { ok: false, reason: expected }, line);
    } else {
      assert.deepEqual(result, { ok: true, events: expected }, line);
    }
  }
  const text = table.text();
  assert.match(text, /^tokens0 3 2 -1 -1$/m);
  assert.match(text, /^turn 1$/m);
  table.free();
});

test('the native driver of the same C functions gives the same answers and the same table', () => {
  const native = playNatively(2, scriptLines);
  assert.equal(playInWasm(2, scriptLines), native);
  assert.match(native, /^tokens0 3 2 -1 -1$/m);
});

test('a table read from its text is the same table and plays on the same', () => {
  const table = Table.create(2);
  for (const line of scriptLines) table.apply(line);
  const copy = Table.fromText(table.text());
  assert.equal(copy.text(), table.text());
  for (const line of ['throw 5 4', 'throw 6 6', 'choose 0 6', 'choose 1 6'])
    assert.deepEqual(copy.apply(line), table.apply(line), line);
  assert.equal(copy.text(), table.text());
  copy.free();
  table.free();
});

// A whole game: seeded dice, and a seeded pick among the moves offered, every 40th line one the
// rules refuse.
function wholeGame(players, seed) {
  let state = seed >>> 0;
  const next = (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return (state >>> 8) % n;
  };
  const table = Table.create(players);
  const lines = ['begin'];
  let last = table.apply('begin').events.at(-1);
  while (!last.startsWith('over') && lines.length < 20000) {
    let line;
    if (lines.length % 40 === 0) {
      line = last.startsWith('options') ? 'throw 1 2' : 'choose 0 1';
    } else if (last.startsWith('options')) {
      const offered = last.split('moves=')[1].split(';');
      const [token, values] = offered[next(offered.length)].split(':');
      const choices = values.split(',');
      line = `choose ${token} ${choices[next(choices.length)]}`;
    } else {
      line = `throw ${1 + next(6)} ${1 + next(6)}`;
    }
    lines.push(line);
    const result = table.apply(line);
    if (result.ok) last = result.events.at(-1);
  }
  table.free();
  return { lines, over: last.startsWith('over') };
}

test('whole games of two, three and four give the same events and tables natively', () => {
  for (const [players, seed] of [[2, 7], [3, 11], [4, 2027], [4, 5]]) {
    const { lines, over } = wholeGame(players, seed);
    assert.ok(over, `the game of ${players} (seed ${seed}) ends`);
    const wasm = playInWasm(players, lines);
    assert.equal(wasm, playNatively(players, lines), `${players} players, seed ${seed}`);
    for (const kind of ['kill', 'home', 'win', 'over'])
      assert.match(wasm, new RegExp(`^${kind} `, 'm'), `${players} players, seed ${seed}: ${kind}`);
  }
});

test('a bad table text is refused with the reason the reader gives', () => {
  const good = Table.create(3);
  const text = good.text();
  good.free();
  const cases = [
    ['', 'the text is empty'],
    ['a table\n', 'the text is no table'],
    ['vorandel-table 2\n', 'table text version 2 is not 1'],
    [text.replace(/^tokens1 .*\n/m, ''), 'tokens1 is missing'],
    [text.replace(/^turn -1$/m, 'turn x'), 'line 13: x is not a number'],
    [text.replace(/^tokens0 -1/m, 'tokens0 80'), 'player 0 token 0 is off its path'],
    [text.replace('players 3', 'players 5'), 'players must be 2 to 4'],
    ['vorandel-table 1\nplayers é\n', 'byte 26 of the table text is not plain text'],
    ['\n'.repeat(4097), 'the table text is longer than 4096 bytes'],
    ['x'.repeat(1 << 20), 'the table text is longer than 4096 bytes'],
  ];
  for (const [bad, reason] of cases) assert.throws(() => Table.fromText(bad), { message: reason });
});

test('texts the rules fail on, thousands of them, leave the module playing as before', () => {
  // A seat or a turn far off the board: the reader should refuse them with its reason; where
  // the rules read past the module's memory on them instead, the call fails, and the module
  // must go on as it was.
  const fresh = Table.create(2);
  const text = fresh.text();
  fresh.free();
  const bad = [
    text.replace(/^seats 0 2$/m, 'seats 100000000 2'),
    text.replace(/^store$/m, 'store 3').replace(/^turn -1$/m, 'turn 100000000'),
  ];
  const failures = [
    /^Error: (player 0 has no seat|the turn is out of range)$/,
    /^RuntimeError: memory access out of bounds$/,
  ];
  for (let i = 0; i < 5000; ++i) {
    assert.throws(
      () => Table.fromText(bad[i % 2]),
      (e) => failures.some((f) => f.test(`${e.constructor.name}: ${e.message}`)),
      `text ${i}`,
    );
  }
  assert.equal(Table.fromText(text).text(), text);
  assert.equal(playInWasm(2, scriptLines), playNatively(2, scriptLines));
});

test('what the module refuses before the rules see it', () => {
  for (const players of [1, 5, 2.5, '2', undefined])
    assert.throws(() => Table.create(players), RangeError, String(players));
  const table = Table.create(4);
  assert.throws(() => table.apply(42), TypeError);
  for (const [line, reason] of [
    ['x'.repeat(1 << 20), 'the line is longer than 64 bytes'],
    ['é'.repeat(40), 'the line is longer than 64 bytes'],
    ['throw é 1', 'byte 7 of the line is not plain text'],
    ['begin\0', 'byte 6 of the line is not plain text'],
    ['begin\nbegin', 'one command a line'],
  ])
    assert.deepEqual(table.apply(line), { ok: false, reason }, line.slice(0, 20));
  assert.deepEqual(table.apply('begin\n'), { ok: true, events: ['turn player=0'] });
  table.free();
  table.free();
  assert.throws(() => table.apply('throw 1 2'), { message: 'the table has been freed' });
  assert.throws(() => table.text(), { message: 'the table has been freed' });
});

test('thousands of tables at once, the module growing its memory under them', () => {
  const tables = Array.from({ length: 3000 }, (_, i) => Table.create(2 + (i % 3)));
  for (const table of tables)
    assert.deepEqual(table.apply('begin'), { ok: true, events: ['turn player=0'] });
  for (const [i, table] of tables.entries())
    assert.match(table.text(), new RegExp(`^players ${2 + (i % 3)}$`, 'm'));
  for (const table of tables) table.free();
});
