// The pay-out of a purchase: the server's grants applied to the wallet and
// the products, packs equipped once their art is on the device, and the
// screen the player sees at the end.

#include <algorithm>

#include <fmt/format.h>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "core/TimeManager.h"
#include "economy/OnShopDealPurchaseRequest.h"
#include "economy/ReroraServerInappValidator.h"
#include "economy/UIShopPopup.h"
#include "economy/ZeviveDoVari.h"
#include "economy/ZeviveDoVariUiHelper.h"
#include "economy/purchase_flow/AndroidZoStore.h"
#include "economy/purchase_flow/InAppPurchase.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "persistence/GrantApplier.h"
#include "persistence/Mlp.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"

using InAppsFlowWrapper::Utils::InAppPurchase;
using Result = InAppPurchase::Result;
using Grant = protocol::user_info_update;

namespace {

const bool registeredHooksReset = (engine::OnEngineReset([] { ZeviveDoVari::hooks() = {}; }), true);

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool InRange(int32_t id, int32_t low, int32_t high) { return id >= low && id <= high; }
bool IsPomItem(int32_t id) { return InRange(id, 40000, 49999); }
bool IsSpecialEventItem(int32_t id) { return InRange(id, 50000, 59999); }
bool IsPromotion(int32_t id) { return InRange(id, 60000, 61999); }
bool IsBallCard(int32_t id) { return InRange(id, 6000, 6999); }
bool IsSkillCard(int32_t id) { return InRange(id, 9500, 9999); }
bool IsSticker(int32_t id) { return InRange(id, 25000, 29999); }
bool IsBallCosmetic(int32_t id) { return InRange(id, 30000, 32000); }
bool IsEmote(int32_t id) { return InRange(id, 35000, 39999); }

ZeviveDoVari::Hooks& H() { return ZeviveDoVari::hooks(); }
bool IsBoost(int32_t id) { return H().isBoost && H().isBoost(id); }
void CheckBoosts() {
  if (H().checkBoosts) H().checkBoosts();
}
void UpdateInterface() {
  if (H().updateInterface) H().updateInterface();
}

std::shared_ptr<ProductData> Record(const std::string& id) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetProductInfo(id) : nullptr;
}
std::shared_ptr<ProductData> Record(int32_t productId) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetProductInfo(productId) : nullptr;
}

bool Granted(const InAppPurchase& purchase) {
  return purchase.validationIsSuccessful && (purchase.result == Result::Success || purchase.result == Result::Restored);
}

float Now() { return TimeManager::time(); }

using Target = GrantLine::Target;

// The store's own token names a purchase across a repeat, a restore and a
// restart; the grant applier pays it once.
std::string PurchaseKey(const InAppPurchase& purchase) {
  const std::string token = purchase.extraParameters.TryGetParamterValue<std::string>(
      InAppsFlowWrapper::Store::Implementations::AndroidZoStore::kPurchaseToken, std::string());
  return token.empty() ? std::string() : GrantApplier::Key("purchase", token);
}

Payout PurchasePayout(const std::string& kind, const std::string& key, const std::string& productId, bool late) {
  Payout payout;
  payout.kind = kind;
  payout.key = key;
  payout.source = productId;
  payout.late = late;
  return payout;
}

}  // namespace

ZeviveDoVari::ZeviveDoVari() = default;
ZeviveDoVari::~ZeviveDoVari() = default;

ZeviveDoVari::Hooks& ZeviveDoVari::hooks() {
  static Hooks hooks;
  return hooks;
}

ZeviveDoVari_Utils::ZeviveDoVariUiHelper& ZeviveDoVari::uiHelper() {
  if (!uiHelper_) uiHelper_ = std::make_unique<ZeviveDoVari_Utils::ZeviveDoVariUiHelper>();
  return *uiHelper_;
}

void ZeviveDoVari::SetUiHelper(std::unique_ptr<ZeviveDoVari_Utils::ZeviveDoVariUiHelper> helper) {
  uiHelper_ = std::move(helper);
}

void ZeviveDoVari::OnPurchaseBegan(const InAppPurchase& purchase) {
  engine::Debug::Log(purchase.fullProductId.empty()
                         ? std::string("[ZeviveDoVari] restore began")
                         : "[ZeviveDoVari] purchase began: " + RemoveProductIdHeader(purchase.fullProductId));
  if (H().connectionTimeout) H().connectionTimeout(false);
  uiHelper().ShowFeedback_Processing();
}

// What waited on an earlier attempt of the product (one the store never
// answered) would otherwise take this purchase's answer for its own.
void ZeviveDoVari::OnPurchaseStartedAfresh(const std::string& fullProductId) {
  if (H().promoPurchaseStarted) H().promoPurchaseStarted(RemoveProductIdHeader(fullProductId));
}

void ZeviveDoVari::OnNativeRestoreResult(bool success) {
  engine::Debug::Log(std::string("[ZeviveDoVari] restore ended: ") + (success ? "done" : "failed"));
  if (H().connectionTimeout) H().connectionTimeout(true);
  uiHelper().HideUiFeedback();
  if (success)
    uiHelper().ShowUiFeedback_NativeRestoreSuccess();
  else
    uiHelper().ShowUiFeedback_Failed();
  OnRestoreReported.Invoke(success);
}

bool ZeviveDoVari::PaidBefore(const InAppPurchase& purchase) {
  if (purchase.extraParameters.TryGetParamterValue<bool>(
          Vel_InApps::Validation::Implementations::ReroraServerInappValidator::kAlreadyPaid, false))
    return true;
  const std::string key = PurchaseKey(purchase);
  return !key.empty() && GrantApplier::Instance().WasApplied(key);
}

bool ZeviveDoVari::SessionClosedByForce() { return H().sessionClosedByForce && H().sessionClosedByForce(); }

void ZeviveDoVari::ApplyServerTotals(const InAppPurchase& purchase) {
  bool present = false;
  const Grants grants = ZeviveDoVari_Utils::PurchaseGrants(purchase, &present);
  const std::string id = RemoveProductIdHeader(purchase.fullProductId);
  Payout payout = PurchasePayout(ProductIsPackPurchase(id) ? "pack" : "purchase", PurchaseKey(purchase), id,
                                 purchase.lateAnswer);
  const std::shared_ptr<ProductData> record = Record(id);
  for (const Grant& grant : grants) {
    if (grant.type() != Grant::Product || grant.has_product_id()) {
      payout.AddUpdate(grant);
    } else if (ProductIsSpin(id)) {
      // The bought product's own record: its count is the server's total.
      payout.lines.push_back(GrantLine::Total(Target::DailySpin, grant.final_amount()));
    } else if (ProductIsLuckyShot(id)) {
      payout.lines.push_back(GrantLine::Total(Target::LuckyShot, grant.final_amount()));
    } else if (record) {
      payout.lines.push_back(GrantLine::Total(Target::Product, grant.final_amount(), record->productId));
    }
  }
  if (!payout.lines.empty()) GrantApplier::Instance().Apply(payout);
}

void ZeviveDoVari::OnPurchaseResult(const InAppPurchase& purchase) {
  const std::string id = RemoveProductIdHeader(purchase.fullProductId);
  const bool granted = Granted(purchase);
  // Paid before (a "Duplicated" verdict after a lost first answer, or a report
  // again after a failed consume): only the server's totals are taken; it is
  // no new purchase for the promotions, the rules, the trackers or a popup.
  const bool paidBefore = granted && PaidBefore(purchase);
  if (paidBefore) {
    engine::Debug::Log("[ZeviveDoVari] purchase of " + id + " was paid before; its totals are taken");
    if (const std::string key = PurchaseKeyOf("report", purchase); !key.empty()) repeatedReports_.insert(key);
  }
  engine::Debug::Log(fmt::format("[ZeviveDoVari] purchase of {} ended: {}{}{}{}", id,
                                 InAppsFlowWrapper::Utils::ResultName(purchase.result), granted ? ", validated" : "",
                                 purchase.lateAnswer ? ", after its time-out" : "",
                                 SessionClosedByForce() ? ", after the session was closed by force" : ""));
  // A late answer finds the player elsewhere: the waiting screen it would
  // close is gone (or is another purchase's), so only the pay-out happens.
  if (!purchase.lateAnswer) {
    if (H().connectionTimeout) H().connectionTimeout(true);
    uiHelper().HideUiFeedback();
    // The shop's tap is over whatever the outcome; a challenge's accept waits on it.
    UIShopPopup::buyingObject = false;
  }
  const std::shared_ptr<ProductData> record = Record(id);
  // Only a purchase the server validated counts as bought: an unfinished,
  // timed-out or pending one must not reach the promotions as a success.
  if (granted && !paidBefore && record && H().promoPurchaseEvent) H().promoPurchaseEvent(record->id);
  if (granted) userIsPurchaser_ = true;
  if (paidBefore) {
    ApplyServerTotals(purchase);
  } else if (granted) {
    Mlp::OnInappPurchase(id);
    FinalizeSuccessfulRealPurchase(purchase);
  }
  // A time-out books nothing: the store keeps the purchase and its late
  // answer (or the next start's report of it) books the offer's action.
  if (H().promoPurchaseComplete && purchase.result != Result::TimedOut) H().promoPurchaseComplete(id, granted);
  if (!purchase.lateAnswer && !paidBefore && !SessionClosedByForce()) ShowPurchaseResultUiFeedback(purchase);
  TryFinalizeShopDealInapp(id, purchase.payload);
  CheckBoosts();
  uiHelper().RefreshShop();
  OnPurchaseReported.Invoke(purchase);
}

void ZeviveDoVari::ShowPurchaseResultUiFeedback(const InAppPurchase& purchase) {
  if (purchase.IsNativeRestore()) return;
  ZeviveDoVari_Utils::ZeviveDoVariUiHelper& ui = uiHelper();
  const std::string id = RemoveProductIdHeader(purchase.fullProductId);
  const bool isCash = ProductIsCash(id);
  const bool isCurrency = isCash || ProductIsCoins(id);
  const int32_t shopIndex = GetShopIndex(id, isCash);
  switch (purchase.result) {
    case Result::Aborted:
      ui.ShowUiFeedback_Aborted();
      return;
    case Result::TimedOut:
      ui.ShowUiFeedback_TimeOut();
      return;
    case Result::Pending:
      ui.ShowUiFeedback_Pending();
      return;
    case Result::Success:
      if (!purchase.validationIsSuccessful) {
        ui.ShowUiFeedback_ServerError();
      } else if (isCurrency) {
        ui.ShowUiFeedback_Success(id, isCash, shopIndex);
      } else if (!ProductIsPackPurchase(id)) {
        // A pack's popup comes when its grants are applied.
        ui.ShowCustomUiFeedback_Success(id, purchase);
      }
      return;
    case Result::Restored:
      if (isCurrency) {
        if (purchase.validationIsSuccessful) ui.ShowUiFeedback_Success(id, isCash, shopIndex);
      } else if (purchase.validationIsSuccessful) {
        const std::shared_ptr<ProductData> record = Record(id);
        if (record && record->productType == "type_shop_deal") {
          const Grants grants = ZeviveDoVari_Utils::PurchaseGrants(purchase);
          ui.ShowPackPopup(purchase.fullProductId, grants, "", "");
        }
      }
      return;
    default:
      ui.ShowUiFeedback_Failed();
      return;
  }
}

void ZeviveDoVari::ShowPomPurchaseFeedbackPopup(const std::string& productId, const Grants& grants) {
  const bool eventActive = H().isSpecialEventActive ? H().isSpecialEventActive() : false;
  bool coins = false, cash = false, more = false;
  int32_t amount = 0;
  Grants shown;
  for (const Grant& grant : grants) {
    const int32_t item = grant.product_id();
    if (grant.type() == Grant::Product && IsPomItem(item)) continue;
    if (IsSpecialEventItem(item) && !eventActive) continue;
    shown.push_back(grant);
    if (grant.type() == Grant::Coins) {
      coins = true;
      amount = grant.delta_amount();
    } else if (grant.type() == Grant::Cash) {
      cash = true;
      amount = grant.delta_amount();
    } else {
      more = true;
    }
  }
  if (shown.empty() || (!more && coins != cash)) {
    uiHelper().ShowCurrencyPopup(amount, cash, 2);
  } else {
    uiHelper().ShowPackPopup(productId, grants, "", "");
  }
}

void ZeviveDoVari::FinalizeSuccessfulRealPurchase(const InAppPurchase& purchase) {
  bool present = false;
  const Grants grants = ZeviveDoVari_Utils::PurchaseGrants(purchase, &present);
  if (!present) return;
  const std::string id = RemoveProductIdHeader(purchase.fullProductId);
  const std::string key = PurchaseKey(purchase);
  if (ProductIsPackPurchase(id)) {
    FinalizePackPurchase(id, grants, purchase.IsNativeRestore(), key, purchase.lateAnswer);
  } else {
    // The product is bought once however many product records the server
    // sent; the balances are the server's totals.
    Payout payout = PurchasePayout("purchase", key, id, purchase.lateAnswer);
    bool product = false;
    for (const Grant& grant : grants) {
      if (grant.type() == Grant::Product) {
        if (!product) ProductLines(id, grant, payout.lines);
        product = true;
      } else {
        payout.AddUpdate(grant);
      }
    }
    const bool applied = GrantApplier::Instance().Apply(payout) == GrantApplier::Outcome::Applied;
    if (applied && product) AfterProductGranted(id);
    const std::shared_ptr<ProductData> record = Record(id);
    if (record && record->productType == "type_shop_deal") PayShopDealItems(purchase, grants);
  }
  if (H().ruledPurchaseCompleted) H().ruledPurchaseCompleted(id);
}

std::string ZeviveDoVari::PurchaseKeyOf(std::string_view kind, const InAppPurchase& purchase) {
  const std::string key = PurchaseKey(purchase);
  return key.empty() ? std::string() : GrantApplier::Key(kind, key);
}

void ZeviveDoVari::PayShopDealItems(const InAppPurchase& purchase, const Grants& grants) {
  // Here rather than with the result's screens: a late answer has none, and its items are still due.
  const std::string key = PurchaseKeyOf("deal", purchase);
  if (!key.empty() && GrantApplier::Instance().WasApplied(key)) return;
  if (purchase.result == Result::Restored) {
    if (H().dealInAppResult) H().dealInAppResult(purchase.fullProductId, grants, key);
    return;
  }
  // The deal this purchase was bought for, by the server's transaction it
  // carries: a late answer must not pay the deal that waits now.
  std::string deal;
  if (auto opened = shopDealOfTransaction_.find(purchase.payload);
      !purchase.payload.empty() && opened != shopDealOfTransaction_.end()) {
    deal = opened->second;
    shopDealOfTransaction_.erase(opened);
  } else if (H().waitingInAppDeal) {
    deal = H().waitingInAppDeal();
  }
  if (deal.empty()) return;
  if (H().dealInAppResult) H().dealInAppResult(deal, grants, key);
  if (H().dealBoughtResult) H().dealBoughtResult(deal);
}

void ZeviveDoVari::ProductLines(const std::string& headerLessProductId, const Grant& grant,
                                std::vector<GrantLine>& lines) const {
  const std::shared_ptr<ProductData> record = Record(headerLessProductId);
  if (!record) return;
  // The catalogue's amount: the server's answer names the product, not its count.
  if (ProductIsSpin(headerLessProductId)) {
    lines.push_back(GrantLine::Delta(Target::DailySpin, record->amount));
  } else if (ProductIsLuckyShot(headerLessProductId)) {
    lines.push_back(GrantLine::Delta(Target::LuckyShot, record->amount));
  } else if (IsBoost(record->productId)) {
    lines.push_back(GrantLine::Item(record->productId, record->amount));
  } else if (ProductIsCareerEndlessMatchesUnlimited(headerLessProductId) ||
             (H().isPiggyBankProduct && H().isPiggyBankProduct(headerLessProductId))) {
    // Held among the player's products, as many as the server counts
    // (a piggy bank bought again before it was opened is two).
    const bool counted = grant.final_amount() > 0 && (!grant.has_product_id() || grant.product_id() == record->productId);
    lines.push_back(GrantLine::Total(Target::Product, counted ? grant.final_amount() : std::max(record->amount, 1),
                                     record->productId));
  }
}

void ZeviveDoVari::AfterProductGranted(const std::string& headerLessProductId) {
  const std::shared_ptr<ProductData> record = Record(headerLessProductId);
  if (ProductIsSpin(headerLessProductId)) {
    if (!record) return;
    UpdateInterface();
    if (H().wheelShown && H().wheelShown()) {
      if (H().startWheel) H().startWheel();
      if (H().spinRequest) H().spinRequest();
    }
  } else if (ProductIsLuckyShot(headerLessProductId)) {
    if (!record) return;
    UpdateInterface();
    if (H().luckyShotPurchased) H().luckyShotPurchased();
  } else if (ProductIsCareerEndlessMatches(headerLessProductId)) {
    if (H().careerInfiniteMatches) H().careerInfiniteMatches();
  } else if (ProductIsCareerEndlessMatchesUnlimited(headerLessProductId)) {
    if (H().careerEndlessMatchesOwned) H().careerEndlessMatchesOwned();
  } else if (record && H().isPiggyBankProduct && H().isPiggyBankProduct(headerLessProductId)) {
    engine::Debug::Log("[ZeviveDoVari] piggy bank bought");
  }
}

void ZeviveDoVari::OnFakePackPurchaseCompleted(const std::string& productId, const Grants& grants,
                                               const std::string& key) {
  FinalizePackPurchase(productId, grants, false, key);
}

bool ZeviveDoVari::PackArtMissing(const Grants& grants, std::vector<int32_t>* missing) const {
  if (!H().isCustomizationItem || !H().isItemArtReady) return false;
  for (const Grant& grant : grants) {
    const int32_t item = grant.product_id();
    if (!H().isCustomizationItem(item) || H().isItemArtReady(item)) continue;
    if (std::find(missing->begin(), missing->end(), item) == missing->end()) missing->push_back(item);
  }
  return !missing->empty();
}

void ZeviveDoVari::FinalizePackPurchase(const std::string& productId, const Grants& grants, bool isNativeRestore,
                                        const std::string& key, bool late) {
  // A pack paid before (a repeat or a restart's report of it) waits for nothing and shows nothing.
  if (GrantApplier::Instance().WasApplied(key)) {
    engine::Debug::Log("[ZeviveDoVari] pack " + productId + " was granted before");
    return;
  }
  if (!isNativeRestore) {
    std::vector<int32_t> missing;
    if (PackArtMissing(grants, &missing)) {
      // Each waiting pack keeps its own grants: a second one must not drop the first.
      // A late one finds the player elsewhere: its wait shows nothing.
      const bool shown = !late && !SessionClosedByForce();
      if (shown) uiHelper().ShowFeedback_Processing();
      waitingPacks_.push_back({productId, std::make_shared<Grants>(grants), Now(), key, late, shown});
      if (H().requestItemArt) H().requestItemArt(missing);
      engine::Debug::Log("[ZeviveDoVari] pack " + productId + " waits for the art of " +
                         std::to_string(missing.size()) + " items");
      return;
    }
  }
  ApplyPackGrants(productId, grants, !isNativeRestore, !isNativeRestore, key, late);
}

void ZeviveDoVari::ApplyPackGrants(const std::string& productId, const Grants& grants, bool equip, bool popups,
                                   const std::string& key, bool late) {
  Payout payout = PurchasePayout("pack", key, productId, late);
  std::vector<int32_t> balls, emotes, customization;
  for (const Grant& grant : grants) {
    const int32_t grantId = grant.product_id();
    if (grant.type() != Grant::Product) {
      payout.AddUpdate(grant);
      continue;
    }
    const std::shared_ptr<ProductData> record = Record(grantId);
    const int32_t id = record ? record->productId : grantId;
    const std::string kind = record ? record->productType : std::string();
    // A pack's currencies come as its items' records; their final amounts are the balances.
    if (StartsWith(kind, "type_coins")) {
      payout.lines.push_back(GrantLine::Total(Target::Coins, std::max(grant.final_amount(), 0)));
    } else if (StartsWith(kind, "type_cash")) {
      payout.lines.push_back(GrantLine::Total(Target::Cash, std::max(grant.final_amount(), 0)));
    } else if (StartsWith(kind, "type_daily_spin")) {
      payout.lines.push_back(GrantLine::Delta(Target::DailySpin, grant.delta_amount()));
    } else if (StartsWith(kind, "type_golden_shot")) {
      payout.lines.push_back(GrantLine::Delta(Target::LuckyShot, grant.delta_amount()));
    } else if (StartsWith(kind, "type_bag")) {
      payout.lines.push_back(GrantLine::Delta(Target::Bag, grant.delta_amount(), id));
    } else if (IsPomItem(id) || IsSpecialEventItem(id) || IsPromotion(id) || IsBoost(id)) {
      payout.lines.push_back(GrantLine::Total(Target::Product, grant.final_amount(), id));
    }
    if (H().isCustomizationItem && H().isCustomizationItem(grantId)) {
      payout.lines.push_back(GrantLine::Item(grantId, std::max(grant.final_amount(), 1)));
      customization.push_back(grantId);
    } else if (IsSkillCard(grantId) || IsBallCard(grantId)) {
      // Cards of a pack arrive as a count to add.
      payout.lines.push_back(GrantLine::Delta(Target::Product, grant.delta_amount(), grantId));
      if (IsBallCard(grantId)) balls.push_back(grantId);
    } else if (IsBallCosmetic(grantId) || IsEmote(grantId)) {
      payout.lines.push_back(GrantLine::Item(grantId, std::max(grant.delta_amount(), 1)));
      if (IsEmote(grantId)) emotes.push_back(grantId);
    } else if (IsSticker(grantId)) {
      payout.lines.push_back(GrantLine::Item(grantId, 1));
    }
  }
  if (GrantApplier::Instance().Apply(payout) == GrantApplier::Outcome::AlreadyApplied) return;
  bool equipmentChanged = false;
  for (int32_t item : customization) {
    if (!equip) continue;
    if (!(H().equipItem && H().equipItem(item))) uiHelper().ShowToast("unequippable_on_character_toast");
    equipmentChanged = true;
  }
  for (int32_t card : balls) {
    if (H().ballCardCollected) H().ballCardCollected(card, equip);
    if (equip) equipmentChanged = true;
  }
  for (int32_t emote : emotes) {
    if (H().emoteReceived) H().emoteReceived(emote);
  }
  if (equipmentChanged && H().sendEquipment) H().sendEquipment();
  // Nothing goes over the notice of a forced close; the pack is paid all the same.
  if (popups && !SessionClosedByForce()) {
    if (MainItemIsPomPurchase(productId))
      ShowPomPurchaseFeedbackPopup(productId, grants);
    else
      uiHelper().ShowPackPopup(productId, grants, "", "");
  }
  if (H().refreshFooter) H().refreshFooter();
  CheckBoosts();
}

bool ZeviveDoVari::PlayerWaitsForAPack() const {
  return std::any_of(waitingPacks_.begin(), waitingPacks_.end(), [](const WaitingPack& pack) { return pack.shown; });
}

void ZeviveDoVari::OnCustomizationBundleLoaded() {
  if (waitingPacks_.empty()) return;
  const bool shown = PlayerWaitsForAPack();
  if (shown) uiHelper().HideUiFeedback();
  // Taken out first: applying one may load or wait again.
  std::deque<WaitingPack> waiting;
  waiting.swap(waitingPacks_);
  for (WaitingPack& pack : waiting) {
    std::vector<int32_t> missing;
    if (PackArtMissing(*pack.grants, &missing)) {
      waitingPacks_.push_back(std::move(pack));
      continue;
    }
    ApplyPackGrants(pack.productId, *pack.grants, true, true, pack.key, pack.late);
  }
  if (shown && PlayerWaitsForAPack() && !SessionClosedByForce()) uiHelper().ShowFeedback_Processing();
}

void ZeviveDoVari::CheckWaitingPacksTimeout() {
  if (waitingPacks_.empty()) return;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const float limit = config != nullptr ? config->GetGeneralParameter("packArtWaitTimeoutSeconds", 30.0f) : 30.0f;
  const float now = Now();
  const bool shown = PlayerWaitsForAPack();
  bool applied = false;
  while (!waitingPacks_.empty() && now - waitingPacks_.front().since >= limit) {
    WaitingPack pack = std::move(waitingPacks_.front());
    waitingPacks_.pop_front();
    // The art did not come: the player still gets the pack, only not worn.
    engine::Debug::LogWarning("[ZeviveDoVari] the art of pack " + pack.productId + " did not arrive; applied unequipped");
    ApplyPackGrants(pack.productId, *pack.grants, false, true, pack.key, pack.late);
    applied = true;
  }
  if (applied && shown && !PlayerWaitsForAPack()) uiHelper().HideUiFeedback();
}

void ZeviveDoVari::Update() { CheckWaitingPacksTimeout(); }

void ZeviveDoVari::TryFinalizeShopDealInapp(const std::string& headerlessProductId, const std::string& /*payload*/) {
  // Whatever the result, the deals' counts may have moved at the server.
  const std::shared_ptr<ProductData> record = Record(headerlessProductId);
  if (record && record->productType == "type_shop_deal" && H().dealsStatusRequest) H().dealsStatusRequest();
}

bool ZeviveDoVari::MainItemIsPomPurchase(const std::string& productId) {
  const std::shared_ptr<ProductData> record = Record(productId);
  return record && IsPomItem(record->productId);
}

void ZeviveDoVari::PurchaseShopDeal(const std::string& dealId, const std::string& productId) {
  // One deal at a time: a second would be bought with the first one's transaction.
  if (OnShopDealPurchaseRequest::IsWaitingForResponse()) {
    engine::Debug::LogWarning("[ZeviveDoVari] deal " + dealId + " refused: another deal waits for the server");
    // The deals already wait on this one: they hear it never started.
    if (H().dealPurchaseFailed) H().dealPurchaseFailed(dealId);
    return;
  }
  uiHelper().ShowFeedback_Processing();
  engine::Ref<ZeviveDoVari> self(this);
  OnShopDealPurchaseRequest::Send(dealId, [self, dealId, productId](const OnShopDealPurchaseRequest::Response& answer) {
    ZeviveDoVari* manager = self.get();
    if (manager == nullptr) return;
    if (!answer.answered) {
      // The server never opened the deal: no store purchase, and the player is told.
      manager->uiHelper().HideUiFeedback();
      manager->uiHelper().ShowUiFeedback_Failed();
      if (H().dealPurchaseFailed) H().dealPurchaseFailed(dealId);
      return;
    }
    if (H().dealPurchaseStarted) H().dealPurchaseStarted(dealId);
    const std::string transaction = answer.transactionId;
    if (!transaction.empty()) manager->shopDealOfTransaction_[transaction] = dealId;
    manager->PurchaseProduct(productId, transaction, [self, dealId, transaction](const InAppPurchase& purchase) {
      ZeviveDoVari* refusedBy = purchase.refused ? self.get() : nullptr;
      // Never at the store: nothing will be paid for this transaction.
      if (refusedBy != nullptr) refusedBy->shopDealOfTransaction_.erase(transaction);
      if (refusedBy != nullptr && !refusedBy->PurchaseIsInProgress()) {
        // It never reached the store, and no other purchase's end will take the waiting screen down.
        refusedBy->uiHelper().HideUiFeedback();
        refusedBy->uiHelper().ShowUiFeedback_Failed();
      }
      // The deal waits on past a time-out, for its late answer; any other unpaid end frees it.
      if (!Granted(purchase) && purchase.result != Result::TimedOut && H().dealPurchaseFailed) H().dealPurchaseFailed(dealId);
    });
  });
}
