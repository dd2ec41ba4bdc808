// The shipped client runs the season pass with the game server: the session
// asks for the season, the main page shows its button with the claim badge
// and the bar, season points raise the bar, a claim pays into the profile, a
// refusal shows the error notice, an unanswered claim frees the input after
// 10 s of game clock and asks for the season again, and a skip spends its
// cost once however far the new total lands.

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "events/BadgesManager.h"
#include "events/panels/UISpecialEventCupPresentationPanel.h"
#include "persistence/PlayerData.h"
#include "protocol/RequiredFields.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "seasonpass/SeasonPoints.h"
#include "seasonpass/UISeasonPointsFeedback.h"
#include "seasonpass/UISeasonBar.h"
#include "seasonpass/UISeasonBarSwitcher.h"
#include "seasonpass/UISeasonMainButton.h"
#include "testing/BotMatchAnswers.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/PostedAnalyticsEvents.h"
#include "testing/SeasonPassAnswers.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;
using SM = RYSeasonPass::SeasonManager;

class SeasonPassJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The season's art on the content host, as the packaged data holds it.
    freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_SeasonPass",
                                                  freekick::testing::BundlePacker::PackagedCategory("Linux_SeasonPass"));
    ReturningGuest("u-season", "season-token", 12, [](protocol::session_state& data) { data.set_user_bucks(500); });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
        return;
      }
      if (request.type() == req::SeasonPassPrizeRequest && holdClaims.load()) return;
      if (request.type() == req::SeasonPassPrizeRequest && bagClaim.load()) {
        replies.push_back(BagClaimAnswer());
        return;
      }
      if (request.type() == req::SeasonPassPrizeRequest && emoteClaim.load() != 0) {
        replies.push_back(ProductClaimAnswer(emoteClaim.load()));
        return;
      }
      if (request.type() == req::SeasonSkipRankRequest && holdSkip.load()) return;
      if (request.type() == req::SeasonSkipRankRequest && skipTo.load() > 0) {
        req reply;
        reply.set_type(req::SeasonSkipRankResponse);
        reply.mutable_skip_rank_response_data()->set_status(protocol::skip_rank_response::Success);
        reply.mutable_skip_rank_response_data()->set_season_points(static_cast<uint64_t>(skipTo.load()));
        replies.push_back(reply);
        return;
      }
      if (season.Answer(request, replies)) return;
      botMatches.Answer(request, replies);
    });
  }

  static CorvellSeasonPassManager* Season() { return CorvellSeasonPassManager::Get(); }
  static UISeasonMainButton* Button() { return engine::FindObjectOfType<UISeasonMainButton>(); }
  static const PlayerData& Player() { return *PlayerData::Instance(); }

  // Signed in, on the main page, the season applied and its button shown.
  void OnTheMainPageWithTheSeason() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      const UISeasonMainButton* button = Button();
      return Reached("page MainPage") && Season() != nullptr && Season()->State == SM::SeasonState::ACTIVE &&
             button != nullptr && button->rootGo && button->rootGo->activeInHierarchy();
    })) << "season state " << (Season() != nullptr ? static_cast<int>(Season()->State) : -1);
  }

  static std::string BarText() {
    const UISeasonMainButton* button = Button();
    const UISeasonBar* bar = button != nullptr && button->barSwitcher ? button->barSwitcher->seasonBar.get() : nullptr;
    return bar != nullptr && bar->barTextPercentage ? bar->barTextPercentage->text() : std::string();
  }

  static bool ErrorNoticeShown() {
    const UIFeedbackMessage* message = engine::FindObjectOfType<UIFeedbackMessage>();
    return message != nullptr && message->gameObject()->activeInHierarchy() && message->tfMessage &&
           message->tfMessage->text() == "Error";
  }

  void PushSeasonPoints(int32_t delta) {
    req push;
    push.set_type(req::UserInfoUpdate);
    push.mutable_user_info_update_data()->set_type(protocol::user_info_update::SeasonPoints);
    push.mutable_user_info_update_data()->set_delta_amount(delta);
    push.mutable_user_info_update_data()->set_final_amount(0);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  }

  // A claim that pays a common bag whose two cards the server has drawn already.
  static req BagClaimAnswer() {
    req reply;
    reply.set_type(req::SeasonPassPrizeResponse);
    protocol::season_pass_prize_response* answer = reply.mutable_season_pass_prize_response_data();
    answer->set_status(protocol::season_pass_prize_response::Success);
    protocol::user_info_update* bag = answer->add_prizes();
    bag->set_type(protocol::user_info_update::Product);
    bag->set_product_id(3000);
    bag->set_delta_amount(1);
    bag->set_final_amount(1);
    for (const auto& [id, quantity] : {std::pair{8000, 150}, std::pair{8001, 3}}) {
      protocol::item_won* item = answer->add_items_won();
      item->set_items_id(id);
      item->set_quantity(quantity);
      item->set_duplicate_id(0);
    }
    return reply;
  }

  // A claim that pays one product the player does not own yet.
  static req ProductClaimAnswer(int32_t productId) {
    req reply;
    reply.set_type(req::SeasonPassPrizeResponse);
    protocol::season_pass_prize_response* answer = reply.mutable_season_pass_prize_response_data();
    answer->set_status(protocol::season_pass_prize_response::Success);
    protocol::user_info_update* product = answer->add_prizes();
    product->set_type(protocol::user_info_update::Product);
    product->set_product_id(productId);
    product->set_delta_amount(1);
    product->set_final_amount(1);
    return reply;
  }

  freekick::testing::SeasonPassAnswers season;
  freekick::testing::BotMatchAnswers botMatches{"season"};
  std::atomic<bool> holdClaims{false};
  std::atomic<bool> holdSkip{false};
  std::atomic<bool> bagClaim{false};
  std::atomic<int32_t> skipTo{0};
  std::atomic<int32_t> emoteClaim{0};
};

TEST_F(SeasonPassJourneyTest, TheMainPageShowsTheSeasonButtonWithItsClaimBadgeAndBar) {
  OnTheMainPageWithTheSeason();
  CorvellSeasonPassManager* s = Season();
  EXPECT_EQ(s->seasonId, "s1");
  EXPECT_EQ(s->ActualProgressionData.rank, 2);
  EXPECT_EQ(peer_->CountOf(req::SeasonPassRequest), 1u);
  const UISeasonMainButton* button = Button();
  // Ranks 0 and 1 are reached and their free prizes wait.
  EXPECT_TRUE(button->ClaimBadgeShown());
  EXPECT_FALSE(button->barGO->activeSelf());
  EXPECT_EQ(BarText(), "10/150");
  EXPECT_EQ(button->tfTitle->text(), "Season 1: Golden Boots");

  // Points reach the season at once: 35 of 150 now.
  PushSeasonPoints(25);
  ASSERT_TRUE(RunUntil([] { return Season()->ActualProgressionData.points == 285; }));
  EXPECT_EQ(Season()->SeasonPointsWon, 25);
  Button()->Setup();
  EXPECT_EQ(BarText(), "35/150");
}

// The season's bundle also brings its badges' art; a claimed badge is then
// presented with its description's names, colour and a count of one.
TEST_F(SeasonPassJourneyTest, TheSeasonsBundleBringsItsBadgesForTheirPresentation) {
  OnTheMainPageWithTheSeason();
  ASSERT_TRUE(RunUntil([] {
    BadgesManager* badges = BadgesManager::Get();
    return badges != nullptr && badges->GetBadgeBundleData(10001, nullptr, true) != nullptr;
  }));
  UIRoot::ShowCupPresentation(10001, 1);
  auto* panel = engine::FindObjectOfType<UISpecialEventCupPresentationPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  ASSERT_TRUE(panel->ramData.has_value());
  EXPECT_EQ(panel->ramData->nameId, "season_badge_s1_title");
  EXPECT_EQ(panel->ramData->nameAlternativeId, "season_badge_s1_rank5");
  EXPECT_EQ(panel->ramData->value, 1);
  EXPECT_NE(panel->ramData->badgeSprite, nullptr);
  panel->OnBackButtonAction();
  ASSERT_TRUE(RunUntil([panel] { return !panel->gameObject()->activeInHierarchy(); }, 600));
}

TEST_F(SeasonPassJourneyTest, AClaimPaysAndARefusalShowsTheNotice) {
  OnTheMainPageWithTheSeason();
  CorvellSeasonPassManager* s = Season();
  const uint64_t coins = Player().userData.softCurrency;
  s->SendClaimPrizeRequest(0, SM::PrizeType::FREE);
  EXPECT_TRUE(s->IsClaimingPrize());
  ASSERT_TRUE(RunUntil([&] { return !s->IsClaimingPrize(); }));
  EXPECT_EQ(Player().userData.softCurrency, coins + 200);
  EXPECT_TRUE(s->IsPrizeAlreadyClaimed(0, SM::PrizeType::FREE));
  EXPECT_EQ(s->HowManyClaimablesPrizes(), 1);

  // Rank 2 is not reached: the server refuses.
  s->SendClaimPrizeRequest(2, SM::PrizeType::FREE);
  ASSERT_TRUE(RunUntil([&] { return !s->IsClaimingPrize(); }));
  EXPECT_FALSE(s->IsPrizeAlreadyClaimed(2, SM::PrizeType::FREE));
  ASSERT_TRUE(RunUntil([] { return ErrorNoticeShown(); }, 120));
}

// A claimed bag opens on the bag page with the cards the server drew: the page
// is told where the bag came from and asks the server for nothing more.
TEST_F(SeasonPassJourneyTest, AClaimedBagOpensOnTheBagPageWithTheServersCards) {
  OnTheMainPageWithTheSeason();
  CorvellSeasonPassManager* s = Season();
  bagClaim = true;
  s->SendClaimPrizeRequest(0, SM::PrizeType::FREE);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }));
  EXPECT_TRUE(UIOpenBagPage::FromSeasonPass);
  ASSERT_TRUE(UIOpenBagPage::PreOpenedBagReward.has_value());
  EXPECT_TRUE(UIOpenBagPage::PreOpenedBagReward->IsTimed);
  std::vector<int32_t> cards;
  for (const BagsProduct& product : UIOpenBagPage::PreOpenedBagReward->products) cards.push_back(product.id);
  EXPECT_EQ(cards, (std::vector<int32_t>{8000, 8001}));
  EXPECT_FALSE(UIOpenBagPage::openBagSetupData.has_value()) << "one bag, not a set";
}

// A claimed emote is the player's, marked new, and reported collected from the
// season page once.
TEST_F(SeasonPassJourneyTest, AClaimedEmoteIsReportedCollectedOnce) {
  constexpr int32_t kEmote = 35002;
  OnTheMainPageWithTheSeason();
  CorvellSeasonPassManager* s = Season();
  ASSERT_FALSE(Player().OwnProduct(kEmote));
  freekick::testing::PostedAnalyticsEventsInScope analytics;
  emoteClaim = kEmote;
  s->SendClaimPrizeRequest(0, SM::PrizeType::FREE);
  ASSERT_TRUE(RunUntil([&] { return !s->IsClaimingPrize(); }));
  EXPECT_TRUE(Player().OwnProduct(kEmote));
  RunSeconds(0.5);
  size_t reports = 0;
  for (const std::string& payload : analytics.posted.OfType("emotes_collected"))
    if (payload.find("\"emotes_id\":" + std::to_string(kEmote) + ",") != std::string::npos &&
        payload.find("\"placement\":\"SeasonPage\"") != std::string::npos)
      ++reports;
  EXPECT_EQ(reports, 1u);
}

TEST_F(SeasonPassJourneyTest, AnUnansweredClaimFreesTheInputAfterTenSecondsAndAsksForTheSeason) {
  OnTheMainPageWithTheSeason();
  CorvellSeasonPassManager* s = Season();
  holdClaims = true;
  const size_t statusAsks = peer_->CountOf(req::SeasonPassRequest);
  s->SendClaimPrizeRequest(1, SM::PrizeType::FREE);
  RunSeconds(9.5);
  EXPECT_TRUE(s->IsClaimingPrize());
  EXPECT_TRUE(UIRoot::Instance()->inputBlockingPanel && UIRoot::Instance()->inputBlockingPanel->activeSelf());
  RunSeconds(1.0);
  EXPECT_FALSE(s->IsClaimingPrize());
  EXPECT_FALSE(UIRoot::Instance()->inputBlockingPanel->activeSelf());
  EXPECT_FALSE(ErrorNoticeShown());
  EXPECT_FALSE(s->PendingClaim());
  ASSERT_TRUE(peer_->WaitForCountOf(req::SeasonPassRequest, statusAsks + 1));
}

TEST_F(SeasonPassJourneyTest, ASkipOverTwoRanksSpendsItsCostOnce) {
  OnTheMainPageWithTheSeason();
  CorvellSeasonPassManager* s = Season();
  const uint64_t cash = Player().userData.hardCurrency;
  ASSERT_GE(cash, 100u);
  int32_t skipped = 0;
  s->OnRankSkipped.Subscribe([&] { ++skipped; });
  skipTo = 560;  // two ranks up: 550 completes rank 3
  s->SkipRankRequest();
  ASSERT_TRUE(RunUntil([&] { return skipped == 1; }));
  EXPECT_EQ(s->ActualProgressionData.rank, 4);
  EXPECT_EQ(Player().userData.hardCurrency, cash - 100);
  EXPECT_TRUE(s->RankUp);
}

// The server took the skip even though its answer came after the wait gave up:
// the late success is charged once, at the rank it was asked on.
TEST_F(SeasonPassJourneyTest, ASkipAnsweredAfterItsWaitIsStillChargedOnce) {
  OnTheMainPageWithTheSeason();
  CorvellSeasonPassManager* s = Season();
  const uint64_t cash = Player().userData.hardCurrency;
  ASSERT_GE(cash, 100u);
  const size_t statusAsks = peer_->CountOf(req::SeasonPassRequest);
  holdSkip = true;
  s->SkipRankRequest();
  RunSeconds(CorvellSeasonPassManager::kAnswerWaitSeconds + 1.0);
  EXPECT_FALSE(UIRoot::Instance()->inputBlockingPanel->activeSelf());
  ASSERT_TRUE(peer_->WaitForCountOf(req::SeasonPassRequest, statusAsks + 1));
  RunSeconds(0.5);
  EXPECT_EQ(Player().userData.hardCurrency, cash) << "nothing charged before the server's answer";

  req late;
  late.set_type(req::SeasonSkipRankResponse);
  late.mutable_skip_rank_response_data()->set_status(protocol::skip_rank_response::Success);
  late.mutable_skip_rank_response_data()->set_season_points(560);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), late));
  ASSERT_TRUE(RunUntil([&] { return Player().userData.hardCurrency != cash; }));
  EXPECT_EQ(Player().userData.hardCurrency, cash - 100);
  EXPECT_EQ(s->ActualProgressionData.rank, 4);
  // A copy of it charges nothing more.
  ASSERT_TRUE(peer_->Push(peer_->Connections(), late));
  RunSeconds(0.5);
  EXPECT_EQ(Player().userData.hardCurrency, cash - 100);
}

// A pushed state of a season the configuration does not know leaves the running one as it is;
// one of the running season applies.
TEST_F(SeasonPassJourneyTest, APushedStateOfAnUnknownSeasonChangesNothing) {
  OnTheMainPageWithTheSeason();
  CorvellSeasonPassManager* s = Season();
  const std::string running = s->seasonId;
  const int32_t points = s->ActualProgressionData.points;
  auto push = [this](const std::string& id, uint64_t seasonPoints) {
    req update;
    update.set_type(req::SeasonStateUpdate);
    protocol::season_state* state = update.mutable_season_pass_updated_event();
    state->set_id(id);
    state->set_status(protocol::season_state::Active);
    state->set_season_points(seasonPoints);
    state->set_seconds_left(86400);
    protocol::RequiredFields::FillDefaults(update);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), update));
  };
  push("season-nobody-configured", 900);
  RunSeconds(0.5);
  EXPECT_EQ(s->State, SM::SeasonState::ACTIVE);
  EXPECT_EQ(s->seasonId, running);
  EXPECT_EQ(s->ActualProgressionData.points, points);
  push(running, static_cast<uint64_t>(points) + 10);
  ASSERT_TRUE(RunUntil([&] { return s->ActualProgressionData.points == points + 10; }));
  EXPECT_EQ(s->State, SM::SeasonState::ACTIVE);
}

// After a match against the computer the reward sequence shows the points the
// server pushed before the reward, for one clip, and the bar has moved on.
TEST_F(SeasonPassJourneyTest, AfterABotMatchTheRewardShowsThePointsForOneClip) {
  OnTheMainPageWithTheSeason();
  freekick::app::HeadlessPlayer* player = freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Race, 5);
  player->quitWhenDone = false;
  SeasonPoints* step = nullptr;
  bool shownPlus25 = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (step == nullptr) step = engine::FindObjectOfType<SeasonPoints>();
        if (step != nullptr && step->Showing() && step->pointsFeedback && step->pointsFeedback->tfAmount &&
            step->pointsFeedback->tfAmount->text() == "+25")
          shownPlus25 = true;
        return player->RewardOver();
      },
      20000));
  EXPECT_TRUE(shownPlus25);
  EXPECT_TRUE(Reached("reward season points: +25"));
  EXPECT_EQ(Season()->ActualProgressionData.points, 285);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  Button()->Setup();
  EXPECT_EQ(BarText(), "35/150");
}

}  // namespace
