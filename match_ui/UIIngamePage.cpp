#include "match_ui/UIIngamePage.h"

#include "engine/Ref.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIIngamePage, engine::Component);

namespace {
engine::Ref<UIIngamePage>& Slot() {
  static engine::Ref<UIIngamePage> page;
  return page;
}
}  // namespace

UIIngamePage* UIIngamePage::Instance() { return Slot().get(); }

void UIIngamePage::Awake() { Slot() = this; }

void UIIngamePage::OnDestroy() {
  if (Slot().get() == this) Slot().Reset();
}

void UIIngamePage::ResetScores() { PlayerHits = OpponentHits = PlayerHitsForBest = OpponentHitsForBest = 0; }

void UIIngamePage::AddPlayerPoints(int32_t points) {
  PlayerHits += points;
  PlayerHitsForBest += points;
}

void UIIngamePage::AddOpponentPoints(int32_t pointsToAdd) {
  OpponentHits += pointsToAdd;
  OpponentHitsForBest += pointsToAdd;
}

void UIIngamePage::OnPenaltyShotGoal(bool isPlayer) {
  if (isPlayer) {
    AddPlayerPoints(1);
  } else {
    AddOpponentPoints(1);
  }
}
