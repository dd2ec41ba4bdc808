/*
 * Fills a league row from its data and plays the highlight out of the old league's row or into the
 * new one's. ShowLeague stores the row's league flags, and HighlightShown combines them with
 * animationDone to decide what a refreshed row should look like. The two fades are routines that
 * set animationDone when they finish and then call the caller's action. ShowHighlight is the one
 * place that switches overlay, stroke and marker together.
 */
#include "ui/widgets/UIWeeklyResultsRow.h"

#include <utility>

#include "core/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"

void UIWeeklyResultsRow::SetAlpha(engine::ui::Graphic* graphic, float alpha) {
  if (graphic == nullptr) return;
  engine::Color c = graphic->color();
  c.a = alpha;
  graphic->SetColor(c);
}

namespace {

void SetActive(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

void UIWeeklyResultsRow::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("leagueRays", leagueRays);
  v.Field("leagueTitle", leagueTitle);
  v.Field("prizeImage", prizeImage);
  v.Field("maximumPrizeText", maximumPrizeText);
  v.Field("prizeAmountText", prizeAmountText);
  v.Field("bgOverlay", bgOverlay);
  v.Field("strokeGold", strokeGold);
  v.Field("strokeGoldImage", strokeGoldImage);
  v.Field("animClip", animClip);
}

void UIWeeklyResultsRow::ShowLeague(const WeeklyLeagueRow& row) {
  if (leagueTitle) leagueTitle->SetText(row.leagueName);
  if (prizeAmountText) prizeAmountText->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(row.reward));
  SetActive(leagueRays.get(), row.isMaxLeague);
  hasPromoted = row.hasPromoted;
  isPreviousLeague_ = row.isPreviousLeague;
  isNewLeague_ = row.isNewLeague;
  // Last week's league is also the new one, so there is nothing to fade between and the row is lit
  // at once.
  if (row.isPreviousLeague && row.isNewLeague) {
    ShowHighlight(true, 1.0f);
    ShowMarkerOpaque();
  } else {
    // Relies on the flags stored just above, so they must be set first.
    ShowHighlight(HighlightShown(), 1.0f);
  }
}

void UIWeeklyResultsRow::ShowPrize(bool cash) {
  if (maximumPrizeText) maximumPrizeText->SetText(UIDynamic::LocalizedText(cash ? MAXIMUM_CASH_ID : MAXIMUM_COINS_ID));
  const UIData* ui = UIData::Get();
  if (prizeImage && ui != nullptr) {
    prizeImage->SetSprite(
        ui->GetSpriteById(cash ? PlayerData::HARD_CURRENCY_PRODUCT_ID : PlayerData::SOFT_CURRENCY_PRODUCT_ID, 1));
  }
}

// A row that was only last week's league is lit until its fade-out is done; one that is only the
// new league is lit once its fade-in is done.
bool UIWeeklyResultsRow::HighlightShown() const {
  if (isPreviousLeague_ && isNewLeague_) return true;
  if (isPreviousLeague_) return !animationDone;
  if (isNewLeague_) return animationDone;
  return false;
}

void UIWeeklyResultsRow::ShowHighlight(bool shown, float alpha) {
  if (engine::GameObject* marker = MarkerHolder()) {
    marker->SetActive(shown);
    // Undoes the zero scale that BGFadeIn gives the marker.
    if (shown) marker->transform()->SetLocalScale(markerShownScale);
  }
  SetAlpha(bgOverlay.get(), shown ? alpha : 0.0f);
  SetAlpha(strokeGoldImage.get(), shown ? alpha : 0.0f);
  SetActive(bgOverlay ? bgOverlay->gameObject() : nullptr, shown);
  SetActive(strokeGold.get(), shown);
}

void UIWeeklyResultsRow::BeginFadeOut(std::function<void()> action) { StartRoutine(BGFadeOut(this, std::move(action))); }

void UIWeeklyResultsRow::BeginFadeIn(std::function<void()> action) { StartRoutine(BGFadeIn(this, std::move(action))); }

// Static, with a reference instead of this, because the row can be destroyed during a wait. Hence
// self is tested after each wait, and a row that is gone never calls the action.
engine::Routine UIWeeklyResultsRow::BGFadeOut(engine::Ref<UIWeeklyResultsRow> self, std::function<void()> action) {
  self->ShowHighlight(true, 1.0f);
  co_await engine::WaitForSeconds{kFadeOutHold};
  if (!self) co_return;
  // Without a clip that plays, the highlight goes out right after the hold, and the action follows
  // 1.0 + 0.3 seconds after the start.
  if (engine::Animation* clip = self->animClip.get(); clip != nullptr && clip->Play(kFadeOutClip)) {
    while (self && self->animClip && self->animClip->isPlaying()) co_await engine::NextFrame{};
    if (!self) co_return;
  }
  self->ShowHighlight(false, 0.0f);
  co_await engine::WaitForSeconds{kFadeOutRest};
  if (!self) co_return;
  self->animationDone = true;
  if (action) action();
}

engine::Routine UIWeeklyResultsRow::BGFadeIn(engine::Ref<UIWeeklyResultsRow> self, std::function<void()> action) {
  self->ShowHighlight(true, 0.0f);
  // Must follow ShowHighlight, which has just set the marker to its shown scale.
  if (engine::GameObject* marker = self->MarkerHolder()) marker->transform()->SetLocalScale(engine::Vector3::zero());
  if (self->hasPromoted) self->PlayPromotionSound();
  if (self->animClip) self->animClip->Play(kFadeInClip);
  co_await engine::WaitForSeconds{kFadeIn};
  if (!self) co_return;
  // The clip ends on the shown highlight; without one the end state is set here.
  self->ShowHighlight(true, 1.0f);
  // Set before the action runs, so a ShowLeague called from it already sees the finished state.
  self->animationDone = true;
  if (action) action();
}
