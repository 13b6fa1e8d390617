#include "services/admob_manager.h"

namespace vorandel {

AdmobManager* AdmobManager::instance = nullptr;

void AdmobManager::Awake() {
  if (!instance) instance = this;
}

void AdmobManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdmobManager::ShowInterstitial() { ++interstitialRequests; }

}  // namespace vorandel
