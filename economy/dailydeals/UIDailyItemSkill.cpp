/*
 * Fills the offer tile of a stat. OnSetup runs the base tile's setup, resolves the product id to a
 * stat, then writes the localized title and hands the quantity to ShowCardCount; OnUpdate in the
 * header repeats the same path.
 */
#include "economy/dailydeals/UIDailyItemSkill.h"

#include "config/records/SkillData.h"
#include "customization/SkillsManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIDailyItemSkill, UIDailyDealsItem);

void UIDailyItemSkill::Fields(engine::FieldVisitor& v) {
  UIDailyDealsItem::Fields(v);
  v.Field("skillItem", skillItem);
  v.Field("cardCountGO", cardCountGO);
  v.Field("tfCardCount", tfCardCount);
  v.Field("tfSkillName", tfSkillName);
}

void UIDailyItemSkill::OnSetup(const DailyDeals::OfferItemData& itemData) {
  UIDailyDealsItem::OnSetup(itemData);
  Rerora::Skill* stat = Rerora::SkillsManager::Instance().GetSkill(itemData.productId);
  // The same number is tried as a quantity id only when the direct lookup finds nothing, so an
  // offer may carry either kind of id.
  if (stat == nullptr) stat = Rerora::SkillsManager::Instance().GetSkillByQuantityId(itemData.productId);
  if (stat == nullptr) {
    engine::Debug::LogWarning("Given skill is not found by id: " + std::to_string(itemData.productId));
    // Leaves with the base part already set up, while the name and card count keep what they
    // showed before.
    return;
  }
  if (tfSkillName && stat->data) tfSkillName->SetText(LocalizationManager::Localized(stat->data->SkillTitle()));
  ShowCardCount(cardCountGO, tfCardCount, itemData.productQuantity);
}
