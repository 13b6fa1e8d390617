#pragma once

#include <memory>

#include "services/java_calls.h"
#include "services/local_ad_screen.h"
#include "services/mobile_ads.h"
#include "services/native_bridge.h"
#include "services/video_ads.h"

namespace vorandel {

class Scene;

// The phone's own services as the game reaches them: the two ad SDKs, the Java calls and the
// native bridge, answered on the desktop by our stand-ins. Made beside the engine, they are
// provided to its scene, where components find them by type (scene.Get<MobileAds>()); the
// local ads' cards too (LocalAdScreen), beside the local ad services only. Keep this
// until the engine is gone: components use the services to their last OnDestroy, while this
// lets go of the scene when the scene starts to be taken apart.
class PhoneServices {
 public:
  // The local ad service and its cards, which read the "ads" setting.
  static std::unique_ptr<PhoneServices> Local(Scene& scene);
  // Other ad services (a test's scripted ones) beside the desktop's Java calls and bridge.
  PhoneServices(Scene& scene, std::unique_ptr<MobileAds> ads, std::unique_ptr<VideoAds> videos);
  ~PhoneServices();
  PhoneServices(const PhoneServices&) = delete;
  PhoneServices& operator=(const PhoneServices&) = delete;

  MobileAds& Ads() { return *ads_; }
  VideoAds& Videos() { return *videos_; }
  JavaCalls& Java() { return *java_; }
  NativeBridge& Bridge() { return *bridge_; }

 private:
  PhoneServices(Scene& scene, std::unique_ptr<LocalAdScreen> adScreen,
                std::unique_ptr<MobileAds> ads, std::unique_ptr<VideoAds> videos);
  void Detach();

  // Before the local services, which use it; null beside others.
  std::unique_ptr<LocalAdScreen> adScreen_;
  std::unique_ptr<MobileAds> ads_;
  std::unique_ptr<VideoAds> videos_;
  std::unique_ptr<JavaCalls> java_;
  std::unique_ptr<NativeBridge> bridge_;
  Scene* scene_ = nullptr;
};

}  // namespace vorandel
