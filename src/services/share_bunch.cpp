/*
 * Keeps a single ShareBunch across scene loads and sends its texts over the native bridge. Awake
 * registers the module, which the bridge demands before any call.
 */
#include "services/share_bunch.h"

#include "platform/game_object.h"
#include "platform/scene.h"
#include "services/native_bridge.h"

namespace vorandel {

ShareBunch* ShareBunch::INSTANCE = nullptr;

void ShareBunch::Awake() {
  if (INSTANCE) {
    GetScene().Destroy(Object());
    return;
  }
  INSTANCE = this;
  // The answer says nothing the game acts on.
  if (NativeBridge* bridge = GetScene().Get<NativeBridge>()) bridge->RegisterModule(BUNCH);
  Object().DontDestroyOnLoad();
}

void ShareBunch::OnDestroy() {
  // A rejected copy is destroyed too and must not clear the survivor's pointer.
  if (INSTANCE == this) INSTANCE = nullptr;
}

void ShareBunch::ShareText(const std::string& text) {
  if (NativeBridge* bridge = GetScene().Get<NativeBridge>())
    bridge->Call(BUNCH, "shareText", {{"text", text}});
}

}  // namespace vorandel
