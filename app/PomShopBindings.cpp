#include "app/PomShopBindings.h"

#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "promotions/POMBundleContainer.h"
#include "promotions/ReroraShopPomSingleDisplayManager.h"
#include "promotions/UIPOMSection.h"
#include "rewards/picker/UIRewardPickerPage.h"

namespace freekick::app {

void BindPomShop(UnwiredList& /*waiting*/) {
  UIPOMSection::hooks().refreshFooterShopButton = [] {
    FooterManager* footer = FooterManager::Instance();
    if (FooterBar* bar = footer != nullptr ? footer->Footer.get() : nullptr) bar->UpdateShopButton();
  };
  // The picker that claims a POM prize reads its description from the POM bundle.
  UIRewardPickerPage::hooks().promotionTextId = [](const std::string& id) {
    return POMBundleContainer::GetLocalizationId(Quillon::PromoSystem::ReroraShopPomSingleDisplayManager::lastLocalizationIds, id);
  };
}

}  // namespace freekick::app
