#pragma once
// Explains the leagues.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UILeaderboardInfoLeaguePanel : public UIDynamic::UIDynamicPanel {
 public:
};
