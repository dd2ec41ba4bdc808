// What the game server grants for a purchase, as the pay-out applies it: the
// bytes read as a validation answer whose grant records are paid out as a
// product and as a pack (with and without missing art), and as a daily
// deal's answer. Any input must apply without a crash, and a balance is
// never more than the largest total the server can send.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "economy/OnShopDealPurchaseRequest.h"
#include "economy/ReroraServerInappValidator.h"
#include "economy/ZeviveDoVari.h"
#include "economy/purchase_flow/InAppPurchase.h"
#include "fuzz/FuzzHarness.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"

namespace {

void Product(ConfigurationManager& config, const std::string& id, int32_t productId, const std::string& type) {
  auto record = std::make_shared<ProductData>();
  record->id = id;
  record->productId = productId;
  record->amount = 3;
  record->productType = type;
  config.productsDictionary[id] = record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::FuzzEngine engine;
  PlayerData* player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
  ConfigurationManager* config = engine::GameObject::Create("Configuration")->AddComponent<ConfigurationManager>();
  Product(*config, "roulette_spin_0", 8100, "type_daily_spin");
  Product(*config, "pack_starter", 8200, "type_pack");
  config->extraProductsList = {"pack_starter"};
  ZeviveDoVari* purchases = engine::GameObject::Create("Purchases")->AddComponent<ZeviveDoVari>();
  bool artThere = size % 2 == 0;
  ZeviveDoVari::hooks().isCustomizationItem = [](int32_t id) { return id >= 0 && id <= 2999; };
  ZeviveDoVari::hooks().isItemArtReady = [&artThere](int32_t) { return artThere; };

  protocol::validate_transaction_result answer;
  if (answer.ParsePartialFromArray(data, static_cast<int>(size))) {
    const std::vector<protocol::user_info_update> grants(answer.product_updates().begin(), answer.product_updates().end());
    for (const char* id : {"roulette_spin_0", "pack_starter"}) {
      InAppsFlowWrapper::Utils::InAppPurchase purchase;
      purchase.fullProductId = purchases->ProductIdHeader() + id;
      purchase.result = InAppsFlowWrapper::Utils::InAppPurchase::Result::Success;
      purchase.validationIsSuccessful = true;
      purchase.extraParameters.AddParameter(
          Vel_InApps::Validation::Implementations::ReroraServerInappValidator::kProductUpdates, grants);
      purchases->OnPurchaseResult(purchase);
    }
    artThere = true;
    purchases->OnCustomizationBundleLoaded();
    constexpr uint64_t kLargest = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (player->userData.softCurrency > kLargest || player->userData.hardCurrency > kLargest)
      fuzz::Fail("a balance above any total the server can send");
    if (purchases->WaitingPackCount() != 0) fuzz::Fail("a pack still waits once its art is there");
  }

  protocol::shop_deal_response deal;
  if (deal.ParsePartialFromArray(data, static_cast<int>(size))) {
    int32_t calls = 0;
    OnShopDealPurchaseRequest::Send("deal_1", [&calls](const OnShopDealPurchaseRequest::Response&) { ++calls; });
    OnShopDealPurchaseRequest::OnResponseReceived(deal);
    OnShopDealPurchaseRequest::OnResponseReceived(deal);
    if (calls > 1) fuzz::Fail("one deal request answered twice");
    if (calls == 1 && deal.id() != "deal_1") fuzz::Fail("another deal's answer was taken");
  }
  return 0;
}
