#include "customization/panels/UIBallPickerItem.h"

#include <algorithm>
#include <string>

#include "config/records/BallJsonData.h"
#include "customization/BallsManager.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIBallPickerItem, engine::Component);

bool UIBallPickerItem::AtMax() const {
  const BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->GetBall(itemId) : nullptr;
  return ball != nullptr && ball->BallData && ball->level >= ball->BallData->MaxLevel();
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
  if (expBar) expBar->SetColor(nextQuantity < currentQuantity || atMax ? kPickerReady : bars);
  FillBar(expBar.get(), atMax || nextQuantity <= 0
                                      ? 1.0f
                                      : static_cast<float>(currentQuantity) / static_cast<float>(nextQuantity));
}

