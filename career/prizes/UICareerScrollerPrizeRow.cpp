/*
 * Binds one recycled list row to a rank. Setup draws the rank's frame, returns the old prize view
 * to its pool and takes a new one; the status comes from CareerRanksHandler each time and is not
 * stored in the row. A tap sends a claim and blocks further claims until Setup or Refresh clears
 * alreadyClicked. The remaining methods move the lock, marker and glow one at a time, so that a
 * rank-up can be played out in steps.
 */
#include "career/prizes/UICareerScrollerPrizeRow.h"

#include <string>

#include "career/core/CareerManager.h"
#include "career/prizes/UICareerPrizeMenu.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "seasonpass/SeasonItemDataFactory.h"
#include "seasonpass/PrizeTrackParts.h"
#include "seasonpass/SeasonSounds.h"
#include "seasonpass/UISeasonItemBase.h"
#include "seasonpass/UISeasonItemPool.h"
#include "ui/UIRoot.h"
#include "ui/widgets/UICustomBalloon.h"

ENGINE_REGISTER_TYPE(UICareerScrollerPrizeRow, engine::MonoBehaviour);

namespace {

constexpr const char* kAppear = "SeasonActualRankAppear@";
constexpr const char* kDisappear = "SeasonActualRankDisappear@";

CareerRanksHandler* Ranks() {
  CareerManager* career = CareerManager::Instance();
  return career != nullptr ? &career->careerRanksHandler() : nullptr;
}

}  // namespace

void UICareerScrollerPrizeRow::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("currentRankFx", currentRankFx);
  v.Field("claimablePrizesFx", claimablePrizesFx);
  v.Field("glow", glow);
  v.Field("tfRank", tfRank);
  v.Field("rankAnim", rankAnim);
  v.Field("lockedObj", lockedObj);
  v.Field("bobbleAnim", bobbleAnim);
  v.Field("topSide", topSide);
  v.Field("bottomSide", bottomSide);
  v.Field("currentRank", currentRank);
  v.Field("currentRankAnim", currentRankAnim);
  v.Field("btPrize", btPrize);
  v.Field("prizeRect", prizeRect);
}

const engine::MessageTable& UICareerScrollerPrizeRow::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnPrizeClick", &UICareerScrollerPrizeRow::OnPrizeClick)});
  return table;
}

void UICareerScrollerPrizeRow::Awake() { prize_track::AddMissingClips(currentRankAnim.get(), {kAppear, kDisappear}); }

void UICareerScrollerPrizeRow::ToggleGO(engine::GameObject* go, bool active) {
  if (go != nullptr && go->activeSelf() != active) go->SetActive(active);
}

// Reads the lock object itself, not the handler, so it follows SetLockedObj during a rank-up; a
// row without a lock object counts as unlocked.
bool UICareerScrollerPrizeRow::Locked() const { return lockedObj && lockedObj->activeSelf(); }

void UICareerScrollerPrizeRow::SetRankRoot(const CareerRanksHandler::CareerProgressionData& rowData) {
  const CareerRanksHandler* ranks = Ranks();
  // The current rank is the first one still locked. At 3, rows 0 to 2 are open, row 3 and above
  // are locked, and row 2 carries the marker as the last reached. Without a handler the value is
  // 0, so every row is locked and none is marked.
  const int32_t C = ranks != nullptr ? ranks->GetCurrentRank() : 0;
  const int32_t r = rowData.rank;
  ToggleGO(topSide.get(), r != 0);
  ToggleGO(bottomSide.get(), !rowData.isMaxRank);
  ToggleGO(lockedObj.get(), r >= C);
  if (UICustomBalloon* balloon = bobbleAnim.get())
    if (balloon->IsBalloonInUse()) balloon->RemoveBalloon();
  if (tfRank) tfRank->SetText(std::to_string(rowData.requiredStars));
  // A recycled row may still be playing the glow that StartRankGlowAnim began for another rank.
  if (engine::Animation* anim = rankAnim.get()) {
    anim->Rewind();
    anim->Stop();
  }
  const bool last = r == C - 1;
  if (glow) ToggleGO(glow->gameObject(), last);
  // The top rank gets the glow and the effect but not this marker.
  ToggleGO(currentRank.get(), last && !rowData.isMaxRank);
  ToggleGO(currentRankFx.get(), last);
}

// Works from the data member, not from a parameter, so Setup has to store the new row before
// calling it. Without a handler the prize counts as locked.
UISeasonItemData UICareerScrollerPrizeRow::GenerateFreeItemData(const SeasonItemDataFactory& factory) const {
  const CareerRanksHandler* ranks = Ranks();
  const Status status = ranks != nullptr ? ranks->GetFreePrizeStatus(data.rank) : Status::LOCKED;
  return factory.CreateCareerItemData(data.freePrizeId, data.freePrizeAmount, UISeasonItemData::PrizeType::FREE,
                                      data.rank, btPrize.get(), status);
}

void UICareerScrollerPrizeRow::Setup(const CareerRanksHandler::CareerProgressionData& rowData, UISeasonItemPool* pool) {
  alreadyClicked = false;
  SetRankRoot(rowData);
  if (prizeRect) prizeRect->SetLocalScale({1.0f, 1.0f, 1.0f});
  const CareerRanksHandler* ranks = Ranks();
  const Status status = ranks != nullptr ? ranks->GetFreePrizeStatus(rowData.rank) : Status::LOCKED;
  ToggleGO(claimablePrizesFx.get(), status == Status::CLAIMABLE);
  // Has to precede the assignment of pool_, so that the old view goes back to the pool it was
  // taken from.
  Internal_ReleaseSeasonItem();
  pool_ = pool;
  data = rowData;
  SetupItem(GenerateFreeItemData(SeasonItemDataFactory{}), status);
}

// No view of that kind: the row shows no prize.
void UICareerScrollerPrizeRow::SetupItem(const UISeasonItemData& item, Status prevStatus) {
  itemData.Take(pool_.get(), prizeRect.get(), item, prevStatus, false, false, kBubbleKey);
}

void UICareerScrollerPrizeRow::Internal_ReleaseSeasonItem() { itemData.Release(pool_.get()); }

// Updates the existing view in place, without a trip to the pool. A row that holds no view only
// has its click flag cleared.
void UICareerScrollerPrizeRow::Refresh() {
  alreadyClicked = false;
  if (!itemData.item) return;
  // From the state at the tap, so a claimed prize animates from claimable to claimed.
  itemData.item->Setup(GenerateFreeItemData(SeasonItemDataFactory{}), freeItemPrevStatus, false, false, kBubbleKey);
  const CareerRanksHandler* ranks = Ranks();
  // The status is asked again here, so the effect goes out once the prize has been claimed.
  ToggleGO(claimablePrizesFx.get(), ranks != nullptr && ranks->GetFreePrizeStatus(data.rank) == Status::CLAIMABLE);
}

void UICareerScrollerPrizeRow::OnPrizeClick() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  CareerRanksHandler* ranks = Ranks();
  if (ranks == nullptr) return;
  // A second tap while a claim is under way also lands here and gets the balloon instead of
  // sending another request.
  if (ranks->GetFreePrizeStatus(data.rank) != Status::CLAIMABLE || alreadyClicked) {
    if (UICustomBalloon* balloon = bobbleAnim.get()) balloon->Show(kMoreStarsKey, 5.0f);
    return;
  }
  alreadyClicked = true;
  // Kept for Refresh, which passes it to the view as the status to animate from.
  freeItemPrevStatus = Status::CLAIMABLE;
  SeasonSounds::Play("click");
  if (!ranks->ClaimPrizeRequest(data.rank)) {
    // Nothing went out, so no answer will free the row: it stays tappable.
    alreadyClicked = false;
    return;
  }
  // Reached only when the request went out: the menu's currency feedback then starts from this
  // row's button.
  if (UICareerPrizeMenu* menu = UICareerPrizeMenu::Instance())
    if (btPrize) menu->SetCurrencyFeedbackStartPostion(btPrize->transform()->position());
}

// Sets the look regardless of the handler, whose rank may already have moved on while the rank-up
// is still being shown.
void UICareerScrollerPrizeRow::SetLockedObj(bool active) {
  ToggleGO(lockedObj.get(), active);
  if (glow) ToggleGO(glow->gameObject(), !active);
  ToggleGO(currentRank.get(), !active);
  if (!itemData.item) {
    engine::Debug::LogError("itemData.item is NULL");
    return;
  }
  UISeasonItemData item = GenerateFreeItemData(SeasonItemDataFactory{});
  // A rank already reached could come back as claimable, which would not fit under a closed lock.
  // When unlocking, the real status is kept, and the view gets LOCKED as its previous one to
  // change from.
  if (active) item.itemStatus = Status::LOCKED;
  itemData.item->Setup(item, Status::LOCKED, false, false, kBubbleKey);
}

void UICareerScrollerPrizeRow::StartShowingCurrentRank() {
  ToggleGO(currentRank.get(), true);
  prize_track::PlayFromStart(currentRankAnim.get(), kAppear, 1.5f);
}

// The marker is switched on even for hiding, because the disappear clip needs an active object to
// be seen.
void UICareerScrollerPrizeRow::StartHidingCurrentRank() {
  ToggleGO(currentRank.get(), true);
  prize_track::PlayFromStart(currentRankAnim.get(), kDisappear, 1.5f);
}

void UICareerScrollerPrizeRow::ShowCurrentRankFx() {
  if (glow) ToggleGO(glow->gameObject(), true);
  ToggleGO(currentRankFx.get(), true);
}

void UICareerScrollerPrizeRow::HideCurrentRankFx() {
  if (glow) ToggleGO(glow->gameObject(), false);
  ToggleGO(currentRankFx.get(), false);
}

void UICareerScrollerPrizeRow::StartRankGlowAnim() {
  engine::Animation* anim = rankAnim.get();
  if (anim == nullptr) return;
  // Play comes first so that GetState finds a state to speed up; the other order could leave the
  // clip at normal speed.
  anim->Play();
  // Play adds the default clip's state when it is missing.
  if (const engine::AnimationClipPtr& clip = anim->clip())
    if (engine::AnimationState* state = anim->GetState(clip->name)) state->speed = 1.5f;
}
