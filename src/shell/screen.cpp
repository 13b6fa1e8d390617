/*
 * Shows or hides a pop-up's root in step with the pop-up stack; root_ must be set, and Close
 * expects this pop-up on top.
 */
#include "shell/screen.h"

#include "platform/game_object.h"
#include "platform/guard.h"
#include "shell/stack_manager.h"

namespace vorandel {

void PopUp::Open() {
  root_->SetActive(true);
  if (Present(StackManager::instance, "StackManager::instance"))
    StackManager::instance->Push(root_);
}

void PopUp::Close() {
  root_->SetActive(false);
  if (Present(StackManager::instance, "StackManager::instance"))
    StackManager::instance->ClosePopUp();
}

}  // namespace vorandel
