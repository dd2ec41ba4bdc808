/*
 * Connects the ball, skills and daily mission panels to the shop, currency bar, bag page and prize
 * popup by assigning lambdas to their static hooks. BindLayerCustomization runs the three binders;
 * a lambda that needs a manager or page looks it up when it is called, so binding may come before
 * those objects exist. Binding again simply overwrites the hooks, while the page events are
 * guarded because subscriptions would add up. Some hooks work by writing static fields of the shop
 * popup or the bag page.
 */
#include "app/LayerCustomizationBindings.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "config/records/TimedBagReward.h"
#include "customization/emotes/UIEmotesPage.h"
#include "customization/page/UICustomizePage.h"
#include "customization/panels/UIBallsPanel.h"
#include "customization/panels/UISkillsPanel.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICoinsFeedback.h"
#include "economy/UIShopPopup.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "engine/Event.h"
#include "missions/UIDailyMissionPopup.h"
#include "promotions/ReroraPromoEvents.h"
#include "protocol/prizes.pb.h"
#include "rewards/GenericPrizeHandler.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

// The received-cards page in front, when it is one of these.
UIReceiveCardPage* ActiveCardsPage(std::initializer_list<const char*> names) {
  // The page's object name is matched before the component is fetched. Null therefore covers no
  // manager, no active page, a name outside the list, and a listed page without the component.
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  if (page == nullptr) return nullptr;
  const std::string& active = page->gameObject()->name();
  for (const char* name : names) {
    if (active == name) return page->GetComponent<UIReceiveCardPage>();
  }
  return nullptr;
}

void BindPanelsShop() {
  using Balls = UIBallsPanel::Hooks;
  using Stats = UISkillsPanel::Hooks;
  Balls::showCurrencyBar = [](engine::Transform* placeholder) {
    if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->ShowCurrencyBar(placeholder, true);
  };
  Balls::hideCurrencyBar = [] {
    if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->HideCurrencyBar();
  };
  Balls::currencyBarButtons = [](bool active) {
    if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->SetButtonActiveForBoth(active);
  };
  Balls::currencyBarCountsDown = [](bool hardCurrency) {
    if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->EnableLerpingForType(hardCurrency);
  };
  // The skills panel copies the hooks set just above, so these lines must stay after those
  // assignments; placed earlier, they would copy whatever the ball hooks held before.
  Stats::showCurrencyBar = Balls::showCurrencyBar;
  Stats::hideCurrencyBar = Balls::hideCurrencyBar;
  Stats::currencyBarButtons = Balls::currencyBarButtons;

  // A card's purchase on a received-cards page in front: that page's bar counts down.
  Balls::cardsPageCountsDown = [](bool hardCurrency) {
    if (UIReceiveCardPage* cards = ActiveCardsPage({"OpenBagPage", UISpecialEventCupRewardPage::kPageName})) {
      cards->EnableCurrencyBar(hardCurrency ? CostData::CurrencyType::HardCurrency : CostData::CurrencyType::SoftCurrency);
    }
  };
  Balls::bagPageTapListeners = [](bool enabled) {
    UIReceiveCardPage* cards = ActiveCardsPage({"OpenBagPage"});
    // The cast accepts a null page too, so this one test covers both another page in front and a
    // component that is not a UIOpenBagPage.
    if (auto* bag = dynamic_cast<UIOpenBagPage*>(cards)) bag->ToggleTapListeners(enabled);
  };
  // The shop popup reads where it came from when it closes, to go back there.
  Balls::shopPopupForBags = [] {
    UIShopPopup::gotoBags = true;
    UIShopPopup::FromBallsPanel = true;
    UIShopPopup::backToBallsPanel = true;
  };
  Stats::shopPopupForBags = [](bool bagDiscount, bool fromSkillsInvitePanel) {
    UIShopPopup::gotoBags = true;
    // A true bagDiscount raises the flag and false leaves its earlier value alone;
    // FromSkillsInvitePanel, by contrast, is overwritten on each call.
    if (bagDiscount) UIShopPopup::BagDiscountEnabled = true;
    UIShopPopup::FromSkillsPanel = true;
    UIShopPopup::FromSkillsInvitePanel = fromSkillsInvitePanel;
    UIShopPopup::backToSkillsPanel = true;
  };
}

// The campaigns hear of the visits; the pages' events outlive every client
// start in one process, so they are heard once.
void BindPagesNews() {
  // The initialiser of a function-local static runs on the first call only, so a second bind skips
  // the four subscriptions.
  static const bool heard = [] {
    UICustomizePage::OnCustomizeEntered().Subscribe([] { ReroraPromoEvents::TriggerEnterCustomizeEvent(); });
    UICustomizePage::OnCustomizeLeft().Subscribe([] { ReroraPromoEvents::TriggerLeaveCustomizeEvent(); });
    UIEmotesPage::OnEmotesEntered().Subscribe([] { ReroraPromoEvents::TriggerEnterEmotesEvent(); });
    UIEmotesPage::OnEmotesLeft().Subscribe([] { ReroraPromoEvents::TriggerLeaveEmotesEvent(); });
    return true;
  }();
  (void)heard;
}

void BindMissionPrizes() {
  using Popup = UIDailyMissionPopup::Hooks;
  Popup::showPrize = [](int32_t productId, const std::string& title, const std::string& description,
                        const std::string& quantityText, std::function<void()> onCollected, int32_t quantity) {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    // Checked before anything is fed: without the manager the hook answers false, onCollected is
    // dropped uncalled and the popup's data stays as it was.
    if (dynamic == nullptr) return false;
    // Feeding goes before Show, so the data is already in place when the popup comes up.
    UIGenericPrizePopup::FeedData(productId, title, description, quantityText, std::move(onCollected), nullptr, quantity);
    return dynamic->Show<UIGenericPrizePopup>() != nullptr;
  };
  Popup::prizeShown = [] {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    const auto* prize = dynamic != nullptr ? dynamic->GetElement<UIGenericPrizePopup>() : nullptr;
    return prize != nullptr && prize->IsShown();
  };
  Popup::spawnCurrency = [](bool cash, int32_t count, engine::Vector3 from, float secondsBetween) {
    UICoinsFeedback* coins = UICoinsFeedback::Instance();
    if (coins == nullptr) return;
    if (cash) coins->SpawnCash(count, from, secondsBetween);
    else coins->SpawnCoins(count, from, secondsBetween);
  };
  Popup::prepareBagPage = [](int32_t bagId, const std::vector<protocol::item_won>& items) {
    // An empty list leaves the category, the pre-opened reward and the page mode untouched;
    // FromMissionPopup is set in either case.
    if (!items.empty()) {
      TimedBagReward reward = GenericPrizeHandler::BagReward(bagId, &items);
      // Has to be set before the reward is copied into PreOpenedBagReward; a later change would
      // not reach that copy.
      reward.IsTimed = true;
      UIShopPopup::SelectedBagCategory = static_cast<int32_t>(reward.bagCategory);
      UIOpenBagPage::PreOpenedBagReward = reward;
      UIOpenBagPage::SetOpenSingleBagMode();
    }
    UIOpenBagPage::FromMissionPopup = true;
  };
}

}  // namespace

void BindLayerCustomization(UnwiredList& /*waiting*/) {
  BindPanelsShop();
  BindPagesNews();
  BindMissionPrizes();
}

}  // namespace freekick::app
