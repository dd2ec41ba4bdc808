#pragma once

#include <functional>

namespace QRT::Core {

// One state of an FSMObject: its key and four callbacks, each optional. A
// default record has key 0 and no callbacks.
template <class T1, class T2>
struct FSMState {
  using Function = std::function<void(T1 self, float time)>;

  T2 key{};
  Function onEnter;
  Function onExec;
  Function onFixedExec;
  Function onExit;
};

}  // namespace QRT::Core
