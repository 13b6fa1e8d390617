// The room server: Colyseus over WebSocket, one room type ("table"), rooms created and joined
// by code only.
import { Server, ServerError, matchMaker } from '@colyseus/core';
import { WebSocketTransport } from '@colyseus/ws-transport';

import { JoinBudget, checkName, isCode, normalCode } from './messages.js';
import { loadTable } from './table.js';
import { DEFAULT_LIMITS, JOIN_REFUSED, TOO_MANY_JOINS, createRefusal, tableRoomType } from './table_room.js';

// A frame the transport takes at most; the room refuses far smaller messages with a reason.
const FRAME_LIMIT = 4096;

// Refusals before any room is touched (the rooms check again): Colyseus would make a room
// only to drop it, or take a seat only to give it back. And clear reasons for a code that leads
// nowhere, before Colyseus's own.
async function createTable(roomName, options, auth) {
  const refusal = createRefusal(options);
  if (refusal) throw new ServerError(JOIN_REFUSED, refusal);
  return matchMaker.create(roomName, options, auth);
}

async function joinByCode(code, options, auth) {
  const { reason } = checkName(options && options.name);
  if (reason) throw new ServerError(JOIN_REFUSED, reason);
  const wanted = normalCode(code);
  if (!isCode(wanted)) throw new ServerError(JOIN_REFUSED, `${JSON.stringify(code)} is no table code`);
  const room = matchMaker.getLocalRoomById(wanted);
  if (!room) throw new ServerError(JOIN_REFUSED, `no table has the code ${wanted}`);
  const refusal = room.joinRefusal();
  if (refusal) throw new ServerError(JOIN_REFUSED, refusal);
  return matchMaker.joinById(wanted, options, auth);
}

// The address a request to join comes from: the connection's own. Headers such as
// X-Forwarded-For are the client's to write, so they are not taken.
function addressOf(auth) {
  const address = (auth && auth.req && auth.req.socket && auth.req.socket.remoteAddress) || '';
  return address.startsWith('::ffff:') ? address.slice(7) : address;
}

// Starts the server on `host`:`port` (0: any free port). Resolves to { url, port, stop() }
// once it takes connections; `limits` as in DEFAULT_LIMITS.
export async function startServer({ port = 2567, host = '127.0.0.1', limits = {} } = {}) {
  await loadTable();
  const transport = new WebSocketTransport({ maxPayload: FRAME_LIMIT });
  const server = new Server({ transport, greet: false, gracefullyShutdown: false });
  server.define('table', tableRoomType(limits));
  const { joinsPerAddress, joinSeconds } = { ...DEFAULT_LIMITS, ...limits };
  const joins = new JoinBudget(joinsPerAddress, joinSeconds * 1000);
  // A table is found by its code only: no joining "any table".
  const controller = matchMaker.controller;
  controller.exposedMethods = ['create', 'joinById', 'reconnect'];
  const invoke = controller.invokeMethod.bind(controller);
  controller.invokeMethod = async (method, roomName, options, auth) => {
    if ((method === 'create' || method === 'joinById') && !joins.take(addressOf(auth)))
      throw new ServerError(JOIN_REFUSED, TOO_MANY_JOINS);
    if (method === 'create') return createTable(roomName, options, auth);
    if (method === 'joinById') return joinByCode(roomName, options, auth);
    return invoke(method, roomName, options, auth);
  };
  await server.listen(port, host);
  const address = transport.server.address();
  const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
  let stopped = null;
  return {
    url: `ws://${shown}:${address.port}`,
    port: address.port,
    rooms: (code) => matchMaker.getLocalRoomById(code),
    roomCount: () => matchMaker.stats.local.roomCount,
    joins,
    stop() {
      if (!stopped) stopped = server.gracefullyShutdown(false);
      return stopped;
    },
  };
}
