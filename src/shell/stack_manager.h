#pragma once

#include <vector>

#include "platform/component.h"

namespace vorandel {

class GameObject;

// The pop-ups opened so far, and the device's back key. Closing hides a pop-up but leaves it
// on the stack, so the top is always the most recently opened one, shown or not.
class StackManager : public Component {
 public:
  static StackManager* instance;

  // Looks for the back key in the frames that bring input: it never keeps a window awake.
  StackManager() { SetUpdatingOnInput(true); }

  std::vector<GameObject*> stack;  // most recent last

  void Push(GameObject* obj);
  GameObject* Peek();  // null, with "Pool is empty!", when nothing was ever opened
  GameObject* Pop();
  void ClosePopUp();

 protected:
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void OnBackKey();
};

}  // namespace vorandel
