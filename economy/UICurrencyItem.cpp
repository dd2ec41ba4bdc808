/*
 * Shows one currency prize and counts its amount down while the receiving animation plays. Setup
 * must come first: it stores the prize, picks icon and tint, and finds the animation on the icon's
 * object. TogglePrizeRecivingAnim then starts or stops that animation, and Update counts only
 * while it is playing. Both a finished count and a switch to off end in ShowFinished, which puts
 * the full amount back.
 */
#include "economy/UICurrencyItem.h"

#include <algorithm>
#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UICurrencyItem, engine::Component);

namespace {

void SetOutline(engine::ui::Text* text, bool on) {
  if (text == nullptr) return;
  if (auto* outline = text->gameObject()->GetComponent<engine::ui::Outline>()) outline->SetEnabled(on);
}

}  // namespace

void UICurrencyItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("icon", icon);
  v.Field("quantity", quantity);
  v.Field("glow", glow);
  v.Field("spark", spark);
  v.Field("shine", shine);
  v.Field("glowColorSoft", glowColorSoft);
  v.Field("glowColorHard", glowColorHard);
  v.Field("finishedAnimTextColor", finishedAnimTextColor);
  v.Field("hardCurrency", hardCurrency);
  v.Field("softCurrency", softCurrency);
}

void UICurrencyItem::Setup(const PlayerData::CurrencyPrize& prize) {
  currency = prize;
  if (engine::ui::Image* picture = icon.get()) picture->SetSprite(prize.isHardCurrency ? hardCurrency : softCurrency);
  const engine::Color tint = prize.isHardCurrency ? glowColorHard : glowColorSoft;
  if (engine::ui::Image* g = glow.get()) g->SetColor(tint);
  if (engine::ui::Image* s = spark.get()) s->SetColor(tint);
  currentQuantity = prize.quantity;
  if (engine::ui::Text* text = quantity.get()) text->SetText(std::to_string(currentQuantity));
  anim = icon ? icon->gameObject()->GetComponent<engine::Animation>() : nullptr;
  timePassed = 0.0f;
}

void UICurrencyItem::ShowFinished() {
  engine::ui::Text* text = quantity.get();
  if (text == nullptr) return;
  text->SetText(std::to_string(currency.quantity));
  text->SetColor(finishedAnimTextColor);
  SetOutline(text, false);
}

void UICurrencyItem::Update() {
  engine::Animation* clip = anim.get();
  if (clip == nullptr || !clip->isPlaying()) return;
  const float dt = engine::Time::deltaTime();
  if (currency.isHardCurrency) {
    const float step = currency.quantity <= kSmallCashPrize ? kSmallCashStep : kCashStep;
    timePassed += dt;
    if (timePassed >= step) {
      // The remainder is dropped and one unit at most goes per frame, so long frames slow the cash
      // count down.
      timePassed = 0.0f;
      --currentQuantity;
    }
  } else {
    // Takes off three times the frame time as a share: 1000 at 0.125 s becomes 625, then 390. The
    // cast cuts fractions, so the amount does reach 0, and the min keeps a frame over a third of a
    // second from making it negative.
    currentQuantity = static_cast<int32_t>(static_cast<float>(currentQuantity) * (1.0f - std::min(3.0f * dt, 1.0f)));
  }
  engine::ui::Text* text = quantity.get();
  if (text == nullptr) return;
  // The finished colour doubles as the mark that ShowFinished has run, so it is not repeated each
  // frame while the clip plays on.
  if (currentQuantity > 0)
    text->SetText(std::to_string(currentQuantity));
  else if (!(text->color() == finishedAnimTextColor))
    ShowFinished();
}

void UICurrencyItem::TogglePrizeRecivingAnim(bool value) {
  if (engine::Animation* clip = anim.get()) {
    clip->Stop();
    clip->Rewind();
    if (value) clip->Play();
  }
  if (value) return;
  ShowFinished();
  if (engine::ui::Image* g = glow.get()) g->gameObject()->SetActive(false);
  if (engine::GameObject* s = shine.get()) s->SetActive(false);
}
