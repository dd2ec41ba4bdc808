/*
 * Lends pooled prize views to track rows and plays clips on their markers. Take and Release form a
 * pair around the time a row shows a prize, and the item and kind stored by Take are what Release
 * hands back. The clip helpers accept a null player and do nothing with it.
 */
#include "seasonpass/PrizeTrackParts.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "seasonpass/UISeasonItemBase.h"
#include "seasonpass/UISeasonItemPool.h"
#include "ui/widgets/MultiImageButton.h"

namespace prize_track {

// Overwrites `item` without returning an earlier view, so Release has to come first when the row
// already holds one.
bool PooledSeasonItem::Take(UISeasonItemPool* pool, engine::ui::RectTransform* place, const UISeasonItemData& data,
                            UISeasonItemData::Status prevStatus, bool twoPremium, bool premiumText,
                            const std::string& bubbleKey) {
  UISeasonItemBase* view = pool != nullptr ? pool->GetSeasonItem(data.itemType) : nullptr;
  if (view == nullptr) return false;
  item = view;
  // Kept because the pool is given the view back under the kind it was asked for.
  itemType = data.itemType;
  if (place != nullptr) {
    view->transform()->SetPosition(place->position());
    view->transform()->SetParent(place, true);
  }
  view->Setup(data, prevStatus, twoPremium, premiumText, bubbleKey);
  // The press tints the prize's icon, not the place behind it.
  if (auto* button = dynamic_cast<MultiImageButton*>(data.btInteraction.get())) {
    // Cleared even when the view has no icon; otherwise a reused button would go on tinting the
    // icon of an earlier prize.
    button->_sourceImages.clear();
    if (engine::ui::Image* icon = view->GetItemIcon()) button->_sourceImages.emplace_back(icon);
  }
  return true;
}

void PooledSeasonItem::Release(UISeasonItemPool* pool) {
  if (!item) return;
  if (pool != nullptr) pool->AddSeasonItem(itemType, item.get());
  // Emptying the reference makes a second Release harmless: the view cannot enter the pool twice.
  item = nullptr;
}

void AddMissingClips(engine::Animation* player, std::initializer_list<const char*> names) {
  if (player == nullptr) return;
  // A clip that fails to load is passed over and the remaining names are still tried.
  for (const char* name : names)
    if (player->GetState(name) == nullptr)
      if (engine::AnimationClipPtr clip = engine::AnimationClip::Load(name)) player->AddClip(clip, name);
}

void PlayFromStart(engine::Animation* player, const char* clip, float speed) {
  if (player == nullptr) return;
  if (engine::AnimationState* state = player->GetState(clip)) {
    state->speed = speed;
    state->time = 0.0f;
  }
  player->Play(clip);
}

}  // namespace prize_track
