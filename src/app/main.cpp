#include <iostream>

#include "app/program.h"
#include "scene/game_entry.h"
#include "scene/game_scene.h"

int main(int argc, char** argv) {
  const auto build = [](vorandel::Scene& scene) {
    vorandel::SceneHooks hooks = vorandel::BuildGameScene(scene);
    vorandel::AddQuickStart(scene);
    return hooks;
  };
  return vorandel::RunProgram(argc, argv, build, std::cout, std::cerr);
}
