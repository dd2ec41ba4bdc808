#pragma once
// A small state machine kept by value in its owner. Callbacks get the owner's
// target and the total time of its time source; none runs while the time
// source is absent or destroyed. There is no same-state test: setting the
// current key again runs its exit and then its enter callback.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/TimeSource.h"
#include "core/qrt/FSMState.h"
#include "engine/Ref.h"

namespace QRT::Core {

template <class T1, class T2>
class FSMObject {
 public:
  using Function = typename FSMState<T1, T2>::Function;

  T1 target{};
  engine::Ref<TimeSource> timeSource;

  // A key added twice throws std::invalid_argument.
  void AddState(T2 key, Function onEnter, Function onExec, Function onFixedExec, Function onExit) {
    if (!states_) states_.emplace();
    FSMState<T1, T2> record{key, std::move(onEnter), std::move(onExec), std::move(onFixedExec), std::move(onExit)};
    if (!states_->emplace(key, std::move(record)).second) {
      throw std::invalid_argument("FSMObject: a state with the same key has already been added");
    }
  }

  void RemoveState(T2 key) {
    if (states_) states_->erase(key);
  }

  T2 State() const { return state_.key; }
  T2 PrevState() const { return prevState_.key; }

  // Unregistered keys leave the default record (State reads 0, no callbacks).
  void SetState(T2 value) {
    if (!states_) throw std::logic_error("FSMObject: no state has been added");
    prevState_ = state_;
    if (prevState_.onExit && TimeSourceAlive()) prevState_.onExit(target, timeSource->TotalTime());
    auto it = states_->find(value);
    if (it == states_->end()) {
      state_ = FSMState<T1, T2>{};
      return;
    }
    state_ = it->second;
    if (state_.onEnter && TimeSourceAlive()) state_.onEnter(target, timeSource->TotalTime());
  }

  void Update() {
    if (state_.onExec && TimeSourceAlive()) state_.onExec(target, timeSource->TotalTime());
  }
  void FixedUpdate() {
    if (state_.onFixedExec && TimeSourceAlive()) state_.onFixedExec(target, timeSource->TotalTime());
  }

 private:
  bool TimeSourceAlive() const { return timeSource.get() != nullptr; }

  std::optional<std::map<T2, FSMState<T1, T2>>> states_;
  FSMState<T1, T2> state_;
  FSMState<T1, T2> prevState_;
};

}  // namespace QRT::Core
