/*
 * Drives ZeviveDoVari against a desktop purchase plugin with a two-product catalogue, so no real
 * store is needed. The fixture installs the plugin and the configuration before it creates the
 * component; tests then send the parse, session and resume events by hand and count the
 * registrations the plugin saw. Settle() lets a plugin answer arrive, while tests that switch
 * answers off deliver it themselves through OnProductsLoaded. The table test of the static
 * InAppManager helpers runs without the fixture.
 */
#include "economy/ZeviveDoVari.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "core/EngineThreadDispatcher.h"
#include "platform/DesktopPurchasePlugin.h"
#include "testing/EngineFixture.h"

namespace zevive_do_vari_test {

using InAppsFlowWrapper::InAppManager;
using InAppsFlowWrapper::Utils::InAppProduct;

// Counts the calls, so a test can tell one refresh from two as well as from none.
struct CountingListener : ZeviveDoVariPricesRefreshListener {
  int refreshed = 0;
  void RefreshPrices() override { ++refreshed; }
};

class ZeviveDoVariTest : public EngineFixture {
 protected:
  // The order matters: the plugin must be installed and the configuration started and filled
  // before the component that uses them is created.
  void SetUp() override {
    EngineFixture::SetUp();
    Quillon::Core::EngineThreadDispatcher::Initialize();
    // Only two of the four products recorded below are sold here. special_coins_offer has a record
    // but no store entry, and coins_for_cash is not bought with real money.
    plugin = std::make_shared<platform::DesktopPurchasePlugin>(platform::DesktopStoreCatalogue::Parse(
        R"({"products": [{"id": "coins_pack_3", "price": "$1.99", "value": 1.99, "currency": "USD"},
                         {"id": "cash_pack_0", "price": "12 kr", "value": 12, "currency": "SEK"}]})"));
    platform::PurchasePlugin::Install(plugin);
    config = CreateWith<ConfigurationManager>("configuration");
    StepFrames(1);  // started: the running configuration
    Product("coins_pack_3", "inapp_purchase", "type_coins");
    Product("cash_pack_0", "inapp_purchase", "type_cash");
    Product("special_coins_offer", "inapp_purchase", "type_coins");
    Product("coins_for_cash", "cash_purchase", "type_coins");
    purchases = CreateWith<ZeviveDoVari>("purchases");
    // Reads the field at each call, so a test can go offline and back by changing connected.
    ZeviveDoVari::isGameConnected = [this] { return connected; };
  }
  void TearDown() override {
    platform::PurchasePlugin::Install(nullptr);
    EngineFixture::TearDown();
  }
  // Writes straight into the dictionary without a parse; a second call with the same id replaces
  // the record.
  void Product(const std::string& id, const std::string& purchaseType, const std::string& productType) {
    auto record = std::make_shared<ProductData>();
    record->id = id;
    record->purchaseType = purchaseType;
    record->productType = productType;
    config->productsDictionary[id] = record;
  }
  // Waits for the plugin first and steps frames after, so that what it left for the engine's
  // frames has run before the test looks.
  void Settle() {
    plugin->WaitIdle();
    StepFrames(2);
  }
  // Counts loads started, whatever became of them: failed and unanswered ones are included.
  int32_t Loads() const { return plugin->Registrations(); }

  std::shared_ptr<platform::DesktopPurchasePlugin> plugin;
  ConfigurationManager* config = nullptr;
  ZeviveDoVari* purchases = nullptr;
  bool connected = true;
};

// A load needs both the parsed configuration and the session. The first half sends the parse
// first, the second half the session first; in each, only the second event starts the load.
TEST_F(ZeviveDoVariTest, BothOrdersOfParseAndSessionStartOneLoad) {
  purchases->OnConfigDataParsed();
  EXPECT_EQ(Loads(), 0);
  purchases->OnSessionStateReceived();
  EXPECT_EQ(Loads(), 1);
  Settle();
  EXPECT_TRUE(purchases->ProductsHaveBeenLoadedOnce());
  EXPECT_EQ(purchases->GetPriceString("coins_pack_3"), "$1.99");
  EXPECT_EQ(purchases->GetPriceString("special_coins_offer"), "...");  // the store does not sell it

  // The components are created anew, but the plugin and its count carry on, hence the comparison
  // with before instead of with zero.
  Restart();
  Quillon::Core::EngineThreadDispatcher::Initialize();
  config = CreateWith<ConfigurationManager>("configuration");
  StepFrames(1);
  Product("coins_pack_3", "inapp_purchase", "type_coins");
  purchases = CreateWith<ZeviveDoVari>("purchases");
  const int32_t before = Loads();
  purchases->OnSessionStateReceived();
  EXPECT_EQ(Loads(), before);
  purchases->OnConfigDataParsed();
  EXPECT_EQ(Loads(), before + 1);
}

// With answers switched off, the first load stays open until the test answers it.
TEST_F(ZeviveDoVariTest, LoadsAskedWhileOneRunsMergeIntoOneMore) {
  plugin->SetRegistrationAnswered(false);
  purchases->OnConfigDataParsed();
  purchases->OnSessionStateReceived();
  // These two requests find a load running and are remembered as one.
  purchases->OnSessionStateReceived();
  purchases->OnConfigDataParsed();
  EXPECT_EQ(Loads(), 1);
  EXPECT_TRUE(purchases->LoadProductsCallIsInProgress());
  // The answer ends the first load and starts the remembered one, giving 2. The next answer finds
  // nothing waiting, so the count stays at 2.
  purchases->OnProductsLoaded(std::vector<InAppProduct>{});  // the store's answer
  EXPECT_EQ(Loads(), 2);
  purchases->OnProductsLoaded(std::vector<InAppProduct>{});
  EXPECT_EQ(Loads(), 2);
  EXPECT_FALSE(purchases->LoadProductsCallIsInProgress());
}

// Time alone starts no retry: five seconds after the failure there is still one load.
TEST_F(ZeviveDoVariTest, AFailedLoadWaitsForTheNextParseSessionOrResume) {
  plugin->SetRegistrationFails(true);
  purchases->OnConfigDataParsed();
  purchases->OnSessionStateReceived();
  Settle();
  StepSeconds(5);
  EXPECT_EQ(Loads(), 1);
  connected = false;
  // A pause value of false is the resume.
  purchases->OnApplicationPause(false);
  EXPECT_EQ(Loads(), 1);  // offline: nothing
  connected = true;
  purchases->OnApplicationPause(false);
  EXPECT_EQ(Loads(), 2);
  Settle();
  plugin->SetRegistrationFails(false);
  purchases->OnSessionStateReceived();
  Settle();
  EXPECT_TRUE(purchases->ProductsHaveBeenLoadedOnce());
  // Loaded once: a resume loads nothing, even after a later failure.
  plugin->SetRegistrationFails(true);
  purchases->OnConfigDataParsed();
  Settle();
  const int32_t before = Loads();
  purchases->OnApplicationPause(false);
  EXPECT_EQ(Loads(), before);
}

// One second before the limit the load still counts as running; two more seconds put it one past
// the limit. Once given up, it no longer blocks, so the next session starts a second load.
TEST_F(ZeviveDoVariTest, ALoadTheStoreNeverAnswersIsGivenUp) {
  plugin->SetRegistrationAnswered(false);
  purchases->OnConfigDataParsed();
  purchases->OnSessionStateReceived();
  StepSeconds(purchases->loadProductsTimeOutSeconds - 1);
  EXPECT_TRUE(purchases->LoadProductsCallIsInProgress());
  StepSeconds(2);
  EXPECT_FALSE(purchases->LoadProductsCallIsInProgress());
  purchases->OnSessionStateReceived();
  EXPECT_EQ(Loads(), 2);
}

TEST_F(ZeviveDoVariTest, ListenersHearEachRefreshOnceAndLoadedProductsStay) {
  CountingListener listener;
  purchases->AddListener(&listener);
  // Added twice on purpose: the listener must still hear a refresh once.
  purchases->AddListener(&listener);
  purchases->OnConfigDataParsed();
  purchases->OnSessionStateReceived();
  Settle();
  EXPECT_EQ(listener.refreshed, 1);
  // A later load adds only what was not known.
  InAppProduct changed("com.other.coins_pack_3", "$9.99");
  // The header is cut from both ids. The first then matches the known coins_pack_3 and keeps
  // $1.99; the second is new and is added, although it has no catalogue record. Two products in
  // one load make one refresh.
  purchases->OnProductsLoaded(std::vector<InAppProduct>{changed, InAppProduct("x.golden_shot_0", "$0.99")});
  EXPECT_EQ(purchases->GetPriceString("coins_pack_3"), "$1.99");
  EXPECT_EQ(purchases->GetPriceString("golden_shot_0"), "$0.99");
  EXPECT_EQ(listener.refreshed, 2);
  // One removal is enough, even after the double add.
  purchases->RemoveListener(&listener);
  purchases->OnProductsLoaded(std::vector<InAppProduct>{});
  EXPECT_EQ(listener.refreshed, 2);
}

// Unknown products answer with -1 or an empty text, so callers must check before showing or adding
// up a price.
TEST_F(ZeviveDoVariTest, PriceQueriesOfLoadedAndUnknownProducts) {
  purchases->OnConfigDataParsed();
  purchases->OnSessionStateReceived();
  Settle();
  EXPECT_EQ(purchases->GetCurrencyCode("cash_pack_0"), "SEK");
  EXPECT_DOUBLE_EQ(purchases->GetLocalizedNumericPrice("coins_pack_3"), 1.99);
  EXPECT_DOUBLE_EQ(purchases->GetLocalizedNumericPrice("nope"), -1.0);
  EXPECT_EQ(purchases->GetCurrencyCode("nope"), "");
  EXPECT_FALSE(purchases->IsProductAvailable(""));
  // 1.99 at 50 percent off comes from 3.98, shown as $3.99.
  EXPECT_EQ(purchases->GetPreviousPriceText("coins_pack_3", 50), "$3.99");
  // 12 / 0.75 = 16.
  EXPECT_EQ(purchases->GetPreviousPriceText("cash_pack_0", 25), "16 kr");  // whole price, symbol after with its space
  EXPECT_EQ(purchases->GetPreviousPriceText("nope", 50), "");
  EXPECT_EQ(purchases->GetPreviousPriceText("coins_pack_3", 100), "");
}

// Shop index and pack number add up to 5, so the pack numbers run against the shop order: index 0
// is pack 5.
TEST_F(ZeviveDoVariTest, IdFamiliesAndShopIndexes) {
  EXPECT_EQ(ZeviveDoVari::GetShopProductId(0, true), "cash_pack_5");
  EXPECT_EQ(ZeviveDoVari::GetShopProductId(5, false), "coins_pack_0");
  EXPECT_EQ(ZeviveDoVari::GetShopProductIndex("coins_pack_5"), 0);
  EXPECT_EQ(ZeviveDoVari::GetShopProductIndex("cash_pack_1"), 4);
  // Odd ids still give an index within the shop. A missing or unreadable number counts as pack 0,
  // so index 5; pack 9 would give -4 and is held at 0.
  const struct {
    const char* id;
    int32_t index;
  } indexes[] = {{"cash_pack_0_extra_20", 0}, {"coins_pack_", 5}, {"coins_pack_x", 5}, {"coins_pack_9", 0}, {"cash_pack_2", 3}};
  for (const auto& c : indexes) EXPECT_EQ(ZeviveDoVari::GetShopIndex(c.id, true), c.index) << c.id;
  EXPECT_TRUE(ZeviveDoVari::ProductIsCoins("special_coins_offer"));
  EXPECT_FALSE(ZeviveDoVari::ProductIsSpecialCoins("coins_for_cash"));  // not a real-money product
  EXPECT_FALSE(ZeviveDoVari::ProductIsSpecialCash("cash_unknown"));     // no record
  EXPECT_TRUE(ZeviveDoVari::ProductIsCash("cash_pack_0"));
  EXPECT_TRUE(ZeviveDoVari::ProductIsSpin(ZeviveDoVari::GetSpinProductId()));
  EXPECT_EQ(ZeviveDoVari::GetLuckyShotProductId(), "golden_shot_0");
  EXPECT_TRUE(ZeviveDoVari::ProductIsLuckyShot("golden_shot_0"));
  EXPECT_TRUE(ZeviveDoVari::ProductIsCareerEndlessMatches("endlessmatch"));
  EXPECT_FALSE(ZeviveDoVari::ProductIsCareerEndlessMatches("endlessmatch_nc"));
  purchases->AddTierInPriceMatrixList(2, 1.5f);
  // The second price for the same tier is the one returned; a tier never added gives -1.
  purchases->AddTierInPriceMatrixList(2, 1.99f);
  EXPECT_FLOAT_EQ(purchases->GetTrackablePrice(2), 1.99f);
  EXPECT_FLOAT_EQ(purchases->GetTrackablePrice(7), -1.0f);
}

// The symbol keeps the space next to it, as in "US$ ", so it can be joined to a number as it is.
// The "..." shown for an unsold product has no symbol.
TEST(InAppManagerTablesTest, HeadersSymbolsAndPreviousPrices) {
  EXPECT_EQ(InAppManager::RemoveProductIdHeader("com.quillon.corvell.coins_pack_3"), "coins_pack_3");
  EXPECT_EQ(InAppManager::RemoveProductIdHeader("com.quillon."), "");
  EXPECT_EQ(InAppManager::RemoveProductIdHeader("coins_pack_3"), "coins_pack_3");
  const struct {
    const char* price;
    const char* symbol;
    bool before;
  } symbols[] = {{"$1.99", "$", true},      {"1,99 \xE2\x82\xAC", " \xE2\x82\xAC", false},
                 {"US$ 5", "US$ ", true},   {"5", "", false},
                 {"...", "", false},        {"", "", false}};
  for (const auto& c : symbols) {
    EXPECT_EQ(InAppManager::GetCurrencySymbol(c.price), c.symbol) << c.price;
    EXPECT_EQ(InAppManager::CurrencySymbolComesBeforePrice(c.price), c.before) << c.price;
  }
}

TEST_F(ZeviveDoVariTest, PreviousPrices) {
  const struct {
    double price;
    float discount;
    const char* previous;
  } cases[] = {
      {19.99, 50, "39.99"},   {12345.5, 10, "13,700"}, {4.99, 20, "5.99"},  {149.99, 25, "199.99"},
      {1200, 25, "1,600"},    {0.99, 0, "0.99"},       {19.99, 100, ""},    {19.99, 150, ""},
      {19.99, -5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(purchases->GetPreviousPrice(c.price, c.discount), c.previous) << c.price << " at " << c.discount;
  }
}

}  // namespace zevive_do_vari_test
