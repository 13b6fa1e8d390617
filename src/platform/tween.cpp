/*
 * Starts moves by handing them to the scheduler of the target's own scene, along with the
 * completion handler.
 */
#include "platform/tween.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace vorandel {

void MoveLocal(GameObject& target, Vector3 to, double seconds, Ease ease,
               std::function<void()> onComplete) {
  target.GetScene().GetScheduler().MoveLocal(target, to, seconds, ease, false,
                                             std::move(onComplete));
}

void MoveLocalX(GameObject& target, float x, double seconds, Ease ease,
                std::function<void()> onComplete) {
  // The flag limits the move to x, so the zeros for y and z are not a destination.
  target.GetScene().GetScheduler().MoveLocal(target, {x, 0, 0}, seconds, ease, true,
                                             std::move(onComplete));
}

}  // namespace vorandel
