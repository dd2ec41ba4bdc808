/*
 * Drives a selectable reward cell whose bar and count run up to the amount held after the pick.
 * SetupById stores the product and the reward and asks the derived cell to Redraw;
 * SetSelectFeedback then starts the count on selection, or stops it and redraws on deselection.
 * The count is a coroutine that advances currentQuantity one card at a time while quantity stays
 * at the real amount. Derived cells supply Kind, AtMax and Redraw, and can add their own marks
 * through OnLevelReached.
 */
#include "customization/panels/UICardPickerItem.h"

#include <algorithm>
#include <string>

#include "core/TimeManager.h"
#include "customization/panels/CardAnimations.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace {
const engine::Color kWhite{1, 1, 1, 1};
}  // namespace

// The fill is the bar's horizontal scale. It is clamped because a count may pass the need: 12
// cards of 10 would otherwise stretch the bar to 1.2 times its full width.
void UICardPickerItem::FillBar(engine::ui::Image* bar, float fill) {
  if (bar == nullptr) return;
  engine::Vector3 s = bar->transform()->localScale();
  s.x = std::clamp(fill, 0.0f, 1.0f);
  bar->transform()->SetLocalScale(s);
}

void UICardPickerItem::SetOutline(engine::ui::Text* text, engine::Color color) {
  if (text == nullptr) return;
  if (auto* outline = text->GetComponent<engine::ui::Outline>()) outline->effectColor = color;
}

void UICardPickerItem::SetBarColor(engine::Color color) {
  if (expBar) expBar->SetColor(color);
  if (expCircle) expCircle->SetColor(color);
}

void UICardPickerItem::SetupById(int32_t id, bool selected, int32_t reward) {
  productType = Kind();
  itemId = id;
  rewardAmount = reward;
  isSelected = selected;
  if (engine::GameObject* mark = selectedFeedback.get()) mark->SetActive(selected);
  if (tfRewardAmount) tfRewardAmount->SetText("x" + std::to_string(reward));
  // Redraw comes last because derived cells draw from the fields stored above.
  Redraw();
}

void UICardPickerItem::SetSelectFeedback(bool val) {
  isSelected = val;
  if (engine::GameObject* mark = selectedFeedback.get()) mark->SetActive(val);
  if (val) {
    // Each selection counts from the real amount again, whatever an interrupted count had reached.
    // Stopping the running routines first keeps two counts from advancing currentQuantity
    // together.
    currentQuantity = quantity;
    StopAllRoutines();
    StartRoutine(AnimateToXP(this, quantity + rewardAmount));
  } else {
    StopAllRoutines();
    Redraw();
  }
}

// One card per 0.42 s on the game clock: the bar grows over the card's first
// 0.12 s and holds; the count shows the card once its text clip is 0.12 in.
engine::Routine UICardPickerItem::AnimateToXP(UICardPickerItem* self, int32_t endValue) {
  // The routine outlives single frames while the cell may be destroyed, so host is tested after
  // the suspension and self is not touched once it is empty.
  engine::Ref<UICardPickerItem> host(self);
  if (self->AtMax()) co_return;
  constexpr float kPerCard = 0.42f;
  float t = kPerCard;
  if (self->tfExp) self->tfExp->SetColor(kWhite);
  if (self->tfLevel) self->tfLevel->SetColor(kWhite);
  if (self->quantity >= self->nextQuantity) self->SetBarColor(kPickerReady);
  engine::Animation* textClip = self->tfExp ? CardAnimations::ParentAnimation(self->tfExp.get()) : nullptr;
  engine::Animation* barClip = self->expBar ? CardAnimations::ParentAnimation(self->expBar.get()) : nullptr;
  float inCard = 0.0f;
  bool shownThisCard = false;
  // With quantity 8 and a reward of 3, endValue is 11 and three cards play, about 1.26 s in all. A
  // reward of 0 never enters the loop.
  while (self->currentQuantity < endValue && t > 0.0f) {
    const int32_t current = self->currentQuantity;
    const int32_t next = self->nextQuantity;
    // The exact comparison works because t is assigned kPerCard itself, at the start and after
    // each card, so it marks a card's first frame.
    if (t == kPerCard) {
      inCard = 0.0f;
      shownThisCard = false;
      CardAnimations::Restart(textClip);
      if (current + 1 >= next) CardAnimations::Restart(barClip);
    }
    const float dt = TimeManager::deltaTime();
    t -= dt;
    inCard += dt;
    if (t > 0.2f && next > 0) {
      // As t falls from 0.42 to 0.3, k rises from 0 to 1; at t = 0.36 it is 0.5. Going from 8 to 9
      // cards of 10, the bar then stands at 0.85.
      const float k = std::clamp(1.0f - (t - 0.3f) / (kPerCard - 0.3f), 0.0f, 1.0f);
      const float from = static_cast<float>(current) / static_cast<float>(next);
      const float to = static_cast<float>(current + 1) / static_cast<float>(next);
      FillBar(self->expBar.get(), from + (to - from) * k);
    }
    if (!shownThisCard && CardAnimations::Reached(textClip, "token_increase_exp_text", 0.12f, inCard, kPerCard)) {
      shownThisCard = true;
      if (self->tfExp) self->tfExp->SetText(std::to_string(current + 1) + "/" + std::to_string(next));
      // This holds for each card at or past the need, so OnLevelReached can run several times in
      // one count: from 8 to 12 cards of 10 it can run for 10, 11 and 12. Overrides must bear
      // repeated calls.
      if (current + 1 >= next) {
        self->SetBarColor(kPickerReady);
        SetOutline(self->tfExp.get(), kReachedOutline);
        self->OnLevelReached();
      }
    }
    // A frame that lands exactly on the end still ends the card, else the
    // count would stop a card short.
    if (t <= 0.0f) {
      ++self->currentQuantity;
      t = kPerCard;
    }
    co_await engine::NextFrame{};
    if (!host) co_return;
  }
}

void UICardPickerItem::Fields(engine::FieldVisitor& v) {
  v.Field("tfName", tfName);
  v.Field("tfRewardAmount", tfRewardAmount);
  v.Field("tfExp", tfExp);
  v.Field("tfLevel", tfLevel);
  v.Field("icoImage", icoImage);
  v.Field("expCircle", expCircle);
  v.Field("expBar", expBar);
  v.Field("selectedFeedback", selectedFeedback);
}

const engine::MessageTable& UICardPickerItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnItemClicked", &UICardPickerItem::Signal_OnItemClicked)});
  return table;
}
