#include "customization/panels/UISkillPickerItem.h"

#include <algorithm>
#include <string>

#include "config/records/SkillData.h"
#include "customization/SkillsManager.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UISkillPickerItem, engine::Component);

bool UISkillPickerItem::AtMax() const {
  const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkill(itemId);
  return skill != nullptr && skill->data && skill->Level >= Rerora::SkillsManager::MaxLevel(*skill->data);
}

void UISkillPickerItem::Redraw() {
  StopAllRoutines();
  const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkill(itemId);
  if (skill == nullptr || !skill->data) return;
  quantity = skill->getQuantity(false);
  nextQuantity = skill->getQuantityForTheNextLevel();
  currentQuantity = quantity + (isSelected ? rewardAmount : 0);
  const bool atMax = AtMax();
  if (tfName) tfName->SetText(UIDynamic::LocalizedText(skill->data->TitleTag));
  if (tfExp) {
    tfExp->SetText(atMax ? LocalizationManager::Localized("stats_max")
                         : std::to_string(currentQuantity) + "/" + std::to_string(nextQuantity));
  }
  if (tfLevel) tfLevel->SetText(std::to_string(skill->Level));
  if (expBar) expBar->SetColor(nextQuantity < currentQuantity || atMax ? kPickerReady : skill->data->SkillColor);
  FillBar(expBar.get(), atMax || nextQuantity <= 0 ? 1.0f
                                                         : static_cast<float>(currentQuantity) / static_cast<float>(nextQuantity));
}

