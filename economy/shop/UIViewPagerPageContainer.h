#pragma once
// One page of the official kits' pager: the kit's banner (once its bundle is
// in memory) with the buy button while the kit is not owned, the use or
// equipped button once it is, the "new" label, and the special-offer look
// while a running offer sells the kit at another product's price. The last
// page of the row is a text announcing more kits.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Rect.h"
#include "ui/widgets/ViewPagerPage.h"

class CustomizationItemData;
class OfficialKitDescription;
namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class UIViewPagerPageContainer : public ViewPagerPage {
 public:
  static constexpr float kOfferTimerRefreshSeconds = 0.5f;

  // ---- scene data ----
  engine::Ref<engine::GameObject> loadingGo, container, buttonGo, btBuyGo, btEquipGo, newLabelGo;
  engine::Ref<engine::ui::Text> tfPrice, tfButtonLabel, tfEquipButtonLabel, tfNewLabel;
  engine::Ref<engine::GameObject> stringPanel;
  engine::Ref<engine::ui::Text> tfStringText;
  engine::Ref<engine::GameObject> offerBadge, specialOfferLabel;
  engine::Ref<engine::ui::Text> tfOfferTitle, tfOfferPrevPrice, tfOfferTimerLabel, tfOfferTimer, tfSpecialOfferBadge;

  // ---- state ----
  engine::Rect myRect;
  std::shared_ptr<OfficialKitDescription> internalData;
  engine::Ref<engine::GameObject> thisBanner;
  float offerTimeAtSetup = 0.0f;
  double offerRemainigTimeAtSetup = -1.0;
  float offerLastUpdateTime = -1.0f;
  bool changedEquipment = false;

  // ViewPagerPage
  void OnCreate(engine::Rect rect) override;
  void OnShowPage(int32_t position, const std::any& data) override;
  void OnDestroy() override;
  // The store changed: the price and the offer look follow.
  void OnStoreChangesRefresh();
  // Tells every page that follows the store's changes; the app calls it on the store's news.
  static void StoreChanged();

  // A kit is shown and a running offer discounts it.
  bool PriceOfferIsActive() const;
  void SetBanner();
  void SetString(const std::string& stringId);
  // The product an active store change sells instead of the kit's own, else the kit's.
  std::string GetPurchaseId() const;
  void UpdatePageButtons();
  void SetupDiscountGfx();
  void SetupDiscountOfferTimer();
  void UpdateOfferTimer();
  void EquipItems();
  void UnequipItems();
  void Signal_OnBtBuyRelease();
  void Signal_OnBtSetEquipmentRelease();
  bool WaitingForPurchase() const { return purchaseWait_.valid(); }

  void Update() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  // The kit's catalogue items, by the kit's hash; none without a catalogue or a list.
  const std::vector<CustomizationItemData*>* KitItems() const;
  bool KitWornByAnySelectedSlot(bool countLoadingItemsToo) const;
  void EquipOrUnequip(bool equip);
  void RestartPurchaseWait();
  void StopPurchaseWait();
  void ForgetBanner();
  engine::Routine WaitForPurchase();
  bool CanPress() const;

  engine::RoutineHandle purchaseWait_;
  bool listening_ = false;
};
