#pragma once

#include <ostream>

#include "scene/scene_hooks.h"

namespace vorandel {

// The whole program behind main(): options, then the window, a headless script run or help.
// Exit codes: 0 done, 1 the system failed us (no display, a file not written), 2 bad input.
int RunProgram(int argc, const char* const* argv, const SceneBuilder& build, std::ostream& out,
               std::ostream& err);

}  // namespace vorandel
