/*
 * Answers the game's module calls on the desktop. A module has to be registered before Call
 * accepts it; then the operation and its argument are checked in turn, and the first failure is
 * logged and returned as the answer. A valid share goes to the device's share sheet or, failing
 * that, to the clipboard with a notice.
 */
#include "services/native_bridge.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/notice.h"
#include "services/share_bunch.h"

namespace vorandel {

std::string NativeBridge::Fail(const std::string& why) {
  log_.Write("bridge: " + why);
  return "error: " + why;
}

std::string NativeBridge::RegisterModule(const std::string& name) {
  // Recorded before the check, so refused names show up here too.
  registrations.push_back(name);
  if (name != ShareBunch::BUNCH) return Fail("no module named '" + name + "' on this device");
  // Registering again is answered "ok" without a second entry.
  if (std::find(registered_.begin(), registered_.end(), name) == registered_.end())
    registered_.push_back(name);
  return "ok";
}

std::string NativeBridge::Call(const std::string& module, const std::string& operation,
                               const BridgeArgs& args) {
  calls.push_back({module, operation, args});
  if (std::find(registered_.begin(), registered_.end(), module) == registered_.end())
    return Fail("module '" + module + "' is not registered");
  if (operation != "shareText")
    return Fail("module '" + module + "' has no operation '" + operation + "'");
  auto text = args.find("text");
  // Only a missing argument is refused; an empty text counts as present.
  if (text == args.end()) return Fail("shareText needs the argument 'text'");
  // A phone's browser shows its share sheet; a desktop has none, and the clipboard lets the
  // player paste the text anywhere.
  if (device_.ShowShareSheet(text->second)) return "ok";
  device_.SetClipboardText(text->second);
  if (scene_)
    ShowNotice(*scene_, kCopiedNotice);
  else
    log_.Write(std::string("notice: ") + kCopiedNotice);
  return "ok";
}

}  // namespace vorandel
