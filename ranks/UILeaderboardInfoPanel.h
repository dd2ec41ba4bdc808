#pragma once
// Explains the friends, country or world leaderboard.

#include <cstdint>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Text;
}

class UILeaderboardInfoPanel : public UIDynamic::UIDynamicPanel {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfDescr;
  int32_t leaderboardCategory = -1;

  // Takes UILeaderboardPage::LeaderboardCategories; the league board has its
  // own panel, so any other category leaves the texts alone.
  void Setup(int32_t category);
  void Signal_OnCloseRelease();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
