#pragma once

#include <map>
#include <string>
#include <vector>

namespace vorandel {

class Device;
class Log;
class Scene;

using BridgeArgs = std::map<std::string, std::string>;

// Carries calls from the game to named modules on the Android side. The desktop side has one
// module, the share module (ShareBunch::BUNCH), whose "shareText" puts its "text" on the
// clipboard and says so in a brief notice. Answers are short texts: "ok", or "error: " and the
// reason.
class NativeBridge {
 public:
  static constexpr const char* kCopiedNotice = "Copied to the clipboard, ready to paste";

  NativeBridge(Log& log, Device& device) : log_(log), device_(device) {}
  NativeBridge(const NativeBridge&) = delete;
  NativeBridge& operator=(const NativeBridge&) = delete;

  // Where notices appear; without a scene they only go to the log.
  void Attach(Scene& scene) { scene_ = &scene; }
  void Detach() { scene_ = nullptr; }

  // Tells the other side that module `name` is in use.
  std::string RegisterModule(const std::string& name);
  // Returns once the other side has taken the request.
  std::string Call(const std::string& module, const std::string& operation, const BridgeArgs& args);

  // What the bridge saw, for tests.
  struct Request {
    std::string module;
    std::string operation;
    BridgeArgs args;
  };
  std::vector<std::string> registrations;
  std::vector<Request> calls;

 private:
  std::string Fail(const std::string& why);

  Log& log_;
  Device& device_;
  Scene* scene_ = nullptr;
  std::vector<std::string> registered_;
};

}  // namespace vorandel
