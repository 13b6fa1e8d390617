#pragma once

#include <cstddef>
#include <exception>
#include <utility>

// The browser build's standard library (libc++ 13) has coroutines only as a technical
// specification, under std::experimental; the routines name them through `coro`.
#if __has_include(<coroutine>)
#include <coroutine>
namespace vorandel::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace vorandel::coro
#else
#include <experimental/coroutine>
namespace vorandel::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace vorandel::coro
#endif

namespace vorandel {

// Coroutine frames come from free lists kept by size, so that a game that keeps starting the
// same routines allocates nothing once it has run a while. Routines live on the game's one thread.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size);

// A timed routine: a coroutine that a component starts with StartCoroutine.
// It is created suspended; StartCoroutine runs it at once up to its first wait.
class Routine {
 public:
  struct promise_type {
    double wait = 0;  // the seconds of the wait it is suspended at
    static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) { FreeRoutineFrame(frame, size); }
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // Stay suspended at the end so that the scheduler owns the frame's destruction.
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// `co_await Wait(s)` resumes the routine on the first frame at which s seconds have passed since
// it was started or resumed; counted from the time it was due, not from the frame that resumed
// it, so that late frames do not add up.
struct Wait {
  explicit Wait(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = seconds > 0 ? seconds : 0;
  }
  void await_resume() const noexcept {}
};

}  // namespace vorandel
