#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/scheduler.h"
#include "platform/translations.h"

namespace vorandel {

class AudioOutput;
class Component;
class Device;
class Log;
class Random;
class SettingsStore;

// What the engine lends a scene; owned by whoever runs it (the program or a test).
struct Services {
  Log& log;
  SettingsStore& settings;
  Device& device;
  AudioOutput& audio;
  Random& random;
  std::filesystem::path assets;  // the folder of the files the game loads at run time
};

// What a Text or a TextMesh draws, as the renderer draws it: the line after fitting, its font
// size in pixels and the rectangle that holds it on the screen, in pixels (x right, y down).
struct TextOnScreen {
  std::string text;
  int fontPx = 0;
  float x = 0, y = 0, w = 0, h = 0;
};
using TextMeasure = std::function<std::optional<TextOnScreen>(const Component& text)>;

// A template builds an object tree as a child of `parent` and gives back its root.
using Template = std::function<GameObject&(GameObject& parent)>;

// The one scene: the object tree, the frame loop's steps and the deferred work.
class Scene {
 public:
  explicit Scene(Services services);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  GameObject& Root() { return *root_; }
  const GameObject& Root() const { return *root_; }
  GameObject* Find(std::string_view path) const { return root_->Find(path); }
  // The first object shown in the hierarchy that carries `tag`, or null.
  GameObject* FindWithTag(std::string_view tag) const;

  // Building: objects made before FinishBuild get their Awake step there, in build order.
  void FinishBuild();
  bool Built() const { return built_; }
  GameObject& Instantiate(const Template& make, GameObject& parent, Vector3 localPosition = {});
  // Detaches at once, cancels everything the subtree owns; frees at the end of the frame.
  void Destroy(GameObject& object);

  // The texts of the player's language, or null for the texts as the game writes them. The table
  // must outlive the scene or be replaced first; every text is drawn again.
  void SetTranslations(const Translations* translations);
  // What a text shows: its translation, or itself.
  std::string Shown(const std::string& text, std::string_view context = {}) const {
    return translations_ ? translations_->Of(text, context) : text;
  }

  // One frame of `dt` seconds: input, tweens, Start and Update, routines, delayed calls,
  // then the deferred destruction.
  void Frame(double dt);
  // Asks for what is left to happen to happen at once, unseen: at the end of this frame the
  // scene runs ahead from deadline to deadline, as virtual time does, until `done` says so or
  // nothing is left to wait for. Whatever only waits for time (a game the computer plays out)
  // ends in that one frame.
  void RunAhead(std::function<bool()> done);
  uint64_t FrameCount() const { return frames_; }
  double Time() const { return scheduler_.Now(); }
  // Anything a frame would show differently bumps this number.
  uint64_t ChangeCount() const { return changes_; }
  void MarkChanged() { ++changes_; }
  // True when the next frame has work regardless of time (input, a Start to run, an object to
  // free).
  bool NeedsFrame() const;
  // Called at the start of each frame where the device's screen size differs from the one the
  // listener last heard (at first, the size when it was added), before input and the
  // components' steps. For whatever lays itself out to the screen; listeners live as long as
  // the scene.
  void OnScreenResize(std::function<void(Size)> listener);
  // True while a component asks for its Update in every frame: something moves frame by frame.
  bool UpdatesEveryFrame() const;

  Scheduler& GetScheduler() { return scheduler_; }
  Input& GetInput() { return input_; }
  const Services& GetServices() const { return services_; }
  Log& GetLog() const { return services_.log; }
  // The world's sorting layers above "Default", in drawing order; the UI draws above them all.
  void SetSortingLayers(std::vector<std::string> layersAboveDefault);
  // A layer's place in the drawing order; a name that is not a layer counts as "Default" (0).
  int SortingLayerIndex(std::string_view name) const;

  // Where a file the game loads at run time lies.
  std::filesystem::path AssetPath(std::string_view relative) const {
    return services_.assets / relative;
  }

  // Services a game keeps beside the scene, one of each type, for its components to find: the
  // owner provides them before the build and keeps them until the scene is gone. Get gives
  // null, and logs, for a type that nobody provided.
  template <class T>
  void Provide(std::type_identity_t<T>& service) {
    provided_[typeid(T)] = &service;
  }
  template <class T>
  void Withdraw() {
    provided_.erase(typeid(T));
  }
  template <class T>
  T* Get() const {
    return static_cast<T*>(Provided(typeid(T)));
  }
  // The same for a service that may be missing: null, and nothing logged.
  template <class T>
  T* GetQuiet() const {
    const auto it = provided_.find(typeid(T));
    return it == provided_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // What `text`, a Text or a TextMesh, draws on the screen now; nothing when it draws nothing
  // (hidden, empty, no font) or when nobody measures texts. The engine provides the measure.
  std::optional<TextOnScreen> DrawnText(const Component& text) const {
    return measureText_ ? measureText_(text) : std::nullopt;
  }
  void SetTextMeasure(TextMeasure measure) { measureText_ = std::move(measure); }

  // Called once when the scene starts to be taken apart, before any component hears OnDestroy:
  // whatever reaches into the scene from beside it lets go of it here.
  std::function<void()> onTearDown;

  // Called by objects and components; not for game code.
  void OnComponentAdded(Component& c);
  void OnActiveChanged(GameObject& object, bool nowActive);
  void SetEnabled(Component& c, bool enabled);
  void RefreshUpdating(Component& c);

 private:
  void Awaken(GameObject& object);
  void CallOnEnable(Component& c);
  void CallOnDisable(Component& c);
  // Notes a component that may have become ready to start (awoken, shown, enabled).
  void NoteReady(Component& c);
  void NoteReadyIn(GameObject& object);
  static bool ReadyToStart(const Component& c);
  void NoticeScreenSize();
  void RunStarts();
  void RunUpdates(float dt, bool inputCame);
  void Deactivate(GameObject& object);
  void CancelSubtree(GameObject& object);
  void FlushDestroyed();
  static void NotifyDestroyed(Component& c);
  void* Provided(const std::type_info& type) const;

  Services services_;
  std::map<std::type_index, void*> provided_;
  TextMeasure measureText_;
  std::vector<std::string> sortingLayers_{"Default"};
  Scheduler scheduler_;
  Input input_;
  std::unique_ptr<GameObject> root_;
  uint64_t componentsMade_ = 0;
  // The components whose Update a frame calls: asked for it, awoken, shown and enabled; in the
  // order they were made.
  std::vector<Component*> updaters_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  bool built_ = false;
  int building_ = 0;
  uint64_t frames_ = 0;
  const Translations* translations_ = nullptr;
  std::function<bool()> runAheadUntil_;  // asked for in this frame
  void OneFrame(double dt);
  uint64_t changes_ = 0;
  struct ResizeListener {
    std::function<void(Size)> call;
    Size heard;
  };
  std::vector<ResizeListener> resizeListeners_;
  size_t deadComponents_ = 0;
  std::vector<Component*> unstarted_;  // awoken, not yet started, in waking order; may hold dead
  // Those of them that were ready to start when they were woken, shown or enabled; some may no
  // longer be. The tap areas that wait switched off never enter it.
  std::vector<Component*> readyToStart_;
};

}  // namespace vorandel
