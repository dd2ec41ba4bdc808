#pragma once
// What the registry relies on of a panel placed in the interface scene: it is
// told when it is shown and when it is hidden. The feature panels derive from
// it and add their own content.

#include <cstdint>

#include "engine/Behaviour.h"

class UIScenePanel : public engine::MonoBehaviour {
 public:
  virtual void OnShow() { ++shownCount; }
  virtual void OnHide() { ++hiddenCount; }

  // How often it was told; read by tests and by screens that count visits.
  int32_t shownCount = 0;
  int32_t hiddenCount = 0;
};
