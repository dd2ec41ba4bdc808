#pragma once
// The friends' avatars above a career stage. Least form: it knows which
// group is open and collapses; the avatars come with the career page.

#include <cstdint>

#include "engine/Behaviour.h"

class UIFriendsGroup : public engine::MonoBehaviour {
 public:
  // The stage id whose group is open, -1 for none; shared by every group.
  static inline int32_t currentOpened = -1;
  // A press began while a group was open; its release may close them.
  static inline bool willClose = false;

  int32_t stageId = -1;
  bool expanded = false;

  void Expand();
  void ForceCollapse();
  void CollapseImediate();
};
