/*
 * Drives a UI3DManager through scene shows, hides, named animations and frame steps, and checks
 * where the one character stands, which scene is current and which animations have ended. Two
 * scenes, MainPage_ and Hub, are built from the same template and share the character and its
 * spots, so a position alone does not tell which scene placed it. A test may edit the scene data
 * first, then has to call Start before showing anything, because Start activates the root and
 * begins recording ended animation names. After that it moves time with Step or the helpers built
 * on it.
 */
#include "ui/shell/UI3DManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "customization/character/EyeHandler.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UI3DOverlayManager.h"

namespace {

using Base = UI3DManagerBase;

// A manager with one character, its spots and two scenes, built by hand.
class UI3DManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // 1080 x 1920 is 9:16 (0.5625), where the wide-screen offset counts for nothing and the
    // narrow-screen widening does not apply. Tests that leave the size alone can therefore compare
    // positions with the bare spots.
    engine::Screen::SetSize(1080, 1920);
    root = CreateObject("UI3D");
    // The root stays inactive while the scenes are built, so a test can still change allScenes
    // before Start activates it.
    root->SetActive(false);
    cameraGo = CreateObject("Camera3D", root);
    cameraGo->AddComponent<engine::Camera>();
    character = CreateObject("Striker", root);
    desired = Spot("Desired", {0, 0, 0});
    entranceFrom = Spot("EnterFrom", {0, 0, -10});
    exitTo = Spot("ExitTo", {10, 0, 0});
    variantSpot = Spot("Left", {-3, 0, 0});
    cameraSpot = Spot("CameraSpot", {0, 1, -5});
    manager = root->AddComponent<UI3DManager>();
    // Only the camera object is handed over; the manager fills in ui3dCamera itself.
    manager->ui3dCameraGO = cameraGo;
    manager->allScenes.push_back(Scene("MainPage_"));
    manager->allScenes.push_back(Scene("Hub"));
  }

  engine::Transform* Spot(const std::string& name, engine::Vector3 position) {
    engine::GameObject* go = CreateObject(name, root);
    go->transform()->SetPosition(position);
    return go->transform();
  }

  // Either end may be null. With a null `to`, the character finishes at its desired position after
  // variants, which is how the entrance gets its goal.
  static Base::UI3DTweenAnimation Tween(std::string id, engine::Transform* from, engine::Transform* to, float duration) {
    Base::UI3DTweenAnimation tween;
    tween.animationId = std::move(id);
    tween.transformFrom = from;
    tween.transformTo = to;
    tween.duration = duration;
    return tween;
  }

  Base::UI3DSceneDescriptor Scene(const std::string& name) {
    Base::UI3DSceneDescriptor scene;
    scene.SceneName = name;
    scene.CameraPosition = cameraSpot;
    Base::CharacterUI3DSceneData data;
    data.characterObject = character;
    data.desiredPosition = desired;
    // The order matters: with both variants active the manager takes the first match in this list,
    // whatever order they were added in.
    data.desiredPositionVariants = {Base::PositionVariant{"LFemale", variantSpot},
                                    Base::PositionVariant{"RFemale", exitTo}};
    // Three units at 3:4 make the share easy to read: a third of the offset is exactly z = 1.
    data.positionOffsetFor34 = {0, 0, 3};
    Base::UI3DTweenAnimation enter = Tween("enter", entranceFrom, nullptr, 0.5f);
    enter.autoStartAtShow = true;
    Base::UI3DTweenAnimation exit = Tween("exit", nullptr, exitTo, 0.5f);
    exit.autoStartAtHide = true;
    Base::UI3DTweenAnimation writing = Tween("start_writing", nullptr, exitTo, 0.25f);
    Base::UI3DTweenAnimation tagged = Tween("otherstriker_enter", entranceFrom, exitTo, 0.25f);
    // No test defines this tag up front, so the animation is refused by PlayAnimation until
    // DefineTag is called.
    tagged.requiredTags = {"Opp_Male"};
    // Tests reach these by index: 0 enter, 1 exit, 2 start_writing, 3 otherstriker_enter. Keep the
    // order or update them.
    data.allAnimations = {enter, exit, writing, tagged};
    scene.CharactersData.push_back(data);
    return scene;
  }

  void Start() {
    root->SetActive(true);
    manager->OnAnimationEnded.Subscribe(
        [this](UI3DManagerBase*, const Base::OnAnimationEndedEventArgs& args) { ended.push_back(args.animationName); });
  }
  // The frame cap turns an animation that never finishes into a failed expectation instead of an
  // endless loop.
  void StepUntilIdle(int32_t maxFrames = 240) {
    for (int32_t i = 0; i < maxFrames && !manager->animationsInPlay.empty(); ++i) Step();
  }
  // Steps until `count` animations have ended in all.
  void StepUntilEnded(size_t count, int32_t maxFrames = 240) {
    // `ended` is never cleared, so `count` is a total since Start: waiting for a second ending
    // means passing 2, not 1 again.
    for (int32_t i = 0; i < maxFrames && ended.size() < count; ++i) Step();
  }
  engine::Vector3 At() const { return character->transform()->position(); }

  engine::GameObject* root = nullptr;
  engine::GameObject* cameraGo = nullptr;
  engine::GameObject* character = nullptr;
  engine::Transform* desired = nullptr;
  engine::Transform* entranceFrom = nullptr;
  engine::Transform* exitTo = nullptr;
  engine::Transform* variantSpot = nullptr;
  engine::Transform* cameraSpot = nullptr;
  UI3DManager* manager = nullptr;
  std::vector<std::string> ended;
};

TEST_F(UI3DManagerTest, CharactersTakeThePartOfTheWideScreenOffsetTheirScreenCallsFor) {
  struct Case {
    int32_t width, height;
    float z;
  };
  Start();
  // The share runs linearly from 9:16 (0.5625) to 3:4 (0.75). 1200 / 1920 is 0.625, so (0.625 -
  // 0.5625) / 0.1875 = 1/3, and a third of 3 is 1.
  for (const Case& c : {Case{1080, 1920, 0.0f}, Case{1536, 2048, 3.0f}, Case{1200, 1920, 1.0f}}) {
    engine::Screen::SetSize(c.width, c.height);
    // The last argument suppresses the entrance, so the character is at its final place at once
    // and no Step is needed.
    manager->ShowScene("MainPage_", true, true);
    EXPECT_NEAR(At().z, c.z, 1e-4f) << c.width << " x " << c.height;
  }
}

TEST_F(UI3DManagerTest, TheCameraStandsAtItsSpotAndANarrowScreenWidensItsView) {
  Start();
  EXPECT_FALSE(cameraGo->activeSelf()) << "no scene, no camera";
  const float normal = manager->defaultFieldOfView;
  // 1080 / 2160 is exactly 0.5, and the limit itself counts as narrow; 1080 / 2117 is about
  // 0.5101, just above it, and gets nothing extra.
  for (const auto& [height, extra] : std::vector<std::pair<int32_t, float>>{{2160, 6.0f}, {2117, 0.0f}}) {
    engine::Screen::SetSize(1080, height);
    manager->ShowScene("MainPage_", true, true);
    EXPECT_TRUE(cameraGo->activeSelf());
    EXPECT_FLOAT_EQ(manager->ui3dCamera->fieldOfView(), normal + extra) << height;
    EXPECT_EQ(cameraGo->transform()->position(), cameraSpot->position());
  }
  EXPECT_EQ(manager->GetActualScene(), std::optional<std::string>("MainPage_"));
  EXPECT_TRUE(manager->HideScene(true));
  EXPECT_FALSE(cameraGo->activeSelf());
  EXPECT_EQ(manager->GetActualScene(), std::nullopt);
  EXPECT_TRUE(manager->HideScene(true)) << "nothing shown: true and no effect";
}

TEST_F(UI3DManagerTest, TheEntranceMovesTheCharacterInAndTheFirstActiveVariantWins) {
  Start();
  // Added in the opposite order to the descriptor, so the result shows that the descriptor's order
  // decides.
  manager->AddVariant("RFemale");
  manager->AddVariant("LFemale");
  manager->ShowScene("MainPage_", false, false);
  EXPECT_TRUE(manager->isAnimatingEntrance);
  // The tween's start is applied within ShowScene, before any frame, so the character is not seen
  // at its desired position first.
  EXPECT_EQ(At(), entranceFrom->position());
  StepUntilIdle();
  EXPECT_EQ(At(), variantSpot->position()) << "LFemale comes first in the descriptor";
  EXPECT_EQ(ended, std::vector<std::string>{"enter"});
  EXPECT_FALSE(manager->isAnimatingEntrance);
}

// The eyes take the scene's default, then the entrance's start, then its end.
TEST_F(UI3DManagerTest, TheEyesFollowTheEyeDataOfTheSceneAndOfEachTween) {
  // The eye handler is reached as the client's root reaches it.
  Base::hooks().aimEyes = [](engine::Component* handler, engine::Transform* target, bool follow, engine::Vector3 rotation) {
    auto* eyes = dynamic_cast<EyeHandler*>(handler);
    if (target == nullptr) {
      eyes->SetToRotation(rotation);
    } else if (follow) {
      eyes->FollowTransform(target);
    } else {
      eyes->LookAtTransform(target);
    }
  };
  auto* eyes = character->AddComponent<EyeHandler>();
  eyes->leftEye = CreateObject("LeftEye", character)->AddComponent<Eye>();
  eyes->rightEye = CreateObject("RightEye", character)->AddComponent<Eye>();
  engine::Transform* camera = Spot("LookHere", {0, 5, 0});
  engine::Transform* ball = Spot("Ball", {0, 0, 8});
  // The reference points into allScenes, so no scene may be added while it is in use.
  Base::CharacterUI3DSceneData& data = manager->allScenes[0].CharactersData[0];
  data.eyeHandler = eyes;
  data.defaultEyeData = {true, {}, false, {0, 20, 0}};
  Base::UI3DTweenAnimation& enter = data.allAnimations[0];
  enter.startEyeData = {true, camera, true, {}};
  enter.endEyeData = {true, ball, false, {}};
  // Not applied: the exit leaves the eyes where they are.
  data.allAnimations[1].startEyeData = {false, camera, true, {}};
  Start();

  std::vector<std::string> seen;
  const auto note = [&] {
    seen.push_back(eyes->Target() == nullptr ? "rotation" : eyes->Target()->gameObject()->name() +
                                                                (eyes->IsFollowing() ? " followed" : " looked at"));
  };
  manager->ShowScene("MainPage_", false, false);
  // The entrance started right after the default was applied.
  note();
  // The target is already the camera spot, yet the eyes still hold the default 20 degrees:
  // following only turns them as frames pass. This is what shows that the default was applied
  // first.
  EXPECT_NEAR(eyes->leftEye->transform()->localEulerAngles().y, 20.0f, 1e-3f);
  // The dot product of two unit vectors: 1 when the eye points straight at the spot, smaller the
  // further it is turned away.
  const auto facingCamera = [&] {
    const engine::Vector3 toCamera = (camera->position() - eyes->leftEye->transform()->position()).normalized();
    return engine::Vector3::Dot(eyes->leftEye->transform()->forward(), toCamera);
  };
  const float before = facingCamera();
  Step();
  // Following: the eyes turn toward the target, a little every frame, as the character moves in.
  EXPECT_GT(facingCamera(), before);
  StepUntilIdle();
  note();
  EXPECT_EQ(seen, (std::vector<std::string>{"LookHere followed", "Ball looked at"}));
  const engine::Vector3 toBall = (ball->position() - eyes->rightEye->transform()->position()).normalized();
  // A single look turns the eyes fully at once, so a value of nearly 1 is expected here, unlike
  // the gradual turn while following.
  EXPECT_NEAR(engine::Vector3::Dot(eyes->rightEye->transform()->forward(), toBall), 1.0f, 1e-4f);

  manager->HideScene(false);
  StepUntilIdle();
  EXPECT_EQ(eyes->Target(), ball);
}

TEST_F(UI3DManagerTest, AShowDuringTheEntranceWaitsForTheExitThenTheNewSceneEnters) {
  Start();
  manager->ShowScene("MainPage_", false, false);
  Step();
  manager->ShowScene("Hub", false, false);
  EXPECT_EQ(manager->GetPendingScene(), std::optional<std::string>("Hub"));
  EXPECT_EQ(manager->GetActualScene(), std::optional<std::string>("MainPage_"));
  // One step does both: the entrance's end is reported and the waiting hide starts the exit, so
  // the flag can be checked straight away.
  StepUntilEnded(1);  // the entrance ends, the exit starts
  EXPECT_TRUE(manager->isAnimatingExit);
  EXPECT_FALSE(manager->PlayAnimation("start_writing", false)) << "not during an exit";
  StepUntilEnded(2);  // the exit ends, the pending scene shows and enters
  EXPECT_EQ(manager->GetActualScene(), std::optional<std::string>("Hub"));
  EXPECT_TRUE(manager->isAnimatingEntrance);
  EXPECT_EQ(ended, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(UI3DManagerTest, AShowDuringAnExitWaitsForItsEnd) {
  Start();
  // Without an entrance nothing is in play, so the hide can start the exit immediately and the
  // first name in `ended` is the exit's.
  manager->ShowScene("MainPage_", false, true);
  EXPECT_FALSE(manager->HideScene(false)) << "the exit runs first";
  Step();
  manager->ShowScene("Hub", false, true);
  EXPECT_EQ(manager->GetActualScene(), std::optional<std::string>("MainPage_"));
  StepUntilEnded(1);
  EXPECT_EQ(manager->GetActualScene(), std::optional<std::string>("Hub"));
  EXPECT_EQ(manager->GetPendingScene(), std::nullopt);
}

TEST_F(UI3DManagerTest, AnAnimationAskedForDuringTheEntranceRunsAfterIt) {
  Start();
  manager->ShowScene("MainPage_", false, false);
  // True means accepted, not started: the request is queued until the entrance is over.
  EXPECT_TRUE(manager->PlayAnimation("start_writing", false));
  StepUntilEnded(1);
  EXPECT_EQ(ended, std::vector<std::string>{"enter"});
  EXPECT_TRUE(manager->isAnimatingCustomAnimations) << "the queued request started";
  StepUntilIdle();
  EXPECT_EQ(ended, (std::vector<std::string>{"enter", "start_writing"}));
  EXPECT_EQ(At(), exitTo->position());
}

TEST_F(UI3DManagerTest, AnUndefinedTagKeepsAnAnimationFromPlayingButNotFromBeingSkipped) {
  Start();
  manager->ShowScene("MainPage_", false, true);
  EXPECT_FALSE(manager->PlayAnimation("otherstriker_enter", false));
  // Skipping ignores required tags and puts the character at the tween's end at once, with no Step
  // in between.
  EXPECT_TRUE(manager->SkipAnimation("otherstriker_enter"));
  EXPECT_EQ(At(), exitTo->position());
  manager->DefineTag("Opp_Male");
  EXPECT_TRUE(manager->PlayAnimation("otherstriker_enter", false));
  EXPECT_EQ(manager->PlayAnimation("no_such_animation", false), false);
}

TEST_F(UI3DManagerTest, AZeroLengthTweenSnapsToItsEnd) {
  manager->allScenes[0].CharactersData[0].allAnimations[2].duration = 0.0f;  // start_writing
  Start();
  manager->ShowScene("MainPage_", false, true);
  ASSERT_TRUE(manager->PlayAnimation("start_writing", true));
  // No time has passed and the duration is zero, so elapsed over duration would be 0 / 0; the
  // tween has to count as finished instead.
  Step(0.0);  // a frame on the very start time
  EXPECT_EQ(At(), exitTo->position());
  StepUntilIdle();
  EXPECT_EQ(ended, std::vector<std::string>{"start_writing"});
}

TEST_F(UI3DManagerTest, AListenerThatChangesTheSceneMidWalkDoesNotBreakTheWalk) {
  Start();
  bool switched = false;
  // This listener is called while the manager walks its running animations, and the forced show
  // replaces that list under the walk. The flag limits the switch to the first ending; otherwise
  // the end of Hub's entrance would show Hub again.
  manager->OnAnimationEnded.Subscribe([this, &switched](UI3DManagerBase*, const Base::OnAnimationEndedEventArgs&) {
    if (!switched) manager->ShowScene("Hub", true, false);
    switched = true;
  });
  manager->ShowScene("MainPage_", false, false);
  StepUntilEnded(1);
  EXPECT_EQ(manager->GetActualScene(), std::optional<std::string>("Hub"));
  EXPECT_TRUE(manager->isAnimatingEntrance);
  // The Hub's own entrance runs to its end on the walks that follow.
  StepUntilEnded(2);
  EXPECT_FALSE(manager->isAnimatingEntrance);
  EXPECT_EQ(At(), desired->position());
}

TEST_F(UI3DManagerTest, PausedRenderingResumesWithTheNextShowAndTheManagersAreFoundByType) {
  Start();
  manager->ShowScene("MainPage_", true, true);
  manager->PauseRendering();
  EXPECT_FALSE(cameraGo->activeSelf());
  // The name is not found, so the current scene stays as it is, but rendering paused earlier is
  // still resumed.
  manager->ShowScene("NoSuchScene", true, true);
  EXPECT_TRUE(cameraGo->activeSelf()) << "an unknown name only resumes the camera";
  EXPECT_EQ(manager->GetActualScene(), std::optional<std::string>("MainPage_"));
  EXPECT_EQ(UI3DManager::Get(), manager);
  // The lookup is by manager type: the UI3DManager present here is not returned for the overlay
  // type, which has no instance.
  EXPECT_EQ(UI3DOverlayManager::Get(), nullptr);
}

}  // namespace
