#pragma once
// The daily-deal panel over the shop: what one purchase of an offer gives,
// how many purchases remain, its price and a buy button. It follows the deal
// set, closes when its deal is gone or ending but never in the middle of a
// purchase, reveals what the purchase gave and closes 1.5 s later.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/DailyDealsManager.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "ui/panels/UIScenePanel.h"

class UIDailyItemDescriptionContainer;
namespace engine {
class Component;
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
class Selectable;
}  // namespace engine::ui

class UIDailyDealDescriptionPanel : public UIScenePanel,
                                    public DailyDeals::IDealsListener,
                                    public ZeviveDoVariPricesRefreshListener {
 public:
  static constexpr float kCloseAfterRevealSeconds = 1.5f;

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle, tfLeft, tfLeftLabel, tfBuyLabel, tfCost;
  engine::Ref<engine::ui::Image> currencyIcon;
  std::string itemsContainerTemplate;
  engine::Ref<engine::GameObject> btClose, singleItemParent;
  std::vector<engine::Ref<engine::GameObject>> doubleItemsParents;
  engine::Ref<engine::GameObject> singleItemGO, doubleItemGO, onlyCurrencyGO;
  engine::Ref<engine::ui::Text> tfTitleDouble, tfTitleCurrencyOnly, tfPurchaseRemaining;
  engine::Ref<engine::ui::Selectable> btBuy;
  engine::Ref<engine::GameObject> btBuyCurrencyOnlyContainer, btBuySingleContainer, btBuyDoubleContainer;
  engine::Ref<engine::ui::Image> onlyCurrencyIcon;
  engine::Ref<engine::ui::Text> tfOnlyCurrencyQuantity, tfMoreDesc;
  engine::Ref<engine::GameObject> plusImg, itemsContainerBg;
  int32_t pageExitId = 0;
  float baseInnerDistance = 21.865f;

  // ---- state ----
  bool exiting = false;
  bool titleSet = false;
  std::shared_ptr<DailyDeals::DailyOffer> offer;
  std::vector<engine::Ref<UIDailyItemDescriptionContainer>> instantiatedDescriptions;
  bool onlyCurrencies = false;
  bool purchaseWaiting = false;
  bool closeRequested = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Update() override;
  void OnDestroy() override;

  using UIScenePanel::OnShow;
  void OnShow(const std::string& dealId);
  void OnHide() override;
  void SetData(bool animateProgress);
  void SetAllCentered();
  void SetDescription(const std::string& text);
  void Signal_OnBuyRelease();
  void Signal_OnCloseRelease();
  void OnDealBought(const std::string& purchaseId);
  // The purchase pressed here ended without the deal: a close it held back goes ahead.
  void OnDealPurchaseFailed(const std::string& purchaseId);
  // Its answer did not come in time: the panel no longer waits, and a close it held back goes ahead.
  void OnDealAnswerTimedOut(const std::string& purchaseId);
  void AnimateBought();
  void CloseDelayed(float delay);
  void ClosePopupInternal();
  void ClearInstantiated();
  // A currency pay-out: icons fly from `from` (else the currency-only icon),
  // the interface is told, then the panel closes.
  void CollectThenClose(engine::Component* from = nullptr);

  void OnDealsChanged() override;
  void OnDealsAreEnding() override;
  void OnDealCardUpdated(const std::string& id, const std::shared_ptr<DailyDeals::DailyOffer>& card) override;
  void RefreshPrices() override;

  // The deal shown; empty when none.
  std::string dealId;

 private:
  bool ShowPrice();
  bool DrawCards(bool animateProgress);
  void Subscribe();
  void Unsubscribe();
  engine::GameObject* MakeCard(engine::GameObject* parent);
  engine::Routine CloseAfter(float delay);
  engine::Routine Collect(engine::Vector3 from, bool cash);
  engine::Routine GrowDescription(std::string text);

  engine::EventToken boughtToken_ = 0;
  engine::EventToken failedToken_ = 0;
  engine::EventToken timedOutToken_ = 0;
  void ForgetPurchase();
  bool subscribed_ = false;
};
