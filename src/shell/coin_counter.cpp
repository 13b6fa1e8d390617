/*
 * Keeps a label in step with the stored "coins" value; enabling reads the store again, which
 * catches changes made while hidden.
 */
#include "shell/coin_counter.h"

#include <string>

#include "platform/settings_store.h"
#include "platform/ui.h"

namespace vorandel {

void CoinCounter::Awake() {
  listening_ = Settings().Listen([this](std::string_view key) {
    if (key == "coins" && IsActiveAndEnabled()) Show();
  });
}

void CoinCounter::OnEnable() { Show(); }

void CoinCounter::OnDestroy() {
  if (listening_) Settings().StopListening(listening_);
}

void CoinCounter::Show() {
  const int coins = Settings().GetInt("coins", 0);
  // shown_ starts at -1, so a balance of 0 is still written.
  if (coins == shown_ || !label) return;
  shown_ = coins;
  label->SetText(std::to_string(coins) + (coins == 1 ? " coin" : " coins"));
}

}  // namespace vorandel
