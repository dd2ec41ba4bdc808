#include "app/PomShopBindings.h"

#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "promotions/UIPOMSection.h"

namespace freekick::app {

void BindPomShop(UnwiredList& /*waiting*/) {
  UIPOMSection::hooks().refreshFooterShopButton = [] {
    FooterManager* footer = FooterManager::Instance();
    if (FooterBar* bar = footer != nullptr ? footer->Footer.get() : nullptr) bar->UpdateShopButton();
  };
}

}  // namespace freekick::app
