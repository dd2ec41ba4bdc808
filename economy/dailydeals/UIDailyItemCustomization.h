#pragma once
// A customisation item of a daily offer, drawn by the customisation cell.

#include <memory>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "economy/dailydeals/UIDailyDealsItem.h"

class UICustomizationItemData;

class UIDailyItemCustomization : public UIDailyDealsItem,
                                 public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  engine::Ref<UICustomizationItemData> customizationItem;

  void Fields(engine::FieldVisitor& v) override;
  void OnSetup(const DailyDeals::OfferItemData& itemData) override;
  void OnUpdate(const DailyDeals::OfferItemData& itemData) override { OnSetup(itemData); }
  // A customisation bundle arrived: the cell shows its art's state for it.
  void OnCustomizationBundleLoaded(const std::string& package);
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& /*allAssets*/) override {
    OnCustomizationBundleLoaded(bundleName);
  }
  void Awake() override;
  void OnDestroy() override;
};
