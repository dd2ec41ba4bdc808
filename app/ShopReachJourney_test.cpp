// What the shop reaches through the shipped client's wiring: a shop section's
// odds button follows its own section, the popup shop's owned bag opens the
// bag page that comes back to where the shop stood, and the shop's friends
// entry opens the friends page for a player of the social network while a
// guest is invited to that login and stays in the shop.

#include <string>

#include <gtest/gtest.h>

#include "config/records/OddsInfoData.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/shop/ShopSectionDynamizer.h"
#include "economy/shop/UIShopDefaultSection.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/OddsEntry.h"
#include "social/friends/RoreviVozer.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "testing/ClientFixture.h"
#include "testing/FriendAnswers.h"
#include "testing/GiftAnswers.h"
#include "testing/StoreClientFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace shop_reach_journey_test {

using Odds = OddsInfoData::OddsInfoSection;
using protocol::req;

UIShopScrollerPage* FrontShop() {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
}

UIShopPopup* FrontPopupShop() {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  return front != nullptr ? front->GetComponent<UIShopPopup>() : nullptr;
}

class ShopReachJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-reach", "reach-token");
  }
  // The shop opened on `area`, its sections built.
  UIShopDefaultSection* Section(const std::string& area) {
    EXPECT_TRUE(StartWithProducts());
    UIShopScrollerPage::areaToBeShownAtStartup = area;
    UIManager::Instance()->PushPopup("ShopScrollerPage");
    EXPECT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
    RunSeconds(0.5);
    UIShopScrollerPage* shop = FrontShop();
    if (shop == nullptr || !shop->shopScroller) return nullptr;
    for (const auto& made : shop->shopScroller->CreatedScrollableAreas())
      if (made.name == area) return dynamic_cast<UIShopDefaultSection*>(made.createdScrollableArea.get());
    return nullptr;
  }
};

// Each default section points the prizes' odds entry at its own odds: the
// entry starts on none, so a section that shows is the wiring's doing.
TEST_F(ShopReachJourneyTest, ASectionsOddsButtonFollowsThatSectionsOdds) {
  const struct {
    const char* area;
    Odds odds;
  } cases[] = {{"Coins", Odds::Coins}, {"Bags", Odds::Bags}};
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    UIShopDefaultSection* section = nullptr;
    if (first) {
      section = Section(c.area);
      first = false;
    } else {
      // Same shop, the next section.
      UIShopScrollerPage* shop = FrontShop();
      ASSERT_NE(shop, nullptr);
      for (const auto& made : shop->shopScroller->CreatedScrollableAreas())
        if (made.name == c.area) section = dynamic_cast<UIShopDefaultSection*>(made.createdScrollableArea.get());
    }
    ASSERT_NE(section, nullptr);
    auto* dynamizer = section->GetComponent<ShopSectionDynamizer>();
    ASSERT_NE(dynamizer, nullptr);
    auto* entry = dynamic_cast<UI::OddsEntry*>(dynamizer->ShopDefaultOdds.get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Section, c.odds);
    // Shown exactly when the configuration has odds for the section.
    if (!OddsInfoData::IsDirectLink(c.odds)) {
      EXPECT_EQ(entry->OddsButton->activeSelf(), OddsInfoData::GetOddsInfoConfig(c.odds) != nullptr);
    }
  }
}

// An owned bag opened from the popup shop: the bag page opens over the main
// page, out of the career, and comes back to it.
TEST_F(ShopReachJourneyTest, ThePopupShopsOwnedBagOpensTheBagPageThatComesBackToTheMainPage) {
  ASSERT_TRUE(StartWithProducts());
  PlayerData::Instance()->bagsOwned[3001] = {3001, 2, false, false};
  UIOpenBagPage::isInCareer = true;
  UIOpenBagPage::prevPage.reset();
  UIManager::Instance()->PushPopup("ShopPopup");
  ASSERT_TRUE(RunUntil([] { return FrontPopupShop() != nullptr; }));
  UIShopPopup* shop = FrontPopupShop();
  RunSeconds(1.0);
  shop->Signal_OnBagsRelease();
  RunSeconds(0.5);
  ASSERT_EQ(shop->CurrentState(), UIShopPopup::Bags);
  engine::Transform* open = shop->BagsSection->transform()->Find("PremiumBag/btOpen");
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->gameObject()->activeSelf()) << "two premium bags are owned";
  open->gameObject()->GetComponent<engine::ui::Button>()->Press();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }));
  EXPECT_EQ(FrontPopupShop(), nullptr);
  EXPECT_FALSE(UIOpenBagPage::isInCareer);
  EXPECT_EQ(UIOpenBagPage::prevPage.value_or("none"), "MainPage");
}

// A guest has no social-network login: the shop's friends entry invites to it
// and the shop stays.
TEST_F(ShopReachJourneyTest, AGuestsFriendsEntryInTheShopInvitesToTheSocialLoginAndTheShopStays) {
  ASSERT_NE(Section("Coins"), nullptr);
  UIShopScrollerPage* shop = FrontShop();
  shop->PlayWithFriendsClick();
  RunSeconds(0.5);
  EXPECT_EQ(FrontShop(), shop);
  EXPECT_NE(UIManager::ActivePageName(), "PlayWithFriendsPage");
  EXPECT_TRUE(UIDynamic::UIDynamicManager::Instance()->IsNamedElementActive("UIFacebookInviteLoginPanel"));
}

// A player of the social network with friends waiting.
class ShopFriendsJourneyTest : public freekick::testing::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-shop-friends", "shop-friends-token", 9, [](protocol::session_state& s) {
      s.set_user_level(9);
      freekick::testing::GiftAnswers::AddToSession(s);
    });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
      freekick::testing::FriendAnswers(true).Answer(request, replies);
      gifts_.AnswerKeeping(request, replies);
    });
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  }

  freekick::testing::GiftAnswers gifts_{1000};
};

// The friends entry leaves the shop for the friends page, on the section it
// showed before the shop.
TEST_F(ShopFriendsJourneyTest, TheShopsFriendsEntryOpensTheFriendsPageOnItsSectionBeforeTheShop) {
  UIPlayWithFriendsPage::prevSectionBeforeShop = UIPlayWithFriendsPage::Sections::inboxSection;
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
  RunSeconds(0.5);
  FrontShop()->PlayWithFriendsClick();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "PlayWithFriendsPage"; }));
  EXPECT_EQ(FrontShop(), nullptr);
  engine::GameObject* go = UIRoot::Instance()->PlayWithFriendsPage.get();
  ASSERT_NE(go, nullptr);
  UIPlayWithFriendsPage* page = go->GetComponent<UIPlayWithFriendsPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentSection, UIPlayWithFriendsPage::Sections::inboxSection);
}

}  // namespace shop_reach_journey_test
