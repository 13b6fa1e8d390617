// The table through its C functions, natively: `vorandel_table_driver PLAYERS` reads command
// lines from standard input and writes each one's answer (its events, or `refused: REASON`),
// then the table's text. The wasm module gives the same for the same lines, byte for byte; its
// test compares the two.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "rules/table/wasm/table_abi.h"

int main(int argc, char** argv) {
  const std::string players = argc == 2 ? argv[1] : "";
  VorandelTable* table = players.size() == 1 ? VorandelTableNew(players[0] - '0') : nullptr;
  if (table == nullptr) {
    std::cerr << "usage: vorandel_table_driver PLAYERS (2 to 4), command lines on standard input\n";
    return 2;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    // As any caller does: no more than the buffer holds is written, and the length meant is told.
    std::memcpy(VorandelTableInput(table), line.data(),
                std::min(line.size(), VorandelTableInputCapacity()));
    if (VorandelTableApply(table, line.size()) == 1)
      std::cout << VorandelTableAnswer(table);
    else
      std::cout << "refused: " << VorandelTableAnswer(table) << '\n';
  }
  VorandelTableText(table);
  std::cout << VorandelTableAnswer(table);
  VorandelTableFree(table);
  return std::cout.flush() ? 0 : 1;
}
