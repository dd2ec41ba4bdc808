// The lucky shot's own rules: which circle a crossing goes through, the
// wind-bent ball step, the server's status and its answer to a kick.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "engine/GameObject.h"
#include "minigames/LuckyShotManager.h"
#include "persistence/PlayerData.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "protocol/botmatch.pb.h"
#include "protocol/session_state.pb.h"
#include "testing/EngineFixture.h"
#include "testing/net/OpenSessionFixture.h"
#include "ui/UIRoot.h"

namespace {

using Circle = LuckyShotManager::CircleData;
using engine::Vector3;

std::vector<Circle> Circles(std::vector<bool> collected) {
  const std::vector<float> sizes = {0.5f, 1.0f, 1.5f};
  std::vector<Circle> out;
  for (size_t i = 0; i < sizes.size(); ++i) out.push_back(Circle{sizes[i], static_cast<int32_t>(i), collected[i]});
  return out;
}

TEST(LuckyShotHitTest, ACrossingCountsForTheFirstCircleInPlayWithinItsLimit) {
  struct Case {
    std::vector<bool> collected;
    float distance;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      // 0.2 - 0.0126 is inside the centre's 0.25.
      {{false, false, false}, 0.2f, 0},
      // A collected centre passes the crossing on to the next ring in play.
      {{true, false, false}, 0.2f, 1},
      {{false, false, false}, 0.26f + 0.0126f, 1},
      // The outermost circle in play gets 0.1197 more.
      {{true, true, false}, 0.0126f + 0.75f + 0.1197f - 1e-4f, 2},
      {{true, true, false}, 0.0126f + 0.75f + 0.1197f + 1e-3f, -1},
      {{false, false, false}, 0.0126f + 0.75f + 0.1197f - 1e-4f, 2},
      {{true, true, true}, 0.1f, -1},
  };
  for (const Case& c : cases) {
    const Vector3 centre{1, 2, 0};
    EXPECT_EQ(LuckyShotManager::HitCircle(Circles(c.collected), centre, centre + Vector3{c.distance, 0, 0.5f}),
              c.expected)
        << c.distance;
  }
  EXPECT_EQ(LuckyShotManager::HitCircle({}, Vector3{}, Vector3{}), -1);
}

// The ball skips its lookup while no manager exists: one built on an inactive
// object has not woken, yet it exists and is found once switched on.
using LuckyShotExistenceTest = EngineFixture;

TEST_F(LuckyShotExistenceTest, AManagerExistsFromItsCreationEvenAsleep) {
  EXPECT_FALSE(LuckyShotManager::AnyExists());
  EXPECT_EQ(LuckyShotManager::Get(), nullptr);
  engine::GameObject* go = CreateObject("Asleep");
  go->SetActive(false);
  auto* lucky = go->AddComponent<LuckyShotManager>();
  EXPECT_FALSE(lucky->awakened());
  EXPECT_TRUE(LuckyShotManager::AnyExists());
  go->SetActive(true);
  EXPECT_EQ(LuckyShotManager::Get(), lucky);
  engine::Object::DestroyImmediate(go);
  EXPECT_EQ(LuckyShotManager::Get(), nullptr);
}

class LuckyShotManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    lucky = CreateObject("LuckyShot")->AddComponent<LuckyShotManager>();
  }
  static protocol::lucky_shot Status(int64_t secs, std::vector<int32_t> won) {
    protocol::lucky_shot s;
    s.set_setupid(3);
    s.set_prizeid(9);
    s.set_secs_until_next_free_lucky_shot(secs);
    for (int32_t w : won) s.add_already_won(w);
    return s;
  }
  LuckyShotManager* lucky = nullptr;
};

TEST_F(LuckyShotManagerTest, AStatusWithTheFreeShotDueRemembersItsPrizeSet) {
  protocol::lucky_shot due = Status(0, {0, 1});
  lucky->OnNewData(due);
  EXPECT_TRUE(lucky->FreeShotAvailable());
  EXPECT_TRUE(lucky->freeShotAvailable);
  EXPECT_EQ(lucky->lastPrizeConfigurationId, 9);
  EXPECT_EQ(lucky->alreadyWonItems, (std::vector<int32_t>{0, 1}));
  // A later status still cooling down keeps the remembered set.
  protocol::lucky_shot later = Status(120, {0, 1});
  later.set_prizeid(10);
  lucky->OnNewData(later);
  EXPECT_FALSE(lucky->FreeShotAvailable());
  EXPECT_EQ(lucky->lastPrizeConfigurationId, 9);
  EXPECT_EQ(lucky->currentPrizeConfigurationId, 10);
  EXPECT_GT(lucky->GetRemainingTime(), 100);
  lucky->SetConfigurationData(nullptr);
  EXPECT_FALSE(lucky->hasDataFromServer);
}

TEST_F(LuckyShotManagerTest, WithoutWindTheBallFliesTheUntouchedCourse) {
  lucky->ChallengeOnGoing = lucky->ShotOnGoing = true;
  lucky->WindAcceleration = 0;
  lucky->positionWithOffset = lucky->positionWithoutOffset = lucky->previousPosition = Vector3{0, 0.1f, 18};
  lucky->velocityWithOffset = Vector3{0.5f, 4, -20};
  lucky->velocityWithoutOffset = Vector3{0, 4, -20};
  Vector3 accel{}, velocity{};
  const Rerora::Player::PlayerShots::ShotData shot;
  for (int32_t i = 0; i < 30; ++i) {
    const auto p = lucky->GetNewPosition(false, Vector3{0, -9.81f, 0}, 1.0f / 60, accel, velocity, 1, 0, 1, shot);
    ASSERT_TRUE(p.has_value());
    ASSERT_TRUE(std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z));
    EXPECT_NEAR(p->x, lucky->positionWithoutOffset.x, 1e-5f);
  }
  // With wind the ball leaves the swiped course towards the offset one.
  lucky->positionWithOffset = lucky->positionWithoutOffset = lucky->previousPosition = Vector3{0, 0.1f, 18};
  lucky->WindAcceleration = 1;
  lucky->velocityWithOffset = Vector3{0.5f, 4, -20};
  lucky->velocityWithoutOffset = Vector3{0, 4, -20};
  std::optional<Vector3> p;
  for (int32_t i = 0; i < 30; ++i)
    p = lucky->GetNewPosition(false, Vector3{0, -9.81f, 0}, 1.0f / 60, accel, velocity, 1, 0, 1, shot);
  ASSERT_TRUE(p.has_value());
  EXPECT_GT(p->x, 0);
  EXPECT_LT(p->x, lucky->positionWithOffset.x);
  // A frozen ball (the paper holding it) is not stepped.
  EXPECT_FALSE(lucky->GetNewPosition(true, Vector3{}, 1.0f / 60, accel, velocity, 1, 0, 1, shot).has_value());
}

TEST_F(LuckyShotManagerTest, ASuccessTheClientCannotPlaceIsADesyncWithNoPrize) {
  CreateObject("PlayerData")->AddComponent<PlayerData>();
  lucky->OnNewData(Status(100, {0}));
  struct Case {
    int32_t lastHit;
    bool won;
  };
  for (const Case& c : {Case{-1, false}, Case{3, false}, Case{0, true}}) {
    lucky->alreadyWonItems = {0};
    lucky->lastHitIndex = c.lastHit;
    protocol::minigame_response answer;
    answer.set_result(protocol::minigame_response::Success);
    answer.set_attempts_left(2);
    answer.mutable_prize()->set_type(protocol::user_info_update::Coins);
    answer.mutable_prize()->set_delta_amount(50);
    answer.set_secs_until_next_free_bonus(0);
    answer.set_is_gold(false);
    lucky->OnResultResponse(answer);
    EXPECT_EQ(lucky->hasWonPrize, c.won) << c.lastHit;
    EXPECT_EQ(lucky->clientServerDesync, !c.won) << c.lastHit;
    EXPECT_EQ(lucky->rewardCollected, !c.won) << c.lastHit;
    EXPECT_EQ(LuckyShotManager::OwnedPremiumShots(), 2) << "the answer's total reaches the player record";
  }
  EXPECT_EQ(lucky->alreadyWonItems, (std::vector<int32_t>{1}));
}

// The golden shots the session lists are the ones the lucky shot counts: a
// player who owns some plays them instead of being sent to the store.
TEST_F(LuckyShotManagerTest, TheGoldenShotsThePlayerOwnsAreTheOnesItCounts) {
  EXPECT_EQ(LuckyShotManager::OwnedPremiumShots(), 0) << "no player record";
  PlayerData* player = CreateObject("PlayerData")->AddComponent<PlayerData>();
  protocol::session_state session;
  protocol::product_info* shots = session.add_products();
  shots->set_id(99991);
  shots->set_quantity(2);
  player->InitializeAllProducts(session);
  EXPECT_EQ(LuckyShotManager::OwnedPremiumShots(), 2);
  // A kick's answer carries the server's new total.
  protocol::minigame_response answer;
  answer.set_result(protocol::minigame_response::NotEligible);
  answer.set_attempts_left(1);
  answer.mutable_prize()->set_type(protocol::user_info_update::Coins);
  answer.mutable_prize()->set_delta_amount(0);
  answer.set_secs_until_next_free_bonus(0);
  answer.set_is_gold(true);
  lucky->OnResultResponse(answer);
  EXPECT_EQ(LuckyShotManager::OwnedPremiumShots(), 1);
  EXPECT_EQ(player->GetPremiumLuckyShotOwned(), 1);
}

TEST_F(LuckyShotManagerTest, LeftWindPushesTowardsPlusXAndRightTowardsMinusX) {
  lucky->currentLuckyShotData.windPower = 1.5f;
  lucky->windPowerDelta = 0.5f;
  lucky->currentLuckyShotData.windDirection = LuckyShotData::WindDirection::Left;
  lucky->NewWindValues(false);
  EXPECT_NEAR(lucky->WindDir.x, 1, 1e-5f);
  EXPECT_FLOAT_EQ(lucky->WindAcceleration, 2);
  lucky->currentLuckyShotData.windDirection = LuckyShotData::WindDirection::Right;
  lucky->NewWindValues(false);
  EXPECT_NEAR(lucky->WindDir.x, -1, 1e-5f);
}

TEST(LuckyShotWireTest, AHitOnTheCentreLineIsSentJustOffIt) {
  EXPECT_FLOAT_EQ(LuckyShotManager::WireX(0.0f), 0.001f);
  EXPECT_FLOAT_EQ(LuckyShotManager::WireX(-0.0f), 0.001f);
  EXPECT_FLOAT_EQ(LuckyShotManager::WireX(5e-7f), 0.0010005f);
  EXPECT_FLOAT_EQ(LuckyShotManager::WireX(0.05f), 0.05f);
  EXPECT_FLOAT_EQ(LuckyShotManager::WireX(-0.2f), -0.2f);
}

// After a won circle the mode waits for the prize: as long as its popup
// shows, and a bounded time when none does.
// A kick's answer is matched to the kick that asked: one that comes after its
// kick was given up on is paid, but it is not the next kick's result, nor
// does it mark the next kick's prize as won.
class LuckyShotAnswerTest : public OpenSessionFixture {};

TEST_F(LuckyShotAnswerTest, TheLateAnswerOfAKickGivenUpOnIsNotTheNextKicksResult) {
  CreateObject("PlayerData")->AddComponent<PlayerData>();
  LuckyShotManager* lucky = CreateObject("LuckyShot")->AddComponent<LuckyShotManager>();
  protocol::lucky_shot status;
  status.set_setupid(3);
  status.set_prizeid(9);
  status.set_secs_until_next_free_lucky_shot(100);
  status.add_already_won(0);
  status.add_already_won(0);
  lucky->OnNewData(status);
  sc->SetMessageHandler(protocol::req::MinigameResponse,
                        [lucky](const protocol::req& r) { lucky->OnResultResponse(r.minigame_response_data()); });
  auto answer = [](protocol::minigame_response::result_enum result, uint32_t shotsLeft) {
    protocol::req r;
    r.set_type(protocol::req::MinigameResponse);
    protocol::minigame_response* data = r.mutable_minigame_response_data();
    data->set_result(result);
    data->set_attempts_left(shotsLeft);
    data->mutable_prize()->set_type(protocol::user_info_update::Coins);
    data->mutable_prize()->set_delta_amount(50);
    data->set_secs_until_next_free_bonus(0);
    data->set_is_gold(false);
    return r;
  };

  // The first kick hits prize 0 and its answer is slow: the mode gives up on
  // it (its waits have time-outs) and the player kicks again.
  lucky->ChallengeOnGoing = lucky->ShotOnGoing = true;
  lucky->lastHitIndex = 0;
  lucky->OnShotEnded();
  ASSERT_TRUE(Reaches(protocol::req::MinigameResult, 1));
  // The second kick hits prize 1; then the first one's win arrives.
  lucky->alreadyWonItems = {0, 0};
  lucky->ChallengeOnGoing = lucky->ShotOnGoing = true;
  lucky->lastHitIndex = 1;
  lucky->OnShotEnded();
  ASSERT_TRUE(Reaches(protocol::req::MinigameResult, 2));
  ASSERT_TRUE(peer_->Push(peer_->Connections(), answer(protocol::minigame_response::Success, 4)));
  ASSERT_TRUE(StepUntil([] { return LuckyShotManager::OwnedPremiumShots() == 4; }));
  EXPECT_FALSE(lucky->responseArrived);
  EXPECT_EQ(lucky->alreadyWonItems, (std::vector<int32_t>{0, 0}));

  // The second kick's own answer is its result.
  ASSERT_TRUE(peer_->Push(peer_->Connections(), answer(protocol::minigame_response::NotEligible, 3)));
  ASSERT_TRUE(StepUntil([lucky] { return lucky->responseArrived; }));
  EXPECT_FALSE(lucky->hasWonPrize);
  EXPECT_TRUE(lucky->clientServerDesync);
  EXPECT_EQ(LuckyShotManager::OwnedPremiumShots(), 3);
}

TEST_F(LuckyShotManagerTest, TheFinalWaitHoldsWhileThePrizePopupShowsAndEndsWithoutOne) {
  for (const bool withPopup : {true, false}) {
    SCOPED_TRACE(withPopup ? "popup" : "no popup");
    lucky->ChallengeOnGoing = lucky->ShotOnGoing = true;
    lucky->lastHitIndex = 0;
    lucky->OnShotEnded();
    ASSERT_TRUE(lucky->hasWonPrize);
    engine::GameObject* shown = nullptr;
    if (withPopup) {
      shown = CreateObject("PrizePopup");
      lucky->prizePopup = shown->AddComponent<UIAcquisitionFeedbackPopup>();
    }
    // No answer comes: the result wait gives up, then the collection wait.
    StepSeconds(40);
    EXPECT_EQ(lucky->ShotOnGoing, withPopup);
    if (!withPopup) continue;
    // The player closes the popup: the mode goes on.
    lucky->OnPrizesCollected(false, 0);
    StepSeconds(5);
    EXPECT_FALSE(lucky->ShotOnGoing);
    // A popup taken away unread bounds the wait again.
    lucky->ChallengeOnGoing = lucky->ShotOnGoing = true;
    lucky->OnShotEnded();
    StepSeconds(1);
    shown->SetActive(false);
    StepSeconds(40);
    EXPECT_FALSE(lucky->ShotOnGoing);
    lucky->prizePopup.Reset();
  }
}

// A status naming a prize set the configuration lacks cannot be played: the
// mode refuses it, says why and gives the inputs back.
class LuckyShotSetupTest : public config_test::SheetsFixture {};

TEST_F(LuckyShotSetupTest, AStatusWhosePrizeSetIsMissingIsRefused) {
  Step();  // the configuration is the running one from its first frame
  ClientVersionId(5);
  Load(R"({"luckyShotData": [
    {"id": 3, "distance": "near", "position": "left", "wallPosition": "left", "targetRadiuses": "0.5-1.0-1.5"}],
    "luckyShotPrizes": [
    {"PrizeSetID": 1, "PrizeTag": "daily_free", "PrizesAmount": "100,5,9", "PrizesType": "coins,coins,cash", "PrizesIconID": "1,1,3"}]})");
  manager->ParseLuckyShotData();
  manager->ParseLuckyShotPrize();
  ASSERT_TRUE(manager->GetLuckyShotDataById(3));
  auto* lucky = CreateObject("LuckyShot")->AddComponent<LuckyShotManager>();
  protocol::lucky_shot status;
  status.set_setupid(3);
  status.set_prizeid(9);
  status.set_secs_until_next_free_lucky_shot(0);
  lucky->OnNewData(status);
  lucky->Setup();
  EXPECT_FALSE(lucky->ChallengeOnGoing);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no prize set 9 in the configuration"));
}

}  // namespace
