/*
 * Drives a challenge notice through the live PlayWithFriendsManager singleton and a real
 * notification queue. Hooks stand in for the server, the clock, the price check and the shop, so a
 * test can read what would have been sent or opened. Messages go in as protocol records; the
 * manager's Update turns them into notices, and engine steps then let the queue show or close
 * them. Since the manager is shared, a test that runs several notices in a row has to close and
 * clear one before the next arrives.
 */
#include "social/friends/UIFriendChallengeNotice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "protocol/req.pb.h"
#include "services/notifications/NotificationsManager.h"
#include "social/friends/FriendNotices.h"
#include "testing/EngineFixture.h"

namespace friend_challenge_notice_test {

using Friends = PlayWithFriendsManager;
using ReroraNotification::FriendChallangeNotifData;
using ReroraNotification::NotificationsManager;
using ReroraNotification::NotificationType;

protocol::friend_info Friend(const std::string& userId) {
  protocol::friend_info f;
  f.set_user_id(userId);
  f.set_display_name(userId);
  f.set_level(5);
  f.set_total_winnings(0);
  f.set_country_code("ES");
  return f;
}

class UIFriendChallengeNoticeTest : public EngineFixture {
 protected:
  // The notice gets only the parts most tests look at; the accept button and the tier logo stay
  // unset here and are added by the tests that need them.
  void SetUp() override {
    EngineFixture::SetUp();
    queue = CreateWith<NotificationsManager>("Notices");
    engine::GameObject* go = CreateObject("UIFriendChallengeNotice");
    engine::GameObject* content = CreateObject("Content", go);
    notice = go->AddComponent<UIFriendChallengeNotice>();
    notice->content = content;
    notice->btDecline = CreateObject("btDecline", content);
    notice->btLater = CreateObject("btLater", content);
    notice->MatchRequestText = CreateObject("Text", content)->AddComponent<engine::ui::Text>();
    // The hooks capture the fixture rather than copies, so changing coins or passTime in the
    // middle of a test takes effect at the next call.
    Friends::hooks().canAffordTier = [this](int32_t) { return coins; };
    Friends::hooks().serverTimeMs = [] { return 1.0e12; };
    Friends::hooks().gameTime = [this] { return passTime; };
    Friends::hooks().tierKnown = [](int32_t) { return true; };
    Friends::hooks().sendRequest = [this](const protocol::req& r) {
      sent.push_back(protocol::req::type_enum_Name(r.type()));
      return true;
    };
    UIFriendChallengeNotice::hooks().openCoinsShop = [this] { ++shopsOpened; };
    // The sender must be a known friend before a message from u-a comes in.
    Friends::Instance().FriendsResponseReceived({Friend("u-a")});
  }

  // Delivers a request and carries it all the way to the screen: the clock moves on, Update hands
  // the notice over, and one step lets the queue show it. A failed ASSERT here leaves only this
  // helper, not the calling test.
  void ChallengeArrives() {
    protocol::match_request r;
    r.set_opponent_id("u-a");
    r.set_opponent_name("<i>Ana</i>");
    r.set_tier_id(1);
    r.set_is_rematch(false);
    r.set_is_all_in(false);
    Friends::Instance().PlayWithFriendReceived(r);
    passTime += 1.0f;
    Friends::Instance().Update();
    Step();
    ASSERT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendChallange));
  }
  // Only delivers the message and moves the clock. Update and the engine step are left to the
  // caller, so a decline can also land while a challenge is still on screen.
  void DeclineArrives() {
    protocol::match_request_declined d;
    d.set_opponent_id("u-a");
    d.set_opponent_display_name("Ana");
    d.set_is_rematch(false);
    Friends::Instance().DeclineInviteReceived(d);
    passTime += 1.0f;
  }

  NotificationsManager* queue = nullptr;
  UIFriendChallengeNotice* notice = nullptr;
  bool coins = true;
  float passTime = 10.0f;
  int32_t shopsOpened = 0;
  std::vector<std::string> sent;
};

TEST_F(UIFriendChallengeNoticeTest, AcceptingWithoutCoinsOpensTheShopAndKeepsTheChallenge) {
  coins = false;
  ChallengeArrives();
  EXPECT_EQ(notice->MatchRequestText->text(), "friends_challenge_shooting");
  EXPECT_TRUE(notice->btDecline->activeSelf());
  EXPECT_FALSE(notice->btLater->activeSelf());
  notice->Signal_OnAcceptClick();
  // The second press must do nothing, as the first one already settled the notice; the shop count
  // below stays at 1.
  notice->Signal_OnAcceptClick();
  EXPECT_EQ(shopsOpened, 1);
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(Friends::Instance().ChallengesQueue().size(), 1u);
  EXPECT_TRUE(Friends::Instance().ChallengesQueue()[0]->postponedInsuffFounds);
  // Just longer than kCloseSeconds (0.6), so the closing time has run out.
  StepSeconds(0.7);
  EXPECT_FALSE(queue->Showing());
}

TEST_F(UIFriendChallengeNoticeTest, AFriendWhoDeclinedMeanwhileClosesItForGood) {
  ChallengeArrives();
  DeclineArrives();
  StepSeconds(0.7);
  // The decline itself waits for its own notice; the challenge is not queued again.
  ASSERT_EQ(Friends::Instance().ChallengesQueue().size(), 1u);
  // An entry without matchRequestData is the decline; the challenge itself would carry its
  // request.
  EXPECT_FALSE(Friends::Instance().ChallengesQueue()[0]->matchRequestData.has_value());
  EXPECT_TRUE(sent.empty());
}

TEST_F(UIFriendChallengeNoticeTest, ADeclineNoticeOnlyClosesAndAnswersNobody) {
  DeclineArrives();
  Friends::Instance().Update();
  Step();
  ASSERT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendChallange));
  EXPECT_FALSE(notice->btDecline->activeSelf());
  EXPECT_FALSE(notice->btLater->activeSelf());
  // On a decline the accept button only closes. Coins are plentiful here, so a wrongly handled
  // press would show up as a sent request.
  notice->Signal_OnAcceptClick();
  StepSeconds(0.7);
  EXPECT_FALSE(queue->Showing());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shopsOpened, 0);
}

TEST_F(UIFriendChallengeNoticeTest, RejectDeclinesAtTheServerAndLaterHoldsItForOffGame) {
  ChallengeArrives();
  notice->Signal_OnRejectClick();
  EXPECT_EQ(sent, std::vector<std::string>{"DeclineMatchRequest"});
  StepSeconds(0.7);
  EXPECT_TRUE(Friends::Instance().ChallengesQueue().empty());

  ChallengeArrives();
  notice->Signal_OnLaterClick();
  ASSERT_EQ(Friends::Instance().ChallengesQueue().size(), 1u);
  EXPECT_TRUE(Friends::Instance().ChallengesQueue()[0]->postponed);
  EXPECT_TRUE(Friends::Instance().ChallengesQueue()[0]->onlyOffgame);
  // Still the one decline from the first half: choosing later tells the server nothing.
  EXPECT_EQ(sent.size(), 1u);
}

// Each kind of notice holds its own state while it is up; a decline's close
// button sits alone between the designed places of accept and decline.
TEST_F(UIFriendChallengeNoticeTest, EachKindHoldsItsOwnStateAndADeclineCentresItsCloseButton) {
  using StateManagement::ExtraState;
  auto* states = CreateWith<StateManagement::AppStateManager>("States");
  const auto heldStates = [states] {
    std::vector<ExtraState> out;
    for (const auto& s : states->GetAllExtraStates()) out.push_back(s->extraState);
    return out;
  };
  // The accept and decline buttons as the template places them.
  notice->btAccept = CreateObject("btAccept", notice->content.get());
  // With accept at -200 and decline at 100, the midpoint is (-200 + 100) / 2 = -50, the x expected
  // for a decline's lone button.
  notice->btAccept->transform()->SetLocalPosition({-200.0f, 0.0f, 0.0f});
  notice->btDecline->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
  // Called by hand because the accept button did not exist when the component was added, and its
  // designed position has to be picked up.
  notice->Awake();

  struct Case {
    const char* what;
    std::function<void()> arrive;
    ExtraState state;
    float acceptX;
  };
  const std::vector<Case> cases = {
      {"a challenge", [this] { ChallengeArrives(); }, ExtraState::ChallengeReceivedNotice, -200.0f},
      {"an acceptance",
       [this] {
         // The player's own request goes out first, so the very same incoming message then counts
         // as the friend's acceptance and not as a new challenge.
         Friends::Instance().SendMatchWithFriendsRequest("u-a", 1);
         sent.clear();
         ChallengeArrives();
       },
       ExtraState::ChallengeAcceptedNotice, -200.0f},
      {"a decline",
       [this] {
         DeclineArrives();
         Friends::Instance().Update();
         Step();
       },
       ExtraState::ChallengeRefusedNotice, -50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrive();
    ASSERT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendChallange));
    // Comparing the whole list also catches a state left over from the previous case.
    EXPECT_EQ(heldStates(), std::vector<ExtraState>{c.state});
    EXPECT_FLOAT_EQ(notice->btAccept->transform()->localPosition().x, c.acceptX);
    notice->OnBackButtonAction();
    EXPECT_TRUE(heldStates().empty()) << "gone once it starts closing";
    StepSeconds(0.7);
    ASSERT_FALSE(queue->Showing());
    // Drops the queue and the sent request, which would otherwise change how the next case's
    // message is read.
    Friends::Instance().ResetPlayWithFriendsData();
  }
}

// The tier's logo shows once its picture has loaded, asked for again a few
// times a second until then; a decline has none to wait for.
TEST_F(UIFriendChallengeNoticeTest, TheTierLogoShowsOnceItsPictureHasLoaded) {
  notice->tierLogo = CreateObject("TierLogo", notice->content.get())->AddComponent<engine::ui::Image>();
  // Null until the test fills it, which plays a picture that is still loading; the hook captures
  // it by reference and so sees the change.
  std::shared_ptr<engine::Sprite> loaded;
  int32_t asked = 0;
  UIFriendChallengeNotice::hooks().tierLogo = [&](int32_t tierId) {
    EXPECT_EQ(tierId, 1);
    ++asked;
    return loaded;
  };
  ChallengeArrives();
  EXPECT_FALSE(notice->imagesReady);
  EXPECT_FALSE(notice->tierLogo->gameObject()->activeSelf());
  StepSeconds(0.5);
  EXPECT_GE(asked, 2);
  EXPECT_FALSE(notice->tierLogo->gameObject()->activeSelf());

  loaded = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  // Long enough for the next repeated request to find the sprite.
  StepSeconds(0.3);
  EXPECT_TRUE(notice->imagesReady);
  EXPECT_TRUE(notice->tierLogo->gameObject()->activeSelf());
  EXPECT_EQ(notice->tierLogo->sprite(), loaded);
  const int32_t askedWhenLoaded = asked;
  StepSeconds(0.5);
  EXPECT_EQ(asked, askedWhenLoaded) << "no more asking once it shows";
}

}  // namespace friend_challenge_notice_test
