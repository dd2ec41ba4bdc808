#pragma once
// A scene for promotion visuals: a promotion engine, the player's texts in
// English, the product catalogue, a store that has priced some products, and
// the game clock.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "core/TaskExecutorScript.h"
#include "core/TimeManager.h"
#include "economy/ZeviveDoVari.h"
#include "economy/purchase_flow/InAppProduct.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "testing/PromoTestSupport.h"

namespace promo_visuals_test {

// Over the promotion engine's fixture, for visuals bound to offers.
class PromoVisualsScene : public promo_test::PromoEngineFixture {
 protected:
  void SetUp() override {
    PromoEngineFixture::SetUp();
    TimeManager::Instance();
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary) << R"({
      "promo_free_price": "FREE", "percentage_off": "$% OFF", "promo_timeleft": "Ends in",
      "time_hour_text": "$h", "time_minute_text": "$m", "time_second_text": "$s",
      "promo_switcher_coin": "$ coins", "promo_switcher_champion_bag": "$ champion bag",
      "promo_switcher_champion_bags": "$ champion bags", "tier_pack_title": "Tier $ pack!"})";
    texts = CreateWith<LocalizationManager>("LocalizationManager");
    // The language file is parsed on a thread of its own; bounded wait.
    for (int i = 0; i < 3000 && texts->TextCount() == 0; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(texts->TextCount(), 0u);
    configuration = CreateWith<ConfigurationManager>("configuration");
  }

  void Product(const std::string& id, int32_t price, int32_t freePercentage) {
    auto product = std::make_shared<ProductData>();
    product->id = id;
    product->price = price;
    product->freePercentage = freePercentage;
    product->purchaseType = "inapp_purchase";
    configuration->productsDictionary.Add(id, product);
  }

  // The store prices these products: id and display price, numeric price.
  void Priced(std::vector<std::pair<std::string, double>> prices) {
    if (store == nullptr) store = CreateWith<ZeviveDoVari>("ZeviveDoVari");
    std::vector<InAppsFlowWrapper::Utils::InAppProduct> products;
    for (const auto& [id, value] : prices) {
      char text[32];
      std::snprintf(text, sizeof text, "$%.2f", value);
      InAppsFlowWrapper::Utils::InAppProduct product(id, text);
      product.LocalizedPrice = value;
      products.push_back(product);
    }
    store->OnProductsLoaded(products);
  }

  template <class T>
  T* Add(const std::string& name, engine::GameObject* parent) {
    return CreateObject(name, parent)->AddComponent<T>();
  }

  LocalizationManager* texts = nullptr;
  ConfigurationManager* configuration = nullptr;
  ZeviveDoVari* store = nullptr;
};

}  // namespace promo_visuals_test
