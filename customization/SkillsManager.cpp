#include "customization/SkillsManager.h"

#include <algorithm>

#include "core/extensions/StringExtensions.h"
#include "engine/Engine.h"

namespace Rerora {

SkillsManager& SkillsManager::Instance() {
  static SkillsManager manager;
  static const bool registered = (engine::OnEngineReset([] { manager = SkillsManager(); }), true);
  (void)registered;
  return manager;
}

void SkillsManager::Initialize(const std::vector<std::shared_ptr<Skill>>& skillList) {
  skills_.clear();
  for (const auto& skill : skillList) {
    if (skill) skills_.push_back(std::make_shared<Skill>(*skill));
  }
}

Skill* SkillsManager::GetSkill(int32_t id) {
  for (auto& skill : skills_)
    if (skill->data && skill->data->ID == id) return skill.get();
  return nullptr;
}

Skill* SkillsManager::GetSkillByQuantityId(int32_t quantityId) {
  for (auto& skill : skills_)
    if (skill->data && skill->data->QuantityId == quantityId) return skill.get();
  return nullptr;
}

int32_t SkillsManager::MaxLevel(const SkillData& data) {
  const auto values = StringExtensions::GetStringsFromCSV(data.MaxValuePerLevelString, ',', true);
  return std::max<int32_t>(1, static_cast<int32_t>(values.size()));
}

void SkillsManager::UpdateSkillQuantity(int32_t id, int32_t quantity, int32_t level) {
  if (Skill* skill = GetSkill(id)) {
    skill->PrevQuantity = skill->Quantity;
    skill->Quantity = quantity;
    skill->Level = level;
  }
}

void SkillsManager::UpdateSkillQuantityByQuantityId(int32_t quantityId, int32_t quantity) {
  if (Skill* skill = GetSkillByQuantityId(quantityId)) {
    skill->PrevQuantity = skill->Quantity;
    skill->Quantity = quantity;
  }
}

}  // namespace Rerora
