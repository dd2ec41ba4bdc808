#pragma once
// What the rows of the two prize tracks (the season pass's and the career's
// ranks) do alike: the prize views they borrow from the pool, and the clips
// their markers play.

#include <initializer_list>
#include <string>

#include "engine/Ref.h"
#include "seasonpass/UISeasonItemData.h"

namespace engine {
class Animation;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine
class UISeasonItemBase;
class UISeasonItemPool;

namespace prize_track {

// A prize view a row holds while it shows; the list recycles rows, so the
// view goes back to the pool before the row is set up again.
struct PooledSeasonItem {
  engine::Ref<UISeasonItemBase> item;
  UISeasonItemData::UISeasonItemType itemType = UISeasonItemData::UISeasonItemType::BALL;

  // Takes a view of the prize's kind from the pool, places it on `place`, sets
  // it up, and lets the prize's button tint the view's icon. False (the slot
  // stays empty) when the pool has no view of that kind.
  bool Take(UISeasonItemPool* pool, engine::ui::RectTransform* place, const UISeasonItemData& data,
            UISeasonItemData::Status prevStatus, bool twoPremium, bool premiumText, const std::string& bubbleKey);
  // Gives the view back; without a pool the view is only let go.
  void Release(UISeasonItemPool* pool);
};

// Adds each named clip the player's data lacks.
void AddMissingClips(engine::Animation* player, std::initializer_list<const char*> names);
// Plays the clip from its start at the given speed.
void PlayFromStart(engine::Animation* player, const char* clip, float speed);

}  // namespace prize_track
