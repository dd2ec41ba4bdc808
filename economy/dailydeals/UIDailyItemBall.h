#pragma once
// A ball or ball cards of a daily offer: the ball and the card count.

#include <cstdint>

#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "economy/dailydeals/UIDailyDealsItem.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class BallObj;

class UIDailyItemBall : public UIDailyDealsItem, public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  engine::Ref<engine::GameObject> ballItem, cardCountGO;
  engine::Ref<engine::ui::Text> tfCardCount, tfBallName;
  engine::Ref<engine::ui::Image> ballIcon;
  DailyDeals::OfferItemData cachedOfferItemData;

  void Fields(engine::FieldVisitor& v) override;
  void OnSetup(const DailyDeals::OfferItemData& itemData) override;
  void OnUpdate(const DailyDeals::OfferItemData& itemData) override { OnSetup(itemData); }
  // By card id first; the fallback ball (5000) means the id is a ball id.
  static BallObj* FindBall(int32_t productId);
  // The customisation bundles arrived: the ball's art may be there now.
  void OnCustomizationBundleLoaded() { OnSetup(cachedOfferItemData); }
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;
  void Awake() override;
  void OnDestroy() override;
};
