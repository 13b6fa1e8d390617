#pragma once

#include "platform/component.h"

namespace vorandel {

// The analytics object's component. The game sends no analytics events; the object exists so
// that a port with an analytics SDK has its place in the scene.
class FirebaseManager : public Component {};

}  // namespace vorandel
