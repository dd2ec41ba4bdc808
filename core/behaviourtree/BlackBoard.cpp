/*
 * Both operations settle the value first, then call the observer if one is set, then the actions
 * under that name, so a callback during a write already finds the new value in the map.
 */
#include "core/behaviourtree/BlackBoard.h"

namespace Quillon::BehaviourTree {

Value BlackBoard::ReadProperty(const std::string& name) {
  Value value;
  auto found = properties_.find(name);
  if (found != properties_.end()) value = found->second;
  if (OnPropertyRead) OnPropertyRead(name, value);
  readActions_.Invoke(name, value);
  return value;
}

void BlackBoard::WriteProperty(const std::string& name, Value value) {
  properties_[name] = value;
  if (OnPropertyWritten) OnPropertyWritten(name, value);
  writeActions_.Invoke(name, value);
}

}  // namespace Quillon::BehaviourTree
