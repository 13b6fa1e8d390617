/*
 * Answers Java calls from a small table of objects kept in memory. A JavaObject is only a handle,
 * an id and a class name; the text and duration of a toast stay in the table and are found again
 * through the id. A toast therefore passes through CallStatic, which stores it, and Call, which
 * looks it up, records it and displays it. The public calls are noted in the call list before they
 * are checked, so failed ones appear there too.
 */
#include "services/java_calls.h"

#include "platform/log.h"
#include "platform/notice.h"

namespace vorandel {

// The activity is made in the body, not in the initialiser list: activity_ is declared before
// objects_ and nextId_, so Make would otherwise use members that are not yet constructed.
JavaCalls::JavaCalls(Log& log) : log_(log) { activity_ = Make({kActivityClass, {}, 0}); }

JavaObject JavaCalls::Make(Instance instance) {
  // Counting starts at 1, which leaves id 0 to mean null; Lookup therefore finds nothing for a
  // default handle.
  const int id = ++nextId_;
  std::string className = instance.className;
  objects_[id] = std::move(instance);
  return JavaObject(id, std::move(className));
}

const JavaCalls::Instance* JavaCalls::Lookup(const JavaObject& object) const {
  auto it = objects_.find(object.Id());
  return it == objects_.end() ? nullptr : &it->second;
}

JavaObject JavaCalls::Unknown(const std::string& what) {
  log_.Write("java: " + what + " is not known on this device; null");
  return {};
}

JavaClass JavaCalls::FindClass(const std::string& name) {
  calls.push_back("FindClass " + name);
  if (name == kActivityClass || name == kToastClass) return JavaClass(name);
  Unknown("class " + name);
  return {};
}

JavaObject JavaCalls::GetStaticObjectField(const JavaClass& cls, const std::string& field) {
  calls.push_back("GetStatic " + cls.Name() + "." + field);
  // An absent activity is a known field holding null, so it is not logged as unknown.
  if (cls.Name() == kActivityClass && field == kActivityField)
    return activityPresent_ ? activity_ : JavaObject{};
  return Unknown("field " + cls.Name() + "." + field);
}

JavaObject JavaCalls::CallStatic(const JavaClass& cls, const std::string& method,
                                 const std::vector<JavaArg>& args) {
  calls.push_back("CallStatic " + cls.Name() + "." + method);
  if (cls.Name() != kToastClass || method != "makeText")
    return Unknown("method " + cls.Name() + "." + method);
  // makeText(Context, CharSequence, int)
  const bool shaped = args.size() == 3 && std::holds_alternative<JavaObject>(args[0]) &&
                      std::holds_alternative<std::string>(args[1]) &&
                      std::holds_alternative<int>(args[2]);
  // The shape is tested first, so std::get never meets a wrong type or a missing argument and
  // cannot throw.
  if (!shaped || !std::get<JavaObject>(args[0])) {
    log_.Write("java: Toast.makeText takes a context, a text and a duration; null");
    return {};
  }
  return Make({kToastClass, std::get<std::string>(args[1]), std::get<int>(args[2])});
}

JavaObject JavaCalls::Call(const JavaObject& object, const std::string& method,
                           const std::vector<JavaArg>& args) {
  calls.push_back("Call " + (object ? object.ClassName() : std::string("null")) + "." + method);
  const Instance* instance = Lookup(object);
  if (!instance) {
    log_.Write("java: " + method + " called on null");
    return {};
  }
  if (instance->className != kToastClass || method != "show" || !args.empty())
    return Unknown("method " + instance->className + "." + method);
  // Recorded before it is displayed, so the list fills up without a scene as well.
  toastsShown.push_back({instance->text, instance->duration});
  if (scene_)
    ShowNotice(*scene_, instance->text);
  else
    log_.Write("notice: " + instance->text);
  return {};
}

void JavaCalls::RunOnUiThread(const JavaObject& activity, const std::function<void()>& task) {
  calls.push_back("runOnUiThread");
  const Instance* instance = Lookup(activity);
  if (!instance || instance->className != kActivityClass) {
    log_.Write("java: runOnUiThread needs an activity; the task is dropped");
    return;
  }
  ++uiThreadTasks;
  if (task) task();
}

}  // namespace vorandel
