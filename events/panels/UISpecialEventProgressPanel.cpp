#include "events/panels/UISpecialEventProgressPanel.h"

#include <algorithm>

#include "config/records/SpecialEventDescription.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "persistence/LocalizedText.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(SpecialEventProgressUI, engine::MonoBehaviour);
ENGINE_REGISTER_TYPE(SpecialEventProgressPrizeUI, SpecialEventProgressUI);
ENGINE_REGISTER_TYPE(UISpecialEventProgressPanel, engine::MonoBehaviour);

namespace {

constexpr float kGap = 5.0f;
constexpr float kFirstStepMin = 170.0f;

void ShowObject(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void Tint(const engine::Ref<engine::ui::Image>& image, const engine::Color& color) {
  if (image) image->SetColor(color);
}


// The width of a plain step when the bar has few stages: the first one gets
// room for the start, the others share the difference.
float ProgressLength(int32_t position, float width, int32_t plainSteps) {
  if (position == 0) return std::clamp(width, kFirstStepMin, 10000.0f);
  if (plainSteps <= 1) return width;
  return width - (kFirstStepMin - width) / static_cast<float>(plainSteps - 1);
}

}  // namespace

void SpecialEventProgressUI::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
  v.Field("active", active);
  v.Field("placeholder", placeholder);
  v.Field("activeNormal", activeNormal);
  v.Field("activeVip", activeVip);
}

void SpecialEventProgressPrizeUI::Fields(engine::FieldVisitor& v) {
  SpecialEventProgressUI::Fields(v);
  v.Field("bg", bg);
  v.Field("contentWithoutCupGO", contentWithoutCupGO);
  v.Field("contentWithCupGO", contentWithCupGO);
  v.Field("coinsSmall", coinsSmall);
  v.Field("coinsMedium", coinsMedium);
  v.Field("coinsLarge", coinsLarge);
  v.Field("extraItemContainerGO", extraItemContainerGO);
  v.Field("extraItemCount", extraItemCount);
}

int32_t SpecialEventProgressPrizeUI::CoinVariation(int32_t quantity) {
  if (quantity >= 49000) return 2;
  if (quantity >= 19000) return 1;
  return 0;
}

void SpecialEventProgressPrizeUI::Setup(const std::optional<std::vector<SpecialEventReward>>& rewards,
                                        bool shouldReceiveCup) {
  showCup = shouldReceiveCup;
  ShowObject(contentWithCupGO, showCup);
  ShowObject(contentWithoutCupGO, !showCup);
  if (!rewards) return;
  const SpecialEventReward* coins = nullptr;
  const SpecialEventReward* extra = nullptr;
  for (const SpecialEventReward& reward : *rewards) {
    if (reward.type == SpecialEventReward::Type::Coins) coins = &reward;
    if (reward.type == SpecialEventReward::Type::ExtraItem) extra = &reward;
  }
  const bool anyCoins = coins != nullptr && coins->quantity >= 1;
  const int32_t k = anyCoins ? CoinVariation(coins->quantity) : -1;
  ShowObject(coinsSmall, k == 0);
  ShowObject(coinsMedium, k == 1);
  ShowObject(coinsLarge, k == 2);
  ShowObject(extraItemContainerGO, extra != nullptr);
  if (extra != nullptr && extraItemCount) extraItemCount->SetText("+" + std::to_string(extra->quantity));
}

std::string UISpecialEventProgressPanel::TemplateForActiveEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::string name = events != nullptr ? events->GetProgressPanelTemplateForCurrentEvent() : std::string();
  if (!name.empty() && engine::Template::Load(name) != nullptr) return name;
  return kTemplateName;
}

void UISpecialEventProgressPanel::PlayNow(engine::Animator* anim, const char* state) {
  if (anim == nullptr) return;
  anim->Play(state, 0, 0.0f);
  anim->Update(0.0f);
}

void UISpecialEventProgressPanel::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("progressBar", progressBar);
  v.Field("lifeItemContainer", lifeItemContainer);
  v.Field("progressItem", progressItem);
  v.Field("prizeProgressItem", prizeProgressItem);
  v.Field("lifeItemTemplate", lifeItemTemplate);
  v.Field("currentProgressText", currentProgressText);
  v.Field("maxProgressText", maxProgressText);
  v.Field("winsText", winsText);
  v.Field("bar", bar);
  v.Field("lostText", lostText);
  v.Field("panelAnimation", panelAnimation);
  v.Field("particles", particles);
}

bool UISpecialEventProgressPanel::PlayPanelClip(const std::string& clip) {
  engine::Animation* animation = panelAnimation.get();
  if (animation == nullptr || (*animation)[clip] == nullptr) return false;
  animation->Rewind(clip);
  return animation->Play(clip);
}

void UISpecialEventProgressPanel::ToggleParticle(bool on) {
  if (engine::GameObject* effect = particles.get()) effect->SetActive(on);
}

std::vector<UISpecialEventProgressPanel::BarSlot> UISpecialEventProgressPanel::LayoutBar(
    const std::vector<bool>& prizes, float barWidth) {
  const int32_t n = static_cast<int32_t>(prizes.size());
  auto hasPrize = [&](int32_t i) { return i >= 0 && i < n && prizes[static_cast<size_t>(i)]; };
  auto diameter = [&](int32_t i) -> float {
    if (i == n - 1) return 70.0f;
    return hasPrize(i - 1) || hasPrize(i + 1) ? 85.0f : 60.0f;
  };
  int32_t prizeStages = 0;
  float prizeSum = 0.0f;
  float endPad = kGap;
  for (int32_t i = 0; i < n; ++i) {
    if (!hasPrize(i)) continue;
    ++prizeStages;
    prizeSum += diameter(i);
    if (i == n - 1) endPad = 0.0f;
  }
  // With a prize on every stage no plain step is left to share the rest.
  const int32_t plainSteps = n - prizeStages;
  const float plain =
      plainSteps > 0 ? (barWidth - prizeSum - kGap * static_cast<float>(n) - endPad) / static_cast<float>(plainSteps)
                     : 0.0f;
  std::vector<BarSlot> slots;
  float x = kGap;
  int32_t plainIndex = 0;
  for (int32_t i = 0; i < n; ++i) {
    BarSlot slot;
    slot.prize = hasPrize(i);
    if (slot.prize) {
      slot.width = diameter(i);
    } else {
      slot.width = n <= 6 ? ProgressLength(plainIndex, plain, plainSteps) : plain;
      ++plainIndex;
    }
    slot.x = x + slot.width / 2.0f;
    x += slot.width + kGap;
    slots.push_back(slot);
  }
  return slots;
}

bool UISpecialEventProgressPanel::LifeAlive(int32_t fromEnd, int32_t lifes, uint32_t lifesRemaining) {
  if (lifes < 0) return false;
  if (lifesRemaining > static_cast<uint32_t>(lifes)) return true;
  return fromEnd >= lifes - static_cast<int32_t>(lifesRemaining);
}

void UISpecialEventProgressPanel::Setup(bool usePrev, bool /*interactable*/) {
  usePrevProgress = usePrev;
  // A running animation goes on; only its handle is forgotten.
  if (!usePrev) AnimateProgressRoutine = {};
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  activeEvent = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  so.reset();
  soCup.reset();
  stages.clear();
  currentProgressState.reset();
  maxLifes = 0;
  maxProgress = 0;
  if (activeEvent != nullptr && events != nullptr) {
    so = art_.Hold(activeEvent->thisEventId, [this](std::shared_ptr<SpecialEventDataSO> data) {
      so = std::move(data);
      SetupUi();
      TintProgressItems();
    });
    soCup = art_.HoldCup(activeEvent->thisEventId, [this](std::shared_ptr<SpecialEventCupSO> data) { soCup = std::move(data); });
    if (activeEvent->thisEvent != nullptr) {
      stages = activeEvent->thisEvent->stages;
      maxLifes = activeEvent->thisEvent->numberOfLifes;
      maxProgress = static_cast<int32_t>(stages.size());
    }
    currentProgressState =
        usePrev && activeEvent->previousProgress ? activeEvent->previousProgress : activeEvent->currentProgress;
  }
  ClearUIItems();
  SetupUi();
  SetupProgressBar();
  SetupLifes();
  ToggleProgress();
  ToggleLifes();
}

void UISpecialEventProgressPanel::OnDisable() { art_.Release(); }
void UISpecialEventProgressPanel::OnDestroy() { art_.Release(); }

void UISpecialEventProgressPanel::ClearUIItems() {
  for (const auto& item : progressItemsList) {
    if (item) engine::Object::Destroy(item->gameObject());
  }
  for (const auto& life : lifeItemsList) {
    if (life) engine::Object::Destroy(life->gameObject());
  }
  progressItemsList.clear();
  lifeItemsList.clear();
}

void UISpecialEventProgressPanel::SetupUi() {
  if (so == nullptr) return;  // the template's look stays until the art is in
  Tint(bar, so->ProgressBgColor);
  if (currentProgressText) currentProgressText->SetColor(so->PanelText2Color);
  if (maxProgressText) maxProgressText->SetColor(so->PanelText1Color);
  if (winsText) {
    winsText->SetColor(so->PanelText1Color);
    winsText->SetText(LocalizationManager::Localized("special_event_wins"));
  }
}

void UISpecialEventProgressPanel::SetupProgressBar() {
  prizeCount = 0;
  if (!progressBar || activeEvent == nullptr) return;
  std::vector<bool> prizes;
  for (int32_t i = 0; i < maxProgress; ++i) prizes.push_back(activeEvent->StageHasAnyPrize(i, usePrevProgress));
  prizeCount = static_cast<int32_t>(std::count(prizes.begin(), prizes.end(), true));
  const auto stepTemplate = engine::Template::Load(progressItem);
  const auto prizeTemplate = engine::Template::Load(prizeProgressItem);
  const std::vector<BarSlot> slots = LayoutBar(prizes, progressBar->rect().width);
  for (int32_t i = 0; i < maxProgress; ++i) {
    const BarSlot& slot = slots[static_cast<size_t>(i)];
    const auto& original = slot.prize ? prizeTemplate : stepTemplate;
    engine::GameObject* made = original != nullptr ? engine::Instantiate(original, progressBar->gameObject()) : nullptr;
    SpecialEventProgressUI* item = made != nullptr ? made->GetComponent<SpecialEventProgressUI>() : nullptr;
    if (item == nullptr) {
      progressItemsList.emplace_back(nullptr);
      continue;
    }
    auto* rect = made->GetComponent<engine::ui::RectTransform>();
    const float height = slot.prize ? slot.width : (rect != nullptr ? rect->sizeDelta().y : 0.0f);
    if (rect != nullptr) {
      rect->SetSizeDelta({slot.width, height});
      rect->SetAnchoredPosition({slot.x, 0.0f});
    }
    if (auto* prize = dynamic_cast<SpecialEventProgressPrizeUI*>(item)) {
      prize->Setup(activeEvent->GetRewards(i, usePrevProgress), activeEvent->ShouldReceiveCup(i, usePrevProgress));
    } else {
      // Plain steps are drawn under the prize items.
      made->transform()->SetSiblingIndex(0);
      ShowObject(item->activeVip, false);
      ShowObject(item->activeNormal, true);
    }
    progressItemsList.emplace_back(item);
  }
  TintProgressItems();
}

// The template's colours stay until the art is in.
void UISpecialEventProgressPanel::TintProgressItems() {
  if (so == nullptr) return;
  for (const auto& ref : progressItemsList) {
    SpecialEventProgressUI* item = ref.get();
    if (item == nullptr) continue;
    Tint(item->placeholder, so->ProgressPlaceholderColor);
    Tint(item->active, so->ProgressActiveColor);
    if (auto* prize = dynamic_cast<SpecialEventProgressPrizeUI*>(item)) Tint(prize->bg, so->ProgressBgColor);
  }
}

void UISpecialEventProgressPanel::SetupLifes() {
  if (!lifeItemsList.empty() || !lifeItemContainer) return;
  const auto original = engine::Template::Load(lifeItemTemplate);
  if (original == nullptr) return;
  for (int32_t i = 0; i < maxLifes; ++i) {
    engine::GameObject* made = engine::Instantiate(original, lifeItemContainer->gameObject());
    if (made == nullptr) continue;
    made->SetActive(true);
    lifeItemsList.emplace_back(made->GetComponent<engine::Animator>());
  }
}

void UISpecialEventProgressPanel::ToggleLifes() {
  if (!currentProgressState) return;
  const uint32_t remaining = currentProgressState->lifesRemaining;
  const int32_t count = static_cast<int32_t>(lifeItemsList.size());
  // Walks only the icons there are, however many lives the server sends.
  for (int32_t j = 0; j < count; ++j) {
    engine::Animator* anim = lifeItemsList[static_cast<size_t>(count - 1 - j)].get();
    PlayNow(anim, LifeAlive(j, maxLifes, remaining) ? "active" : "deactive");
  }
}

void UISpecialEventProgressPanel::ToggleProgress() {
  if (!currentProgressState || activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;
  // A progress before any stage (id 0) stands at the first one.
  int32_t p = 0;
  if (currentProgressState->currentStageId != 0) {
    if (const auto stage = activeEvent->thisEvent->GetStageById(currentProgressState->currentStageId)) {
      p = stage->stagePosition;
    }
  }
  if (currentProgressText) currentProgressText->SetText(" " + std::to_string(p));
  if (maxProgressText) maxProgressText->SetText("/" + std::to_string(maxProgress));
  for (int32_t i = 0; i < static_cast<int32_t>(progressItemsList.size()); ++i) {
    SpecialEventProgressUI* item = progressItemsList[static_cast<size_t>(i)].get();
    engine::Animator* anim = item != nullptr ? item->anim.get() : nullptr;
    if (anim == nullptr) continue;
    if (i < p) {
      PlayNow(anim, "active");
    } else if (i == p && !usePrevProgress) {
      PlayNow(anim, "deactive");
      anim->CrossFadeInFixedTime("next", 0.5f);
    } else {
      PlayNow(anim, "deactive");
    }
  }
}

UISpecialEventProgressPanel::Hooks& UISpecialEventProgressPanel::hooks() {
  static Hooks h;
  return h;
}

int32_t UISpecialEventProgressPanel::PositionOf(const ActiveEventProgress& progress) const {
  // A progress before any stage (id 0) stands at the first one.
  if (progress.currentStageId == 0 || activeEvent == nullptr || activeEvent->thisEvent == nullptr) return 0;
  const auto stage = activeEvent->thisEvent->GetStageById(progress.currentStageId);
  return stage != nullptr ? stage->stagePosition : 0;
}

void UISpecialEventProgressPanel::AnimateProgressToState(const ActiveEventProgress& next, float delay) {
  const std::optional<ActiveEventProgress> prev = currentProgressState;
  currentProgressState = next;
  if (!prev) {
    // Nothing to animate from: the panel takes the state at once.
    ToggleProgress();
    ToggleLifes();
    return;
  }
  // A routine with nothing to wait for ends inside StartRoutine: its handle is then kept by no one.
  animating_ = true;
  const engine::RoutineHandle started =
      StartRoutine(AnimateProgressInternal(engine::Ref<UISpecialEventProgressPanel>(this), *prev, next, delay));
  if (animating_) AnimateProgressRoutine = started;
}

engine::Routine UISpecialEventProgressPanel::AnimateProgressInternal(engine::Ref<UISpecialEventProgressPanel> self,
                                                                     ActiveEventProgress prev, ActiveEventProgress next,
                                                                     float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  if (!self) co_return;
  bool reset = true;
  bool lostLife = false;
  const int32_t last = static_cast<int32_t>(self->lifeItemsList.size()) - 1;
  if (prev.lifesRemaining > next.lifesRemaining) {
    const int32_t from = self->maxLifes - static_cast<int32_t>(prev.lifesRemaining);
    const int32_t to = self->maxLifes - static_cast<int32_t>(next.lifesRemaining);
    for (int32_t i = std::max(from, 0); i < to; ++i) {
      // More lives lost than icons never reach past the first icon.
      const int32_t icon = last - i;
      if (icon >= 0) {
        if (engine::Animator* life = self->lifeItemsList[static_cast<size_t>(icon)].get()) life->Play("deactivating", 0, 0.0f);
      }
      if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_labelplayer_fadein", 1.2f);
      lostLife = true;
      co_await engine::WaitForSeconds{0.6f};
      if (!self) co_return;
    }
  }
  const int32_t a = self->PositionOf(prev);
  const int32_t b = self->PositionOf(next);
  if (a < b && !lostLife) {
    for (int32_t i = a; i < b; ++i) {
      const bool prize = self->activeEvent != nullptr && self->activeEvent->StageHasAnyPrize(i, self->usePrevProgress);
      if (i < static_cast<int32_t>(self->progressItemsList.size())) {
        SpecialEventProgressUI* item = self->progressItemsList[static_cast<size_t>(i)].get();
        if (item != nullptr) self->BeforeStageActivates(*item);
        if (item != nullptr && item->anim) item->anim->Play("activating", 0, 0.0f);
        self->AfterStageActivates(i);
      }
      if (GameAudioManager* audio = GameAudioManager::Instance()) {
        audio->PlaySound("menu_cup_bar_won", false);
        if (prize) audio->PlaySoundDelayed("menu_rew_questionmark_bag", 1.0f);
      }
      co_await engine::WaitForSeconds{0.4f};
      if (!self) co_return;
      if (self->currentProgressText) self->currentProgressText->SetText(" " + std::to_string(i + 1));
      co_await engine::WaitForSeconds{prize ? 0.8f : 0.4f};
      if (!self) co_return;
      const std::shared_ptr<ActiveEventState> active = self->activeEvent;
      if (!prize || active == nullptr || (active->GetLastCupReward().empty() && !active->IsEndless())) continue;
      const ActiveEventState::Rewards rewards = active->GetRewards(i, true);
      if (rewards) self->OnRewardsWon.Invoke(*rewards);
      // The cup reward page takes the prize; when its collect popup opens
      // first, that popup answers for the event's playing state.
      if (hooks().handOverStagePrize &&
          hooks().handOverStagePrize(i, rewards, active->ShouldReceiveCup(i, self->usePrevProgress), self->usePrevProgress)) {
        reset = false;
      }
    }
  }
  if (reset && self->activeEvent != nullptr) self->activeEvent->ResetWasPlayingState();
  self->AnimateProgressRoutine = {};
  self->animating_ = false;
}

bool UISpecialEventProgressPanel::StopOnGoingAnimation() {
  if (!AnimateProgressRoutine.valid()) return false;
  StopRoutine(AnimateProgressRoutine);
  AnimateProgressRoutine = {};
  animating_ = false;
  Setup(false, true);
  return true;
}

void UISpecialEventProgressPanel::RemoveLastLife() {
  if (lifeItemsList.empty() || maxLifes < 1) return;
  const size_t last = std::min(static_cast<size_t>(maxLifes), lifeItemsList.size()) - 1;
  if (engine::Animator* anim = lifeItemsList[last].get()) anim->Play("life_removing", 0, 0.0f);
}
