/*
 * Runs the slot's Setup against a scripted club manager, a player and a prefs object, and checks
 * which parts end up active. The fixture sets the club unlock level to 5, and the tests choose a
 * side of it through AtLevel, 4 for closed and 6 for open. Setup reads the realm and the level
 * only when called, so each test sets both first.
 */
#include "lobby/UIUserPanelFriendOrGift.h"

#include <gtest/gtest.h>

#include "clubs/ClubConfigurationData.h"
#include "clubs/ClubTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "testing/EngineFixture.h"

namespace friend_or_gift_test {

class FriendOrGiftTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    clubs = CreateObject("Clubs")->AddComponent<club_test_support::ScriptedClubManager>();
    auto settings = std::make_shared<RYClubs::ClubConfigurationData>();
    settings->UnlockLevel = 5;
    clubs->FillClubConfigurationData(settings);
    player = CreateObject("PlayerData")->AddComponent<PlayerData>();
    prefs = CreateObject("Keys")->AddComponent<UserPlayerPrefsHandler>();
    slot = CreateWith<UIUserPanelFriendOrGift>("FriendOrGift");
    slot->giftHolder = CreateObject("Gift");
    slot->friendsHolder = CreateObject("Friends");
    slot->friendsOnlineBadge = CreateObject("Badge");
    slot->friendsOnlineText = CreateObject("BadgeText")->AddComponent<engine::ui::Text>();
    slot->giftsFromFriendsHolder = CreateObject("Marker");
    Step();
  }
  // Stores the level before announcing it, so code reached through OnLevelUp already reads the new
  // one.
  void AtLevel(int32_t level) {
    clubs->level = level;
    clubs->OnLevelUp(level);
  }
  club_test_support::ScriptedClubManager* clubs = nullptr;
  PlayerData* player = nullptr;
  UserPlayerPrefsHandler* prefs = nullptr;
  UIUserPanelFriendOrGift* slot = nullptr;
};

TEST_F(FriendOrGiftTest, BelowTheClubLevelTheGiftButtonShowsWhateverTheSignIn) {
  // Both realms must give the same result, because Setup returns at the club check before it reads
  // the realm.
  for (const auto realm : {PlayerData::Realm::Guest, PlayerData::Realm::Facebook}) {
    player->loginData.realm = realm;
    AtLevel(4);
    slot->Setup();
    EXPECT_TRUE(slot->giftHolder->activeSelf());
    EXPECT_FALSE(slot->friendsHolder->activeSelf());
  }
}

TEST_F(FriendOrGiftTest, AGuestSeesTheOneBadgeUntilItWasShown) {
  player->loginData.realm = PlayerData::Realm::Guest;
  AtLevel(6);
  slot->Setup();
  EXPECT_TRUE(slot->friendsHolder->activeSelf());
  EXPECT_FALSE(slot->giftHolder->activeSelf());
  EXPECT_TRUE(slot->friendsOnlineBadge->activeSelf());
  EXPECT_EQ(slot->friendsOnlineText->text(), "1");
  EXPECT_FALSE(slot->giftsFromFriendsHolder->activeSelf());
  // Setup never sets this flag itself, so the test does it to reach the hidden badge.
  prefs->GuestFriendBadgeShown(true);
  slot->Setup();
  EXPECT_FALSE(slot->friendsOnlineBadge->activeSelf());
}

TEST_F(FriendOrGiftTest, NoFriendListOrNoneOnlineHidesTheBadge) {
  player->loginData.realm = PlayerData::Realm::Facebook;
  AtLevel(6);
  // The fixture adds no online friends and no gifts, so the Facebook path sees 0 for both.
  slot->Setup();
  EXPECT_FALSE(slot->friendsOnlineBadge->activeSelf());
  EXPECT_FALSE(slot->giftsFromFriendsHolder->activeSelf());
}

}  // namespace friend_or_gift_test
