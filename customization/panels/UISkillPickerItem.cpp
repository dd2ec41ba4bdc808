#include "customization/panels/UISkillPickerItem.h"

#include "config/records/SkillData.h"
#include "customization/SkillsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UISkillPickerItem, engine::Component);

void UISkillPickerItem::SetupById(int32_t id, bool selected, int32_t rewardAmount) {
  productType = PickerProductType::skill;
  itemId = id;
  SetSelectFeedback(selected);
  const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkill(id);
  if (tfName) tfName->SetText(skill != nullptr && skill->data ? UIDynamic::LocalizedText(skill->data->TitleTag) : std::string());
  if (tfAmount) tfAmount->SetText("x" + std::to_string(rewardAmount));
}

void UISkillPickerItem::SetSelectFeedback(bool val) {
  isSelected = val;
  if (engine::GameObject* mark = selectedFeedback.get()) mark->SetActive(val);
}

void UISkillPickerItem::Fields(engine::FieldVisitor& v) {
  v.Field("tfName", tfName);
  v.Field("tfAmount", tfAmount);
  v.Field("selectedFeedback", selectedFeedback);
}

const engine::MessageTable& UISkillPickerItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnItemClicked", &UISkillPickerItem::Signal_OnItemClicked)});
  return table;
}
