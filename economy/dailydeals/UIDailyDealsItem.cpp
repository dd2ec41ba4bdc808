/*
 * Supplies what daily-deal item views have in common. ViewNameFor turns a product id into a view
 * name, TemplateNamed turns a name into a template from the item database, and ShowCardCount fills
 * the quantity label. Either lookup can come back empty, so callers must check the result.
 */
#include "economy/dailydeals/UIDailyDealsItem.h"

#include "config/ConfigurationManager.h"
#include "core/database/DailyDealItemDatabase.h"
#include "core/database/DatabaseHandler.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"

ENGINE_REGISTER_TYPE(UIDailyDealsItem, engine::MonoBehaviour);

void UIDailyDealsItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Name", Name);
}

// Only logs; a view that can change in place has to override it.
void UIDailyDealsItem::OnUpdate(const DailyDeals::OfferItemData& /*itemData*/) {
  engine::Debug::LogError("[UIDailyDealsItem] " + Name + ": no update for this view");
}

// Null both when the database is not there and when it lacks the name; the log line is the same
// for the two.
std::shared_ptr<engine::Template> UIDailyDealsItem::TemplateNamed(const std::string& name) {
  const std::shared_ptr<DailyDealItemDatabase> database = DatabaseHandler::GetDatabaseOfType<DailyDealItemDatabase>();
  std::shared_ptr<engine::Template> found = database ? database->TryGet(name) : nullptr;
  if (!found) engine::Debug::LogError("[UIDailyDealsItem] no item view named " + name);
  return found;
}

// The first match wins, so the order decides for an id that fits several tests. Placeholders come
// last, and an id that fits nothing gives an empty name.
std::string UIDailyDealsItem::ViewNameFor(int32_t productId) {
  if (PlayerData::ProductIsCustomizationItem(productId)) return "DailyItemCustomization";
  if (PlayerData::ProductIsBag(productId)) return "DailyItemBag";
  if (PlayerData::ProductIsBall(productId) || PlayerData::ProductIsBallQuantity(productId)) return "DailyItemBall";
  if (PlayerData::ProductIsSoftCurrency(productId) || PlayerData::ProductIsHardCurrency(productId))
    return "DailyItemCurrency";
  if (PlayerData::ProductIsSkill(productId) || PlayerData::ProductIsSkillQuantity(productId)) return "DailyItemSkill";
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config != nullptr && config->GetProductPlaceholderInfo(productId)) return "DailyItemRandom";
  return {};
}

// A quantity of 3 reads "x3"; 1 or less hides the count and leaves the old text in the label.
void UIDailyDealsItem::ShowCardCount(const engine::Ref<engine::GameObject>& countGo,
                                     const engine::Ref<engine::ui::Text>& label, int32_t quantity) {
  const bool shown = quantity > 1;
  if (countGo) countGo->SetActive(shown);
  if (shown && label) label->SetText("x" + std::to_string(quantity));
}
