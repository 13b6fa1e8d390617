// What the room takes from a client: room codes, names, and the shape of every message.

// Room codes: letters and digits that cannot be taken for one another (no 0/O, 1/I/L).
export const CODE_ALPHABET = '23456789ABCDEFGHJKMNPQRSTUVWXYZ';
export const CODE_LENGTH = 5;

// The longest message a client may send, as JSON of its type and fields.
export const MESSAGE_LIMIT = 256;

// A name as the game's set-up panel takes it: at most this many characters (grapheme
// clusters), none of them a control character.
export const NAME_LIMIT = 14;

// The code as a player may type it: spaces around it and small letters are fine.
export function normalCode(code) {
  return typeof code === 'string' ? code.trim().toUpperCase() : '';
}

export function isCode(code) {
  if (typeof code !== 'string' || code.length !== CODE_LENGTH) return false;
  for (const c of code) if (!CODE_ALPHABET.includes(c)) return false;
  return true;
}

// C0 and C1 controls and DEL, and halves of UTF-16 pairs standing alone.
const CONTROL = /[\u0000-\u001f\u007f-\u009f]/u;
const LONE_SURROGATE = /\p{Surrogate}/u;
const graphemes = new Intl.Segmenter('en', { granularity: 'grapheme' });

// The name trimmed, { name }, or why it is refused, { reason }.
export function checkName(raw) {
  if (typeof raw !== 'string') return { reason: 'a name is text' };
  if (raw.length > MESSAGE_LIMIT) return { reason: `a name is at most ${NAME_LIMIT} characters` };
  const name = raw.trim();
  if (name === '') return { reason: 'a name is at least one character' };
  if (CONTROL.test(name)) return { reason: 'a name holds no control characters' };
  if (LONE_SURROGATE.test(name)) return { reason: 'a name is plain text' };
  let count = 0;
  for (const _ of graphemes.segment(name)) ++count;
  if (count > NAME_LIMIT) return { reason: `a name is at most ${NAME_LIMIT} characters` };
  return { name };
}

// The fields of each message a client sends, each an integer from 0 to its bound.
const SHAPES = {
  start: {},
  throw: { seq: Number.MAX_SAFE_INTEGER },
  choose: { seq: Number.MAX_SAFE_INTEGER, token: 3, value: 20 },
};

// A message as the transport decoded it, its type and its payload: { message: {type, ...} }
// when it is one the room knows, in its shape; { reason } otherwise.
export function checkMessage(type, payload) {
  let length;
  try {
    length = Buffer.byteLength(JSON.stringify({ type, fields: payload }));
  } catch {
    return { reason: 'a message holds plain data only' };
  }
  if (length > MESSAGE_LIMIT) return { reason: `a message is at most ${MESSAGE_LIMIT} bytes` };
  if (typeof type !== 'string' || !Object.prototype.hasOwnProperty.call(SHAPES, type))
    return { reason: `unknown message type ${JSON.stringify(type)}` };
  const plain =
    payload === undefined ||
    (payload !== null && typeof payload === 'object' && Object.getPrototypeOf(payload) === Object.prototype);
  if (!plain) return { reason: `${type} carries its fields in an object` };
  const fields = payload || {};
  const shape = SHAPES[type];
  for (const key of Object.keys(fields)) {
    if (!Object.prototype.hasOwnProperty.call(shape, key))
      return { reason: `${type} has no field ${JSON.stringify(key)}` };
  }
  for (const [key, bound] of Object.entries(shape)) {
    const value = fields[key];
    if (value === undefined) return { reason: `${type} needs ${key}` };
    if (!Number.isInteger(value) || value < 0 || value > bound)
      return { reason: `${type}: ${key} is an integer from 0 to ${bound}` };
  }
  return { message: { type, ...fields } };
}

// A budget of `perSecond` messages a second for one client, refilled as time goes on.
export class RateBudget {
  constructor(perSecond, now = Date.now()) {
    this.perSecond = perSecond;
    this.left = perSecond;
    this.at = now;
  }

  // Takes one message from the budget; false when there is none left.
  take(now = Date.now()) {
    this.left = Math.min(this.perSecond, this.left + ((now - this.at) * this.perSecond) / 1000);
    this.at = now;
    if (this.left < 1) return false;
    this.left -= 1;
    return true;
  }
}

// Joins (tables made and tables joined) from each address: at most `most` in any `windowMs`.
// Addresses not seen for a window are forgotten as time goes on.
export class JoinBudget {
  constructor(most, windowMs) {
    this.most = most;
    this.windowMs = windowMs;
    // Each address: the times of its joins within the window, oldest first.
    this.joins = new Map();
    this.sweptAt = 0;
  }

  // Counts a join from `address`; false (and not counted) when it has had its `most` already.
  take(address, now = Date.now()) {
    const since = now - this.windowMs;
    if (now - this.sweptAt >= this.windowMs) {
      for (const [other, times] of this.joins) {
        if (times[times.length - 1] <= since) this.joins.delete(other);
      }
      this.sweptAt = now;
    }
    const times = (this.joins.get(address) || []).filter((t) => t > since);
    if (times.length >= this.most) {
      this.joins.set(address, times);
      return false;
    }
    times.push(now);
    this.joins.set(address, times);
    return true;
  }

  // How many addresses are remembered.
  get size() {
    return this.joins.size;
  }
}
