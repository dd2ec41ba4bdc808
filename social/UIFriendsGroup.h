#pragma once
// The friends' avatars above a career stage. Least form: it knows which
// group is open and collapses; the avatars come with the career page.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "protocol/MessagesFwd.h"

class UIFriendsGroup : public engine::MonoBehaviour {
 public:
  // The stage id whose group is open, -1 for none; shared by every group.
  static inline int32_t currentOpened = -1;
  // A press began while a group was open; its release may close them.
  static inline bool willClose = false;

  int32_t stageId = -1;
  bool expanded = false;
  // How many friends stand on the stage, and on which side of it the
  // labels hang (0 picks from the screen, 1 left, -1 right, 2 keeps).
  int32_t friendsCount = 0;
  int32_t side = 0;
  bool outside = false;

  void Setup(const std::vector<protocol::friend_progress>& friends, int32_t stage, int32_t sideHint);
  // The labels step aside from the player's own label on the current stage.
  void MoveOutside(bool value) { outside = value; }

  void Expand();
  void ForceCollapse();
  void CollapseImediate();
};
