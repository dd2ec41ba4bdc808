/*
 * Copies the rank, star counts and prize icon out of CareerRanksHandler, then picks one of three
 * looks for the entry: progress bar, claim sign or finished track. SetupValues has to run before
 * CheckProgression, because the bar is drawn from the copied counts. OnEnable runs the pair when
 * the player comes from certain pages; after a match IncrementProgressBar animates the bar first,
 * and its completion callback runs the same pair.
 */
#include "career/prizes/UICareerRewardsEntry.h"

#include <string>

#include "career/core/CareerManager.h"
#include "career/core/CareerRanksHandler.h"
#include "career/map/Career3DManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "missions/ReroraMissionProgressBar.h"
#include "seasonpass/PrizeTrackParts.h"
#include "seasonpass/SeasonSounds.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIDynamicPage.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UICareerRewardsEntry, engine::MonoBehaviour);

namespace {

CareerRanksHandler* Ranks() {
  CareerManager* career = CareerManager::Instance();
  return career != nullptr ? &career->careerRanksHandler() : nullptr;
}

// An object already in the wanted state is left alone, so repeated CheckProgression calls cause no
// redundant SetActive; a null object is ignored.
void ToggleGO(engine::GameObject* go, bool active) {
  if (go != nullptr && go->activeSelf() != active) go->SetActive(active);
}

// Empty without a UIManager, which OnEnable treats as having no previous page and so looks at the
// dynamic element's name.
std::string PreviousPage() {
  const UIManager* pages = UIManager::Instance();
  return pages != nullptr ? pages->PreviousPageName() : std::string();
}

std::string PreviousDynamicElement() {
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  const UIDynamic::UIDynamicPage* previous = dynamic != nullptr ? dynamic->previousPage.get() : nullptr;
  return previous != nullptr ? previous->gameObject()->name() : std::string();
}

}  // namespace

void UICareerRewardsEntry::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("maxLevelProgressBarColourTop", maxLevelProgressBarColourTop);
  v.Field("maxLevelProgressBarColourBottom", maxLevelProgressBarColourBottom);
  v.Field("prizeSprite", prizeSprite);
  v.Field("progressBarHolder", progressBarHolder);
  v.Field("progressBar", progressBar);
  v.Field("anim", anim);
  v.Field("starsImage", starsImage);
  v.Field("claimGO", claimGO);
  v.Field("maxRankStarsText", maxRankStarsText);
}

const engine::MessageTable& UICareerRewardsEntry::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnButtonPressed", &UICareerRewardsEntry::OnButtonPressed)});
  return table;
}

void UICareerRewardsEntry::Awake() { prize_track::AddMissingClips(anim.get(), {kEnterClip, kIdleClip}); }

// An empty page name with element "UIModeSelectionPage" counts as entering the career. The same
// element behind some other, non-empty page matches neither branch, and the entry keeps the values
// it had.
void UICareerRewardsEntry::OnEnable() {
  const std::string page = PreviousPage();
  const std::string element = PreviousDynamicElement();
  // Just entered the career: read everything, and start the idle loop once.
  if (page == "MainPage" || (page.empty() && element == "UIModeSelectionPage")) {
    SetupValues();
    CheckProgression();
    // The flag stays set while the entry is disabled, so coming back later refreshes the values
    // without restarting the idle loop.
    if (!enterAnimationDone) {
      if (engine::Animation* player = anim.get()) player->Play(kIdleClip);
      enterAnimationDone = true;
    }
  } else if (page == "UICareerPrizeMenu" || element == "UICareerPrizeMenu") {
    SetupValues();
    CheckProgression();
  }
  // After a match the stars arrive through IncrementProgressBar.
}

void UICareerRewardsEntry::AnimateEnter() {
  if (engine::Animation* player = anim.get()) player->Play(kEnterClip);
  SeasonSounds::Play("menu_panel");
}

engine::Vector3 UICareerRewardsEntry::StarPos() const {
  return starsImage ? starsImage->position() : transform()->position();
}

// Without a ranks handler the previous values stay. The bar's completed flag is cleared on each
// read, and only the max-rank branch of CheckProgression sets it again.
void UICareerRewardsEntry::SetupValues() {
  const CareerRanksHandler* ranks = Ranks();
  if (ranks == nullptr) return;
  rank = ranks->GetCurrentRank();
  currentStars = ranks->GetCurrentStars();
  totalStars = ranks->GetStarsToNextRank();
  if (ReroraMissionProgressBar* bar = progressBar.get()) bar->hasCompletedText = false;
  const std::shared_ptr<engine::Sprite> icon =
      ranks->HasFreeClaimablePrize() ? ranks->GetClaimablePrizeSprite() : ranks->GetFreePrizeSprite(rank);
  // Without an icon the entry keeps its previous one.
  if (!icon || !prizeSprite) return;
  // The scale is written for both kinds of icon, since one image shows them in turn: a coin icon's
  // 1.15 must not stick to the next prize.
  const bool currency = icon->name() == "icon_coins_3" || icon->name() == "icon_cash_3";
  const float scale = currency ? 1.15f : 1.0f;
  prizeSprite->transform()->SetLocalScale({scale, scale, 0.0f});
  prizeSprite->SetSprite(icon);
}

// The order of the tests matters: a waiting prize wins over a completed track, so the claim sign
// still shows at the last rank until its prize is taken.
void UICareerRewardsEntry::CheckProgression() {
  const CareerRanksHandler* ranks = Ranks();
  if (ranks == nullptr) return;
  const bool completed = ranks->IsCareerRankCompleted();
  const bool claimable = ranks->HasFreeClaimablePrize();
  if (claimable) {
    currentState = CareerEntryState::completed;
    ToggleGO(progressBarHolder.get(), false);
    ToggleGO(claimGO.get(), true);
    if (maxRankStarsText) ToggleGO(maxRankStarsText->gameObject(), false);
    return;
  }
  if (!completed) {
    currentState = CareerEntryState::inProgress;
    ToggleGO(progressBarHolder.get(), true);
    ToggleGO(claimGO.get(), false);
    if (maxRankStarsText) ToggleGO(maxRankStarsText->gameObject(), false);
    SetProgressionBar();
    return;
  }
  currentState = CareerEntryState::maxRank;
  ToggleGO(claimGO.get(), false);
  ToggleGO(progressBarHolder.get(), true);
  if (maxRankStarsText) {
    ToggleGO(maxRankStarsText->gameObject(), true);
    maxRankStarsText->SetText(std::to_string(ranks->GetMaxNumberOfStars()));
  }
  if (prizeSprite) ToggleGO(prizeSprite->gameObject(), false);
  // Colours and flag are set before SetProgressionBar so that they are in place when the bar's
  // Setup runs.
  if (ReroraMissionProgressBar* bar = progressBar.get()) {
    bar->SetCompletedColours(maxLevelProgressBarColourTop, maxLevelProgressBarColourBottom);
    bar->hasCompletedText = true;
  }
  SetProgressionBar();
}

void UICareerRewardsEntry::SetProgressionBar() {
  if (ReroraMissionProgressBar* bar = progressBar.get())
    bar->Setup(static_cast<float>(currentStars), static_cast<float>(totalStars));
}

// Stars are added before the state is checked, so the count stays right even when the bar does not
// move. With 5 stars and 7 new ones the count becomes 12 and the bar animates from 12 - 7 = 5 to
// 12.
void UICareerRewardsEntry::IncrementProgressBar(int32_t newStars) {
  if (newStars == 0) return;
  currentStars += newStars;
  // A prize already waits: the bar is hidden.
  if (currentState == CareerEntryState::completed) return;
  ReroraMissionProgressBar* bar = progressBar.get();
  if (bar == nullptr) return;
  // The callback runs after the delay and the fill, when the entry may be gone, so it goes through
  // a Ref that is checked first.
  engine::Ref<UICareerRewardsEntry> self(this);
  bar->InvokeAnimateProgress(static_cast<float>(currentStars - newStars), static_cast<float>(currentStars), 1.5f, [self] {
    if (UICareerRewardsEntry* me = self.get()) me->UpdateStateAfterLevelComplete();
  });
}

// Replaces the locally added count with the handler's own, so the handler must have the match's
// stars by the time the bar has filled.
void UICareerRewardsEntry::UpdateStateAfterLevelComplete() {
  SetupValues();
  CheckProgression();
}

void UICareerRewardsEntry::OnButtonPressed() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  // Taps are dropped while the map plays a stadium unlock, so the menu does not open over it.
  if (const Career3DManager* map = Career3DManager::Instance())
    if (map->StadiumUnlockAnimationOngoing) return;
  SeasonSounds::Play("click");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("UICareerPrizeMenu", false);
  // OnEnable compares against this same name to refresh the entry when the player returns from the
  // menu, for instance after claiming.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->ShowElement("UICareerPrizeMenu");
  GameManager::Services().AnalyticsOnUICareerPageLeave();
}
