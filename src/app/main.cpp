/*
 * Runs the program with the game's scene and the standard streams.
 */
#include <iostream>

#include "app/program.h"
#include "scene/game_scene.h"

int main(int argc, char** argv) {
  return vorandel::RunProgram(argc, argv, vorandel::BuildGameScene, std::cout, std::cerr);
}
