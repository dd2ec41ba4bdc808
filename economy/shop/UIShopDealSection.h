#pragma once
// The ball card deals as a section of the scrolling shop: three ball cards
// under a title with the deals' countdown. In their last five seconds the
// cards fade and take no input; the next set of cards brings them back.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "economy/DealsManager.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "ui/widgets/UIScrollableArea.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class ShopSectionData;
class UIShopBallItem;

class UIShopDealSection : public UIScrollableArea,
                          public DealsManager::IListener,
                          public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  static constexpr int32_t DEALS_TO_SHOW = 3;
  static constexpr float kEndingSeconds = 5.0f;
  // The header picture, a built-in resource held only while the section shows.
  static constexpr const char* kHeaderPicture = "deals_panel";

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> myRect, titleTransform, reducedTitleTransform, footerTransform, childContainer;
  engine::Ref<engine::ui::Text> tfSectionName, tfReducedTitle, tfReducedSubtitle, tfSubtitle, tfTimer;
  engine::Ref<engine::ui::Image> headerImage;
  engine::Ref<engine::GameObject> DealsImageGO;
  // The ball card, kept inactive in the section.
  engine::Ref<engine::GameObject> shopBallItemTemplate;
  engine::Ref<engine::ui::CanvasGroup> childCanvasGroup;
  engine::Vector2 spacing{10, 10};
  int32_t maxCols = 3;

  // ---- state ----
  std::vector<engine::Ref<UIShopBallItem>> allShopBallItems;
  std::shared_ptr<engine::Sprite> headerSprite;
  engine::Vector2 elementSize{0, 0};
  bool isReduced = false;
  bool shown = false;

  bool ShouldExist() override;
  void OnCreate(const std::any& data, UIRuvivaScroller* scroller, const std::string& extraData) override;
  bool OnInstantiate(int32_t phase) override;
  bool OnShow(int32_t phase) override;
  void OnHide() override;
  void OnRefreshData(const std::any& /*data*/) override {}
  void OnScroll(float /*from*/, float /*to*/) override {}
  void OnDestroy() override;
  void Update() override;

  void OnDealsChanged() override;
  void OnDealCardUpdated(int32_t idx, const DealsManager::ShopCard& card) override;
  // A customisation bundle came in: the balls' icons may now be there.
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;

  // Where the ball card at `position` sits in the container.
  static engine::Vector2 CardPosition(int32_t position, engine::Vector2 size, engine::Vector2 gap);

  void Fields(engine::FieldVisitor& v) override;

 private:
  void FillCard(int32_t position, bool entrance);
  void LoadHeaderPicture();
  bool subscribed_ = false;
  bool bundlesSubscribed_ = false;
  std::shared_ptr<ShopSectionData> myData_;
};
