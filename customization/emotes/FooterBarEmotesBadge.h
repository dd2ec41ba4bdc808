#pragma once
// The footer's pointer at the emotes: shown on the level they unlock at,
// until the customise hub has been opened.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"

class FooterBarEmotesBadge : public engine::MonoBehaviour {
 public:
  static constexpr const char* kOpenedKey = "openEmotes";
  FooterBarEmotesBadge();
  ~FooterBarEmotesBadge() override;
  // As FindObjectsOfType finds them, from the badges' own list: the footer
  // asks on each page's arrival (engine/InstanceList.h).
  static std::vector<FooterBarEmotesBadge*> Find(bool includeInactive);
  // The badge's own object is shown or hidden.
  void Setup();
  static bool Shown(int32_t openedEmotes, int32_t playerLevel, int32_t unlockLevel) {
    return openedEmotes == 0 && playerLevel == unlockLevel;
  }
};
