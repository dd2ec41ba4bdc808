/*
 * Draws one rank of the season track and answers its taps. Setup stores the rank's record, applies
 * the art, compares the rank with the player's and fills up to three slots with prize views from
 * the shared pool; Refresh later updates those same views. A view receives the current status and
 * the one last shown, which the season manager remembers, and the row then syncs that memory. A
 * row just reached by a rank-up keeps its old look until Refresh. Taps pass InputAllowed before
 * they lead to a claim, a preview or an offer.
 */
#include "seasonpass/UISeasonScrollerPrizeRow.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/BadgesManager.h"
#include "persistence/PlayerData.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/PrizeTrackParts.h"
#include "seasonpass/SeasonItemDataFactory.h"
#include "seasonpass/SeasonSounds.h"
#include "seasonpass/UISeasonDoublePrizeHolder.h"
#include "seasonpass/UISeasonItemBase.h"
#include "seasonpass/UISeasonItemPool.h"
#include "seasonpass/UISeasonMenu.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UISeasonScrollerPrizeRow, engine::MonoBehaviour);

namespace {
using SM = RYSeasonPass::SeasonManager;
constexpr const char* kBubbleKey = "battle_pass_get_more_points";

// Accepts an empty reference and leaves an object alone that is already in the wanted state, so
// repeated setups do not toggle it needlessly.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
// Switches the graphic's whole game object, so its children appear and disappear with it.
template <class G>
void ShowGraphic(const engine::Ref<G>& g, bool shown) {
  if (g && g->gameObject()->activeSelf() != shown) g->gameObject()->SetActive(shown);
}
void Colour(const engine::Ref<engine::ui::Image>& image, engine::Color c) {
  if (image) image->SetColor(c);
}
}  // namespace

void UISeasonScrollerPrizeRow::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("bg", bg);
  v.Field("bgGradient", bgGradient);
  v.Field("bgTop", bgTop);
  v.Field("bgTopShadow", bgTopShadow);
  v.Field("currentRankFx", currentRankFx);
  v.Field("currentRankGradientLeft", currentRankGradientLeft);
  v.Field("currentRankGradientRight", currentRankGradientRight);
  v.Field("claimablePrizesFx", claimablePrizesFx);
  v.Field("rankImg", rankImg);
  v.Field("glow", glow);
  v.Field("ballIcon", ballIcon);
  v.Field("tfRank", tfRank);
  v.Field("rankAnim", rankAnim);
  v.Field("lockedObj", lockedObj);
  v.Field("verticalBarExternal", verticalBarExternal);
  v.Field("verticalBarExternal2", verticalBarExternal2);
  v.Field("verticalBarInternal", verticalBarInternal);
  v.Field("verticalLinePrize", verticalLinePrize);
  v.Field("currentRank", currentRank);
  v.Field("currentRankAnim", currentRankAnim);
  v.Field("horizontalLeftBar", horizontalLeftBar);
  v.Field("horizontalRightBar", horizontalRightBar);
  v.Field("horizontalLeftBarRectTr", horizontalLeftBarRectTr);
  v.Field("horizontalRightBarRectTr", horizontalRightBarRectTr);
  v.Field("horizontalLeftGlowBar", horizontalLeftGlowBar);
  v.Field("horizontalRightGlowBar", horizontalRightGlowBar);
  v.Field("premiumItemRect", premiumItemRect);
  v.Field("doubleItem1Rect", doubleItem1Rect);
  v.Field("doubleItem2Rect", doubleItem2Rect);
  v.Field("freeItemRect", freeItemRect);
  v.Field("btPremium", btPremium);
  v.Field("btdoublePremium1", btdoublePremium1);
  v.Field("btdoublePremium2", btdoublePremium2);
  v.Field("btFree", btFree);
  v.Field("skipRankGo", skipRankGo);
  v.Field("skipRankBg", skipRankBg);
  v.Field("skipRankAnim", skipRankAnim);
  v.Field("doublePrizeHolder", doublePrizeHolder);
}

const engine::MessageTable& UISeasonScrollerPrizeRow::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnFreeClick", &UISeasonScrollerPrizeRow::OnFreeClick),
       engine::Message("OnPremiumClick", &UISeasonScrollerPrizeRow::OnPremiumClick),
       engine::Message("OnPremium2Click", &UISeasonScrollerPrizeRow::OnPremium2Click),
       engine::Message("OnSkipRankClick", &UISeasonScrollerPrizeRow::OnSkipRankClick)});
  return table;
}

void UISeasonScrollerPrizeRow::Awake() {
  // The clips the row's players need, by the names the page and the row use.
  prize_track::AddMissingClips(currentRankAnim.get(), {"SeasonActualRankAppear@", "SeasonActualRankDisappear@"});
  prize_track::AddMissingClips(skipRankAnim.get(), {"Season_SkipRank@Appear", "Season_SkipRank@Disappear"});
}

// The fills move with the row's animations; the tips follow them after the frame's updates.
void UISeasonScrollerPrizeRow::LateUpdate() {
  engine::ui::RectTransform* left = horizontalLeftGlowBar.get();
  // The left tip decides for both sides: while it is missing or inactive, the right tip is not
  // moved either.
  if (left == nullptr || !left->gameObject()->activeInHierarchy()) return;
  if (horizontalLeftBar && horizontalLeftBarRectTr) {
    const engine::Vector3 at = left->localPosition();
    // The tip sits where the fill ends: a fill of 0.25 on a bar 200 wide puts it at x = 50. The
    // height is kept.
    left->SetLocalPosition({horizontalLeftBar->fillAmount() * horizontalLeftBarRectTr->rect().width, at.y, 0.0f});
  }
  if (engine::ui::RectTransform* right = horizontalRightGlowBar.get(); right != nullptr && horizontalRightBar &&
                                                                       horizontalRightBarRectTr) {
    const engine::Vector2 at = right->anchoredPosition();
    // This side is measured from the opposite end: a fill of 0.25 on a width of 200 gives 150, and
    // a full bar gives 0.
    right->SetAnchoredPosition({(1.0f - horizontalRightBar->fillAmount()) * horizontalRightBarRectTr->rect().width, at.y});
  }
}

// Builds a new record at each call, so its status is the one of that moment. It reads the stored
// rank data, so Setup must have run first.
UISeasonItemData UISeasonScrollerPrizeRow::ItemData(PrizeType type, engine::ui::Button* button) const {
  const SeasonItemDataFactory factory;
  switch (type) {
    case PrizeType::FREE:
      return factory.CreateSeasonItemData(data.freePrizeId, data.freePrizeAmount, type, data.rank, button);
    case PrizeType::PREMIUM1:
      return factory.CreateSeasonItemData(data.premiumPrizeId, data.premiumPrizeAmount, type, data.rank, button);
    case PrizeType::PREMIUM2:
      return factory.CreateSeasonItemData(data.premiumPrize2Id, data.premiumPrize2Amount, type, data.rank, button);
  }
  // Reached only by a value outside the three cases above.
  return {};
}

void UISeasonScrollerPrizeRow::Setup(const RYSeasonPass::SeasonProgressionConfigData& rowData,
                                     UISeasonItemPool* seasonItemPool) {
  data = rowData;
  itemPool = seasonItemPool;
  // Cleared first because thereArePremiumText is assigned only in the two-prize branch below; a
  // row set up again for another rank would otherwise keep its former value.
  thereAreTwoPremiumItems = false;
  thereArePremiumText = false;
  SM* season = SM::Get();
  if (season == nullptr) return;
  seasonBundleData = std::dynamic_pointer_cast<CorvellSeasonBundleData>(season->GetBundleData());
  // R is the player's actual rank and D the rank to draw, which stays one behind while a rank-up
  // waits to be presented. With R = 5 and RankUp set, D is 4 and row 4 is the newly reached one,
  // since a row counts as reached when its rank is below the player's. Without RankUp both are 5
  // and no row is newly reached.
  const int32_t R = season->ActualProgressionData.rank;
  const int32_t D = season->RankUp ? R - 1 : R;
  const bool newlyReached = season->RankUp && data.rank == D;
  const int32_t r = data.rank;

  // With D = 4, row 3 is open and row 4 is still locked, even if the actual rank is already 5.
  Show(lockedObj, r >= D);
  // Rank badge.
  ShowGraphic(tfRank, r != 0);
  // Row 0 shows the ball in place of a number.
  ShowGraphic(ballIcon, r == 0);
  if (tfRank) tfRank->SetText(std::to_string(r));
  if (engine::Animation* glowAnim = rankAnim.get()) {
    // Ends a glow that StartRankGlowAnim may have left running, so the row does not start out in
    // the middle of it.
    glowAnim->Rewind();
    glowAnim->Stop();
  }
  // Below the last rank there is no further row to connect to, so its vertical bars are only half
  // filled.
  const float fill = data.isMaxRank ? 0.5f : 1.0f;
  for (const engine::Ref<engine::ui::Image>* bar : {&verticalBarExternal, &verticalBarExternal2, &verticalBarInternal})
    if (*bar) (*bar)->SetFillAmount(fill);
  // A season without its art keeps the template's colours.
  if (const CorvellSeasonBundleData* art = seasonBundleData.get()) {
    Colour(glow, art->PrizeRowRankGlowColor);
    // An art record may lack this material, the horizontal bar sprite or the skip sprite; the row
    // then keeps what it had. The vertical line differs: without its sprite it is hidden.
    if (rankImg && art->RankIconMaterial) rankImg->SetMaterial(art->RankIconMaterial);
    Colour(ballIcon, art->PrizeRowRankBallColor);
    if (tfRank) tfRank->SetColor(art->ProgressBarRankTextColor);
    Colour(verticalBarExternal, art->PrizeRowVerticalBarExternalColor);
    Colour(verticalBarExternal2, art->PrizeRowVerticalBarExternalColor2);
    Colour(verticalBarInternal, art->PrizeRowVerticalBarInternalColor);
    if (verticalLinePrize) {
      verticalLinePrize->SetSprite(art->VerticalLinePrizeRowSprite);
      ShowGraphic(verticalLinePrize, art->VerticalLinePrizeRowSprite != nullptr);
    }
    if (art->HorizontalBarSprite) {
      if (horizontalLeftBar) horizontalLeftBar->SetSprite(art->HorizontalBarSprite);
      if (horizontalRightBar) horizontalRightBar->SetSprite(art->HorizontalBarSprite);
    }
    Colour(bg, art->RowBgColor);
    Colour(bgGradient, art->RowBgGradientColor);
    Colour(bgTop, art->PrizeRowTopColor);
    Colour(bgTopShadow, art->PrizeRowTopShadowColor);
    Colour(currentRankGradientLeft, art->PrizeRowRankActiveColor);
    Colour(currentRankGradientRight, art->PrizeRowRankActiveColor);
    if (skipRankBg && art->SkipRankSprite) skipRankBg->SetSprite(art->SkipRankSprite);
  }
  // Current row.
  const bool current = r == D - 1;
  // The marker belongs to the row just below the drawn rank: D = 5 marks row 4. With D = 0 the
  // comparison is with -1, so row 0 is not marked.
  ShowGraphic(glow, current);
  Show(currentRank, current);
  Show(currentRankFx, current);
  if (current) {
    if (engine::Animation* marker = currentRankAnim.get()) {
      // Shows the marker's end pose without playing the clip: the clip is started, frozen at speed
      // 0, moved to its end, and sampled so that the pose applies at once. Sampling before the
      // time is set would apply the wrong pose.
      marker->Play("SeasonActualRankAppear@");
      if (engine::AnimationState* state = marker->GetState("SeasonActualRankAppear@")) {
        state->speed = 0.0f;
        state->SetNormalizedTime(1.0f);
      }
      marker->Sample();
    }
  }
  if (premiumItemRect) premiumItemRect->SetLocalScale({1.0f, 1.0f, 1.0f});
  if (freeItemRect) freeItemRect->SetLocalScale({1.0f, 1.0f, 1.0f});
  SetupButtonsInteractability();
  Show(claimablePrizesFx, season->HowManyClaimablesPrizesInSpecificRankRow(r, R) > 0);

  // Returns the views of the previous Setup. This must happen before place() runs, because that
  // fills the same three slots again.
  ReleaseSeasonItems(seasonItemPool);

  // A silent second prize gets no cell: the row then uses the single layout, just as when the id
  // is 0. PremiumClick passes the silent prize on when the first one is claimed.
  thereAreTwoPremiumItems = data.premiumPrize2Id != 0 && !data.premiumPrize2IsSilent;
  const UISeasonItemData premium =
      ItemData(PrizeType::PREMIUM1, thereAreTwoPremiumItems ? btdoublePremium1.get() : btPremium.get());
  UISeasonItemData premium2;
  if (thereAreTwoPremiumItems) {
    premium2 = ItemData(PrizeType::PREMIUM2, btdoublePremium2.get());
    // One flag serves the pair: an exclusive text on either prize sets it for both views.
    thereArePremiumText = premium.exclusiveText.has_value() || premium2.exclusiveText.has_value();
  }
  const UISeasonItemData free = ItemData(PrizeType::FREE, btFree.get());
  // The parent of the first double cell holds the two-prize layout and is switched as a group. The
  // single button below gets the opposite state, so the two layouts do not show together.
  if (doubleItem1Rect) {
    if (engine::Transform* group = doubleItem1Rect->transform()->parent())
      if (group->gameObject()->activeSelf() != thereAreTwoPremiumItems) group->gameObject()->SetActive(thereAreTwoPremiumItems);
  }
  ShowGraphic(btPremium, !thereAreTwoPremiumItems);

  // The newly reached row shows what it showed before the rank-up, so the
  // refresh at the end of the presentation plays the transitions.
  auto place = [&](SeasonItemPoolData& slot, engine::ui::RectTransform* at, UISeasonItemData itemData, PrizeType type,
                   bool twoPremium, bool premiumText) -> bool {
    Status previous = Status::LOCKED;
    // Without a remembered status the slot stays empty, and the false result also keeps the caller
    // from syncing it.
    if (!season->GetPreviousItemStatus(r, type, previous)) return false;
    // itemData is a copy, so the records built above keep their real status.
    if (newlyReached) itemData.itemStatus = previous;
    SetupItem(slot, at, itemData, previous, twoPremium, premiumText);
    return true;
  };
  const bool premiumPlaced =
      place(premiumItemData, thereAreTwoPremiumItems ? doubleItem1Rect.get() : premiumItemRect.get(), premium,
            PrizeType::PREMIUM1, thereAreTwoPremiumItems, thereArePremiumText);
  bool premium2Placed = false;
  if (thereAreTwoPremiumItems) {
    premium2Placed = place(premiumItem2Data, doubleItem2Rect.get(), premium2, PrizeType::PREMIUM2, true, thereArePremiumText);
    Status p1 = Status::LOCKED, p2 = Status::LOCKED;
    // The shared frame needs both halves in place. It gets the same treatment as the cells: on a
    // newly reached row the old status stands in for the current one.
    if (premiumPlaced && premium2Placed && doublePrizeHolder && season->GetPreviousItemStatus(r, PrizeType::PREMIUM1, p1) &&
        season->GetPreviousItemStatus(r, PrizeType::PREMIUM2, p2)) {
      UISeasonItemData d1 = premium, d2 = premium2;
      if (newlyReached) {
        d1.itemStatus = p1;
        d2.itemStatus = p2;
      }
      doublePrizeHolder->Setup(d1, p1, d2, p2);
    }
  }
  const bool freePlaced = place(freeItemData, freeItemRect.get(), free, PrizeType::FREE, false, false);

  // A newly reached row must not sync yet. If a prize went from LOCKED to CLAIMABLE, storing
  // CLAIMABLE now would leave Refresh with two equal statuses and no transition to play.
  if (!newlyReached) {
    if (premiumPlaced) season->SyncPreviousItemStatus(r, PrizeType::PREMIUM1, premium.itemStatus);
    if (premium2Placed) season->SyncPreviousItemStatus(r, PrizeType::PREMIUM2, premium2.itemStatus);
    if (freePlaced) season->SyncPreviousItemStatus(r, PrizeType::FREE, free.itemStatus);
  }

  // Skipping is offered only on the marked row and only below the highest rank. The button is put
  // straight into its end pose; ShowSkipRank is the call that plays its entrance.
  if (current && r < season->MaxRank) {
    Show(skipRankGo, true);
    if (engine::Animation* skip = skipRankAnim.get()) {
      skip->Play("Season_SkipRank@Appear");
      if (engine::AnimationState* state = skip->GetState("Season_SkipRank@Appear")) state->SetNormalizedTime(1.0f);
      skip->Sample();
    }
  } else {
    Show(skipRankGo, false);
  }
}

void UISeasonScrollerPrizeRow::SetupItem(SeasonItemPoolData& slot, engine::ui::RectTransform* place,
                                         const UISeasonItemData& itemData, Status prevStatus, bool twoPremium,
                                         bool premiumText) {
  // A failed Take is only logged and the row carries on without that view, which is why Refresh
  // tests a slot's item before using it.
  if (!slot.Take(itemPool.get(), place, itemData, prevStatus, twoPremium, premiumText, kBubbleKey))
    engine::Debug::LogError(std::string("season track: no prize view of kind ") + ToString(itemData.itemType) +
                            " for rank " + std::to_string(data.rank));
}

void UISeasonScrollerPrizeRow::ReleaseSeasonItems(UISeasonItemPool* seasonItemPool) {
  // The first Setup calls this before a view was ever taken, so releasing an empty slot has to be
  // acceptable.
  for (SeasonItemPoolData* slot : {&premiumItemData, &premiumItem2Data, &freeItemData}) slot->Release(seasonItemPool);
}

void UISeasonScrollerPrizeRow::SetupButtonsInteractability() {
  const SM* season = SM::Get();
  if (!btPremium || season == nullptr) return;
  const bool reached = data.rank < season->ActualProgressionData.rank;
  const bool claimable = season->GetItemStatus(data.rank, PrizeType::PREMIUM1) == Status::CLAIMABLE;
  // The button is off only when the rank is reached, the player has the pass and the first premium
  // prize is not claimable. For a player of rank 5 with the pass, row 4 turns off once its prize
  // is claimed, while row 5 stays on so that an emote can be previewed. Without the pass it stays
  // on to lead to a preview or the offer. The two buttons of the double layout are not touched.
  btPremium->SetInteractable(!(reached && season->IsPremiumUser && !claimable));
}

void UISeasonScrollerPrizeRow::Refresh() {
  SM* season = SM::Get();
  if (season == nullptr) return;
  const int32_t r = data.rank;
  Status prevFree = Status::LOCKED, prevPremium = Status::LOCKED, prevPremium2 = Status::LOCKED;
  // Both remembered statuses are needed before anything is redrawn; without them the row stays as
  // it is.
  if (!season->GetPreviousItemStatus(r, PrizeType::FREE, prevFree) ||
      !season->GetPreviousItemStatus(r, PrizeType::PREMIUM1, prevPremium))
    return;
  const UISeasonItemData premium =
      ItemData(PrizeType::PREMIUM1, thereAreTwoPremiumItems ? btdoublePremium1.get() : btPremium.get());
  const UISeasonItemData free = ItemData(PrizeType::FREE, btFree.get());
  // The view from Setup is kept and told the new and the old status together, so it can play the
  // change between them.
  if (premiumItemData.item)
    premiumItemData.item->Setup(premium, prevPremium, thereAreTwoPremiumItems, thereArePremiumText, kBubbleKey);
  if (freeItemData.item) freeItemData.item->Setup(free, prevFree, false, false, kBubbleKey);
  if (thereAreTwoPremiumItems) {
    if (!season->GetPreviousItemStatus(r, PrizeType::PREMIUM2, prevPremium2)) return;
    const UISeasonItemData premium2 = ItemData(PrizeType::PREMIUM2, btdoublePremium2.get());
    if (premiumItem2Data.item) premiumItem2Data.item->Setup(premium2, prevPremium2, true, thereArePremiumText, kBubbleKey);
    // prevPremium2 was read before this sync, so the holder below still receives the old status.
    season->SyncPreviousItemStatus(r, PrizeType::PREMIUM2, premium2.itemStatus);
    if (doublePrizeHolder) doublePrizeHolder->Setup(premium, prevPremium, premium2, prevPremium2);
  }
  SetupButtonsInteractability();
  // Records the new statuses as shown, after the views have used the old ones. A second Refresh
  // with no change in between then finds equal statuses.
  season->SyncPreviousItemStatus(r, PrizeType::PREMIUM1, premium.itemStatus);
  season->SyncPreviousItemStatus(r, PrizeType::FREE, free.itemStatus);
  Show(claimablePrizesFx, season->HowManyClaimablesPrizesInSpecificRankRow(r) > 0);
}

// Gives LOCKED as the previous status whatever was remembered, so the premium side is presented as
// coming out of the locked state. The remembered statuses are not written here and the free prize
// is left alone.
void UISeasonScrollerPrizeRow::RefreshOnPlayerBecomePremium() {
  const UISeasonItemData premium =
      ItemData(PrizeType::PREMIUM1, thereAreTwoPremiumItems ? btdoublePremium1.get() : btPremium.get());
  if (premiumItemData.item) premiumItemData.item->Setup(premium, Status::LOCKED, false, false, kBubbleKey);
  if (thereAreTwoPremiumItems && doublePrizeHolder) {
    const UISeasonItemData premium2 = ItemData(PrizeType::PREMIUM2, btdoublePremium2.get());
    doublePrizeHolder->Setup(premium, Status::LOCKED, premium2, Status::LOCKED);
  }
  SetupButtonsInteractability();
}

// ---------------------------------------------------------------- animations

void UISeasonScrollerPrizeRow::SetLockedObj(bool active) { Show(lockedObj, active); }
// This and the two queries below read the objects themselves, so there is no separate flag to keep
// in step. They look at the object's own switch and ignore a hidden parent.
bool UISeasonScrollerPrizeRow::Locked() const { return lockedObj && lockedObj->activeSelf(); }
bool UISeasonScrollerPrizeRow::CurrentRankShown() const { return currentRank && currentRank->activeSelf(); }
bool UISeasonScrollerPrizeRow::SkipRankShown() const { return skipRankGo && skipRankGo->activeSelf(); }

void UISeasonScrollerPrizeRow::ShowSkipRank() {
  Show(skipRankGo, true);
  prize_track::PlayFromStart(skipRankAnim.get(), "Season_SkipRank@Appear", 1.0f);
}
// Hiding takes two steps: this starts the clip but leaves the object active, and the caller
// switches it off with HideSkipRank once the clip is over.
void UISeasonScrollerPrizeRow::StartHideSkipRank() {
  prize_track::PlayFromStart(skipRankAnim.get(), "Season_SkipRank@Disappear", 1.0f);
}
void UISeasonScrollerPrizeRow::HideSkipRank() { Show(skipRankGo, false); }

void UISeasonScrollerPrizeRow::StartHidingCurrentRank() {
  // The marker must be active for its exit to be seen. Nothing here switches it off afterwards.
  Show(currentRank, true);
  prize_track::PlayFromStart(currentRankAnim.get(), "SeasonActualRankDisappear@", 1.5f);
}
void UISeasonScrollerPrizeRow::StartShowingCurrentRank() {
  Show(currentRank, true);
  prize_track::PlayFromStart(currentRankAnim.get(), "SeasonActualRankAppear@", 1.5f);
}

void UISeasonScrollerPrizeRow::ShowCurrentRankFx() {
  ShowGraphic(glow, true);
  Show(currentRankFx, true);
  // The blink starts only on a row that is active in the hierarchy; otherwise the effect shows
  // without it. The routine receives a reference to the row so it can notice when the row is gone.
  if (gameObject()->activeInHierarchy()) StartRoutine(BlinkAnim(engine::Ref<UISeasonScrollerPrizeRow>(this)));
}
void UISeasonScrollerPrizeRow::HideCurrentRankFx() {
  ShowGraphic(glow, false);
  Show(currentRankFx, false);
}

void UISeasonScrollerPrizeRow::StartRankGlowAnim() {
  if (engine::Animation* glowAnim = rankAnim.get()) {
    // Play is called without a clip name, so the speed is set on each state beforehand.
    for (const auto& state : glowAnim->states()) state->speed = 1.5f;
    glowAnim->Play();
  }
}

engine::Routine UISeasonScrollerPrizeRow::BlinkAnim(engine::Ref<UISeasonScrollerPrizeRow> self) {
  if (!self || !self->currentRankGradientLeft) co_return;
  // The left gradient's colour stands for both sides, which Setup paints alike. The blink returns
  // both of them to it at the end.
  const engine::Color start = self->currentRankGradientLeft->color();
  auto set = [&self](engine::Color c) {
    Colour(self->currentRankGradientLeft, c);
    Colour(self->currentRankGradientRight, c);
  };
  for (int pass = 0; pass < 2; ++pass) {
    float t = 0.0f;
    // A pass lasts about 0.2 seconds, the first towards white and the second back. With frames of
    // 0.15 seconds k takes the values 0 and 0.75 and the pass ends short of 1, so the exact start
    // colour has to be set once more after the loop.
    while (t <= 0.2f) {
      const float k = t / 0.2f;
      set(pass == 0 ? engine::Color::Lerp(start, engine::Color::white(), k)
                    : engine::Color::Lerp(engine::Color::white(), start, k));
      t += engine::Time::deltaTime();
      co_await engine::NextFrame{};
      // The row may have been destroyed during the wait, so this test must come before the next
      // use of its gradients.
      if (!self) co_return;
    }
  }
  set(start);
}

// ---------------------------------------------------------------- buttons

bool UISeasonScrollerPrizeRow::InputAllowed() const {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return false;
  // The season page's own input lock counts only while that page is the active one. If its
  // instance is missing, input is not blocked.
  if (UIManager::ActivePageName() == "UISeasonMenu") {
    const UISeasonMenu* page = UISeasonMenu::Instance();
    if (page != nullptr && !page->AreInputsEnabled()) return false;
  }
  return true;
}

void UISeasonScrollerPrizeRow::ClaimFrom(engine::ui::Button* button, PrizeType type) {
  SM* season = SM::Get();
  if (season == nullptr) return;
  SeasonSounds::Play("click");
  if (UISeasonMenu* page = UISeasonMenu::Instance(); page != nullptr && button != nullptr)
    page->SetCurrencyFeedbackStartPostion(button->transform()->position());
  // This only sends the request. The row is not redrawn here; its new status shows when Refresh or
  // Setup runs next.
  season->SendClaimPrizeRequest(data.rank, type);
}

void UISeasonScrollerPrizeRow::OnFreeClick() {
  if (!InputAllowed()) return;
  SM* season = SM::Get();
  if (season == nullptr) return;
  // Uses the actual rank, not the drawn one. A free prize that is neither claimable nor claimed
  // gives no reaction to the tap.
  if (season->IsPrizeClaimable(data.rank, PrizeType::FREE, season->ActualProgressionData.rank)) {
    ClaimFrom(btFree.get(), PrizeType::FREE);
  } else if (season->IsPrizeAlreadyClaimed(data.rank, PrizeType::FREE)) {
    AlreadyClaimedPrizeFeedback(data.freePrizeId);
  }
}

void UISeasonScrollerPrizeRow::OnPremiumClick() {
  PremiumClick(PrizeType::PREMIUM1, data.premiumPrizeId,
               thereAreTwoPremiumItems ? btdoublePremium1.get() : btPremium.get());
}

void UISeasonScrollerPrizeRow::OnPremium2Click() {
  // Needs no choice of button, since the second prize has a cell only in the double layout.
  PremiumClick(PrizeType::PREMIUM2, data.premiumPrize2Id, btdoublePremium2.get());
}

// A pass holder claims, sees the badge again or previews an emote; anyone
// else previews an emote or is offered the pass.
void UISeasonScrollerPrizeRow::PremiumClick(PrizeType type, int32_t prizeId, engine::ui::Button* button) {
  if (!InputAllowed()) return;
  SM* season = SM::Get();
  if (season == nullptr) return;
  SeasonSounds::Play("click");
  if (season->IsPremiumUser) {
    if (season->IsPrizeClaimable(data.rank, type, season->ActualProgressionData.rank)) {
      // A silent second premium prize follows the first one's claim.
      if (type == PrizeType::PREMIUM1)
        if (CorvellSeasonPassManager* corvell = CorvellSeasonPassManager::Get())
          corvell->thereIsSilentPrize = data.premiumPrize2IsSilent && data.premiumPrize2Id != 0;
      // The silent-prize flag above is set before the request goes out. It is written as false
      // too, for instance when the second id is 0, so a true left by another rank's claim does not
      // carry over.
      ClaimFrom(button, type);
    } else if (season->IsPrizeAlreadyClaimed(data.rank, type)) {
      AlreadyClaimedPrizeFeedback(prizeId);
    } else if (PlayerData::ProductIsEmote(prizeId)) {
      // For a pass holder this is the remaining case, a prize neither claimable nor claimed.
      // Anything but an emote gives no reaction beyond the click sound.
      OpenPreviewEmote(prizeId, true);
    }
  } else if (PlayerData::ProductIsEmote(prizeId)) {
    OpenPreviewEmote(prizeId, false);
  } else {
    UISeasonMenu::ShowPassPopup();
  }
}

void UISeasonScrollerPrizeRow::OnSkipRankClick() {
  if (!InputAllowed()) return;
  SeasonSounds::Play("click");
  UISeasonMenu::ShowSkipRankPopup();
}

// Only a badge already in memory: the presentation does not wait for a download.
void UISeasonScrollerPrizeRow::AlreadyClaimedPrizeFeedback(int32_t prizeId) {
  if (!PlayerData::ProductIsSeasonPassBadge(prizeId)) return;
  BadgesManager* badges = BadgesManager::Get();
  // A badge that is not loaded ends the tap silently, before the sound.
  if (badges == nullptr || badges->GetBadgeBundleData(prizeId, nullptr, true) == nullptr) return;
  SeasonSounds::Play("click");
  UIRoot::ShowCupPresentation(prizeId, 1);
}

void UISeasonScrollerPrizeRow::OpenPreviewEmote(int32_t emoteId, bool isPremiumUser) {
  std::function<void()> onContinue;
  // A pass holder gets an empty callback and the closing label. Other players get the buying
  // label, and continuing takes them to the pass offer.
  if (!isPremiumUser) onContinue = [] { UISeasonMenu::ShowPassPopup(); };
  UIRoot::ShowEmotePreviewPanel(std::to_string(emoteId), "SEASON", std::move(onContinue),
                                isPremiumUser ? "close_emote_preview" : "buy_now_emote_preview");
}
