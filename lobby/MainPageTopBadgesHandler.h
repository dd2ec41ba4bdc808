#pragma once
// The main page's top badges: a badge still loading stays invisible but
// holds no other badge back.

#include "lobby/SideBadgesHandler.h"

class MainPageTopBadgesHandler : public SideBadgesHandler {
 public:
  void CheckOperationsOnBadges() override;
};
