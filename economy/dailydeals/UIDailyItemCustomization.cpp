/*
 * Finds the catalogue entry for a product id and hands it to a customisation cell, which does the
 * drawing. Loaded bundles are forwarded to that same cell as a status update by bundle name,
 * without repeating the catalogue lookup. Registration runs from Awake to OnDestroy.
 */
#include "economy/dailydeals/UIDailyItemCustomization.h"

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/page/UICustomizationItemData.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIDailyItemCustomization, UIDailyDealsItem);

void UIDailyItemCustomization::Fields(engine::FieldVisitor& v) {
  UIDailyDealsItem::Fields(v);
  v.Field("customizationItem", customizationItem);
}

void UIDailyItemCustomization::OnSetup(const DailyDeals::OfferItemData& itemData) {
  UIDailyDealsItem::OnSetup(itemData);
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(itemData.productId) : nullptr;
  // Also reached when there is no catalogue. The cell is not touched, so it keeps what it showed
  // before.
  if (item == nullptr) {
    engine::Debug::LogWarning("No customization item data found for id:" + std::to_string(itemData.productId));
    return;
  }
  if (customizationItem) customizationItem->Setup(item, false);
}

void UIDailyItemCustomization::OnCustomizationBundleLoaded(const std::string& package) {
  // A cell hidden by itself or by a parent is skipped and does not receive this update later; a
  // new OnSetup sets it up in full.
  if (customizationItem && customizationItem->gameObject()->activeInHierarchy()) customizationItem->UpdateStatus(package, false);
}

void UIDailyItemCustomization::Awake() {
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->AddListener(this);
}

void UIDailyItemCustomization::OnDestroy() {
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->RemoveListener(this);
}
