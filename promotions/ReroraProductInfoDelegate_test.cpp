// Product texts of an offer's parts, from the catalogue.

#include "promotions/ReroraProductInfoDelegate.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "config/records/ProductExtraData.h"
#include "testing/EngineFixture.h"

namespace product_info_test {

class ProductInfoTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The delegate finds this object through ConfigurationManager::Get(), so creating it is all
    // the wiring the tests need.
    configuration_ = CreateWith<ConfigurationManager>("configuration");
  }
  // Adds a product under its transaction id. The purchase type is not the in-app one, so the
  // delegate answers from these numbers and the tests need no store.
  void AddSoft(const std::string& id, int32_t productId, int32_t price, int32_t freePercentage, int32_t amount = 0) {
    auto product = std::make_shared<ProductData>();
    product->id = id;
    product->productId = productId;
    product->price = price;
    product->amount = amount;
    product->currency = "coins";
    product->purchaseType = "soft_purchase";
    product->freePercentage = freePercentage;
    configuration_->productsDictionary.Add(id, product);
  }

  ConfigurationManager* configuration_ = nullptr;
  ReroraProductInfoDelegate delegate_;
};

TEST_F(ProductInfoTest, PricesBeforeTheDiscountAndTheDiscountItself) {
  struct Case {
    int32_t price;
    int32_t freePercentage;
    const char* undiscounted;
    const char* discount;
  };
  // 80 * 100 / 80 is 100 and 99 * 100 / 90 is 110. No discount leaves both texts empty, and a full
  // one shows "100%" but no earlier price, as the divisor would be zero.
  const Case cases[] = {{80, 20, "100", "20%"}, {99, 10, "110", "10%"}, {50, 0, "", ""}, {50, 100, "", "100%"}};
  for (const Case& c : cases) {
    // Price and percentage together make the id unique, so no case meets the product of another,
    // although all use product id 8000.
    const std::string id = "pack_" + std::to_string(c.price) + "_" + std::to_string(c.freePercentage);
    AddSoft(id, 8000, c.price, c.freePercentage);
    EXPECT_EQ(delegate_.GetPrice(id), std::to_string(c.price)) << id;
    EXPECT_EQ(delegate_.GetUndiscountedPrice(id), c.undiscounted) << id;
    EXPECT_EQ(delegate_.GetDiscountPercentage(id), c.discount) << id;
  }
  EXPECT_EQ(delegate_.GetPrice("unknown_pack"), "");
  EXPECT_EQ(delegate_.GetUndiscountedPrice("unknown_pack"), "");
}

TEST_F(ProductInfoTest, AnAmountOfAnotherProductComesFromTheExtraProducts) {
  AddSoft("bundle_pack", 8000, 300, 0, 25000);
  auto extra = std::make_shared<ProductExtraData>();
  extra->ID = "bundle_pack";
  // Extra products are keyed by the id as text, unlike the main product's numeric id.
  extra->ExtraProducts.Add("8001", 1500);
  configuration_->extraProductsDictionary["bundle_pack"] = extra;
  // 8000 is the main product and gives its own amount, 8001 is found among the extras, and 5001 is
  // in neither, which gives an empty text.
  EXPECT_EQ(delegate_.GetAmount("8000", "bundle_pack"), "25,000");
  EXPECT_EQ(delegate_.GetAmount("8001", "bundle_pack"), "1,500");
  EXPECT_EQ(delegate_.GetAmount("5001", "bundle_pack"), "");
}

}  // namespace product_info_test
