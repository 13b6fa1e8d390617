/*
 * Looks the services up by tag, sound first and the pop-up stack last; one already in the scene is
 * kept, and an empty template creates nothing.
 */
#include "shell/singleton_persistance_class.h"

#include <string_view>

#include "platform/game_object.h"

namespace vorandel {

void SingletonPersistanceClass::Awake() {
  Scene& scene = GetScene();
  const std::pair<std::string_view, const Template*> services[] = {
      {"sound", &soundManagerInstance},
      {"admob", &admobManagerInstance},
      {"firebase", &FireBaseInstance},
      {"stack", &StackManager},
  };
  for (const auto& [tag, make] : services)
    if (!scene.FindWithTag(tag) && *make) scene.Instantiate(*make, scene.Root());
}

}  // namespace vorandel
