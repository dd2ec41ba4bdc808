/*
 * Exercises EmoteUtils against a small scene built anew for each fixture test: two strikers, two
 * goalkeepers, a ball and a camera animator, handed to the code through a scene-objects hook. A
 * typical test builds an emote asset from named clips, registers it with EmoteSystem, picks it as
 * a side's next emote, starts playback and steps simulated time. It then reads the result back
 * from the override controllers by clip name, from the animators by state name, and from the
 * captured log. Since clip names and lengths are what the checks rest on, changing either in a
 * helper shifts expectations in many tests. The last two tests need no scene and check only how
 * the assets resolve their fields and lengths.
 */
#include "customization/emotes/EmoteUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/scene/AnimationSteps.h"
#include "customization/character/CharacterCustomVariant.h"
#include "customization/character/Eye.h"
#include "customization/character/EyeHandler.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteSystem.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/audio/AudioClip.h"
#include "presentation/audio/AudioInstantiateEvent.h"
#include "testing/EngineFixture.h"

namespace emote_utils_test {

using Type = EmoteSystem::EmoteType;
using Player = EmoteSystem::EmotePlayer;
using Sub = EmoteScriptableBase::SubClip;
using engine::Vector3;

// The name is what later checks compare, and the length in seconds is what the expected end times
// are worked out from.
engine::AnimationClipPtr Clip(const std::string& name, float length) {
  return std::make_shared<engine::AnimationClip>(name, length, false);
}

// A matchmaking emote of the striker, both genders, with one character clip.
std::shared_ptr<EmoteScriptableMatchmaking> Matchmaking(const std::string& id, float length) {
  auto emote = std::make_shared<EmoteScriptableMatchmaking>();
  emote->id = id;
  emote->activeActors = EmoteScriptableBase::Striker;
  // The clip takes the emote's id as its name, so Overridden() tells directly whose emote sits in
  // a controller.
  emote->clipsData.push_back({Clip(id, length), 1 | 4 | 8, {}});
  return emote;
}

// Holds the scene and its helpers. SetUp() leaves both sides on the default matchmaking emote with
// no overrides in place, so a test only registers what differs from that.
class EmoteUtilsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    striker = Character("Striker", "Striker");
    keeper = Character("Goalkeeper", "Goalkeeper");
    opponentStriker = Character("OpponentStriker", "Striker");
    opponentKeeper = Character("OpponentGoalkeeper", "Goalkeeper");
    ballParent = CreateObject("BallSpot");
    ball = CreateObject("Ball", ballParent);
    // The offset is deliberately not zero: a ball put back under its parent but reset to the
    // origin would otherwise look the same as one restored to its old place.
    ball->transform()->SetLocalPosition(Vector3(0.5f, 0, 0));
    camera = CreateObject("CameraEmote")->AddComponent<engine::Animator>();
    camera->SetController("CameraEmote");
    // The hook reads the fixture's members at each call instead of copying them now, so a test
    // that replaces the striker has the new one picked up without setting the hook again.
    EmoteUtils::hooks().sceneObjects = [this] {
      EmoteUtils::SceneObjects s;
      s.striker = striker;
      s.goalkeeper = keeper;
      s.opponentStriker = opponentStriker;
      s.opponentGoalkeeper = opponentKeeper;
      s.playerBall = ball->transform();
      s.cameraEmote = camera;
      return s;
    };
    EmoteSystem& emotes = EmoteSystem::Instance();
    // The default emote has to be registered before it is chosen for the two sides below.
    emotes.AddEmote({.id = EmoteSystem::DEFAULT_MM_EMOTE, .type = Type::MatchMaking, .isDefault = true},
                    emotes.defaultMatchMakingEmoteBundle());
    SetNext(Player::Local, EmoteSystem::DEFAULT_MM_EMOTE);
    SetNext(Player::Opponent, EmoteSystem::DEFAULT_MM_EMOTE);
    // Comes last because it works on the characters and the hook set up above. Once it has run,
    // the striker's animator is already on its override controller, which the first test relies
    // on.
    EmoteUtils::RemoveAllOverrides();
  }
  void TearDown() override {
    // The hook's lambda captures this fixture, so it has to go before the fixture does, or a later
    // call would reach a dead object.
    EmoteUtils::hooks() = {};
    EngineFixture::TearDown();
  }

  // Builds a character with the parts the emote code reads: an animator, a variant with one avatar
  // entry per gender, and eyes with a default target. The controller name goes both to the
  // animator and to the two avatar entries.
  engine::GameObject* Character(const std::string& name, const std::string& controller) {
    engine::GameObject* go = CreateObject(name);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* variant = go->AddComponent<AnimatorAvatarCustomVariant>();
    // The order matters: the female entry is last, and one test removes it with pop_back(). Its
    // flag 12 is 4 | 8, the same two bits that stand beside 1 in the clip mask of Matchmaking().
    variant->AnimatorAvatars = {{CharacterFilterFlag::Male, controller, ""},
                                {static_cast<CharacterFilterFlag>(12), controller, ""}};
    variant->myAnimator = animator;
    auto* eyes = go->AddComponent<EyeHandler>();
    eyes->leftEye = CreateObject("LeftEye", go)->AddComponent<Eye>();
    // Left without a parent, so it does not move with the character. Its name is how the prop test
    // sees that the eyes have returned to their default target.
    eyes->defaultLookAt = CreateObject("LookHere")->transform();
    return go;
  }

  static void SetNext(Player side, int32_t id) { EmoteSystem::Instance().SetNextEmote(side, Type::MatchMaking, id); }
  // Returns the id so that the call can be nested in SetNext(), which also guarantees that the
  // emote is registered before it is picked.
  static int32_t Add(int32_t id, std::shared_ptr<EmoteScriptableBase> asset) {
    EmoteSystem::Instance().AddEmote({.id = id, .type = Type::MatchMaking}, std::move(asset));
    return id;
  }
  // The clip a controller plays in place of the male matchmaking placeholder.
  static std::string Overridden(const EmoteUtils::OverrideControllerPtr& c, const char* name = "IdleUI_MM_Left") {
    auto clip = c ? c->Get(name) : nullptr;
    return clip ? clip->name : "";
  }
  // GetOverrides() also lists slots whose replacement is null, so only pairs with a second clip
  // count. Unlike Overridden(), this needs a controller that is not null.
  static int32_t Overrides(const EmoteUtils::OverrideControllerPtr& c) {
    int32_t n = 0;
    for (const auto& pair : c->GetOverrides()) n += pair.second ? 1 : 0;
    return n;
  }
  static bool Playing(engine::GameObject* go, const char* state) {
    auto* animator = go != nullptr ? go->GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr) return false;
    // A zero-length update lets a Play() just issued take effect without moving time on, so the
    // state can be checked right after the call that started it.
    animator->Update(0);
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  // Takes a time since the start of the test, not a step, so targets must rise: after StepTo(0.2),
  // StepTo(0.4) advances 0.2 s. Time passed through StepSeconds() or StepFrames() directly is not
  // counted in elapsed.
  void StepTo(double seconds) {
    StepSeconds(seconds - elapsed);
    elapsed = seconds;
  }

  engine::GameObject *striker = nullptr, *keeper = nullptr, *opponentStriker = nullptr, *opponentKeeper = nullptr;
  engine::GameObject *ball = nullptr, *ballParent = nullptr;
  engine::Animator* camera = nullptr;
  double elapsed = 0;
};

// Nothing here calls PlayMatchmakingEmotes(): the opponent striker entering its emote state is
// enough to start both sides. With a default emote on the opponent's side the player's delay is
// zero, so the two run together.
TEST_F(EmoteUtilsTest, BothDefaultEmotesStartTogetherAndEndAfterTheLongerOneAndTheTimeout) {
  EXPECT_FLOAT_EQ(EmoteUtils::GetMatchmakingPlayerAnimationDelay(), 0.0f);
  // Adopted on the page's clearing: the animators run the override controllers.
  EXPECT_EQ(striker->GetComponent<engine::Animator>()->runtimeAnimatorController(), EmoteUtils::MaleStrikerController());
  opponentStriker->GetComponent<engine::Animator>()->Play("IdleUI_MM_Right_Emote", -1, 0.0f);
  StepTo(0.05);
  ASSERT_TRUE(EmoteUtils::LastMatchmakingGroup());
  EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController()), "Emote_Default_MM");
  EXPECT_EQ(Overridden(EmoteUtils::OpponentMaleStrikerController()), "Emote_Default_MM");
  // The opponent's clip goes into the female controller as well as the male one.
  EXPECT_EQ(Overridden(EmoteUtils::OpponentFemaleStrikerController()), "Emote_Default_MM");
  // The default emote gives the player's characters no play command.
  EXPECT_FALSE(Playing(striker, "IdleUI_MM_Left_Emote"));
  StepTo(2.1);  // default 2 s + 0.2 s
  EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController()), "Emote_Default_MM");
  // The emotes start within the first 0.05 s and run 2.2 s, so they are over by 2.25 at the
  // latest. The checks at 2.1 and 2.35 sit on either side of that.
  StepTo(2.35);
  EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController()), "");
  EXPECT_EQ(Overridden(EmoteUtils::OpponentMaleStrikerController()), "");
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// Tries the right state on the wrong character and the wrong state on the right character before
// the pair that works. It depends on LastMatchmakingGroup() being empty after SetUp(), so a group
// must not carry over from an earlier test.
TEST_F(EmoteUtilsTest, OnlyTheOpponentStrikersEmoteStateStartsTheEmotes) {
  striker->GetComponent<engine::Animator>()->Play("IdleUI_MM_Right_Emote", -1, 0.0f);
  opponentStriker->GetComponent<engine::Animator>()->Play("Idle", -1, 0.0f);
  StepTo(0.1);
  EXPECT_FALSE(EmoteUtils::LastMatchmakingGroup());
  opponentStriker->GetComponent<engine::Animator>()->Play("IdleUI_MM_Right_Emote", -1, 0.0f);
  StepTo(0.2);
  EXPECT_TRUE(EmoteUtils::LastMatchmakingGroup());
}

// With a 0.3 s delay and 2.5 s a side, the opponent runs from 0 to 2.5 and the player from 0.3 to
// 2.8. The four checkpoints fall before and after the player's start, then between the two ends,
// and after both.
TEST_F(EmoteUtilsTest, ANonDefaultOpponentDelaysThePlayersSideWhichEndsAsLateAfterTheOpponents) {
  SetNext(Player::Opponent, Add(35020, Matchmaking("Opp_Dance", 1.5f)));
  SetNext(Player::Local, Add(35021, Matchmaking("My_Dance", 2.0f)));
  const float delay = EmoteUtils::GetMatchmakingPlayerAnimationDelay();
  EXPECT_FLOAT_EQ(delay, 0.3f);
  EmoteUtils::PlayMatchmakingEmotes(delay);  // runs max(2.0 + 0.3, 1.5) + 0.2 = 2.5 s a side
  StepTo(0.2);
  EXPECT_EQ(Overridden(EmoteUtils::OpponentMaleStrikerController()), "Opp_Dance");
  EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController()), "");
  EXPECT_FALSE(Playing(striker, "IdleUI_MM_Left_Emote"));
  StepTo(0.4);
  EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController()), "My_Dance");
  EXPECT_TRUE(Playing(striker, "IdleUI_MM_Left_Emote"));
  // 2.6 lies between the ends at 2.5 and 2.8, so it shows that the clearing is done per side: the
  // opponent's clip is gone while the player's is still in.
  StepTo(2.6);
  EXPECT_EQ(Overridden(EmoteUtils::OpponentMaleStrikerController()), "");
  EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController()), "My_Dance");
  StepTo(2.9);
  EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController()), "");
}

TEST_F(EmoteUtilsTest, ClipsGoInByNameAndClearingPutsTheControllersOwnClipsBack) {
  const auto controller = EmoteUtils::MaleStrikerController();
  ASSERT_TRUE(controller);
  EmoteUtils::ApplyClip(controller.get(), Clip("Wave", 1), "IdleUI_MM_Left");
  EmoteUtils::ApplyClip(controller.get(), Clip("Nothing", 1), "NoSuchClip");
  EXPECT_EQ(Overridden(controller), "Wave");
  // A count of one shows that the clip for the unknown name was dropped rather than added as a new
  // slot.
  EXPECT_EQ(Overrides(controller), 1);
  // The controller's own clip is no override.
  engine::AnimationClipPtr own;
  // The first of each pair is the controller's own clip and the second its replacement, so the
  // original is found through first even while "Wave" overrides it.
  for (const auto& pair : controller->GetOverrides())
    if (pair.first && pair.first->name == "IdleUI_MM_Left") own = pair.first;
  EmoteUtils::ApplyClip(controller.get(), own, "IdleUI_MM_Left");
  EXPECT_EQ(Overridden(controller), "");
  EmoteUtils::ApplyClip(controller.get(), Clip("Wave", 1), "IdleUI_MM_Left");
  // A controller of the other side, gender and role gets a clip too, so that the clearing is shown
  // to reach beyond the striker's controller.
  EmoteUtils::ApplyClip(EmoteUtils::OpponentFemaleGoalkeeperController().get(), Clip("Jump", 1), "Reward_Win");
  EmoteUtils::RemoveAllOverrides();
  EXPECT_EQ(Overrides(controller), 0);
  EXPECT_EQ(Overrides(EmoteUtils::OpponentFemaleGoalkeeperController()), 0);
}

// PrimaryRole and SecondaryRole depend on the role passed in, while Striker and GoalKeeper name a
// character outright and so work with None. When two flags lead to the same character, as Striker
// and PrimaryRole do for an attacker, it is listed once.
TEST_F(EmoteUtilsTest, ActorsFollowTheFlagsAndTheRole) {
  auto emote = Matchmaking("Roles", 1);
  struct Case {
    int32_t flags;
    int32_t role;
    std::vector<engine::GameObject*> actors;
  };
  const std::vector<Case> cases = {
      {EmoteScriptableBase::PrimaryRole, EmoteUtils::Attacker, {striker}},
      {EmoteScriptableBase::PrimaryRole, EmoteUtils::Defender, {keeper}},
      {EmoteScriptableBase::SecondaryRole, EmoteUtils::Attacker, {keeper}},
      {EmoteScriptableBase::Striker | EmoteScriptableBase::PrimaryRole, EmoteUtils::Attacker, {striker}},
      {EmoteScriptableBase::GoalKeeper | EmoteScriptableBase::Striker, EmoteUtils::None, {striker, keeper}},
  };
  for (const Case& c : cases) {
    emote->activeActors = c.flags;
    EXPECT_EQ(EmoteUtils::GetSceneActors(emote.get(), c.role, true), c.actors) << c.flags << " " << c.role;
  }
  emote->activeActors = EmoteScriptableBase::PrimaryRole;
  // A role-relative flag cannot be resolved without a role. The result is then nullopt, which is
  // distinct from an empty list of actors, and an error is logged.
  EXPECT_EQ(EmoteUtils::GetSceneActors(emote.get(), EmoteUtils::None, false), std::nullopt);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "activeRole"));
  EXPECT_EQ(EmoteUtils::GetActorRole(striker), 5);
  EXPECT_EQ(EmoteUtils::GetActorRole(opponentKeeper), 6);
}

// The emote carries an eye target, a prop and a ball rig, all made from the same template, so the
// name prefix "EmoteProp" finds each kind of instance in the final count.
TEST_F(EmoteUtilsTest, PropsEyeTargetsAndTheBallRigComeAndGoWithTheComposite) {
  auto emote = Matchmaking("Props", 1.0f);
  emote->clipsData[0].eyesData = {Clip("LookUp", 1), "EmoteProp", false};
  Sub prop;
  prop.data = {Clip("PropSpin", 1), "EmoteProp", Vector3(0, 1, 0), Vector3(), "", "Hand"};
  Sub rig;
  rig.subAnimationActors = EmoteScriptableBase::SubAnimationActors::BallMatchmaking;
  rig.data = {Clip("BallUp", 1), "EmoteProp", Vector3(), Vector3(), "", "Ball_Joint"};
  emote->subClips = {prop, rig};
  SetNext(Player::Local, Add(35022, emote));
  EmoteUtils::PlayMatchmakingEmotes(0);
  StepTo(0.1);
  // The prop hangs from the striker itself: it has no joint "Hand".
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Joint Hand not found"));
  engine::Transform* hung = nullptr;
  // Matching by prefix keeps the search independent of any suffix on the instance's name.
  for (engine::Transform* child : striker->transform()->children())
    if (child->name().starts_with("EmoteProp")) hung = child;
  ASSERT_NE(hung, nullptr);
  EXPECT_EQ(hung->localPosition(), Vector3(0, 1, 0));
  // The eyes follow the target's joint; the ball rides on the rig.
  EyeHandler* eyes = striker->GetComponent<EyeHandler>();
  ASSERT_NE(eyes->Target(), nullptr);
  EXPECT_EQ(eyes->Target()->name(), "Eyes_Joint");
  EXPECT_EQ(ball->transform()->parent()->name(), "Ball_Joint");
  StepTo(2.5);  // the opponent's default 2 s + 0.2 s
  EXPECT_EQ(eyes->Target()->name(), "LookHere");
  EXPECT_EQ(ball->transform()->parent(), ballParent->transform());
  EXPECT_EQ(ball->transform()->localPosition(), Vector3(0.5f, 0, 0));
  // Destroyed objects leave the scene with a later frame, so the count waits for two of them.
  StepFrames(2);
  size_t left = 0;
  // The true argument takes in inactive objects, so an instance that was merely switched off would
  // still be counted as left over.
  for (engine::Animator* animator : engine::Object::FindObjectsOfType<engine::Animator>(true))
    left += animator->gameObject()->name().starts_with("EmoteProp") ? 1 : 0;
  EXPECT_EQ(left, 0u) << "props, eye targets and rigs are destroyed at the end";
}

// Broken data: the side plays its built-in emote instead, and nothing is thrown.
TEST_F(EmoteUtilsTest, ASideWithBrokenEmoteDataPlaysTheBuiltInEmote) {
  struct Case {
    const char* name;
    void (*breakIt)(EmoteScriptableMatchmaking&);
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"unknown sub-clip kind",
       [](EmoteScriptableMatchmaking& e) {
         // 7 is cast in as a kind the code does not know, which makes the side fall back as a
         // whole instead of just skipping the sub-clip.
         Sub sub;
         sub.subAnimationActors = static_cast<EmoteScriptableBase::SubAnimationActors>(7);
         e.subClips = {sub};
       },
       "unknown kind"},
      {"no clip data", [](EmoteScriptableMatchmaking& e) { e.clipsData.clear(); }, "no clip data"},
      {"no character clip", [](EmoteScriptableMatchmaking& e) { e.clipsData[0].actorClip = nullptr; }, "no clip data"},
  };
  // Raised before each use, so every case registers its asset under an id of its own, starting at
  // 35031.
  int32_t id = 35030;
  for (const Case& c : cases) {
    auto emote = Matchmaking(c.name, 1.0f);
    c.breakIt(*emote);
    SetNext(Player::Local, Add(++id, emote));
    // Two of the cases expect the same message, so without clearing, the second could pass on the
    // error logged by the first.
    log().Clear();
    EmoteUtils::RemoveAllOverrides();
    EXPECT_NO_THROW(EmoteUtils::PlayMatchmakingEmotes(0.0f)) << c.name;
    StepFrames(2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.logged)) << c.name;
    EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController()), "Emote_Default_MM") << c.name;
    // The fallback behaves like a chosen default emote: its clip goes into the controller, but the
    // striker gets no play command.
    EXPECT_FALSE(Playing(striker, "IdleUI_MM_Left_Emote")) << c.name;
    // Outlasts the built-in emote's 2.2 s, so that the next case does not start while this one is
    // still running.
    StepSeconds(3);
  }
}

TEST_F(EmoteUtilsTest, AVariantWithoutAFemaleEntryIsLoggedAndTakenAsMale) {
  // SetUp() has already put the first striker on its override controllers, so a new one is made
  // and its female entry removed before the controllers are asked for again. The frame in between
  // lets the old object go.
  engine::Object::Destroy(striker);
  StepFrames(1);
  striker = Character("Striker", "Striker");
  striker->GetComponent<AnimatorAvatarCustomVariant>()->AnimatorAvatars.pop_back();
  EXPECT_EQ(EmoteUtils::FemaleStrikerController(), nullptr);
  EXPECT_FALSE(EmoteUtils::IsPlayerFemale());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no Female entry"));
  EXPECT_NO_THROW(EmoteUtils::PlayMatchmakingEmotes(0.0f));
  StepFrames(2);
  EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController()), "Emote_Default_MM");
}

// One shadow entry is the limit here: two make the call return nothing, while a single entry with
// a null clip is only logged and the composite is still built.
TEST_F(EmoteUtilsTest, APreviewWithMoreShadowsThanTheOneShownPlaysNothing) {
  auto emote = Matchmaking("Shadows", 1.0f);
  emote->shadowsData = {{Clip("S1", 1)}, {Clip("S2", 1)}};
  EXPECT_FALSE(EmoteUtils::GetMatchmakingCompositeAnimation(emote, true, false, 0, false, true, 1.2f, {}));
  emote->shadowsData = {{nullptr}};
  EXPECT_TRUE(EmoteUtils::GetMatchmakingCompositeAnimation(emote, true, false, 0, false, true, 1.2f, {}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "not set up properly"));
}

// A source is due 0.1 s before its sound, but not before 0, so a sound at 0.05 gives a source at
// 0. One source serves the whole emote only if no sound starts before, or exactly when, the
// previous one ends; otherwise every sound gets its own.
TEST_F(EmoteUtilsTest, SoundsShareOneSourceOnlyWhenEachEndsBeforeTheNextStarts) {
  const auto twoSeconds = engine::AudioClip::WithLength("Cheer", 2.0f);
  struct Case {
    std::vector<float> times;
    std::vector<float> sourceTimes;
  };
  const std::vector<Case> cases = {
      {{0, 1, 3}, {0, 0.9f, 2.9f}},
      {{0, 2.5f, 5}, {0}},
      {{0.05f}, {0}},
      {{1, 3}, {0.9f, 2.9f}},  // the second starts just as the first ends
      {{1, 3.1f}, {0.9f}},
  };
  for (const Case& c : cases) {
    auto emote = Matchmaking("Sounds", 1);
    for (float t : c.times) emote->audioClipsData.push_back({twoSeconds, t, Vector3()});
    EmoteUtils::Events events;
    EmoteUtils::CreateAudioClips(events, emote.get(), false);
    std::vector<float> sources;
    size_t plays = 0;
    for (const auto& e : events) {
      // Events that are not a source being created are counted as plays. There must be one per
      // sound, whether or not the source is shared.
      if (dynamic_cast<AudioInstantiateEvent*>(e.get()) != nullptr) {
        sources.push_back(e->delayTime);
      } else {
        ++plays;
      }
    }
    ASSERT_EQ(sources.size(), c.sourceTimes.size()) << c.times.size();
    for (size_t i = 0; i < sources.size(); ++i) EXPECT_NEAR(sources[i], c.sourceTimes[i], 1e-5f);
    EXPECT_EQ(plays, c.times.size());
  }
}

// The camera clips last 3 s against the character's 2 s, so the camera decides when the emote
// ends. Their names differ, which lets a test tell whether the single-player one was chosen.
std::shared_ptr<EmoteScriptableVictory> Victory(const std::string& id) {
  auto emote = std::make_shared<EmoteScriptableVictory>();
  emote->id = id;
  emote->clipsData.push_back({Clip(id, 2.0f), 15, {}});
  emote->cameraClip = Clip(id + "_Cam", 3.0f);
  emote->cameraClipSingleplayer = Clip(id + "_CamAlone", 3.0f);
  return emote;
}

// The clip an animator plays now on its base layer.
std::string ClipPlayed(engine::GameObject* go) {
  auto* animator = go->GetComponent<engine::Animator>();
  animator->Update(0);
  const auto clips = animator->GetCurrentAnimatorClipInfo(0);
  // Playing() tells which state is active, while this tells which clip fills it, so an override
  // that never reached the animator would show up here.
  return clips.empty() || !clips.front().clip ? "" : clips.front().clip->name;
}

TEST_F(EmoteUtilsTest, ASinglePlayersWinPlaysItsEmoteOnTheSceneStrikerWithTheSinglePlayerCameraAndUndoesIt) {
  auto mine = Victory("Cheer");
  EmoteSystem::Instance().AddEmote({.id = 35050, .type = Type::Victory}, mine);
  EmoteSystem::Instance().SetNextEmote(Player::Local, Type::Victory, 35050);
  EmoteUtils::PlayVictoryEmotes(true, true, EmoteUtils::Attacker, EmoteUtils::Attacker);
  // The group is checked with no time stepped in between, because the victory emotes start within
  // the call itself.
  ASSERT_TRUE(EmoteUtils::LastVictoryGroup());
  EXPECT_EQ(EmoteUtils::LastVictoryGroup()->compositeAnimations.size(), 1u);
  EXPECT_EQ(Overridden(EmoteUtils::CameraVictory(), "Victory_Camera"), "Cheer_CamAlone");
  EXPECT_EQ(camera->runtimeAnimatorController(), EmoteUtils::CameraVictory());
  EXPECT_EQ(EmoteUtils::GetEmoteActors(mine, EmoteUtils::Attacker, true), std::vector<engine::GameObject*>{striker});
  EXPECT_TRUE(Playing(striker, "Reward_Win"));
  EXPECT_EQ(ClipPlayed(striker), "Cheer") << "the emote's clip in place of the win clip";
  EXPECT_FALSE(Playing(opponentStriker, "Reward_Lose")) << "a single player's match has no other side";
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] victory emote 35050"));
  StepTo(3.2);  // the camera clip is the longest: 3 s
  EXPECT_EQ(Overridden(EmoteUtils::CameraVictory(), "Victory_Camera"), "");
  // The camera and the character are cleared together when the longest clip ends, although the
  // character's own clip was over at 2 s.
  EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController(), "Victory"), "");
}

TEST_F(EmoteUtilsTest, WhenTheOpponentWinsThePlayersFirstActorOnlyLosesAndTheOpponentsCameraIsTheDefeatOne) {
  auto mine = Victory("Mine");
  // Both roles act, so there are two possible losers. Only the first in role order, the keeper
  // when defending, may play the losing state.
  mine->activeActors = EmoteScriptableBase::PrimaryRole | EmoteScriptableBase::SecondaryRole;
  auto theirs = Victory("Theirs");
  EmoteSystem::Instance().AddEmote({.id = 35051, .type = Type::Victory}, mine);
  EmoteSystem::Instance().AddEmote({.id = 35052, .type = Type::Victory}, theirs);
  EmoteSystem::Instance().SetNextEmote(Player::Local, Type::Victory, 35051);
  EmoteSystem::Instance().SetNextEmote(Player::Opponent, Type::Victory, 35052);
  EmoteUtils::PlayVictoryEmotes(false, false, EmoteUtils::Defender, EmoteUtils::Attacker);
  ASSERT_TRUE(EmoteUtils::LastVictoryGroup());
  EXPECT_EQ(EmoteUtils::LastVictoryGroup()->compositeAnimations.size(), 2u);
  // Defending, the keeper comes first.
  EXPECT_EQ(EmoteUtils::GetEmoteActors(mine, EmoteUtils::Defender, true), (std::vector<engine::GameObject*>{keeper, striker}));
  EXPECT_TRUE(Playing(keeper, "Reward_Lose"));
  EXPECT_FALSE(Playing(striker, "Reward_Lose"));
  EXPECT_EQ(Overridden(EmoteUtils::MaleGoalkeeperController(), "Victory"), "") << "the loser shows none of its emote";
  EXPECT_TRUE(Playing(opponentStriker, "Reward_Win"));
  EXPECT_EQ(ClipPlayed(opponentStriker), "Theirs");
  // The opponent's ordinary camera clip goes into the defeat slot, and the victory slot must stay
  // empty, since the player sees this match as lost.
  EXPECT_EQ(Overridden(EmoteUtils::CameraVictory(), "Defeat_Camera"), "Theirs_Cam");
  EXPECT_EQ(Overridden(EmoteUtils::CameraVictory(), "Victory_Camera"), "");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] victory emote 35052"));
  // Only the winner's emote is reported, so the loser's id must be absent even though its side is
  // part of the group.
  EXPECT_FALSE(log().Contains(engine::LogLevel::Log, "[journey] victory emote 35051"));
}

TEST_F(EmoteUtilsTest, BrokenVictoryDataPlaysTheBuiltInEmoteOrNothing) {
  // Props with no acting character: the built-in emote instead.
  auto broken = Victory("NoActor");
  broken->activeActors = 0;
  // A default sub-clip is enough here: with activeActors at 0 there is no character to attach it
  // to, which is the error expected below.
  broken->subClips.push_back(Sub{});
  EmoteSystem::Instance().AddEmote({.id = 35053, .type = Type::Victory}, broken);
  EmoteSystem::Instance().SetNextEmote(Player::Local, Type::Victory, 35053);
  EXPECT_NO_THROW(EmoteUtils::PlayVictoryEmotes(true, true, EmoteUtils::Attacker, EmoteUtils::Attacker));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no acting character"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] victory emote 35000"));
  EXPECT_EQ(Overridden(EmoteUtils::CameraVictory(), "Victory_Camera"), "Emote_Default_Victory_Camera");
  // Lets the built-in emote finish. The second half expects the striker not to be in "Reward_Win",
  // a state this first emote put it in.
  StepTo(5.0);

  // A role-relative emote (the built-in one too) with no role: logged, nothing plays.
  auto relative = Victory("Relative");
  relative->activeActors = EmoteScriptableBase::PrimaryRole;
  EmoteSystem::Instance().AddEmote({.id = 35054, .type = Type::Victory}, relative);
  EmoteSystem::Instance().SetNextEmote(Player::Local, Type::Victory, 35054);
  // Kept to compare by identity: a failed start must leave the last group as it was, neither
  // replaced nor emptied.
  const auto before = EmoteUtils::LastVictoryGroup();
  EXPECT_NO_THROW(EmoteUtils::PlayVictoryEmotes(true, true, EmoteUtils::None, EmoteUtils::None));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "activeRole"));
  EXPECT_EQ(EmoteUtils::LastVictoryGroup(), before);
  EXPECT_FALSE(Playing(striker, "Reward_Win"));
}

TEST_F(EmoteUtilsTest, APreviewWithoutABallRigHidesTheMenuBallForItsLengthAndTheDefaultKeepsIt) {
  int32_t ended = 0;
  auto dance = Matchmaking("Dance", 1.0f);
  // The callback counts its calls, so the later check proves that it ran exactly once and not
  // merely that it ran.
  ASSERT_TRUE(EmoteUtils::PlayEmotePreview(dance, false, [&ended] { ++ended; }));
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_TRUE(Playing(striker, "IdleUI_MM_Left_Emote"));
  // Just past the 1 s clip. A preview ends with the clip itself; the extra 0.2 s of a real
  // matchmaking emote would keep it going until 1.2 and fail these checks.
  StepTo(1.1);
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Overridden(EmoteUtils::MaleStrikerController()), "");

  ASSERT_TRUE(EmoteUtils::PlayEmotePreview(EmoteSystem::Instance().defaultMatchMakingEmoteBundle(), false, nullptr));
  EXPECT_TRUE(ball->activeSelf());

  // The base type is neither a matchmaking nor a victory emote, so the preview is refused and the
  // log names the type.
  EXPECT_FALSE(EmoteUtils::PlayEmotePreview(std::make_shared<EmoteScriptableBase>(), false, nullptr));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Emote type EmoteScriptableBase not supported"));
}

// An empty string, a null clip or a zero vector counts as unset and lets the next variant supply
// that field. A variant therefore cannot use a zero offset to cancel one set in the plain data.
TEST(EmoteAssetTest, EachSubClipFieldComesFromTheFirstVariantThatSetsIt) {
  Sub sub;
  sub.data = {Clip("Man", 1), "ManProp", Vector3(1, 0, 0), Vector3(0, 90, 0), "", "Hand"};
  sub.dataMirrored = {nullptr, "", Vector3(-1, 0, 0), Vector3(), "", ""};
  sub.dataWoman = {Clip("Woman", 1), "", Vector3(), Vector3(), "", "WomanHand"};
  sub.dataWomanMirrored = {Clip("WomanMirrored", 1), "", Vector3(), Vector3(), "", ""};
  struct Case {
    bool mirrored, female;
    const char* clip;
    Vector3 offset;
    const char* joint;
  };
  const std::vector<Case> cases = {
      {false, false, "Man", Vector3(1, 0, 0), "Hand"},
      {true, false, "Man", Vector3(-1, 0, 0), "Hand"},
      {false, true, "Woman", Vector3(1, 0, 0), "WomanHand"},
      {true, true, "WomanMirrored", Vector3(-1, 0, 0), "Hand"},
  };
  for (const Case& c : cases) {
    const auto d = sub.Data(c.mirrored, c.female);
    EXPECT_EQ(d.clip->name, c.clip) << c.mirrored << c.female;
    EXPECT_EQ(d.offset, c.offset) << c.mirrored << c.female;
    EXPECT_EQ(d.joint, c.joint) << c.mirrored << c.female;
    EXPECT_EQ(d.templateObject, "ManProp");
    EXPECT_EQ(d.rotation, Vector3(0, 90, 0));
  }
}

TEST(EmoteAssetTest, LengthsAreCachedFromTheClipsUnlessTheDataFixesThem) {
  EmoteScriptableVictory victory;
  victory.clipsData = {{Clip("A", 2), 5, {}}, {Clip("B", 3), 9, {}}};
  victory.cameraClip = Clip("Cam", 4);
  EXPECT_FLOAT_EQ(victory.CameraClipLengthMax(), 4);
  EXPECT_FLOAT_EQ(victory.CameraClipLengthMin(), 4);
  EXPECT_FLOAT_EQ(victory.ClipLengthMax(), 4);  // the camera outlasts every character
  EXPECT_FLOAT_EQ(victory.ClipLengthMin(), 2);
  // Swapped in after the length was first asked for, so 9 s has no effect. Clips have to be in
  // place before the first length call.
  victory.clipsData[1].actorClip = Clip("Longer", 9);
  EXPECT_FLOAT_EQ(victory.ClipLengthMax(), 4) << "kept once worked out";
  victory.cameraClipSingleplayer = Clip("Alone", 1);
  EXPECT_EQ(victory.GetCameraClip(true, true)->name, "Alone");
  // A preview without a clip of its own falls back to the ordinary camera clip; once
  // cameraClipPreview is set, the same call returns that instead.
  EXPECT_EQ(victory.GetCameraClip(false, true)->name, "Cam");
  victory.cameraClipPreview = Clip("Preview", 1);
  EXPECT_EQ(victory.GetCameraClip(false, true)->name, "Preview");

  auto fixed = Matchmaking("Fixed", 1.0f);
  // A maximum set in the data wins over the clips, here 4.5 against 1, while the minimum is still
  // taken from the clips.
  fixed->clipLengthMax = 4.5f;
  EXPECT_FLOAT_EQ(fixed->ClipLengthMax(), 4.5f);
  EXPECT_FLOAT_EQ(fixed->ClipLengthMin(), 1.0f);
}

}  // namespace emote_utils_test
