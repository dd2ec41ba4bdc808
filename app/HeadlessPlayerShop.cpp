// The headless player's look at the shop after its match: from the main page
// it taps the footer's shop button, lets the sections fill, logs what the shop
// offers, then leaves by the footer's home button (or the page's own back). Each wait is bounded, so a
// missing page never holds it.
#include "app/HeadlessPlayer.h"

#include <string>

#include "app/ShopOffersSummary.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

constexpr float kShopPatience = 15.0f;
// The sections fill over a few frames; the offers come from the managers.
constexpr float kShopSettle = 2.5f;
// Long enough for the page's picture.
constexpr float kShopLook = 1.5f;
constexpr int32_t kShopDone = 5;

UIShopScrollerPage* ShownShop() {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  auto* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  return shop != nullptr && shop->gameObject()->activeInHierarchy() ? shop : nullptr;
}

}  // namespace

bool HeadlessPlayer::VisitShop() {
  if (shopVisit_ >= kShopDone) return false;
  if (ReleaseHeldTap()) return true;
  if (eventVisit_ > 0 && eventVisit_ < 4) return false;
  if (shopVisit_ == 0) {
    UIManager* pages = UIManager::Instance();
    if (UIManager::ActivePageName() != "MainPage" || (pages != nullptr && pages->FrontPopup() != nullptr)) return false;
  }
  shopWait_ += engine::Time::unscaledDeltaTime();
  if (shopWait_ > kShopPatience) {
    Record("shop: given up at step " + std::to_string(shopVisit_));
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
      shopVisit_ = 3;
      shopWait_ = 0;
      return true;
    case 3:
      if (shopWait_ < kShopLook) return true;
      if (UIShopScrollerPage* shop = ShownShop()) {
        // Opened from the footer, the shop keeps the lobby's footer: home leaves it.
        engine::Transform* back = shop->transform()->Find("GenericFooterBar/BackButton");
        if (back != nullptr && back->gameObject()->activeInHierarchy()) {
          if (TapObject(back->gameObject(), "back on the shop")) shopVisit_ = 4;
        } else if (TapObject(engine::GameObject::Find("Footer/BtnMain"), "home on the footer")) {
          shopVisit_ = 4;
        }
        return true;
      }
      shopVisit_ = 4;
      return true;
    default:
      // The page plays its exit first.
      if (ShownShop() != nullptr || UIShopScrollerPage::exiting) return true;
      Record("shop: left");
      shopVisit_ = kShopDone;
      return false;
  }
}

}  // namespace freekick::app
