#pragma once
// The career map page's own behaviour, beside its page component.

#include "engine/Behaviour.h"

class UICareer3DPage : public engine::MonoBehaviour {
 public:
  // Taps on the map are ignored while this is false (a panel covers the map).
  static inline bool canTap = true;
};
