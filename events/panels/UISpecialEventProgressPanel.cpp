/*
 * Draws an event's progress as a bar of stage items and a row of life icons, and animates the way
 * from one progress to the next. Setup reads the active event, builds the items and puts them into
 * their states at once; AnimateProgressToState then starts a routine that plays lost lives or won
 * stages and passes prizes on. The art is held separately and may come later, so colours and cups
 * can be put on items already built. A stage item that could not be made stays as a null entry,
 * which keeps list indexes equal to stage positions.
 */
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
#include "economy/panels/UICardContainerElements.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "events/art/CupSprite.h"
#include "events/cups/PrizeCardGlow.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(SpecialEventProgressUI, engine::MonoBehaviour);
ENGINE_REGISTER_TYPE(SpecialEventProgressPrizeUI, SpecialEventProgressUI);
ENGINE_REGISTER_TYPE(UISpecialEventProgressPanel, engine::MonoBehaviour);

namespace {

// Space before the first item and between neighbours, in the same units as the bar's width.
constexpr float kGap = 5.0f;
// Least width of the first plain step in bars of up to six stages.
constexpr float kFirstStepMin = 170.0f;

void ShowObject(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void Tint(const engine::Ref<engine::ui::Image>& image, const engine::Color& color) {
  if (image) image->SetColor(color);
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
  v.Field("cupContainer", cupContainer);
  v.Field("contentWithoutCupGO", contentWithoutCupGO);
  v.Field("contentWithCupGO", contentWithCupGO);
  v.Field("tokensCombinations", tokensCombinations);
  v.Field("tokensCombinationsWithoutCup", tokensCombinationsWithoutCup);
  v.Field("coinsVariations", coinsVariations);
  v.Field("coinsVariationsWithoutCup", coinsVariationsWithoutCup);
  v.Field("extraItemContainerGO", extraItemContainerGO);
  v.Field("extraItemCount", extraItemCount);
  v.Field("randomCardSprite", randomCardSprite);
  v.Field("waitBeforeChangeColor", waitBeforeChangeColor);
  v.Field("timeForFade", timeForFade);
}

int32_t SpecialEventProgressPrizeUI::CoinVariation(int32_t quantity) {
  return SpecialEventCupPrizeInfo::CoinVariation(quantity);
}

void SpecialEventProgressPrizeUI::OnDestroy() { KillRoutines(); }

void SpecialEventProgressPrizeUI::KillRoutines() { StopAllRoutines(); }

void SpecialEventProgressPrizeUI::Setup(const std::string& cupTemplate, const std::string& logo, int32_t cupType,
                                        const std::optional<std::vector<SpecialEventReward>>& rewards,
                                        bool shouldReceiveCup) {
  // Has to be set first, because SetupCards and SetupCoins choose between the layouts with and
  // without a cup by this flag.
  showCup = shouldReceiveCup;
  ShowObject(contentWithCupGO, showCup);
  ShowObject(contentWithoutCupGO, !showCup);
  if (showCup) SetupCup(cupTemplate, logo, cupType);
  SetupCards(rewards);
}

// Removes the earlier cup before it makes a new one, so it can be called again when the art comes
// in late.
void SpecialEventProgressPrizeUI::SetupCup(const std::string& cupTemplate, const std::string& logo, int32_t cupType) {
  if (engine::GameObject* old = instantiatedCup.get()) engine::Object::Destroy(old);
  instantiatedCup = {};
  engine::ui::RectTransform* container = cupContainer.get();
  const auto original = cupTemplate.empty() ? nullptr : engine::Template::Load(cupTemplate);
  // Until the cup's art is in, the item shows its prizes without the picture.
  if (container == nullptr || original == nullptr) return;
  engine::GameObject* cup = engine::Instantiate(original, container->gameObject());
  if (cup == nullptr) return;
  instantiatedCup = cup;
  if (CupSprite* sprite = cup->GetComponent<CupSprite>()) sprite->Setup(cupType, logo);
}

void SpecialEventProgressPrizeUI::SetupCards(const std::optional<std::vector<SpecialEventReward>>& rewards) {
  // Without a value the cards, coins and glows of the last setup stay as they are. An empty list
  // goes on and hides the coins and the extra item.
  if (!rewards) return;
  particleReferences.clear();
  // Glows of an earlier setup would go on recolouring cards that are no longer random.
  KillRoutines();
  // These point into rewards and are not kept beyond this call. If there are several coin or
  // extra-item rewards, the last of each is used; all other types count as cards.
  const SpecialEventReward* coins = nullptr;
  const SpecialEventReward* extra = nullptr;
  std::vector<const SpecialEventReward*> cards;
  for (const SpecialEventReward& reward : *rewards) {
    if (reward.type == SpecialEventReward::Type::Coins) {
      coins = &reward;
    } else if (reward.type == SpecialEventReward::Type::ExtraItem) {
      extra = &reward;
    } else {
      cards.push_back(&reward);
    }
  }
  const std::vector<TokenCombination>& layouts = showCup ? tokensCombinations : tokensCombinationsWithoutCup;
  const int32_t chosen =
      SpecialEventCupPrizeInfo::LayoutFor(static_cast<int32_t>(cards.size()), static_cast<int32_t>(layouts.size()));
  // A negative index means that no layout was chosen, and the loop below then hides the slots of
  // every layout.
  const size_t slots = chosen < 0 ? 0 : layouts[static_cast<size_t>(chosen)].tokens.size();
  for (const TokenCombination& layout : layouts) {
    // Layouts are matched by their number of slots, so each one with as many slots as the chosen
    // layout is filled.
    if (chosen < 0 || layout.tokens.size() != slots) {
      for (const auto& token : layout.tokens) {
        if (UICardContainerElements* slot = token.get(); slot != nullptr && slot->gameObject()->activeSelf())
          slot->gameObject()->SetActive(false);
      }
    } else {
      if (engine::ui::RectTransform* parent = layout.parent.get()) parent->gameObject()->SetActive(true);
      // Bounded by both lists: spare slots stay as they were, and cards beyond the slots are not
      // drawn.
      for (size_t j = 0; j < layout.tokens.size() && j < cards.size(); ++j) {
        UICardContainerElements* slot = layout.tokens[j].get();
        if (slot == nullptr) continue;
        slot->gameObject()->SetActive(true);
        // Kept for ToggleParticles. The list is emptied at the start of each setup, so it follows
        // the cards now shown.
        particleReferences.emplace_back(slot->GetFirstParticleSystem());
        particleReferences.emplace_back(slot->GetSecondParticleSystem());
        const SpecialEventReward& card = *cards[j];
        if (card.type == SpecialEventReward::Type::RandomCard) {
          // Routines stop with an inactive object: a hidden card keeps its template look.
          if (slot->gameObject()->activeInHierarchy())
            StartRoutine(AnimateRandomCardParticlesWithTwoGlows(engine::Ref<UICardContainerElements>(slot)));
          continue;
        }
        PrizeCardGlow::ShowCard(*slot, card, nullptr);
      }
    }
    SetupCoins(coins);
    SetupExtraItem(extra);
  }
  // Also when the template has no layouts.
  if (layouts.empty()) {
    SetupCoins(coins);
    SetupExtraItem(extra);
  }
}

engine::Routine SpecialEventProgressPrizeUI::AnimateRandomCardParticlesWithTwoGlows(
    engine::Ref<UICardContainerElements> cardElements) {
  return PrizeCardGlow::TwoGlows(std::move(cardElements), randomCardSprite, timeForFade, waitBeforeChangeColor, true);
}

void SpecialEventProgressPrizeUI::SetupCoins(const SpecialEventReward* coinReward) {
  const std::vector<engine::Ref<engine::ui::Image>>& pictures = showCup ? coinsVariations : coinsVariationsWithoutCup;
  engine::ui::Image* first = pictures.empty() ? nullptr : pictures.front().get();
  // The first picture's parent stands for the whole group, so one switch shows or hides the coin
  // pictures under it.
  engine::Transform* parent = first != nullptr ? first->transform()->parent() : nullptr;
  const bool any = coinReward != nullptr && coinReward->quantity >= 1;
  if (parent != nullptr) parent->gameObject()->SetActive(any);
  if (!any) return;
  const int32_t k = CoinVariation(coinReward->quantity);
  // Leaves on only the picture whose index equals the variation; an index outside the list turns
  // them all off.
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (engine::ui::Image* picture = pictures[i].get()) picture->gameObject()->SetActive(static_cast<int32_t>(i) == k);
  }
}

void SpecialEventProgressPrizeUI::SetupExtraItem(const SpecialEventReward* extraItem) {
  ShowObject(extraItemContainerGO, extraItem != nullptr);
  if (extraItem != nullptr && extraItemCount) extraItemCount->SetText("+" + std::to_string(extraItem->quantity));
}

void SpecialEventProgressPrizeUI::ToggleParticles(bool on) {
  for (const auto& ref : particleReferences) {
    engine::ParticleSystem* particles = ref.get();
    if (particles == nullptr) continue;
    // Particles already in the air are removed as well, since switching the emission off would
    // only stop new ones.
    particles->Clear();
    particles->SetEmissionEnabled(on);
  }
}

// Gives a usable name in every case: with no manager, an empty name or a template that does not
// load, it falls back to kTemplateName.
std::string UISpecialEventProgressPanel::TemplateForActiveEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::string name = events != nullptr ? events->GetProgressPanelTemplateForCurrentEvent() : std::string();
  if (!name.empty() && engine::Template::Load(name) != nullptr) return name;
  return kTemplateName;
}

void UISpecialEventProgressPanel::PlayNow(engine::Animator* anim, const char* state) {
  if (anim == nullptr) return;
  anim->Play(state, 0, 0.0f);
  // The update of zero length puts the state on now. Without it the old pose would stay until the
  // animator's next update, and a fade started right after the call would not begin from the new
  // state.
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

// Returns false when there is no animation or no such clip. The rewind makes a clip that was left
// partway start from its beginning.
bool UISpecialEventProgressPanel::PlayPanelClip(const std::string& clip) {
  engine::Animation* animation = panelAnimation.get();
  if (animation == nullptr || (*animation)[clip] == nullptr) return false;
  animation->Rewind(clip);
  return animation->Play(clip);
}

void UISpecialEventProgressPanel::ToggleParticle(bool on) {
  if (engine::GameObject* effect = particles.get()) effect->SetActive(on);
  for (const auto& item : progressItemsList) {
    if (auto* prize = dynamic_cast<SpecialEventProgressPrizeUI*>(item.get())) prize->ToggleParticles(on);
  }
}

// Gives prize items fixed widths and shares the rest of the bar among the plain steps. For a bar
// of 600 with two plain stages and a prize at the end, the prize takes 70 and three gaps take 15,
// so each plain step gets (600 - 85) / 2 = 257.5. The centres come out at 133.75, 396.25 and 565,
// and the prize ends exactly at 600.
std::vector<UISpecialEventProgressPanel::BarSlot> UISpecialEventProgressPanel::LayoutBar(
    const std::vector<bool>& prizes, float barWidth) {
  const int32_t n = static_cast<int32_t>(prizes.size());
  auto hasPrize = [&](int32_t i) { return i >= 0 && i < n && prizes[static_cast<size_t>(i)]; };
  // The last stage's item is 70 wide whatever stands beside it. Before that, a prize next to
  // another prize is 85 wide and one on its own is 60.
  auto diameter = [&](int32_t i) -> float {
    if (i == n - 1) return 70.0f;
    return hasPrize(i - 1) || hasPrize(i + 1) ? 85.0f : 60.0f;
  };
  int32_t prizeStages = 0;
  float prizeSum = 0.0f;
  // Room left free at the right end: one gap after a plain last step, none after a prize there.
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
      // Beyond six stages all plain steps share one width, and no extra room is given to the
      // first.
      slot.width = n <= 6 ? GetProgressLength(plainIndex, plain, plainSteps) : plain;
      ++plainIndex;
    }
    slot.x = x + slot.width / 2.0f;
    x += slot.width + kGap;
    slots.push_back(slot);
  }
  return slots;
}

// The first plain step gets room for the start, the others share the difference.
// A step already wider than that room takes nothing, so the others keep their width.
float UISpecialEventProgressPanel::GetProgressLength(int32_t position, float width, int32_t plainSteps) {
  // With a width of 100 and four plain steps, the first gets 170 and each other 100 - 70 / 3,
  // about 76.7, so together they still take 400.
  const float first = std::clamp(width, kFirstStepMin, 10000.0f);
  if (position == 0) return first;
  // Keeps the division below from having zero as its divisor.
  if (plainSteps <= 1) return width;
  return width - (first - width) / static_cast<float>(plainSteps - 1);
}

// fromEnd counts icons from the right, where lives go out first. With three lives and one
// remaining the limit is 3 - 1 = 2, so the icons at 0 and 1 are out and the leftmost, at 2, is
// alive.
bool UISpecialEventProgressPanel::LifeAlive(int32_t fromEnd, int32_t lifes, uint32_t lifesRemaining) {
  if (lifes < 0) return false;
  // Comes before the cast below, which then sees at most lifes and so cannot turn a huge unsigned
  // count into a negative number.
  if (lifesRemaining > static_cast<uint32_t>(lifes)) return true;
  return fromEnd >= lifes - static_cast<int32_t>(lifesRemaining);
}

// Builds the whole panel anew from the active event. The state is read first, then the old items
// are cleared and new ones made, and the two toggles come last because they need both the items
// and currentProgressState.
void UISpecialEventProgressPanel::Setup(bool usePrev, bool /*interactable*/) {
  usePrevProgress = usePrev;
  // A running animation goes on; only its handle is forgotten.
  if (!usePrev) AnimateProgressRoutine = {};
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  activeEvent = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // Cleared before anything is read, so that without an active event the panel ends up empty
  // instead of keeping the last event's stages.
  so.reset();
  soCup.reset();
  stages.clear();
  currentProgressState.reset();
  maxLifes = 0;
  maxProgress = 0;
  if (activeEvent != nullptr && events != nullptr) {
    // Late art is put on the items that are there. A full Setup would destroy them and cut into a
    // running animation.
    so = art_.Hold(activeEvent->thisEventId, [this](std::shared_ptr<SpecialEventDataSO> data) {
      so = std::move(data);
      SetupUi();
      TintProgressItems();
      // The cups take their logo template from so, so they are made again here and not just when
      // the cup art arrives.
      SetupPrizeCups();
      OnLateArtApplied();
    });
    soCup = art_.HoldCup(activeEvent->thisEventId, [this](std::shared_ptr<SpecialEventCupSO> data) {
      soCup = std::move(data);
      SetupPrizeCups();
    });
    if (activeEvent->thisEvent != nullptr) {
      stages = activeEvent->thisEvent->stages;
      maxLifes = activeEvent->thisEvent->numberOfLifes;
      maxProgress = static_cast<int32_t>(stages.size());
    }
    // When the previous progress is asked for but there is none, the current one is shown.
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

// A hidden panel gives up its holds on the art; the next Setup takes them again.
void UISpecialEventProgressPanel::OnDisable() { art_.Release(); }
void UISpecialEventProgressPanel::OnDestroy() { art_.Release(); }

// Stops the glow routines before their items are destroyed. Emptying the lists matters too, since
// SetupLifes makes nothing while lifeItemsList still has entries.
void UISpecialEventProgressPanel::ClearUIItems() {
  for (const auto& item : progressItemsList) {
    if (auto* prize = dynamic_cast<SpecialEventProgressPrizeUI*>(item.get())) prize->KillRoutines();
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
  // One entry for each position, and LayoutBar answers with one slot for each entry, so the slots
  // indexed below are always there.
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
      // The null entry keeps the later items at their own positions, which ToggleProgress and the
      // animation count on.
      progressItemsList.emplace_back(nullptr);
      continue;
    }
    auto* rect = made->GetComponent<engine::ui::RectTransform>();
    // Prize items are as high as they are wide, while plain steps keep the height of their
    // template.
    const float height = slot.prize ? slot.width : (rect != nullptr ? rect->sizeDelta().y : 0.0f);
    if (rect != nullptr) {
      rect->SetSizeDelta({slot.width, height});
      rect->SetAnchoredPosition({slot.x, 0.0f});
    }
    if (auto* prize = dynamic_cast<SpecialEventProgressPrizeUI*>(item)) {
      const auto stage = stages.find(i);
      // Turns the stage's cup value into an index that starts at zero, so a value of 0 becomes -1,
      // the same as for a missing stage.
      const int32_t cup = stage != stages.end() && stage->second ? static_cast<int32_t>(stage->second->cup) - 1 : -1;
      prize->Setup(soCup ? soCup->CupUITemplate : std::string(), so ? so->cupSpriteLogoTransformTemplate : std::string(),
                   cup, activeEvent->GetRewards(i, usePrevProgress), activeEvent->ShouldReceiveCup(i, usePrevProgress));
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

// Cup art that comes after the bar puts the cups on the prize items that give one.
void UISpecialEventProgressPanel::SetupPrizeCups() {
  for (int32_t i = 0; i < static_cast<int32_t>(progressItemsList.size()); ++i) {
    auto* prize = dynamic_cast<SpecialEventProgressPrizeUI*>(progressItemsList[static_cast<size_t>(i)].get());
    const auto stage = stages.find(i);
    // showCup was settled by the item's own Setup, so an item whose stage gives no cup is left
    // alone here.
    if (prize == nullptr || !prize->showCup || stage == stages.end() || !stage->second) continue;
    prize->SetupCup(soCup ? soCup->CupUITemplate : std::string(), so ? so->cupSpriteLogoTransformTemplate : std::string(),
                    static_cast<int32_t>(stage->second->cup) - 1);
  }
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
  // Icons that exist are kept, so a change in the number of lives shows only after ClearUIItems.
  if (!lifeItemsList.empty() || !lifeItemContainer) return;
  const auto original = engine::Template::Load(lifeItemTemplate);
  if (original == nullptr) return;
  for (int32_t i = 0; i < maxLifes; ++i) {
    engine::GameObject* made = engine::Instantiate(original, lifeItemContainer->gameObject());
    // A failed icon leaves no gap in the list, which can then be shorter than maxLifes;
    // ToggleLifes therefore counts by the list's size.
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
    // j runs from the right, so with three icons j = 0 is index 2. With two of three lives left, j
    // = 0 fails the test 0 >= 1 and goes dark, while the other two stay lit.
    engine::Animator* anim = lifeItemsList[static_cast<size_t>(count - 1 - j)].get();
    PlayNow(anim, LifeAlive(j, maxLifes, remaining) ? "active" : "deactive");
  }
}

void UISpecialEventProgressPanel::ToggleProgress() {
  if (!currentProgressState || activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;
  // A progress before any stage (id 0) stands at the first one.
  int32_t p = 0;
  if (currentProgressState->currentStageId != 0) {
    // An id that matches no stage leaves p at 0, just as id 0 does.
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
    // With three stages and p = 1, the first item is active, the second fades to "next" and the
    // third stays dark. With usePrevProgress the item at p stays dark as well.
    if (i < p) {
      PlayNow(anim, "active");
    } else if (i == p && !usePrevProgress) {
      PlayNow(anim, "deactive");
      // PlayNow has already entered "deactive", so the half-second fade starts from there.
      anim->CrossFadeInFixedTime("next", 0.5f);
    } else {
      PlayNow(anim, "deactive");
    }
  }
}

// One set for all panels, made at the first call. The animation tests handOverStagePrize before it
// calls it, so it may stay unset.
UISpecialEventProgressPanel::Hooks& UISpecialEventProgressPanel::hooks() {
  static Hooks h;
  return h;
}

int32_t UISpecialEventProgressPanel::PositionOf(const ActiveEventProgress& progress) const {
  // A progress before any stage (id 0) stands at the first one.
  if (progress.currentStageId == 0 || activeEvent == nullptr || activeEvent->thisEvent == nullptr) return 0;
  // Follows the same rule as ToggleProgress, so an animation starts from the position that the
  // counter shows.
  const auto stage = activeEvent->thisEvent->GetStageById(progress.currentStageId);
  return stage != nullptr ? stage->stagePosition : 0;
}

void UISpecialEventProgressPanel::AnimateProgressToState(const ActiveEventProgress& next, float delay) {
  // The old state is copied before it is overwritten. currentProgressState takes the target at
  // once, not when the animation ends, so a second call made meanwhile starts from this target.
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
  // The routine clears animating_ as its last act, so false here means it has already ended.
  // Storing its handle then could make StopOnGoingAnimation take it for a running one.
  if (animating_) AnimateProgressRoutine = started;
}

// The panel can be destroyed during a wait, so self is a Ref and is tested after each one before
// it is used. prev and next are taken by value because the caller's objects may be gone by the
// time the routine resumes.
engine::Routine UISpecialEventProgressPanel::AnimateProgressInternal(engine::Ref<UISpecialEventProgressPanel> self,
                                                                     ActiveEventProgress prev, ActiveEventProgress next,
                                                                     float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  if (!self) co_return;
  bool reset = true;
  bool lostLife = false;
  if (prev.lifesRemaining > next.lifesRemaining) {
    // Both count lives already lost: with maxLifes 3, going from three left to one gives 0 and 2,
    // so i takes 0 and 1 and, with three icons, those at index 2 and 1 go out.
    const int32_t from = self->maxLifes - static_cast<int32_t>(prev.lifesRemaining);
    const int32_t to = self->maxLifes - static_cast<int32_t>(next.lifesRemaining);
    // from is negative when the server counted more lives than maxLifes. Going from five to two
    // with maxLifes 3 gives -2 and 1, and the loop then plays just i = 0.
    for (int32_t i = std::max(from, 0); i < to; ++i) {
      // More lives lost than icons never reach past the first icon. Counted on
      // the icons there now: a Setup during the wait may have built others.
      const int32_t icon = static_cast<int32_t>(self->lifeItemsList.size()) - 1 - i;
      if (icon >= 0) {
        if (engine::Animator* life = self->lifeItemsList[static_cast<size_t>(icon)].get()) life->Play("deactivating", 0, 0.0f);
      }
      if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_labelplayer_fadein", 1.2f);
      // Set inside the loop, so a loss that plays nothing, such as five lives to four with
      // maxLifes 3, does not hold back the stages won.
      lostLife = true;
      co_await engine::WaitForSeconds{0.6f};
      if (!self) co_return;
    }
  }
  // Looked up after the waits, because a Setup in the meantime may have changed the event that the
  // positions belong to.
  const int32_t a = self->PositionOf(prev);
  const int32_t b = self->PositionOf(next);
  if (a < b && !lostLife) {
    // The item at i is the stage just won, so going from 0 to 2 lights items 0 and 1 and sets the
    // counter to 1 and then 2.
    for (int32_t i = a; i < b; ++i) {
      const bool prize = self->activeEvent != nullptr && self->activeEvent->StageHasAnyPrize(i, self->usePrevProgress);
      if (i < static_cast<int32_t>(self->progressItemsList.size())) {
        SpecialEventProgressUI* item = self->progressItemsList[static_cast<size_t>(i)].get();
        if (item != nullptr) self->BeforeStageActivates(*item);
        if (item != nullptr && item->anim) item->anim->Play("activating", 0, 0.0f);
        // Called even when the item is null, whereas BeforeStageActivates gets an existing item.
        self->AfterStageActivates(i);
      }
      if (GameAudioManager* audio = GameAudioManager::Instance()) {
        audio->PlaySound("menu_cup_bar_won", false);
        if (prize) audio->PlaySoundDelayed("menu_rew_questionmark_bag", 1.0f);
      }
      co_await engine::WaitForSeconds{0.4f};
      if (!self) co_return;
      if (self->currentProgressText) self->currentProgressText->SetText(" " + std::to_string(i + 1));
      // Together with the wait before it, a stage with a prize takes 1.2 seconds and a plain one
      // 0.8.
      co_await engine::WaitForSeconds{prize ? 0.8f : 0.4f};
      if (!self) co_return;
      // This copy keeps the event alive even if one of the handlers called below makes the panel
      // change its activeEvent.
      const std::shared_ptr<ActiveEventState> active = self->activeEvent;
      // Goes straight to the next stage when there is no prize to pass on, or when the last cup
      // reward is empty and the event is not endless.
      if (!prize || active == nullptr || (active->GetLastCupReward().empty() && !active->IsEndless())) continue;
      const ActiveEventState::Rewards rewards = active->GetRewards(i, true);
      // Missing rewards raise no event here, yet the hook below is still asked and receives the
      // empty value.
      if (rewards) self->OnRewardsWon.Invoke(*rewards);
      // The cup reward page takes the prize; when its collect popup opens
      // first, that popup answers for the event's playing state.
      if (hooks().handOverStagePrize &&
          hooks().handOverStagePrize(i, rewards, active->ShouldReceiveCup(i, self->usePrevProgress), self->usePrevProgress)) {
        // One stage taken over is enough to prevent the reset at the end, whatever the answer for
        // the others.
        reset = false;
      }
    }
  }
  if (reset && self->activeEvent != nullptr) self->activeEvent->ResetWasPlayingState();
  // The exits after a lost self skip these lines, as there is then no panel to write to.
  self->AnimateProgressRoutine = {};
  self->animating_ = false;
}

// The Setup redraws the current progress, because a stopped animation can leave items and counter
// halfway. A Setup without usePrev empties the handle too, so false does not prove that no routine
// is running.
bool UISpecialEventProgressPanel::StopOnGoingAnimation() {
  if (!AnimateProgressRoutine.valid()) return false;
  StopRoutine(AnimateProgressRoutine);
  AnimateProgressRoutine = {};
  animating_ = false;
  Setup(false, true);
  return true;
}

void UISpecialEventProgressPanel::RemoveLastLife() {
  // The index below is unsigned, so without this test an empty list or zero lives would wrap it
  // round to a huge number.
  if (lifeItemsList.empty() || maxLifes < 1) return;
  // Picks the rightmost icon within maxLifes: index 2 for three lives, or the last icon when there
  // are fewer icons than lives.
  const size_t last = std::min(static_cast<size_t>(maxLifes), lifeItemsList.size()) - 1;
  if (engine::Animator* anim = lifeItemsList[last].get()) anim->Play("life_removing", 0, 0.0f);
}
