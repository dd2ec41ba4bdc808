#pragma once
// One league of the weekly league results: emblem, name, best prize, and the
// player's marker, which fades out of last week's league and into the new one.

#include <string>

#include "engine/Ref.h"
#include "ranks/LeagueListAdapter.h"
#include "ui/widgets/UIWeeklyResultsRow.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UILeagueWeeklyResultsItem : public UIWeeklyResultsRow {
 public:
  engine::Ref<engine::ui::Image> leagueIcon;
  engine::Ref<engine::ui::Text> leagueIconText;
  engine::Ref<engine::GameObject> avatarHolder;
  engine::Ref<engine::ui::Image> avatarIcon, avatarIconOutline;

  std::string avatarUrl;

  void Setup(const LeagueData& data);
  void SetupProfileIcon();

  void Fields(engine::FieldVisitor& v) override;

 protected:
  engine::GameObject* MarkerHolder() const override { return avatarHolder.get(); }
  void ShowMarkerOpaque() override;
  void PlayPromotionSound() override;
};
