#pragma once

// The table for other languages: a handful of C functions over one Table, so that a Node
// server can hold tables through the same rules compiled to wasm (the module of
// scripts/table_wasm.sh), and a native driver can show that both play the same games.
//
// Ownership: VorandelTableNew gives a handle, VorandelTableFree frees it; nothing else
// allocates. Texts go in through the handle's own input buffer: the caller writes at most
// VorandelTableInputCapacity() bytes at VorandelTableInput() and passes how many it meant; a
// length beyond the buffer, or beyond the limit of what is sent, is refused and nothing past
// the buffer is read. Every call that answers leaves its answer in the handle: the events, the
// table's text or the reason of a refusal, a NUL-terminated text that stays until the handle's
// next call.
//
// An event is a line `KIND player=P` and the fields of that kind: `throw ... dice=A,B`,
// `options ... store=V,V moves=T:V,V;T:V`, `leave|move ... token=T value=V`,
// `kill ... victim_player=P victim_token=T`, `home|penalty ... token=T`, `over ... winners=P,P`;
// `turn`, `win`, `pass` and `bonus-lost` have the player alone.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VorandelTable VorandelTable;

// A new table of `players` (2 to 4) on the usual seats and colours (two players face each
// other), every token in its nest, waiting for `begin`; null for any other count.
VorandelTable* VorandelTableNew(int players);
// Frees the handle and what it holds; null is fine.
void VorandelTableFree(VorandelTable* table);

// Where the caller writes a command line or a table's text, and how many bytes fit there.
char* VorandelTableInput(VorandelTable* table);
size_t VorandelTableInputCapacity(void);

// Carries out the command line of the input's first `length` bytes: `begin`, `throw A B` or
// `choose TOKEN VALUE`. 1 when done, the answer its events, one a line; 0 when refused, the
// answer why, and the table is as it was.
int VorandelTableApply(VorandelTable* table, size_t length);
// Puts the table read from the input's first `length` bytes in the handle's place. 1 when
// done, the answer empty; 0 when refused, the answer the reader's reason, and the table is as
// it was.
int VorandelTableLoad(VorandelTable* table, size_t length);
// Makes the table's text the answer; 1.
int VorandelTableText(VorandelTable* table);

// The answer of the handle's last call.
const char* VorandelTableAnswer(const VorandelTable* table);

#ifdef __cplusplus
}
#endif
