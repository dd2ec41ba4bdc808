#include "app/ShopOffersBindings.h"

#include <string>
#include <vector>

#include "app/Subsystems.h"
#include "controller/GameManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/UIOpenPiggyPage.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "net/FeatureServices.h"
#include "promotions/ReroraPom.h"
#include "protocol/prizes.pb.h"
#include "rewards/picker/UIRewardPickerPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;

void BindPom() {
  F::pomPrizesReceived = [](const std::vector<protocol::item_won>& items) {
    if (ReroraPom* pom = ReroraPom::Instance()) pom->OnPrizesReceived(items);
  };
  UIShopScrollerPage::hooks().pomPromoActive = [] {
    const ReroraPom* pom = ReroraPom::Instance();
    return pom != nullptr && pom->ExistsActivePromo();
  };
  // The POM prize's picker lets as many cards be picked as the prize bag holds.
  UIRewardPickerPage::hooks().numCardsForPrize = [] {
    const ReroraPom* pom = ReroraPom::Instance();
    return pom != nullptr && pom->ExistsActivePromo() ? pom->activePromo()->numCards : 1;
  };
}

void BindPiggyPage() {
  CorvellPiggyBankManager::hooks().openPiggyPage = [](const std::vector<BagsProduct>& items) {
    UIManager* pages = UIManager::Instance();
    // Opened from the shop: the shop closes, and back returns to it.
    if (pages != nullptr) {
      const UIPopup* front = pages->FrontPopup();
      if (front != nullptr && front->gameObject()->name() == "ShopScrollerPage") {
        pages->PopPopup();
        UIOpenPiggyPage::FromShop = true;
      }
    }
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(UIOpenPiggyPage::kPageName, false);
    UIManager::GoToPage(UIOpenPiggyPage::kPageName);
    UIOpenPiggyPage* page = UIOpenPiggyPage::Instance();
    if (page == nullptr) {
      engine::Debug::LogError("[ShopOffers] the interface has no OpenPiggyPage; the rewards are in the inventory");
      return;
    }
    page->ReceiveItems(items);
    engine::Debug::Log("[journey] piggy bank opened: " + std::to_string(page->ShownCoins()) + " coins, " +
                       std::to_string(page->ShownCash()) + " cash, " + std::to_string(page->equipTokensCount) + " cards");
  };
}

}  // namespace

void BindShopOffers(UnwiredList& waiting) {
  BindPom();
  BindPiggyPage();
}

}  // namespace freekick::app
