#pragma once
// A stat kept past the moment it was looked up (a card, the stats panel's
// choice, a reveal): the skills manager makes new records at every session
// state, so a stat of the table is kept by its id and looked up on each read.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Rerora {
class Skill;
}

class SkillById {
 public:
  SkillById() = default;
  SkillById(std::nullptr_t) {}
  SkillById(const Rerora::Skill* record);
  Rerora::Skill* get() const;
  operator Rerora::Skill*() const { return get(); }
  Rerora::Skill* operator->() const { return get(); }
  const std::optional<int32_t>& id() const { return id_; }

 private:
  std::optional<int32_t> id_;
  // Set only for a record that is not the table's: it is the caller's own and kept as given.
  Rerora::Skill* own_ = nullptr;
};
