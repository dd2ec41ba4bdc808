#include "customization/panels/UICardPickerItem.h"

#include <algorithm>
#include <string>

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

const engine::Color UICardPickerItem::kPickerReady{0.41568628f, 0.9098039f, 0.3764706f, 1};

void UICardPickerItem::FillBar(engine::ui::Image* bar, float fill) {
  if (bar == nullptr) return;
  engine::Vector3 s = bar->transform()->localScale();
  s.x = std::clamp(fill, 0.0f, 1.0f);
  bar->transform()->SetLocalScale(s);
}

void UICardPickerItem::SetupById(int32_t id, bool selected, int32_t reward) {
  productType = Kind();
  itemId = id;
  rewardAmount = reward;
  isSelected = selected;
  if (engine::GameObject* mark = selectedFeedback.get()) mark->SetActive(selected);
  if (tfRewardAmount) tfRewardAmount->SetText("x" + std::to_string(reward));
  Redraw();
}

void UICardPickerItem::SetSelectFeedback(bool val) {
  isSelected = val;
  if (engine::GameObject* mark = selectedFeedback.get()) mark->SetActive(val);
  StopAllRoutines();
  if (val) {
    currentQuantity = quantity;
    StartRoutine(AnimateToXP(this, quantity + rewardAmount));
  } else {
    Redraw();
  }
}

// One card per 0.42 s: the bar grows over the card's first 0.12 s, then the count shows it.
engine::Routine UICardPickerItem::AnimateToXP(UICardPickerItem* self, int32_t endValue) {
  engine::Ref<UICardPickerItem> host(self);
  if (self->AtMax()) co_return;
  constexpr float kPerCard = 0.42f;
  while (self->currentQuantity < endValue) {
    const float from = self->nextQuantity > 0 ? static_cast<float>(self->currentQuantity) / self->nextQuantity : 1.0f;
    const float to = self->nextQuantity > 0 ? static_cast<float>(self->currentQuantity + 1) / self->nextQuantity : 1.0f;
    for (float t = 0; t < kPerCard; t += engine::Time::deltaTime()) {
      FillBar(self->expBar.get(), from + (to - from) * std::clamp(t / 0.12f, 0.0f, 1.0f));
      co_await engine::NextFrame{};
      if (!host) co_return;
    }
    ++self->currentQuantity;
    if (self->tfExp) self->tfExp->SetText(std::to_string(self->currentQuantity) + "/" + std::to_string(self->nextQuantity));
    if (self->currentQuantity >= self->nextQuantity && self->expBar) self->expBar->SetColor(kPickerReady);
  }
}

void UICardPickerItem::Fields(engine::FieldVisitor& v) {
  v.Field("tfName", tfName);
  v.Field("tfRewardAmount", tfRewardAmount);
  v.Field("tfExp", tfExp);
  v.Field("tfLevel", tfLevel);
  v.Field("expBar", expBar);
  v.Field("selectedFeedback", selectedFeedback);
}

const engine::MessageTable& UICardPickerItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnItemClicked", &UICardPickerItem::Signal_OnItemClicked)});
  return table;
}
