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
  // The badges on live objects, shown or hidden, oldest first: the footer asks
  // on each page's arrival, and a search of every object's components was
  // most of a main page's arrival frame.
  static std::vector<FooterBarEmotesBadge*> All();
  // The badge's own object is shown or hidden.
  void Setup();
  static bool Shown(int32_t openedEmotes, int32_t playerLevel, int32_t unlockLevel) {
    return openedEmotes == 0 && playerLevel == unlockLevel;
  }
};
