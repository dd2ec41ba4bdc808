#pragma once
// Ready-made prize views, one pool per prize kind, so the rows of a prize
// list take and return views while the player scrolls instead of creating
// them. The season page allocates the pools at each showing and drops them
// when it hides; a second user while allocated shares them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/QueuePool.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "seasonpass/UISeasonItemData.h"

namespace engine {
class Transform;
}
class UISeasonItemBase;

class UISeasonItemPool : public engine::MonoBehaviour {
 public:
  using Type = UISeasonItemData::UISeasonItemType;

  int32_t poolBallCount = 1, poolBagCount = 7, poolCurrencyCount = 7, poolEquipCount = 2, poolLuckyShotCount = 2,
          poolBadgeCount = 1, poolStickerCount = 1, poolTrickshotsTicketCount = 2;
  // View templates by name, in kind order of the fields.
  std::string ballTemplate, bagTemplate, currencyTemplate, equipTemplate, luckyShotTemplate, badgeTemplate,
      stickerTemplate, trickshotTicketTemplate;

  void Malloc(engine::Transform* parent);
  UISeasonItemBase* GetSeasonItem(Type type);
  void AddSeasonItem(Type type, UISeasonItemBase* item);
  void Dealloc();
  engine::Transform* PoolerParent() const { return poolerParent.get(); }
  bool Allocated() const { return seasonItemPool != nullptr; }
  // The pool of a kind, or null (for counting free views).
  const QueuePool<UISeasonItemBase>* PoolOf(Type type) const;
  // Views made since start (each pool's views plus those grown on demand).
  int32_t CreatedViews() const { return created_; }

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  UISeasonItemBase* Prototype(const std::string& templateName);

  std::unique_ptr<std::map<Type, std::unique_ptr<QueuePool<UISeasonItemBase>>>> seasonItemPool;
  engine::Ref<engine::Transform> poolerParent;
  // Inactive copies of the templates the pools copy from; they keep no state.
  std::map<std::string, engine::Ref<UISeasonItemBase>> prototypes_;
  int32_t created_ = 0;
};
