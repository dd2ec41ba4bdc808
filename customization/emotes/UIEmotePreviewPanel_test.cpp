/*
 * Checks the preview panel against a small scene built by hand: a striker, a camera rig with its
 * joint, and a reward spot. The fixture hands these objects to EmoteUtils through its hooks and
 * registers emotes with their data already present, so Setup starts a preview at once, without the
 * wait for a package. The tests then read camera, rig and character while the loop runs and again
 * after the panel is hidden or closed.
 */
#include "customization/emotes/UIEmotePreviewPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "customization/character/CharacterCustomVariant.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteUtils.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/render/Camera.h"
#include "match/striker/LookAtShotPos.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace emote_preview_panel_test {

using Type = EmoteSystem::EmoteType;
using engine::Vector3;

engine::AnimationClipPtr Clip(const std::string& name, float length) {
  return std::make_shared<engine::AnimationClip>(name, length, false);
}

// The other striker of the scene, the level's emote camera rig (its joint's
// holder switched off) and the player's reward spot.
class EmotePreviewPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    other = CreateObject("OpponentStriker");
    other->AddComponent<engine::Animator>()->SetController("Striker");
    auto* variant = other->AddComponent<AnimatorAvatarCustomVariant>();
    variant->AnimatorAvatars = {{CharacterFilterFlag::Male, "Striker", ""}};
    variant->myAnimator = other->GetComponent<engine::Animator>();
    rig = CreateObject("CameraEmote")->AddComponent<engine::Animator>();
    rig->SetController("CameraEmote");
    // A pose that no preview produces here, so finding it again after Hide shows that the rig was
    // put back and not just left alone.
    rig->transform()->SetPosition(Vector3(9, 9, 9));
    holder = CreateObject("JointHolder", rig->gameObject());
    joint = CreateObject("CameraEmoteJoint", holder);
    // Starts switched off, so that a test can see the panel switch it on.
    holder->SetActive(false);
    spot = CreateObject("RewardPos_Player");
    spot->transform()->SetPosition(Vector3(3, 0, 1));
    // The lambda reads the fixture's fields when it is called, through the captured pointer.
    EmoteUtils::hooks().sceneObjects = [this] {
      EmoteUtils::SceneObjects s;
      s.opponentStriker = other;
      s.cameraEmote = rig;
      s.cameraEmoteJoint = joint->transform();
      s.playerRewardSpot = spot->transform();
      return s;
    };
    canvas = engine::ui::testsupport::MakeCanvas(1280, 720);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("UIEmotePreviewPanel"), canvas.go);
    go->SetActive(true);
    panel = go->GetComponent<UIEmotePreviewPanel>();
  }
  void TearDown() override {
    // Comes first because the hook points into this fixture; left in place, it would be called
    // after the fixture is gone.
    EmoteUtils::hooks() = {};
    EngineFixture::TearDown();
  }
  // For id 35060 the asset is named "victory_35060". Without the camera clip it is still a victory
  // emote, which is how the error path is reached.
  static std::shared_ptr<EmoteScriptableVictory> Victory(int32_t id, bool withCameraClip) {
    auto emote = std::make_shared<EmoteScriptableVictory>();
    emote->id = "victory_" + std::to_string(id);
    emote->clipsData.push_back({Clip(emote->id, 2.0f), 15, {}});
    if (withCameraClip) emote->cameraClip = Clip(emote->id + "_Cam", 2.0f);
    emote->camPreviewOffset = Vector3(0, 1, -2);
    EmoteSystem::Instance().AddEmote({.id = id, .type = Type::Victory}, emote);
    return emote;
  }
  bool Plays(engine::Animator* animator, const char* state) {
    // An update of no length lets a state just asked for become the current one without moving the
    // animation on.
    animator->Update(0);
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }

  engine::GameObject *other = nullptr, *holder = nullptr, *joint = nullptr, *spot = nullptr;
  engine::Animator* rig = nullptr;
  engine::ui::testsupport::TestCanvas canvas;
  UIEmotePreviewPanel* panel = nullptr;
};

TEST_F(EmotePreviewPanelTest, AVictoryPreviewRidesTheCameraRigFromTheActorAndPutsEverythingBackOnHide) {
  Victory(35060, true);
  auto* look = CreateObject("Head", other)->AddComponent<Rerora::Player::LookAtShotPos>();
  // A shot position other than zero, so that the reset checked below is visible.
  look->shotPos = Vector3(-0.8f, 1, 0);
  ASSERT_NE(panel, nullptr);
  panel->Setup("35060", nullptr, "promo_panel_buy_label");
  ASSERT_TRUE(panel->Previewing());
  EXPECT_TRUE(look->resetRequested) << "the head lets go of the last match's shot";
  EXPECT_EQ(look->shotPos, Vector3::zero());
  engine::Camera* camera = panel->PreviewCamera();
  ASSERT_NE(camera, nullptr);
  // The parent is what makes the camera ride: it has no motion of its own.
  EXPECT_EQ(camera->transform()->parent(), joint->transform());
  EXPECT_TRUE(holder->activeSelf()) << "the joint's holder is switched on for the ride";
  EXPECT_EQ(other->transform()->position(), Vector3(3, 0, 1));
  // Spot (3, 0, 1) plus camPreviewOffset (0, 1, -2) gives (3, 1, -1).
  EXPECT_EQ(rig->transform()->position(), Vector3(3, 1, -1)) << "the actor's position plus the preview offset";
  EXPECT_TRUE(Plays(rig, "VictoryEmote"));
  EXPECT_TRUE(Plays(other->GetComponent<engine::Animator>(), "Reward_Win"));
  const auto override = EmoteUtils::OpponentMaleStrikerController();
  ASSERT_TRUE(override);
  ASSERT_TRUE(override->Get("Victory"));
  EXPECT_EQ(override->Get("Victory")->name, "victory_35060");

  // The raw pointer cannot tell whether the camera still exists; the Ref turns false once it is
  // destroyed.
  const engine::Ref<engine::Camera> kept(camera);
  panel->Hide(false);
  // Hide only switches the camera off. The step gives the exit time to end and the destruction
  // time to happen.
  Step(0.02);
  EXPECT_FALSE(panel->Previewing());
  EXPECT_FALSE(kept) << "the camera goes with the panel";
  EXPECT_EQ(rig->transform()->position(), Vector3(9, 9, 9));
  EXPECT_EQ(override->Get("Victory"), nullptr) << "the aborted pass undid its clips";
}

// Records the emotes reported as seen.
class SeenServices : public GameManagerServices {
 public:
  // Takes the place of the real report and keeps the ids in order, so a test can also see that
  // nothing was sent.
  void AnalyticsOnEmoteSeen(int32_t emoteId) override { seen.push_back(emoteId); }
  std::vector<int32_t> seen;
};

TEST_F(EmotePreviewPanelTest, ClosingPutsTheOtherStrikerAwayAndReportsTheEmoteSeenAndContinueDoesNot) {
  auto services = std::make_shared<SeenServices>();
  GameManager::SetServices(services);
  Victory(35063, true);
  panel->Setup("35063", nullptr, "promo_panel_buy_label");
  ASSERT_TRUE(panel->Previewing());
  panel->Signal_OnContinueRelease();
  EXPECT_TRUE(services->seen.empty());
  // Opening again sets exiting back to false; close would otherwise be ignored as a press during
  // the exit that continue began.
  panel->Setup("35063", nullptr, "promo_panel_buy_label");
  panel->Signal_OnButtonClose();
  // One entry proves both halves: close reported the emote, and continue before it did not.
  EXPECT_EQ(services->seen, std::vector<int32_t>{35063});
  EXPECT_FALSE(other->activeSelf());
  // The services are set for the whole program, so they are taken out again before the next test.
  GameManager::SetServices(nullptr);
}

TEST_F(EmotePreviewPanelTest, AVictoryWithoutCameraClipIsLoggedAndAMatchmakingEmoteKeepsTheCameraOffTheRig) {
  Victory(35061, false);
  panel->Setup("35061", nullptr, "promo_panel_buy_label");
  // The missing clip does not end the preview; only the rig stays still.
  ASSERT_TRUE(panel->Previewing());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Camera clip for emote victory_35061 not found"));
  EXPECT_FALSE(Plays(rig, "VictoryEmote"));
  panel->Hide(false);

  auto wave = std::make_shared<EmoteScriptableMatchmaking>();
  wave->id = "wave";
  wave->clipsData.push_back({Clip("wave", 1.0f), 15, {}});
  EmoteSystem::Instance().AddEmote({.id = 36062, .type = Type::MatchMaking}, wave);
  // The same panel is used again after Hide, so this also covers a second opening with a different
  // kind of emote.
  panel->Setup("36062", nullptr, "promo_panel_buy_label");
  ASSERT_TRUE(panel->Previewing());
  EXPECT_NE(panel->PreviewCamera()->transform()->parent(), joint->transform());
  // Holds for two reasons: Hide restored the pose after the victory, and a matchmaking emote does
  // not move the rig.
  EXPECT_EQ(rig->transform()->position(), Vector3(9, 9, 9));
  EXPECT_TRUE(Plays(other->GetComponent<engine::Animator>(), "IdleUI_MM_Right_Emote"));
}

}  // namespace emote_preview_panel_test
