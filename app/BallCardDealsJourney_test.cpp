// The server's ball card deals in the shipped client's shop. The packaged
// configuration has the newer shop on, whose daily offers take the ball cards'
// place: their section is not built. With the older shop configured the
// section shows the session's cards under its header picture, which it holds
// only while it is shown.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "economy/DealsManager.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/shop/UIShopBallItem.h"
#include "economy/shop/UIShopDealSection.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "protocol/session_state.pb.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace ball_card_deals_journey {

using freekick::testing::ClientFixture;

class BallCardDealsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // Two of the three positions hold a card: the catalogue's first two balls.
    ReturningGuest("guest-ball-deals", "token-ball-deals", 4, [](protocol::session_state& data) {
      protocol::shop_cards* cards = data.mutable_shop_card_data();
      cards->Clear();
      cards->set_seconds_remaining(3600);
      for (const int32_t ball : {5000, 5006}) {
        protocol::shop_card* card = cards->add_cards();
        card->set_id(ball);
        card->set_quantity(5);
        card->add_prizes(1000);
        card->add_prizes(1500);
        card->add_currencies("coins");
        card->set_remaining(2);
        card->set_max_buyable(2);
      }
    });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      const DealsManager* deals = DealsManager::Get();
      return SessionOpen() && ParsedConfiguration() != nullptr && UIManager::ActivePageName() == "MainPage" &&
             deals != nullptr && deals->GetThisDealNumberOfCards() == 2;
    }, 3000));
  }
  void TearDown() override {
    UIShopScrollerPage::areaToBeShownAtStartup.clear();
    ClientFixture::TearDown();
  }

  static UIShopScrollerPage* FrontShop() {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  }
  // The shop opened on the ball cards' area, as a link to the deals would open it.
  bool OpenShopOnTheDeals() {
    UIShopScrollerPage::areaToBeShownAtStartup = "deals";
    UIManager::Instance()->PushPopup("ShopScrollerPage");
    if (!RunUntil([] { return FrontShop() != nullptr; }, 300)) return false;
    RunSeconds(1.0);
    return FrontShop() != nullptr;
  }
  static std::vector<std::string> Areas(const UIShopScrollerPage& shop) {
    std::vector<std::string> names;
    for (const auto& area : shop.shopScroller->CreatedScrollableAreas()) names.push_back(area.name);
    return names;
  }
};

TEST_F(BallCardDealsJourneyTest, TheNewerShopLeavesThemOutAndTheOlderOneShowsThemUnderTheirHeaderPicture) {
  // The packaged configuration's choice: the newer shop, without the ball cards.
  ConfigurationManager* configuration = ParsedConfiguration();
  ASSERT_TRUE(configuration->IsNewShopEnabled());
  ASSERT_TRUE(OpenShopOnTheDeals());
  UIShopScrollerPage* shop = FrontShop();
  ASSERT_TRUE(shop->shopScroller);
  std::vector<std::string> areas = Areas(*shop);
  EXPECT_NE(std::find(areas.begin(), areas.end(), "DailyDeals"), areas.end());
  EXPECT_EQ(std::find(areas.begin(), areas.end(), "deals"), areas.end());
  EXPECT_EQ(engine::FindObjectOfType<UIShopDealSection>(), nullptr);
  UIManager::Instance()->PopPopup();
  ASSERT_TRUE(RunUntil([] { return FrontShop() == nullptr; }, 300));

  // A configuration with the older shop: the section shows the session's cards.
  ASSERT_NO_FATAL_FAILURE(SetGeneralCell("newShopEnabled", "false"));
  configuration->newShopEnabled.reset();
  ASSERT_FALSE(configuration->IsNewShopEnabled());
  ASSERT_TRUE(OpenShopOnTheDeals());
  shop = FrontShop();
  areas = Areas(*shop);
  EXPECT_NE(std::find(areas.begin(), areas.end(), "deals"), areas.end());
  EXPECT_EQ(std::find(areas.begin(), areas.end(), "DailyDeals"), areas.end());
  UIShopDealSection* section = nullptr;
  ASSERT_TRUE(RunUntil([&section] {
    section = engine::FindObjectOfType<UIShopDealSection>();
    return section != nullptr && section->shown && section->allShopBallItems.size() == 3;
  }, 600));
  ASSERT_TRUE(section->headerImage);
  std::shared_ptr<engine::Sprite> picture = section->headerImage->sprite();
  ASSERT_NE(picture, nullptr) << "the header picture is loaded while the section shows";
  EXPECT_EQ(picture, section->headerSprite);
  EXPECT_TRUE(section->headerImage->gameObject()->activeInHierarchy());
  ASSERT_TRUE(RunUntil([section] { return section->allShopBallItems[1]->gameObject()->activeInHierarchy(); }, 120));
  EXPECT_TRUE(section->allShopBallItems[0]->gameObject()->activeInHierarchy());
  EXPECT_FALSE(section->allShopBallItems[2]->gameObject()->activeSelf()) << "no third card from the server";
  EXPECT_EQ(section->allShopBallItems[0]->tfProductPrice->text(), "1,000");
  EXPECT_FALSE(section->tfTimer->text().empty()) << "the deals' countdown";
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("ShopBallCardDeals.png").string())) << driver.lastError();

  // Closed, the shop lets the picture go: nothing holds it once the unused assets are unloaded.
  const std::weak_ptr<engine::Sprite> held = picture;
  picture.reset();
  UIManager::Instance()->PopPopup();
  ASSERT_TRUE(RunUntil([] { return FrontShop() == nullptr; }, 300));
  RunSeconds(0.5);
  engine::Resources::UnloadUnusedAssets();
  RunSeconds(0.1);
  EXPECT_TRUE(held.expired());
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace ball_card_deals_journey
