#pragma once

#include <functional>

#include "platform/math.h"
#include "platform/scheduler.h"

namespace vorandel {

class GameObject;

// Moves an object's local position to `to` over `seconds`. A new move, or setting the position
// directly, ends the one running on the same object (whose completion then never comes).
void MoveLocal(GameObject& target, Vector3 to, double seconds, Ease ease = Ease::Linear,
               std::function<void()> onComplete = {});
// The same for the x coordinate alone.
void MoveLocalX(GameObject& target, float x, double seconds, Ease ease = Ease::Linear,
                std::function<void()> onComplete = {});

}  // namespace vorandel
