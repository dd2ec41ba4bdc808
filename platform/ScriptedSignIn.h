#pragma once
// What the desktop sign-in stand-ins have in common: answers scripted per
// attempt, attempts held until decided from any thread, call counters, and
// delivery through the game's post function. Each stand-in keeps its session
// in `State`, guarded by the same lock, and says how an answer changes it.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

// Hands a task to the game's main thread.
using PostToMainThread = std::function<void(std::function<void()>)>;

enum class SignInAnswer {
  SignedIn,
  Cancelled,
  Failed,
  // Keeps the attempt open until CompletePending decides it.
  Hold,
};

template <typename State, typename Result>
class ScriptedSignIn {
 public:
  using Callback = std::function<void(const Result&)>;
  // Main thread, state locked: turns the decided answer into what the game
  // hears, changing the session as a device would.
  using Settle = Result (*)(SignInAnswer, State&);
  // Under the lock, when an attempt starts: may overrule the scripted answer.
  using Overrule = SignInAnswer (*)(SignInAnswer, const State&);

  // Throws std::invalid_argument without a post function; `who` names the
  // stand-in in that message.
  ScriptedSignIn(PostToMainThread post, const std::string& who, Settle settle, Overrule overrule = nullptr)
      : shared_(std::make_shared<Shared>()) {
    if (!post) throw std::invalid_argument(who + " needs a main-thread post function");
    shared_->post = std::move(post);
    shared_->settle = settle;
    shared_->overrule = overrule;
  }

  // Runs `f` on the state under the lock and returns what it returns.
  template <typename F>
  auto With(F&& f) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return f(shared_->state);
  }
  template <typename F>
  auto With(F&& f) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return f(std::as_const(shared_->state));
  }

  // Posts `read(State&)` to the main thread, run there under the lock; its
  // value (if any) goes to `then`, called there outside the lock. Tasks hold
  // the shared block, so one posted before the stand-in goes away still
  // finds valid state when it runs.
  template <typename Read, typename Then>
  void PostToGame(Read read, Then then) const {
    std::shared_ptr<Shared> shared = shared_;
    PostToMainThread post;
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      post = shared->post;
    }
    post([shared, read = std::move(read), then = std::move(then)]() mutable {
      if constexpr (std::is_void_v<std::invoke_result_t<Read&, State&>>) {
        {
          std::lock_guard<std::mutex> lock(shared->mutex);
          read(shared->state);
        }
        then();
      } else {
        auto value = [&] {
          std::lock_guard<std::mutex> lock(shared->mutex);
          return read(shared->state);
        }();
        then(std::move(value));
      }
    });
  }

  // Counts the attempt and answers it with the next queued answer, else the
  // default; a held attempt waits for CompletePending.
  void Attempt(Callback callback) {
    SignInAnswer answer;
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      ++shared_->attempts;
      answer = shared_->defaultAnswer;
      if (!shared_->queued.empty()) {
        answer = shared_->queued.front();
        shared_->queued.pop_front();
      }
      if (shared_->overrule) answer = shared_->overrule(answer, shared_->state);
      if (answer == SignInAnswer::Hold) {
        shared_->held.push_back(std::move(callback));
        return;
      }
    }
    Deliver(answer, std::move(callback));
  }

  // Counts the sign-out and lets `reset` clear the session under the lock.
  template <typename F>
  void SignOut(F&& reset) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->signOuts;
    reset(shared_->state);
  }

  void SetDefaultAnswer(SignInAnswer answer) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->defaultAnswer = answer;
  }

  void QueueAnswer(SignInAnswer answer) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->queued.push_back(answer);
  }

  // Any thread: decides the oldest held attempt. False when none is held
  // (or when asked to hold it again).
  bool CompletePending(SignInAnswer answer) {
    if (answer == SignInAnswer::Hold) return false;
    Callback callback;
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      if (shared_->held.empty()) return false;
      callback = std::move(shared_->held.front());
      shared_->held.pop_front();
    }
    Deliver(answer, std::move(callback));
    return true;
  }

  bool HasPending() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return !shared_->held.empty();
  }

  int Attempts() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->attempts;
  }

  int SignOuts() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->signOuts;
  }

 private:
  struct Shared {
    mutable std::mutex mutex;
    PostToMainThread post;
    Settle settle = nullptr;
    Overrule overrule = nullptr;
    State state;
    SignInAnswer defaultAnswer = SignInAnswer::SignedIn;
    std::deque<SignInAnswer> queued;
    std::deque<Callback> held;
    int attempts = 0;
    int signOuts = 0;
  };

  // The session changes when the game hears of it, on the main thread.
  void Deliver(SignInAnswer answer, Callback callback) {
    Settle settle = shared_->settle;  // set once at construction
    PostToGame([settle, answer](State& state) { return settle(answer, state); },
               [callback = std::move(callback)](const Result& result) {
                 if (callback) callback(result);
               });
  }

  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
