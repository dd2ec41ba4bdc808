#pragma once
// The base of the daily-deal item views: keeps the item shown. Each view is
// built from the template of its name in the item-view database.

#include <memory>
#include <string>

#include "economy/dailydeals/IDailyDealsItemInterface.h"
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class Template;
namespace ui {
class Text;
}
}  // namespace engine

class UIDailyDealsItem : public engine::MonoBehaviour, public IDailyDealsItemInterface {
 public:
  DailyDeals::OfferItemData Itemdata;
  std::string Name;

  void Fields(engine::FieldVisitor& v) override;
  void OnSetup(const DailyDeals::OfferItemData& itemData) override { Itemdata = itemData; }
  // Views without an update of their own cannot be refreshed.
  void OnUpdate(const DailyDeals::OfferItemData& itemData) override;

  // The template of that name in the item-view database; null (logged) when none.
  static std::shared_ptr<engine::Template> TemplateNamed(const std::string& name);
  // The database's name of the view for a product id; empty for an id no view draws.
  static std::string ViewNameFor(int32_t productId);

 protected:
  // "x" and the quantity above 1, else the count is hidden.
  static void ShowCardCount(const engine::Ref<engine::GameObject>& countGo, const engine::Ref<engine::ui::Text>& label,
                            int32_t quantity);
};
