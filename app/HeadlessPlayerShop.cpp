// The headless player's look at the shop after its match: from the main page
// it taps the footer's shop button, lets the sections fill, logs what the shop
// offers, with buyCashPack buys one cash pack (the shop's cash "+" glides to the
// cash section, a pack's button is tapped, the store and the server's validation
// run, the acquisition popup is left), then leaves by the footer's home button
// (or the page's own back). Each wait is bounded, so a missing page never holds it.
#include "app/HeadlessPlayer.h"

#include <string>

#include "app/ShopOffersSummary.h"
#include "config/ConfigurationManager.h"
#include "config/records/CostData.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "economy/shop/UIShopCurrencyItem.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

constexpr float kShopPatience = 15.0f;
// The sections fill over a few frames; the offers come from the managers.
constexpr float kShopSettle = 2.5f;
// Long enough for the page's picture.
constexpr float kShopLook = 1.5f;
// The store's answer waits 30 s for the server; a little more for its report.
constexpr float kPurchasePatience = 40.0f;
// How long a tapped pack may take to show the store's wait.
constexpr float kPurchaseStart = 2.0f;
// Where the purchase steps hand back to the look and the leave.
constexpr int32_t kShopLeave = 7;

UIShopScrollerPage* ShownShop() {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  auto* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  return shop != nullptr && shop->gameObject()->activeInHierarchy() ? shop : nullptr;
}

bool IsRealMoneyCashPack(const UIShopCurrencyItem& item) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return item.isHardCurrency && item.productId.rfind("cash_pack_", 0) == 0 && config != nullptr &&
         config->GetProductCost(item.productId).currencyType() == CostData::CurrencyType::Matrix;
}

engine::GameObject* AcquisitionPopup() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* popup = root != nullptr ? root->acquisitionFeedbackGo.get() : nullptr;
  return popup != nullptr && popup->activeInHierarchy() ? popup : nullptr;
}

uint64_t Cash() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.hardCurrency : 0;
}

}  // namespace

bool HeadlessPlayer::VisitShop() {
  if (shopVisit_ >= kShopDone) return false;
  if (ReleaseHeldTap()) return true;
  if (eventVisit_ > 0 && eventVisit_ < 4) return false;
  // What stands over the main page is met first (MeetPopups); the footer's tap would land on it.
  if (shopVisit_ == 0 && !MainPageFree()) return false;
  shopWait_ += engine::Time::unscaledDeltaTime();
  if (shopWait_ > (shopVisit_ == 5 ? kPurchasePatience : kShopPatience)) {
    GiveUp("shop", "shop: given up at step " + std::to_string(shopVisit_));
    if (UIShopScrollerPage* shop = ShownShop()) shop->Signal_OnBackRelease();
    shopVisit_ = kShopDone;
    return false;
  }
  switch (shopVisit_) {
    case 0:
      if (TapObject(engine::GameObject::Find("Footer/BtnShop"), "the shop button on the footer")) shopVisit_ = 1;
      return true;
    case 1:
      if (ShownShop() != nullptr) {
        shopVisit_ = 2;
        shopWait_ = 0;
      }
      return true;
    case 2:
      if (shopWait_ < kShopSettle) return true;
      Record("shop: " + ShopOffersSummary());
      shopVisit_ = buyCashPack ? 3 : kShopLeave;
      shopWait_ = 0;
      return true;
    case 3:
    case 4:
    case 5:
    case 6: {
      UIShopScrollerPage* shop = ShownShop();
      const int32_t next = shop != nullptr ? BuyCashPack(*shop) : kShopLeave;
      if (next != shopVisit_) shopWait_ = 0;
      shopVisit_ = next;
      return true;
    }
    case kShopLeave:
      if (shopWait_ < kShopLook) return true;
      if (UIShopScrollerPage* shop = ShownShop()) {
        // Opened from the footer, the shop keeps the lobby's footer: home leaves it.
        engine::Transform* back = shop->transform()->Find("GenericFooterBar/BackButton");
        if (back != nullptr && back->gameObject()->activeInHierarchy()) {
          if (TapObject(back->gameObject(), "back on the shop")) shopVisit_ = kShopLeave + 1;
        } else if (TapObject(engine::GameObject::Find("Footer/BtnMain"), "home on the footer")) {
          shopVisit_ = kShopLeave + 1;
        }
        return true;
      }
      shopVisit_ = kShopLeave + 1;
      return true;
    default:
      // The page plays its exit first.
      if (ShownShop() != nullptr || UIShopScrollerPage::exiting) return true;
      Record("shop: left");
      shopVisit_ = kShopDone;
      return false;
  }
}

int32_t HeadlessPlayer::BuyCashPack(UIShopScrollerPage& shop) {
  ZeviveDoVari* store = ZeviveDoVari::Instance();
  switch (shopVisit_) {
    case 3: {
      // Nothing to buy from a store that never listed its products.
      if (store == nullptr || !store->ProductsHaveBeenLoadedOnce()) {
        GiveUp("cash pack purchase", "shop: no store to buy from");
        return kShopLeave;
      }
      auto* bar = shop.currencyBarPlaceholder ? shop.currencyBarPlaceholder->GetComponentInChildren<UICurrencyBar>() : nullptr;
      engine::Transform* plus = bar != nullptr ? bar->transform()->Find("Cash/Plus") : nullptr;
      if (plus == nullptr) {
        GiveUp("cash pack purchase", "shop: no cash button on its currency bar");
        return kShopLeave;
      }
      return TapObject(plus->gameObject(), "cash + on the shop's currency bar") ? 4 : 3;
    }
    case 4: {
      if ((shop.shopScroller && shop.shopScroller->IsGliding()) || shopWait_ < kShopLook) return 4;
      for (UIShopCurrencyItem* item : shop.GetComponentsInChildren<UIShopCurrencyItem>()) {
        if (!IsRealMoneyCashPack(*item) || !item->button || !item->button->IsInteractable()) continue;
        if (TapObject(item->button->gameObject(), item->productId)) {
          shopPack_ = item->productId;
          shopPurchaseSeen_ = false;
          shopCashBefore_ = Cash();
          return 5;
        }
      }
      if (shopWait_ < kShopPatience - 1.0f) return 4;
      GiveUp("cash pack purchase", "shop: no cash pack to buy on screen");
      return kShopLeave;
    }
    case 5:
      // Over once the store's wait has come and gone (the journey logs what was validated).
      if (store != nullptr && store->PurchaseIsInProgress()) shopPurchaseSeen_ = true;
      if (store != nullptr && store->PurchaseIsInProgress()) return 5;
      if (!shopPurchaseSeen_ && shopWait_ < kPurchaseStart) return 5;
      if (!shopPurchaseSeen_) {
        GiveUp("cash pack purchase", "shop: " + shopPack_ + " did not start");
        return kShopLeave;
      }
      return 6;
    default: {
      // A validated pack shows its acquisition popup; its continue closes it.
      engine::GameObject* popup = AcquisitionPopup();
      if (popup == nullptr && shopWait_ < kShopLook) return 6;
      if (popup == nullptr) {
        // The journey logs the validation itself; a store's end without one paid nothing.
        if (Cash() <= shopCashBefore_) GiveUp("cash pack purchase", "shop: " + shopPack_ + " was not validated");
        return kShopLeave;
      }
      engine::Transform* next = popup->transform()->Find("BG/ContinueButton");
      if (next != nullptr) TapObject(next->gameObject(), "continue on the acquisition popup");
      return 6;
    }
  }
}

}  // namespace freekick::app
