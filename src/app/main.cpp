#include <signal.h>

#include <iostream>

#include "app/program.h"
#include "scene/game_scene.h"

namespace {

void OnBrokenPipe(int /*signal*/) {}

}  // namespace

int main(int argc, char** argv) {
  // A write into a pipe whose reader has gone (`vorandel --simulate 100 --trace | head`) then
  // fails, and the program says which output it could not write in full, instead of dying of the
  // signal. Caught rather than ignored, so that a program the game starts (the browser) gets the
  // signal's usual action back.
  struct sigaction brokenPipe {};
  brokenPipe.sa_handler = OnBrokenPipe;
  sigemptyset(&brokenPipe.sa_mask);
  sigaction(SIGPIPE, &brokenPipe, nullptr);
  return vorandel::RunProgram(argc, argv, vorandel::BuildGameScene, std::cout, std::cerr);
}
