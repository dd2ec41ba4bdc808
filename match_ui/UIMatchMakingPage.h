#pragma once
// The match-making page's own behaviour, beside its page component.

#include <cstdint>

#include "engine/Behaviour.h"

class UIMatchMakingPage : public engine::MonoBehaviour {
 public:
  // Closes the page at once, dropping the search (a sweep after a lost connection).
  void ForceClose() {
    ++forcedCloses;
    gameObject()->SetActive(false);
  }
  int32_t forcedCloses = 0;
};
