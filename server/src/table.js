// The table's wasm module (scripts/table_wasm.sh builds it), loaded once for the process, and
// what a table's events tell about whom it waits for.
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Where the module is: VORANDEL_TABLE_WASM, else the build of scripts/table_wasm.sh.
export function tableModulePath() {
  return process.env.VORANDEL_TABLE_WASM || path.join(root, 'build/table-wasm/vorandel_table.cjs');
}

let loading = null;

// The module's Table class; the module is instantiated on the first call only.
export function loadTable() {
  if (!loading) {
    const factory = createRequire(import.meta.url)(tableModulePath());
    loading = Promise.resolve(factory()).then((module) => module.Table);
  }
  return loading;
}

// What the table waits for after an event that ends a command: { kind, player }, the kind
// 'throw' (after `turn`), 'choose' (after `options`, with the moves offered as
// { token: [values] }) or 'over'.
export function waitingFor(lastEvent) {
  const fields = {};
  const words = lastEvent.split(' ');
  for (const word of words.slice(1)) {
    const at = word.indexOf('=');
    if (at > 0) fields[word.slice(0, at)] = word.slice(at + 1);
  }
  const player = Number(fields.player);
  switch (words[0]) {
    case 'turn':
      return { kind: 'throw', player };
    case 'options': {
      const moves = {};
      for (const offer of (fields.moves || '').split(';')) {
        const [token, values] = offer.split(':');
        if (values) moves[token] = values.split(',').map(Number);
      }
      return { kind: 'choose', player, moves };
    }
    case 'over':
      return { kind: 'over', player };
    default:
      throw new Error(`the table ended a command on '${lastEvent}'`);
  }
}
