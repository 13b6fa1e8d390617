/*
 * Holds the part of the mobile ads that does not depend on which service runs them. MobileAds
 * creates and numbers the ads, and each ad passes its load, show and destroy calls on to the
 * virtual methods of the service that made it. The request builder changes its own request in
 * place and returns itself for chaining, while Build hands out a copy.
 */
#include "services/mobile_ads.h"

namespace vorandel {

// ---- Requests and ads ---------------------------------------------------------------------

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string deviceId) {
  request_.testDevices.push_back(std::move(deviceId));
  return *this;
}

AdRequestBuilder& AdRequestBuilder::AddKeyword(std::string keyword) {
  request_.keywords.push_back(std::move(keyword));
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetGender(Gender gender) {
  request_.gender = gender;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::SetBirthday(AdDate birthday) {
  request_.birthday = birthday;
  return *this;
}

// Passing false still tags the request; only leaving this call out keeps the value unset.
AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
  request_.childDirected = childDirected;
  return *this;
}

// A repeated key is kept as a further pair, in the order added, rather than replacing the first.
AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value) {
  request_.extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

std::string Ad::Name() const { return std::string(Kind()) + "#" + std::to_string(id_); }

void BannerView::LoadAd(const AdRequest& request) { sdk_.LoadBanner(*this, request); }
// Marking comes first, so IsLoaded is already false when the service takes the strip down.
void BannerView::Destroy() {
  MarkDestroyed();
  sdk_.DestroyBanner(*this);
}

// Every event draws its handler ids from the SDK's one counter. Reading it needs the full
// MobileAds type, which the header declares only after the ads.
InterstitialAd::InterstitialAd(MobileAds& sdk, int id, std::string unitId)
    : Ad(sdk, id, std::move(unitId)),
      OnAdLoaded(sdk.handlerIds_),
      OnAdFailedToLoad(sdk.handlerIds_),
      OnAdOpening(sdk.handlerIds_),
      OnAdClosed(sdk.handlerIds_),
      OnAdLeavingApplication(sdk.handlerIds_) {}

void InterstitialAd::LoadAd(const AdRequest& request) { sdk_.LoadInterstitial(*this, request); }
void InterstitialAd::Show() { sdk_.ShowInterstitial(*this); }
void InterstitialAd::Destroy() {
  MarkDestroyed();
  sdk_.DestroyInterstitial(*this);
}

RewardedAd::RewardedAd(MobileAds& sdk, int id, std::string unitId)
    : Ad(sdk, id, std::move(unitId)),
      OnAdLoaded(sdk.handlerIds_),
      OnAdFailedToLoad(sdk.handlerIds_),
      OnAdOpening(sdk.handlerIds_),
      OnAdFailedToShow(sdk.handlerIds_),
      OnUserEarnedReward(sdk.handlerIds_),
      OnAdClosed(sdk.handlerIds_) {}

void RewardedAd::LoadAd(const AdRequest& request) { sdk_.LoadRewarded(*this, request); }
void RewardedAd::Show() { sdk_.ShowRewarded(*this); }

std::shared_ptr<BannerView> MobileAds::CreateBannerView(std::string unitId, AdSize size,
                                                        AdPosition position) {
  // The number is shared by all kinds of ads and starts at 1: a banner and then an interstitial
  // become "banner#1" and "interstitial#2". The ad must be owned by a shared_ptr, or
  // shared_from_this would throw.
  auto ad = std::make_shared<BannerView>(*this, ++nextId_, std::move(unitId), size, position);
  Created(ad);
  return ad;
}

std::shared_ptr<InterstitialAd> MobileAds::CreateInterstitial(std::string unitId) {
  auto ad = std::make_shared<InterstitialAd>(*this, ++nextId_, std::move(unitId));
  Created(ad);
  return ad;
}

std::shared_ptr<RewardedAd> MobileAds::CreateRewardedAd(std::string unitId) {
  auto ad = std::make_shared<RewardedAd>(*this, ++nextId_, std::move(unitId));
  Created(ad);
  return ad;
}

// For example {320, 50, false} gives "320x50", {-1, 0, true} gives "adaptive full width" and {400,
// 0, true} gives "adaptive 400 wide". An adaptive height is left out, as it is not known yet.
std::string ToString(AdSize size) {
  if (!size.adaptive) return std::to_string(size.width) + "x" + std::to_string(size.height);
  return size.width == AdSize::kFullWidth ? "adaptive full width"
                                          : "adaptive " + std::to_string(size.width) + " wide";
}

std::string ToString(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "top";
    case AdPosition::TopLeft:
      return "top-left";
    case AdPosition::BottomLeft:
      return "bottom-left";
  }
  // Reached only by a value outside the enum, which then reads as top.
  return "top";
}

}  // namespace vorandel
