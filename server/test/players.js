// What the tests play with: a server on 127.0.0.1 and a free port, and players that hold their
// own wasm table, apply every command the room sends, and (when told to) play their own turns.
import assert from 'node:assert/strict';

import { Client } from 'colyseus.js';

import { startServer } from '../src/server.js';
import { loadTable, waitingFor } from '../src/table.js';

const Table = await loadTable();

// How long a test waits for a message before it fails.
const WAIT_MS = 10000;

export async function testServer(limits) {
  return startServer({ port: 0, host: '127.0.0.1', limits });
}

export class Player {
  constructor(server, name) {
    this.server = server;
    this.name = name;
    this.client = new Client(server.url.replace(/^ws/, 'http'));
    this.messages = [];
    this.waiters = [];
    this.table = null;
    this.lines = [];
    this.waiting = null;
    this.autoplay = false;
  }

  // Creates a table of `seats` and sits at it.
  async create(seats) {
    this.attach(await this.client.create('table', { seats, name: this.name }));
    await this.next('welcome');
    return this;
  }

  async join(code) {
    this.attach(await this.client.joinById(code, { name: this.name }));
    await this.next('welcome');
    return this;
  }

  // Drops the connection as a lost network would, then comes back with the room's token.
  async dropAndReconnect(whileAway = async () => {}) {
    const token = this.room.reconnectionToken;
    const left = new Promise((resolve) => this.room.onLeave(resolve));
    this.room.leave(false);
    await left;
    await whileAway();
    this.attach(await this.client.reconnect(token));
    await this.next('welcome');
  }

  get code() {
    return this.room.roomId;
  }

  get seat() {
    return this.welcome.seat;
  }

  get nextSeq() {
    return this.lines.length;
  }

  attach(room) {
    this.room = room;
    room.onMessage('*', (type, message) => this.receive(type, message));
  }

  send(type, payload) {
    this.room.send(type, payload);
  }

  receive(type, message) {
    if (this.left) return;
    if (type === 'welcome') {
      this.welcome = message;
      this.replay(message.players, message.log);
    } else if (type === 'started') {
      this.replay(message.players, []);
    } else if (type === 'command') {
      assert.equal(message.seq, this.lines.length, `${this.name}: the commands come in order`);
      this.apply(message.line);
    }
    this.messages.push({ type, ...message });
    this.waiters = this.waiters.filter((w) => !w.test({ type, ...message }));
    this.play();
  }

  // A table of `players` that the lines so far are replayed on.
  replay(players, log) {
    if (this.table) this.table.free();
    this.table = null;
    this.lines = [];
    if (players === 0) return;
    this.table = Table.create(players);
    for (const line of log) this.apply(line);
  }

  apply(line) {
    const result = this.table.apply(line);
    assert.ok(result.ok, `${this.name}: the room's '${line}' is refused here: ${result.reason}`);
    this.lines.push(line);
    this.waiting = waitingFor(result.events[result.events.length - 1]);
  }

  // On its own turn: a throw, or the first move the table offers.
  play() {
    if (!this.autoplay || !this.waiting || this.waiting.player !== this.seat) return;
    if (this.waiting.kind === 'throw') {
      this.send('throw', { seq: this.nextSeq });
    } else if (this.waiting.kind === 'choose') {
      const [token, values] = Object.entries(this.waiting.moves)[0];
      this.send('choose', { seq: this.nextSeq, token: Number(token), value: values[0] });
    }
  }

  // The next message (from now on) of `type` that `match` takes.
  next(type, match = () => true) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(
        () => reject(new Error(`${this.name}: no '${type}' within ${WAIT_MS} ms`)),
        WAIT_MS,
      );
      timer.unref();
      this.waiters.push({
        timer,
        test: (m) => {
          if (m.type !== type || !match(m)) return false;
          clearTimeout(timer);
          resolve(m);
          return true;
        },
      });
    });
  }

  // Until the table is over, polled; fails after `ms`.
  async over(ms = 60000) {
    const until = Date.now() + ms;
    while (!this.waiting || this.waiting.kind !== 'over') {
      if (Date.now() > until) throw new Error(`${this.name}: the game is not over after ${ms} ms`);
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
  }

  leave() {
    this.left = true;
    for (const w of this.waiters) clearTimeout(w.timer);
    this.waiters = [];
    if (this.table) this.table.free();
    this.table = null;
    return this.room && this.room.connection.isOpen ? this.room.leave(true) : Promise.resolve();
  }
}

// The room's table and log as the server holds them.
export function roomOf(server, code) {
  const room = server.rooms(code);
  assert.ok(room, `the room ${code} is there`);
  return { text: room.table ? room.table.text() : '', log: room.log.slice() };
}

// Sits `names.length` players at a new table of that many seats; the game starts.
export async function seated(server, names) {
  const host = await new Player(server, names[0]).create(names.length);
  const players = [host];
  for (const name of names.slice(1)) players.push(await new Player(server, name).join(host.code));
  await Promise.all(players.map((p) => (p.nextSeq > 0 ? null : p.next('command', (m) => m.seq === 0))));
  return players;
}
