// The shipped client's daily missions against the loopback game server: the
// session asks for them in group A of "daily_missions", a shot sends the
// stepped value at once and the mission moves only when the server confirms
// it, a refusal changes nothing, a lost answer frees the pages and asks
// again, and a new mission is fetched once its countdown ends.

#include <atomic>
#include <memory>
#include <typeindex>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gameevents/GameEventsSystem.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "lobby/FooterBar.h"
#include "protocol/player.pb.h"
#include "ui/widgets/Gradient.h"
#include "ui/widgets/UIIconGroup.h"
#include "lobby/FooterManager.h"
#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "config/records/CareerStageData.h"
#include "customization/SkillsManager.h"
#include "missions/Achievement.h"
#include "engine/animation/Animation.h"
#include "missions/DailyMissionEntry.h"
#include "missions/ReroraMissionProgressBar.h"
#include "presentation/effects/UILightEffectShader.h"
#include "ui/shell/UIData.h"
#include "missions/AchievementsManager.h"
#include "core/state/AppStateManager.h"
#include "missions/UIAchievementsMenu.h"
#include "ui/UIRoot.h"
#include "missions/ReroraMissionsManager.h"
#include "missions/UIDailyMissionPopup.h"
#include "missions/ReroraMissionProgressNotifier.h"
#include "minigames/UILuckyShotEnterPanel.h"
#include "services/notifications/NotificationsManager.h"
#include "match/events/shot.h"
#include "missions/item_equip.h"
#include "match/events/match_end.h"
#include "missions/match_start.h"
#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "config/records/TierData.h"
#include "config/records/TimedBagData.h"
#include "controller/GameManager.h"
#include "match/control/GameplayManager.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "config/records/TimedBagReward.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "ui/shell/UIManager.h"
#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "engine/Time.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "protocol/missions.pb.h"
#include "protocol/req.pb.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/PageDriver.h"
#include "engine/Event.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "testing/UserInfoAnswer.h"
#include "testing/devserver/DevServerSession.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;
using protocol::req;

// Runs the client against a scripted peer. A test sets the atomic switches below, and the
// responder installed by StartWith reads them for each request to hold, drop, refuse or enrich its
// answer. The test then watches the manager, the pages and the requests the peer received.
class MissionsJourneyTest : public ClientFixture {
 protected:
  // Gives every test the stock traffic in group A. A test that needs another table or group calls
  // StartWith again before it starts the client, which replaces both the answers and the session
  // data.
  void SetUp() override {
    ClientFixture::SetUp();
    StartWith(freekick::testing::DevServerFeatureTraffic(), "A");
  }

  // Prepares the player, the session and the responder, so it has to come before StartClient. The
  // group is captured by value because the session callback is used after this call has returned.
  void StartWith(freekick::testing::FeatureTrafficTable table, const std::string& group) {
    answers_ = std::make_unique<FeatureTrafficAnswers>(std::move(table));
    ReturningGuest("u-missions", "missions-token", 4,
                   [group](protocol::session_state& data) {
                     JoinAbTest(data, "daily_missions", group);
                     // No coins, so the loopback server's final balances read as what a claim paid; cash to buy with.
                     data.set_user_coins(0);
                     data.set_user_bucks(500);
                   });
    // Branches that return early keep the request from answers_, so the stock server knows nothing
    // of a held or refused step. What comes after the Answer call edits the replies it produced.
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      // The exchange reads and clears the switch in one step, so just one status request is lost
      // and the repeat is answered. The type is tested first, or any other request would use the
      // switch up.
      if (request.type() == req::GetMissionsRequest && dropStatus.exchange(false)) return;
      // A held claim gets no reply for now. It waits in held_ until ReleaseScores answers it,
      // which is how a test brings the answer in after the client's time-out.
      if (request.type() == req::ClaimMissionRequest && holdClaims.load()) {
        std::lock_guard lock(heldMutex_);
        held_.push_back(request);
        return;
      }
      if (request.type() == req::ScoreMissionRequest) {
        if (holdScores.load()) {
          std::lock_guard lock(heldMutex_);
          held_.push_back(request);
          return;
        }
        // The refusal is built here and answers_ is not asked, so the stock server's own progress
        // does not move either and the next shot can ask for the same value again.
        if (refuseScores.load()) {
          req refusal;
          refusal.set_type(req::ScoreMissionResponse);
          refusal.mutable_score_mission_response_data()->set_status(protocol::score_mission_response::Failure);
          replies.push_back(refusal);
          return;
        }
      }
      if (request.type() == req::PurchaseProductRequest) {
        // Counted before the hold and the refusal, so purchases tells how many the client sent and
        // not how many went through.
        purchases.fetch_add(1);
        // Unlike scores and claims, a held purchase is not stored. The test finishes it by calling
        // OnSoftPurchaseResponse on the manager itself.
        if (holdPurchases.load()) return;
        req reply;
        reply.set_type(req::PurchaseProductResponse);
        // The purchase id is echoed because the missions take only the answer that names the
        // purchase they are waiting for.
        reply.mutable_purchase_product_response_data()->set_purchase_id(
            request.purchase_product_request_data().purchase_id());
        reply.mutable_purchase_product_response_data()->set_result(refusePurchase.load()
                                                                       ? protocol::purchase_product_result::InsufficientFunds
                                                                       : protocol::purchase_product_result::Success);
        replies.push_back(reply);
        return;
      }
      // Reached after any purchase has already been answered, so with this switch the client has
      // paid for the replacement and is then refused it.
      if (request.type() == req::ReplaceMissionRequest && refuseReplacements.load()) {
        req refusal;
        refusal.set_type(req::ReplaceMissionResponse);
        refusal.mutable_replace_mission_response_data()->set_status(protocol::replace_mission_response::Failure);
        replies.push_back(refusal);
        return;
      }
      answers_->Answer(request, replies);
      // The claim's shown prize becomes a product (the last prize is the one shown).
      if (request.type() == req::ClaimMissionRequest && productPrize.load())
        for (req& reply : replies) {
          // Added behind the stock prizes, so the claim pays its coins as well as one piece of
          // product 3001.
          protocol::user_info_update* product = reply.mutable_claim_mission_response_data()->add_prizes();
          product->set_type(protocol::user_info_update::Product);
          product->set_product_id(3001);
          product->set_delta_amount(1);
          product->set_final_amount(1);
        }
      // The big chest's bag, with the cards the server drew for it.
      if (request.type() == req::ClaimMissionRequest && bigChestBag.load() &&
          request.claim_mission_request_data().slot_id() == "big_chest")
        for (req& reply : replies) {
          protocol::claim_mission_response* answer = reply.mutable_claim_mission_response_data();
          answer->set_timed_bag_id(3000);
          // Two cards, 150 of item 8000 and 3 of item 8001; the bag page is later expected to hold
          // the same pairs in the same order.
          for (const auto& [id, quantity] : {std::pair{8000, 150}, std::pair{8001, 3}}) {
            protocol::item_won* item = answer->add_items_won();
            item->set_items_id(id);
            item->set_quantity(quantity);
            item->set_duplicate_id(0);
          }
        }
      // Comes after the edits above, so the copy carries the added product or bag too. The
      // emptiness test is needed because back() on an empty vector is undefined.
      if (request.type() == req::ClaimMissionRequest && twiceClaims.load() && !replies.empty())
        replies.push_back(replies.back());
    });
  }

  static ReroraMissionsManager* Missions() { return ReroraMissionsManager::Get(); }

  // Starts the client and waits for the main page and a status with exactly count missions, so
  // count has to match the table: 3 for the stock one, 2 after pop_back. A failed ASSERT in here
  // leaves only this helper; the calling test carries on unless it checks for fatal failures.
  void SignedInWithMissions(size_t count) {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([count] {
      const ReroraMissionsManager* m = Missions();
      return Reached("page MainPage") && m != nullptr && m->status && m->status->missions.size() == count;
    }));
  }

  // An empty slot reads as 9999, a value no test waits for, so a comparison simply fails instead
  // of reading through a null mission.
  static uint32_t ProgressOf(const std::string& slot) {
    int32_t index = -1;
    auto mission = Missions()->GetMissionBySlotId(slot, index);
    return mission ? mission->progress : 9999;
  }

  // Posts the shot event straight on the bus, so no match has to be played. The one event steps
  // the mission in slot_1 and also counts for achievement 1.
  static void Shot() {
    RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::shot>(
        RYGameEvents::GameEventTriggerData("result", int32_t{1}));
  }

  // Filters the requests the peer has received and keeps their order, so index 0 is the first
  // replacement the client asked for.
  std::vector<protocol::replace_mission_request> Replacements() const {
    std::vector<protocol::replace_mission_request> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::ReplaceMissionRequest) out.push_back(r.replace_mission_request_data());
    return out;
  }

  // Copes with a missing dynamic manager or popup, so it can be handed to RunUntil before either
  // exists.
  static bool PrizePopupShown() {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    auto* prize = dynamic != nullptr ? dynamic->GetElement<UIGenericPrizePopup>() : nullptr;
    return prize != nullptr && prize->IsShown();
  }

  // Null when the slot is free, which the tests use as the sign that a claim is finished. Anything
  // that dereferences the result needs a filled slot.
  static std::shared_ptr<RYMissions::Mission> InSlot(const std::string& slot) {
    int32_t index = -1;
    return Missions()->GetMissionBySlotId(slot, index);
  }

  std::vector<protocol::score_mission_request> Scores() const {
    std::vector<protocol::score_mission_request> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::ScoreMissionRequest) out.push_back(r.score_mission_request_data());
    return out;
  }

  // Lets the held score requests be answered as the server would have.
  void ReleaseScores() {
    std::vector<req> held;
    {
      // The list is swapped out under the lock and answered after it is released, so the responder
      // can take the lock again while the replies are being pushed.
      std::lock_guard lock(heldMutex_);
      held.swap(held_);
    }
    holdScores = false;
    for (const req& request : held) {
      std::vector<req> replies;
      // These replies come straight from answers_ and are pushed to the client, so the responder's
      // additions, such as the product prize or the doubled claim, do not apply to them.
      answers_->Answer(request, replies);
      for (const req& reply : replies) ASSERT_TRUE(peer_->Push(peer_->Connections(), reply));
    }
  }

  // The first slot's mission done by three shots, each confirmed.
  void FirstMissionCompleted() {
    // Each shot waits for its confirmation because the value sent is stepped from the confirmed
    // one: 1, then 2, then 3, which is the mission's goal.
    for (uint32_t n = 1; n <= 3; ++n) {
      Shot();
      ASSERT_TRUE(RunUntil([n] { return ProgressOf("slot_1") == n; }));
    }
  }

  // The popup as the entry opens it.
  void OpenPopup(PageDriver& driver) {
    // The entry's path is relative to the main page, while the popup lies outside it. The page is
    // set for the tap and cleared at the end, so callers go on with paths that begin at
    // UIDailyMissionPopup.
    ASSERT_TRUE(driver.SetPage("MainPage")) << driver.lastError();
    ASSERT_TRUE(driver.Tap("DailyMissionsButton")) << driver.lastError();
    ASSERT_TRUE(RunUntil([] { return UIDailyMissionPopup::Showing() != nullptr; }));
    // Gives the opening time to settle before a caller reads or taps the cells.
    RunSeconds(0.5);
    driver.ClearPage();
  }

  // The stock server's side of the talk. The responder reaches it through this pointer, so a
  // second StartWith makes all later answers come from the new table.
  std::unique_ptr<FeatureTrafficAnswers> answers_;
  // This and the switches after it are atomic because the test body sets them while the responder
  // reads them. All start off, which leaves the stock traffic unchanged.
  std::atomic<bool> holdScores{false};
  std::atomic<bool> holdClaims{false};
  std::atomic<bool> refuseScores{false};
  std::atomic<bool> dropStatus{false};
  std::atomic<bool> refusePurchase{false};
  std::atomic<bool> holdPurchases{false};
  std::atomic<bool> refuseReplacements{false};
  std::atomic<bool> productPrize{false};
  std::atomic<bool> twiceClaims{false};
  std::atomic<bool> bigChestBag{false};
  std::atomic<int32_t> purchases{0};
  // Guards held_, which the responder fills and ReleaseScores empties.
  std::mutex heldMutex_;
  std::vector<req> held_;
};

TEST_F(MissionsJourneyTest, AShotSendsTheSteppedValueAndTheMissionMovesOnlyWhenTheServerConfirms) {
  SignedInWithMissions(3);
  EXPECT_TRUE(Reached("missions: 3 received"));
  EXPECT_EQ(peer_->CountOf(req::GetMissionsRequest), 1u);
  // The ids come in slot order, so take_shots is the mission in slot_1 that Shot() moves.
  EXPECT_EQ(Missions()->GetMissionsIdList(), (std::vector<std::string>{"take_shots", "win_matches", "open_bags"}));
  ASSERT_TRUE(Missions()->status->bigPrizeStatus);
  EXPECT_EQ(Missions()->status->bigPrizeStatus->total, 50u);

  // Holding the answer opens the gap between request and confirmation, so the test can look at the
  // mission while the server has not spoken yet.
  holdScores = true;
  Shot();
  ASSERT_TRUE(RunUntil([this] { return Scores().size() == 1; }));
  EXPECT_EQ(Scores()[0].slot_id(), "slot_1");
  EXPECT_EQ(Scores()[0].value(), 1u);
  // Half a second of frames gives a step shown too early the chance to appear. Without it the
  // check below would pass merely because nothing had been drawn yet.
  RunSeconds(0.5);
  EXPECT_EQ(ProgressOf("slot_1"), 0u) << "nothing shows before the server confirms";

  ReleaseScores();
  ASSERT_TRUE(RunUntil([] { return ProgressOf("slot_1") == 1; }));
  EXPECT_TRUE(Reached("mission take_shots progress 0 -> 1 of 3 confirmed"));
  Shot();
  ASSERT_TRUE(RunUntil([] { return ProgressOf("slot_1") == 2; }));
  // After the confirmed 1 the next request carries 2: the client sends the new total, not an
  // increment.
  EXPECT_EQ(Scores().back().value(), 2u);
}

TEST_F(MissionsJourneyTest, ARefusedStepChangesNothingAndTheNextShotAsksFromTheConfirmedValue) {
  SignedInWithMissions(3);
  refuseScores = true;
  Shot();
  ASSERT_TRUE(RunUntil([this] { return Scores().size() == 1; }));
  // The request has reached the peer, but its refusal still has to travel back and be handled
  // before the unchanged progress means anything.
  RunSeconds(0.5);
  EXPECT_EQ(ProgressOf("slot_1"), 0u);
  refuseScores = false;
  Shot();
  ASSERT_TRUE(RunUntil([this] { return Scores().size() == 2; }));
  // The second request asks for 1 again. Had the refused step been kept on the client, this would
  // read 2.
  EXPECT_EQ(Scores()[1].value(), 1u);
  ASSERT_TRUE(RunUntil([] { return ProgressOf("slot_1") == 1; }));
}

TEST_F(MissionsJourneyTest, ALostStatusAnswerFreesThePagesAfterTheTimeOutAndAsksAgain) {
  dropStatus = true;
  ASSERT_TRUE(StartClient());
  // Waits until the peer has received the request that it then drops; from here on the client is
  // waiting for an answer that will not come.
  ASSERT_TRUE(RunUntil([this] { return Reached("page MainPage") && peer_->CountOf(req::GetMissionsRequest) >= 1; }));
  ASSERT_NE(Missions(), nullptr);
  // The mission buttons are locked while the status is awaited, and only the time-out can release
  // them now.
  EXPECT_FALSE(Missions()->AreInputsEnabled());
  // Read from the manager, so the test follows the time-out if it changes; the extra half second
  // makes sure it has passed.
  RunSeconds(Missions()->answerTimeoutSeconds + 0.5);
  EXPECT_TRUE(Missions()->AreInputsEnabled());
  ASSERT_TRUE(RunUntil([] { return Missions()->status && Missions()->status->missions.size() == 3; }));
  // One request lost and one answered. A higher count would mean the client kept asking after it
  // had its missions.
  EXPECT_EQ(peer_->CountOf(req::GetMissionsRequest), 2u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "did not answer in time"));
}

// The claim's time-out frees the pages, never the prize: the server's answer
// that comes after it still pays the coins, once.
TEST_F(MissionsJourneyTest, AClaimAnsweredAfterItsTimeOutStillPaysItsCoinsOnce) {
  SignedInWithMissions(3);
  const int64_t coinsBefore = PlayerData::Instance()->userData.softCurrency;
  for (uint32_t n = 1; n <= 3; ++n) {
    Shot();
    ASSERT_TRUE(RunUntil([n] { return ProgressOf("slot_1") == n; }));
  }
  // Switched on after the shots and before the claim, so the claim is the only request caught.
  holdClaims = true;
  Missions()->SendClaimMissionPrizeRequest(*InSlot("slot_1"));
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::ClaimMissionRequest) == 1; }));
  RunSeconds(Missions()->answerTimeoutSeconds + 0.5);
  EXPECT_TRUE(Missions()->AreInputsEnabled()) << "the time-out frees the pages";
  // Giving up on the wait must not pay anything by itself; the coins may come only from the
  // server's answer.
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coinsBefore);
  // Cleared first so that later claims are answered normally, then the claim already caught is
  // sent its answer.
  holdClaims = false;
  ReleaseScores();
  ASSERT_TRUE(RunUntil([coinsBefore] {
    return PlayerData::Instance()->userData.softCurrency == static_cast<uint64_t>(coinsBefore + 150);
  }));
  // Another second of frames would let a second payment show up before the balance is read again.
  RunSeconds(1.0);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coinsBefore + 150);
}

// A claim given up on belongs to the player who made it: once another player
// has signed in, its late answer pays nobody.
TEST_F(MissionsJourneyTest, AClaimGivenUpOnPaysNothingOnceAnotherPlayerHasSignedIn) {
  SignedInWithMissions(3);
  // Taken before the claim. The same stock answer pays 150 coins in the test above, so an
  // unchanged balance here shows that the player's change made the difference.
  const int64_t coinsBefore = PlayerData::Instance()->userData.softCurrency;
  FirstMissionCompleted();
  holdClaims = true;
  Missions()->SendClaimMissionPrizeRequest(*InSlot("slot_1"));
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::ClaimMissionRequest) == 1; }));
  RunSeconds(Missions()->answerTimeoutSeconds + 0.5);
  ASSERT_TRUE(Missions()->AreInputsEnabled());
  // The session's step for a new player, as the connection runs it.
  Missions()->OnSessionStateReceived(true);
  // The new player's status has to be in place before the old answer is let go, so that the answer
  // meets the missions of another session and not an empty manager.
  ASSERT_TRUE(RunUntil([] { return Missions()->status && Missions()->AreInputsEnabled(); }));
  holdClaims = false;
  ReleaseScores();
  // The late answer is pushed and gets a full second to be handled; only then does an unchanged
  // balance prove that it was turned away.
  RunSeconds(1.0);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coinsBefore);
}

// During a match a confirmed step waits for the menus, unless the lucky-shot
// entry is up: its notice then goes at once.
TEST_F(MissionsJourneyTest, InAMatchAStepsNoticeWaitsUnlessTheLuckyShotEntryShows) {
  SignedInWithMissions(3);
  auto* notifier = dynamic_cast<ReroraMissionProgressNotifier*>(Missions()->GetMissionsProgressNotifier());
  auto* queue = ReroraNotification::NotificationsManager::Instance();
  ASSERT_NE(notifier, nullptr);
  ASSERT_NE(queue, nullptr);
  // Puts the client in a match as far as the notices are concerned, without starting one.
  GameManager::Instance()->IsOffgame = false;
  // The queue may already hold other notices, so growth is measured against this count and not
  // against zero.
  const size_t queued = queue->Queued().size();
  Shot();
  ASSERT_TRUE(RunUntil([] { return ProgressOf("slot_1") == 1; }));
  // The step is confirmed and its notice exists, but it is parked with the notifier and has not
  // reached the queue.
  EXPECT_EQ(notifier->waitingForOffgameNotifications.size(), 1u);
  EXPECT_EQ(queue->Queued().size(), queued);

  // The entry only has to be up and showing. The inExceptElement hook then answers true, and the
  // next notice skips the wait.
  ASSERT_NE(UIDynamic::UIDynamicManager::Instance()->Show<UILuckyShotEnterPanel>(), nullptr);
  RunSeconds(0.2);
  Shot();
  ASSERT_TRUE(RunUntil([] { return ProgressOf("slot_1") == 2; }));
  // Still the first notice alone: the second went straight to the queue, and showing the entry did
  // not flush the one already waiting.
  EXPECT_EQ(notifier->waitingForOffgameNotifications.size(), 1u);
  EXPECT_EQ(queue->Queued().size(), queued + 1);
  // Puts the game back in the menus, the state the fixture started from.
  GameManager::Instance()->IsOffgame = true;
}

// Paid on the confirmation with no popup up: the coins and the product, and a
// second copy of the answer pays nothing.
TEST_F(MissionsJourneyTest, AClaimAnsweredInTimePaysItsCoinsAndProductOnceEvenWhenTheAnswerComesTwice) {
  productPrize = true;
  twiceClaims = true;
  SignedInWithMissions(3);
  int32_t paid = 0;
  // Counts payouts by kind, so a grant from another source would not be mistaken for the claim's.
  GrantApplier::OnGranted().Subscribe([&paid](const Payout& payout, const GrantReport&) {
    if (payout.kind == "mission") ++paid;
  });
  const int64_t coinsBefore = PlayerData::Instance()->userData.softCurrency;
  for (uint32_t n = 1; n <= 3; ++n) {
    Shot();
    ASSERT_TRUE(RunUntil([n] { return ProgressOf("slot_1") == n; }));
  }
  // Sent through the manager with no popup open, so the payment cannot depend on any page playing
  // its feedback.
  Missions()->SendClaimMissionPrizeRequest(*InSlot("slot_1"));
  ASSERT_TRUE(RunUntil([] { return InSlot("slot_1") == nullptr; }));
  // Time for the second copy of the answer to arrive and be handled.
  RunSeconds(1.0);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coinsBefore + 150);
  const std::optional<PlayerData::ProductInfo> bag = PlayerData::Instance()->GetBagsInfo(3001);
  ASSERT_TRUE(bag.has_value()) << "the claimed product is the player's";
  // One piece, although two answers each carried a delta of 1; a second payment would read 2.
  EXPECT_EQ(bag->quantity, 1);
}

TEST_F(MissionsJourneyTest, WithAFreeSlotTheMissionsAreAskedForAgainTwoSecondsAfterTheCountdown) {
  freekick::testing::FeatureTrafficTable table = freekick::testing::DevServerFeatureTraffic();
  // Leaves two missions in three slots, because the countdown leads to a new request only when a
  // slot is free.
  table.missions.pop_back();
  table.secsToNextMissions = 30;
  StartWith(std::move(table), "A");
  SignedInWithMissions(2);
  const double asked = engine::Time::realtimeSinceStartupAsDouble();
  // 31 seconds is past the 30 second countdown but short of the two seconds that follow it, so no
  // second request may have gone out.
  RunSeconds(31.0);
  EXPECT_EQ(peer_->CountOf(req::GetMissionsRequest), 1u);
  // Up to 200 steps of 0.1 seconds, long enough for the request due at about 32 seconds.
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::GetMissionsRequest) == 2; }, 200, 0.1));
  // The clock was read just after the status arrived, so slightly less than 32 seconds can pass
  // between the two readings; 31.9 leaves room for that.
  EXPECT_GE(engine::Time::realtimeSinceStartupAsDouble() - asked, 31.9);
}

TEST_F(MissionsJourneyTest, ACompletedMissionIsClaimedOnceAndItsCoinsAndBigPrizePointsArriveWithTheConfirmation) {
  SignedInWithMissions(3);
  const int64_t coinsBefore = PlayerData::Instance()->userData.softCurrency;
  for (uint32_t n = 1; n <= 3; ++n) {
    Shot();
    ASSERT_TRUE(RunUntil([n] { return ProgressOf("slot_1") == n; }));
  }
  Missions()->SendClaimMissionPrizeRequest(*InSlot("slot_1"));
  // Sent in the same frame as the first, before any answer can have come.
  Missions()->SendClaimMissionPrizeRequest(*InSlot("slot_1"));
  EXPECT_FALSE(Missions()->AreInputsEnabled());
  ASSERT_TRUE(RunUntil([] { return InSlot("slot_1") == nullptr; }));
  EXPECT_EQ(peer_->CountOf(req::ClaimMissionRequest), 1u) << "a second tap while the claim is pending does nothing";
  EXPECT_TRUE(Missions()->AreInputsEnabled());
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coinsBefore + 150);
  // The stock big prize stands at 20 of 50, so 30 means that this mission's points were added
  // once.
  EXPECT_EQ(Missions()->status->bigPrizeStatus->progress, 30u);
  EXPECT_TRUE(Reached("mission claimed: +150 coins"));
  // The claim's answer brings its own countdown of an hour; the tolerance covers the frames run
  // since it arrived.
  EXPECT_NEAR(Missions()->GetTimeToNextGeneration(), 3600.0f, 1.0f);
}

TEST_F(MissionsJourneyTest, TheMainPageEntryOpensThePopupWhoseClaimButtonClaimsTheCompletedMission) {
  SignedInWithMissions(3);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("MainPage")) << driver.lastError();
  // Checked before the first shot, so the badge seen later comes from the completed mission.
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("DailyMissionsButton/badge")));
  for (uint32_t n = 1; n <= 3; ++n) {
    Shot();
    ASSERT_TRUE(RunUntil([n] { return ProgressOf("slot_1") == n; }));
  }
  RunSeconds(0.2);
  // The badge shows how many missions are completed, and one of the three is.
  EXPECT_EQ(driver.TextOf("DailyMissionsButton/badge/tfValue"), "1");
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("DailyMissionsButton/ClaimPrizeText")));

  ASSERT_TRUE(driver.Tap("DailyMissionsButton")) << driver.lastError();
  // Asks the dynamic manager and not the page, because the popup is an element of its own above
  // the main page.
  ASSERT_TRUE(RunUntil([] {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    auto* popup = dynamic != nullptr ? dynamic->GetElement<UIDailyMissionPopup>() : nullptr;
    return popup != nullptr && popup->gameObject()->activeInHierarchy();
  }));
  RunSeconds(0.5);
  // The popup is not under MainPage, so the page prefix has to go before its paths can be found.
  driver.ClearPage();
  EXPECT_EQ(driver.TextOf("UIDailyMissionPopup/Panel/Title"), "Daily missions");
  // Three missions fill the slots: no empty cell, the completed one on top with its goal in the title.
  EXPECT_EQ(driver.TextOf("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/Title"), "Take 3 shots");
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/ClaimButton")));
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("UIDailyMissionPopup/Panel/List/Viewport/Content/item_1/Active/ClaimButton")));
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("UIDailyMissionPopup/Panel/List/Viewport/Content/item_2/Empty")));

  ASSERT_TRUE(driver.Tap("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/ClaimButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return InSlot("slot_1") == nullptr; }));
  EXPECT_EQ(peer_->CountOf(req::ClaimMissionRequest), 1u);
  EXPECT_TRUE(Reached("mission claimed: +150 coins"));
  // The cell collapses, the others shift, then the list is rebuilt.
  ASSERT_TRUE(RunUntil([] { return !UIDailyMissionPopup::Showing()->isShowingRemoveAnimation; }));
  // The popup follows: two missions and the empty slot at the end.
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("UIDailyMissionPopup/Panel/List/Viewport/Content/item_2/Empty")));
  // The timer may already have ticked since the claim. The prefix test accepts 0:59:50 to 0:59:59
  // beside the full hour, while a wrong countdown such as 0:30:00 still fails.
  const std::string wait = driver.TextOf("UIDailyMissionPopup/Panel/List/Viewport/Content/item_2/Empty/Timer");
  EXPECT_TRUE(wait == "1:00:00" || wait.rfind("0:59:5", 0) == 0) << wait;
  // With the price of buying a mission now (product 100026).
  EXPECT_EQ(driver.TextOf("UIDailyMissionPopup/Panel/List/Viewport/Content/item_2/Empty/BuyButton/Cost"), "10");
  // The empty slot's button buys a mission into the slot just freed.
  ASSERT_TRUE(driver.Tap("UIDailyMissionPopup/Panel/List/Viewport/Content/item_2/Empty/BuyButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([this] { return Replacements().size() == 1; }));
  EXPECT_EQ(Replacements()[0].slot_id(), "slot_1");
  EXPECT_EQ(Replacements()[0].type(), protocol::replace_mission_request::NewMission);
  EXPECT_EQ(purchases.load(), 1);
  // A larger limit than usual, since the purchase, the replacement and its answer all have to
  // finish before the buttons are free again.
  ASSERT_TRUE(RunUntil([] { return Missions()->AreInputsEnabled(); }, 1200));
  ASSERT_TRUE(driver.Tap("UIDailyMissionPopup/Panel/BackButton")) << driver.lastError();
  RunSeconds(0.5);
  ASSERT_TRUE(driver.SetPage("MainPage")) << driver.lastError();
  // The completed mission is gone, so neither the badge nor the claim text has anything left to
  // announce.
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("DailyMissionsButton/badge")));
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("DailyMissionsButton/ClaimPrizeText")));
}

// Whatever bag the big prize is, the popup names it in words, not by its key:
// a configuration from the server may hold any category.
TEST_F(MissionsJourneyTest, EveryBagCategoryHasAPrizeNameInWords) {
  SignedInWithMissions(3);
  ConfigurationManager* config = ConfigurationManager::Instance();
  const LocalizationManager* texts = LocalizationManager::Instance();
  ASSERT_NE(config, nullptr);
  ASSERT_NE(texts, nullptr);
  using C = BagData::BagCategory;
  int32_t id = 3190;  // bag product ids the shipped configuration leaves free
  for (const C category : {C::common, C::commonPromo, C::premium, C::premiumPromo, C::vip, C::vipPromo, C::legendary,
                           C::timedCommon, C::timedPremium, C::timedVip}) {
    // Raised before use, so the ten categories take the ids 3191 to 3200.
    ++id;
    // Guards the assumption above: if the configuration came to use one of these ids, the test
    // would overwrite a real bag and check the wrong thing.
    ASSERT_FALSE(config->bagsDictionary.Contains(id) || config->timedBagsDictionary.Contains(id)) << id;
    // Timed bags are kept in a dictionary and a record type of their own, so the category decides
    // where the entry goes; the name lookup is then tried against both.
    if (category == C::timedCommon || category == C::timedPremium || category == C::timedVip) {
      auto timed = std::make_shared<TimedBagData>();
      timed->id = id;
      timed->Category = category;
      config->timedBagsDictionary[id] = timed;
    } else {
      auto bag = std::make_shared<BagData>();
      bag->id = id;
      bag->category = category;
      config->bagsDictionary[id] = bag;
    }
    const std::optional<std::string> key = ReroraMissionsManager::GetPrizeNameFromId(static_cast<uint32_t>(id));
    ASSERT_TRUE(key) << BagData::CategoryName(category);
    std::string text;
    // TryGetLocaleString reports a key that has no text, which is the case where the popup would
    // show the bare key.
    EXPECT_TRUE(texts->TryGetLocaleString(*key, text)) << BagData::CategoryName(category) << ": " << *key;
  }
}

TEST_F(MissionsJourneyTest, BelowTheUnlockLevelTheEntryNamesTheLevelForTwoSecondsAndOpensNothing) {
  SignedInWithMissions(3);
  // Set on the manager after signing in, so the missions are there and only the level gate stands
  // in the way.
  Missions()->MinLevelForFeature = 7;
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("MainPage")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("DailyMissionsButton")) << driver.lastError();
  auto* balloon = driver.Find("DailyMissionsButton/LevelBubble");
  ASSERT_NE(balloon, nullptr);
  auto* clips = balloon->GetComponent<engine::Animation>();
  ASSERT_NE(clips, nullptr);
  EXPECT_TRUE(clips->IsPlaying("LowLevelBaloon@Appear"));
  RunSeconds(0.2);
  EXPECT_EQ(driver.TextOf("DailyMissionsButton/LevelBubble/Text"), "Unlocks at level 7");
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  auto* popup = dynamic != nullptr ? dynamic->GetElement<UIDailyMissionPopup>() : nullptr;
  // The popup may not have been made at all, or may exist and be inactive; both count as not
  // opened.
  EXPECT_TRUE(popup == nullptr || !popup->gameObject()->activeInHierarchy());
  // A second tap while it shows neither restarts it nor stretches its time.
  ASSERT_TRUE(driver.Tap("DailyMissionsButton")) << driver.lastError();
  // The result of RunUntil is left aside because the next line makes the same check and reports
  // it.
  RunUntil([clips] { return clips->IsPlaying("LowLevelBaloon@Close"); }, 200);
  EXPECT_TRUE(clips->IsPlaying("LowLevelBaloon@Close"));
  EXPECT_TRUE(PageDriver::IsShown(balloon)) << "the close clip plays on the shown balloon";
  // Lets the close clip run out; the balloon is hidden at its end and not at its start.
  RunSeconds(0.5);
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("DailyMissionsButton/LevelBubble")));
}

TEST_F(MissionsJourneyTest, TheFreeReplacementComesFirstThenOneIsBoughtAndARefusalKeepsTheProduct) {
  SignedInWithMissions(3);
  ASSERT_TRUE(Missions()->status->CanReplace);
  Missions()->SendReplaceMissionRequest(*InSlot("slot_2"));
  // In this traffic slot_2 goes from win_matches to score_goals. The mission changes within its
  // slot, so the order of the list stays as it was.
  ASSERT_TRUE(RunUntil([] { return InSlot("slot_2")->Id == "score_goals"; }));
  // A replacement request without a purchase id is the free one, and using it clears CanReplace.
  EXPECT_FALSE(Replacements().at(0).has_purchase_id());
  EXPECT_FALSE(Missions()->status->CanReplace);
  EXPECT_EQ(Missions()->GetMissionsIdList(), (std::vector<std::string>{"take_shots", "score_goals", "open_bags"}));
  EXPECT_EQ(purchases.load(), 0);

  // The next one buys product 100025 with cash first; the server refuses the replacement.
  refuseReplacements = true;
  Missions()->SendReplaceMissionRequest(*InSlot("slot_3"));
  ASSERT_TRUE(RunUntil([this] { return Replacements().size() == 2 && Missions()->AreInputsEnabled(); }));
  // Bought first and refused afterwards: the count shows that the purchase did go through, and the
  // request names it by number.
  EXPECT_EQ(purchases.load(), 1);
  EXPECT_EQ(Replacements()[1].purchase_id(), 100025u);
  // The refusal leaves the old mission in its slot.
  EXPECT_EQ(InSlot("slot_3")->Id, "open_bags");
}

TEST_F(MissionsJourneyTest, AMissionIsBoughtIntoTheFirstFreeSlotAndARefusedPurchaseSendsNothing) {
  freekick::testing::FeatureTrafficTable table = freekick::testing::DevServerFeatureTraffic();
  // Takes out the second mission and leaves slot_2 free between two filled slots, so the first
  // free slot is not simply the one at the end.
  table.missions.erase(table.missions.begin() + 1);
  StartWith(std::move(table), "A");
  SignedInWithMissions(2);
  refusePurchase = true;
  Missions()->SendGetNewMissionRequest();
  // Waits for both conditions: the peer has counted the purchase, and its refusal has reached the
  // client and freed the buttons.
  ASSERT_TRUE(RunUntil([this] { return purchases.load() == 1 && Missions()->AreInputsEnabled(); }));
  // The request for the mission goes out only after a successful purchase, so a refused one must
  // leave no trace here.
  EXPECT_TRUE(Replacements().empty());
  refusePurchase = false;
  Missions()->SendGetNewMissionRequest();
  ASSERT_TRUE(RunUntil([this] { return Replacements().size() == 1; }));
  // The slot comes from the gap in the list, and the request carries the purchase that paid for
  // it.
  EXPECT_EQ(Replacements()[0].slot_id(), "slot_2");
  EXPECT_EQ(Replacements()[0].type(), protocol::replace_mission_request::NewMission);
  EXPECT_EQ(Replacements()[0].purchase_id(), 100026u);
}

// The shop's refusal ends the wait for the purchase at once, and only the
// answer to the purchase the missions wait for is theirs.
TEST_F(MissionsJourneyTest, ARefusedPurchaseFreesTheMissionButtonsWithItsAnswerAndAnotherPurchasesAnswerIsNotTaken) {
  freekick::testing::FeatureTrafficTable table = freekick::testing::DevServerFeatureTraffic();
  table.missions.erase(table.missions.begin() + 1);
  StartWith(std::move(table), "A");
  SignedInWithMissions(2);
  // Only an answer can end the wait here.
  Missions()->purchaseTimeoutSeconds = 1.0e6f;
  refusePurchase = true;
  Missions()->SendGetNewMissionRequest();
  ASSERT_TRUE(RunUntil([this] { return purchases.load() == 1; }));
  EXPECT_TRUE(RunUntil([] { return Missions()->AreInputsEnabled(); }));
  EXPECT_FALSE(Missions()->waitingForPurchaseResponse);
  EXPECT_TRUE(Replacements().empty());

  refusePurchase = false;
  // The peer takes the purchase and stays silent, so the answers below are the first the manager
  // hears.
  holdPurchases = true;
  Missions()->SendGetNewMissionRequest();
  ASSERT_TRUE(RunUntil([this] { return purchases.load() == 2; }));
  ASSERT_TRUE(Missions()->waitingForPurchaseResponse);
  // A success, but for the other mission product. The manager compares the id and goes on waiting.
  Missions()->OnSoftPurchaseResponse("mission_replace", true);
  RunSeconds(0.2);
  EXPECT_TRUE(Replacements().empty());
  EXPECT_TRUE(Missions()->waitingForPurchaseResponse);
  // The id it is waiting for: the wait ends and the replacement is sent for the free slot.
  Missions()->OnSoftPurchaseResponse("mission_new", true);
  ASSERT_TRUE(RunUntil([this] { return Replacements().size() == 1; }));
  EXPECT_EQ(Replacements()[0].slot_id(), "slot_2");
}

// A claimed mission lets its icons go when no other mission uses them, and a
// mission bought into the empty list brings them back.
TEST_F(MissionsJourneyTest, AClaimedMissionsIconsGoWithItAndABoughtMissionBringsThemBack) {
  // The icon bundle has to lie in the content folder before the client starts, or there would be
  // nothing to load when the missions arrive.
  freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Missions",
                                                freekick::testing::BundlePacker::PackagedCategory("Linux_Missions"));
  freekick::testing::FeatureTrafficTable table = freekick::testing::DevServerFeatureTraffic();
  // A single mission, so claiming it leaves nobody else using the icons.
  table.missions.resize(1);
  StartWith(std::move(table), "A");
  SignedInWithMissions(1);
  ASSERT_TRUE(RunUntil([] { return Missions()->missionsBundle.contains("missions_icons"); }));
  FirstMissionCompleted();
  Missions()->SendClaimMissionPrizeRequest(*InSlot("slot_1"));
  ASSERT_TRUE(RunUntil([] { return Missions()->status->missions.empty() && Missions()->AreInputsEnabled(); }));
  // Waited for separately from the empty list, because the bundle may be let go some frames after
  // the mission has left.
  EXPECT_TRUE(RunUntil([] { return !Missions()->missionsBundle.contains("missions_icons"); }));

  Missions()->SendGetNewMissionRequest();
  ASSERT_TRUE(RunUntil([] { return InSlot("slot_1") != nullptr; }));
  EXPECT_EQ(InSlot("slot_1")->Id, "score_goals");
  // The new mission uses another icon of the same bundle; finding it means the bundle was loaded
  // again.
  EXPECT_TRUE(RunUntil([] { return Missions()->GetMissionIcon("icon_goal") != nullptr; }));
}

TEST_F(MissionsJourneyTest, AGoalReachesAnAchievementLevelThatTheServerConfirmsAndItsCoinsArriveWithTheCollection) {
  SignedInWithMissions(3);
  AchievementsManager& achievements = AchievementsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return achievements.IsInitialized(); }));
  RYAchievements::Achievement* first = achievements.Find(1);
  ASSERT_NE(first, nullptr);
  Shot();
  ASSERT_TRUE(RunUntil([] { return Reached("achievement 1 level 1 confirmed"); }));
  std::vector<int32_t> asked;
  for (const req& r : peer_->Received())
    if (r.type() == req::NewAchievements) asked.push_back(r.achievement_id());
  // The client reports the level's id, 101, and not the achievement's id, 1; a single entry also
  // shows it did not report twice.
  EXPECT_EQ(asked, (std::vector<int32_t>{101}));
  // Reaching a level does not raise GetLevel. It stays 0 until the reward is collected, and until
  // then the level counts as collectable.
  EXPECT_EQ(first->GetLevel(), 0);
  EXPECT_EQ(achievements.GetCollectableAchievementsCount(false), 1);

  const int64_t coinsBefore = PlayerData::Instance()->userData.softCurrency;
  first->ManageCollect();
  // The local mark goes back to 0 when the server's answer to the collection has been handled, so
  // the balance may be read after it.
  ASSERT_TRUE(RunUntil([&] { return first->GetLocalCollectedUI(false) == 0; }));
  EXPECT_EQ(peer_->CountOf(req::AchievementRewardRequest), 1u);
  // The server's reward, not the configuration's 50.
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency,
            coinsBefore + freekick::testing::DevServerFeatureTraffic().achievementRewardCoins)
      << "paid on the confirmation, no page open";
  EXPECT_EQ(achievements.GetCollectableAchievementsCount(false), 0);
}

// The achievements start by re-posting what the player already has, so an
// achievement about stats or balls counts what was reached before it existed.
TEST_F(MissionsJourneyTest, AtTheAchievementsStartTheStatsAndBallsReachedBeforeAreCounted) {
  SignedInWithMissions(3);
  AchievementsManager& achievements = AchievementsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return achievements.IsInitialized(); }));
  const BallsManager* balls = BallsManager::Get();
  ASSERT_TRUE(balls != nullptr && balls->IsInitialized());
  Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
  ASSERT_NE(skills.GetSkillByType(Rerora::SkillTypes::POWER), nullptr);
  // Skills start at level 1, so the upgrades made are Level - 1: a skill at level 3 adds 2.
  int32_t statTotal = 0;
  for (const auto type : {Rerora::SkillTypes::POWER, Rerora::SkillTypes::ACCURACY, Rerora::SkillTypes::CURVE,
                          Rerora::SkillTypes::GLOVES})
    if (const Rerora::Skill* skill = skills.GetSkillByType(type)) statTotal += skill->Level - 1;
  using Category = BallJsonData::BallCategory;
  const int32_t ballUpgrades = balls->GetBallUpgradeCountByCategory(Category::common) +
                               balls->GetBallUpgradeCountByCategory(Category::premium) +
                               balls->GetBallUpgradeCountByCategory(Category::vip);

  // One made-up achievement per event to be re-posted, with the rule that reads its count and the
  // step it should reach.
  struct Row {
    int32_t id;
    const char* event;
    const char* rule;
    int32_t expected;
  };
  // Each rule adds a mark so that a count of 0 still shows the posting came.
  const Row rows[] = {
      {901, "stat_upgrade", "SET(VAR(totalStatUpgradeCount)+1000)", statTotal + 1000},
      {902, "ball_collected", "SET(VAR(collectedBallCount)+1000)", balls->GetCollectedBallsCount() + 1000},
      {903, "ball_upgrade",
       "SET(VAR(commonBallUpgradeCount)+VAR(premiumBallUpgradeCount)+VAR(vipBallUpgradeCount)+1000)",
       ballUpgrades + 1000},
  };
  // These are configuration records, the global Achievement type; Initialize builds the
  // RYAchievements objects that keep the step.
  std::vector<::Achievement> list;
  for (const Row& row : rows) {
    ::Achievement a;
    a.ID = row.id;
    a.ActionType = row.event;
    a.ActionData = row.rule;
    a.LevelIds = {row.id * 10};
    // An objective far above any step reached here, so no level is completed and no request or
    // notice gets in the way.
    a.LevelObjectives = {100000};
    a.AchiRewards = {{10, false}};
    list.push_back(a);
  }
  // Starting the manager again with this list makes it re-post stats and balls, now with the
  // test's achievements listening.
  achievements.Initialize(ParsedConfiguration()->ClientVersionId(), list);
  RunSeconds(0.1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    const RYAchievements::Achievement* a = achievements.Find(row.id);
    ASSERT_NE(a, nullptr);
    // If an event had not been posted, its step would lack the 1000 added by the rule, even where
    // the count itself is 0.
    EXPECT_EQ(a->GetStep(), row.expected);
  }
}

TEST_F(MissionsJourneyTest, InTheMenusAConfirmedStepAndAReachedAchievementShowTheirNoticesOneAtATime) {
  SignedInWithMissions(3);
  ASSERT_TRUE(RunUntil([] { return AchievementsManager::Instance().IsInitialized(); }));
  PageDriver driver(harness());
  // Both banners lie outside the pages, so the page prefix is cleared before each look.
  auto shows = [&driver](const char* banner) {
    driver.ClearPage();
    return PageDriver::IsShown(driver.Find(banner));
  };
  bool missionSeen = false, achievementSeen = false, together = false;
  std::string missionText, achievementTitle;
  Shot();
  // The condition doubles as a recorder: at each step it notes what is visible, keeps each text
  // the first time its banner appears, and ends once both have been seen and both are gone.
  ASSERT_TRUE(RunUntil([&] {
    const bool mission = shows("UIMissionsInGameNotification/Banner");
    const bool achievement = shows("UIAchievementNotice/Content");
    together = together || (mission && achievement);
    if (mission && !missionSeen) missionText = driver.TextOf("UIMissionsInGameNotification/Banner/Description");
    if (achievement && !achievementSeen) achievementTitle = driver.TextOf("UIAchievementNotice/Content/Title");
    missionSeen = missionSeen || mission;
    achievementSeen = achievementSeen || achievement;
    return missionSeen && achievementSeen && !mission && !achievement;
  }));
  // Set if both banners were visible in any one step of the loop, so even a short overlap would be
  // caught.
  EXPECT_FALSE(together) << "one notice at a time";
  EXPECT_TRUE(Reached("mission notice: take_shots 0 -> 1"));
  EXPECT_EQ(missionText, "Take 3 shots");
  EXPECT_EQ(achievementTitle, "First goal");
}

TEST_F(MissionsJourneyTest, TheProfilesAchievementsPageListsTheAchievementsAndItsCollectButtonClaimsAReachedLevel) {
  SignedInWithMissions(3);
  ASSERT_TRUE(RunUntil([] { return AchievementsManager::Instance().IsInitialized(); }));
  Shot();
  ASSERT_TRUE(RunUntil([] { return Reached("achievement 1 level 1 confirmed"); }));
  RunSeconds(3.5);  // the notices go by
  UIRoot::ShowUserProfile();
  RunSeconds(0.3);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("UIUserProfilePanel/Panel/AchievementsButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    auto* menu = dynamic != nullptr ? dynamic->GetElement<UIAchievementsMenu>() : nullptr;
    return menu != nullptr && menu->gameObject()->activeInHierarchy();
  }));
  RunSeconds(0.5);
  driver.ClearPage();
  EXPECT_EQ(driver.TextOf("UIAchievementsMenu/Panel/Title"), "Achievements");
  EXPECT_EQ(driver.TextOf("UIAchievementsMenu/Panel/Total"), UIAchievementsMenu::HeaderText(0, 3));
  const std::string first = "UIAchievementsMenu/Panel/List/Viewport/Content/item_0";
  EXPECT_EQ(driver.TextOf(first + "/Title"), "First goal");
  EXPECT_EQ(driver.TextOf("UIAchievementsMenu/Panel/List/Viewport/Content/item_1/Title"), "Climber");
  EXPECT_EQ(driver.TextOf("UIAchievementsMenu/Panel/List/Viewport/Content/item_1/WithProgress/Status"), "0/5");
  // A row with a level to collect beckons; the others show their next reward.
  const auto stateOf = [&driver](const std::string& row) {
    // A missing row or animator gives a default state that carries neither name, so the checks
    // fail instead of crashing.
    engine::GameObject* go = driver.Find(row);
    auto* animator = go != nullptr ? go->GetComponent<engine::Animator>() : nullptr;
    return animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
  };
  const std::string second = "UIAchievementsMenu/Panel/List/Viewport/Content/item_1";
  EXPECT_TRUE(stateOf(first).IsName("CollectState"));
  EXPECT_TRUE(stateOf(second).IsName("ShowReward"));
  EXPECT_FALSE(PageDriver::IsShown(driver.Find(first + "/Cheat"))) << "the developer's shortcut stays hidden";
  // Nothing done yet on the second row: its status and bar are drawn faint.
  engine::GameObject* row = driver.Find(second);
  ASSERT_NE(row, nullptr);
  // The bar's fill is empty at step 0, so it is looked up, not seen.
  for (const char* part : {"WithProgress/Status", "WithProgress/Bar/barBg", "WithProgress/Bar/bar"}) {
    // Found through the row's transform, which also reaches parts that are not visible.
    engine::Transform* at = row->transform()->Find(part);
    auto* graphic = at != nullptr ? at->GetComponent<engine::ui::Graphic>() : nullptr;
    ASSERT_NE(graphic, nullptr) << part;
    EXPECT_FLOAT_EQ(graphic->color().a, 0.5f) << part;
  }
  // One level icon per level of the achievement, none lit before anything is collected.
  const auto levelIcons = [&driver](const std::string& row) {
    // Returns how many level icons are shown and how many of those are lit. A row without its
    // Levels object gives -1 and -1, which matches no expected pair.
    std::pair<int32_t, int32_t> shownAndLit{0, 0};
    engine::GameObject* levels = driver.Find(row + "/Levels");
    if (levels == nullptr) return std::make_pair(-1, -1);
    const auto* group = levels->GetComponent<UIIconGroup>();
    // Inactive icons are asked for too and then skipped, so spare icons of the group are not
    // counted as levels.
    for (engine::ui::Image* icon : levels->GetComponentsInChildren<engine::ui::Image>(true)) {
      if (!icon->gameObject()->activeSelf()) continue;
      ++shownAndLit.first;
      shownAndLit.second += icon->color() == group->activeColor ? 1 : 0;
    }
    return shownAndLit;
  };
  const std::vector<std::shared_ptr<RYAchievements::Achievement>> listed =
      AchievementsManager::Instance().GetAchievementsListCopy(false);
  ASSERT_GE(listed.size(), 2u);
  // With a single level the count of icons would prove little, so the row has to belong to an
  // achievement with several.
  ASSERT_GT(listed[1]->GetMaxLevel(), 1);
  EXPECT_EQ(levelIcons(second), std::make_pair(listed[1]->GetMaxLevel(), 0));
  UICoinsFeedback* coins = UICoinsFeedback::Get();
  ASSERT_TRUE(coins != nullptr && coins->CoinsPool() != nullptr);
  // Counts the active icons in the coin pool; an icon that is not flying stays in the pool
  // switched off.
  const auto flying = [coins] {
    int32_t n = 0;
    for (const auto& icon : coins->CoinsPool()->items()) n += icon && icon->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(flying(), 0);

  const int64_t coinsBefore = PlayerData::Instance()->userData.softCurrency;
  ASSERT_TRUE(driver.Tap(first + "/NotCompleted/CollectButton")) << driver.lastError();
  // The confirmed coins fly from the reward to the currency bar (the grant applier has paid them).
  EXPECT_TRUE(RunUntil([&] { return flying() > 0; }));
  ASSERT_TRUE(RunUntil([] { return AchievementsManager::Instance().Find(1)->GetLocalCollectedUI(false) == 0; }));
  RunSeconds(0.2);
  EXPECT_EQ(peer_->CountOf(req::AchievementRewardRequest), 1u);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency,
            coinsBefore + freekick::testing::DevServerFeatureTraffic().achievementRewardCoins);
  EXPECT_EQ(driver.TextOf("UIAchievementsMenu/Panel/Total"), UIAchievementsMenu::HeaderText(1, 3));
  // The row lights the new level, then shows its cup with the collect effect for a second.
  engine::GameObject* cup = driver.Find(first + "/Cup");
  ASSERT_NE(cup, nullptr);
  // Counts the active children of the cup. The collect effect is expected to be the only one, so
  // the count goes from 1 back to 0.
  const auto effects = [cup] {
    int32_t shown = 0;
    for (int32_t i = 0; i < cup->transform()->childCount(); ++i)
      shown += cup->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return shown;
  };
  // The row changes in stages: the level lights up first, and the label comes only when the cup
  // shows.
  EXPECT_FALSE(PageDriver::IsShown(driver.Find(first + "/Completed/Label"))) << "not before the cup shows";
  RunSeconds(1.0);
  driver.ClearPage();
  EXPECT_TRUE(PageDriver::IsShown(driver.Find(first + "/Completed/Label")));
  EXPECT_EQ(effects(), 1);
  RunSeconds(1.2);
  EXPECT_EQ(effects(), 0) << "the effect goes after its second";
  // The menu had hidden the lobby's footer; it comes back with the menu's exit.
  const auto lobbyFooterShown = [] {
    // Shown means that the manager holds a footer and that its object is active along with
    // everything above it.
    const FooterManager* footer = FooterManager::Instance();
    return footer != nullptr && footer->Footer && footer->Footer->gameObject()->activeInHierarchy();
  };
  EXPECT_FALSE(lobbyFooterShown());
  ASSERT_TRUE(driver.Tap("UIAchievementsMenu/Panel/BackButton")) << driver.lastError();
  // At once, on the main page under the menu, as the main page's bar.
  EXPECT_TRUE(lobbyFooterShown());
  // The profile and the menu are elements over the page, so MainPage is still the active page and
  // setupFooterForActivePage picks main.
  EXPECT_EQ(FooterManager::Instance()->Footer->state, FooterBar::FooterStatus::main);
  ASSERT_TRUE(RunUntil([] {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    auto* menu = dynamic != nullptr ? dynamic->GetElement<UIAchievementsMenu>() : nullptr;
    return menu == nullptr || !menu->IsShown();
  }));
  EXPECT_TRUE(RunUntil(lobbyFooterShown));
  // The profile has its buttons back: its back button closes it.
  RunSeconds(1.0);  // the menu's exit
  ASSERT_TRUE(driver.Tap("UIUserProfilePanel/BackButton")) << driver.lastError();
  EXPECT_TRUE(RunUntil([] {
    const UIRoot* root = UIRoot::Instance();
    return root == nullptr || !root->UserProfilePanel || !root->UserProfilePanel->gameObject()->activeInHierarchy();
  }));
}

// A closed page keeps its object (only its canvas goes off): a new session
// must drop its kept list without closing it a second time, which would step
// the application's state back and hold the dynamic manager's exit.
TEST_F(MissionsJourneyTest, ANewSessionLeavesAClosedAchievementsPageClosedAndRefillsItAtTheNextOpening) {
  SignedInWithMissions(3);
  ASSERT_TRUE(RunUntil([] { return AchievementsManager::Instance().IsInitialized(); }));
  UIRoot::ShowUserProfile();
  RunSeconds(0.3);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("UIUserProfilePanel/Panel/AchievementsButton")) << driver.lastError();
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_NE(dynamic, nullptr);
  UIAchievementsMenu* menu = dynamic->GetElement<UIAchievementsMenu>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(RunUntil([menu] { return menu->IsShown(); }));
  RunSeconds(0.5);
  driver.ClearPage();
  ASSERT_TRUE(driver.Tap("UIAchievementsMenu/Panel/BackButton")) << driver.lastError();
  // Waits for the exit to end as well as for the page to hide, so the count below cannot pick up
  // this first, rightful closing.
  ASSERT_TRUE(RunUntil([menu] { return !menu->IsShown() && !menu->exiting; }));
  RunSeconds(1.0);
  ASSERT_TRUE(menu->gameObject()->activeInHierarchy()) << "the fixture needs the kept object";

  int32_t exitsEnded = 0;
  // The token lets the listener be removed before the counter it refers to goes out of scope.
  const engine::EventToken token = menu->OnElementExitEnded.Subscribe([&exitsEnded](bool, UIDynamic::UIElement*) { ++exitsEnded; });
  // The list of sessions only has to grow, so the wait below does not depend on how many there
  // were.
  const size_t sessions = CreateSessions().size();
  // The new session runs step 71, which invalidates the menu while its kept object is closed.
  ServerConnection::Instance()->ForceReconnection();
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessions && SessionOpen(); }, 3000));
  RunSeconds(1.0);
  menu->OnElementExitEnded.Unsubscribe(token);
  // A second closing would raise the exit event again, even though nothing on the screen would
  // change.
  EXPECT_EQ(exitsEnded, 0) << "the closed page was closed again";
  EXPECT_FALSE(menu->exiting);
  EXPECT_FALSE(dynamic->isExiting());

  // The next opening takes the new session's list and shows it.
  UIRoot::ShowUserProfile();
  RunSeconds(0.3);
  driver.ClearPage();
  ASSERT_TRUE(driver.Tap("UIUserProfilePanel/Panel/AchievementsButton")) << driver.lastError();
  // The same menu object is shown again, so it has to fill itself from the session that came in
  // while it was closed.
  ASSERT_TRUE(RunUntil([menu] { return menu->IsShown(); }));
  RunSeconds(0.5);
  driver.ClearPage();
  EXPECT_EQ(driver.TextOf("UIAchievementsMenu/Panel/List/Viewport/Content/item_0/Title"), "First goal");
}

// Started again (as after the games platform's sign-in) the manager holds new
// achievements: the page's kept list must follow, or its rows would wait for
// answers that reach the new ones.
TEST_F(MissionsJourneyTest, AfterTheAchievementsStartAgainThePageCollectsOnTheNewOnes) {
  SignedInWithMissions(3);
  ASSERT_TRUE(RunUntil([] { return AchievementsManager::Instance().IsInitialized(); }));
  Shot();
  ASSERT_TRUE(RunUntil([] { return Reached("achievement 1 level 1 confirmed"); }));
  RunSeconds(3.5);  // the notices go by
  UIRoot::ShowUserProfile();
  RunSeconds(0.3);
  PageDriver driver(harness());
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_NE(dynamic, nullptr);
  // Opens the achievements from the profile, which is still up, and clears the page before the tap
  // so that the path starts at the profile panel.
  const auto openFromTheProfile = [&] {
    driver.ClearPage();
    ASSERT_TRUE(driver.Tap("UIUserProfilePanel/Panel/AchievementsButton")) << driver.lastError();
    ASSERT_TRUE(RunUntil([dynamic] {
      const auto* menu = dynamic->GetElement<UIAchievementsMenu>();
      return menu != nullptr && menu->IsShown();
    }));
    RunSeconds(0.5);
    driver.ClearPage();
  };
  // The first opening makes the page build its list; only then is there something old to hold on
  // to when the manager starts again.
  openFromTheProfile();
  ASSERT_TRUE(driver.Tap("UIAchievementsMenu/Panel/BackButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([dynamic] { return !dynamic->GetElement<UIAchievementsMenu>()->IsShown(); }));
  RunSeconds(1.0);

  AchievementsManager& achievements = AchievementsManager::Instance();
  // Kept only to be compared. After the restart this achievement belongs to the past and must not
  // be read through.
  const RYAchievements::Achievement* before = achievements.Find(1);
  // The same version and the same records, so the objects are the only thing that changes.
  achievements.Initialize(achievements.clientVersion(), achievements.achievements());
  ASSERT_NE(achievements.Find(1), before) << "the fixture needs new achievement objects";

  openFromTheProfile();
  const std::string first = "UIAchievementsMenu/Panel/List/Viewport/Content/item_0";
  ASSERT_TRUE(driver.Tap(first + "/NotCompleted/CollectButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return AchievementsManager::Instance().Find(1)->GetLocalCollectedUI(false) == 0; }));
  // Long enough for the row to light its level and show the cup, after which the completed label
  // is up.
  RunSeconds(1.5);
  driver.ClearPage();
  EXPECT_TRUE(PageDriver::IsShown(driver.Find(first + "/Completed/Label"))) << "the row heard its answer";
  EXPECT_EQ(driver.TextOf("UIAchievementsMenu/Panel/Total"), UIAchievementsMenu::HeaderText(1, 3));
}

// Another player's achievements: that player's collected levels, nothing to
// collect, and the player's own page again at the next opening.
TEST_F(MissionsJourneyTest, AnotherPlayersAchievementsShowTheirLevelsAndOfferNothingToCollect) {
  SignedInWithMissions(3);
  ASSERT_TRUE(RunUntil([] { return AchievementsManager::Instance().IsInitialized(); }));
  // The player's own level 1 is reached on purpose: without it, a hidden collect button on the
  // other player's page would prove nothing.
  Shot();
  ASSERT_TRUE(RunUntil([] { return Reached("achievement 1 level 1 confirmed"); }));
  RunSeconds(3.5);
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_NE(dynamic, nullptr);
  // Shows the menu and then tells it whose achievements to list. A null record stands for the
  // player's own.
  const auto open = [&](std::shared_ptr<const protocol::user_data> record) {
    UIAchievementsMenu* menu = dynamic->Show<UIAchievementsMenu>();
    if (menu != nullptr) menu->Configure(true, std::move(record));
    RunSeconds(0.5);
    return menu;
  };
  auto other = std::make_shared<protocol::user_data>();
  // The level id 101 is the first level of achievement 1, so the other player has collected
  // exactly that one.
  other->add_achievements_data(101);
  UIAchievementsMenu* menu = open(other);
  ASSERT_NE(menu, nullptr);
  PageDriver driver(harness());
  const std::string first = "UIAchievementsMenu/Panel/List/Viewport/Content/item_0";
  EXPECT_EQ(driver.TextOf("UIAchievementsMenu/Panel/Total"), UIAchievementsMenu::HeaderText(1, 3));
  EXPECT_TRUE(PageDriver::IsShown(driver.Find(first + "/Completed/Label"))) << "the other player collected it";
  EXPECT_FALSE(PageDriver::IsShown(driver.Find(first + "/NotCompleted/CollectButton")))
      << "the player's own reached level is not collectable here";
  ASSERT_TRUE(driver.Tap("UIAchievementsMenu/Panel/BackButton")) << driver.lastError();
  // Checked without running a frame in between, so the button has to go with the tap and not with
  // the end of the animation.
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("UIAchievementsMenu/Panel/BackButton"))) << "no second tap while it goes";
  ASSERT_TRUE(RunUntil([&] { return !menu->IsShown(); }));
  RunSeconds(1.0);
  // Opening and closing another player's page must not claim anything for this one.
  EXPECT_EQ(peer_->CountOf(req::AchievementRewardRequest), 0u);

  menu = open(nullptr);
  ASSERT_NE(menu, nullptr);
  driver.ClearPage();
  // Back to 0 collected, although the other player's page had just shown 1 in the same menu
  // object.
  EXPECT_EQ(driver.TextOf("UIAchievementsMenu/Panel/Total"), UIAchievementsMenu::HeaderText(0, 3));
  EXPECT_TRUE(PageDriver::IsShown(driver.Find(first + "/NotCompleted/CollectButton")));
}

TEST_F(MissionsJourneyTest, TheCellsReplaceButtonAsksYesOrNoForTheFreeReplacementThenShowsThePriceOfAPaidOne) {
  SignedInWithMissions(3);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("MainPage")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("DailyMissionsButton")) << driver.lastError();
  RunSeconds(0.8);
  driver.ClearPage();
  // The replacement offers are steps of their own.
  struct Steps : StateManagement::AppStateManager::IStateListener {
    std::vector<std::string> seen;
    // Unsubscribes when the test ends, also on a failed ASSERT, so the state manager is not left
    // with a pointer to an object on the stack.
    ~Steps() override { StateManagement::AppStateManager::GetOrCreate()->Unsubscribe(this); }
    void OnMajorStateChanged(StateManagement::State, StateManagement::State) override {}
    void OnMinorStateChanged(const StateManagement::MinorState&, const StateManagement::MinorState& now) override {
      // The minor state is optional and other steps pass through here as well; only those with
      // Replace in their name are kept.
      if (now && now->find("Replace") != std::string::npos) seen.push_back(*now);
    }
  } steps;
  StateManagement::AppStateManager::GetOrCreate()->Subscribe(&steps);
  // take_shots may be replaced; win_matches may not.
  const std::string cell = "UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active";
  EXPECT_EQ(driver.TextOf(cell + "/Title"), "Take 3 shots");
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("UIDailyMissionPopup/Panel/List/Viewport/Content/item_1/Active/RerollButton")));
  ASSERT_TRUE(driver.Tap(cell + "/RerollButton")) << driver.lastError();
  RunSeconds(0.8);
  driver.ClearPage();
  EXPECT_EQ(driver.TextOf("UIYesOrNoPanel/BG/Title"), "Replace mission");
  // The step is recorded when the question opens, before any answer is given.
  EXPECT_EQ(steps.seen, std::vector<std::string>{"FreeReplace"});
  ASSERT_TRUE(driver.Tap("UIYesOrNoPanel/BG/BtNo")) << driver.lastError();
  RunSeconds(0.8);
  EXPECT_TRUE(Replacements().empty()) << "no says no";

  // Tapped again after the no, which must have used up nothing: the question comes back as the
  // free one.
  ASSERT_TRUE(driver.Tap(cell + "/RerollButton")) << driver.lastError();
  RunSeconds(0.8);
  ASSERT_TRUE(driver.Tap("UIYesOrNoPanel/BG/BtYes")) << driver.lastError();
  // Answered, the new mission waits for the old one's cell to collapse.
  ASSERT_TRUE(RunUntil([] { return UIDailyMissionPopup::Showing()->isShowingRemoveAnimationFeedback; }));
  // The manager still lists the old mission while the cell collapses, and the buttons stay locked
  // until the new one is in.
  EXPECT_EQ(InSlot("slot_1")->Id, "take_shots");
  EXPECT_FALSE(Missions()->AreInputsEnabled());
  ASSERT_TRUE(RunUntil([this] { return Replacements().size() == 1 && Missions()->AreInputsEnabled(); }));
  // No purchase id and no purchase: this was the free replacement.
  EXPECT_FALSE(Replacements()[0].has_purchase_id());
  EXPECT_EQ(purchases.load(), 0);
  ASSERT_TRUE(RunUntil([] { return InSlot("slot_1")->Id == "score_goals"; }));

  RunSeconds(0.5);
  driver.ClearPage();
  ASSERT_TRUE(driver.Tap(cell + "/RerollButton")) << driver.lastError();
  RunSeconds(0.8);
  driver.ClearPage();
  // The spaces belong to the label's text, so the comparison has to include them.
  EXPECT_EQ(driver.TextOf("UIFeedbackMessageDoubleLine/BG/ContinueButton/Label"), "5   ");
  EXPECT_EQ(steps.seen, (std::vector<std::string>{"FreeReplace", "PaidReplace"}));
  ASSERT_TRUE(driver.Tap("UIFeedbackMessageDoubleLine/BG/ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([this] { return Replacements().size() == 2 && Missions()->AreInputsEnabled(); }, 1200));
  // Continuing buys once, and the replacement then names the product it was bought with.
  EXPECT_EQ(purchases.load(), 1);
  EXPECT_EQ(Replacements()[1].purchase_id(), 100025u);
}

TEST_F(MissionsJourneyTest, AnEquipThatWentThroughPostsTheItemEquipEventOnceTheMainPageShows) {
  SignedInWithMissions(3);
  struct Counter : RYGameEvents::GameEventItem {
    int32_t heard = 0;
  };
  auto counter = std::make_shared<Counter>();
  // The callback captures the raw pointer. A shared one would make the counter own itself through
  // its own delegate, and it would never be freed.
  counter->AddEventFunctionToDelegate(RYGameEvents::GameEventFunctionToDelegateBuilder::CreateWithSingleDelegate(
      typeid(RYGameEvents::item_equip),
      [counter = counter.get()](RYGameEvents::GameEventItem*, const RYGameEvents::GameEventTriggerData*,
                                const std::string&) { ++counter->heard; },
      ""));
  // The counter's own address serves as the requestor, the key by which it is taken off the bus at
  // the end.
  RYGameEvents::GameEventsSystem::AddGameEventItem(counter, counter.get());
  ASSERT_TRUE(rerora::PlayerCustomizationDataManager::Hooks::itemEquipped);
  // Calls the hook as the customization would: an item, not a ball, trail or emote, with id 12 and
  // rarity 2.
  rerora::PlayerCustomizationDataManager::Hooks::itemEquipped(false, true, false, false, 12, 2);
  EXPECT_EQ(counter->heard, 1);
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(counter.get());
}

// Hears every posting of one game event on the bus, with its data.
struct HeardEvents : RYGameEvents::GameEventItem {
  std::vector<RYGameEvents::GameEventTriggerData> heard;
  // Gives the value as text so that numbers and flags compare alike. A key that was not posted
  // reads "(absent)", and at() throws when the event itself is missing.
  std::string Value(size_t at, const std::string& key) const {
    const auto value = heard.at(at).GetData(key);
    return value ? RYGameEvents::GameEventValueText(*value) : "(absent)";
  }
};

// Puts a listener for one event type on the bus. Each caller removes it again with the listener's
// address as requestor; until then the bus goes on calling it.
std::shared_ptr<HeardEvents> Listen(std::type_index type) {
  auto listener = std::make_shared<HeardEvents>();
  listener->AddEventFunctionToDelegate(RYGameEvents::GameEventFunctionToDelegateBuilder::CreateWithSingleDelegate(
      type,
      [listener = listener.get()](RYGameEvents::GameEventItem*, const RYGameEvents::GameEventTriggerData* data,
                                  const std::string&) { listener->heard.push_back(*data); },
      ""));
  RYGameEvents::GameEventsSystem::AddGameEventItem(listener, listener.get());
  return listener;
}

TEST_F(MissionsJourneyTest, AMatchPostsMatchStartAsItBeginsAndMatchEndWithItsOutcomeWhenItsResultsArrive) {
  SignedInWithMissions(3);
  const auto starts = Listen(typeid(RYGameEvents::match_start));
  const auto ends = Listen(typeid(RYGameEvents::match_end));
  GameManager* game = GameManager::Instance();
  const auto& tiers = ConfigurationManager::Instance()->tiersData;
  ASSERT_FALSE(tiers.empty());
  const std::shared_ptr<Rerora::TierData> tier = tiers.begin()->second;
  game->CurrentTierId = tier->id;
  game->SetCurrentGameplay(GameManager::GameplayTypes::TargetRace);

  // Runs the service the match calls when it begins, so the event can be checked without playing.
  Rerora::GameplayManager::Services().TriggerMatchStart();
  ASSERT_EQ(starts->heard.size(), 1u);
  EXPECT_EQ(starts->Value(0, "tierNum"), std::to_string(tier->id));
  // The gameplay is posted as a number; for TargetRace the expected text is 1.
  EXPECT_EQ(starts->Value(0, "tierMode"), "1");
  EXPECT_EQ(starts->Value(0, "isInCareer"), "False");
  EXPECT_EQ(starts->Value(0, "isFriendChallange"), "False");

  // Won, then lost: "win" reads 0 for a win, and only a win carries the tier's prize.
  ServerConnection* connection = ServerConnection::Instance();
  connection->CurrentEndGameStatus.SetMatchWon(5, 2);
  // Announces the results as the connection does. The opponent's record captures the status set
  // one line above, and the bound handler then posts match_end from it.
  connection->GameResults();
  connection->CurrentEndGameStatus.SetMatchLost(1, 3);
  connection->GameResults();
  // One event per result, so index 0 is the win and index 1 the loss in the checks below.
  ASSERT_EQ(ends->heard.size(), 2u);
  EXPECT_EQ(ends->Value(0, "win"), "0");
  EXPECT_EQ(ends->Value(0, "score"), "5");
  EXPECT_EQ(ends->Value(0, "oppScore"), "2");
  EXPECT_EQ(ends->Value(0, "tierNum"), std::to_string(tier->id));
  EXPECT_EQ(ends->Value(0, "winnings"), std::to_string(tier->GetTierPrizeWithTaxes()));
  EXPECT_EQ(ends->Value(1, "win"), "1");
  EXPECT_EQ(ends->Value(1, "winnings"), "0");

  // A mini-game's end reads the same record, which the match controller then posts.
  const std::optional<MatchOutcome> miniGame = Rerora::GameplayManager::Services().OpponentMatchEnded();
  ASSERT_TRUE(miniGame);
  EXPECT_FALSE(miniGame->playerWon);
  // Still the 1 to 3 loss set above: asking for the outcome reads the last one recorded.
  EXPECT_EQ(miniGame->opponentScore, 3);
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(starts.get());
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(ends.get());
}

// The outcome the missions hear is the match's own: the ball and trail in play,
// the stage's stars and prize in the career, no prize in a special event.
TEST_F(MissionsJourneyTest, MatchEndCarriesTheBallTrailStarsAndPrizeOfTheMatchPlayed) {
  SignedInWithMissions(3);
  const auto ends = Listen(typeid(RYGameEvents::match_end));
  GameManager* game = GameManager::Instance();
  const auto& tiers = ConfigurationManager::Instance()->tiersData;
  ASSERT_FALSE(tiers.empty());
  game->CurrentTierId = tiers.begin()->second->id;
  game->SetCurrentGameplay(GameManager::GameplayTypes::Penaltykick);
  BallsManager* balls = BallsManager::Get();
  ASSERT_TRUE(balls != nullptr && !balls->balls().empty());
  // The last ball of the catalogue, so the one in play is not a default.
  const int32_t ballId = balls->balls().rbegin()->first;
  // Together with taking the last entry, this makes sure that a ball id left at zero could not
  // pass for the right one.
  ASSERT_NE(ballId, 0);
  balls->onEquipBall(ballId);
  // The event is checked against this ball, so the test stops here if the equip did not take.
  ASSERT_TRUE(balls->CurrentBall() != nullptr && balls->CurrentBall()->ID == ballId);
  BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  ASSERT_NE(cosmetics, nullptr);
  const int32_t trail = cosmetics->GetEquippedCustomizationItem(BallsCustomizationDataManager::BallCustomizationItemType::Trail);

  auto stage = std::make_shared<CareerStageData>(1, 1, 0, 0, engine::Vector3{}, engine::Vector3{1, 1, 1}, "Stage_02",
                                                 std::nullopt, Rerora::CareerStageTypes::single, 100, 300,
                                                 Rerora::CareerPrizeTypes::none, "", 0, 0, 0.0f, 1.0f, false);
  // These stars come back as the medals of the first event.
  stage->starsWon = 2;
  game->CurrentCareerStageData = stage;
  GameManager::isInCareerMode = true;
  ServerConnection* connection = ServerConnection::Instance();
  connection->CurrentEndGameStatus.SetMatchWon(4, 1);
  connection->GameResults();
  // Career mode and its stage are both cleared before the second match, otherwise its event could
  // carry the stage's stars and prize.
  GameManager::isInCareerMode = false;
  game->CurrentCareerStageData.reset();
  // The second match is won as well, so its winnings of 0 come from the special event and not from
  // a defeat.
  GameManager::isInSpecialEventMode = true;
  connection->CurrentEndGameStatus.SetMatchWon(3, 2);
  connection->GameResults();
  GameManager::isInSpecialEventMode = false;

  ASSERT_EQ(ends->heard.size(), 2u);
  // at picks the event: 0 is the career match, 1 the special event.
  struct Case {
    size_t at;
    const char* key;
    std::string expected;
  };
  const Case cases[] = {
      {0, "isInCareer", "True"},
      {0, "medals", "2"},
      {0, "winnings", std::to_string(stage->winPrize())},
      {0, "playerBall", std::to_string(ballId)},
      {0, "playerTrail", std::to_string(trail)},
      {1, "isInCareer", "False"},
      {1, "medals", "0"},
      {1, "winnings", "0"},
      {1, "playerBall", std::to_string(ballId)},
  };
  for (const Case& c : cases) EXPECT_EQ(ends->Value(c.at, c.key), c.expected) << "event " << c.at << " " << c.key;
  // -1 is the rarity that would be posted for a ball the catalogue does not hold.
  EXPECT_NE(ends->Value(0, "playerBallRarity"), "-1") << "the ball in play is in the catalogue";
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(ends.get());
}

TEST_F(MissionsJourneyTest, AClaimCountsItsPrizeDownAndTheMissionLeavesTheListOnlyOnceTheFeedbackHasPlayed) {
  SignedInWithMissions(3);
  for (uint32_t n = 1; n <= 3; ++n) {
    Shot();
    ASSERT_TRUE(RunUntil([n] { return ProgressOf("slot_1") == n; }));
  }
  PageDriver driver(harness());
  OpenPopup(driver);
  // The big prize fills from the status: 20 of 50.
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("UIDailyMissionPopup/Panel/BigPrize/Progress")));
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("UIDailyMissionPopup/Panel/BigPrize/Completed")));
  EXPECT_EQ(driver.TextOf("UIDailyMissionPopup/Panel/BigPrize/Progress/Text"), "20/50");
  EXPECT_EQ(driver.TextOf("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/Prize"), "150");

  ASSERT_TRUE(driver.Tap("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/ClaimButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIDailyMissionPopup::Showing()->isShowingClaimPrizeFeedback; }));
  // The coins count down on the cell while the mission is still listed.
  RunSeconds(0.4);
  const std::string counting = driver.TextOf("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/Prize");
  // Less than the full 150 shows that the countdown has begun, and at least 1 that it has not
  // finished, so the cell was caught midway.
  EXPECT_LT(std::stoi(counting), 150);
  EXPECT_GE(std::stoi(counting), 1);
  // The answer has arrived, but the mission keeps its slot until the feedback is over.
  EXPECT_NE(InSlot("slot_1"), nullptr);
  EXPECT_FALSE(Missions()->AreInputsEnabled()) << "no second operation while the claim plays";
  ASSERT_TRUE(RunUntil([] { return InSlot("slot_1") == nullptr; }));
  EXPECT_TRUE(Reached("mission claimed: +150 coins"));
  // The points moved the big prize to 20 + the mission's points.
  ASSERT_TRUE(RunUntil([] { return !UIDailyMissionPopup::Showing()->isShowingRemoveAnimation; }));
  // Time for the bar to reach the new points before its text is compared with the status.
  RunSeconds(1.5);
  const uint32_t progress = Missions()->status->bigPrizeStatus->progress;
  EXPECT_GT(progress, 20u);
  EXPECT_EQ(driver.TextOf("UIDailyMissionPopup/Panel/BigPrize/Progress/Text"), std::to_string(progress) + "/50");
  EXPECT_TRUE(Missions()->AreInputsEnabled());
}

TEST_F(MissionsJourneyTest, AClaimedProductShowsThePrizePopupAndTheMissionLeavesOnceItIsCollected) {
  // With a product as the last prize, the claim opens the prize popup instead of just counting
  // down coins.
  productPrize = true;
  SignedInWithMissions(3);
  for (uint32_t n = 1; n <= 3; ++n) {
    Shot();
    ASSERT_TRUE(RunUntil([n] { return ProgressOf("slot_1") == n; }));
  }
  PageDriver driver(harness());
  OpenPopup(driver);
  ASSERT_TRUE(driver.Tap("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/ClaimButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil(PrizePopupShown));
  // Longer than a coin claim plays, so a mission still in its slot shows that it waits for the
  // popup and not for a timer.
  RunSeconds(2.0);
  EXPECT_NE(InSlot("slot_1"), nullptr) << "the claim waits for the prize popup";
  const auto* missionsPopup = UIDynamic::UIDynamicManager::Instance()->GetElement<UIDailyMissionPopup>();
  ASSERT_NE(missionsPopup, nullptr);
  EXPECT_TRUE(missionsPopup->isShowingClaimPrizeFeedback);
  driver.ClearPage();
  // Collecting is what ends the claim's feedback and lets the mission go.
  ASSERT_TRUE(driver.Tap("UIGenericPrizePopup/Panel/CollectButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return InSlot("slot_1") == nullptr; }));
  EXPECT_TRUE(Reached("mission claimed: +150 coins"));
}

TEST_F(MissionsJourneyTest, ACountdownEndingWhileAClaimPlaysOutAsksForNoMissionUntilTheClaimIsDone) {
  freekick::testing::FeatureTrafficTable table = freekick::testing::DevServerFeatureTraffic();
  table.missions.pop_back();
  // Short enough to run out while the prize popup is open, long enough to complete the mission and
  // open the popup first.
  table.secsToNextMissions = 20;
  StartWith(std::move(table), "A");
  productPrize = true;
  SignedInWithMissions(2);
  FirstMissionCompleted();
  PageDriver driver(harness());
  OpenPopup(driver);
  ASSERT_TRUE(driver.Tap("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/ClaimButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil(PrizePopupShown));
  // The prize popup holds the claim open past the sign-in's countdown.
  const size_t asked = peer_->CountOf(req::GetMissionsRequest);
  // The countdown of 20 seconds and the two after it would be over by 22, so a request not held
  // back by the claim would have gone out by now.
  RunSeconds(25.0);
  EXPECT_EQ(peer_->CountOf(req::GetMissionsRequest), asked);
  driver.ClearPage();
  ASSERT_TRUE(driver.Tap("UIGenericPrizePopup/Panel/CollectButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return InSlot("slot_1") == nullptr; }));
  // The claim's own countdown, then the two seconds.
  EXPECT_TRUE(RunUntil([&] { return peer_->CountOf(req::GetMissionsRequest) > asked; }, 300, 0.1));
}

TEST_F(MissionsJourneyTest, AStatusAnswerWithoutItsMissionsEmptiesTheListAndNoLongerCounts) {
  SignedInWithMissions(3);
  // Only the type is set. The answer has no missions part, so the binding hands null to the
  // manager.
  req bare;
  bare.set_type(req::GetMissionsResponse);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), bare));
  // Either form is accepted: no status at all, or one with an empty list.
  ASSERT_TRUE(RunUntil([] { return !Missions()->status || Missions()->status->missions.empty(); }));
  EXPECT_EQ(InSlot("slot_1"), nullptr);
  Shot();
  // A shot that still counted would have sent its request within this time.
  RunSeconds(0.5);
  EXPECT_TRUE(Scores().empty()) << "a dropped mission counts no more";
}

// The claim button's look in the first cell: true for the enabled set, false
// for the disabled one, none when the cell's look matches neither.
std::optional<bool> ClaimLookEnabled(PageDriver& driver) {
  const std::string button = "UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/ClaimButton";
  engine::GameObject* row = driver.Find("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0");
  engine::GameObject* face = driver.Find(button + "/Face");
  engine::GameObject* stroke = driver.Find(button);
  engine::GameObject* label = driver.Find(button + "/Label");
  if (row == nullptr || face == nullptr || stroke == nullptr || label == nullptr) return std::nullopt;
  const auto* cell = row->GetComponent<ReroraMissionItem>();
  const auto* faceGradient = face->GetComponent<UILightEffectShader>();
  const auto* strokeGradient = stroke->GetComponent<Gradient>();
  const auto* text = label->GetComponent<engine::ui::Text>();
  const auto* outline = label->GetComponent<engine::ui::Outline>();
  if (!cell || !faceGradient || !strokeGradient || !text || !outline) return std::nullopt;
  // Compares all six colours against one set and then the other. A cell with some colours of each
  // set matches neither and gives no value, so a half-changed button fails both expectations.
  for (bool enabled : {true, false}) {
    const bool matches =
        faceGradient->startColor == (enabled ? cell->claimTopEnabled : cell->claimTopDisabled) &&
        faceGradient->endColor == (enabled ? cell->claimBottomEnabled : cell->claimBottomDisabled) &&
        strokeGradient->StartColor == engine::Color32(enabled ? cell->claimTopEnabledStroke : cell->claimTopDisabledStroke) &&
        strokeGradient->EndColor ==
            engine::Color32(enabled ? cell->claimBottomEnabledStroke : cell->claimBottomDisabledStroke) &&
        text->color() == (enabled ? cell->claimEnabledText : cell->claimDisbledText) &&
        outline->effectColor == (enabled ? cell->claimEnabledTextStroke : cell->claimDisabledTextStroke);
    if (matches) return enabled;
  }
  return std::nullopt;
}

TEST_F(MissionsJourneyTest, WhileTheBigPrizeWaitsAClaimIsRefusedWithAMessageAndTheCollectButtonClaimsTheBigChest) {
  freekick::testing::FeatureTrafficTable table = freekick::testing::DevServerFeatureTraffic();
  // The big prize starts full, so it waits to be collected from the moment the missions arrive.
  table.bigChest.progress = table.bigChest.goal;
  StartWith(std::move(table), "A");
  SignedInWithMissions(3);
  for (uint32_t n = 1; n <= 3; ++n) {
    Shot();
    ASSERT_TRUE(RunUntil([n] { return ProgressOf("slot_1") == n; }));
  }
  PageDriver driver(harness());
  OpenPopup(driver);
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("UIDailyMissionPopup/Panel/BigPrize/Progress")));
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("UIDailyMissionPopup/Panel/BigPrize/Completed")));
  EXPECT_EQ(driver.TextOf("UIDailyMissionPopup/Panel/BigPrize/Completed/CollectButton/Label"),
            LocalizationManager::Localized("timed_bag_open"));
  // The mission is completed, so its button is there; only the waiting big prize makes it look
  // disabled.
  EXPECT_EQ(ClaimLookEnabled(driver), std::optional<bool>(false)) << "the big prize is collected first";

  ASSERT_TRUE(driver.Tap("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/ClaimButton")) << driver.lastError();
  RunSeconds(0.5);
  driver.ClearPage();
  EXPECT_EQ(driver.TextOf("UIFeedbackMessageDoubleLine/BG/Title"),
            LocalizationManager::Localized("missions_claim_rewards_popup_title"));
  // The claim is stopped on the client: the message shows and the server hears nothing.
  EXPECT_EQ(peer_->CountOf(req::ClaimMissionRequest), 0u);
  EXPECT_NE(InSlot("slot_1"), nullptr);
  ASSERT_TRUE(driver.Tap("UIFeedbackMessageDoubleLine/BG/ContinueButton")) << driver.lastError();
  RunSeconds(0.5);

  // The flag is static, so it is cleared here to make sure that the true read later was set by
  // this claim.
  UIOpenBagPage::FromMissionPopup = false;
  driver.ClearPage();
  ASSERT_TRUE(driver.Tap("UIDailyMissionPopup/Panel/BigPrize/Completed/CollectButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::ClaimMissionRequest) == 1; }));
  req claim;
  // Keeps the last claim received, and the wait above has made sure there is just one.
  for (const req& r : peer_->Received())
    if (r.type() == req::ClaimMissionRequest) claim = r;
  EXPECT_EQ(claim.claim_mission_request_data().slot_id(), "big_chest");
  // Confirmed: the popup goes to the bag page and a new status brings the next big prize.
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }));
  EXPECT_TRUE(UIOpenBagPage::FromMissionPopup);
  // One request from signing in and one after the big prize. The second answer has to be in before
  // the buttons are free.
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::GetMissionsRequest) == 2 && Missions()->AreInputsEnabled(); }));
}

// The big chest's bag opens on the bag page with the cards its claim paid:
// one bag, already opened, so the page asks the server for nothing more.
TEST_F(MissionsJourneyTest, TheBigChestsBagOpensOnTheBagPageWithTheCardsItsClaimPaid) {
  freekick::testing::FeatureTrafficTable table = freekick::testing::DevServerFeatureTraffic();
  table.bigChest.progress = table.bigChest.goal;
  StartWith(std::move(table), "A");
  // Makes the responder add the bag and its two cards to the answer for the big_chest slot.
  bigChestBag = true;
  SignedInWithMissions(3);
  PageDriver driver(harness());
  OpenPopup(driver);
  UIOpenBagPage::FromMissionPopup = false;
  // Cleared along with the flag, since a reward left in this static would look like the one being
  // tested.
  UIOpenBagPage::PreOpenedBagReward.reset();
  ASSERT_TRUE(driver.Tap("UIDailyMissionPopup/Panel/BigPrize/Completed/CollectButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }));
  EXPECT_TRUE(UIOpenBagPage::FromMissionPopup);
  const std::optional<TimedBagReward>& bag = UIOpenBagPage::PreOpenedBagReward;
  ASSERT_TRUE(bag.has_value() && bag->IsTimed);
  ASSERT_EQ(bag->products.size(), 2u);
  EXPECT_EQ(std::make_pair(bag->products[0].id, bag->products[0].quantity), std::make_pair(8000, 150));
  EXPECT_EQ(std::make_pair(bag->products[1].id, bag->products[1].quantity), std::make_pair(8001, 3));
  // Empty setup data means the page was given the opened bag itself and not a set of bags to open.
  EXPECT_FALSE(UIOpenBagPage::openBagSetupData.has_value()) << "one bag, not a set";
}

// A claim's coins fly from the mission's cell to the currency bar.
TEST_F(MissionsJourneyTest, AClaimsCoinsFlyFromTheMissionsCell) {
  SignedInWithMissions(3);
  // The helper's ASSERTs end only the helper; this wrapper stops the test as well when the mission
  // was not completed.
  ASSERT_NO_FATAL_FAILURE(FirstMissionCompleted());
  PageDriver driver(harness());
  OpenPopup(driver);
  UICoinsFeedback* coins = UICoinsFeedback::Get();
  ASSERT_NE(coins, nullptr);
  ASSERT_NE(coins->CoinsPool(), nullptr);
  const auto flying = [coins] {
    int32_t n = 0;
    for (const auto& icon : coins->CoinsPool()->items()) n += icon && icon->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(flying(), 0);
  EXPECT_EQ(ClaimLookEnabled(driver), std::optional<bool>(true));
  ASSERT_TRUE(driver.Tap("UIDailyMissionPopup/Panel/List/Viewport/Content/item_0/Active/ClaimButton")) << driver.lastError();
  // Waited for before the slot empties, because the coins are in the air while the claim still
  // plays.
  ASSERT_TRUE(RunUntil([&] { return flying() > 0; }));
  ASSERT_TRUE(RunUntil([] { return InSlot("slot_1") == nullptr; }));
  EXPECT_TRUE(Reached("mission claimed: +150 coins"));
}

TEST_F(MissionsJourneyTest, TheEntryShowsTheLevelGateTheMissionsInProgressOrSomethingToClaim) {
  SignedInWithMissions(3);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("MainPage")) << driver.lastError();
  // One row per situation: the unlock level, what is completed, and which parts of the entry
  // should then be visible.
  struct Look {
    const char* name;
    int32_t unlockLevel;
    bool missionDone;
    bool bigPrizeDone;
    bool caption, claimText, rays;
    std::string badge;  // empty: hidden
  };
  const Look looks[] = {
      // The count of completed missions shows whatever the look.
      {"locked by the level", 7, true, false, true, false, false, "1"},
      {"locked, nothing completed", 7, false, false, true, false, false, ""},
      {"in progress", 3, false, false, true, false, false, ""},
      {"a mission to claim", 3, true, false, false, true, true, "1"},
      {"the big prize to collect", 3, false, true, false, true, true, ""},
  };
  // Refers into the live status, so each row changes what the entry reads. It holds as long as no
  // new status replaces this one.
  auto& big = *Missions()->status->bigPrizeStatus;
  const uint32_t bigProgress = big.progress;
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    Missions()->MinLevelForFeature = look.unlockLevel;
    // Progress is written on the client alone. No request is sent, and the unfinished rows set it
    // back to 0.
    InSlot("slot_1")->progress = look.missionDone ? InSlot("slot_1")->total : 0;
    big.progress = look.bigPrizeDone ? big.total : bigProgress;
    // Tells the entry that the status has changed; writing the fields does not do that by itself.
    Missions()->InvokeOnStatusChanged();
    RunSeconds(0.1);
    EXPECT_EQ(PageDriver::IsShown(driver.Find("DailyMissionsButton/Caption")), look.caption);
    EXPECT_EQ(PageDriver::IsShown(driver.Find("DailyMissionsButton/ClaimPrizeText")), look.claimText);
    EXPECT_EQ(PageDriver::IsShown(driver.Find("DailyMissionsButton/Rays")), look.rays);
    EXPECT_EQ(PageDriver::IsShown(driver.Find("DailyMissionsButton/badge")), !look.badge.empty());
    // A full big prize alone leaves the badge hidden, since it counts completed missions only.
    if (!look.badge.empty()) { EXPECT_EQ(driver.TextOf("DailyMissionsButton/badge/tfValue"), look.badge); }
  }
}

// The entry carries the big prize: its picture and bar while missions are
// played, a bag's picture and an empty bar while locked, and a lit gold
// button without the bar when something waits to be claimed.
TEST_F(MissionsJourneyTest, TheEntryShowsTheBigPrizesPictureAndBarAndLightsUpGoldToClaim) {
  SignedInWithMissions(3);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("MainPage")) << driver.lastError();
  engine::GameObject* button = driver.Find("DailyMissionsButton");
  ASSERT_NE(button, nullptr);
  const DailyMissionEntry* entry = button->GetComponent<DailyMissionEntry>();
  const UILightEffectShader* light = button->GetComponent<UILightEffectShader>();
  ASSERT_TRUE(entry != nullptr && light != nullptr);
  ASSERT_TRUE(entry->BagPrize && entry->ProgressBar) << "the main page's entry holds the prize picture and the bar";
  const auto bigPrizeIcon = Missions()->GetBigPrizeIcon();
  ASSERT_NE(bigPrizeIcon, nullptr);
  const UIData* ui = UIData::Get();
  ASSERT_NE(ui, nullptr);
  const auto lockedIcon = ui->GetSpriteById(3101, 0);
  // If both pictures were the same, the check for the locked look could not fail.
  ASSERT_NE(lockedIcon, bigPrizeIcon);
  auto& big = *Missions()->status->bigPrizeStatus;
  // The full width of the bar, which the fill is divided by, so the expected values are fractions
  // whatever the layout.
  const float barWidth = entry->ProgressBar->particleRootRt->rect().width;
  ASSERT_GT(barWidth, 0.0f);

  struct Look {
    const char* name;
    int32_t unlockLevel;
    bool missionDone;
    uint32_t bigProgress;
    bool bar;
    float fill;  // of the bar's width, when shown
    bool gold;
    bool lockedPicture;
  };
  // With 50 points in all, the fills are 20/50 = 0.4 and 30/50 = 0.6. The last row follows the
  // gold one to show that the entry finds its way back to blue.
  const Look looks[] = {
      {"locked by the level", 7, false, 20, true, 0.0f, false, true},
      {"in progress", 3, false, 20, true, 20.0f / static_cast<float>(big.total), false, false},
      {"a mission to claim", 3, true, 20, false, 0.0f, true, false},
      {"back in progress after the claim", 3, false, 30, true, 30.0f / static_cast<float>(big.total), false, false},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    Missions()->MinLevelForFeature = look.unlockLevel;
    InSlot("slot_1")->progress = look.missionDone ? InSlot("slot_1")->total : 0;
    big.progress = look.bigProgress;
    Missions()->InvokeOnStatusChanged();
    RunSeconds(0.1);
    EXPECT_EQ(PageDriver::IsShown(driver.Find("DailyMissionsButton/ProgressBar")), look.bar);
    // The fill is measured only while the bar shows; with something to claim the bar is hidden and
    // its width says nothing.
    if (look.bar) {
      EXPECT_NEAR(entry->ProgressBar->fillParticleRt->rect().width / barWidth, look.fill, 1e-3f);
    }
    EXPECT_EQ(light->startColor, look.gold ? entry->goldBGTop : entry->blueBGTop);
    EXPECT_EQ(light->endColor, look.gold ? entry->goldBGBottom : entry->blueBGBottom);
    // The light is either fully on or fully off, in step with the gold colours.
    EXPECT_FLOAT_EQ(light->LightIntensity(), look.gold ? 1.0f : 0.0f);
    EXPECT_EQ(entry->BagPrize->sprite(), look.lockedPicture ? lockedIcon : bigPrizeIcon);
  }
}

TEST_F(MissionsJourneyTest, APlayerOutsideGroupAIsNeverAskedForMissions) {
  // Replaces the group A session prepared by SetUp before the client has started.
  StartWith(freekick::testing::DevServerFeatureTraffic(), "B");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }));
  // A request sent late would still be caught, since the main page can be up before the session
  // has finished its steps.
  RunSeconds(1.0);
  EXPECT_EQ(peer_->CountOf(req::GetMissionsRequest), 0u);
  EXPECT_FALSE(Missions()->status);
}

// The missions' icons come in their bundle as the missions arrive: each cell and
// the big prize show theirs, and an empty missions answer lets the bundle go.
TEST_F(MissionsJourneyTest, TheMissionIconsComeWithTheMissionsShowInTheCellsAndGoWithThem) {
  // Packed before the client starts, so the bundle is there when the missions ask for it.
  freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Missions",
                                                freekick::testing::BundlePacker::PackagedCategory("Linux_Missions"));
  SignedInWithMissions(3);
  ASSERT_TRUE(RunUntil([] { return Missions()->missionsBundle.contains("missions_icons"); }));
  const std::shared_ptr<engine::Sprite> shot = Missions()->GetMissionIcon("icon_shot");
  ASSERT_NE(shot, nullptr);
  // Two names must give two pictures, otherwise one fallback for every name would pass; an unknown
  // name gives null.
  EXPECT_NE(Missions()->GetMissionIcon("icon_win"), shot);
  EXPECT_EQ(Missions()->GetMissionIcon("no_such_icon"), nullptr);

  PageDriver driver(harness());
  OpenPopup(driver);
  UIDailyMissionPopup* popup = UIDailyMissionPopup::Showing();
  ASSERT_NE(popup, nullptr);
  const std::vector<ReroraMissionItem*> cells = popup->VisibleCells();
  ASSERT_FALSE(cells.empty());
  for (ReroraMissionItem* cell : cells) {
    // A cell without a mission is an empty slot and has no icon to compare.
    if (cell->ThisMission() == nullptr) continue;
    const auto& row = cell->ThisMission()->GetMissionConfigData();
    ASSERT_TRUE(row);
    ASSERT_NE(cell->categoryIcon.get(), nullptr);
    EXPECT_EQ(cell->categoryIcon->sprite(), Missions()->GetMissionIcon(row->icon)) << cell->ThisMission()->Id;
    // The check above would also hold if both sides were null, so the picture itself is checked as
    // well.
    EXPECT_NE(cell->categoryIcon->sprite(), nullptr) << cell->ThisMission()->Id;
    const auto* prize = cell->prizeIcon ? cell->prizeIcon->GetComponent<engine::ui::Image>() : nullptr;
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->sprite(), ReroraMissionsManager::GetPrizeSpriteFromID(cell->ThisMission()->prizes.front().prizeId));
  }
  ASSERT_NE(popup->prizeIcon.get(), nullptr);
  EXPECT_EQ(popup->prizeIcon->sprite(), Missions()->GetBigPrizeIcon());

  // The same bare answer that empties the list: with no mission left, nothing keeps the bundle
  // loaded.
  req empty;
  empty.set_type(req::GetMissionsResponse);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), empty));
  ASSERT_TRUE(RunUntil([] { return !Missions()->status || Missions()->status->missions.empty(); }));
  ASSERT_TRUE(RunUntil([] { return !Missions()->missionsBundle.contains("missions_icons"); }));
  // Once the bundle is gone, a name that was found before gives null like an unknown one.
  EXPECT_EQ(Missions()->GetMissionIcon("icon_shot"), nullptr);
}

}  // namespace
