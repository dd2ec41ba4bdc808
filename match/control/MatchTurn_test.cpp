// A whole local shot turn in the match scene: a scripted swipe through the
// engine's touch input, the lag wait, the kick, the flight against posts, net
// and goal, and the reports the ball sends at the end of its flight.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/GoalkeeperAI.h"
#include "match/control/GameplayManager.h"
#include "match/net/GoalNetPhysics.h"
#include "testing/match/MatchTestFixture.h"
#include "match/striker/PlayerInputs.h"
#include "presentation/CameraManager.h"
#include "protocol/req.pb.h"
#include "testing/EngineFixture.h"

namespace turn_test {

// Collects what the ball tells its own object about each contact.
class ContactLog : public engine::MonoBehaviour {
 public:
  std::vector<Rerora::Ball::BallPhysics::ColliderType> hits;
  void OnHit(Rerora::Ball::BallPhysics::Hit* hit) {
    if (hit != nullptr) hits.push_back(hit->colliderType);
  }
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("OnHit", &ContactLog::OnHit)});
    return table;
  }
};

}  // namespace turn_test

ENGINE_REGISTER_TYPE(turn_test::ContactLog, engine::Component);

namespace {

using Rerora::GameplayManager;
using Rerora::GameType;
using Rerora::State;
using ColliderType = Rerora::Ball::BallPhysics::ColliderType;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

// The connection as the match sees it: every request is kept.
class ConnectionServices : public Rerora::MatchServices {
 public:
  std::vector<protocol::req> sent;
  std::vector<bool> sentAsBot;
  int32_t shotsTaken = 0, kickAnimations = 0;
  // km/h of the last shot sent.
  int32_t shotSpeed = -1;
  std::vector<std::string> appStates;

  bool ServerConnectionExists() override { return true; }
  // A bot match seeds its shared generator from the tick count; the keeper's idle draws from it.
  int32_t TickCount() override { return 4242; }
  void SendRequest(const protocol::req& request, bool isBot) override {
    sent.push_back(request);
    sentAsBot.push_back(isBot);
  }
  void SendShotTaken(const Rerora::Player::PlayerShots::ShotData& shot, float, float, float, int32_t) override {
    ++shotsTaken;
    shotSpeed = shot.speed;
  }
  void SendStartShotAnimation() override { ++kickAnimations; }
  void ChangeAppState(Rerora::AppState major, const std::string& minor) override {
    appStates.push_back(std::to_string(static_cast<int32_t>(major)) + " " + minor);
  }
  void ChangeMinorAppState(const std::string& minor) override { appStates.push_back(minor); }

  size_t Count(protocol::req::type_enum type) const {
    size_t n = 0;
    for (const auto& r : sent) n += r.type() == type ? 1 : 0;
    return n;
  }
  const protocol::req* Find(protocol::req::type_enum type) const {
    for (const auto& r : sent)
      if (r.type() == type) return &r;
    return nullptr;
  }
};

// A swipe in screen pixels relative to the ball's screen point.
struct Swipe {
  float dx, dy;
  int32_t frames;
};

struct TurnRecord {
  std::vector<protocol::req> sent;
  std::vector<bool> sentAsBot;
  std::vector<ColliderType> hits;
  // Frames after the swipe's last one until the ball left.
  int32_t launchStep = -1;
  // The ball's newest state after every frame of the flight, as raw bytes.
  std::vector<unsigned char> states;
  bool isGoal = false, isOut = false;
  State endState = State::Disabled;
  int32_t shotsTaken = 0, kickAnimations = 0;
  // km/h sent with the shot, and what the swipe's pace is worth.
  int32_t shotSpeed = -1, swipeSpeed = -1;
  std::vector<std::string> appStates;
};

class MatchTurnTest : public EngineFixture {
 protected:
  static constexpr float kBotInputLag = 0.09f;

  // One turn in a fresh engine, from the scene load to the wait for the turn's end.
  TurnRecord Play(const Swipe& swipe) {
    harness().Restart();
    auto services = std::make_shared<ConnectionServices>();
    GameplayManager::SetServices(services);
    EXPECT_TRUE(engine::SceneManager::LoadScene("match"));
    Step();
    // The crowd's jiggle draws from the engine generator that the shot's error
    // and the bot keeper share; these swipes were found without it.
    engine::GameObject::Find("Crowd")->SetActive(false);
    // The goal net's cloth takes its mesh over a few seconds of frames.
    auto* net = engine::GameObject::Find("Stadium/GoalRoot/Goal/GoalNet")->GetComponent<GoalNetPhysics>();
    for (int32_t frame = 0; frame < 900 && net != nullptr && !net->inited; ++frame) Step();
    EXPECT_TRUE(net != nullptr && net->inited);
    GameplayManager& gm = *GameplayManager::Get();
    auto& data = gm.GetStateData();
    auto* log = data.ballPhysics->gameObject()->AddComponent<turn_test::ContactLog>();
    // The goal frame and the ball carry their surfaces in the scene data.
    const auto& frame = engine::GameObject::Find("Stadium/GoalRoot/Goal/Crossbar")->GetComponent<engine::Collider>()->sharedMaterial();
    EXPECT_TRUE(frame && frame->bounciness == 0.8f && frame->dynamicFriction == 0.2f);
    EXPECT_TRUE(data.ballPhysics->material && data.ballPhysics->material->bounciness == 0.5f);
    data.otherGoalkeeperAI->fakeInputLag = kBotInputLag;

    Rerora::TierData tier;
    // The bots' set-up draws from the shared generator; the scripted swipes
    // were tuned to the draws that follow the start.
    const engine::Random::State draws = engine::Random::state();
    gm.StartGame(GameType::PenaltyKicks, Rerora::AgainstBot, tier);
    engine::Random::setState(draws);
    EXPECT_EQ(gm.GetPlayerState(), State::PrepareShot);
    // The scripted outcomes are the ball's own: the bot keeper never saves.
    data.otherGoalkeeperAI->maxConsecutiveSaves = 0;

    const engine::Camera& cam = match_test::AimCameraBehindBall(data);
    const Vector3 b = cam.WorldToScreenPoint(data.ballPhysics->transform()->position());
    const Vector2 from{b.x, b.y - 40};
    Input::InjectTouchBegin(0, from);
    Step();
    for (int32_t i = 1; i <= swipe.frames; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(swipe.frames);
      Input::InjectTouchMove(0, from + Vector2{swipe.dx * f, swipe.dy * f});
      Step();
    }
    Input::InjectTouchEnd(0, from + Vector2{swipe.dx, swipe.dy});
    Step();

    TurnRecord record;
    EXPECT_EQ(gm.GetPlayerState(), State::Shoot);
    for (int32_t i = 0; i < 900 && gm.GetPlayerState() == State::Shoot; ++i) {
      Step();
      const auto& s = data.ballPhysics->NewestState();
      const auto* raw = reinterpret_cast<const unsigned char*>(&s);
      record.states.insert(record.states.end(), raw, raw + sizeof(s));
      if (data.ballPhysics->physicsEnabled && record.launchStep < 0) record.launchStep = i + 1;
      if (data.ballPhysics->physicsEnabled) {
        record.isGoal = data.ballPhysics->isGoal;
        record.isOut = data.ballPhysics->isOut;
      }
    }
    // A little longer: nothing more may be sent once the turn waits for its end.
    StepFrames(120);
    record.endState = gm.GetPlayerState();
    record.sent = services->sent;
    record.sentAsBot = services->sentAsBot;
    record.hits = log->hits;
    record.shotsTaken = services->shotsTaken;
    record.shotSpeed = services->shotSpeed;
    record.swipeSpeed = GameplayManager::calculateSpeed(data.playerShots->speedPercent, true, data);
    record.kickAnimations = services->kickAnimations;
    record.appStates = services->appStates;
    return record;
  }

  static bool Hit(const TurnRecord& r, ColliderType type) {
    for (auto t : r.hits)
      if (t == type) return true;
    return false;
  }
};

struct TurnCase {
  const char* name;
  Swipe swipe;
  bool goal, post, out;
};

// Swipes found for the striker's first spot of a duel, with the camera behind the ball.
const TurnCase kTurns[] = {
    {"goal", {0, 300, 6}, true, false, false},
    {"post and in", {212, 380, 6}, true, true, false},
    {"off the post, no save, no goal", {216, 380, 6}, false, true, false},
    {"wide and out", {-260, 220, 6}, false, false, true},
};

TEST_F(MatchTurnTest, AShotTurnReportsItsOutcomeAndTheTurnEndOnce) {
  for (const TurnCase& c : kTurns) {
    SCOPED_TRACE(c.name);
    const TurnRecord r = Play(c.swipe);
    EXPECT_EQ(r.isGoal, c.goal);
    EXPECT_EQ(Hit(r, ColliderType::Pole), c.post);
    EXPECT_EQ(r.isOut, c.out);
    // The net stops every ball that goes in.
    if (c.goal) {
      EXPECT_TRUE(Hit(r, ColliderType::Net));
    }

    // The swipe's own messages: the kick notice on its first good frame and the shot.
    EXPECT_EQ(r.kickAnimations, 1);
    EXPECT_EQ(r.shotsTaken, 1);
    // The shot carries the speed its swipe is shown with.
    EXPECT_GT(r.shotSpeed, 0);
    EXPECT_EQ(r.shotSpeed, r.swipeSpeed);
    // The kick waits for the bot keeper's lag: six turns of the machine, the first in the swipe's last frame.
    EXPECT_EQ(r.launchStep, 5);

    ASSERT_EQ(r.sent.size(), 2u);
    EXPECT_EQ(r.sentAsBot, (std::vector<bool>{false, false}));
    const protocol::req& outcome = r.sent[0];
    ASSERT_EQ(outcome.type(), protocol::req::ShotOutcome);
    ASSERT_TRUE(outcome.has_shot_outcome_data());
    const protocol::shot_outcome& o = outcome.shot_outcome_data();
    EXPECT_EQ(o.type(), protocol::shot_outcome::GameScored);
    // The outcome and the turn's end agree on the goal.
    EXPECT_EQ(o.scoring_player_id(), c.goal ? "1" : "0");
    EXPECT_EQ(o.next_player_id(), "False");
    EXPECT_EQ(o.shot_type(), 0);
    EXPECT_FALSE(o.lucky_ball_active());
    const protocol::req& end = r.sent[1];
    ASSERT_EQ(end.type(), protocol::req::TurnEnd);
    ASSERT_TRUE(end.has_turn_end_data());
    EXPECT_EQ(end.turn_end_data().type(), c.goal ? protocol::turn_end::Score : protocol::turn_end::NoScore);

    EXPECT_EQ(r.endState, State::WaitEndTurnStriker);
    EXPECT_EQ(r.appStates, (std::vector<std::string>{"51 PrepareShot", "Swiping", "Shooting", "52 WaitEndTurnStriker"}));
  }
}

TEST_F(MatchTurnTest, TheSameScriptedTurnPlaysBitForBit) {
  for (const TurnCase& c : {kTurns[1], kTurns[3]}) {
    SCOPED_TRACE(c.name);
    const TurnRecord first = Play(c.swipe);
    const TurnRecord second = Play(c.swipe);
    ASSERT_FALSE(first.states.empty());
    EXPECT_EQ(first.states.size(), second.states.size());
    EXPECT_TRUE(first.states == second.states);
    EXPECT_EQ(first.hits, second.hits);
    ASSERT_EQ(first.sent.size(), second.sent.size());
    for (size_t i = 0; i < first.sent.size(); ++i)
      EXPECT_EQ(first.sent[i].SerializeAsString(), second.sent[i].SerializeAsString());
  }
}

}  // namespace
