#pragma once
// One special offer of the daily-deals set in the shop: title, item views,
// price (coins, cash or the store's), and the sold-out or expired ribbon.
// Pressing it opens the deal's description, or the bag description for a
// single bag.

#include <cstdint>
#include <memory>
#include <vector>

#include "economy/DailyDealsManager.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class IDailyDealsItemInterface;
class UIinApp;

class UIDailyDealsOfferItem : public engine::MonoBehaviour,
                              public DailyDeals::IDealsListener,
                              public ZeviveDoVariPricesRefreshListener {
 public:
  static constexpr const char* kEnterClip = "DailyDeals@Enter";
  static constexpr const char* kExitClip = "DailyDeals@Exit";

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle, tfDescription;
  engine::Ref<engine::ui::Text> tfProductPrice, tfProductPriceDiscounted, tfProductPriceMultiple,
      tfProductPriceDiscountedMultiple;
  engine::Ref<engine::ui::Image> productCurrencyIcon, productCurrencyIconDiscounted, productCurrencyIconMultiple,
      productCurrencyIconDiscountedMultiple;
  engine::Ref<engine::GameObject> soldOutPanel;
  engine::Ref<engine::ui::Text> tfSoldOut;
  engine::Ref<engine::GameObject> multipleContainerGO, singleContainerGO;
  engine::Ref<UIinApp> inAppSingle, inAppDouble;
  engine::Ref<engine::GameObject> softPriceSingle, softPriceDouble;
  engine::Ref<engine::Transform> itemContainer;
  std::vector<engine::Ref<engine::GameObject>> plusText;
  std::vector<engine::Ref<engine::Transform>> itemContainers;
  engine::Ref<engine::Animation> animation, soldOutPanelAnim;
  engine::Ref<engine::ui::RectTransform> animRect;

  std::shared_ptr<DailyDeals::DailyOffer> dailyOffer;
  bool buyable = false;
  bool updateBuyableGfx = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;

  void SetupDeal(const std::shared_ptr<DailyDeals::DailyOffer>& offer, bool usePrevValue, bool applyBuyableGfx);
  IDailyDealsItemInterface* InstantiateOfferItem(int32_t id, engine::Transform* parent);
  void Signal_OnBuyRelease();
  void OnConfirmationPopupClosed(bool bought);

  void GetReadyForAnimation();
  void AssertNoAnimation();
  void AnimateEntrance(float delay);
  // The exit clip's length; 0 without an animation.
  float AnimateExit();

  // Store prices were refreshed.
  void RefreshPrices() override;
  void OnDealsChanged() override {}
  void OnDealsAreEnding() override;
  void OnDealCardUpdated(const std::string& id, const std::shared_ptr<DailyDeals::DailyOffer>& card) override;

  // The drawn sold-out or expired look, for the shop and its tests.
  bool RibbonShown() const;

 private:
  bool Multiple() const;
  void ShowPrice();
  void ShowStorePrice(UIinApp* button);
  engine::Routine EnterAfter(float delay);

  std::vector<IDailyDealsItemInterface*> instantiatedItems;
  std::vector<engine::Ref<engine::GameObject>> itemObjects_;
  bool subscribed_ = false;
  bool pricesListened_ = false;
};
