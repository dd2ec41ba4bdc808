// The ball's effects, sounds, shakes and bonuses in the match scene: what a
// contact plays by kind and match, the five channels, the net clip, the
// thunder charge and the delayed shake.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallCamShakes.h"
#include "match/ball/BallEffects.h"
#include "match/ball/BallGraphics.h"
#include "match/ball/BallPhysics.h"
#include "match/ball/BallSounds.h"
#include "testing/match/MatchTestFixture.h"
#include "presentation/CameraManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/camera/CameraShake.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using Rerora::GameType;
using Rerora::MiniGameType;
using Rerora::Ball::BallPhysics;
using C = BallPhysics::ColliderType;

// Both switches start false, so a test opts in to a bot match or to goal effects. Any
// configuration key other than the one named here reads as false.
struct Clock : match_test::ManualClock {
  bool bot = false;
  bool goalEffects = false;
  bool BotEnabled() override { return bot; }
  bool ConfigurationBool(const std::string& key) override { return key == "goalEffectsEnabled" && goalEffects; }
};

// The pointers below are borrowed from the scene and fetched again in SetUp for each test. Tests
// drive the ball through Hit or through a component's own methods, then read the result from the
// audio sources, the effect objects and the camera shake.
class BallPresentationTest : public match_test::GameplayTest<Clock> {
 protected:
  // The scene must be loaded before the ball and camera can be looked up. The last check matters
  // because tests read shake directly: if the ball's shakes drove another camera object, every
  // shake expectation would be measured on the wrong one.
  void SetUp() override {
    GameplayTest::SetUp();
    LoadMatchScene();
    audio = CreateObject("Audio")->AddComponent<GameAudioManager>();
    audio->SoundsEnabled = true;
    ball = data().ballPhysics.get();
    ball->gameObject()->SetActive(true);
    sounds = ball->GetComponent<Rerora::Ball::BallSounds>();
    effects = ball->GetComponent<Rerora::Ball::BallEffects>();
    shakes = ball->GetComponent<Rerora::Ball::BallCamShakes>();
    bonus = ball->GetComponent<Rerora::Ball::BallBonus>();
    Step();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(shakes, nullptr);
    shake = data().cameraManager->shake.get();
    ASSERT_NE(shake, nullptr);
    ASSERT_EQ(shakes->shakeCamera.get(), shake);
  }

  // Puts all three kinds of output back to nothing, so what a test reads afterwards comes from its
  // own contact. Without it a clip or an active effect left by one table row would count for the
  // next.
  void StopAll() {
    for (auto& s : sounds->ballSources) s->Stop();
    shake->ResetShake();
    shake->noiseDuration = 0;
    shake->noiseTarget = {};
    // Tests take an active effect object as proof that the contact started it, which holds only if
    // all five are inactive beforehand.
    for (auto* e : {effects->landingEffect.get(), effects->netEffect.get(), effects->collideEffect.get(),
                    effects->collideEffectThunder.get(), effects->collideEffectGold.get()})
      e->gameObject()->SetActive(false);
  }

  // What each playing channel plays, "clip@volume".
  std::multiset<std::string> Playing() const {
    // A multiset keeps duplicates, so one clip playing on two channels counts twice. Volume is
    // rounded to tenths with integers to avoid float noise: 0.7 becomes 7, then 7 / 10 and 7 % 10
    // give "0.7", while 1.0 becomes 10 and gives "1.0".
    std::multiset<std::string> out;
    for (const auto& s : sounds->ballSources)
      if (s->isPlaying() && s->clip())
        out.insert(s->clip()->name() + "@" + std::to_string(std::lround(s->volume() * 10) / 10) + "." +
                   std::to_string(std::lround(s->volume() * 10) % 10));
    return out;
  }

  // One message by name reaches the sounds, effects and shakes together, so a test doesn't call
  // them one by one. The hit travels as a pointer and must stay alive for the call.
  void Hit(BallPhysics::Hit& hit) { ball->gameObject()->SendMessage("OnHit", &hit); }

  GameAudioManager* audio = nullptr;
  BallPhysics* ball = nullptr;
  Rerora::Ball::BallSounds* sounds = nullptr;
  Rerora::Ball::BallEffects* effects = nullptr;
  Rerora::Ball::BallCamShakes* shakes = nullptr;
  Rerora::Ball::BallBonus* bonus = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(BallPresentationTest, AContactPlaysItsEffectClipAndShake) {
  // The ground rows bracket the limits. A fall at 1.8 is silent and one at 2.2 sounds, but on a
  // normal tilted to y 0.8 its approach along the normal is just 2.2 * 0.8 = 1.76 and no effect
  // shows. At speed 5 the effect appears at height 0.1 and not at 0.4, though the sound plays in
  // both.
  struct Case {
    const char* name;
    C kind;
    engine::Vector3 relativeVelocity, normal;
    float pointY;
    // The "no feedback" row sets both flags and a strong shot and still expects nothing, so the
    // collider kind wins over the bonuses.
    bool thunder, gold;
    // The same keeper contact plays "block" in PenaltyKicks and nothing in Targets, so the match
    // type alone can silence a contact.
    GameType type;
    MiniGameType miniGame;
    // At 0.9 a wall contact also brings the "oooh" clip. The other rows with feedback stay at 0.5,
    // where it must not be heard.
    float strength;
    std::string effect;  // the effect object that restarted, "" none
    std::multiset<std::string> clips;
    // The gold target row expects 0 although a target in a duel does shake: that shake is delayed,
    // and no Step runs between the hit and the check.
    float shakeStrength;  // 0: none
  } cases[] = {
      {"hard landing", C::Ground, {0, -5, 0}, {0, 1, 0}, 0.1f, false, false, GameType::Targets,
       MiniGameType::TargetShoting, 0.5f, "LandingEffect", {"rebound@0.7"}, 0},
      {"soft landing", C::Ground, {0, -1.8f, 0}, {0, 1, 0}, 0.1f, false, false, GameType::Targets,
       MiniGameType::TargetShoting, 0.5f, "", {}, 0},
      {"landing sound without effect", C::Ground, {0, -2.2f, 0}, {0, 0.8f, 0.6f}, 0.1f, false, false,
       GameType::Targets, MiniGameType::TargetShoting, 0.5f, "", {"rebound@0.7"}, 0},
      {"bounce high up", C::Ground, {0, -5, 0}, {0, 1, 0}, 0.4f, false, false, GameType::Targets,
       MiniGameType::TargetShoting, 0.5f, "", {"rebound@0.7"}, 0},
      {"thunder target", C::Target, {0, 0, -20}, {0, 0, 1}, 1, true, false, GameType::Targets,
       MiniGameType::TargetShoting, 0.5f, "CollideEffectThunder", {"dd_light@0.7", "wall_impact@1.0"}, 0},
      {"gold target in a duel", C::Target, {0, 0, -20}, {0, 0, 1}, 1, false, true, GameType::PenaltyKicks,
       MiniGameType::TargetShoting, 0.5f, "", {"dd_light@1.0"}, 0},
      {"keeper block in a duel", C::Goalkeeper, {0, 0, -20}, {0, 0, 1}, 1, false, false, GameType::PenaltyKicks,
       MiniGameType::TargetShoting, 0.5f, "", {"block@1.0"}, 0},
      {"keeper in a race", C::Goalkeeper, {0, 0, -20}, {0, 0, 1}, 1, false, false, GameType::Targets,
       MiniGameType::TargetShoting, 0.5f, "", {}, 0},
      {"woodwork after a keeper mini-game", C::Other, {0, 0, -20}, {0, 0, 1}, 1, false, false, GameType::Targets,
       MiniGameType::Goalkeeper, 0.5f, "CollideEffect", {}, 0.14f},
      {"strong shot on the wall", C::Wall, {0, 0, -20}, {0, 0, 1}, 1, false, false, GameType::Targets,
       MiniGameType::TargetShoting, 0.9f, "", {"wall_impact@0.5", "oooh@0.9"}, 0.165f},
      {"post", C::Pole, {0, 0, -20}, {0, 0, 1}, 1, false, false, GameType::PenaltyKicks,
       MiniGameType::TargetShoting, 0.5f, "", {"rebound@1.0"}, 0.14f},
      {"no feedback", C::NoFeedback, {0, 0, -20}, {0, 0, 1}, 1, true, true, GameType::Targets,
       MiniGameType::TargetShoting, 0.9f, "", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopAll();
    data().gameType = c.type;
    data().miniGameType = c.miniGame;
    ball->velocity = {0, 0, -20};
    ball->firstNetHit = true;
    BallPhysics::Hit hit;
    hit.colliderType = c.kind;
    hit.relativeVelocity = c.relativeVelocity;
    hit.normal = c.normal;
    hit.point = {0.5f, c.pointY, 0};
    hit.thunderBonus = c.thunder;
    hit.goldBonus = c.gold;
    hit.lastShotData.strength = c.strength;
    Hit(hit);
    // Stays empty when no effect became active, which is what rows with an empty effect name
    // compare against.
    std::string restarted;
    for (auto* e : {effects->landingEffect.get(), effects->netEffect.get(), effects->collideEffect.get(),
                    effects->collideEffectThunder.get(), effects->collideEffectGold.get()})
      if (e->gameObject()->activeSelf()) {
        restarted = e->gameObject()->name();
        EXPECT_EQ(e->transform()->position(), hit.point);
      }
    EXPECT_EQ(restarted, c.effect);
    EXPECT_EQ(Playing(), c.clips);
    // Only the length of the shake is compared, not its direction. The tolerance is tight enough
    // to tell 0.14 from 0.165.
    EXPECT_NEAR(shake->noiseTarget.magnitude(), c.shakeStrength, 1e-4);
  }
}

TEST_F(BallPresentationTest, FiveBusyChannelsDropTheNextSound) {
  for (auto& s : sounds->ballSources) {
    // Ten seconds keeps every channel busy for the whole test, since the clock is never advanced
    // here.
    s->SetClip(engine::AudioClip::WithLength("long", 10));
    s->Play();
  }
  EXPECT_EQ(sounds->FreeSource(), nullptr);
  BallPhysics::Hit hit;
  // A keeper contact in a duel is used because it has one known clip, so a missing "block" can
  // only mean the sound was dropped.
  hit.colliderType = C::Goalkeeper;
  data().gameType = GameType::PenaltyKicks;
  Hit(hit);
  EXPECT_EQ(Playing().count("block@1.0"), 0u);
  // Channel 3 is the only free one, so the next sound must land exactly there. This shows that the
  // search goes past busy channels at the front and that a dropped sound doesn't block later ones.
  sounds->ballSources[3]->Stop();
  Hit(hit);
  EXPECT_EQ(sounds->ballSources[3]->clip()->name(), "block");
}

TEST_F(BallPresentationTest, TheNetClipNeverRepeatsAndOnlyTheFirstNetContactCounts) {
  BallPhysics::Hit hit;
  hit.colliderType = C::Net;
  // No list index is -1, so the first round checks that a clip was really picked.
  int32_t last = -1;
  // Each round is compared with the one just before it, so a clip may return once another has
  // played in between.
  for (int32_t i = 0; i < 30; ++i) {
    StopAll();
    // Set again every round, because a net contact with this flag false plays no clip and starts
    // no effect, as the end of the test shows.
    ball->firstNetHit = true;
    Hit(hit);
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_NE(sounds->lastNetSoundId, last);
    last = sounds->lastNetSoundId;
    EXPECT_TRUE(effects->netEffect->gameObject()->activeSelf());
  }
  StopAll();
  ball->firstNetHit = false;
  Hit(hit);
  EXPECT_TRUE(Playing().empty());
  EXPECT_FALSE(effects->netEffect->gameObject()->activeSelf());
  // An empty or short clip list plays nothing instead of picking outside it.
  sounds->net.clear();
  sounds->hitTarget.clear();
  // Two entries are left so that the thunder list is short rather than empty. The net, thunder and
  // target calls that follow share one final check, so a sound from any of them fails it.
  sounds->thunder.resize(2);
  ball->firstNetHit = true;
  Hit(hit);
  sounds->PlayThunderImpact();
  ball->isPlayerBall = false;
  hit.colliderType = C::Target;
  Hit(hit);
  EXPECT_TRUE(Playing().empty());
}

TEST_F(BallPresentationTest, TheThunderChargeArmsAtAHundredAndAScoringShotSpendsIt) {
  // Charges count only while the bonus is enabled; the end of the test shows one being ignored
  // after Disable.
  bonus->Enable();
  bonus->SetThunderProgress(60);
  EXPECT_FALSE(bonus->willHaveThunderBonus);
  bonus->AddThunderProgress(39.9f);  // truncated: 99
  EXPECT_EQ(bonus->GetThunderProgress(), 99);
  EXPECT_FALSE(bonus->willHaveThunderBonus);
  // Forced by hand to separate the flag from the charge: setting 50 must not clear it. It is then
  // lowered by hand, so that 50 + 50 = 100 has to raise it again by itself.
  bonus->willHaveThunderBonus = true;
  bonus->SetThunderProgress(50);
  EXPECT_TRUE(bonus->willHaveThunderBonus) << "between 0 and 100 the armed flag stays";
  bonus->willHaveThunderBonus = false;
  bonus->AddThunderProgress(50);
  EXPECT_TRUE(bonus->willHaveThunderBonus);
  EXPECT_EQ(bonus->GetThunderProgress(), 100);

  // Moves the armed flag into the active bonus and clears the armed one, so a single full charge
  // serves a single shot.
  bonus->UpdateParams();  // the next shot
  EXPECT_TRUE(bonus->thunderBonus);
  EXPECT_FALSE(bonus->willHaveThunderBonus);
  // With the thunder bonus active, adding 20 leaves 0, not 20 or 100: the old charge is spent and
  // the new points are not kept.
  bonus->AddThunderProgress(20);
  EXPECT_EQ(bonus->GetThunderProgress(), 0);
  EXPECT_FALSE(bonus->willHaveThunderBonus);

  bonus->Disable();
  bonus->SetThunderProgress(100);
  EXPECT_EQ(bonus->GetThunderProgress(), 0) << "a disabled bonus ignores charges";
}

TEST_F(BallPresentationTest, TheShownChargeFollowsAfterAPauseAndDrainsWhenIdle) {
  bonus->Enable();
  // The time is set before the charge changes because the pause is measured from that change. The
  // first update then sees no time passed, and at 10.2 the 0.2 s elapsed exceeds the 0.15 s wait.
  services->now = 10;
  services->dt = 0.1f;
  bonus->SetThunderProgress(40);
  bonus->UpdateBonusProgress(1);
  EXPECT_EQ(bonus->thunderProgress, 0) << "the bar waits 0.15 s after a change";
  services->now = 10.2f;
  // No drain while the bar catches up.
  for (int32_t i = 0; i < 40; ++i) bonus->UpdateBonusProgress(0);
  EXPECT_NEAR(bonus->thunderProgress, 40, 1.5f);
  const float before = bonus->thunderNextProgress;
  services->bot = true;
  bonus->UpdateBonusProgress(2);
  // One update of 0.1 s with a scale of 2 takes 3 * 0.1 * 2 = 0.6 off the target value.
  EXPECT_NEAR(bonus->thunderNextProgress, before - 3 * 0.1f * 2, 1e-4) << "a bot match drains at 3 a second";
}

TEST_F(BallPresentationTest, ALuckyBallArmsGoldForTheNextShotOnly) {
  bonus->Enable();
  // This only arms gold. The first UpdateParams turns it on with its sound and the second turns it
  // off, so UpdateParams must run once per shot.
  bonus->ActivateFutureGoldBonus();
  EXPECT_FALSE(bonus->goldBonus);
  bonus->UpdateParams();
  EXPECT_TRUE(bonus->goldBonus);
  EXPECT_EQ(Playing().count("lucky_ball_ready@1.0"), 1u);
  bonus->UpdateParams();
  EXPECT_FALSE(bonus->goldBonus);
}

TEST_F(BallPresentationTest, ADelayedTargetShakeIsSkippedWhenLongOverdue) {
  BallPhysics::Hit hit;
  hit.colliderType = C::Target;
  data().gameType = GameType::PenaltyKicks;
  // The hit is at 5 and the next Step at 5.6 or 6.6. The first still plays the shake; the second
  // comes too late and drops it.
  for (float late : {0.5f, 1.5f}) {
    StopAll();
    services->now = 5;
    Hit(hit);
    EXPECT_EQ(shake->noiseDuration, 0) << "the target shake comes a little later";
    services->now = 5.1f + late;
    Step();
    EXPECT_EQ(shake->noiseDuration > 0, late < 1) << late;
    // Holds in both rounds: -1 means no shake is pending, so a skipped one is also forgotten and
    // can't fire on a later step.
    EXPECT_EQ(shakes->shakeStartTime, -1);
  }
}

TEST_F(BallPresentationTest, RedAndBlueBallsTintMaterialAndTrail) {
  auto* graphics = ball->GetComponent<Rerora::Ball::BallGraphics>();
  ASSERT_NE(graphics->trailItem.get(), nullptr);
  auto* renderer = ball->GetComponent<engine::Renderer>();
  // The flag picks red when true, with material 2, and blue when false, with material 1. Material
  // 0 is the normal ball that ResetMaterial brings back along with a white trail.
  graphics->SetRedAndBlueBall(true);
  EXPECT_EQ(renderer->sharedMaterial(), graphics->ballMats[2]);
  auto* trail = graphics->trailItem->GetComponent<engine::TrailRenderer>();
  EXPECT_EQ(trail->startColor(), Rerora::Ball::BallGraphics::kRedTrail);
  graphics->SetRedAndBlueBall(false);
  EXPECT_EQ(renderer->sharedMaterial(), graphics->ballMats[1]);
  EXPECT_EQ(trail->endColor(), Rerora::Ball::BallGraphics::kBlueTrail);
  graphics->ResetMaterial();
  EXPECT_EQ(renderer->sharedMaterial(), graphics->ballMats[0]);
  EXPECT_EQ(trail->startColor(), engine::Color::white());
}

// The goal effects follow the turn machine: each shot's reset clears their
// in-goal mark, the player's move into goal stops them, and a destroyed ball
// hears neither any more.
TEST_F(BallPresentationTest, TheTurnMachineClearsGoalEffectsEachShotAndStopsThemInGoal) {
  using Effects = Rerora::Ball::BallEffects;
  // The hooks are static and outlive the test, while the lambdas capture its locals. A destructor
  // clears them even when a failed ASSERT returns early; otherwise a later test could call into
  // dead variables.
  struct Restore {
    ~Restore() {
      Effects::Hooks::equippedGoalEffect = nullptr;
      Effects::Hooks::instantiateGoalEffect = nullptr;
      Effects::Hooks::stopGoalEffect = nullptr;
      Effects::Hooks::clearBallInGoal = nullptr;
    }
  } restore;
  std::vector<std::string> calls;
  Effects::Hooks::equippedGoalEffect = [] {
    Effects::GoalEffectItem item;
    item.tag = "confetti";
    item.goalParticleEffects.resize(1);
    item.goalParticleEffects[0].effectObject = "fx";
    return std::optional<Effects::GoalEffectItem>(item);
  };
  // The object is created as "fx", yet the later hooks see "Goal_Effect_fx", so the expected
  // strings also check the name it is given.
  Effects::Hooks::instantiateGoalEffect = [this](const Effects::GoalEffectElement& e, engine::Transform*) {
    return CreateObject(e.effectObject);
  };
  Effects::Hooks::stopGoalEffect = [&](engine::GameObject* o) { calls.push_back("stop " + o->name()); };
  Effects::Hooks::clearBallInGoal = [&](engine::GameObject* o) { calls.push_back("clear " + o->name()); };
  services->goalEffects = true;
  ball->isPlayerBall = true;
  effects->OnStartGame();
  ASSERT_EQ(effects->allGoalEffects.size(), 1u);

  // Drops whatever starting the game recorded, so the exact comparison shows that preparing a shot
  // causes one clear and no stop.
  calls.clear();
  gm->ForcePrepareShot();
  EXPECT_EQ(calls, (std::vector<std::string>{"clear Goal_Effect_fx"}));
  calls.clear();
  gm->SwitchToGoalkeeper(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop Goal_Effect_fx"}));

  calls.clear();
  // Destroys the component but not the ball, which goes on raising both events. A handler still
  // registered would run on a destroyed component.
  engine::Object::DestroyImmediate(effects);
  ball->OnShotResetPosition();
  ball->OnPlayerNowInGoal();
  EXPECT_TRUE(calls.empty());
}

// Taking the goal effect off and putting it back between matches keeps its
// objects, and the results still wait for its celebration.
TEST_F(BallPresentationTest, AGoalEffectPutBackAfterAMatchWithoutItCountsAsEquipped) {
  using Effects = Rerora::Ball::BallEffects;
  struct Restore {
    ~Restore() {
      Effects::Hooks::equippedGoalEffect = nullptr;
      Effects::Hooks::instantiateGoalEffect = nullptr;
    }
  } restore;
  bool equipped = true;
  int32_t made = 0;
  // Reads equipped by reference, so the loop below can take the item off and put it back without
  // replacing the hook.
  Effects::Hooks::equippedGoalEffect = [&equipped]() -> std::optional<Effects::GoalEffectItem> {
    if (!equipped) return std::nullopt;
    Effects::GoalEffectItem item;
    item.tag = "confetti";
    item.goalParticleEffects.resize(1);
    item.goalParticleEffects[0].effectObject = "fx";
    item.finalShotTotalDuration = 2.5f;
    return item;
  };
  // Counts creations, which tells reuse of the kept object from a silent second copy.
  Effects::Hooks::instantiateGoalEffect = [this, &made](const Effects::GoalEffectElement& e, engine::Transform*) {
    ++made;
    return CreateObject(e.effectObject);
  };
  services->goalEffects = true;
  ball->isPlayerBall = true;

  // The third start is the one that matters: the item must count as equipped again although
  // nothing new is created, so made stays at 1.
  for (const bool on : {true, false, true}) {
    equipped = on;
    effects->OnStartGame();
    EXPECT_EQ(effects->GoalEffectIsEquiped(), on) << "equipped " << on;
  }
  EXPECT_EQ(made, 1);
  ASSERT_EQ(effects->allGoalEffects.size(), 1u);
  EXPECT_TRUE(effects->allGoalEffects.front().object);
}

// Only the opponent's ball, once the keeper touched it, fades its trail in a
// duel, by 1.25 times the frame's delta.
TEST_F(BallPresentationTest, OnlyTheOpponentsSavedDuelBallFadesItsTrail) {
  auto* graphics = ball->GetComponent<Rerora::Ball::BallGraphics>();
  ASSERT_NE(graphics->trailItem.get(), nullptr);
  auto* trail = graphics->trailItem->GetComponent<engine::TrailRenderer>();
  ball->OnStartGame(data());
  struct Case {
    bool playerBall, saved;
    GameType type;
    bool fades;
  };
  // The first row meets all three conditions and each other row breaks exactly one, so a condition
  // that was ignored would show up in its own row.
  const Case cases[] = {{false, true, GameType::PenaltyKicks, true},
                        {true, true, GameType::PenaltyKicks, false},
                        {false, false, GameType::PenaltyKicks, false},
                        {false, true, GameType::Targets, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.playerBall) + std::to_string(c.saved) + std::to_string(static_cast<int>(c.type)));
    data().gameType = c.type;
    Rerora::Player::PlayerShots::ShotData shot;
    shot.start = {1.0f, 0.126f, 20.0f};
    shot.target = shot.finalTarget = {-2.0f, 1.8f, 0.0f};
    shot.flyingTime = 0.9f;
    services->now = 0;
    ball->transform()->SetPosition(shot.start);
    ASSERT_TRUE(ball->Shot(shot, 1.0f, 0.0f, true, false, false));
    // Set after Shot, so the row's values are the ones in force when the ball is driven, whatever
    // the shot left in them.
    ball->isPlayerBall = c.playerBall;
    ball->gkCollided = c.saved;
    Step();
    const float before = trail->startColor().a;
    // Leaves room for the fade, so the expected value can't fall below zero.
    ASSERT_GT(before, 0.5f);
    // The fade is measured by the engine's frame delta, not by the 0.02 handed to Drive. It must
    // be above zero, or the fading and non-fading rows would expect the same alpha. With a delta
    // of 0.02 the loss would be 1.25 * 0.02 = 0.025, far above the tolerance.
    const float delta = engine::Time::deltaTime();
    ASSERT_GT(delta, 0.0f);
    services->now += 0.02f;
    // Drive is called directly instead of through Step, so the trail is updated once for the check
    // and the delta read above still applies.
    ball->Drive(services->now, 0.02f);
    EXPECT_NEAR(trail->startColor().a, c.fades ? before - 1.25f * delta : before, 1e-4f);
  }
}

}  // namespace
