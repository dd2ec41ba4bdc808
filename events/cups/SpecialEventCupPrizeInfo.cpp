/*
 * Fills the prize panel of one stage and runs the glow of its random cards. Setup replaces the
 * cup, then SetupCards sorts the rewards into coins, extra item and cards, picks a layout by the
 * number of cards and hands the coins to SetupCoins. Random cards are remembered in
 * animatedCardsList, and animating tells whether their glows were started; StopRoutines and
 * RestartAnimations use the two to pause and resume. Glows start only on an active object, so an
 * owner restarts them after showing the panel.
 */
#include "events/cups/SpecialEventCupPrizeInfo.h"

#include <algorithm>
#include <utility>

#include "core/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/art/CupSprite.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/cups/PrizeCardGlow.h"
#include "persistence/LocalizedText.h"
#include "economy/panels/UICardContainerElements.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(SpecialEventCupPrizeInfo, engine::Behaviour);

using Type = SpecialEventReward::Type;

namespace {

void Show(engine::Component* part, bool on) {
  if (part != nullptr) part->gameObject()->SetActive(on);
}

// For parts whose parent carries the whole block, such as the line around the wins text; a part
// without a parent is left as it is.
void ShowParent(engine::Component* part, bool on) {
  if (part == nullptr) return;
  engine::Transform* parent = part->transform()->parent();
  if (parent != nullptr) parent->gameObject()->SetActive(on);
}

}  // namespace

void SpecialEventCupPrizeInfo::TokenCombination::Fields(engine::FieldVisitor& v) {
  v.Field("tokens", tokens);
  v.Field("parent", parent);
}

// Only scene data is visited; the run-time members stay out.
void SpecialEventCupPrizeInfo::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("cupContainer", cupContainer);
  v.Field("winsCountText", winsCountText);
  v.Field("coinsAmount", coinsAmount);
  v.Field("extraItemAmount", extraItemAmount);
  v.Field("plusCoinsContainer", plusCoinsContainer);
  v.Field("plusCupContainer", plusCupContainer);
  v.Field("plusItemContainer", plusItemContainer);
  v.Field("coinVariation", coinVariation);
  v.Field("tokensCombinations", tokensCombinations);
  v.Field("randomCardSprite", randomCardSprite);
  v.Field("normalCardSprite", normalCardSprite);
  v.Field("waitBeforeChangeColor", waitBeforeChangeColor);
  v.Field("timeForFade", timeForFade);
  v.Field("showCoinsCount", showCoinsCount);
}

// Lower bounds are inclusive: 18,999 coins give 0, 19,000 give 1 and 49,000 give 2. The result is
// an index into coinVariation.
int32_t SpecialEventCupPrizeInfo::CoinVariation(int32_t quantity) {
  if (quantity < 19000) return 0;
  return quantity < 49000 ? 1 : 2;
}

// Two cards among three layouts give 1; five cards are capped to the last layout, 2.
int32_t SpecialEventCupPrizeInfo::LayoutFor(int32_t cards, int32_t layouts) {
  if (cards <= 0 || layouts <= 0) return -1;
  return std::min(layouts, cards) - 1;
}

void SpecialEventCupPrizeInfo::Setup(const std::optional<std::vector<SpecialEventReward>>& rewards,
                                     const std::string& cupTemplate, const std::string& logo, int32_t cupType,
                                     int32_t winsCount, std::shared_ptr<SpecialEventDataSO> data, bool showCup,
                                     bool showWinCount, bool /*showCoinsCount*/,
                                     const std::vector<SpecialEventReward>& /*vipRewards*/) {
  // The earlier cup goes whatever showCup says, so a stage without a cup never keeps the previous
  // stage's.
  if (engine::GameObject* old = instantiatedUICup.get()) engine::Object::Destroy(old);
  instantiatedUICup = {};
  so = std::move(data);
  SetupCards(rewards);
  if (showCup) {
    Show(plusCupContainer.get(), true);
    if (cupContainer) {
      Show(cupContainer.get(), true);
      SetupCup(cupTemplate, logo, cupType);
    }
  } else if (cupContainer && plusCupContainer) {
    Show(cupContainer.get(), false);
    Show(plusCupContainer.get(), false);
  }
  if (LocalizedText* wins = winsCountText.get()) {
    ShowParent(wins, showWinCount);
    // The stage position counts from 0: position 4 reads as 5 wins.
    wins->SetLocalizationId("special_event_info_wins", "$", std::to_string(winsCount + 1), false);
  }
}

// Relies on Setup having destroyed the earlier cup, since the handle is simply overwritten here.
void SpecialEventCupPrizeInfo::SetupCup(const std::string& cupTemplate, const std::string& logo, int32_t cupType) {
  engine::ui::RectTransform* container = cupContainer.get();
  const auto original = cupTemplate.empty() ? nullptr : engine::Template::Load(cupTemplate);
  // A cup bundle without its picture leaves the block empty.
  if (container == nullptr || original == nullptr) return;
  engine::GameObject* cup = engine::Instantiate(original, container->gameObject());
  if (cup == nullptr) return;
  instantiatedUICup = cup;
  if (CupSprite* sprite = cup->GetComponent<CupSprite>()) sprite->Setup(cupType, logo);
}

void SpecialEventCupPrizeInfo::SetupCards(const std::optional<std::vector<SpecialEventReward>>& rewards) {
  Show(plusItemContainer.get(), false);
  // Absent rewards differ from an empty list: absent leaves layouts, coins and running glows
  // untouched, while an empty list hides every layout and the coins. The extra item is hidden in
  // both cases.
  if (!rewards) return;
  const SpecialEventReward* coins = nullptr;
  // These pointers, like coins, point into the caller's vector and are used only during this call.
  std::vector<const SpecialEventReward*> cards;
  for (const SpecialEventReward& reward : *rewards) {
    if (reward.type == Type::Coins) {
      coins = &reward;
    } else if (reward.type == Type::ExtraItem) {
      if (plusItemContainer && extraItemAmount) {
        Show(plusItemContainer.get(), true);
        extraItemAmount->SetText("+" + std::to_string(reward.quantity));
      }
    } else {
      cards.push_back(&reward);
    }
  }
  // Coins and the extra item do not count as cards, so a common card, an extra item and a VIP card
  // choose layout 1.
  const int32_t chosen = LayoutFor(static_cast<int32_t>(cards.size()), static_cast<int32_t>(tokensCombinations.size()));
  const size_t slots = chosen < 0 ? 0 : tokensCombinations[static_cast<size_t>(chosen)].tokens.size();
  for (const TokenCombination& layout : tokensCombinations) {
    if (chosen < 0 || layout.tokens.size() != slots) {
      Show(layout.parent.get(), false);
      continue;
    }
    // Glows of an earlier setup would go on recolouring cards that are no longer random.
    StopRoutines();
    // Emptied together with the stop, before the loop below starts new glows, so that a later
    // restart touches only this setup's random cards.
    animatedCardsList.clear();
    Show(layout.parent.get(), true);
    // Cards beyond the last slot are dropped: four cards in the three-slot layout show the first
    // three.
    for (size_t j = 0; j < layout.tokens.size() && j < cards.size(); ++j) {
      UICardContainerElements* slot = layout.tokens[j].get();
      if (slot == nullptr) continue;
      const SpecialEventReward& card = *cards[j];
      if (card.type == Type::RandomCard) {
        StartGlow(*slot);
        // Listed even when StartGlow did nothing because the panel is hidden; RestartAnimations
        // finds the card here later.
        animatedCardsList.push_back(layout.tokens[j]);
        continue;
      }
      PrizeCardGlow::ShowCard(*slot, card, normalCardSprite);
    }
  }
  // Once, also when the template has no layouts.
  SetupCoins(coins);
}

void SpecialEventCupPrizeInfo::SetupCoins(const SpecialEventReward* coinReward) {
  engine::ui::Image* first = coinVariation.empty() ? nullptr : coinVariation.front().get();
  // A reward of zero or fewer coins counts as none.
  if (coinReward == nullptr || coinReward->quantity < 1) {
    ShowParent(first, false);
    Show(plusCoinsContainer.get(), false);
    return;
  }
  ShowParent(first, true);
  Show(plusCoinsContainer.get(), true);
  if (engine::ui::Text* amount = coinsAmount.get()) {
    std::string text = Quillon::Core::StringUtils::FormatGroupSeparator(coinReward->quantity);
    // The scene field decides this, not the argument passed to Setup.
    if (showCoinsCount) text += " " + UIDynamic::LocalizedText("shop_bt_coins");
    amount->SetText(text);
  }
  const int32_t k = CoinVariation(coinReward->quantity);
  for (size_t i = 0; i < coinVariation.size(); ++i) Show(coinVariation[i].get(), static_cast<int32_t>(i) == k);
}

// Must run while the panel is still shown: a layout under an inactive ancestor is not active in
// the hierarchy and is skipped.
void SpecialEventCupPrizeInfo::OnClose() {
  for (const TokenCombination& layout : tokensCombinations) {
    engine::ui::RectTransform* parent = layout.parent.get();
    if (parent == nullptr || !parent->gameObject()->activeInHierarchy()) continue;
    for (const auto& token : layout.tokens)
      if (UICardContainerElements* slot = token.get()) slot->DestroyElements();
  }
}

// Clearing the flag is what lets RestartAnimations work again. The flag does not fall by itself
// when the object is deactivated, so an owner calls this on hiding the panel.
void SpecialEventCupPrizeInfo::StopRoutines() {
  StopAllRoutines();
  animating = false;
}

void SpecialEventCupPrizeInfo::OnDestroy() { StopRoutines(); }

void SpecialEventCupPrizeInfo::RestartAnimations() {
  // Tested once before the loop, because the first StartGlow sets animating and would otherwise
  // keep the remaining cards dark.
  if (animatedCardsList.empty() || animating) return;
  for (const auto& card : animatedCardsList)
    if (UICardContainerElements* slot = card.get()) StartGlow(*slot);
}

void SpecialEventCupPrizeInfo::StartGlow(UICardContainerElements& card) {
  // Routines stop with an inactive object; the owner restarts them when it shows the panel.
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(AnimateRandomCardParticlesWithTwoGlows(engine::Ref<UICardContainerElements>(&card)));
}

// A plain function that hands back the routine of TwoGlows, so animating is already true when it
// returns. The last argument is false: a hidden card does not end its own glow.
engine::Routine SpecialEventCupPrizeInfo::AnimateRandomCardParticlesWithTwoGlows(
    engine::Ref<UICardContainerElements> cardElements) {
  animating = true;
  return PrizeCardGlow::TwoGlows(std::move(cardElements), randomCardSprite, timeForFade, waitBeforeChangeColor, false);
}
