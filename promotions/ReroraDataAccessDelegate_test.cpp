// The player's facts a campaign condition reads by method id.

#include "promotions/ReroraDataAccessDelegate.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "persistence/PlayerData.h"
#include "promotions/ReroraPromoManager.h"
#include "testing/EngineFixture.h"

namespace data_access_test {

using Method = ReroraDataAccessDelegate::Method;

// Sets up a player and a small catalogue whose numbers fall on both sides of each rule the tests
// check.
class GameDataAccessTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player_ = CreateWith<PlayerData>("player");
    // Just above 32 bits, so a balance that was clamped or left whole would not come out as the
    // expected 5.
    player_->userData.hardCurrency = (1ull << 32) + 5;
    player_->userData.softCurrency = 120;
    player_->productsOwned[20] = {20, 1, false, false};
    // A record with quantity 0 separates "has a record" from "owns the product".
    player_->productsOwned[21] = {21, 0, false, false};
    auto* configuration = CreateWith<ConfigurationManager>("configuration");
    auto coins = std::make_shared<ProductData>();
    coins->id = "kit_coins";
    // Below the balance of 120 soft currency, while the second product's price of 500 is above it.
    // The pair shows both answers of the affordability question.
    coins->price = 100;
    coins->currency = "coins";
    configuration->productsDictionary.Add("kit_coins", coins);
    // A copy of the first product, so the two differ only in id and price.
    auto dear = std::make_shared<ProductData>(*coins);
    dear->id = "kit_dear";
    dear->price = 500;
    configuration->productsDictionary.Add("kit_dear", dear);
  }
  // Without a parameter the vector stays empty, which differs from passing an empty string: the
  // first is an absent parameter, the second a present but invalid one.
  std::any Ask(Method id, std::optional<std::string> parameter = std::nullopt) {
    std::vector<std::any> parameters;
    if (parameter) parameters.emplace_back(*parameter);
    return delegate_.Execute(static_cast<int32_t>(id), parameters);
  }

  PlayerData* player_ = nullptr;
  ReroraDataAccessDelegate delegate_;
};

// One table covers numbers and truths. The expected value's type selects which cast the answer
// must pass.
TEST_F(GameDataAccessTest, NumbersAndTruthsAnswerAsCampaignsExpect) {
  struct Case {
    Method id;
    std::optional<std::string> parameter;
    std::any expected;
  };
  const Case cases[] = {
      {Method::HardCurrencyBalance, std::nullopt, int32_t{5}},  // the low 32 bits
      {Method::SoftCurrencyBalance, std::nullopt, int32_t{120}},
      {Method::OwnedQuantityForProduct, "20", int32_t{1}},
      {Method::OwnedQuantityForProduct, "0", int32_t{0}},
      {Method::OwnedQuantityForProduct, "-3", int32_t{0}},
      {Method::OwnedQuantityForProduct, "20x", int32_t{0}},
      {Method::OwnedProducts, "20", true},
      {Method::OwnedProducts, "20,abc", false},
      {Method::OwnedProducts, "20,21", false},  // a record of quantity 0 is not owned
      {Method::OwnedProducts, "", false},
      {Method::OwnedAtLeastOneProduct, "abc,20", true},
      {Method::OwnedAtLeastOneProduct, "21,abc", false},
      {Method::CanAffordSoftPurchase, "kit_coins", true},
      {Method::CanAffordSoftPurchase, "kit_dear", false},
      {Method::CanAffordSoftPurchase, "not_in_catalogue", false},
      {Method::IsAppInstalled, "", false},
  };
  for (const Case& c : cases) {
    const std::any answer = Ask(c.id, c.parameter);
    // Names the method id and the parameter in each failure message, since the cases share the
    // same assertions.
    const std::string what = std::to_string(static_cast<int32_t>(c.id)) + " " + c.parameter.value_or("-");
    if (const auto* n = std::any_cast<int32_t>(&c.expected)) {
      // The type is asserted before the value: a number of another width or signedness would give
      // a null pointer here, and the value cast after it would throw.
      ASSERT_NE(std::any_cast<int32_t>(&answer), nullptr) << what;
      EXPECT_EQ(std::any_cast<int32_t>(answer), *n) << what;
    } else {
      ASSERT_NE(std::any_cast<bool>(&answer), nullptr) << what;
      EXPECT_EQ(std::any_cast<bool>(answer), std::any_cast<bool>(c.expected)) << what;
    }
  }
}

TEST_F(GameDataAccessTest, TheSignInRealmIsNamedAndAnUnknownIdAnswersNothing) {
  // Includes realms with a shared name as well as gaps and values beyond the last named one.
  const std::pair<int32_t, const char*> realms[] = {{0, "guest"}, {1, "facebook"}, {2, "quillon"}, {6, "quillon"},
                                                    {4, "unknown"}, {7, "google"}, {8, "unknown"}, {12, "unknown"}};
  for (const auto& [realm, name] : realms) EXPECT_EQ(ReroraDataAccessDelegate::LoginTypeName(realm), name) << realm;
  player_->loginData.realm = PlayerData::Realm::Apple;
  // Before the login flow exists the sign-in kind is not known.
  EXPECT_EQ(std::any_cast<std::string>(Ask(Method::LoginType)), "");
  // From here the same realm answers "unknown" instead of empty text, because LoginTypeName has no
  // name for it.
  ReroraDataAccessDelegate::hooks().loginFlowPresent = [] { return true; };
  EXPECT_EQ(std::any_cast<std::string>(Ask(Method::LoginType)), "unknown");
  // No method has this id, so the answer must hold no value at all, not a zero or a false.
  EXPECT_FALSE(delegate_.Execute(999, {}).has_value());
}

TEST_F(GameDataAccessTest, TheTierTheFeeWasShortForComesFromThePromotionManager) {
  // No promotion manager exists yet, so this is the fallback and not a stored tier.
  EXPECT_EQ(std::any_cast<int32_t>(Ask(Method::LastNotAffordableTierId)), 0);
  CreateWith<ReroraPromoManager>("promotions")->LastNotAffordableTierId = 40;
  EXPECT_EQ(std::any_cast<int32_t>(Ask(Method::LastNotAffordableTierId)), 40);
}

}  // namespace data_access_test
