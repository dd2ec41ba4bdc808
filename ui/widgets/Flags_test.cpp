// Flag components: the rising-star emblem over the packaged flags database,
// the swapper's slides and the gradient effect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "engine/Assets.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/FlagRisingStar.h"
#include "ui/widgets/FlagSwapper.h"
#include "ui/widgets/Gradient.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace {

using engine::Color32;
using engine::Vector2;

using widgettest::SampleSprite;

// Provides the canvas and builders for the images, gradients and emblems used below. Objects whose
// OnEnable depends on their settings are built inactive and switched on once those are filled in.
class FlagsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(800, 600);
    TimeManager::Instance();
    canvas_ = widgettest::MakeCanvas();
  }
  engine::ui::Image* MakeImage(const char* name, Vector2 at) {
    engine::GameObject* go = CreateObject(name, canvas_);
    // The RectTransform is added first so that the size and place are set before the image joins
    // the object.
    go->AddComponent<engine::ui::RectTransform>()->SetSizeDelta(Vector2{60, 40});
    engine::ui::RectTransform::Of(go)->SetAnchoredPosition(at);
    return go->AddComponent<engine::ui::Image>();
  }
  Gradient* MakeGradient(const char* name) {
    engine::ui::Image* image = MakeImage(name, Vector2::zero());
    return image->gameObject()->AddComponent<Gradient>();
  }
  FlagRisingStar* MakeStar(const std::string& country) {
    // An existing PlayerData is reused, so a test can build an emblem for another country without
    // a second player object.
    if (!PlayerData::Instance()) CreateObject("PlayerData")->AddComponent<PlayerData>();
    PlayerData::Instance()->userData.country_code = country;
    engine::GameObject* go = CreateObject("Star", canvas_);
    // Adding the component to an active object would enable it at once, and Init would run before
    // the database path and gradients are known.
    go->SetActive(false);
    auto* star = go->AddComponent<FlagRisingStar>();
    star->flagsDatabase = "flags/FlagsDatabase";
    star->gradients.left = MakeGradient("L");
    star->gradients.center = MakeGradient("C");
    star->gradients.right = MakeGradient("R");
    go->SetActive(true);
    return star;
  }
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(FlagsTest, CountryCodesAreFoundInAnyCaseAmongSeveral) {
  FlagRisingStar* star = MakeStar("FR");
  ASSERT_TRUE(star->IsInitialized());
  const auto found = star->GetFlagDataById("FR");
  // Stops here if the packaged database lacks the code, since the next line reads the found entry.
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->id, "es, fr");
  EXPECT_EQ(star->GetFlagDataById("At")->id, "de, at");
  // The letter f occurs in "es, fr" but is no whole code, so it must not match.
  EXPECT_FALSE(star->GetFlagDataById("f").has_value());
  EXPECT_FALSE(star->GetFlagDataById("").has_value());
  // The gradient keeps its colour as Color32, so the expected database colour is converted the
  // same way before comparing.
  EXPECT_EQ(star->gradients.left->StartColor, Color32(engine::Color{0.0f, 0.14f, 0.58f, 1.0f}));
  EXPECT_EQ(star->gradients.right->StartColor, Color32(engine::Color{0.93f, 0.16f, 0.22f, 1.0f}));
}

TEST_F(FlagsTest, AnUnknownCountryTakesTheFallbackAndTheFirstColoursStay) {
  FlagRisingStar* star = MakeStar("zz");
  EXPECT_EQ(star->gradients.center->StartColor, Color32(engine::Color{1.0f, 0.85f, 0.2f, 1.0f}));
  // The country changes after the first colouring. Enabling again calls Init, which returns early,
  // so the fallback colour has to remain.
  PlayerData::Instance()->userData.country_code = "it";
  star->gameObject()->SetActive(false);
  star->gameObject()->SetActive(true);
  EXPECT_EQ(star->gradients.center->StartColor, Color32(engine::Color{1.0f, 0.85f, 0.2f, 1.0f}));
}

// Follows three slides over the flags 0, 1, 2. A slide takes 0.5 s and a wait 1 s, so the slides
// begin at about 1, 2.5 and 4 s, and the steps below land inside or between them.
TEST_F(FlagsTest, TheSwapperSlidesTheFlagsInOrder) {
  engine::ui::Image* a = MakeImage("FlagA", Vector2{0, 0});
  engine::ui::Image* b = MakeImage("FlagB", Vector2{100, 0});
  engine::GameObject* host = CreateObject("Swapper", canvas_);
  // Kept inactive until images, times and flags are set, because enabling already draws the first
  // two flags from the list.
  host->SetActive(false);
  auto* swapper = host->AddComponent<FlagSwapper>();
  swapper->FlagA = a;
  swapper->FlagB = b;
  swapper->SwapAnimationDuration = 0.5f;
  swapper->TimeBetweenSwaps = 1.0f;
  const std::vector<std::shared_ptr<engine::Sprite>> flags = {SampleSprite("coin"), SampleSprite("star"), SampleSprite("button")};
  swapper->allFlags = flags;
  host->SetActive(true);
  const auto shows = [&](size_t first, size_t second) {
    return a->sprite() == flags[first] && b->sprite() == flags[second];
  };
  EXPECT_TRUE(shows(0, 1));
  StepSeconds(1.2);  // the slide started at 1 s
  EXPECT_TRUE(swapper->Sliding());
  const float ax = engine::ui::RectTransform::Of(a->gameObject())->anchoredPosition().x;
  const float bx = engine::ui::RectTransform::Of(b->gameObject())->anchoredPosition().x;
  // 0.2 s into the slide both images have moved to the left: A from 0 below zero, B from 100
  // toward A's place.
  EXPECT_LT(ax, 0.0f);  // leaving on the side away from B's place
  EXPECT_LT(bx, 100.0f);
  // At about 1.7 s the first slide is over. A now shows flag 1, which slid in, and B waits with
  // flag 2.
  StepSeconds(0.5);
  EXPECT_FALSE(swapper->Sliding());
  EXPECT_TRUE(shows(1, 2));
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(a->gameObject())->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(b->gameObject())->anchoredPosition().x, 100.0f);
  // At about 3.3 s the second slide, from 2.5 to 3 s, is over as well. After flag 2 the order
  // wraps, so B holds flag 0.
  StepSeconds(1.6);
  EXPECT_TRUE(shows(2, 0));
  // Disabled mid-slide: both back in place with their sprites; enabled again, the next two.
  StepSeconds(1.1);  // the third slide runs from 4 s
  ASSERT_TRUE(swapper->Sliding());
  host->SetActive(false);
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(a->gameObject())->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(b->gameObject())->anchoredPosition().x, 100.0f);
  EXPECT_TRUE(shows(2, 0));
  // Flag 0 was the last one drawn before the disabling, so enabling continues with 1 and 2 and
  // does not start from the front.
  host->SetActive(true);
  EXPECT_TRUE(shows(1, 2));
}

TEST_F(FlagsTest, ASwapperWithoutFlagsChangesNothing) {
  engine::ui::Image* a = MakeImage("FlagA", Vector2{0, 0});
  a->SetSprite(SampleSprite("coin"));
  auto* swapper = CreateObject("Swapper", canvas_)->AddComponent<FlagSwapper>();
  swapper->FlagA = a;
  EXPECT_EQ(swapper->GetNextFlag(), nullptr);
  // Five seconds are longer than the default wait and slide together, so a swapper that had
  // started would have touched the sprite by now.
  StepSeconds(5.0);
  EXPECT_EQ(a->sprite(), SampleSprite("coin"));
}

TEST_F(FlagsTest, TheGradientBlendsFromTheEndColourToTheStartColour) {
  Gradient* g = MakeGradient("Band");
  g->StartColor = Color32{255, 0, 0, 255};
  g->EndColor = Color32{0, 0, 255, 255};
  engine::ui::VertexHelper vh;
  // Three vertices on a vertical line: the mesh is 100 high but has no width, which the horizontal
  // case at the end relies on.
  for (float y : {0.0f, 50.0f, 100.0f}) {
    engine::ui::UIVertex v;
    v.position = engine::Vector3{0, y, 0};
    vh.AddVert(v);
  }
  g->ModifyMesh(vh);
  EXPECT_EQ(Color32(vh.vertices()[0].color), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(Color32(vh.vertices()[2].color), (Color32{255, 0, 0, 255}));
  // Halfway up, the red share is half of 255, 127.5, and the fraction is dropped.
  EXPECT_EQ(Color32(vh.vertices()[1].color).r, 127);
  g->Offset = 0.5f;  // the blend moves toward the start side
  g->ModifyMesh(vh);
  // The offset of 0.5 takes away the middle vertex's whole share of the start colour, so it now
  // shows the plain end colour.
  EXPECT_EQ(Color32(vh.vertices()[1].color), (Color32{0, 0, 255, 255}));
  // A mesh with no extent along the axis takes the start colour.
  g->GradientType = Gradient::Type::Horizontal;
  g->ModifyMesh(vh);
  for (const auto& v : vh.vertices()) EXPECT_EQ(Color32(v.color), (Color32{255, 0, 0, 255}));
}

}  // namespace

#include "engine/animation/Animation.h"
#include "ui/widgets/FlagOffset.h"

namespace {

TEST_F(FlagsTest, FlagsStartWavingAtARandomPoint) {
  std::vector<float> starts;
  for (int32_t i = 0; i < 3; ++i) {
    engine::GameObject* go = CreateObject("Flag", canvas_);
    // The clip and its name must be there when OnEnable runs, so the object is switched on last.
    go->SetActive(false);
    go->AddComponent<engine::Animation>()->AddClip(widgettest::Clip("SpriteScroller"));
    go->AddComponent<FlagOffset>()->animName = "SpriteScroller";
    go->SetActive(true);
    const engine::AnimationState* state = go->GetComponent<engine::Animation>()->GetState("SpriteScroller");
    EXPECT_TRUE(go->GetComponent<engine::Animation>()->IsPlaying("SpriteScroller"));
    // The range includes both ends, as the random point may fall on the very start or end of the
    // clip.
    EXPECT_GE(state->time, 0.0f);
    EXPECT_LE(state->time, state->length());
    starts.push_back(state->time);
  }
  // Two flags may start alike by chance; the test fails only if all three share the same time.
  EXPECT_FALSE(starts[0] == starts[1] && starts[1] == starts[2]);  // not in step
}

}  // namespace
