#pragma once
// Routines: C++20 coroutines that span frames.
//
//   engine::Routine Blink(engine::Ref<Lamp> lamp, int32_t times) {
//     for (int32_t i = 0; i < times; ++i) {
//       co_await engine::WaitForSeconds{0.5f};
//       if (!lamp) co_return;
//       lamp->Toggle();
//     }
//   }
//   handle = StartRoutine(Blink(this, 3));
//
// Routines are member or free functions taking their arguments by value; never
// a lambda coroutine that captures by reference (the lambda dies first).
// GCC 12 destroys class temporaries twice when they are arguments of a call
// written inside `co_await f(...)`: make the routine in its own statement
// (`auto inner = f(...); co_await std::move(inner);`) when arguments are
// temporaries of class type.
//
// Waits: NextFrame (after Update of the next frame), EndOfFrame (end of this
// frame), FixedUpdateWait (after the next fixed step), WaitForSeconds (scaled
// time; frozen while timeScale is 0), WaitForSecondsRealtime, WaitUntil and
// WaitWhile (checked at once, then once per frame), another Routine (runs at
// once; resumes the caller when it finishes, rethrowing its exception) and an
// AsyncOperation (resumes once isDone). An exception that leaves a started
// routine is logged and ends it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;
class Object;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a routine runs it now; the caller resumes when it finishes.
  struct Awaiter {
    Handle inner;
    bool await_ready() const noexcept { return !inner || inner.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer) noexcept {
      inner.promise().continuation = outer;
      return inner;
    }
    void await_resume() const {
      if (inner && inner.promise().exception) std::rethrow_exception(inner.promise().exception);
    }
  };
  Awaiter operator co_await() && { return Awaiter{handle_}; }
  Awaiter operator co_await() & { return Awaiter{handle_}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }
  Handle handle_;
};

// Identifies a started routine. Default-constructed handles are invalid.
struct RoutineHandle {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
  friend bool operator!=(RoutineHandle a, RoutineHandle b) { return a.id != b.id; }
};

namespace detail {
enum class WaitKind { None, NextFrame, EndOfFrame, FixedUpdate, Seconds, SecondsRealtime, Until, While, Async };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::function<bool()> predicate;
  std::shared_ptr<AsyncOperation> operation;  // kept alive while waited on
  AsyncOperation* operationRaw = nullptr;
};

// Records what the running routine waits for; throws std::logic_error when
// awaited outside a started routine.
void SuspendCurrentRoutine(std::coroutine_handle<> h, WaitRequest request);

inline WaitRequest MakeWait(WaitKind kind, double seconds = 0.0, std::function<bool()> predicate = {}) {
  WaitRequest r;
  r.kind = kind;
  r.seconds = seconds;
  r.predicate = std::move(predicate);
  return r;
}

// The common waits carry only a kind and a duration.
void SuspendCurrentRoutine(std::coroutine_handle<> h, WaitKind kind, double seconds);

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { SuspendCurrentRoutine(h, kind, seconds); }
  void await_resume() const noexcept {}
};

bool AsyncOperationDone(const AsyncOperation& op);
}  // namespace detail

struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::NextFrame}; }
};
struct EndOfFrame {
  detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::EndOfFrame}; }
};
struct FixedUpdateWait {
  detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::FixedUpdate}; }
};
struct WaitForSeconds {
  float seconds = 0.0f;
  detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::Seconds, seconds}; }
};
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::SecondsRealtime, seconds}; }
};

namespace detail {
struct PredicateAwaiter {
  WaitRequest request;
  bool await_ready() const { return request.kind == WaitKind::Until ? request.predicate() : !request.predicate(); }
  void await_suspend(std::coroutine_handle<> h) { SuspendCurrentRoutine(h, std::move(request)); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitUntil {
  std::function<bool()> predicate;
  detail::PredicateAwaiter operator co_await() const {
    return {detail::MakeWait(detail::WaitKind::Until, 0.0, predicate)};
  }
};
struct WaitWhile {
  std::function<bool()> predicate;
  detail::PredicateAwaiter operator co_await() const {
    return {detail::MakeWait(detail::WaitKind::While, 0.0, predicate)};
  }
};

namespace detail {
struct AsyncAwaiter {
  WaitRequest request;
  bool await_ready() const { return request.operationRaw == nullptr || AsyncOperationDone(*request.operationRaw); }
  void await_suspend(std::coroutine_handle<> h) { SuspendCurrentRoutine(h, std::move(request)); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await on an operation held by shared_ptr keeps it alive while waiting.
template <class T>
  requires std::is_base_of_v<AsyncOperation, T>
detail::AsyncAwaiter operator co_await(const std::shared_ptr<T>& op) {
  detail::WaitRequest r;
  r.kind = detail::WaitKind::Async;
  r.operation = op;
  r.operationRaw = op.get();
  return {std::move(r)};
}

// Starts a routine without a host component (managers, tests). It stops only
// by handle, by StopAllRoutines of the engine, or when the engine shuts down.
RoutineHandle StartRoutine(Routine routine);
void StopRoutine(RoutineHandle handle);
bool IsRoutineRunning(RoutineHandle handle);

}  // namespace engine
