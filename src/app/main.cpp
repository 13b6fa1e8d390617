#include <iostream>

#include "app/program.h"
#include "scene/demo_scene.h"

int main(int argc, char** argv) {
  return vorandel::RunProgram(argc, argv, vorandel::BuildDemoScene, std::cout, std::cerr);
}
