// A room that holds one table: two to four people seated in the order they join, the host (the
// first) starting the game, the dice thrown here, and every command checked before it is
// applied to the room's table and sent, numbered, to every client.
import { randomInt } from 'node:crypto';

import { Room, ServerError } from '@colyseus/core';

import { CODE_ALPHABET, CODE_LENGTH, RateBudget, checkMessage, checkName } from './messages.js';
import { loadTable, waitingFor } from './table.js';

// The codes of the rooms of this process.
const codesInUse = new Set();

function newCode() {
  for (;;) {
    let code = '';
    for (let i = 0; i < CODE_LENGTH; ++i) code += CODE_ALPHABET[randomInt(CODE_ALPHABET.length)];
    if (!codesInUse.has(code)) return code;
  }
}

// The server's budgets: for every room's players, and for joining from one address.
export const DEFAULT_LIMITS = {
  messagesPerSecond: 20,
  // How long a player who lost the connection during a game keeps the seat.
  reconnectSeconds: 300,
  // Tables made and joined from one address, at most this many in joinSeconds.
  joinsPerAddress: 10,
  joinSeconds: 10,
};

export const TOO_MANY_JOINS = 'too many joins from this address; wait a moment';

// Error codes of the refusals at joining, as Colyseus passes them to the client.
export const JOIN_REFUSED = 4400;

// Why a table may not be made with these options ({ seats, name }), or null.
export function createRefusal(options) {
  const seats = options && options.seats;
  if (!Number.isInteger(seats) || seats < 2 || seats > 4) return 'a table has 2 to 4 seats';
  return checkName(options.name).reason || null;
}

export function tableRoomType(limits = {}) {
  const { messagesPerSecond, reconnectSeconds } = { ...DEFAULT_LIMITS, ...limits };

  return class TableRoom extends Room {
    async onCreate(options) {
      const refusal = createRefusal(options);
      if (refusal) throw new ServerError(JOIN_REFUSED, refusal);
      const { seats } = options;
      this.Table = await loadTable();
      this.roomId = newCode();
      codesInUse.add(this.roomId);
      // Room for refused joiners beyond the seats; the seats themselves are counted here.
      this.maxClients = seats + 8;
      this.autoDispose = true;
      this.seatCount = seats;
      // Each seat: { name, sessionId, away }, in join order; the first is the host.
      this.seats = [];
      this.table = null;
      this.log = [];
      this.waiting = null;
      this.onMessage('*', (client, type, payload) => this.receive(client, type, payload));
    }

    get started() {
      return this.table !== null;
    }

    // Why a new player may not sit down, or null.
    joinRefusal() {
      if (this.seats.length >= this.seatCount) return `table ${this.roomId} is full`;
      if (this.started) return `the game at table ${this.roomId} has begun`;
      return null;
    }

    onAuth(client, options) {
      const refusal = this.joinRefusal();
      if (refusal) throw new ServerError(JOIN_REFUSED, refusal);
      const { name, reason } = checkName(options && options.name);
      if (reason) throw new ServerError(JOIN_REFUSED, reason);
      return { name };
    }

    onJoin(client, options, auth) {
      const refusal = this.joinRefusal();
      if (refusal) throw new ServerError(JOIN_REFUSED, refusal);
      client.userData = { budget: new RateBudget(messagesPerSecond) };
      this.seats.push({ name: auth.name, sessionId: client.sessionId, away: false });
      this.welcome(client);
      this.broadcastPlayers();
      if (this.seats.length === this.seatCount) this.start();
    }

    async onLeave(client, consented) {
      const seat = this.seatOf(client);
      if (seat < 0) return;
      if (!this.started) {
        // Before the game a seat is only kept while its player is here; the ones after it
        // move up, and the next player becomes the host.
        this.seats.splice(seat, 1);
        this.broadcastPlayers();
        return;
      }
      this.seats[seat].away = true;
      this.broadcastPlayers();
      if (consented || this.waiting.kind === 'over') return;
      try {
        const back = await this.allowReconnection(client, reconnectSeconds);
        back.userData = { budget: new RateBudget(messagesPerSecond) };
        this.seats[seat].away = false;
        this.welcome(back);
        this.broadcastPlayers();
      } catch {
        // The seat stays away: the game waits for it.
      }
    }

    onDispose() {
      // Seats kept for players who may come back would hold the process past its end.
      for (const timer of Object.values(this.reservedSeatTimeouts)) clearTimeout(timer);
      codesInUse.delete(this.roomId);
      if (this.table) this.table.free();
      this.table = null;
    }

    seatOf(client) {
      return this.seats.findIndex((s) => s.sessionId === client.sessionId);
    }

    // What a client needs to hold the same table: its seat, the players, and the commands so
    // far, to replay on a table of `players` (0 before the game).
    welcome(client) {
      client.send('welcome', {
        code: this.roomId,
        seat: this.seatOf(client),
        seats: this.seatCount,
        names: this.seats.map((s) => s.name),
        players: this.started ? this.seats.length : 0,
        log: this.log.slice(),
      });
    }

    broadcastPlayers() {
      this.broadcast('players', {
        names: this.seats.map((s) => s.name),
        away: this.seats.map((s) => s.away),
      });
    }

    start() {
      this.table = this.Table.create(this.seats.length);
      this.lock();
      this.broadcast('started', { players: this.seats.length, names: this.seats.map((s) => s.name) });
      this.accept('begin');
    }

    // Applies an accepted command to the table and sends it, numbered, to every client.
    accept(line) {
      const result = this.table.apply(line);
      if (!result.ok) return result.reason;
      const seq = this.log.length;
      this.log.push(line);
      this.waiting = waitingFor(result.events[result.events.length - 1]);
      this.broadcast('command', { seq, line });
      return null;
    }

    receive(client, type, payload) {
      const reason = this.refusal(client, type, payload);
      if (reason) client.send('refused', { reason });
    }

    // Carries out a client's message; why it is refused, or null.
    refusal(client, type, payload) {
      if (!client.userData.budget.take())
        return `too many messages: at most ${messagesPerSecond} a second`;
      const { message, reason } = checkMessage(type, payload);
      if (reason) return reason;
      const seat = this.seatOf(client);
      if (message.type === 'start') {
        if (this.started) return 'the game has begun';
        if (seat !== 0) return 'only the host starts the game';
        if (this.seats.length < 2) return 'a game needs two players';
        this.start();
        return null;
      }
      if (!this.started) return 'the game has not begun';
      if (this.waiting.kind === 'over') return 'the game is over';
      if (seat !== this.waiting.player) return 'it is not your turn';
      if (message.seq !== this.log.length)
        return `command ${message.seq} is not the next one (${this.log.length})`;
      if (message.type === 'throw') {
        if (this.waiting.kind !== 'throw') return 'a move is to be chosen, not a throw';
        return this.accept(`throw ${randomInt(1, 7)} ${randomInt(1, 7)}`);
      }
      return this.accept(`choose ${message.token} ${message.value}`);
    }
  };
}
