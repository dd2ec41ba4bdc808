// Tile sheets, scrolling textures and the shader loop time.

#include "presentation/stage/UVTileSequencer.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/stage/AnimateTiledTexture.h"
#include "presentation/stage/ScrollingUVs.h"
#include "presentation/stage/ShaderLoopTimeManager.h"
#include "presentation/stage/UVTileSequencerControllable.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector2;
using Fill = UVTileSequencerControllable::FillBehaviour;
using Anim = UVTileSequencerControllable::UvAnimationData;

// Make stores the material that Frames reads, so a test has to call Make before Frames.
class TileTest : public EngineFixture {
 protected:
  // An inactive object with a renderer on a fresh material; `T` added and
  // returned for set-up before the object is switched on.
  template <class T>
  T* Make(engine::GameObject*& go) {
    go = CreateObject("Tiles");
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // Kept in the fixture as well as on the renderer, so a test can read the shared material
    // itself and tell it from a copy the renderer has made.
    material = engine::Material::Create("Tiles");
    renderer->SetSharedMaterial(material);
    return go->AddComponent<T>();
  }
  // The frames written, one per change, over `seconds` of 1/100 s frames.
  std::vector<int32_t> Frames(double seconds, size_t limit = 64) {
    std::vector<int32_t> out;
    float last = material->GetFloat("_Frame");
    // Until something writes "_Frame" there is no earlier value to compare with, so the first
    // value seen counts as a change, whatever GetFloat gave for last.
    bool any = material->HasProperty("_Frame");
    // Ends at whichever comes first, the time or the limit. With a limit the clock stops right
    // after the last wanted change, which matters to tests that look at the sequencer's state
    // afterwards.
    for (double t = 0; t < seconds && out.size() < limit; t += 0.01) {
      Step(0.01);
      if (!material->HasProperty("_Frame")) continue;
      const float now = material->GetFloat("_Frame");
      if (!any || now != last) out.push_back(static_cast<int32_t>(now));
      any = true;
      last = now;
    }
    return out;
  }
  std::shared_ptr<engine::Material> material;
};

TEST_F(TileTest, ASheetPlaysBackAndForthForeverTurningAtZeroOneUpdateLate) {
  engine::GameObject* go = nullptr;
  UVTileSequencer* s = Make<UVTileSequencer>(go);
  s->frameCount = 4;
  s->time = 0.1f;
  go->SetActive(true);
  std::vector<float> writes;
  std::vector<double> at;
  // No frame has the number -1, so the first write is recorded even if it is frame 0.
  float last = -1;
  // 120 steps of 0.01 s make 1.2 s; the seven gaps between the eight writes compared below take
  // about 0.71 s of it.
  for (int32_t i = 0; i < 120; ++i) {
    Step(0.01);
    if (material->HasProperty("_Frame") && material->GetFloat("_Frame") != last) {
      last = material->GetFloat("_Frame");
      writes.push_back(last);
      at.push_back(engine::Time::time());
    }
  }
  // Stops the test here when there are too few writes, since begin() + 8 and at[6] would otherwise
  // reach past the end.
  ASSERT_GE(writes.size(), 8u);
  EXPECT_EQ(std::vector<float>(writes.begin(), writes.begin() + 8), (std::vector<float>{1, 2, 3, 2, 1, 0, 1, 2}));
  // One frame time between writes, one update more at the turn at 0.
  EXPECT_NEAR(at[1] - at[0], 0.1, 0.011);
  // writes[5] is the 0 at the turn, so the gap to writes[6] is the longer one. A change is only
  // noticed at a step, hence a tolerance just over one step of 0.01 s.
  EXPECT_NEAR(at[6] - at[5], 0.11, 0.011);
}

// Sub-sequences: 0 "sit" 0..1, 1 "hop" 2..5 ping-pong twice, 2 "cheer" 6..7.
class ControllableTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    engine::GameObject* go = nullptr;
    tiles = Make<UVTileSequencerControllable>(go);
    // Frames reads the fixture's material, so the sequencer has to write to that one and not to a
    // copy of its own.
    tiles->useSharedMaterial = true;
    tiles->AllUVAnimations = {Anim{"sit", 0, 1, 0.05f, false, 1}, Anim{"hop", 2, 5, 0.05f, true, 2},
                              Anim{"cheer", 6, 7, 0.05f, false, 1}};
    go->SetActive(true);
    // Subscribed after the object is switched on, so completed holds only what is announced from
    // here on.
    tiles->OnAnimationCompleted.Subscribe([this](UVTileSequencerControllable*, const auto& e) {
      // An entry joins the name and the number of the next fill behaviour: "hop>0" is hop ending
      // with behaviour 0 to follow.
      completed.push_back(e.animationName + ">" + std::to_string(static_cast<int32_t>(e.nextFillBehaviour)));
    });
  }
  UVTileSequencerControllable* tiles = nullptr;
  std::vector<std::string> completed;
};

TEST_F(ControllableTest, APingPongPlaysItsInternalLoopsWithoutRepeatingItsTurningFrame) {
  tiles->Play("hop", Fill::HoldEnd, false);
  // One round from 2 up to 5 and back takes six steps, so two rounds give 1 + 6 + 6 = 13 frames;
  // the 2 in the middle ends the first round and begins the second.
  EXPECT_EQ(Frames(2), (std::vector<int32_t>{2, 3, 4, 5, 4, 3, 2, 3, 4, 5, 4, 3, 2}));
  EXPECT_EQ(completed, (std::vector<std::string>{"hop>0"}));
  EXPECT_FALSE(tiles->isPlaying);
}

TEST_F(ControllableTest, ReversedItRunsFromTheEndAndALoopAfterItGoesForwards) {
  tiles->Play("hop", Fill::Loop, true);
  // Two reversed rounds fill 13 entries, indexes 0 to 12, and end on 5. Sixteen frames reach past
  // them, so indexes 13 and 14 are the first two of the loop that follows.
  const std::vector<int32_t> frames = Frames(2, 16);
  ASSERT_GE(frames.size(), 16u);
  EXPECT_EQ(std::vector<int32_t>(frames.begin(), frames.begin() + 7), (std::vector<int32_t>{5, 4, 3, 2, 3, 4, 5}));
  EXPECT_FALSE(tiles->externalReverse);
  // After both reversed plays, the loop climbs again.
  EXPECT_LT(frames[13], frames[14]);
}

TEST_F(ControllableTest, FillBehavioursMoveOnAndWrapAroundTheList) {
  tiles->Play("cheer", Fill::GoToNext, false);
  // Four changes are cheer's 6 and 7 and then sit's 0 and 1. Stopping there finds sit still
  // current, before GoToNext moves on to hop.
  Frames(0.3, 4);
  // After the last comes the first.
  ASSERT_NE(tiles->CurrentAnimation(), nullptr);
  EXPECT_EQ(tiles->CurrentAnimation()->animationName, "sit");
  EXPECT_EQ(tiles->currentRequestedFillBehaviour, Fill::GoToNext);

  // The crowd's stand-up: forth into the cheer, its loops, back down, then the sitting loop.
  completed.clear();
  // Index 1 is hop, the middle entry, so there is an animation after it to go forth to and one
  // before it to settle in.
  tiles->Play(1, Fill::ForthAndBack, false);
  Frames(3);
  // The fourth entry is sit's first finished round, so a fifth shows that sit goes on looping.
  ASSERT_GT(completed.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(completed.begin(), completed.begin() + 4),
            (std::vector<std::string>{"hop>7", "cheer>6", "hop>5", "sit>1"}));
  // The sitting loop tells of each of its rounds.
  EXPECT_EQ(completed.back(), "sit>1");
  EXPECT_EQ(tiles->CurrentAnimation()->animationName, "sit");
  EXPECT_EQ(tiles->currentRequestedFillBehaviour, Fill::Loop);
  EXPECT_TRUE(tiles->isPlaying);
}

TEST_F(ControllableTest, AnUnknownNameStopsAndSelectsNothing) {
  tiles->Play("hop", Fill::Loop, false);
  // hop is playing at this point, so the unknown name has something to stop and a selection to
  // clear.
  tiles->Play("dance", Fill::Loop, false);
  EXPECT_FALSE(tiles->isPlaying);
  EXPECT_EQ(tiles->CurrentAnimation(), nullptr);
  // The list has three entries, so index 7 lies outside it and must select nothing, just as the
  // unknown name did.
  tiles->Play(7, Fill::Loop, false);
  EXPECT_EQ(tiles->CurrentAnimation(), nullptr);
  // Play with nothing selected starts the first.
  tiles->Play();
  ASSERT_NE(tiles->CurrentAnimation(), nullptr);
  EXPECT_EQ(tiles->CurrentAnimation()->animationName, "sit");
  EXPECT_TRUE(tiles->isPlaying);
}

TEST_F(TileTest, TwoByTwoTilesAtTenFramesASecondStepRowByRow) {
  engine::GameObject* go = nullptr;
  auto* tiles = Make<AnimateTiledTexture>(go);
  go->SetActive(true);
  std::vector<Vector2> offsets;
  Vector2 last{-1, -1};
  // 50 steps of 0.01 s make 0.5 s, which at ten frames a second is just enough for five tiles.
  for (int32_t i = 0; i < 50; ++i) {
    Step(0.01);
    const Vector2 now = material->GetTextureOffset("_MainTex");
    // The first step's offset is taken in any case; after that an offset counts only when it
    // differs from the one before.
    if (i == 0 || now.x != last.x || now.y != last.y) offsets.push_back(now);
    last = now;
  }
  EXPECT_EQ(material->GetTextureScale("_MainTex"), (Vector2{0.5f, 0.5f}));
  ASSERT_GE(offsets.size(), 5u);
  // With a scale of 0.5 a tile is half the sheet wide and high. x moves first, then y drops from 1
  // to 0.5, and the fifth entry is the first tile again.
  const Vector2 expected[] = {{0, 1}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0.5f}, {0, 1}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(offsets[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(offsets[i].y, expected[i].y) << i;
  }
  (void)tiles;
}

TEST_F(TileTest, ASheetOfNoColumnsIsLoggedAndShowsOneTile) {
  engine::GameObject* go = nullptr;
  auto* tiles = Make<AnimateTiledTexture>(go);
  // One divided by zero columns would be infinite, which the isfinite checks below would catch in
  // the scale or the offset.
  tiles->uvTieX = 0;
  go->SetActive(true);
  StepFrames(10);
  // Ten frames have run, so a count of 1 also shows that the error is not repeated for each frame.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "AnimateTiledTexture"), 1u);
  const Vector2 scale = material->GetTextureScale("_MainTex");
  const Vector2 offset = material->GetTextureOffset("_MainTex");
  EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(offset.x) && std::isfinite(offset.y));
  EXPECT_FLOAT_EQ(scale.x, 1);
}

TEST_F(TileTest, AScrollBouncesBetweenItsBoundsOnOneAxis) {
  engine::GameObject* go = nullptr;
  auto* scroll = Make<ScrollingUVs>(go);
  go->SetActive(true);
  auto* renderer = go->GetComponent<engine::MeshRenderer>();
  float top = 0;
  int32_t turns = 0;
  float previousMult = 1;
  // 250 steps make 2.5 s, enough for the turn at 1 and the turn at 0 but too short for a third.
  for (int32_t i = 0; i < 250; ++i) {
    Step(0.01);
    top = std::max(top, scroll->uvOffset.x);
    // A turn is seen as a change of the multiplier, so previousMult has to start at the value the
    // scroll starts with, 1.
    if (scroll->speedMultX != previousMult) ++turns;
    previousMult = scroll->speedMultX;
    EXPECT_EQ(scroll->uvOffset.y, 0);
  }
  // Up to 1, down to 0, up again.
  EXPECT_EQ(turns, 2);
  EXPECT_NEAR(top, 1, 0.011);
  // On the renderer's own copy; the shared material keeps its offset.
  EXPECT_TRUE(renderer->HasOwnMaterial(0));
  EXPECT_FLOAT_EQ(renderer->sharedMaterials()[0]->GetTextureOffset("_MainTex").x, scroll->uvOffset.x);
  EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").x, 0);

  // A new shared material is copied again before it scrolls; a new texture name is followed.
  auto fresh = engine::Material::Create("Fresh");
  renderer->SetSharedMaterials({fresh});
  Step(0.01);
  EXPECT_TRUE(renderer->HasOwnMaterial(0));
  EXPECT_FLOAT_EQ(fresh->GetTextureOffset("_MainTex").x, 0);
  EXPECT_FLOAT_EQ(renderer->sharedMaterials()[0]->GetTextureOffset("_MainTex").x, scroll->uvOffset.x);
  scroll->textureName = "_DetailTex";
  Step(0.01);
  EXPECT_FLOAT_EQ(renderer->sharedMaterials()[0]->GetTextureOffset("_DetailTex").x, scroll->uvOffset.x);
}

TEST_F(TileTest, TheLoopTimeFollowsRealTimeKeepsTheFirstRegistrationAndRefusesAZeroMaximum) {
  auto* loops = CreateWith<ShaderLoopTimeManager>("Loops");
  EXPECT_EQ(ShaderLoopTimeManager::Instance(), loops);
  auto map = engine::Material::Create("Map");
  loops->RegisterMaterial(map, 2, 3);
  // Other numbers than the first time, so that the checks below can tell which registration was
  // kept.
  loops->RegisterMaterial(map, 5, 7);
  ASSERT_EQ(loops->shaderLoopers.size(), 1u);
  EXPECT_FLOAT_EQ(loops->shaderLoopers[0].multiplier, 2);
  EXPECT_TRUE(loops->AlreadyRegistered(map.get()));

  auto flat = engine::Material::Create("Flat");
  // A remainder by a maximum of 0 is not a number, so the material must be refused before it is
  // ever written to.
  loops->RegisterMaterial(flat, 1, 0);
  EXPECT_FALSE(loops->AlreadyRegistered(flat.get()));
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "loop maximum"), 1u);

  engine::Time::SetTimeScale(0);  // a paused game: real time goes on
  StepSeconds(2.0);
  const float t = engine::Time::realtimeSinceStartup();
  // The time is doubled and wrapped at 3: at 2.5 s of real time the value is the remainder of 5 by
  // 3, which is 2.
  EXPECT_NEAR(map->GetFloat("_LoopTime"), std::fmod(2 * t, 3.0f), 0.05f);
  EXPECT_FALSE(flat->HasProperty("_LoopTime"));
  loops->UnRegisterMaterial(map.get());
  EXPECT_FALSE(loops->AlreadyRegistered(map.get()));
}

}  // namespace
