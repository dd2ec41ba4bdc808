/*
 * Decides at construction whether a record is the skills manager's own, and so whether reads look
 * up its id or return the kept pointer.
 */
#include "customization/SkillById.h"

#include "config/records/SkillData.h"
#include "customization/SkillsManager.h"

SkillById::SkillById(const Rerora::Skill* record) {
  if (record == nullptr) return;
  id_ = record->ID;
  if (Rerora::SkillsManager::Instance().GetSkill(record->ID) != record) own_ = const_cast<Rerora::Skill*>(record);
}

Rerora::Skill* SkillById::get() const {
  if (!id_ || own_ != nullptr) return own_;
  return Rerora::SkillsManager::Instance().GetSkill(*id_);
}
