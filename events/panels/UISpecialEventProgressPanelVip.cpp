/*
 * Runs an event's progress bar with a second row of VIP prizes and switches between the look for
 * pass holders and the look for other players. Setup asks the events manager for the pass,
 * rebuilds the VIP items over the base class's bar items, and then sets visibility, colours and
 * animator states from hasVipPass. vipProgressItemList holds the items in stage order and
 * commonToVipReward maps a stage to its item, so the two must be rebuilt together. Update plays
 * idle animations for players without the pass. TriggerVipAnimation starts the timed unlock on the
 * panel as it stands, without a new Setup.
 */
#include "events/panels/UISpecialEventProgressPanelVip.h"

#include <algorithm>
#include <cctype>

#include "config/records/SpecialEventDescription.h"
#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCProgressPage.h"
#include "events/VipTournamentHandler.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/effects/UIPulseEffect.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(UISpecialEventProgressPanelVip, UISpecialEventProgressPanel);

namespace {

constexpr const char* kWcInfoPopup = "wcInfoPopup";

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Asks the manager afresh, so it can already be true while hasVipPass still holds what the last
// Setup found. A missing manager or event counts as no pass.
bool PlayerHoldsPass(const ActiveEventState* active) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  return events != nullptr && active != nullptr && events->HasVipPass(active->thisEventId);
}

// The outline is optional: a text without that component just gets the new colour.
void TintText(engine::ui::Text* text, const engine::Color& color, const engine::Color& outline) {
  if (text == nullptr) return;
  text->SetColor(color);
  if (auto* effect = text->gameObject()->GetComponent<engine::ui::Outline>()) effect->effectColor = outline;
}

// Converts byte by byte. The unsigned char parameter matters because toupper is undefined for
// negative values, which a plain char may hold.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

// Base fields are visited first. Run-time state such as vipProgressItemList or hasVipPass stays
// out, since Setup rebuilds it.
void UISpecialEventProgressPanelVip::Fields(engine::FieldVisitor& v) {
  UISpecialEventProgressPanel::Fields(v);
  v.Field("vipPrizeProgressItem", vipPrizeProgressItem);
  v.Field("vipProgressBar", vipProgressBar);
  v.Field("vipBtGo", vipBtGo);
  v.Field("vipBonusGo", vipBonusGo);
  v.Field("tfVipBonus", tfVipBonus);
  v.Field("vipBarBg", vipBarBg);
  v.Field("vipBarBgColor", vipBarBgColor);
  v.Field("vipBarVipBgColor", vipBarVipBgColor);
  v.Field("vipTextColor", vipTextColor);
  v.Field("vipTextColorOutline", vipTextColorOutline);
  v.Field("vipProgressActiveColor", vipProgressActiveColor);
  v.Field("vipProgressPlaceholderColor", vipProgressPlaceholderColor);
  v.Field("infiniteLifeGO", infiniteLifeGO);
  v.Field("lifesContainerGO", lifesContainerGO);
  v.Field("goVipBt", goVipBt);
  v.Field("bgNormal", bgNormal);
  v.Field("bgVip", bgVip);
  v.Field("vipButtonText", vipButtonText);
  v.Field("pulseEffect", pulseEffect);
  v.Field("fxs", fxs);
  v.Field("animateLifes", animateLifes);
  v.Field("animateVipPrizes", animateVipPrizes);
  v.Field("baseTimeBetweenLifeAnimation", baseTimeBetweenLifeAnimation);
  v.Field("waitTimeBetweenSingleAnimation", waitTimeBetweenSingleAnimation);
  v.Field("randomTimeBetweenLifeAnimation", randomTimeBetweenLifeAnimation);
  v.Field("baseTimeBetweenPrizeAnimation", baseTimeBetweenPrizeAnimation);
  v.Field("randomTimeBetweenPrizeAnimation", randomTimeBetweenPrizeAnimation);
}

// The table is built on the first call and shared by the panels of this class. It is built on top
// of the base table, so the base class's messages stay part of it.
const engine::MessageTable& UISpecialEventProgressPanelVip::Messages() const {
  static const engine::MessageTable table(
      UISpecialEventProgressPanel::Messages(),
      {engine::Message("Signal_OnVipRelease", &UISpecialEventProgressPanelVip::Signal_OnVipRelease),
       engine::Message("Signal_OnMoreLivesVipRelease", &UISpecialEventProgressPanelVip::Signal_OnMoreLivesVipRelease),
       engine::Message("Signal_OnInfoRelease", &UISpecialEventProgressPanelVip::Signal_OnInfoRelease)});
  return table;
}

// Turns the saved stage id into its place on the bar, which the k < p tests elsewhere treat as the
// number of passed stages. Ids and positions differ: with ids 11, 12, 13 at positions 0, 1, 2, a
// current id of 12 gives 1, so stage 0 is passed. Missing progress, event or stage gives 0,
// meaning nothing is passed.
int32_t UISpecialEventProgressPanelVip::CurrentPosition() const {
  if (!currentProgressState || activeEvent == nullptr || activeEvent->thisEvent == nullptr) return 0;
  const auto stage = activeEvent->thisEvent->GetStageById(currentProgressState->currentStageId);
  return stage != nullptr ? stage->stagePosition : 0;
}

// The order matters. The base builds progressItemsList, whose positions SetupVipProgressBar
// copies; hasVipPass must be known before the items are created locked or open; and ToggleProgress
// needs the finished item list.
void UISpecialEventProgressPanelVip::Setup(bool usePrev, bool interactable) {
  if (UIPulseEffect* pulse = pulseEffect.get()) pulse->StopAnimation();
  remainingLifeTime = baseTimeBetweenLifeAnimation;
  remainingPrizeTime = baseTimeBetweenPrizeAnimation;
  // The base gets false whatever the caller passed; interactable takes effect further down, on the
  // VIP buttons of players without the pass.
  UISpecialEventProgressPanel::Setup(usePrev, false);
  hasVipPass = PlayerHoldsPass(activeEvent.get());
  // Destroys the old items while the list still refers to them; SetupVipProgressBar clears the
  // list without destroying anything.
  ClearUI();
  SetupVipProgressBar();
  Show(vipBonusGo, hasVipPass);
  Show(infiniteLifeGO, hasVipPass);
  Show(bgVip, hasVipPass);
  Show(vipBtGo, !hasVipPass);
  Show(lifesContainerGO, !hasVipPass);
  Show(bgNormal, !hasVipPass);
  if (vipButtonText) vipButtonText->SetText(Upper(LocalizationManager::Localized("vip_pass_label")));
  ToggleProgress();
  for (const auto& fx : fxs) {
    if (fx && fx->activeSelf()) fx->SetActive(false);
  }
  if (hasVipPass) {
    if (tfVipBonus) tfVipBonus->SetText(LocalizationManager::Localized("vip_bonus_label"));
    SetGfxForVip();
  } else {
    SetGfxForNotVip();
    for (const auto& button : goVipBt) {
      if (button) button->SetInteractable(interactable);
    }
  }
}

void UISpecialEventProgressPanelVip::ClearUI() {
  for (const auto& item : vipProgressItemList) {
    if (item) engine::Destroy(item->gameObject());
  }
  vipProgressItemList.clear();
}

void UISpecialEventProgressPanelVip::SetupVipProgressBar() {
  vipProgressItemList.clear();
  commonToVipReward.clear();
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) {
    engine::Debug::LogError("activeEvent or activeEvent.thisEvent is null, prevent from crashing...");
    engine::Debug::LogError(std::string("activeEvent null => ") + (activeEvent == nullptr ? "True" : "False"));
    if (activeEvent != nullptr) engine::Debug::LogError("activeEvent.thisEvent null => True");
    return;
  }
  const int32_t p = CurrentPosition();
  const auto original = engine::Template::Load(vipPrizeProgressItem);
  for (int32_t k = 0; k < maxProgress; ++k) {
    const bool v = PlayerHoldsPass(activeEvent.get());
    // A holder is asked about the holder's prizes, other players about the default ones. For
    // holders, behind adds the passed stages that StageHasAnyVipPrizePrevious reports.
    const bool ahead = v ? activeEvent->StageHasAnyVipPrize(k, usePrevProgress)
                         : activeEvent->StageHasAnyVipPrizeDefault(k, usePrevProgress);
    const bool behind = k < p && v && activeEvent->StageHasAnyVipPrizePrevious(k, usePrevProgress);
    // Written before the skip, so a stage without an item, or whose item can't be created, keeps
    // -1. With prizes on stages 1 and 3 of four, the map ends as 0:-1, 1:0, 2:-1, 3:1.
    commonToVipReward[k] = -1;
    if (!ahead && !behind) continue;
    engine::GameObject* made =
        original != nullptr && vipProgressBar ? engine::Instantiate(original, vipProgressBar->gameObject()) : nullptr;
    auto* item = made != nullptr ? made->GetComponent<SpecialEventProgressVipPrizeUI>() : nullptr;
    if (item == nullptr) continue;
    // The last stage gets 70 and the others 60: with maxProgress 4, k = 3 is the big one.
    const float size = k + 1 == maxProgress ? bigRewardSize : smallRewardSize;
    if (auto* rect = made->GetComponent<engine::ui::RectTransform>()) {
      rect->SetSizeDelta({size, size});
      // The plain bar's item with the same index gives the position, so the prize sits over its
      // stage. If there is none, the template's own position stays.
      SpecialEventProgressUI* barItem =
          k < static_cast<int32_t>(progressItemsList.size()) ? progressItemsList[static_cast<size_t>(k)].get() : nullptr;
      auto* barRect = barItem != nullptr ? barItem->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
      if (barRect != nullptr) rect->SetAnchoredPosition(barRect->anchoredPosition());
    }
    // A stage flagged by behind takes the previous rewards even if ahead is true as well. An
    // absent list becomes an empty one.
    const ActiveEventState::Rewards rewards =
        behind ? activeEvent->GetVipRewardsPrev(k, usePrevProgress) : activeEvent->GetVipRewards(k, usePrevProgress);
    item->Setup(rewards.value_or(std::vector<SpecialEventReward>()), !hasVipPass, true);
    // The index is the size before the append, so it points at the item added next.
    commonToVipReward[k] = static_cast<int32_t>(vipProgressItemList.size());
    vipProgressItemList.emplace_back(item);
  }
}

// For pass holders, puts the VIP items in the animator state that fits their stage. Items are
// matched by counting, not through commonToVipReward: i moves on with each stage that has a prize,
// so the condition here must stay the same as the holder's one in SetupVipProgressBar. With prizes
// on stages 1 and 3 and position 2, item 0 becomes active and item 1 deactive.
void UISpecialEventProgressPanelVip::ToggleProgress() {
  // Before the first stage (id 0) the bar still shows "/n" like the plain panel.
  if (!currentProgressState) return;
  UISpecialEventProgressPanel::ToggleProgress();
  if (!hasVipPass || activeEvent == nullptr) return;
  const int32_t p = CurrentPosition();
  size_t i = 0;
  for (int32_t k = 0; k < maxProgress && i < vipProgressItemList.size(); ++k) {
    const bool has = activeEvent->StageHasAnyVipPrize(k, usePrevProgress) ||
                     (k < p && activeEvent->StageHasAnyVipPrizePrevious(k, usePrevProgress));
    if (!has) continue;
    SpecialEventProgressVipPrizeUI* item = vipProgressItemList[i++].get();
    engine::Animator* anim = item != nullptr ? item->anim.get() : nullptr;
    if (anim == nullptr) continue;
    if (k < p) {
      PlayNow(anim, "active");
    } else if (k == p && !usePrevProgress) {
      // The current stage starts from deactive and blends into next over half a second. With
      // usePrevProgress it stays deactive like the stages after it.
      PlayNow(anim, "deactive");
      anim->CrossFadeInFixedTime("next", 0.5f);
    } else {
      PlayNow(anim, "deactive");
    }
    // Evaluates the animator with no time added, so the chosen state applies now rather than at
    // its next regular update.
    anim->Update(0.0f);
  }
}

void UISpecialEventProgressPanelVip::SetGfxForVip() {
  TintText(winsText.get(), vipTextColor, vipTextColorOutline);
  TintText(maxProgressText.get(), vipTextColor, vipTextColorOutline);
  if (vipBarBg) vipBarBg->SetColor(vipBarVipBgColor);
  SetBarItemsForVip();
}

// Runs from Setup through SetGfxForVip, again when late art arrives, and in the middle of the
// unlock, so it has to give the same result when repeated.
void UISpecialEventProgressPanelVip::SetBarItemsForVip() {
  const int32_t p = CurrentPosition();
  std::shared_ptr<engine::Sprite> gold;
  if (DatabaseHandler::Instance() != nullptr) {
    if (const auto sprites = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>()) gold = sprites->Get("sp_prizeGold");
  }
  for (int32_t a = 0; a < static_cast<int32_t>(progressItemsList.size()); ++a) {
    SpecialEventProgressUI* item = progressItemsList[static_cast<size_t>(a)].get();
    if (item == nullptr) continue;
    if (item->placeholder) item->placeholder->SetColor(vipProgressPlaceholderColor);
    if (item->active) item->active->SetColor(vipProgressActiveColor);
    // Passed stages swap the normal mark for the VIP one here; a stage activated later gets the
    // same swap from BeforeStageActivates.
    if (a < p) {
      Show(item->activeVip, true);
      Show(item->activeNormal, false);
    }
    // Prize items undo the tint set just above: white leaves the gold sprite in its own colours.
    if (dynamic_cast<SpecialEventProgressPrizeUI*>(item) != nullptr && item->active) {
      item->active->SetColor(engine::Color::white());
      item->active->SetSprite(gold);
    }
  }
}

// The event's colours came after the set-up and painted over the pass holder's look.
void UISpecialEventProgressPanelVip::OnLateArtApplied() {
  // Without the pass the event's colours are left as they came.
  if (hasVipPass) SetGfxForVip();
}

void UISpecialEventProgressPanelVip::SetGfxForNotVip() {
  if (vipBarBg) vipBarBg->SetColor(vipBarBgColor);
}

// Call it after Setup, which would otherwise show vipBtGo again for a player without the pass. The
// two cleared flags stop Update's idle animations, and no method of this class turns them back on.
void UISpecialEventProgressPanelVip::SetForMatchmaking() {
  if (tfVipBonus) {
    tfVipBonus->SetText(LocalizationManager::Localized("vip_bonus_label"));
    tfVipBonus->gameObject()->SetActive(true);
  }
  Show(vipBtGo, false);
  animateLifes = false;
  animateVipPrizes = false;
}

void UISpecialEventProgressPanelVip::AnimateVipBt() {
  if (UIPulseEffect* pulse = pulseEffect.get()) pulse->StartAnimation();
}

void UISpecialEventProgressPanelVip::Signal_OnVipRelease() {
  HandleVipButtonRelease(ReroraAnalyticsEvents::VipPassPlacement::TournamentTrack);
}

void UISpecialEventProgressPanelVip::Signal_OnMoreLivesVipRelease() {
  HandleVipButtonRelease(ReroraAnalyticsEvents::VipPassPlacement::GetAdditionalAttempts);
}

void UISpecialEventProgressPanelVip::Signal_OnInfoRelease() {
  // Taps are dropped while AnimateProgressRoutine is valid, as in HandleVipButtonRelease.
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled() || AnimateProgressRoutine.valid()) return;
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  // Only the country competition's page has this popup.
  if (page == nullptr || page->gameObject()->GetComponent<UIWCProgressPage>() == nullptr) return;
  Sound("click");
  if (pages->GetPopup(kWcInfoPopup) != nullptr) pages->PushPopup(kWcInfoPopup);
}

// Both VIP signals end here and differ only in the placement they report. The pass is checked anew
// rather than through hasVipPass, so a tap does nothing once the manager knows of the pass, even
// if the panel hasn't been set up again.
void UISpecialEventProgressPanelVip::HandleVipButtonRelease(ReroraAnalyticsEvents::VipPassPlacement placement) {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (PlayerHoldsPass(activeEvent.get()) || AnimateProgressRoutine.valid()) return;
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* rewardPage = root != nullptr ? root->RewardPage.get() : nullptr;
  // The origin flag and the analytics placement are set before the panel opens, so both are in
  // place by the time it is shown.
  VipTournamentHandler::fromRewardPage = rewardPage != nullptr && rewardPage->activeInHierarchy();
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance())
    analytics->SetVipPassPurchasePlacement(placement);
  UIRoot::ShowBecomeVipPanel();
}

float UISpecialEventProgressPanelVip::VipClipLength() const {
  engine::Animation* animation = panelAnimation.get();
  const engine::AnimationState* state = animation != nullptr ? animation->GetState("SPProgress@Vip") : nullptr;
  return state != nullptr ? state->length() : 0.0f;
}

// hasVipPass is set before the routine starts, which ends Update's idle triggers at once. A life
// animation already running plays out, because it doesn't look at the flag.
void UISpecialEventProgressPanelVip::TriggerVipAnimation() {
  hasVipPass = true;
  StartRoutine(WaitAndUnlockVipPrizes(engine::Ref<UISpecialEventProgressPanelVip>(this), VipClipLength()));
}

// Static, with the panel passed as a Ref, because the panel may be destroyed during a wait; self
// is tested after each one before it is touched. The clip starts after 0.2 s, the bar items change
// at 1.4 s and the infinity sound plays at 1.7 s.
engine::Routine UISpecialEventProgressPanelVip::WaitAndUnlockVipPrizes(engine::Ref<UISpecialEventProgressPanelVip> self,
                                                                       float animationLength) {
  co_await engine::WaitForSeconds{0.2f};
  if (!self) co_return;
  Sound("vip_pass_change_color");
  self->PlayPanelClip("SPProgress@Vip");
  co_await engine::WaitForSeconds{0.7f};
  if (!self) co_return;
  Sound("vip_pass_bounce");
  co_await engine::WaitForSeconds{0.5f};
  if (!self) co_return;
  self->SetBarItemsForVip();
  co_await engine::WaitForSeconds{0.3f};
  if (!self) co_return;
  Sound("vip_pass_infinity");
  // A 2 s clip leaves 2 - 0.8 = 1.2 s, so the prizes unlock 1.7 + 1.2 = 2.9 s after the start, 0.7
  // s past the clip's end at 2.2 s. A length of 0 gives -0.8 and the wait is skipped.
  const float rest = animationLength - 0.3f - 0.5f;
  if (rest > 0.05f) co_await engine::WaitForSeconds{rest};
  if (!self) co_return;
  const int32_t p = self->CurrentPosition();
  for (size_t j = 0; j < self->vipProgressItemList.size(); ++j) {
    SpecialEventProgressVipPrizeUI* item = self->vipProgressItemList[j].get();
    if (item == nullptr) continue;
    // Searches the map backwards, from item index to stage. An item not found keeps -1 and gets
    // the plain unlock; one on a passed stage plays the collecting version.
    int32_t stage = -1;
    for (const auto& [k, index] : self->commonToVipReward) {
      if (index == static_cast<int32_t>(j)) stage = k;
    }
    if (stage >= 0 && stage < p) {
      item->UnlockCollectAnim();
    } else {
      item->UnlockAnim();
    }
  }
  co_await engine::WaitForSeconds{0.25f};
  if (!self) co_return;
  Sound("vip_pass_unlock");
}

// Each timer counts down until it is at or below zero, and its animation fires on the Update after
// that. With a base of 5 and a random part of 2, the next life bounce is due 5 to 7 s later.
// Holders leave before the timers, which then stand still.
void UISpecialEventProgressPanelVip::Update() {
  if (hasVipPass) return;
  const float dt = engine::Time::deltaTime();
  if (animateLifes) {
    if (remainingLifeTime > 0) {
      remainingLifeTime -= dt;
    } else {
      StartRoutine(ActiveLifesAnimation(engine::Ref<UISpecialEventProgressPanelVip>(this)));
      remainingLifeTime = baseTimeBetweenLifeAnimation + engine::Random::Range(0.0f, randomTimeBetweenLifeAnimation);
    }
  }
  if (animateVipPrizes) {
    if (remainingPrizeTime > 0) {
      remainingPrizeTime -= dt;
    } else {
      // An empty list still restarts the timer below, so it isn't tried again every frame.
      if (!vipProgressItemList.empty()) {
        const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(vipProgressItemList.size()));
        SpecialEventProgressVipPrizeUI* item = vipProgressItemList[static_cast<size_t>(pick)].get();
        if (item != nullptr && item->anim) item->anim->Play("shake", 0, 0.0f);
      }
      remainingPrizeTime = baseTimeBetweenPrizeAnimation + engine::Random::Range(0.0f, randomTimeBetweenPrizeAnimation);
    }
  }
}

// Bounces the remaining lives one after another from right to left, skipping the lost ones at the
// right end. With three icons, maxLifes 3 and 1 remaining, i starts at 2 and icon = 2 - 2 = 0, the
// first icon. With 7 remaining, max keeps the start at 0; with none, the loop doesn't run.
engine::Routine UISpecialEventProgressPanelVip::ActiveLifesAnimation(engine::Ref<UISpecialEventProgressPanelVip> self) {
  if (!self || self->lifeItemsList.empty() || !self->currentProgressState) co_return;
  const int32_t remaining = static_cast<int32_t>(self->currentProgressState->lifesRemaining);
  for (int32_t i = std::max(0, self->maxLifes - remaining); i < self->maxLifes; ++i) {
    // Counted on the icons there now: a Setup during the wait may have built others.
    const int32_t last = static_cast<int32_t>(self->lifeItemsList.size()) - 1;
    const int32_t icon = last - i;
    if (icon >= 0 && icon <= last) {
      if (engine::Animator* life = self->lifeItemsList[static_cast<size_t>(icon)].get()) life->Play("life_bounce", 0, 0.0f);
    }
    co_await engine::WaitForSeconds{self->waitTimeBetweenSingleAnimation};
    if (!self) co_return;
  }
}

// Makes the same swap as SetBarItemsForVip, for a single stage that is about to become a passed
// one.
void UISpecialEventProgressPanelVip::BeforeStageActivates(SpecialEventProgressUI& item) {
  if (!PlayerHoldsPass(activeEvent.get())) return;
  Show(item.activeVip, true);
  Show(item.activeNormal, false);
}

// Stages without a VIP item, marked -1, end at this check, as do stages that aren't in the map at
// all.
void UISpecialEventProgressPanelVip::AfterStageActivates(int32_t stageIndex) {
  const auto it = commonToVipReward.find(stageIndex);
  if (it == commonToVipReward.end() || it->second < 0 || it->second >= static_cast<int32_t>(vipProgressItemList.size())) return;
  SpecialEventProgressVipPrizeUI* item = vipProgressItemList[static_cast<size_t>(it->second)].get();
  if (item != nullptr && item->anim) item->anim->Play("activating", 0, 0.0f);
}
