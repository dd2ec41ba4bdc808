// The challenge page in the shipped client: a friend's challenge opens
// "ChallengeTiersPage" with the player and the friend side by side and the
// free-kicks cards in their challenge form. A press on the centred card sends
// request_match to the loopback server, puts the friend on a cooldown, shows
// the sent notice and goes back the way the page was opened.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/ReroraAdjust.h"
#include "career/tiers/UIChallengeTiersPage.h"
#include "career/tiers/UIStadiumButton.h"
#include "career/tiers/UITierItem.h"
#include "career/tiers/UITiersScroller.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventItem.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/friend_challenge_evt.h"
#include "persistence/PlayerPrefWrapper.h"
#include "ranks/UILeaderboardPopup.h"
#include "services/notifications/NotificationsManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/UIFriendOnlineNotice.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/ButtonStateSwapper.h"
#include "ui/widgets/ScrollerController.h"
#include "testing/HeardGameEvents.h"

namespace {

using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;
using freekick::testing::ClientFixture;
using protocol::req;
using Kind = GameManager::GameplayTypes;

// The encoded bytes are copied into a string by range, so the zero bytes of a PNG do not cut it
// short. The bundle specs below take it as a file's content.
std::string Png() {
  engine::Texture2D picture(4, 4);
  const std::vector<uint8_t> bytes = picture.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

// The id is the same for each friend made here, so the tests can look for "u-friend" in the avatar
// address, the sent request and the cooldown. Only the name varies, because the page treats a
// tagged name and a guest name differently. The friend accepts challenges unless a test changes
// its copy.
protocol::friend_info Friend(const std::string& name) {
  protocol::friend_info f;
  f.set_user_id("u-friend");
  f.set_display_name(name);
  f.set_level(12);
  f.set_total_winnings(0);
  f.set_country_code("ES");
  f.set_challengeable(true);
  return f;
}

// Runs the client against a loopback peer whose replies are scripted in SetUp. Each test first
// reaches the main page, then opens the challenge page through OpenFor or through the online
// notice's hook, and checks widgets, static page state and the requests the peer received.
class CareerChallengeJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The peer's own session answer is switched off so that the responder below supplies the
    // session, with this player's id and coins.
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      req reply;
      if (request.type() == req::CreateSession) {
        reply.set_type(req::SessionState);
        reply.mutable_session_state_data()->set_authentication_token("challenge-journey-token");
        reply.mutable_session_state_data()->set_user_id("u-challenger");
        reply.mutable_session_state_data()->set_user_coins(5000);
        replies.push_back(reply);
      } else if (request.type() == req::UserInfoRequest) {
        // The first test expects the player's level label to read 3, the number handed over here.
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
      }
    });
    // These are static and outlive a test's client. A friend left over from an earlier test would
    // break the check that a refused challenge stores nobody.
    UIChallengeTiersPage::backTo.clear();
    UIChallengeTiersPage::ChallengingFriendInfo.reset();
    // The tiers' stadium bundles as the content host serves them.
    std::vector<BundleSpec> bundles;
    // The three bundles differ only in name: each holds the same picture under the same file name.
    // They are packed in SetUp so that they are in place before a test starts the client.
    for (const char* name : {"stadium_arena_1", "stadium_arena_2", "stadium_arena_4"}) {
      bundles.push_back(BundleSpec{name, {{"logo_arena_1.png", Png()}}, {}, {}});
    }
    BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_TiersAndStadiums", bundles);
  }

  // The assertions here are fatal but only leave this method, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well. It waits twice: first for the page, the session, the
  // configuration and the game manager, then, once tutorials are ended and a second has run, for
  // the main page with no connection panel over it.
  void ReachMainPage() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      return UIManager::ActivePageName() == "MainPage" && SessionOpen() && ParsedConfiguration() != nullptr &&
             GameManager::Instance() != nullptr;
    }));
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndTutorials();
    RunSeconds(1.0);
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage" && !UIRoot::WaitConnectionPanelIsEnabled(); }));
  }

  // A fatal assertion cannot be used in a method that returns a value, so a page that fails to
  // open is recorded and the run goes on. Callers therefore check the returned pointer before
  // using it. The extra half second lets the opened page settle before its widgets are read.
  UIChallengeTiersPage* OpenFor(const protocol::friend_info& f, const std::string& from) {
    UIChallengeTiersPage::ShowForFriend(f, from);
    EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "ChallengeTiersPage"; }));
    RunSeconds(0.5);
    return UIChallengeTiersPage::Current();
  }

  // Ids come out in strip order, so comparing two lists checks the order of the cards as well as
  // which tiers are there.
  static std::vector<int32_t> Listed(const UIChallengeTiersPage* page) {
    std::vector<int32_t> ids;
    for (const auto& tier : page->tiersScroller->scrollerEntries) ids.push_back(tier->id);
    return ids;
  }

  // A missing label yields a marker text, so the comparison fails with a readable message instead
  // of dereferencing null.
  static std::string Text(const engine::Ref<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }

  // Copies the matching requests in the order the peer lists them. The result is a snapshot, so a
  // wait has to call this again on each pass.
  std::vector<req> Sent(req::type_enum type) const {
    std::vector<req> out;
    for (const req& r : peer_->Received())
      if (r.type() == type) out.push_back(r);
    return out;
  }
};

// Follows one challenge from the opened page to the main page. The empty origin passed to OpenFor
// is what makes the main page the place to return to.
TEST_F(CareerChallengeJourneyTest, AChallengeCardSendsTheChallengeCoolsTheFriendDownAndGoesBack) {
  ASSERT_NO_FATAL_FAILURE(ReachMainPage());
  UIChallengeTiersPage* page = OpenFor(Friend("Maria#7"), "");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Text(page->tfTitle), "Challenge a friend");
  EXPECT_EQ(Text(page->shootingRaceLabel), "Shooting race");
  // The name is cut before the configuration's limit text.
  EXPECT_EQ(Text(page->tfFriendName), "Maria");
  EXPECT_EQ(Text(page->tfFriendLevel), "12");
  // A friend with an ordinary name gets an avatar address built from the user id; the guest in the
  // next test gets a default picture instead.
  EXPECT_NE(page->friendAvatarUrl.find("/v1/user/avatar/u-friend"), std::string::npos) << page->friendAvatarUrl;
  EXPECT_EQ(Text(page->tfUserLevel), "3");
  EXPECT_EQ(Listed(page), (std::vector<int32_t>{5, 2, 3, 4}));
  EXPECT_TRUE(page->attackerDefender->gameObject()->activeSelf());
  EXPECT_EQ(GameManager::Instance()->GameplayTypeForOffgame(), Kind::Penaltykick);

  UITierItem* card = page->tiersScroller->CurrentCard();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->IsForChallenge);
  // The card must have its stadium on the device and the connection panel must be gone before the
  // tap, or the press would not test the challenge itself.
  ASSERT_TRUE(RunUntil([card] { return card->GetTierData()->IsTierRedyOnDevice() && !UIRoot::WaitConnectionPanelIsEnabled(); }));

  PageDriver driver(harness());
  const std::filesystem::path picture = PicturePath("ChallengeTiersPage.png");
  EXPECT_TRUE(driver.Snapshot(picture.string())) << driver.lastError();

  // Missions and achievements hear of the challenge, with its tier.
  auto heard = freekick::testing::HeardGameEvents::Listen(typeid(RYGameEvents::friend_challenge_evt));

  engine::Transform* play = card->transform()->Find("Inner/PlayButton");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(driver.Tap(play->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([this] { return !Sent(req::RequestMatch).empty(); }));
  // Listening ends before the data is read, so later events can neither reach the listener nor
  // change the count checked next.
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(heard.get());
  ASSERT_EQ(heard->data.size(), 1u);
  EXPECT_NE(heard->data[0].find(std::to_string(card->GetTierData()->id)), std::string::npos) << heard->data[0];
  const std::vector<req> sent = Sent(req::RequestMatch);
  // The wait above only proves that at least one request arrived. This rules out a double send and
  // makes reading the first element valid.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request_match_data().opponent_id(), "u-friend");
  EXPECT_EQ(sent[0].request_match_data().tier_id(), card->GetTierData()->id);
  EXPECT_FALSE(sent[0].request_match_data().is_all_in());
  // No queue: a challenge is not a match yet.
  EXPECT_TRUE(Sent(req::EnterGameQueueRequest).empty());
  EXPECT_FALSE(PlayWithFriendsManager::Instance().CanInteractWithFriend("u-friend"));
  // The fallback is 0, so reading 1 shows that the flag was really stored.
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedInt(ReroraAdjust::pprefsKey_hasSentChallenge, 0), 1);
  // The sent notice slides in, naming the friend.
  ASSERT_TRUE(RunUntil([] {
    return ReroraNotification::NotificationsManager::Instance()->IsShowingNotificationOfType(
        ReroraNotification::NotificationType::ChallangeSent);
  }));
  PageDriver notice(harness());
  // A second driver is used because its paths are resolved from the notice, which has its own
  // place under the UI root, and not from the challenge page.
  ASSERT_TRUE(notice.SetPage("Interface/Canvas/UIRoot/UIChallengeSentNotice")) << notice.lastError();
  // The notice keeps the full name, while the page's label showed only "Maria".
  EXPECT_EQ(notice.TextOf("Content/UserName"), "Challenge sent to Maria#7");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
}

TEST_F(CareerChallengeJourneyTest, SwitchingModesListsThatModesTiersAndKeepsAPositionThatExists) {
  ASSERT_NO_FATAL_FAILURE(ReachMainPage());
  // The mode is set before the page opens, so the first list is known to be the free-kicks one.
  GameManager::Instance()->SetGameplayTypeForOffgameChallenge(Kind::Penaltykick);
  UIChallengeTiersPage* page = OpenFor(Friend("Guest_555"), "");
  ASSERT_NE(page, nullptr);
  // A guest keeps the whole name.
  EXPECT_EQ(Text(page->tfFriendName), "Guest_555");
  EXPECT_NE(page->friendAvatarUrl.find("Match_Screen_Default_Image.png"), std::string::npos) << page->friendAvatarUrl;
  const std::vector<int32_t> freeKicks = Listed(page);
  ScrollerController* strip = page->tiersScroller->scrollerController.get();
  ASSERT_NE(strip, nullptr);
  // Free kicks list four tiers, as the first test shows, so index 3 is the last card. The shooting
  // race list has one card, which leaves 0 as its only index.
  strip->SetScrollActualItemIdx(3);
  RunSeconds(0.5);
  ASSERT_EQ(strip->GetActualItemIdx(), 3);

  // The packaged table has one shooting race: index 3 does not exist there,
  // so the strip stays where that mode starts.
  page->Signal_OnShootingRaceRelease();
  RunSeconds(0.2);
  // A press on a mode moves both the challenge's own mode and the general one, so both are
  // checked.
  EXPECT_EQ(GameManager::Instance()->GameplayTypeForOffgameChallenge(), Kind::TargetRace);
  EXPECT_EQ(GameManager::Instance()->GameplayTypeForOffgame(), Kind::TargetRace);
  EXPECT_EQ(Listed(page), (std::vector<int32_t>{1}));
  EXPECT_EQ(strip->GetActualItemIdx(), 0);
  EXPECT_TRUE(page->shootingRace->selectedObject->activeSelf());
  EXPECT_FALSE(page->attackerDefender->selectedObject->activeSelf());

  // Back on free kicks, position 0 exists and is kept.
  page->Signal_OnFreeKicksRelease();
  RunSeconds(0.2);
  EXPECT_EQ(Listed(page), freeKicks);
  EXPECT_EQ(strip->GetActualItemIdx(), 0);
  EXPECT_TRUE(page->attackerDefender->selectedObject->activeSelf());
  // The strip is set up again on every press; a position that exists stays.
  strip->SetScrollActualItemIdx(2);
  RunSeconds(0.5);
  page->Signal_OnFreeKicksRelease();
  RunSeconds(0.2);
  EXPECT_EQ(strip->GetActualItemIdx(), 2);
}

TEST_F(CareerChallengeJourneyTest, WithoutShootingRacesThePageHidesTheModesAndLiftsTheCards) {
  ASSERT_NO_FATAL_FAILURE(ReachMainPage());
  // Starting from the mode that is about to be removed shows that the page itself falls back to
  // free kicks.
  GameManager::Instance()->SetGameplayTypeForOffgameChallenge(Kind::TargetRace);
  // The test group is registered before the page opens, since the layout is checked straight after
  // opening.
  ReroraABTests::Instance()->TreatABTestData(std::vector<ReroraABTests::Registration>{{"sr_removal", "C"}});
  UIChallengeTiersPage* page = OpenFor(Friend("Maria#7"), "");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(GameManager::Instance()->GameplayTypeForOffgameChallenge(), Kind::Penaltykick);
  EXPECT_FALSE(page->attackerDefender->gameObject()->activeSelf());
  EXPECT_FALSE(page->shootingRace->gameObject()->activeSelf());
  const float h = engine::ui::RectTransform::Of(page->shootingRace->gameObject())->rect().height;
  // The cards rise by the full height of the hidden mode button and the stadium button by half of
  // it. With a height of 80, for example, they move up by 80 and 40 from their default positions.
  EXPECT_FLOAT_EQ(page->tiersScroller->transform()->localPosition().y, page->tiersScrollerDefaultLocalPos.y + h);
  EXPECT_FLOAT_EQ(page->stadiumButton->transform()->localPosition().y, page->stadiumButtonDefaultLocalPos.y + h / 2);
  // The mode buttons are ignored.
  page->Signal_OnShootingRaceRelease();
  EXPECT_EQ(GameManager::Instance()->GameplayTypeForOffgameChallenge(), Kind::Penaltykick);
}

TEST_F(CareerChallengeJourneyTest, BackFromAPageOpenedByTheLeaderboardShowsItAgainWithoutItsEnterAnimation) {
  ASSERT_NO_FATAL_FAILURE(ReachMainPage());
  // Cleared first, so that finding it true at the end can only come from what happens in this
  // test.
  UILeaderboardPopup::NoEnterAnim = false;
  UIChallengeTiersPage* page = OpenFor(Friend("Maria#7"), "LeaderboardPopup");
  ASSERT_NE(page, nullptr);
  std::vector<std::string> changes;
  // Subscribed after the page has opened, so the first name recorded belongs to the Back press and
  // not to the opening.
  UIManager::Instance()->OnChangingPage.Subscribe(
      [&changes](UIManager*, const UIManager::OnChangingPageEventArgs& e) { changes.push_back(e.newPageName); });
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("TopBar/Back")) << driver.lastError();
  RunSeconds(1.0);
  // Reading the front of an empty vector is undefined, so the test stops here if no page change
  // was heard.
  ASSERT_FALSE(changes.empty());
  // The leaderboard is a popup, so the page change names the main page; the flag checked next is
  // the trace of the popup's return.
  EXPECT_EQ(changes.front(), "MainPage");
  EXPECT_TRUE(UILeaderboardPopup::NoEnterAnim);
}

TEST_F(CareerChallengeJourneyTest, BackFromAPageOpenedByTheFriendsPageReturnsToItsPlaySection) {
  ASSERT_NO_FATAL_FAILURE(ReachMainPage());
  // The inbox is requested beforehand so that the play section seen at the end must have been set
  // by going back.
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::inboxSection;
  UIChallengeTiersPage* page = OpenFor(Friend("Maria#7"), "PlayWithFriendsPage");
  ASSERT_NE(page, nullptr);
  std::vector<std::string> changes;
  UIManager::Instance()->OnChangingPage.Subscribe(
      [&changes](UIManager*, const UIManager::OnChangingPageEventArgs& e) { changes.push_back(e.newPageName); });
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("TopBar/Back")) << driver.lastError();
  RunSeconds(1.0);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front(), "PlayWithFriendsPage");
  EXPECT_EQ(UIPlayWithFriendsPage::requestedSection, UIPlayWithFriendsPage::Sections::playSection);
}

// Calls the notice's hook directly, without showing a notice, to check both outcomes: a refusal
// that leaves the main page in place and an accepted challenge that opens the page.
TEST_F(CareerChallengeJourneyTest, AFriendOnlineNoticesChallengeOpensThePageForThatFriend) {
  ASSERT_NO_FATAL_FAILURE(ReachMainPage());
  ASSERT_TRUE(UIFriendOnlineNotice::hooks().challenge) << "bound at start-up";
  // A friend who takes no challenges gets a message instead.
  protocol::friend_info busy = Friend("Bo");
  busy.set_challengeable(false);
  UIFriendOnlineNotice::hooks().challenge(busy);
  RunSeconds(0.5);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_FALSE(UIChallengeTiersPage::ChallengingFriendInfo);
  // The refusal message is hidden before the second challenge so that it does not lie over the
  // page. The manager may be null, and then there is nothing to hide.
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIFeedbackMessage>(false);
  RunSeconds(0.5);

  UIFriendOnlineNotice::hooks().challenge(Friend("Maria#7"));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "ChallengeTiersPage"; }));
  // Through the hook the way back is the name of the page that was active, whereas the first test
  // passed an empty one.
  EXPECT_EQ(UIChallengeTiersPage::backTo, "MainPage");
  ASSERT_TRUE(UIChallengeTiersPage::ChallengingFriendInfo);
  EXPECT_EQ(UIChallengeTiersPage::ChallengingFriendInfo->user_id(), "u-friend");
  // The flag is expected at 1 here although this test presses no card.
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedInt(ReroraAdjust::pprefsKey_hasSentChallenge, 0), 1);
  RunSeconds(0.5);
  UIChallengeTiersPage* page = UIChallengeTiersPage::Current();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Text(page->tfFriendName), "Maria");
  page->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
}

}  // namespace
