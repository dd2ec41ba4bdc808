/*
 * Keeps one shared record of the open group's stage. Opening a group overwrites that record but
 * leaves the previous group's own `expanded` flag set.
 */
#include "social/UIFriendsGroup.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "protocol/friends.pb.h"

ENGINE_REGISTER_TYPE(UIFriendsGroup, engine::Component);

namespace {
// Statics outlive the engine's objects, so a reset must clear them by hand.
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
  // Only the group holding the mark clears it: if stage 5 opened after stage 3, collapsing 3
  // leaves 5 marked.
  if (expanded && currentOpened == stageId) currentOpened = -1;
  expanded = false;
}

void UIFriendsGroup::Setup(const std::vector<protocol::friend_progress>& friends, int32_t stage, int32_t sideHint) {
  stageId = stage;
  friendsCount = static_cast<int32_t>(friends.size());
  if (sideHint != 2) side = sideHint;
}
