#pragma once
// A customisation item of a daily offer, drawn by the customisation cell.

#include "economy/dailydeals/UIDailyDealsItem.h"

class UICustomizationItemData;

class UIDailyItemCustomization : public UIDailyDealsItem {
 public:
  engine::Ref<UICustomizationItemData> customizationItem;

  void Fields(engine::FieldVisitor& v) override;
  void OnSetup(const DailyDeals::OfferItemData& itemData) override;
  void OnUpdate(const DailyDeals::OfferItemData& itemData) override { OnSetup(itemData); }
  // A customisation bundle arrived: the cell shows its art's state for it.
  void OnCustomizationBundleLoaded(const std::string& package);
};
