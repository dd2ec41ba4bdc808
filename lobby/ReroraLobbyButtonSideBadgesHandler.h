#pragma once
// A lobby side-badge column that also shows the lobby's promotion button.

#include "lobby/SideBadgesHandler.h"

class ReroraLobbyButtonSideBadgesHandler : public SideBadgesHandler {
 public:
  void Initialize() override;
  void Destroy() override;
};
