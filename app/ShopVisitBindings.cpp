/*
 * Fills two sets of function slots: the shared RecordFacts, through which a reader asks about
 * deals, items and shop buttons, and the hooks through which the shop and purchase code reports to
 * the ReroraAnalyticsEvents hub. Binding only stores lambdas; they look up their managers when
 * called, so those managers need not exist yet. Facts thus flow from the game's managers to the
 * reader, while events flow to whichever hub exists at that moment. Deal changes take a third
 * path, a listener that is attached again after scene loads and removed by the function handed
 * back to the hub.
 */
#include "app/ShopVisitBindings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/RecordFacts.h"
#include "analytics/records/ShopRecords.h"
#include "app/Subsystems.h"
#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "economy/CorvellDailyDealsManager.h"
#include "economy/DailyDealsManager.h"
#include "economy/ReroraServerInappValidator.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "lobby/FooterBarBalloonRewards.h"
#include "net/FeatureServices.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "ui/UIRoot.h"

namespace freekick::app {

namespace {

using namespace ReroraAnalytics::EventsData;

// Keeps order and duplicates but drops the amounts: an update for product 201 followed by one for
// coins 8000 gives two entries in that order, whatever their deltas were.
std::vector<GrantedChange> Granted(const std::vector<protocol::user_info_update>& updates) {
  std::vector<GrantedChange> out;
  out.reserve(updates.size());
  for (const protocol::user_info_update& update : updates)
    out.push_back({static_cast<int32_t>(update.type()), update.product_id()});
  return out;
}

DealOfferFacts OfferFacts(const DailyDeals::DailyOffer& offer) {
  DealOfferFacts facts;
  const DailyDeals::DailyOfferData* data = offer.offerData.get();
  // Read from the offer itself, so it is filled in even when the offer carries no data.
  facts.canBeBought = offer.GetCanBeBought();
  if (data == nullptr) {
    // Tells the reader that the item list is unknown; the id and type keep their defaults in this
    // case.
    facts.hasItemList = false;
    return facts;
  }
  facts.offerID = data->offerID;
  facts.offerType = static_cast<int32_t>(data->OfferType);
  for (const DailyDeals::OfferItemData& item : data->items) facts.productIds.push_back(item.productId);
  return facts;
}

// Accepts either a ball's own id or the id of a quantity of it. Null means there is no manager,
// the product is neither kind, or the manager has no such ball. The pointer is the manager's, so
// callers read it at once and do not keep it.
const BallObj* BallOf(int32_t productId) {
  BallsManager* balls = BallsManager::Get();
  if (balls == nullptr) return nullptr;
  // Quantity ids are tested first because they need a different lookup from plain ball ids.
  if (PlayerData::ProductIsBallQuantity(productId)) return balls->GetBallByQuantityId(productId);
  return PlayerData::ProductIsBall(productId) ? balls->GetBall(productId) : nullptr;
}

// The deals manager lives in the main scene, which loads after the hub
// starts: the tracker is put on each deals manager a scene brings. A hub
// gone (the engine torn down under it) is told nothing.
class DealsForwarder : public DailyDeals::IDealsListener {
 public:
  explicit DealsForwarder(ReroraAnalyticsEvents& hub) : hub_(&hub) {}
  void OnDealsChanged() override {
    if (ReroraAnalyticsEvents* hub = hub_.get()) hub->dealsRandomItemReplacements.OnDealsChanged();
  }
  // Runs once when the hub subscribes and again on scene loads. With no deals manager present it
  // changes nothing, and a later load gets another chance.
  void Attach() {
    CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
    if (deals == nullptr || hub_.get() == nullptr) return;
    deals->Subscribe(this);
    manager_ = deals;
  }
  // Unsubscribes from the manager remembered by Attach rather than the current instance, which may
  // be a different one by now.
  void Detach() {
    if (CorvellDailyDealsManager* deals = manager_.get()) deals->Unsubscribe(this);
    manager_ = nullptr;
  }

 private:
  // Held as Refs and checked on each use, because either object can go away while this listener
  // lives on.
  engine::Ref<ReroraAnalyticsEvents> hub_;
  engine::Ref<CorvellDailyDealsManager> manager_;
};

void BindDealFacts(RecordFacts& f) {
  // No value means there is no deals manager; an empty list means there is one but it has no
  // offers to report. Null entries are skipped, so with three entries and the middle one null, the
  // last offer lands at index 1.
  f.specialOffers = []() -> std::optional<std::vector<DealOfferFacts>> {
    CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
    if (deals == nullptr) return std::nullopt;
    std::vector<DealOfferFacts> offers;
    for (const auto& offer : deals->GetSpecialOffers())
      if (offer != nullptr) offers.push_back(OfferFacts(*offer));
    return offers;
  };
  f.dealsEndingIn5Secs = [] {
    const CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
    return deals != nullptr && deals->GetThisDealIsEndingIn5Secs();
  };
  f.currentOfferById = [](const std::string& dealId) -> std::optional<DealOfferFacts> {
    const CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
    // A missing manager and an unknown deal id both end as a null offer, and so as no value.
    const auto offer = deals != nullptr ? deals->GetCurrentOfferById(dealId) : nullptr;
    if (offer == nullptr) return std::nullopt;
    return OfferFacts(*offer);
  };
}

void BindOwnershipFacts(RecordFacts& f) {
  f.ballIdForProduct = [](int32_t productId) -> std::optional<int32_t> {
    const BallObj* ball = BallOf(productId);
    if (ball == nullptr) return std::nullopt;
    return ball->ID;
  };
  // Goes through BallOf, so a quantity id also resolves to its ball. An id that resolves to no
  // ball counts as not owned.
  f.ballOwned = [](int32_t ballId) {
    const BallObj* ball = BallOf(ballId);
    return ball != nullptr && ball->IsOwned();
  };
  f.equippedBall = [] {
    const BallsCustomizationDataManager* balls = BallsCustomizationDataManager::Get();
    // Here -1 stands for no equipped ball known, as this fact has no optional to say so.
    return balls != nullptr ? balls->GetPlayerEquippedBall() : -1;
  };
  f.ownsProduct = [](int32_t productId) {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr && player->OwnProduct(productId);
  };
  // Goalkeeper-only items are worn in the keeper's slot, every other in the striker's.
  f.customizationEquipped = [](int32_t itemId) {
    constexpr int32_t kBothGoalkeepers = 10, kStrikerSlot = 2, kGoalkeeperSlot = 3;
    rerora::PlayerCustomizationDataManager* worn = rerora::PlayerCustomizationDataManager::Get();
    const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    if (worn == nullptr) return false;
    const CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(itemId) : nullptr;
    // An item missing from the catalogue, or a missing catalogue, falls back to the striker's
    // slot: a value of 10 asks slot 3, anything else asks slot 2.
    const bool keeper = item != nullptr && item->availableForCharacters == kBothGoalkeepers;
    return worn->IsEquipped(keeper ? kGoalkeeperSlot : kStrikerSlot, itemId, false);
  };
  f.bagDescriptionId = [](int32_t productId) -> std::optional<int32_t> {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const std::shared_ptr<BagData> bag = config != nullptr ? config->GetBagInfo(productId) : nullptr;
    if (bag == nullptr) return std::nullopt;
    return bag->id;
  };
  // Takes a description id, the kind bagDescriptionId returns, not a product id. No player or no
  // such bag reads as 0.
  f.bagQuantity = [](int32_t descriptionId) {
    const PlayerData* player = PlayerData::Instance();
    const auto bags = player != nullptr ? player->GetBagsInfo(descriptionId) : std::nullopt;
    return bags ? bags->quantity : 0;
  };
  f.skillIdForCard = [](int32_t cardId) -> std::optional<int32_t> {
    // Instance() gives a reference, so only the skill itself can be missing here.
    const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkillByQuantityId(cardId);
    if (skill == nullptr) return std::nullopt;
    return skill->ID;
  };
}

void BindShopButtonFacts(RecordFacts& f) {
  f.shopPageActive = [] {
    const UIRoot* root = UIRoot::Instance();
    const engine::GameObject* shop = root != nullptr ? root->ShopScrollerPage.get() : nullptr;
    // Being active in the hierarchy also requires the page's parents to be active, so a page under
    // a hidden parent does not count.
    return shop != nullptr && shop->activeInHierarchy();
  };
  f.rewardBalloonVisible = [] {
    const FooterBarBalloonRewards* badges = FooterBarBalloonRewards::Current();
    return badges != nullptr && badges->rewardBalloonVisibile;
  };
  f.exclamationPointVisible = [] {
    const FooterBarBalloonRewards* badges = FooterBarBalloonRewards::Current();
    return badges != nullptr && badges->ExclamationPointVisible();
  };
}

// Runs the call at once or, with no hub, drops it; nothing is queued for later. Since it finishes
// before returning, callers can capture their arguments by reference.
template <class F>
void WithHub(const F& call) {
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) call(*hub);
}

void BindVisitCalls() {
  ReroraAnalyticsEvents::hooks().subscribeDeals = [](ReroraAnalyticsEvents& hub) -> std::function<void()> {
    // Shared by the scene handler and the returned function, so the listener lives as long as
    // either still holds it.
    auto forwarder = std::make_shared<DealsForwarder>(hub);
    // Covers a deals manager that is already there; the scene subscription below covers those that
    // arrive later.
    forwarder->Attach();
    const engine::EventToken token = engine::SceneManager::sceneLoaded().Subscribe(
        [forwarder](engine::Scene, engine::LoadSceneMode) { forwarder->Attach(); });
    return [forwarder, token] {
      // The scene handler goes first, so no later load can attach the listener again after Detach.
      engine::SceneManager::sceneLoaded().Unsubscribe(token);
      forwarder->Detach();
    };
  };
  UIShopScrollerPage::hooks().shopExit = [] { WithHub([](ReroraAnalyticsEvents& h) { h.OnUIShopExit(); }); };
  // One lambda serves both places a deal purchase can start, so the hub gets the deal id the same
  // way from either.
  const auto dealPurchaseStarted = [](const std::string& dealId) {
    WithHub([&](ReroraAnalyticsEvents& h) { h.OnStartingDealPurchase(dealId); });
  };
  ZeviveDoVari::hooks().dealPurchaseStarted = dealPurchaseStarted;
  CorvellDailyDealsManager::hooks().purchaseStarted = dealPurchaseStarted;
  net::FeatureServices::dealPurchaseAnalytics = [](const net::ProductUpdates& updates) {
    WithHub([&](ReroraAnalyticsEvents& h) { h.TryFixUpDealPurchaseOnSuccess(Granted(updates)); });
  };
  net::FeatureServices::virtualPurchaseAnalytics = [](uint64_t eventId, const net::ProductUpdates& updates) {
    WithHub([&](ReroraAnalyticsEvents& h) { h.OnVirtualPurchaseEventId(eventId, Granted(updates)); });
  };
  Vel_InApps::Validation::Implementations::ReroraServerInappValidator::hooks().inAppPurchaseEventId =
      [](const std::string& productId, uint64_t eventId, const std::vector<protocol::user_info_update>& updates) {
        WithHub([&](ReroraAnalyticsEvents& h) { h.OnInAppPurchaseEventId(productId, eventId, Granted(updates)); });
      };
}

}  // namespace

void BindShopVisit(UnwiredList& /*waiting*/) {
  // Must stay a reference: the binders assign into the shared object, and a copy would lose their
  // work.
  RecordFacts& f = facts();
  BindDealFacts(f);
  BindOwnershipFacts(f);
  BindShopButtonFacts(f);
  BindVisitCalls();
}

}  // namespace freekick::app
