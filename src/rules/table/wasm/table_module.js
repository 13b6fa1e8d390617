// The JS side of the table's module (linked in after emscripten's own code, inside the module):
// a Table class over the C functions of table_abi.h. Each Table holds one handle until free().
//
//   const { Table } = await require('./vorandel_table.cjs')();  // or: import factory from ...
//   const table = Table.create(4);
//   table.apply('begin');       // { ok: true, events: ['turn player=0'] }
//   table.apply('throw 7 1');   // { ok: false, reason: 'a die shows 1 to 6' }
//   const copy = Table.fromText(table.text());
//   table.free(); copy.free();

const tableEncoder = new TextEncoder();
// Each live Table's handle, out of reach of the code that holds the Table.
const tableHandles = new WeakMap();

// Writes `text` into the handle's input buffer, no more than it holds, and returns the length
// to tell the C side: the text's own in bytes, or one past the buffer when it is longer (which
// the C side refuses, having read nothing beyond its buffer).
function tableInput(handle, text) {
  if (typeof text !== 'string') throw new TypeError('a table takes text: ' + typeof text);
  const capacity = _VorandelTableInputCapacity();
  // A UTF-8 text is at least as many bytes as it has UTF-16 units.
  if (text.length > capacity) return capacity + 1;
  const at = _VorandelTableInput(handle);
  const { read, written } = tableEncoder.encodeInto(text, HEAPU8.subarray(at, at + capacity));
  return read < text.length ? capacity + 1 : written;
}

// Runs `call` into the module. Where the rules trap (a read outside the module's memory, on a
// table that should have been refused), the call leaves wasm's stack where it was, and each
// such call would take more of it until the stack ran over the module's data: the stack is put
// back and the error passed on, and the module goes on as it was.
function tableCall(call) {
  const stack = stackSave();
  try {
    return call();
  } catch (e) {
    stackRestore(stack);
    throw e;
  }
}

class Table {
  constructor(handle) {
    tableHandles.set(this, handle);
  }

  // A new table of `players` (2 to 4) on the usual seats and colours, waiting for 'begin'.
  static create(players) {
    if (!Number.isInteger(players) || players < 2 || players > 4)
      throw new RangeError('players must be 2 to 4');
    const handle = tableCall(() => _VorandelTableNew(players));
    if (!handle) throw new Error('no memory for a table');
    return new Table(handle);
  }

  // The table of a text that `text()` gave; an Error with the reader's reason otherwise.
  static fromText(text) {
    const table = Table.create(2);
    const handle = tableLive(table);
    let reason;
    try {
      if (tableCall(() => _VorandelTableLoad(handle, tableInput(handle, text))) === 1) return table;
      reason = UTF8ToString(_VorandelTableAnswer(handle));
    } catch (e) {
      table.free();
      throw e;
    }
    table.free();
    throw new Error(reason);
  }

  // Carries out one command line: 'begin', 'throw A B' or 'choose TOKEN VALUE'.
  // { ok: true, events: [line, ...] } or { ok: false, reason }.
  apply(line) {
    const handle = tableLive(this);
    const ok = tableCall(() => _VorandelTableApply(handle, tableInput(handle, line))) === 1;
    const answer = UTF8ToString(_VorandelTableAnswer(handle));
    if (!ok) return { ok, reason: answer };
    return { ok, events: answer.split('\n').filter((e) => e !== '') };
  }

  // The table as text, one line a field.
  text() {
    const handle = tableLive(this);
    tableCall(() => _VorandelTableText(handle));
    return UTF8ToString(_VorandelTableAnswer(handle));
  }

  // Frees the table; any later call but free() throws.
  free() {
    const handle = tableHandles.get(this);
    tableHandles.delete(this);
    if (handle) _VorandelTableFree(handle);
  }
}

function tableLive(table) {
  const handle = tableHandles.get(table);
  if (!handle) throw new Error('the table has been freed');
  return handle;
}

Module['Table'] = Table;
