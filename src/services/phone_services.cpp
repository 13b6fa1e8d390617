#include "services/phone_services.h"

#include <utility>

#include "platform/scene.h"
#include "services/local_ads.h"

namespace vorandel {

std::unique_ptr<PhoneServices> PhoneServices::Local(Scene& scene) {
  const Services& engine = scene.GetServices();
  auto screen = std::make_unique<LocalAdScreen>(engine.settings, engine.log);
  auto ads = std::make_unique<LocalMobileAds>(*screen);
  auto videos = std::make_unique<LocalVideoAds>(*screen);
  // The constructor is private, so make_unique cannot reach it. Moving screen hands over ownership
  // only: the LocalAdScreen keeps its address, so the reference given to ads and videos stays
  // good.
  return std::unique_ptr<PhoneServices>(
      new PhoneServices(scene, std::move(screen), std::move(ads), std::move(videos)));
}

PhoneServices::PhoneServices(Scene& scene, std::unique_ptr<MobileAds> ads,
                             std::unique_ptr<VideoAds> videos)
    : PhoneServices(scene, nullptr, std::move(ads), std::move(videos)) {}

PhoneServices::PhoneServices(Scene& scene, std::unique_ptr<LocalAdScreen> adScreen,
                             std::unique_ptr<MobileAds> ads, std::unique_ptr<VideoAds> videos)
    : adScreen_(std::move(adScreen)),
      ads_(std::move(ads)),
      videos_(std::move(videos)),
      java_(std::make_unique<JavaCalls>(scene.GetLog())),
      bridge_(std::make_unique<NativeBridge>(scene.GetLog(), scene.GetServices().device)),
      scene_(&scene) {
  scene.Provide<MobileAds>(*ads_);
  scene.Provide<VideoAds>(*videos_);
  scene.Provide<JavaCalls>(*java_);
  scene.Provide<NativeBridge>(*bridge_);
  if (adScreen_) {
    scene.Provide<LocalAdScreen>(*adScreen_);
    adScreen_->Attach(scene);
  }
  java_->Attach(scene);
  bridge_->Attach(scene);
  // The hook holds a bare this, so Detach clears it.
  scene.onTearDown = [this] { Detach(); };
}

PhoneServices::~PhoneServices() { Detach(); }

void PhoneServices::Detach() {
  // A null scene_ means already detached: after a tear-down the destructor stops here and does not
  // touch the old scene.
  if (!scene_) return;
  // The stand-ins must not draw into a scene that is being taken apart.
  if (adScreen_) adScreen_->Detach();
  java_->Detach();
  bridge_->Detach();
  scene_->Withdraw<MobileAds>();
  scene_->Withdraw<VideoAds>();
  scene_->Withdraw<JavaCalls>();
  scene_->Withdraw<NativeBridge>();
  scene_->Withdraw<LocalAdScreen>();
  scene_->onTearDown = nullptr;
  scene_ = nullptr;
}

}  // namespace vorandel
