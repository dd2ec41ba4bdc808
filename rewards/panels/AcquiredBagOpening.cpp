/*
 * Leads newly gained bags to their opening, either through the shop in front or by changing page.
 * The order is stored on the bag page and not passed along, so SetOpeningOrder has to run before
 * ShowOpenBagPage.
 */
#include "rewards/panels/AcquiredBagOpening.h"

#include "config/records/OpenBagSetupData.h"
#include "controller/GameManager.h"
#include "economy/UIShopScrollerPage.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace acquired_bags {

bool OpensInOrder(BagData::BagCategory category) {
  return category == BagData::BagCategory::common || category == BagData::BagCategory::premium ||
         category == BagData::BagCategory::vip;
}

void SetOpeningOrder(const std::vector<BagData::BagCategory>& order) {
  // An empty order leaves the mode set earlier in place.
  if (order.empty()) return;
  UIOpenBagPage::SetOpenMultipleBagMode(
      OpenBagSetupData(OpenBagSetupData::OpeningFlowCriteria::AllBags, false, std::optional(order)));
}

void ShowOpenBagPage() {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  if (UIShopScrollerPage* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr) {
    shop->OnBagBought();
    return;
  }
  // The controller hears of the change before it happens; without one the page still changes.
  if (GameManager* controller = GameManager::Instance()) controller->OnChangingToPage("OpenBagPage", false);
  UIManager::GoToPage("OpenBagPage");
}

}  // namespace acquired_bags
