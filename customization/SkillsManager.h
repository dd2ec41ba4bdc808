#pragma once
// The player's four stats: their cards and levels. So far what the profile
// fills from the session and the server's updates; the stat values the
// match reads come with the balls and skills area.

#include <cstdint>
#include <memory>
#include <vector>

#include "customization/SkillData.h"

namespace Rerora {

class SkillsManager {
 public:
  // The single manager; reset when the engine is torn down.
  static SkillsManager& Instance();

  // Builds the player's skills from the configuration's list (copies: the
  // configuration's records stay as read).
  void Initialize(const std::vector<std::shared_ptr<Skill>>& skillList);
  Skill* GetSkill(int32_t id);
  Skill* GetSkillByQuantityId(int32_t quantityId);
  // The highest level: one per value of the skill's per-level list, at least 1.
  static int32_t MaxLevel(const SkillData& data);
  // A missing skill only refreshes.
  void UpdateSkillQuantity(int32_t id, int32_t quantity, int32_t level);
  void UpdateSkillQuantityByQuantityId(int32_t quantityId, int32_t quantity);
  const std::vector<std::shared_ptr<Skill>>& skills() const { return skills_; }

 private:
  std::vector<std::shared_ptr<Skill>> skills_;
};

}  // namespace Rerora
