#include "customization/panels/UIBallPickerItem.h"

#include <algorithm>
#include <string>

#include "config/records/BallJsonData.h"
#include "customization/BallsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIBallPickerItem, engine::Component);

namespace {

const engine::Color kBallPickerReady{0.41568628f, 0.9098039f, 0.3764706f, 1};

void FillBallPickerBar(engine::ui::Image* bar, float fill) {
  if (bar == nullptr) return;
  engine::Vector3 s = bar->transform()->localScale();
  s.x = std::clamp(fill, 0.0f, 1.0f);
  bar->transform()->SetLocalScale(s);
}

}  // namespace

bool UIBallPickerItem::AtMax() const {
  const BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->GetBall(itemId) : nullptr;
  return ball != nullptr && ball->BallData && ball->level >= ball->BallData->MaxLevel();
}

void UIBallPickerItem::SetupById(int32_t id, bool selected, int32_t reward) {
  productType = PickerProductType::ball;
  itemId = id;
  rewardAmount = reward;
  isSelected = selected;
  if (engine::GameObject* mark = selectedFeedback.get()) mark->SetActive(selected);
  if (tfRewardAmount) tfRewardAmount->SetText("x" + std::to_string(reward));
  Redraw();
}

void UIBallPickerItem::Redraw() {
  StopAllRoutines();
  const BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->GetBall(itemId) : nullptr;
  if (ball == nullptr || !ball->BallData) return;
  quantity = ball->getQuantity(false);
  // A ball not owned is measured against the second level's step.
  nextQuantity = ball->getQuantityForTheNextLevel(ball->level == 0 ? 1 : 0);
  currentQuantity = quantity + (isSelected ? rewardAmount : 0);
  const bool atMax = AtMax();
  if (tfName) tfName->SetText(UIDynamic::LocalizedText(ball->BallData->Tag));
  if (tfExp) {
    tfExp->SetText(atMax ? LocalizationManager::Localized("stats_max")
                         : std::to_string(std::max(currentQuantity, 0)) + "/" + std::to_string(nextQuantity));
  }
  if (tfLevel) tfLevel->SetText(ball->level == 0 ? "1" : std::to_string(ball->level));
  engine::Color bars{1, 1, 1, 1};
  if (const UIData* ui = UIData::Get()) bars = ui->GetBallCategoryData(ball->BallData->category).barsColor;
  if (expBar) expBar->SetColor(nextQuantity < currentQuantity || atMax ? kBallPickerReady : bars);
  FillBallPickerBar(expBar.get(), atMax || nextQuantity <= 0
                                      ? 1.0f
                                      : static_cast<float>(currentQuantity) / static_cast<float>(nextQuantity));
}

void UIBallPickerItem::SetSelectFeedback(bool val) {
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
engine::Routine UIBallPickerItem::AnimateToXP(UIBallPickerItem* self, int32_t endValue) {
  engine::Ref<UIBallPickerItem> host(self);
  if (self->AtMax()) co_return;
  constexpr float kPerCard = 0.42f;
  while (self->currentQuantity < endValue) {
    const float from = self->nextQuantity > 0 ? static_cast<float>(self->currentQuantity) / self->nextQuantity : 1.0f;
    const float to = self->nextQuantity > 0 ? static_cast<float>(self->currentQuantity + 1) / self->nextQuantity : 1.0f;
    for (float t = 0; t < kPerCard; t += engine::Time::deltaTime()) {
      FillBallPickerBar(self->expBar.get(), from + (to - from) * std::clamp(t / 0.12f, 0.0f, 1.0f));
      co_await engine::NextFrame{};
      if (!host) co_return;
    }
    ++self->currentQuantity;
    if (self->tfExp) self->tfExp->SetText(std::to_string(self->currentQuantity) + "/" + std::to_string(self->nextQuantity));
    if (self->currentQuantity >= self->nextQuantity && self->expBar) self->expBar->SetColor(kBallPickerReady);
  }
}

void UIBallPickerItem::Fields(engine::FieldVisitor& v) {
  v.Field("tfName", tfName);
  v.Field("tfRewardAmount", tfRewardAmount);
  v.Field("tfExp", tfExp);
  v.Field("tfLevel", tfLevel);
  v.Field("expBar", expBar);
  v.Field("selectedFeedback", selectedFeedback);
}

const engine::MessageTable& UIBallPickerItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnItemClicked", &UIBallPickerItem::Signal_OnItemClicked)});
  return table;
}
