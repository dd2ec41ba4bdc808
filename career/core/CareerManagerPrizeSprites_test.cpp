/*
 * Checks both GetPrizeSprite overloads against a UIData with known piles, covering the currencies,
 * a null update, an unknown product and prize kinds that have no picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "career/core/CareerManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "protocol/req.pb.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIData.h"

namespace {

using protocol::user_info_update;

class CareerPrizeSpritesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ui = CreateWith<UIData>("UIData");
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    // Six entries are the fewest that fill index 5, the picture the tests expect.
    for (int32_t i = 0; i < 6; ++i) {
      ui->softCurrencyIcons.push_back(engine::Sprite::Create(texture, engine::Rect{0, 0, 4, 4}));
      ui->hardCurrencyIcons.push_back(engine::Sprite::Create(texture, engine::Rect{0, 0, 2, 2}));
    }
  }
  UIData* ui = nullptr;
};

TEST_F(CareerPrizeSpritesTest, RewardsShowTheirCurrencysPileAndUnknownKindsNothing) {
  user_info_update coins;
  coins.set_type(user_info_update::Coins);
  user_info_update cash;
  cash.set_type(user_info_update::Cash);
  user_info_update product;
  product.set_type(user_info_update::Product);
  product.set_product_id(1234);  // no such product in the catalogue
  // Shared pointers compare by address, so this demands the very sprite at index 5, not one that
  // looks like it.
  EXPECT_EQ(CareerManager::GetPrizeSprite(&coins), ui->softCurrencyIcons[5]);
  EXPECT_EQ(CareerManager::GetPrizeSprite(&cash), ui->hardCurrencyIcons[5]);
  EXPECT_EQ(CareerManager::GetPrizeSprite(nullptr), ui->softCurrencyIcons[5]);
  EXPECT_EQ(CareerManager::GetPrizeSprite(&product), nullptr);

  CareerManager::CareerPrizeData skill{"p1", "skill", 9001};
  EXPECT_EQ(CareerManager::GetPrizeSprite(skill), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "THIS DUNK REWARD IS NOT A SKILL!"));
  // The text kind "coins" has no branch in this overload, unlike the message type Coins above, so
  // it gives null.
  EXPECT_EQ(CareerManager::GetPrizeSprite(CareerManager::CareerPrizeData{"p2", "coins", 0}), nullptr);
}

}  // namespace
