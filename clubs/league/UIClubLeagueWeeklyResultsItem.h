#pragma once
// One league of the club weekly results: badge, name and best prize, and the
// club's logo with the gold highlight, which fades out of the league the club
// played in and into the league it plays in now.

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "ui/widgets/UIWeeklyResultsRow.h"
#include "ui/widgets/WeeklyLeagueRow.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
}  // namespace ui
}  // namespace engine
namespace RYClubs {
class UIClubLogo;
}
class UIClubLeagueIcon;

struct ClubWeeklyLeagueData : WeeklyLeagueRow {
  int32_t leagueIndex = 0;
};

class UIClubLeagueWeeklyResultsItem : public UIWeeklyResultsRow {
 public:
  UIClubLeagueWeeklyResultsItem() { markerShownScale = {1.0f, 1.0f, 0.0f}; }

  engine::Ref<UIClubLeagueIcon> leagueIcon;
  engine::Ref<engine::ui::CanvasGroup> logoCanvasGroup;
  engine::Ref<engine::GameObject> logoHolder;
  engine::Ref<RYClubs::UIClubLogo> logo;

  void Setup(const ClubWeeklyLeagueData& data);
  void SetupLogo();
  // Whether the logo and highlight show on this row now.
  bool Highlighted() const { return HighlightShown(); }
  const ClubWeeklyLeagueData& data() const { return data_; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  engine::GameObject* MarkerHolder() const override { return logoHolder.get(); }
  void ShowMarkerOpaque() override;
  void PlayPromotionSound() override;

 private:
  ClubWeeklyLeagueData data_;
};
