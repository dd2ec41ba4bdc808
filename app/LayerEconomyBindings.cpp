/*
 * Gives the shop, its sections and the piggy bank the calls they need from promotions, rewards,
 * friends and adverts, as lambdas stored in their hooks. BindLayerEconomy runs the six binders;
 * the work happens later, when a hook is called and the lambda asks the manager concerned. Where a
 * promotion or badge manager is missing, the answer falls back to false, zero or no value. Store
 * news travels the other way, through a static listener that followStoreChanges registers.
 */
#include "app/LayerEconomyBindings.h"

#include <optional>
#include <string>
#include <vector>

#include "ads/ui/UIShopFreeCoins.h"
#include "ads/ui/UIShopFreeReward.h"
#include "config/records/OfficialKitRecords.h"
#include "config/records/OpenBagSetupData.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/shop/ShopPromotions.h"
#include "economy/shop/ShopSectionDynamizer.h"
#include "economy/shop/UIShopDailyOffersSection.h"
#include "economy/shop/UIViewPagerPageContainer.h"
#include "persistence/GrantApplier.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraStoreChanges.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "protocol/prizes.pb.h"
#include "rewards/GenericPrizeHandler.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/OddsEntry.h"
#include "social/FriendsEntry.h"

namespace freekick::app {

namespace {

// The piggy bank's bag, as the prize sheets know it.
constexpr int32_t kPiggyBag = 3000;

// Both hooks pass kPiggyBag, so the prizes paid and the products listed are worked out for the
// same bag.
void BindPiggyPrizes() {
  CorvellPiggyBankManager::Hooks& piggy = CorvellPiggyBankManager::hooks();
  piggy.payOpenedBag = [](const std::vector<protocol::item_won>& won, const std::string& answerKey,
                          const std::vector<GrantLine>& currencies) {
    GenericPrizeHandler::HandleOpenedBag(kPiggyBag, won, {"piggy_bank", answerKey}, currencies);
  };
  piggy.openedBagItems = [](const std::vector<protocol::item_won>& won) {
    return GenericPrizeHandler::BagReward(kPiggyBag, &won).products;
  };
}

void BindBagPage() {
  UIShopPopup::Hooks& shop = UIShopPopup::hooks();
  shop.giftBagOpening = [] { return UIOpenBagPage::fromGifgBag; };
  shop.prepareBagPage = [](const std::string& activePage) {
    // Opening a bag while the bag page is in front keeps the page recorded earlier; otherwise the
    // bag page would become its own predecessor. isInCareer is cleared in both cases.
    if (activePage != "OpenBagPage") UIOpenBagPage::prevPage = activePage;
    UIOpenBagPage::isInCareer = false;
  };
  shop.bagPageSetup = [](const std::optional<OpenBagSetupData>& setup) {
    if (setup)
      UIOpenBagPage::SetOpenMultipleBagMode(*setup);
    else
      UIOpenBagPage::SetOpenSingleBagMode();
  };
}

void BindFriendsEntry() {
  UIShopScrollerPage::hooks().enterFriends = [] {
    // The hooks are read when the friends entry is used, not while binding, so permission
    // callbacks assigned after this binder are still picked up.
    const UIShopScrollerPage::Hooks& shop = UIShopScrollerPage::hooks();
    return social::EnterFriendsAs<UIShopScrollerPage::FriendsEntry>(shop.hasSocialPermission, shop.requestSocialPermission);
  };
}

// The kit pages that follow the store hear its news through this one listener.
struct StoreNews final : ReroraStoreChanges::StoreChangesListener {
  void OnStoreChangesRefresh() override { UIViewPagerPageContainer::StoreChanged(); }
};

StoreNews& TheStoreNews() {
  // The listener is registered by address, so it must outlive its registration; a function-local
  // static does, and it is the same object on each call.
  static StoreNews news;
  return news;
}

// The engine names offers by their configuration's name; the store changes know their offer id.
std::string OfferNameOf(const std::string& offerId) {
  const Quillon::PromoSystem::PromoManager* promotions = Quillon::PromoSystem::PromoManager::Instance();
  return promotions != nullptr ? promotions->ActiveOfferName(offerId) : std::string();
}

void BindShopPromotions() {
  ShopPromotions::Hooks& shop = ShopPromotions::hooks();
  shop.pomPromoRunning = [] {
    const ReroraPom* pom = ReroraPom::Instance();
    if (pom == nullptr || !pom->activePromo()) return false;
    const auto* promotions = Quillon::PromoSystem::PromoManager::Instance();
    // An active promo counts as running while its offer has time left: 1 second remaining gives
    // true, 0 gives false.
    return promotions != nullptr && promotions->GetActiveOfferRemainingTime(pom->activePromo()->promoId).TotalSeconds() > 0;
  };
  shop.activePromotions = [] {
    const UIPromoSmallBadgeStateManager* badges = UIPromoSmallBadgeStateManager::Instance();
    return badges != nullptr ? badges->NumActivePopupAndPromotions() : 0;
  };
  shop.newKitInBubble = []() -> std::optional<int32_t> {
    const UIPromoSmallBadgeStateManager* badge = UIPromoSmallBadgeStateManager::Instance();
    // The kit id is asked for only while the bubble shows a new kit; otherwise no value is
    // returned.
    if (badge == nullptr || !badge->IsBubbleNewKitVisible()) return std::nullopt;
    return badge->NewOfficialKitId();
  };
  shop.shopEntered = [] {
    if (UIPromoSmallBadgeStateManager* badge = UIPromoSmallBadgeStateManager::Instance()) badge->OnShopEnter();
  };
  shop.kitPricePromoted = [](OfficialKitDescription& kit) { return ReroraStoreChanges::PriceOfferIsActiveForKit(&kit); };
  shop.replacementProduct = [](const std::string& productId) -> std::optional<std::string> {
    // Turns a success flag with an output string into an optional, so a failed lookup passes no
    // string on.
    std::string replacement;
    if (!ReroraStoreChanges::TryGetReplacementProduct(productId, replacement)) return std::nullopt;
    return replacement;
  };
  shop.offerChangingProduct = [](const std::string& productId) -> std::optional<ShopOffer> {
    const ReroraStoreChanges* changes = ReroraStoreChanges::Instance();
    // A missing store changes object and a product without a change both end as an empty id, so
    // the next test handles them together.
    const std::string offerId = changes != nullptr ? changes->GetPromoIdWithStoreChange(productId) : std::string();
    if (offerId.empty()) return std::nullopt;
    ShopOffer offer{offerId, OfferNameOf(offerId)};
    const Quillon::PromoSystem::PromoManager* promotions = Quillon::PromoSystem::PromoManager::Instance();
    // Time is looked up by offer name, not by id. With an empty name remainingSeconds keeps its
    // initial value, and the offer is still returned.
    if (promotions != nullptr && !offer.offerName.empty())
      offer.remainingSeconds = promotions->GetOfferRemainingActiveTime(offer.offerName).TotalSeconds();
    return offer;
  };
  shop.followStoreChanges = [] {
    ReroraStoreChanges* changes = ReroraStoreChanges::Instance();
    // False tells the caller that no listener was added.
    if (changes == nullptr) return false;
    changes->AddListener(&TheStoreNews());
    return true;
  };
}

void BindShopOdds() {
  ShopSectionDynamizer::hooks().showOddsOf = [](engine::MonoBehaviour& oddsEntry, OddsInfoData::OddsInfoSection section) {
    auto* odds = dynamic_cast<UI::OddsEntry*>(&oddsEntry);
    if (odds == nullptr) return;
    // The section goes in first, so that SetButtonVisibility runs with it already in place.
    odds->SetShopSpecificSection(section);
    odds->SetButtonVisibility();
  };
}

// Cells arrive by their base type and each hook casts to the kind it serves. A cell of another
// kind gives a null cast and is ignored.
void BindFreeCells() {
  UIShopDailyOffersSection::Hooks& offers = UIShopDailyOffersSection::hooks();
  offers.freeCoinsReceived = [](UIShopPurchaseItem& cell, int32_t paid) {
    if (auto* coins = dynamic_cast<UIShopFreeCoins*>(&cell)) coins->OnFreeCoinsReceived(paid);
  };
  offers.freeRewardReceived = [](UIShopPurchaseItem& cell) {
    if (auto* ladder = dynamic_cast<UIShopFreeReward*>(&cell)) ladder->OnRewardReceived();
  };
  offers.freeRewardStatus = [](UIShopPurchaseItem& cell) {
    if (auto* ladder = dynamic_cast<UIShopFreeReward*>(&cell)) ladder->SetupStatus();
  };
}

}  // namespace

void BindLayerEconomy(UnwiredList& /*waiting*/) {
  BindPiggyPrizes();
  BindBagPage();
  BindFriendsEntry();
  BindShopPromotions();
  BindShopOdds();
  BindFreeCells();
}

}  // namespace freekick::app
