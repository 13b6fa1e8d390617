#include "shell/coin_counter.h"

#include <string>

#include "platform/settings_store.h"
#include "platform/ui.h"

namespace vorandel {

void CoinCounter::Update(float /*dt*/) {
  const int coins = Settings().GetInt("coins", 0);
  if (coins == shown_ || !label) return;
  shown_ = coins;
  label->SetText(std::to_string(coins) + (coins == 1 ? " coin" : " coins"));
}

}  // namespace vorandel
