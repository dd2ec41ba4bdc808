#include "customization/panels/UIBallPickerItem.h"

#include "config/records/BallJsonData.h"
#include "customization/BallsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIBallPickerItem, engine::Component);

void UIBallPickerItem::SetupById(int32_t id, bool selected, int32_t rewardAmount) {
  productType = PickerProductType::ball;
  itemId = id;
  SetSelectFeedback(selected);
  const BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->GetBall(id) : nullptr;
  if (tfName) tfName->SetText(ball != nullptr && ball->BallData ? UIDynamic::LocalizedText(ball->BallData->Tag) : std::string());
  if (tfAmount) tfAmount->SetText("x" + std::to_string(rewardAmount));
}

void UIBallPickerItem::SetSelectFeedback(bool val) {
  isSelected = val;
  if (engine::GameObject* mark = selectedFeedback.get()) mark->SetActive(val);
}

void UIBallPickerItem::Fields(engine::FieldVisitor& v) {
  v.Field("tfName", tfName);
  v.Field("tfAmount", tfAmount);
  v.Field("selectedFeedback", selectedFeedback);
}

const engine::MessageTable& UIBallPickerItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnItemClicked", &UIBallPickerItem::Signal_OnItemClicked)});
  return table;
}
