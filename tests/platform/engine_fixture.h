#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace vorandel {
namespace {

// Writes "Name:Step" into a list that outlives the scene, so that steps heard while an object
// is being freed (or the whole scene torn down) can still be checked.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& events, bool recordUpdates = false)
      : events_(&events), recordUpdates_(recordUpdates) {
    SetUpdating(true);
  }
  using Component::SetUpdating;

  int updates = 0;
  float lastDt = -1;
  std::function<void(float)> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update(float dt) override {
    ++updates;
    lastDt = dt;
    if (recordUpdates_) Note("Update");
    if (onUpdate) onUpdate(dt);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* step) { events_->push_back(Object().Name() + ":" + step); }

  std::vector<std::string>* events_;
  bool recordUpdates_;
};

// A headless engine on a settings file of its own, with the log captured.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A random suffix: the plain and the sanitizer builds may run the same test at once.
    std::string leaf = "vorandel-" + std::string(info->test_suite_name()) + "-" + info->name() +
                       "-" + std::to_string(std::random_device{}());
    std::replace(leaf.begin(), leaf.end(), '/', '_');  // parameterised names hold slashes
    dir_ = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::create_directories(dir_);
    std::string error;
    engine = Engine::Create(EngineConfig::Quiet(dir_ / "settings.txt"), error);
    ASSERT_NE(engine, nullptr) << error;
    engine->GetLog().SetCapture(true);
  }

  void TearDown() override {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  Scene& GetScene() { return engine->GetScene(); }
  Log& GetLog() { return engine->GetLog(); }
  Size Screen() { return engine->GetDevice().ScreenSize(); }

  // A new object under `parent` carrying a Recorder.
  Recorder& AddRecorded(GameObject& parent, std::string name, bool recordUpdates = false) {
    return parent.AddChild(std::move(name)).AddComponent<Recorder>(events, recordUpdates);
  }

  // Taps the centre of `object` and runs the frame that delivers it.
  void TapOn(const GameObject& object) { TapAt(ScreenPointOf(object, Screen())); }
  void TapAt(Vector2 pixel) {
    GetScene().GetInput().QueueTap(pixel);
    engine->Step();
  }

  // Exact frames of `dt` seconds, bypassing the engine's jumps from deadline to deadline.
  void Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) GetScene().Frame(dt);
  }

  int CountOf(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  // The events that end in ":step", in order.
  std::vector<std::string> Only(const std::string& step) const {
    std::vector<std::string> out;
    const std::string suffix = ":" + step;
    for (const auto& e : events)
      if (e.size() >= suffix.size() &&
          e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(e.substr(0, e.size() - suffix.size()));
    return out;
  }

  std::vector<std::string> events;  // declared before the engine: it outlives the scene
  std::unique_ptr<Engine> engine;

 private:
  std::filesystem::path dir_;
};

}  // namespace
}  // namespace vorandel
