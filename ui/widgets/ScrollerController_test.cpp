/*
 * Drives a packaged scroller strip with injected touches and stepped frames and checks where it
 * comes to rest. The fixture loads the strip, Fill hands it plain entries through the list, and
 * the tests drag, jump or tap and then read the content's x, the current index and the normalised
 * position. With several items that position runs from 0 at the first to 1 at the last. A glide
 * begins only after the release frame, so Settle runs before the landed item is read.
 */
#include "ui/widgets/ScrollerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "presentation/audio/GameAudioManager.h"
#include "testing/PageDriver.h"
#include "ui/widgets/UIDotItem.h"
#include "ui/widgets/UIListScroller.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace engine::ui::testsupport;

// The packaged strip: a 400-wide view of 200-wide items, 100 of margin, so
// item i is centred when the content sits at x = W/2 - (200 + 200 i).
class SnapStripTest : public EngineFixture {
 protected:
  // Steps one frame after loading, so the components have started before a test fills the list. If
  // the strip fails to load, the assertion stops here, ahead of the lookups through root_.
  void SetUp() override {
    EngineFixture::SetUp();
    clock_ = TimeManager::Instance();
    canvas_ = MakeCanvas(800, 600);
    root_ = engine::Instantiate(engine::Template::Load("ui/widgets/ListScrollerStrip"), canvas_.go);
    ASSERT_NE(root_, nullptr);
    list_ = root_->GetComponent<UIListScroller>();
    strip_ = root_->transform()->Find("Strip")->gameObject()->GetComponent<ScrollerController>();
    content_ = engine::ui::RectTransform::Of(root_->transform()->Find("Strip/Content")->gameObject());
    driver_ = std::make_unique<PageDriver>(harness());
    Step();
  }

  // Builds the entries under a holder named Entries, which ClearScroller later gives them back to.
  // Settling at the end lets a test begin with the strip at rest.
  void Fill(int32_t entries, int32_t start = 0) {
    GameObject* holder = MakeBox("Entries", canvas_.go, 0, 0, 10, 10)->gameObject();
    for (int32_t i = 0; i < entries; ++i) {
      auto* image = MakeWith<engine::ui::Image>("Entry" + std::to_string(i), holder, 0, 0, 200, 200);
      image->SetRaycastTarget(false);
    }
    list_->InitScroller(holder->transform(), start);
    Settle();
  }

  Vector2 StripCentre() { return PageDriver::CentreOf(strip_->gameObject()); }

  // Steps until the glide has landed (bounded).
  void Settle(int32_t maxFrames = 600) {
    // Both flags are needed: after a release HaveToSnap is already true while IsLerping is still
    // false, so waiting on IsLerping alone would return before the glide began.
    for (int32_t i = 0; i < maxFrames && (strip_->IsLerping() || strip_->HaveToSnap()); ++i) Step();
  }

  // A press, a move and a hold before lifting the finger: no speed is left at the release.
  void DragAndHold(float dx, int32_t holdFrames) {
    const Vector2 from = StripCentre();
    engine::Input::InjectTouchBegin(0, from);
    Step();
    for (int32_t i = 1; i <= 10; ++i) {
      engine::Input::InjectTouchMove(0, from + Vector2{dx * static_cast<float>(i) / 10.0f, 0.0f});
      Step();
    }
    // Frames with the finger down but unmoved let the drag speed die away, and lifting at the last
    // position adds no movement.
    for (int32_t i = 0; i < holdFrames; ++i) Step();
    engine::Input::InjectTouchEnd(0, from + Vector2{dx, 0.0f});
    Step();
  }

  TimeManager* clock_ = nullptr;
  TestCanvas canvas_;
  GameObject* root_ = nullptr;
  UIListScroller* list_ = nullptr;
  ScrollerController* strip_ = nullptr;
  engine::ui::RectTransform* content_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
};

// Five items make W 1200, so item i is centred at 600 - (200 + 200 i): 0 for item 2, -400 for item
// 4. The items' own positions run the other way, from -400 up to 400.
TEST_F(SnapStripTest, LaysItemsOutAlongTheContentAndJumpsToAnItem) {
  Fill(5, 2);
  EXPECT_FLOAT_EQ(content_->rect().width, 1200.0f);  // 2 x 100 + 5 x 200
  const auto& items = strip_->Items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_FLOAT_EQ(items[0]->transform()->localPosition().x, -400.0f);
  EXPECT_FLOAT_EQ(items[4]->transform()->localPosition().x, 400.0f);
  EXPECT_EQ(strip_->GetActualItemIdx(), 2);
  EXPECT_FLOAT_EQ(content_->localPosition().x, 0.0f);  // item 2 is the middle one
  EXPECT_FLOAT_EQ(strip_->GetNormalizedScrollPos(), 0.5f);
  strip_->SetScrollActualItemIdx(4);
  EXPECT_FLOAT_EQ(content_->localPosition().x, -400.0f);
  EXPECT_FLOAT_EQ(strip_->IdxToLocalPosition(1).x, -200.0f);
}

TEST_F(SnapStripTest, NearestItemTakesTheLowerIndexOnATie) {
  Fill(5);
  struct Case {
    float u;
    int32_t nearest;
  };
  const Case cases[] = {{-3.0f, 0}, {0.0f, 0}, {0.125f, 0}, {0.1251f, 1}, {0.375f, 1}, {0.9f, 4}, {7.0f, 4}};
  for (const auto& c : cases) EXPECT_EQ(strip_->GetNearestIdx(c.u), c.nearest) << c.u;
}

TEST_F(SnapStripTest, ASlowReleaseSnapsToTheNearestItemOnlyFromTheSecondFrame) {
  Fill(5);
  DragAndHold(-250.0f, 60);  // 1.2 items on, the finger still before it lifts
  EXPECT_FALSE(strip_->IsLerping());
  EXPECT_TRUE(strip_->HaveToSnap());  // the release frame only arms the speed tracking
  Step();
  EXPECT_TRUE(strip_->IsLerping());
  EXPECT_FLOAT_EQ(strip_->SnapTarget(), 0.25f);
  Settle();
  EXPECT_EQ(strip_->GetActualItemIdx(), 1);
  EXPECT_NEAR(content_->localPosition().x, 200.0f, 0.1f);
}

TEST_F(SnapStripTest, NothingSnapsWhileTheFingerIsDown) {
  Fill(5);
  const Vector2 from = StripCentre();
  engine::Input::InjectTouchBegin(0, from);
  Step();
  // A move of 150 is 0.75 of an item, so the strip stands off centre for all 120 frames and only
  // the finger holds the snap back.
  engine::Input::InjectTouchMove(0, from + Vector2{-150.0f, 0.0f});
  StepFrames(120);
  EXPECT_TRUE(strip_->IsDragging());
  EXPECT_FALSE(strip_->IsLerping());
  EXPECT_FALSE(strip_->HaveToSnap());
  engine::Input::InjectTouchEnd(0, from + Vector2{-150.0f, 0.0f});
  Step();
  EXPECT_FALSE(strip_->IsDragging());
  EXPECT_TRUE(strip_->HaveToSnap());
}

TEST_F(SnapStripTest, AFastFlingBeyondTheNearestItemGoesOneFurther) {
  Fill(5);
  driver_->Drag(StripCentre(), StripCentre() + Vector2{-150.0f, 0.0f}, 10);
  // Carried on by its speed until slow enough to snap, past item 1 but nearer it than item 2.
  for (int32_t i = 0; i < 120 && !strip_->IsLerping(); ++i) Step();
  ASSERT_TRUE(strip_->IsLerping());
  // Nearest to item 1 yet past it puts u between 0.25 and 0.375. The direction of travel then
  // moves the target on to item 2, at 2 / 4 = 0.5.
  const float u = strip_->GetNormalizedScrollPos();
  EXPECT_EQ(strip_->GetNearestIdx(u), 1);
  EXPECT_GT(u, 0.25f);
  EXPECT_FLOAT_EQ(strip_->SnapTarget(), 0.5f);
  Settle();
  EXPECT_EQ(strip_->GetActualItemIdx(), 2);
}

TEST_F(SnapStripTest, AFlingNeverPassesTheLastItemNorTheDragRange) {
  Fill(3, 2);
  // Three items make W 800, so index 2.45 is x = 400 - (200 + 490) = -290, which is 90 beyond the
  // last item's -200.
  const float limit = strip_->IdxToPosition(2.45f).x;  // 0.45 of a pitch past the last item
  driver_->Drag(StripCentre(), StripCentre() + Vector2{-600.0f, 0.0f}, 3);
  // Scrolling forward lowers the content's x, so the furthest point is the minimum, tracked from
  // where the drag left it through the frames of the glide.
  float furthest = content_->localPosition().x;
  for (int32_t i = 0; i < 600 && (strip_->IsLerping() || strip_->HaveToSnap()); ++i) {
    Step();
    furthest = std::min(furthest, content_->localPosition().x);
  }
  EXPECT_GE(furthest, limit - 0.01f);
  EXPECT_EQ(strip_->GetActualItemIdx(), 2);

  driver_->Drag(StripCentre(), StripCentre() + Vector2{900.0f, 0.0f}, 3);
  EXPECT_LE(content_->localPosition().x, strip_->IdxToPosition(-0.45f).x + 0.01f);
  Settle();
  EXPECT_EQ(strip_->GetActualItemIdx(), 0);
}

// The clock is paused before the glide has had a frame, so the strip stays at 0 with the glide
// pending. Resuming finishes that glide without a second GoToIdx.
TEST_F(SnapStripTest, APausedMasterClockHoldsTheGlide) {
  Fill(5);
  strip_->GoToIdx(3);
  clock_->MasterSource()->Pause();
  StepFrames(60);
  EXPECT_FLOAT_EQ(strip_->GetNormalizedScrollPos(), 0.0f);
  EXPECT_TRUE(strip_->IsLerping());
  clock_->MasterSource()->Resume();
  Settle();
  EXPECT_EQ(strip_->GetActualItemIdx(), 3);
}

TEST_F(SnapStripTest, ButtonsAndDotsFollowTheCurrentItem) {
  GameObject* audioObject = GameObject::Create("Audio");
  // The manager is added while its object is inactive, so its clip list is in place by the time it
  // is activated.
  audioObject->SetActive(false);
  auto* audio = audioObject->AddComponent<GameAudioManager>();
  audio->GenericAudioClips = {engine::AudioClip::WithLength("click", 0.3f)};
  audioObject->SetActive(true);
  Step();
  audio->EnableSounds();
  auto clicks = [&] {
    int32_t n = 0;
    for (const engine::AudioSource* source : audio->PooledSources()) {
      n += source->isPlaying() && source->clip() && source->clip()->name() == "click";
    }
    return n;
  };
  Fill(3);
  ASSERT_TRUE(driver_->SetPage("ListScrollerStrip(Clone)"));
  EXPECT_EQ(driver_->Find("Left"), nullptr);
  ASSERT_TRUE(driver_->Tap("Right")) << driver_->lastError();
  // Counted before settling, because the 0.3 second clip can end during the glide.
  EXPECT_EQ(clicks(), 1);
  Settle();
  EXPECT_EQ(strip_->GetActualItemIdx(), 1);
  EXPECT_NE(driver_->Find("Left"), nullptr);
  const auto dots = root_->transform()->Find("Dots")->children();
  ASSERT_EQ(dots.size(), 3u);
  for (size_t i = 0; i < dots.size(); ++i) {
    EXPECT_EQ(dots[i]->gameObject()->GetComponent<UIDotItem>()->IsFilled(), i == 1) << i;
  }
  ASSERT_TRUE(driver_->Tap("Right")) << driver_->lastError();
  Settle();
  EXPECT_EQ(driver_->Find("Right"), nullptr);  // the last item has no next
  ASSERT_TRUE(driver_->Tap("Left")) << driver_->lastError();
  Settle();
  EXPECT_EQ(strip_->GetActualItemIdx(), 1);
}

// With four entries the valid indexes are 0 to 3. Next wraps from the last item to the first but
// previous does not wrap, and a refused move starts no glide.
TEST_F(SnapStripTest, GoToNextOnTheLastItemReturnsToTheFirst) {
  Fill(4, 3);
  strip_->GoToNext();
  Settle();
  EXPECT_EQ(strip_->GetActualItemIdx(), 0);
  strip_->GoToPrevious();  // nothing before the first
  EXPECT_FALSE(strip_->IsLerping());
  strip_->GoToIdx(4);  // out of range
  EXPECT_FALSE(strip_->IsLerping());
}

TEST_F(SnapStripTest, AOneEntryListFreezes) {
  Fill(1);
  auto* scroll = strip_->GetScrollRect();
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);
  EXPECT_FALSE(root_->transform()->Find("Left")->gameObject()->activeSelf());
  EXPECT_FALSE(root_->transform()->Find("Right")->gameObject()->activeSelf());
  EXPECT_FALSE(root_->transform()->Find("Dots")->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(strip_->GetNormalizedScrollPos(), 1.0f);  // one item always reads 1
  const float x = content_->localPosition().x;
  driver_->Drag(StripCentre(), StripCentre() + Vector2{-200.0f, 0.0f}, 10);
  EXPECT_FLOAT_EQ(content_->localPosition().x, x);
  list_->EnableDotsForScroller(true);
  EXPECT_FALSE(root_->transform()->Find("Dots")->gameObject()->activeSelf());
}

TEST_F(SnapStripTest, ClearingGivesTheEntriesBackAndAPageRefillsFromThePool) {
  Fill(3);
  list_->ClearScroller();
  EXPECT_EQ(content_->transform()->childCount(), 0);
  GameObject* holder = GameObject::Find("Entries");
  EXPECT_EQ(holder->transform()->childCount(), 3);
  // The pool keeps every child the content ever had.
  EXPECT_EQ(strip_->ItemsPoolSize(), 3);
  // The clear emptied the content but not the pool, so index 1 still yields an item, now put back
  // under the content. Index 3 is past the pool's three.
  GameObject* reused = strip_->GetItemFromPool(1, true);
  ASSERT_NE(reused, nullptr);
  EXPECT_EQ(reused->transform()->parent(), content_);
  EXPECT_EQ(strip_->GetItemFromPool(3, true), nullptr);
  reused->SetActive(false);
  EXPECT_FALSE(strip_->GetItemFromPool(1, true)->activeSelf());  // already under the content: left inactive
  // This index counts the content's children, not the pool: the reused item is pool index 1 but
  // the content's sole child, hence 0.
  strip_->DeattachChild(0);
  EXPECT_FALSE(reused->activeSelf());
  EXPECT_EQ(reused->transform()->parent(), strip_->transform()->parent());
  strip_->RestoreChilds();
  EXPECT_EQ(content_->transform()->childCount(), 3);
  EXPECT_TRUE(reused->activeSelf());
}

// At 0.8 a 200-wide neighbour becomes 160 and loses 20 on each side. Moving it 20 towards the
// centre keeps its inner edge where it was, touching the centred item.
TEST_F(SnapStripTest, ItemsAwayFromTheCentreShrinkAndMoveIn) {
  Fill(3, 1);
  strip_->itemsScaleOut = 0.8f;
  strip_->UpdateItemsScaleOut();
  const auto& items = strip_->Items();
  EXPECT_FLOAT_EQ(items[1]->transform()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(items[0]->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(items[0]->transform()->localPosition().x, -200.0f + 20.0f);  // 0.1 of an item inwards
  EXPECT_FLOAT_EQ(items[2]->transform()->localPosition().x, 200.0f - 20.0f);
}

// The view reaches 200 to each side of the centre. From item 0, item 1 covers 100 to 300 and is
// partly in view, while item 3 covers 500 to 700 and is hidden. Hidden items move to the strip's
// parent, so the test finds them through Items().
TEST_F(SnapStripTest, ItemsOutOfViewAreHidden) {
  Fill(5);
  strip_->disactivateItemsOutOfScroll = true;
  Step();
  const auto& items = strip_->Items();
  EXPECT_TRUE(items[0]->activeSelf());
  EXPECT_TRUE(items[1]->activeSelf());
  EXPECT_FALSE(items[3]->activeSelf());
  EXPECT_EQ(items[3]->transform()->parent(), strip_->transform()->parent());
  strip_->SetScrollActualItemIdx(3);
  Step();
  EXPECT_TRUE(items[3]->activeSelf());
  EXPECT_EQ(items[3]->transform()->parent(), content_);
  EXPECT_FALSE(items[0]->activeSelf());
}

// With no item length set the controller starts with an item size of 0. It logs a warning, not an
// error, and the scale stays 1 although itemsScaleOut asks for 0.5.
TEST_F(SnapStripTest, AStripWithoutItemLengthsIsRefusedItsScaleOut) {
  GameObject* go = MakeBox("Bare", canvas_.go, 0, 0, 200, 200)->gameObject();
  GameObject* content = MakeBox("Content", go, 0, 0, 0, 0)->gameObject();
  MakeBox("A", content, 0, 0, 10, 10);
  auto* bare = go->AddComponent<ScrollerController>();
  bare->scrollerContent = content;
  bare->itemsScaleOut = 0.5f;
  Step();  // Init from Start, item size 0
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "item size 0"));
  bare->UpdateItemsScaleOut();
  EXPECT_FLOAT_EQ(content->transform()->GetChild(0)->localScale().x, 1.0f);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace
