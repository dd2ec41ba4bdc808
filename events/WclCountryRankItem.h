#pragma once
// One country of the competition's ranking: rank, flag, name and points. The
// player's own country's row counts its points up as they are won; a tap
// opens the top contributors of the player's country.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "events/WclManager.h"
#include "ui/widgets/SScrollItem.h"

namespace engine {
class Animation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class AnimatedTextUpdater;

class WclCountryRankItem : public UI::SmartScroller::SScrollItem {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::Text> title, rank;
  engine::Ref<AnimatedTextUpdater> points;
  engine::Ref<engine::ui::Image> flag, bg, bg2;
  engine::Ref<engine::Animation> animation;
  // Played when a move starts, when it stops, and when the row is bound.
  std::vector<std::string> moveAnims;

  std::shared_ptr<WclCountry> countryData;

  void OnItemIndexChanged(int32_t newIndex) override;
  float OnItemMoving(bool moving) override;
  void OnUserScoredPoints(int32_t extraPoints);
  void AnimateToValue(int32_t value);
  void OnItemClick();
  bool FollowsScoredPoints() const { return following_; }

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  // Seconds of the named clip, played from its start; 0 without it.
  float PlayMove(size_t which);
  void Unfollow();
  engine::EventToken pointsToken_ = 0;
  bool following_ = false;
};
