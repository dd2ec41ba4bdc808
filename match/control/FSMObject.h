#pragma once
// Table-driven turn machine: each state registers enter, per-frame,
// per-physics-step and exit handlers. Setting a state always runs the old
// exit and the new enter handler, even for the state that is already current
// (the turn flow relies on re-entering a state to restart it).

#include <functional>
#include <map>
#include <utility>

namespace QRT::Core {

template <class T, class K>
struct FSMState {
  using Function = std::function<void(T, float)>;
  K key{};
  Function onEnter;
  Function onExec;
  Function onFixedExec;
  Function onExit;
};

template <class T, class K>
class FSMObject {
 public:
  using Function = typename FSMState<T, K>::Function;
  // Total time of the clock that drives the machine, in seconds; handlers
  // only run while one is present.
  using TimeSource = std::function<float()>;

  T target{};
  TimeSource timeSource;

  // Each key is registered once; a second registration is ignored.
  void AddState(K key, Function onEnter, Function onExec, Function onFixedExec, Function onExit) {
    FSMState<T, K> entry;
    entry.key = key;
    entry.onEnter = std::move(onEnter);
    entry.onExec = std::move(onExec);
    entry.onFixedExec = std::move(onFixedExec);
    entry.onExit = std::move(onExit);
    states_.emplace(key, std::move(entry));
  }

  K State() const { return state_.key; }

  void SetState(K key) {
    prevState_ = state_;
    // Copies: a handler may register or change states while it runs.
    const FSMState<T, K> leaving = state_;
    if (leaving.onExit && timeSource) leaving.onExit(target, timeSource());
    auto it = states_.find(key);
    state_ = it != states_.end() ? it->second : FSMState<T, K>{};
    const FSMState<T, K> entering = state_;
    if (entering.onEnter && timeSource) entering.onEnter(target, timeSource());
  }

  void Exec() {
    const Function handler = state_.onExec;
    if (handler && timeSource) handler(target, timeSource());
  }

  void FixedExec() {
    const Function handler = state_.onFixedExec;
    if (handler && timeSource) handler(target, timeSource());
  }

  const FSMState<T, K>& prevState() const { return prevState_; }
  bool HasState(K key) const { return states_.count(key) != 0; }

 private:
  std::map<K, FSMState<T, K>> states_;
  FSMState<T, K> state_{};
  FSMState<T, K> prevState_{};
};

}  // namespace QRT::Core
