#include "services/share_bunch.h"

#include "platform/game_object.h"
#include "platform/native_bridge.h"
#include "platform/scene.h"

namespace vorandel {

ShareBunch* ShareBunch::INSTANCE = nullptr;

void ShareBunch::Awake() {
  if (INSTANCE) {
    GetScene().Destroy(Object());
    return;
  }
  INSTANCE = this;
  Bridge().RegisterModule(BUNCH);  // the answer says nothing the game acts on
  Object().DontDestroyOnLoad();
}

void ShareBunch::OnDestroy() {
  if (INSTANCE == this) INSTANCE = nullptr;
}

void ShareBunch::ShareText(const std::string& text) { Bridge().Call(BUNCH, "shareText", {{"text", text}}); }

}  // namespace vorandel
