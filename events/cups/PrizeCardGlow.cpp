/*
 * Dresses card slots in two ways. ShowCard is a one-off setup that returns at once, while TwoGlows
 * is a routine that repaints its slot frame by frame and ends by itself only when the slot is gone
 * or, if asked, hidden. Both write to the same glow and light, so a caller ends a running TwoGlows
 * before it hands that slot to ShowCard.
 */
#include "events/cups/PrizeCardGlow.h"

#include "core/qrt/QRTEasing.h"
#include "economy/panels/UIBagCardSection.h"
#include "economy/panels/UICardContainerElements.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Color.h"

namespace PrizeCardGlow {

namespace {

using engine::Color;
using Type = SpecialEventReward::Type;

Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

}  // namespace

void ShowCard(UICardContainerElements& slot, const SpecialEventReward& card, const std::shared_ptr<engine::Sprite>& icon) {
  // Clears what a random or VIP card may have left on a reused slot: the second glow and the
  // moving light.
  slot.ActivateSecondGlow(false);
  slot.StopLightAnimation();
  if (icon) slot.ChangeCardIconSprite(icon);
  slot.SetEmissionModuleEnable(card.type != Type::Common);
  slot.SetEffectColor(UIBagCardSection::CardColor(static_cast<int32_t>(card.type)));
  if (card.type == Type::Vip) {
    slot.AddAnimation();
    slot.SetLightColor(WithAlpha(UIBagCardSection::CardColor(2), 0.6f));
    slot.StartAutoLightAnimation();
  }
}

engine::Routine TwoGlows(engine::Ref<UICardContainerElements> cardElements, std::shared_ptr<engine::Sprite> icon,
                         float fade, float wait, bool stopWhenHidden) {
  const Color premium = UIBagCardSection::CardColor(1);
  const Color vip = UIBagCardSection::CardColor(2);
  if (UICardContainerElements* card = cardElements.get()) {
    card->ChangeCardIconSprite(icon);
    card->ActivateSecondGlow(true);
    card->SetEmissionModuleEnable(true);
    card->SetTwoEffectColor(WithAlpha(vip, 0), premium);
  }
  auto ease = [fade](float t, float from, float to) {
    return QRT::Math::QRTEasing::EaseOutCubic(t, from, to - from, fade);
  };
  // One cross-fade: towards the VIP glow, or back to the premium one.
  for (bool toVip = true;; toVip = !toVip) {
    bool lightStarted = false;
    for (float t = 0; t <= fade; t += engine::Time::deltaTime()) {
      // Looked up again on each pass, since the card can be destroyed while the routine is
      // suspended.
      UICardContainerElements* card = cardElements.get();
      if (card == nullptr) co_return;
      const float vipAlpha = toVip ? ease(t, 0, vip.a) : ease(t, vip.a, 0);
      const float premiumAlpha = toVip ? ease(t, premium.a, 0) : ease(t, 0, premium.a);
      card->SetTwoEffectColor(WithAlpha(vip, vipAlpha), WithAlpha(premium, premiumAlpha));
      // With a fade of 1.35 s the light is due on the first frame at or past about 0.47 s; the
      // flag keeps it to one start per cross-fade.
      if (!lightStarted && t / fade >= 0.35f) {
        lightStarted = true;
        if (stopWhenHidden && !card->gameObject()->activeInHierarchy()) co_return;
        card->SetLightColor(WithAlpha(toVip ? vip : premium, 0.6f));
        card->StartLightAnimation();
      }
      co_await engine::NextFrame{};
    }
    UICardContainerElements* card = cardElements.get();
    if (card == nullptr) co_return;
    // The last frame of the loop seldom lands exactly on the end of the fade, so the exact end
    // colours are set here.
    if (toVip) {
      card->SetTwoEffectColor(vip, WithAlpha(premium, 0));
    } else {
      card->SetTwoEffectColor(WithAlpha(vip, 0), premium);
    }
    // Even a wait of 0 gives up one frame, as t starts at 0.
    for (float t = 0; t <= wait; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
  }
}

}  // namespace PrizeCardGlow
