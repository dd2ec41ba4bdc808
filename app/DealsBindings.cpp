/*
 * Connects the daily deals and piggy bank managers to server traffic, the store, the lobby screens
 * and the bag page by filling in hook functions. BindDeals runs four binding steps; server answers
 * and session data then flow into the managers, while the UI and store query them through the same
 * kind of hook. The lambdas capture nothing and look up their manager when called, so binding
 * needs no live manager, and a missing one yields a neutral answer or a skipped call. The equip
 * hook differs: it is copied from the store while binding, so it must already be set there.
 */
#include "app/DealsBindings.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/Subsystems.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "economy/CorvellDailyDealsManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/DealsManager.h"
#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "config/records/OpenBagSetupData.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Debug.h"
#include "lobby/FooterBarBalloonRewards.h"
#include "lobby/UIMainPage.h"
#include "net/FeatureServices.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"
#include "protocol/session_state.pb.h"
#include "rewards/bags/UIGenericItemToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;
using Deals = CorvellDailyDealsManager;
using Piggy = CorvellPiggyBankManager;

// Stays silent when there is no manager or the deal holds zero cards. The time is rounded to whole
// seconds: 4 cards with 3600.4 s left logs "4 offers, ends in 3600 s".
void LogDeals() {
  const Deals* deals = Deals::GetInstance();
  if (deals == nullptr || deals->GetThisDealNumberOfCards() == 0) return;
  engine::Debug::Log(fmt::format("[journey] daily deals: {} offers, ends in {:.0f} s", deals->GetThisDealNumberOfCards(),
                                 deals->GetThisDealRemainingTime()));
}

// A bank whose status is false logs nothing, so a missing line after an update can simply mean the
// feature is off.
void LogPiggy() {
  const Piggy* piggy = Piggy::Instance();
  if (piggy == nullptr || !piggy->GetStatus()) return;
  engine::Debug::Log(fmt::format("[journey] piggy bank {}/{}", piggy->GetPiggyBankCurrentProgression(),
                                 piggy->GetPiggyBankPointMaxProgression()));
}

void BindTraffic() {
  F::isDailyDeal = [](const std::string& id) {
    const Deals* deals = Deals::GetInstance();
    return deals != nullptr && deals->IsDailyDeal(id);
  };
  F::dailyDealResult = [](const std::string& id, bool success, const net::ProductUpdates& updates, const std::string& key) {
    if (Deals* deals = Deals::GetInstance()) deals->OnPurchaseAnswer(id, success, updates, key);
  };
  // The status arrives by reference but is handed on as a pointer, because the session path below
  // uses the same manager method and may have no status to give. Logging comes after the update so
  // that it shows the new set.
  F::dailyDealsUpdate = [](const protocol::shop_deal_status& status) {
    if (Deals* deals = Deals::GetInstance()) deals->ReceivedDataFromServer(&status);
    LogDeals();
  };
  F::piggyStatus = [](const protocol::piggy_status_response& status) {
    if (Piggy* piggy = Piggy::Instance()) piggy->PiggyStatusResponse(status);
    LogPiggy();
  };
  F::piggyClaimed = [](const protocol::claim_piggy_response& answer) {
    if (Piggy* piggy = Piggy::Instance()) piggy->ReceiveClaimPiggyBankResponse(answer);
  };
  // The push is forwarded as the pointer it came as, with no null check here, so the manager's
  // handler is what deals with its value.
  F::piggyProgress = [](const protocol::update_piggy_status* push) {
    if (Piggy* piggy = Piggy::Instance()) piggy->ReceivePiggyBankProgressionUpdateResponse(push);
    LogPiggy();
  };

  // Handles the session steps that carry deal and piggy data. Any other step number falls through
  // untouched.
  net::ServerConnectionServices::OnSession(net::SessionArea::Deals) = [](const net::SessionStep& step) {
    const protocol::session_state& data = step.data;
    if (step.step == 5) {
      if (DealsManager* cards = DealsManager::Get()) cards->SetupDeals(data.shop_card_data());
    } else if (step.step == 89) {
      // An absent status is passed as null rather than as a default message, which lets the
      // manager tell "no deal sent" from a deal with empty fields.
      if (Deals* deals = Deals::GetInstance())
        deals->ReceivedDataFromServer(data.has_new_shop_deal_status() ? &data.new_shop_deal_status() : nullptr);
      LogDeals();
    } else if (step.step == 98) {
      // The repeated protobuf field is copied into a vector, so the manager is given its own list
      // instead of a view into the session message.
      if (Piggy* piggy = Piggy::Instance())
        piggy->OnSessionStateReceived(std::vector<protocol::piggy_points>(data.piggy_points().begin(), data.piggy_points().end()));
    }
  };
}

void BindStore() {
  ZeviveDoVari::Hooks& store = ZeviveDoVari::hooks();
  // An empty string stands for "no manager"; callers get a string in every case.
  store.waitingInAppDeal = [] {
    const Deals* deals = Deals::GetInstance();
    return deals != nullptr ? deals->GetWaitingInAppDealId() : std::string();
  };
  store.dealInAppResult = [](const std::string& dealId, const ZeviveDoVari::Grants& grants, const std::string& key) {
    if (Deals* deals = Deals::GetInstance()) deals->ProcessInAppResult(dealId, grants, key);
  };
  store.dealBoughtResult = [](const std::string& dealId) {
    if (Deals* deals = Deals::GetInstance()) deals->BoughtResult(dealId);
  };
  store.dealPurchaseFailed = [](const std::string& dealId) {
    if (Deals* deals = Deals::GetInstance()) deals->InAppDealNotOpened(dealId);
  };
  // The product id is compared only while the bank's status is true, so the same catalogue id is
  // not treated as a piggy bank product when the bank is off.
  store.isPiggyBankProduct = [](const std::string& catalogueId) {
    Piggy* piggy = Piggy::Instance();
    return piggy != nullptr && piggy->GetStatus() && piggy->PIGGY_BANK_PRODUCT_ID() == catalogueId;
  };

  Deals::Hooks& deals = Deals::hooks();
  deals.storeKnows = [](const std::string& product) {
    const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
    return purchases != nullptr && purchases->IsProductAvailable(product);
  };
  // A random item is filed under the rarity the catalogue gives it, so the deal panel finds it again.
  deals.itemRarity = [](int32_t itemId) {
    const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    const CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(itemId) : nullptr;
    // Rarity 0 is the fallback for both a missing catalogue and an unknown item, so callers cannot
    // tell these apart from an item whose own rarity value is 0.
    return item != nullptr ? static_cast<int32_t>(item->rarity) : 0;
  };
  // This is the outgoing half of an in-app deal. The store reports back through the
  // dealInAppResult, dealBoughtResult and dealPurchaseFailed hooks bound above, with the deal id
  // as the link.
  deals.purchaseShopDeal = [](const std::string& dealId, const std::string& product) {
    if (ZeviveDoVari* purchases = ZeviveDoVari::Instance()) purchases->PurchaseShopDeal(dealId, product);
  };

  UIShopScrollerPage::hooks().dailyDealConfirmed = [](int32_t productId) {
    if (Deals* manager = Deals::GetInstance()) manager->OnWaitingDealConfirmed(productId);
  };
}

void BindLobby() {
  UIMainPage::hooks().piggyBankUnlockLevel = [] {
    Piggy* piggy = Piggy::Instance();
    // -1 means no unlock level to show, either because the manager is missing or because its
    // status is false.
    return piggy != nullptr && piggy->GetStatus() ? piggy->GetMinLevelFeature() : -1;
  };
  // The footer's exclamation mark: a new set with something left to buy.
  FooterBarBalloonRewards::hooks().dailyDealsNew = []() -> std::optional<bool> {
    Deals* deals = Deals::GetInstance();
    // An empty optional means there is no deal to judge, which is distinct from false, where a
    // deal exists but deserves no mark.
    if (deals == nullptr || deals->GetThisDealNumberOfCards() == 0) return std::nullopt;
    // Newness is checked per user id, and only once something is buyable, because && stops at the
    // first false.
    return deals->AreOffersAvaiableAndBuyable() && deals->isDealNew(RYPlayerPref::PlayerPrefWrapper::CurrentUserId());
  };
  // A received piggy bank reads the level of the bank that follows it.
  UIGenericItemToken::hooks().piggyBankLevel = [] {
    const Piggy* piggy = Piggy::Instance();
    return piggy != nullptr ? piggy->GetPiggyBankCurrentLevel() : 0;
  };
}

// A deal's item is worn as a store purchase's is (bound just before); a
// deal's bag opens on the bag page; a piggy notice shows during a reveal.
void BindBagsAndItems() {
  CorvellDailyDealsManager::Hooks& deals = CorvellDailyDealsManager::hooks();
  // Takes the store's hook as it is at this moment. Binding the store's equipItem later would not
  // update the deals' copy.
  deals.equipItem = ZeviveDoVari::hooks().equipItem;
  deals.itemBlockedByOfficialKit = [](int32_t itemId) {
    const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    rerora::PlayerCustomizationDataManager* player = rerora::PlayerCustomizationDataManager::Get();
    const CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(itemId) : nullptr;
    // Without an item or player data nothing can be judged, so the item counts as not blocked.
    if (item == nullptr || player == nullptr) return false;
    const int32_t slot = player->GetBestFitActiveSlotForCharacter(static_cast<CharacterFilterFlag>(item->availableForCharacters));
    // The kit check needs a real slot, so a negative one short-circuits to false. With slot -1
    // CantEquipBecauseOfOfficialKit is never called; with slot 0 it decides the answer.
    return slot >= 0 && player->CantEquipBecauseOfOfficialKit(slot, itemId);
  };
  deals.bagBought = [](int32_t bagId) {
    UIOpenBagPage::FromDailyDeal = true;
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // If the bag has no configuration, the selected category and opening mode keep their previous
    // values, while the daily deal flag and the shop notice below still apply.
    if (const auto bag = config != nullptr ? config->GetBagInfo(bagId) : nullptr) {
      UIShopPopup::SelectedBagCategory = static_cast<int32_t>(bag->category);
      UIOpenBagPage::SetOpenMultipleBagMode(
          OpenBagSetupData(BagCategoryExtensions::ToCriteriaCategory(bag->category), false, std::nullopt));
    }
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    // The shop is told only if it sits on the front popup; with another popup in front, or none,
    // the notice is dropped.
    if (auto* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr) shop->OnBagBought();
  };
  CorvellPiggyBankManager::hooks().bagRevealing = [] {
    const UIOpenBagPage* page = UIOpenBagPage::Instance();
    // Being active in the hierarchy is required as well as the opened state, so a hidden page does
    // not count as a reveal in progress.
    return page != nullptr && page->gameObject()->activeInHierarchy() && page->IsBagOpened();
  };
}

}  // namespace

// BindBagsAndItems reads the store's equip hook, so whatever sets that hook has to run before this
// call. The list parameter is unused.
void BindDeals(UnwiredList& /*waiting*/) {
  BindTraffic();
  BindStore();
  BindLobby();

  BindBagsAndItems();
}

}  // namespace freekick::app
