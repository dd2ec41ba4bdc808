// The simple animators: plays at random intervals, opacity and fill moves,
// the sprite strip, rotators and the elastic slide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "engine/Assets.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/CanvasGroupAlphaAnimatorScript.h"
#include "ui/widgets/ImageFillerAnimatorScript.h"
#include "ui/widgets/SpriteScrollerAnimator.h"
#include "ui/widgets/UIElasticInAndOut.h"
#include "ui/widgets/UIPlayAnimWithFrequence.h"
#include "ui/widgets/UIRotator.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace {

using engine::Vector2;

using widgettest::Clip;
using widgettest::SampleSprite;

// Gives the animator tests an 800 by 600 screen, a time manager and a canvas to build elements on.
class UIAnimatorsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(800, 600);
    TimeManager::Instance();
    canvas_ = widgettest::MakeCanvas();
  }
  // Makes a 100 by 100 element under the given parent, or directly under the canvas when there is
  // none.
  engine::GameObject* Element(const char* name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = CreateObject(name, parent != nullptr ? parent : canvas_);
    go->AddComponent<engine::ui::RectTransform>()->SetSizeDelta(Vector2{100, 100});
    return go;
  }
  engine::GameObject* canvas_ = nullptr;
};

// Checks the random first wait, the fixed later one and a redraw asked for in the middle of a
// play.
TEST_F(UIAnimatorsTest, TheFirstPlayComesFourToEightSecondsAfterEnablingThenEveryFive) {
  engine::GameObject* go = Element("FreeCash");
  // Kept off while it is put together, so that the player is first enabled with its animation and
  // clip in place.
  go->SetActive(false);
  auto* anim = go->AddComponent<engine::Animation>();
  anim->SetClip(Clip("PreloaderProgress"));  // one second, held at its end
  auto* player = go->AddComponent<UIPlayAnimWithFrequence>();
  go->SetActive(true);
  EXPECT_GE(player->TimeFreq(), 4.0f);
  EXPECT_LE(player->TimeFreq(), 8.0f);
  std::vector<float> starts;
  bool was = false;
  // Twenty seconds are enough for two plays: the first starts by about 8 and the next some 6
  // seconds later.
  for (float t = 0.0f; t < 20.0f; t += 0.01f) {
    Step(0.01);
    // Only the change from still to playing is recorded, so each play counts once.
    if (player->Animating() && !was) starts.push_back(TimeManager::time());
    was = player->Animating();
  }
  // Stops here if a play is missing, because the checks below read the first two entries.
  ASSERT_GE(starts.size(), 2u);
  EXPECT_GE(starts[0], 4.0f);
  EXPECT_LE(starts[0], 8.05f);
  // One second of play, then five of waiting.
  EXPECT_NEAR(starts[1] - starts[0], 6.0f, 0.05f);
  // A redraw during a play takes the later range.
  player->timeFreqMin = player->timeFreqMax = 2.0f;
  while (!player->Animating()) Step(0.01);
  // Both limits are 2, so the random draw can have only one result.
  player->OnSetTimeFreqValues();
  EXPECT_FLOAT_EQ(player->TimeFreq(), 2.0f);
}

// Runs a fade with automatic switch-off, then a jump without it.
TEST_F(UIAnimatorsTest, AHalfSecondFadeReachesZeroAndSwitchesItsObjectOff) {
  engine::GameObject* go = Element("Hint");
  go->AddComponent<engine::ui::CanvasGroup>();
  auto* fader = go->AddComponent<CanvasGroupAlphaAnimatorScript>();
  fader->completeAlphaAnimationDuration = 0.5f;
  fader->autoDisableWhenZero = true;
  fader->SetAlpha(1.0f);
  fader->AnimateAlpha(0.0f);
  // Half of the 0.5 second duration, so a steady fade from 1 to 0 stands near 0.5.
  StepSeconds(0.25, 0.01);
  EXPECT_NEAR(go->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.5f, 0.02f);
  EXPECT_TRUE(go->activeSelf());
  // Brings the total to 0.52 seconds, just past the end of the fade.
  StepSeconds(0.27, 0.01);
  EXPECT_FLOAT_EQ(go->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.0f);
  EXPECT_FALSE(go->activeSelf());
  // A duration of 0 jumps.
  go->SetActive(true);
  fader->completeAlphaAnimationDuration = 0.0f;
  // Turned off so that only the jump to 0.7 is tested.
  fader->autoDisableWhenZero = false;
  fader->AnimateAlpha(0.7f);
  Step();
  EXPECT_FLOAT_EQ(go->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.7f);
}

// The image starts grey, so any tint from the filler shows up as a change of colour.
TEST_F(UIAnimatorsTest, TheFillTintsOnlyWhileItAnimates) {
  engine::GameObject* go = Element("LifeDot");
  auto* image = go->AddComponent<engine::ui::Image>();
  image->SetType(engine::ui::Image::Type::Filled);
  image->SetColor(engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
  auto* filler = go->AddComponent<ImageFillerAnimatorScript>();
  filler->emptyColor = engine::Color{1, 0, 0, 1};
  filler->fullColor = engine::Color{0, 1, 0, 1};
  filler->completeFillAnimationDuration = 1.0f;
  // Setting the fill directly must leave the grey alone.
  filler->SetFill(0.3f);
  StepFrames(3);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
  EXPECT_EQ(image->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
  filler->AnimateFillFromToDealyed(1.0f, 0.0f);
  StepSeconds(0.45, 0.01);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);  // untouched for half a second
  // Now 0.55 seconds in: after the half second of delay, the one-second move has used only 0.05,
  // so the fill is still above 0.9.
  StepSeconds(0.1, 0.01);
  EXPECT_GT(image->fillAmount(), 0.9f);
  // At 1.55 seconds the move is over, leaving an empty fill in the empty colour.
  StepSeconds(1.0, 0.01);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
  EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));
}

// Both halves start with coins and the only sprite to deal is a star, so a star shows that a half
// has been dealt, with no chance involved.
TEST_F(UIAnimatorsTest, TheStripDealsSpritesEachHalfCycle) {
  engine::GameObject* go = Element("Strip");
  // Off until the clip, both halves and the sprites are assigned.
  go->SetActive(false);
  engine::GameObject* a = Element("A", go);
  engine::GameObject* b = Element("B", go);
  for (engine::GameObject* half : {a, b}) {
    for (int32_t i = 0; i < 2; ++i) Element("Icon", half)->AddComponent<engine::ui::Image>()->SetSprite(SampleSprite("coin"));
  }
  auto* anim = go->AddComponent<engine::Animation>();
  anim->AddClip(Clip("SpriteScroller"));
  auto* strip = go->AddComponent<SpriteScrollerAnimator>();
  strip->scrollAnimation = anim;
  strip->ElementA = a;
  strip->ElementB = b;
  strip->RandomImages = {SampleSprite("star")};
  go->SetActive(true);
  // Enabling the strip alone keeps its halves hidden; StartAnimation shows them.
  EXPECT_FALSE(a->activeSelf());
  ASSERT_EQ(strip->ImagesOfA().size(), 2u);
  strip->StartAnimation();
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  // Just before the middle of the cycle, when nothing has been dealt yet.
  StepSeconds(0.9, 0.01);  // the clip is two seconds long
  EXPECT_EQ(strip->ImagesOfA()[0]->sprite(), SampleSprite("coin"));
  // At 1.1 seconds the middle has passed: A has new sprites while B keeps its coins.
  StepSeconds(0.2, 0.01);
  EXPECT_EQ(strip->ImagesOfA()[0]->sprite(), SampleSprite("star"));
  EXPECT_EQ(strip->ImagesOfB()[0]->sprite(), SampleSprite("coin"));
  EXPECT_FALSE(strip->FirstHalf());
  // At 2.1 seconds the clip has wrapped, so B has been dealt too and the first half runs again.
  StepSeconds(1.0, 0.01);
  EXPECT_EQ(strip->ImagesOfB()[1]->sprite(), SampleSprite("star"));
  EXPECT_TRUE(strip->FirstHalf());  // and round again
  EXPECT_TRUE(anim->IsPlaying("SpriteScroller"));
  strip->StopAnimation();
  EXPECT_FALSE(a->activeSelf());
  // No sprites to deal: the images keep theirs.
  SpriteScrollerAnimator::SetupRandomImages(strip->ImagesOfA(), {});
  EXPECT_EQ(strip->ImagesOfA()[1]->sprite(), SampleSprite("star"));
}

// Covers a missing target, turning by frame time and turning by absolute time.
TEST_F(UIAnimatorsTest, RotatorsTurnClockwise) {
  engine::GameObject* go = Element("Spinner");
  auto* rotator = go->AddComponent<UIRotator>();
  StepSeconds(1.0);  // no target: nothing happens
  rotator->transToRotate = engine::ui::RectTransform::Of(go);
  rotator->rotationSpeed = 90.0f;
  StepSeconds(0.5, 0.01);
  // Half a second at 90 degrees a second is 45 clockwise, which reads as 315.
  EXPECT_NEAR(go->transform()->eulerAngles().z, 315.0f, 0.5f);
  rotator->absoluteTimeRotation = true;
  Step(0.01);
  // Euler angles wrap at 360 while the expected angle keeps falling, so the two are compared by
  // their shortest difference.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(go->transform()->eulerAngles().z, -engine::Time::time() * 90.0f), 0.0f, 0.01f);
}

// Adds a banner that slides along x from 0 to 400 in half a second, so X alone tells how far it
// is.
class UIElasticInAndOutTest : public UIAnimatorsTest {
 protected:
  void SetUp() override {
    UIAnimatorsTest::SetUp();
    engine::GameObject* go = Element("Banner");
    rect_ = engine::ui::RectTransform::Of(go);
    elastic_ = go->AddComponent<UIElasticInAndOut>();
    elastic_->transformToMove = rect_;
    elastic_->startPosition = Vector2{0, 0};
    elastic_->outPosition = Vector2{400, 0};
    elastic_->elasticAnimationTime = 0.5f;
  }
  float X() const { return rect_->anchoredPosition().x; }
  engine::ui::RectTransform* rect_ = nullptr;
  UIElasticInAndOut* elastic_ = nullptr;
};

// Follows one trip out, the hold at the far end and the trip back.
TEST_F(UIElasticInAndOutTest, OutThenInRaisesItsEventBeforeTheHold) {
  elastic_->outThenIn = true;
  std::vector<std::pair<float, bool>> atEvent;
  // Position and state are captured inside the callback, because later steps would change them.
  elastic_->OnOutAnimationEndListeners.Subscribe([&] { atEvent.push_back({X(), elastic_->Animating()}); });
  elastic_->StartAnimation();
  StepSeconds(0.25, 0.01);
  EXPECT_NEAR(X(), 200.0f, 15.0f);  // half way on the sine ease
  // At 0.55 seconds the way out is finished, so the event has come exactly once, at 400 and with
  // the animation no longer reported as running.
  StepSeconds(0.3, 0.01);
  ASSERT_EQ(atEvent.size(), 1u);
  EXPECT_FLOAT_EQ(atEvent[0].first, 400.0f);
  EXPECT_FALSE(atEvent[0].second);
  StepSeconds(0.1, 0.01);
  EXPECT_FLOAT_EQ(X(), 400.0f);  // holding
  EXPECT_FALSE(elastic_->Animating());
  // At 1.35 seconds in all, the hold and the return are both over.
  StepSeconds(0.7, 0.01);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

// A plain start during a move changes nothing, while the variant using the current position takes
// over at once.
TEST_F(UIElasticInAndOutTest, StartingWhileMovingIsIgnoredButTheCurrentPositionRestarts) {
  elastic_->StartAnimation();
  StepSeconds(0.25, 0.01);
  const float mid = X();
  // A restart would put the banner back near 0, below mid.
  elastic_->StartAnimation();
  Step(0.01);
  EXPECT_GT(X(), mid);  // the same move carries on
  elastic_->SetMovementOut(false);
  const float here = X();
  elastic_->StartAnimationUsingCurrentPosition();  // back in from where it is
  // The takeover itself must not make the banner jump.
  EXPECT_FLOAT_EQ(X(), here);
  Step(0.01);
  EXPECT_LT(X(), here);
  // Longer than the half second a move takes, so the banner is back at its start.
  StepSeconds(0.6, 0.01);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_EQ(elastic_->outPosition, (Vector2{400, 0}));  // restored after the move
}

// Stopping an idle banner leaves it alone; stopping a moving one returns it to the start.
TEST_F(UIElasticInAndOutTest, StopPutsItBackOnlyWhileMoving) {
  // A position that is neither end, so an unwanted reset would be noticed.
  rect_->SetAnchoredPosition(Vector2{123, 0});
  elastic_->StopAnimation();
  EXPECT_FLOAT_EQ(X(), 123.0f);
  elastic_->StartAnimation();
  StepSeconds(0.2, 0.01);
  elastic_->StopAnimation();
  EXPECT_FLOAT_EQ(X(), 0.0f);
  // True selects the out position, and the banner goes there without a move.
  elastic_->ResetPosition(true);
  EXPECT_FLOAT_EQ(X(), 400.0f);
  // No duration: the move lands at once.
  elastic_->elasticAnimationTime = 0.0f;
  elastic_->SetMovementOut(false);
  elastic_->StartAnimation();
  Step();
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

// A page may start the slide while the element is still hidden: it must run
// once the element shows, and the element must keep answering afterwards.
TEST_F(UIElasticInAndOutTest, AMoveAskedForWhileHiddenRunsOnceShown) {
  elastic_->gameObject()->SetActive(false);
  elastic_->StartAnimation();
  elastic_->gameObject()->SetActive(true);
  StepSeconds(0.6, 0.01);
  EXPECT_FLOAT_EQ(X(), 400.0f);
  EXPECT_FALSE(elastic_->Animating());
  // A second move, in the other direction, shows that the delayed one left no state that blocks
  // later starts.
  elastic_->SetMovementOut(false);
  elastic_->StartAnimation();
  StepSeconds(0.6, 0.01);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

}  // namespace

#include "ui/widgets/UIAnimSetup.h"
#include "ui/widgets/UIAnimationsUpdater.h"

namespace {

// Compares the progress of one clip over equal steps, first with the game running and then paused.
TEST_F(UIAnimatorsTest, AnimationsUnderTheUpdaterPlayOnWhileTheGameIsPaused) {
  engine::GameObject* root = Element("Popup");
  // Off during assembly: UIAnimSetup applies its speed in Awake, so its fields have to be filled
  // in before the root is switched on.
  root->SetActive(false);
  engine::GameObject* glow = Element("Glow", root);
  auto* anim = glow->AddComponent<engine::Animation>();
  anim->SetClip(Clip("SpriteScroller"));
  auto* setup = glow->AddComponent<UIAnimSetup>();
  setup->anim = anim;
  setup->speed = 2.0f;
  // Left at its defaults, so it acts only during a pause and follows the unscaled frame time.
  root->AddComponent<UIAnimationsUpdater>();
  root->SetActive(true);
  EXPECT_FLOAT_EQ(anim->GetState("SpriteScroller")->speed, 2.0f);
  anim->Play();
  Step(0.1);
  const float running = anim->GetState("SpriteScroller")->time;
  EXPECT_NEAR(running, 0.2f, 1e-4f);  // the engine plays it, at twice the speed
  TimeManager::Instance()->MasterSource()->Pause();  // the engine's time scale goes to 0
  Step(0.1);
  // The updater adds 0.1 seconds at speed 2, the same 0.2 as the engine did before the pause.
  EXPECT_NEAR(anim->GetState("SpriteScroller")->time - running, 0.2f, 1e-4f);
}

}  // namespace
