#include "social/UIFriendsGroup.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIFriendsGroup, engine::Component);

namespace {
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 UIFriendsGroup::currentOpened = -1;
                                 UIFriendsGroup::willClose = false;
                               }),
                               true);
}  // namespace

void UIFriendsGroup::Expand() {
  expanded = true;
  currentOpened = stageId;
}

void UIFriendsGroup::ForceCollapse() { CollapseImediate(); }

void UIFriendsGroup::CollapseImediate() {
  if (expanded && currentOpened == stageId) currentOpened = -1;
  expanded = false;
}
