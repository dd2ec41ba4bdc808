/*
 * Runs the purchase-complete screen against a fake product delegate and a template written as
 * JSON. The delegate knows a single transaction, and the row's label asks it for the product
 * description, so the text read back from a row shows which product id reached it. Screen supplies
 * the template, the settings object instantiates it, and Rows reads what is visible.
 */
#include "promotions/engine/PurchaseCompleteManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "promotions/engine/ProductTextComponent.h"
#include "testing/PromoTestSupport.h"
#include "promotions/engine/ShopManager.h"

namespace purchase_complete_test {

using namespace promo_test;

// Answers with data only for what the row list and the label need; the other texts are empty. A
// description is built from the id, so "coins" gives "about coins".
class Products : public IProductInfoDelegate {
 public:
  std::string GetPrice(const std::string&) override { return {}; }
  std::string GetTransactionDescription(const std::string&) override { return {}; }
  std::string GetProductDescription(const std::string& productId) override { return "about " + productId; }
  std::string GetAmount(const std::string&, const std::string&) override { return {}; }
  std::string GetUndiscountedPrice(const std::string&) override { return {}; }
  std::string GetDiscountPercentage(const std::string&) override { return {}; }
  std::optional<std::vector<std::string>> GetTransactionProductIds(const std::string& transactionId) override {
    if (transactionId == "pack_starter") return std::vector<std::string>{"coins", "5501"};
    return std::nullopt;
  }
};

class Settings : public PurchaseCompleteSettings {
 public:
  void LoadPurchaseComplete(const std::string&) override {}
};

class PurchaseCompleteTest : public PromoEngineFixture {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so the delegate is already in place when the fixture does its own
    // setup.
    productInfoDelegate_ = std::make_shared<Products>();
    PromoEngineFixture::SetUp();
  }

  // The screen with a row whose label describes its product.
  std::shared_ptr<engine::Template> Screen() {
    return std::make_shared<engine::Template>("Done", "memory/Done", nlohmann::json::parse(R"({"name": "Done", "components": [
      {"type": "PurchaseCompleteManager", "fields": {"purchaseCompleteObject": {"ref": "Done"},
        "productLayoutTemplate": {"ref": "Done/Rows/Row"}, "productLayoutsParent": {"ref": "Done/Rows", "component": "Transform"}}}],
      "children": [{"name": "Rows", "children": [{"name": "Row", "components": [
        {"type": "Text"}, {"type": "ProductLabelTextComponent", "fields": {"operation": "GetProductDescription"}}]}]}]})"));
  }
  static std::vector<std::string> Rows(engine::GameObject* screen) {
    std::vector<std::string> shown;
    engine::Transform* rows = screen->transform()->Find("Rows");
    for (int32_t i = 0; i < rows->childCount(); ++i) {
      engine::GameObject* row = rows->GetChild(i)->gameObject();
      // Inactive rows are skipped, which leaves out the template row that stays under the same
      // parent as its copies.
      if (row->activeSelf()) shown.push_back(row->GetComponent<engine::ui::Text>()->text());
    }
    return shown;
  }
};

TEST_F(PurchaseCompleteTest, EachProductOfTheTransactionGetsARowWithItsOwnTexts) {
  Settings settings;
  engine::GameObject* screen = settings.InstantiatePurchaseComplete("pack_starter", Screen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Rows(screen), (std::vector<std::string>{"about coins", "about 5501"})) << "the template row stays hidden";
  screen->GetComponent<PurchaseCompleteManager>()->OnExitButtonClick();
  // The step lets the destruction take effect before the screen is looked up by name.
  Step();
  EXPECT_EQ(engine::GameObject::Find("Done(Clone)"), nullptr);
}

TEST_F(PurchaseCompleteTest, ATransactionTheStoreDoesNotKnowShowsNoRows) {
  Settings settings;
  // The delegate returns nullopt for this id, so the screen itself is made but its template row is
  // hidden and never copied.
  engine::GameObject* screen = settings.InstantiatePurchaseComplete("unknown", Screen());
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Rows(screen).empty());
}

}  // namespace purchase_complete_test
