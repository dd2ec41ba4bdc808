// The hub's social handlers: scripted flows read back as the JSON the
// client posts.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/RecordFacts.h"
#include "testing/EngineFixture.h"

namespace social_handlers_test {

using ReroraAnalytics::EventsData::RecordFacts;

// Keeps gift events apart from all others, so that each test can compare one complete list in the
// order of posting.
class SocialHandlersTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A log line reads "[DEBUG] Posting event", the type, the JSON and " to the queue"; cutting
    // both ends leaves the JSON. The space after the type stops it from matching a longer name
    // that begins the same way. Types not listed, such as client_init, are dropped.
    Quillon::Logger::SetHandler([this](const std::string& line) {
      for (const std::string type : {"gift_action", "incentivization", "facebook_challenge", "friends_status_notifications",
                                   "invite_sent", "facebook_login", "facebook_details", "facebook_invite_accepted",
                                   "clubs_customization", "chat_stickers"}) {
        const std::string head = "[DEBUG] Posting event " + type + " ";
        if (line.rfind(head, 0) != 0) continue;
        std::lock_guard lock(mutex_);
        (type == "gift_action" ? sent_ : others_)
            .push_back(line.substr(head.size(), line.size() - head.size() - std::string(" to the queue").size()));
      }
    });
    // Reads the member at each call, so a test can change the inbox in the middle of a flow.
    ReroraAnalytics::EventsData::facts().giftInbox = [this] { return inbox; };
    hub = CreateWith<ReroraAnalyticsEvents>("Hub");
    Step();
  }
  // The log handler and the inbox fact both capture this fixture, so they have to go before it
  // does.
  void TearDown() override {
    Quillon::Logger::SetHandler(nullptr);
    ReroraAnalytics::EventsData::facts() = RecordFacts();
    EngineFixture::TearDown();
  }
  // Returns a copy made under the lock, so the result can be inspected while further events
  // arrive.
  std::vector<std::string> Sent() {
    std::lock_guard lock(mutex_);
    return sent_;
  }

  ReroraAnalyticsEvents* hub = nullptr;
  // Four gifts and two requests waiting, one of them a suggested player's.
  std::optional<RecordFacts::Inbox> inbox = RecordFacts::Inbox{4, 1, 1};
  std::mutex mutex_;
  std::vector<std::string> sent_;
  std::vector<std::string> others_;
};

// The size before the flow is 4 + 1 + 1 = 6. Fields are written in alphabetical order, which is
// why this piece fits between count_friend and gift_type.
constexpr const char* kInbox =
    "\"count_prev_inbox\":6,\"count_prev_inbox_fake_non_player\":0,\"count_prev_inbox_fake_player\":1,";

// Gifts from friends add up to 2 gifts and 20 + 30 = 50 coins, the free one stays apart with 5.
// The free event comes first although that gift was accepted last, because the order is that of
// the checks at the flow's end.
TEST_F(SocialHandlersTest, AcceptedGiftsAreReportedByKindWithTheirCoins) {
  hub->OnUIPlayWithFriendsSection(2);
  hub->OnGiftActionBegin();
  hub->OnAcceptingGift(false, 20);
  hub->OnAcceptingGift(false, 30);
  hub->OnAcceptingGift(true, 5);
  // The inbox shrinks while the flow runs: the events keep what it held at the start.
  inbox = RecordFacts::Inbox{1, 1, 1};
  hub->OnGiftActionEnd();
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        std::string("{\"action\":\"accepted\",\"count_friend\":1,") + kInbox +
                            "\"gift_type\":\"free\",\"placement\":\"InboxSection\",\"total_coins\":5}",
                        std::string("{\"action\":\"accepted\",\"count_friend\":2,") + kInbox +
                            "\"gift_type\":\"from_friend\",\"placement\":\"InboxSection\",\"total_coins\":50}"}));
  // The next flow counts from the inbox as the last one left it.
  EXPECT_EQ(hub->giftingData.StartingInboxSize, 3);
}

// Of 5 gifts sent, 3 answer the accepted requests, so only 2 count as sent to friends. The gift to
// a suggested player has its own field.
TEST_F(SocialHandlersTest, FulfilledRequestsAreReportedApartFromTheGiftsSentBeyondThem) {
  hub->OnUIPlayWithFriendsSection(1);
  hub->OnGiftActionBegin();
  hub->OnAcceptingRequests(3);
  hub->OnSendingGifts(5);
  hub->OnSendingSuggestedGifts(1);
  hub->OnRequestingGifts(2);
  hub->OnGiftActionEnd();
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        std::string("{\"action\":\"accepted-request\",\"count_friend\":3,") + kInbox +
                            "\"placement\":\"GiftsSection\"}",
                        std::string("{\"action\":\"request\",\"count_friend\":2,") + kInbox +
                            "\"placement\":\"GiftsSection\"}",
                        std::string("{\"action\":\"sent\",\"count_fake_player\":1,\"count_friend\":2,") + kInbox +
                            "\"placement\":\"GiftsSection\"}"}));

  // Gifts that only fulfilled requests are no sending of their own.
  hub->OnGiftActionBegin();
  // Two gifts for two requests leave nothing over, so this flow adds one event to the three before
  // it.
  hub->OnAcceptingRequests(2);
  hub->OnSendingGifts(2);
  hub->OnGiftActionEnd();
  ASSERT_EQ(Sent().size(), 4u);
  EXPECT_EQ(Sent().back().rfind("{\"action\":\"accepted-request\",\"count_friend\":2,", 0), 0u);
}

// One none event comes from the flow's end and another from the page's exit, as neither saw an
// action. The placement is "ChallengeSection" when no section was chosen.
TEST_F(SocialHandlersTest, AFlowOrAVisitWithoutAnActionSendsOneNoneEvent) {
  hub->OnUIPlayWithFriendsEnter();
  EXPECT_EQ(hub->LastPage(), "PlayWithFriendsPage");
  hub->OnGiftActionBegin();
  // Gifts to suggested players alone are no action.
  hub->OnSendingSuggestedGifts(2);
  hub->OnGiftActionEnd();
  hub->OnUIPlayWithFriendsExit();
  const std::string none = std::string("{\"action\":\"none\",") + kInbox + "\"placement\":\"ChallengeSection\"}";
  EXPECT_EQ(Sent(), (std::vector<std::string>{none, none}));

  // A section outside the page's three leaves the placement out.
  hub->OnUIPlayWithFriendsSection(7);
  hub->PostGiftEventOnNoAction();
  EXPECT_EQ(Sent().back(), std::string("{\"action\":\"none\",") +
                               "\"count_prev_inbox\":6,\"count_prev_inbox_fake_non_player\":0,"
                               "\"count_prev_inbox_fake_player\":1}");
}

// The handler caps each amount, but two amounts of 2000000000 pass that check and sum to
// 4000000000, so the record has to cap its total as well. Both steps are tried for free gifts and
// for gifts from friends.
TEST_F(SocialHandlersTest, AnAcceptedAmountBeyondTheSignedRangeCountsAsItsLargestValue) {
  // One amount too large, and a total of amounts that each fit but together do not.
  const std::vector<std::vector<uint32_t>> flows = {{3000000000u}, {2000000000u, 2000000000u}};
  for (bool free : {false, true}) {
    for (const std::vector<uint32_t>& amounts : flows) {
      const size_t before = Sent().size();
      hub->OnGiftActionBegin();
      for (uint32_t amount : amounts) hub->OnAcceptingGift(free, amount);
      hub->OnGiftActionEnd();
      ASSERT_EQ(Sent().size(), before + 1);
      EXPECT_NE(Sent().back().find("\"total_coins\":2147483647}"), std::string::npos) << Sent().back();
    }
  }
}

// Of three login clicks only the second is reported: the first has no popup before it, and the
// third finds the flag already used. The dismissed "send_gift" needs no popup call.
TEST_F(SocialHandlersTest, ASignInIncentiveIsReportedOnlyOnceAfterItsPopupWasShownOthersAlways) {
  hub->OnUIMainPageEnter();
  hub->OnUIIncentivizationPopupClick("login");
  hub->OnUIFacebookIncentivizationPopup();
  EXPECT_EQ(hub->fbLoginPlacement, "IncentivePopup");
  hub->OnUIIncentivizationPopupClick("login");
  hub->OnUIIncentivizationPopupClick("login");
  hub->OnUIIncentivizationPopupDismiss("send_gift");
  // The list is read directly here, so the test takes the lock itself. Sent() must not be called
  // while it is held, as the mutex is not recursive.
  std::lock_guard lock(mutex_);
  EXPECT_EQ(others_,
            (std::vector<std::string>{"{\"placement\":\"MainPage\",\"result\":\"clicked\",\"type\":\"login\"}",
                                      "{\"placement\":\"MainPage\",\"result\":\"dismissed\",\"type\":\"send_gift\"}"}));
}

// The received challenge must carry nothing over from the sent one. Likewise the expired notice is
// a remote one, while the dismissed one after it is "inside_game" again because the record was
// cleared in between.
TEST_F(SocialHandlersTest, ChallengesAndFriendNoticesAreSentOnceEachAndTheirRecordsCleared) {
  hub->OnUIFacebookChallengeClick("play_with_friends");
  hub->OnFacebookChallengeSend(true, 4);
  hub->OnFacebookChallengeReceived(false, 2, true, true, "later");
  hub->OnFacebookFriendStatusFromNotification();
  hub->OnFacebookFriendStatusNotificationExpire();
  hub->OnFacebookFriendStatusNotificationDismiss();
  std::lock_guard lock(mutex_);
  EXPECT_EQ(others_,
            (std::vector<std::string>{
                "{\"action\":\"none\",\"game_mode\":\"FreeKicks\",\"tier_id\":\"4\",\"type\":\"invite_sender\"}",
                "{\"action\":\"later\",\"game_mode\":\"ShootingRace\",\"tier_id\":\"2\",\"type\":\"invite_receiver\"}",
                "{\"action_friends_notification\":\"see_notification\",\"notification_type\":\"remote_notification\"}",
                "{\"action_friends_notification\":\"dismiss_notification\",\"notification_type\":\"inside_game\"}"}));
}

// The second event has no friends_count at all, rather than a count of -1.
TEST_F(SocialHandlersTest, InvitationsAreSentWithTheirChannelTheLastPageAndTheFriendsCount) {
  hub->OnUIPlayWithFriendsEnter();
  hub->OnFacebookInviteSent(3);
  hub->OnWhatsappInviteSent();
  std::lock_guard lock(mutex_);
  EXPECT_EQ(others_,
            (std::vector<std::string>{
                "{\"friends_count\":3,\"placement\":\"PlayWithFriendsPage\",\"type\":\"facebook\"}",
                "{\"placement\":\"PlayWithFriendsPage\",\"type\":\"whatsapp\"}"}));
}

TEST_F(SocialHandlersTest, ASignInIsPlacedWhereItWasAskedForOnceAndTheFriendCountsGoOutTogether) {
  // Without a session first, the sign-ins below would be booked instead of sent at once.
  hub->OnSessionStateReceived();
  hub->OnUIMainPageEnter();
  hub->OnUIFreeCashFacebookLogin();
  hub->OnFacebookLogin();
  hub->OnFacebookLogin();  // no preset left: the last page
  hub->OnFacebookFriendsUpdate(12);  // alone, nothing yet
  // Zero is a real count and completes the pair with the 12 from before.
  hub->OnFacebookInvitableUpdate(0);
  hub->OnFacebookInvitableUpdate(3);  // the record was cleared: waits for friends again
  hub->OnFacebookInviteAccepted(2, 500, "coins");
  std::lock_guard lock(mutex_);
  EXPECT_EQ(others_, (std::vector<std::string>{"{\"placement\":\"FreeCash\"}", "{\"placement\":\"MainPage\"}",
                                               "{\"friends_count\":12,\"invitable_friends_count\":0}",
                                               "{\"friends_count\":2,\"reward_amount\":500,\"reward_type\":\"coins\"}"}));
}

// The start-up's sign-in through the network comes before the session that
// names the player: its event is sent once that session is in, after the
// start-up event, placed where it was asked for; later ones go out at once.
TEST_F(SocialHandlersTest, ASignInBeforeTheSessionIsSentOnceTheSessionNamesThePlayer) {
  hub->OnUIFreeCashFacebookLogin();
  hub->OnFacebookLogin();
  {
    // The inner block releases the lock before the hub is called again; the log handler takes the
    // same mutex and would otherwise wait for the test.
    std::lock_guard lock(mutex_);
    EXPECT_TRUE(others_.empty());
  }
  hub->OnSessionStateReceived();
  EXPECT_EQ(hub->LastSessionEvents(), (std::vector<std::string>{"client_init", "facebook_login"}));
  // The booking is used up by the first session state, so this one sends no second login event.
  hub->OnSessionStateReceived();
  hub->OnUIMainPageEnter();
  hub->OnFacebookLogin();
  std::lock_guard lock(mutex_);
  EXPECT_EQ(others_, (std::vector<std::string>{"{\"placement\":\"FreeCash\"}", "{\"placement\":\"MainPage\"}"}));
}

// Three looks are compared. The second has no logo data, so its numbers and colours all become
// "0", and its unchanged description is missing from the JSON. In the third the description was
// emptied, which is a change too and goes out as an empty string.
TEST_F(SocialHandlersTest, AClubsLookGoesOutWithItsDescriptionOnlyWhenItChanged) {
  ReroraAnalytics::EventsData::ClubCustomizationInfo club;
  club.Id = "c-1";
  club.Name = "Lions";
  club.Description = "We play at night";
  // The lists hold the colours of the logo, the frame and the background. Where a list is too
  // short, as the frame's is here, the missing colour is sent as "0".
  club.LogoData = ReroraAnalytics::EventsData::ClubCustomizationInfo::Logo{7, 3, 12, {4}, {}, {9, 2}};
  hub->OnClubCustomized(club, false);
  club.LogoData.reset();
  hub->OnClubCustomized(club, true);  // the same description: left out
  club.LogoData = ReroraAnalytics::EventsData::ClubCustomizationInfo::Logo{1, 2, 3, {}, {5, 6}, {8}};
  club.Description.clear();
  hub->OnClubCustomized(club, true);
  std::lock_guard lock(mutex_);
  EXPECT_EQ(others_,
            (std::vector<std::string>{
                "{\"background\":\"12\",\"club_id\":\"c-1\",\"colour_background_1\":\"9\",\"colour_background_2\":\"2\","
                "\"colour_frame\":\"0\",\"colour_logo\":\"4\",\"description\":\"We play at night\",\"frame\":\"3\","
                "\"logo\":\"7\",\"modified\":false,\"name\":\"Lions\"}",
                "{\"background\":\"0\",\"club_id\":\"c-1\",\"colour_background_1\":\"0\",\"colour_background_2\":\"0\","
                "\"colour_frame\":\"0\",\"colour_logo\":\"0\",\"frame\":\"0\",\"logo\":\"0\",\"modified\":true,"
                "\"name\":\"Lions\"}",
                "{\"background\":\"3\",\"club_id\":\"c-1\",\"colour_background_1\":\"8\",\"colour_background_2\":\"0\","
                "\"colour_frame\":\"5\",\"colour_logo\":\"0\",\"description\":\"\",\"frame\":\"2\",\"logo\":\"1\","
                "\"modified\":true,\"name\":\"Lions\"}"}));
}

// Sticker 25002 is in both collections and is reported under "basic", the first one. A missing
// club id is sent as null and not left out. Of the four calls only two post anything.
TEST_F(SocialHandlersTest, AStickerIsReportedOnceUnderTheFirstCollectionListingItAndOnlyWhenThePlayerSentIt) {
  const std::vector<ReroraAnalytics::EventsData::StickerCollectionFacts> collections = {
      {"basic", {25001, 25002}}, {"party", {25003, 25002}}};
  hub->OnChatStickerSent(true, 25002, collections, std::string("c-1"));
  hub->OnChatStickerSent(false, 25003, collections, std::string("c-1"));  // another member's
  hub->OnChatStickerSent(true, 25003, collections, std::nullopt);
  hub->OnChatStickerSent(true, 26000, collections, std::string("c-1"));  // in no collection
  std::lock_guard lock(mutex_);
  EXPECT_EQ(others_, (std::vector<std::string>{"{\"category\":\"basic\",\"club_id\":\"c-1\",\"sticker_id\":25002}",
                                               "{\"category\":\"party\",\"club_id\":null,\"sticker_id\":25003}"}));
}

}  // namespace social_handlers_test
