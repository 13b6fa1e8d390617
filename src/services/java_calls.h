#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace vorandel {

class Log;
class Scene;

// A reference to a Java object; a default one is Java's null.
class JavaObject {
 public:
  JavaObject() = default;
  explicit operator bool() const { return id_ != 0; }
  bool IsNull() const { return id_ == 0; }
  int Id() const { return id_; }
  const std::string& ClassName() const { return className_; }
  friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.id_ == b.id_; }

 private:
  friend class JavaCalls;
  JavaObject(int id, std::string className) : id_(id), className_(std::move(className)) {}
  int id_ = 0;
  std::string className_;
};

// A Java class found by its full name; a default one is a class that was not found.
class JavaClass {
 public:
  JavaClass() = default;
  explicit operator bool() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }

 private:
  friend class JavaCalls;
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

using JavaArg = std::variant<JavaObject, std::string, int>;

// Calls into the Android side's Java classes. On the desktop a stand-in answers them: it knows
// the SDL activity ("org.libsdl.app.SDLActivity", static field "mSingleton") and Android's toast
// ("android.widget.Toast": static "makeText"(activity, text, duration), then "show"), which it
// shows as a brief notice in the scene. Anything else is logged and gives null.
class JavaCalls {
 public:
  static constexpr const char* kActivityClass = "org.libsdl.app.SDLActivity";
  static constexpr const char* kActivityField = "mSingleton";
  static constexpr const char* kToastClass = "android.widget.Toast";

  explicit JavaCalls(Log& log);
  JavaCalls(const JavaCalls&) = delete;
  JavaCalls& operator=(const JavaCalls&) = delete;

  // Where toasts appear; without a scene they only go to the log.
  void Attach(Scene& scene) { scene_ = &scene; }
  void Detach() { scene_ = nullptr; }

  JavaClass FindClass(const std::string& name);
  JavaObject GetStaticObjectField(const JavaClass& cls, const std::string& field);
  JavaObject CallStatic(const JavaClass& cls, const std::string& method,
                        const std::vector<JavaArg>& args);
  JavaObject Call(const JavaObject& object, const std::string& method,
                  const std::vector<JavaArg>& args);
  // Runs `task` on the activity's UI thread; on the desktop that is this thread, at once.
  void RunOnUiThread(const JavaObject& activity, const std::function<void()>& task);

  // What the stand-in knows and saw, for tests.
  void SetActivityPresent(bool present) { activityPresent_ = present; }
  struct Toast {
    std::string text;
    int duration = 0;
  };
  std::vector<Toast> toastsShown;
  // "FindClass android.widget.Toast", "CallStatic ...makeText", ...
  std::vector<std::string> calls;
  int uiThreadTasks = 0;

 private:
  struct Instance {
    std::string className;
    std::string text;  // a toast's
    int duration = 0;
  };
  JavaObject Make(Instance instance);
  const Instance* Lookup(const JavaObject& object) const;
  JavaObject Unknown(const std::string& what);

  Log& log_;
  Scene* scene_ = nullptr;
  bool activityPresent_ = true;
  JavaObject activity_;
  std::map<int, Instance> objects_;
  int nextId_ = 0;
};

}  // namespace vorandel
