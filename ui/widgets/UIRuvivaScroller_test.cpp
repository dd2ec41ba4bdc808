/*
 * Drives a sectioned scroller frame by frame in a loaded test scene and checks what its sections
 * were told, when, and where the content ended up. Templates written as JSON create a scripted
 * section type that appends each lifecycle call to one shared log, and its showing phases push
 * forward a manual clock that the scroller reads as elapsed time. The log and clock are static, so
 * the fixture resets both before each test. A test configures the page, steps frames or drags,
 * then compares log entries, content position and section state. The section type is registered by
 * name between the two unnamed namespaces, because the templates refer to it by that name.
 */
#include "ui/widgets/UIRuvivaScroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Conf = UIRuvivaScroller::ScrollableAreaConfiguration;
using Anchor = UIRuvivaScroller::ScrollAnchorPoint;

// What every test section did, in order: "S2 show 0", "S1 hide", ...
std::vector<std::string>& Calls() {
  // Kept outside the sections so that entries written during hiding and destruction can still be
  // read once the sections are gone.
  static std::vector<std::string> calls;
  return calls;
}
// Milliseconds a showing phase costs, read by the scroller's manual stopwatch.
int64_t& ClockTicks() {
  // Held in TimeSpan ticks; OnShow converts its millisecond cost before adding it.
  static int64_t ticks = 0;
  return ticks;
}

// A section with a given number of building and showing phases (-1: never
// done) and a cost per showing phase.
class PhasedTestSection : public UIScrollableArea {
 public:
  int32_t buildPhases = 1;
  int32_t showPhases = 1;
  int32_t showCostMs = 0;
  // Answered by ShouldExist; false makes the scroller drop the section before OnCreate.
  bool exists = true;
  int32_t destroyCalls = 0;

  bool ShouldExist() override { return exists; }
  void OnCreate(const std::any& data, UIRuvivaScroller*, const std::string& extra) override {
    // The label must be set before Log, which prefixes it. The cast throws unless the data holds a
    // std::string, so configurations wrap their literals in std::string rather than passing a char
    // pointer.
    label = std::any_cast<std::string>(data);
    Log("create" + (extra.empty() ? std::string() : " " + extra));
  }
  void OnRefreshData(const std::any& data) override { Log("refresh " + std::any_cast<std::string>(data)); }
  bool OnInstantiate(int32_t phase) override {
    Log("build " + std::to_string(phase));
    // Phases count from 0, so buildPhases = 3 answers true at phase 2. Both 0 and 1 finish on
    // phase 0, and a negative count never finishes.
    return buildPhases >= 0 && phase + 1 >= buildPhases;
  }
  bool OnShow(int32_t phase) override {
    Log("show " + std::to_string(phase));
    // Nothing else advances the clock during a test, so a measured step costs exactly the
    // configured amount however slow the machine is. The widening to 64 bits comes before the
    // multiplication.
    ClockTicks() += int64_t{showCostMs} * platform::TimeSpan::TicksPerMillisecond;
    return showPhases >= 0 && phase + 1 >= showPhases;
  }
  void OnHide() override { Log("hide"); }
  void OnDestroy() override {
    ++destroyCalls;
    Log("destroy");
  }
  void OnScroll(float from, float to) override {
    // Overwritten by each call and not logged, so a test sees the latest span; -1 means no call
    // has come yet.
    lastFrom = from;
    lastTo = to;
  }
  void Fields(engine::FieldVisitor& v) override {
    UIScrollableArea::Fields(v);
    // These names must match the keys SectionTemplate writes, or the template's values would not
    // reach the members.
    v.Field("buildPhases", buildPhases);
    v.Field("showPhases", showPhases);
    v.Field("showCostMs", showCostMs);
    v.Field("exists", exists);
  }

  std::string label;
  float lastFrom = -1.0f, lastTo = -1.0f;

 private:
  void Log(const std::string& what) { Calls().push_back(label + " " + what); }
};

}  // namespace

ENGINE_REGISTER_TYPE(PhasedTestSection, UIScrollableArea);

namespace {

// The anchors coincide at the top left, so sizeDelta is the real size, 600 by height. With the
// pivot on the top edge, the anchored y is the section's top: one placed below a 300 high
// neighbour sits at -300.
std::shared_ptr<engine::Template> SectionTemplate(float height, int32_t buildPhases = 1, int32_t showPhases = 1,
                                                  int32_t showCostMs = 0, bool exists = true) {
  return std::make_shared<engine::Template>(
      "Section", "memory/Section",
      nlohmann::json{{"name", "Section"},
                     {"components",
                      {{{"type", "RectTransform"},
                        {"fields", {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0.5, 1}},
                                    {"sizeDelta", {600, height}}}}},
                       {{"type", "Image"}, {"fields", {{"color", {0.9, 0.9, 1, 1}}}}},
                       {{"type", "PhasedTestSection"},
                        {"fields", {{"buildPhases", buildPhases}, {"showPhases", showPhases},
                                    {"showCostMs", showCostMs}, {"exists", exists}}}}}}});
}

// The packaged sectioned page, 800 high, in a test scene.
class SectionedPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Static state outlives a test, so entries and ticks from the previous one would otherwise
    // count in this one.
    Calls().clear();
    ClockTicks() = 0;
    engine::Screen::SetSize(800, 1000);
    ASSERT_TRUE(engine::SceneManager::LoadScene("tests/sectioned_page"));
    page_ = GameObject::Find("Canvas/Shop");
    ASSERT_NE(page_, nullptr);
    scroller_ = page_->GetComponent<UIRuvivaScroller>();
    // Replaces the real clock before the first frame runs, so pacing depends on showCostMs alone.
    scroller_->SetStopwatch(platform::Stopwatch([] { return ClockTicks(); }));
    content_ = engine::ui::RectTransform::Of(GameObject::Find("Canvas/Shop/Viewport/Content"));
    driver_ = std::make_unique<PageDriver>(harness());
    Step();
  }

  // Six sections S0..S5 of the given heights (300 each by default).
  std::vector<Conf> Page(std::vector<std::shared_ptr<engine::Template>> templates = {}) {
    // The six entries share one template object; sections are told apart by their name and data,
    // not by their template.
    if (templates.empty()) templates.assign(6, SectionTemplate(300));
    std::vector<Conf> confs;
    for (size_t i = 0; i < templates.size(); ++i) {
      // The data repeats the name, so the label in the log equals the section's name and "S2 show
      // 0" can be looked up directly.
      confs.push_back(Conf{"S" + std::to_string(i), templates[i], std::string("S") + std::to_string(i), 0.0f});
    }
    return confs;
  }
  // The reference points into the scroller's own vector, so don't hold it across Configure or
  // DeleteAll. An unknown name records a failure and yields an empty state, letting the test carry
  // on to its next check.
  const UIRuvivaScroller::ScrollableAreaState& State(const std::string& name) {
    for (const auto& s : scroller_->CreatedScrollableAreas()) {
      if (s.name == name) return s;
    }
    static UIRuvivaScroller::ScrollableAreaState none;
    ADD_FAILURE() << "no section " << name;
    return none;
  }
  PhasedTestSection* Section(const std::string& name) {
    return dynamic_cast<PhasedTestSection*>(State(name).createdScrollableArea.get());
  }
  // Compares whole entries since the last clear: "S3 create" does not match "S3 create offer-7".
  bool Called(const std::string& what) const { return std::count(Calls().begin(), Calls().end(), what) > 0; }
  float ContentY() const { return content_->anchoredPosition().y; }
  Vector2 PageCentre() const { return PageDriver::CentreOf(page_); }
  void StepUntilIdle() {
    // The cap keeps a section that never finishes from hanging the test. Reaching it reports
    // nothing, so the caller's own expectations must notice.
    for (int32_t i = 0; i < 200 && scroller_->State() != UIRuvivaScroller::GenerationState::Idle; ++i) Step();
  }

  GameObject* page_ = nullptr;
  UIRuvivaScroller* scroller_ = nullptr;
  engine::ui::RectTransform* content_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
};

TEST_F(SectionedPageTest, TheOpeningSectionsAreBuiltAndShownInTheFirstFrame) {
  std::vector<std::shared_ptr<engine::Template>> t(6, SectionTemplate(300, 3, 2));
  scroller_->Configure(Page(t), "", "", Anchor::Top, 0.0f);
  Step();
  // 300 and 600 still fit the 800 of the view; the third fills it.
  for (const char* name : {"S0", "S1", "S2"}) {
    EXPECT_TRUE(State(name).instantiationDone) << name;
    // False here means the showing phases have finished, not that the section is hidden; "show 1"
    // is the last of its two phases.
    EXPECT_FALSE(State(name).isShowing) << name;
    EXPECT_TRUE(Called(std::string(name) + " show 1")) << name;
  }
  EXPECT_FALSE(Called("S3 build 0"));
  EXPECT_EQ(Calls().front(), "S0 create");
  Step();  // the view opens at the top and the others build a phase per frame
  EXPECT_EQ(scroller_->State(), UIRuvivaScroller::GenerationState::Initializing);
  EXPECT_FLOAT_EQ(ContentY(), 0.0f);
  EXPECT_TRUE(Called("S3 build 0"));
  EXPECT_FALSE(Called("S3 build 1"));
  StepUntilIdle();
  EXPECT_TRUE(State("S5").instantiationDone);
  EXPECT_FALSE(Called("S4 show 0"));  // built, never in view
  // S4 spans 1200..1500, below the view's end at 800.
  EXPECT_EQ(State("S4").position, UIRuvivaScroller::SARelativePosition::lowerHidden);
  EXPECT_FALSE(State("S4").rectTransform->gameObject()->activeSelf());
  EXPECT_EQ(State("S0").rectTransform->gameObject()->name(), "Section_0");
}

TEST_F(SectionedPageTest, ACentredStartBuildsTheSectionBeforeItAndOpensOnIt) {
  scroller_->Configure(Page(), "S3", "offer-7", Anchor::Center, 0.0f);
  Step();
  EXPECT_TRUE(Called("S3 create offer-7"));
  EXPECT_FALSE(Called("S1 build 0"));
  // The view will span 650..1450, so S2 is partly visible above S3. S5 starts at 1500, outside the
  // view, yet is built in the opening frame too.
  for (const char* name : {"S2", "S3", "S4", "S5"}) EXPECT_TRUE(State(name).instantiationDone) << name;
  Step();
  // S3 spans 900..1200 of an 1800 content; centred in 800 that is 650.
  EXPECT_FLOAT_EQ(ContentY(), 650.0f);
  EXPECT_FLOAT_EQ(scroller_->GetScrollPositionForArea(State("S3"), Anchor::Top, 0.0f), 900.0f);
  // S3 ends at 1200; less the view's 800 that is 400, and the margin of -50 gives 350.
  EXPECT_FLOAT_EQ(scroller_->GetScrollPositionForArea(State("S3"), Anchor::Bottom, -50.0f), 350.0f);
  // S0's centre at 150 less half the view, 400, would be -250, which is clamped to 0.
  EXPECT_FLOAT_EQ(scroller_->GetScrollPositionForArea(State("S0"), Anchor::Center, 0.0f), 0.0f);  // never above 0
}

TEST_F(SectionedPageTest, AGlideAskedForEarlyRunsOnceInitializingAndStopsAtTheEnd) {
  scroller_->Configure(Page(), "", "", Anchor::Top, 0.0f);
  scroller_->AnimateTo("S1", 0.5f);
  scroller_->AnimateTo("S5", 0.5f);  // replaces the first
  Step();
  // The first frame still belongs to the opening build, so the request is only pending.
  EXPECT_FALSE(scroller_->IsGliding());
  Step();
  EXPECT_TRUE(scroller_->IsGliding());
  StepSeconds(0.25);
  EXPECT_GT(ContentY(), 500.0f);  // eased out: well past half way at half time
  EXPECT_LT(ContentY(), 1000.0f);
  StepSeconds(0.3);
  EXPECT_FALSE(scroller_->IsGliding());
  // S5 starts at 1500, but 1800 of content in a view of 800 can scroll no further than 1000.
  EXPECT_FLOAT_EQ(ContentY(), 1000.0f);  // the content's end meets the view's end
  scroller_->AnimateTo("nowhere", 0.5f);
  scroller_->AnimateTo(9, 0.5f);
  EXPECT_FALSE(scroller_->IsGliding());
  scroller_->AnimateTo("S0", 0.0f);  // no length: lands at the next frame
  Step();
  EXPECT_FALSE(scroller_->IsGliding());
  EXPECT_FLOAT_EQ(ContentY(), 0.0f);
}

TEST_F(SectionedPageTest, ASectionScrolledOutAndBackIsHiddenThenShownFromItsFirstPhase) {
  scroller_->Configure(Page(), "", "", Anchor::Top, 0.0f);
  StepUntilIdle();
  Calls().clear();
  // The finger travels only 200, so the fling has to carry S0's 300 out of view. The two asserts
  // below pin the resting place to 300..600, which the later numbers rely on.
  driver_->Drag(PageCentre(), PageCentre() + Vector2{0.0f, 200.0f}, 40);
  StepFrames(240);  // the fling comes to rest with S0 wholly above the view, S1 in it
  ASSERT_GT(ContentY(), 300.0f);
  ASSERT_LT(ContentY(), 600.0f);
  EXPECT_TRUE(Called("S0 hide"));
  EXPECT_FALSE(State("S0").rectTransform->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(scroller_->UpperMargin(), 300.0f);
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(GameObject::Find("Canvas/Shop/Viewport/Content/UpperPlaceholder"))
                      ->rect().height, 300.0f);
  const float yBefore = State("S1").rectTransform->anchoredPosition().y;
  EXPECT_FLOAT_EQ(yBefore, -300.0f);  // the placeholder keeps the length
  // The shown span of S1, measured down from its top.
  EXPECT_FLOAT_EQ(Section("S1")->lastFrom, ContentY() - 300.0f);
  // The end is the view's lower edge and is not cut to the section's height: at a content y of 400
  // the span is 100 to 900, though S1 is 300 high.
  EXPECT_FLOAT_EQ(Section("S1")->lastTo, ContentY() + 500.0f);

  Calls().clear();
  // Pulls far past the top on purpose; the frames after it let the content settle back, hence the
  // tolerance on 0.
  driver_->Drag(PageCentre(), PageCentre() + Vector2{0.0f, -900.0f}, 20);
  StepFrames(90);
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
  EXPECT_TRUE(State("S0").rectTransform->gameObject()->activeSelf());
  EXPECT_TRUE(Called("S0 show 0"));
  EXPECT_FALSE(Called("S0 build 0"));  // built once only
  EXPECT_FLOAT_EQ(scroller_->UpperMargin(), 0.0f);
}

TEST_F(SectionedPageTest, ARejectedSectionLeavesNothing) {
  auto t = std::vector<std::shared_ptr<engine::Template>>{SectionTemplate(300), SectionTemplate(300, 1, 1, 0, false),
                                                          SectionTemplate(300)};
  scroller_->Configure(Page(t), "", "", Anchor::Top, 0.0f);
  Step();
  EXPECT_EQ(scroller_->CreatedScrollableAreas().size(), 2u);
  EXPECT_EQ(scroller_->GetScrollableAreas().size(), 2u);
  EXPECT_FALSE(Called("S1 create"));
  Step();
  EXPECT_EQ(content_->transform()->childCount(), 4);  // two placeholders, two sections
  // The children run upper placeholder, Section_0, Section_2, lower placeholder. The number in the
  // name is the configured index, so a rejected section leaves a gap in the names.
  EXPECT_EQ(content_->transform()->GetChild(2)->gameObject()->name(), "Section_2");
  scroller_->AnimateTo("S1", 0.3f);
  EXPECT_FALSE(scroller_->IsGliding());
}

TEST_F(SectionedPageTest, ScrollingSwitchedOffBlocksDragsUntilOnAndANewDrag) {
  scroller_->Configure(Page(), "", "", Anchor::Top, 0.0f);
  StepUntilIdle();
  scroller_->SetCanScroll(false);
  driver_->Drag(PageCentre(), PageCentre() + Vector2{0.0f, 300.0f}, 10);
  StepFrames(10);
  EXPECT_FLOAT_EQ(ContentY(), 0.0f);
  scroller_->SetCanScroll(true);
  driver_->Drag(PageCentre(), PageCentre() + Vector2{0.0f, 300.0f}, 10);
  EXPECT_GT(ContentY(), 200.0f);
}

TEST_F(SectionedPageTest, APageShownAgainScrollsThoughItsLastSectionsSwitchedScrollingOff) {
  scroller_->Configure(Page(), "", "", Anchor::Top, 0.0f);
  StepUntilIdle();
  scroller_->SetCanScroll(false);  // a section's own drag holds the page still
  scroller_->DeleteAll();          // and the page hides before that drag ends
  scroller_->Configure(Page(), "", "", Anchor::Top, 0.0f);
  StepUntilIdle();
  // Nothing here calls SetCanScroll(true), so the drag works only if deleting and configuring
  // again restores scrolling.
  driver_->Drag(PageCentre(), PageCentre() + Vector2{0.0f, 300.0f}, 10);
  EXPECT_GT(ContentY(), 200.0f);
}

TEST_F(SectionedPageTest, ADragDropsTheGlideAndResetScrollMovesOneUnitOverASecond) {
  scroller_->Configure(Page(), "", "", Anchor::Top, 0.0f);
  StepUntilIdle();
  scroller_->AnimateTo("S4", 2.0f);
  Step();
  ASSERT_TRUE(scroller_->IsGliding());
  driver_->Drag(PageCentre(), PageCentre() + Vector2{0.0f, 100.0f}, 5);
  EXPECT_FALSE(scroller_->IsGliding());

  // Lets the fling from the drag die out, so that y is a resting position and the later movement
  // comes from ResetScroll alone.
  StepFrames(120);
  const float y = ContentY();
  scroller_->ResetScroll();
  EXPECT_FALSE(scroller_->myScroller->canContinueDrag);
  StepSeconds(0.5);
  EXPECT_GT(ContentY(), y);
  EXPECT_LT(ContentY(), y + 1.0f);
  StepSeconds(0.6);
  EXPECT_NEAR(ContentY(), y + 1.0f, 1e-3f);
}

TEST_F(SectionedPageTest, ShowingIsPacedByWhatItCosts) {
  // S0 fills the view at once; S1 shows in three phases of 13 ms each once it comes into view.
  auto t = std::vector<std::shared_ptr<engine::Template>>{SectionTemplate(900), SectionTemplate(600, 1, 3, 13),
                                                          SectionTemplate(300)};
  scroller_->Configure(Page(t), "", "", Anchor::Top, 0.0f);
  StepUntilIdle();
  Calls().clear();
  // Moves the view to 200..1000, bringing the first 100 of S1, which starts at 900, into sight
  // without a drag.
  content_->SetAnchoredPosition(Vector2{0.0f, 200.0f});
  std::vector<std::string> phases;
  for (int32_t frame = 1; frame <= 8; ++frame) {
    // Remembering the log's length before the step lets the new entries be tagged with the frame
    // that made them.
    const size_t before = Calls().size();
    Step();
    for (size_t i = before; i < Calls().size(); ++i) {
      if (Calls()[i].rfind("S1 show", 0) == 0) phases.push_back(Calls()[i] + " @" + std::to_string(frame));
    }
  }
  // Coming into view shows phase 0 and the showing step phase 1 in that frame;
  // its 13 ms idle 13 / 6 = 2 frames more before phase 2.
  EXPECT_EQ(phases, (std::vector<std::string>{"S1 show 0 @1", "S1 show 1 @1", "S1 show 2 @4"}));
  EXPECT_FALSE(State("S1").isShowing);
}

TEST_F(SectionedPageTest, ASectionThatNeverFinishesDoesNotHangTheOpeningFrame) {
  scroller_->maxOpeningPhasesPerFrame = 50;
  auto t = std::vector<std::shared_ptr<engine::Template>>{SectionTemplate(300, -1), SectionTemplate(300)};
  scroller_->Configure(Page(t), "", "", Anchor::Top, 0.0f);
  Step();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "'S0' did not finish within 50 phases"));
  EXPECT_TRUE(Called("S0 build 49"));
  EXPECT_FALSE(Called("S0 build 50"));
  // StepUntilIdle would be no use here: S0 never finishes building, so the page stays in
  // Initializing.
  StepFrames(5);  // it goes on a phase per frame; the page stays alive
  EXPECT_TRUE(Called("S0 build 52"));
  EXPECT_EQ(scroller_->State(), UIRuvivaScroller::GenerationState::Initializing);
}

TEST_F(SectionedPageTest, DeleteAllHidesAndDestroysEverySectionAndRefreshReachesKnownNames) {
  auto confs = Page();
  confs[1].spacing = 40.0f;
  scroller_->Configure(confs, "", "", Anchor::Top, 0.0f);
  StepUntilIdle();
  // Six sections of 300 plus the gap of 40 below S1.
  EXPECT_FLOAT_EQ(content_->rect().height, 1840.0f);
  EXPECT_EQ(content_->transform()->GetChild(3)->gameObject()->name(), "Spacing");
  // Refreshing needs no template, as existing sections merely receive new data. S9 matches no
  // section and is skipped, so one refresh is logged.
  scroller_->RefreshData({Conf{"S2", nullptr, std::string("new"), 0.0f}, Conf{"S9", nullptr, std::string("x"), 0.0f}});
  EXPECT_TRUE(Called("S2 refresh new"));
  EXPECT_EQ(std::count_if(Calls().begin(), Calls().end(), [](const std::string& c) { return c.find("refresh") != std::string::npos; }), 1);

  // Taken before DeleteAll, because State can no longer find S0 afterwards.
  PhasedTestSection* s0 = Section("S0");
  Calls().clear();
  scroller_->DeleteAll();
  EXPECT_TRUE(Called("S0 hide"));
  EXPECT_FALSE(Called("S4 hide"));  // never shown
  EXPECT_TRUE(Called("S4 destroy"));
  EXPECT_EQ(s0->destroyCalls, 1);
  EXPECT_TRUE(scroller_->GetScrollableAreas().empty());
  EXPECT_EQ(scroller_->State(), UIRuvivaScroller::GenerationState::None);
  EXPECT_FLOAT_EQ(page_->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.0f);
  // The child count is checked after a further frame, whereas the section list is already empty
  // right after DeleteAll.
  Step();
  EXPECT_EQ(content_->transform()->childCount(), 2);  // the placeholders
}

TEST_F(SectionedPageTest, ThePageSlidesInFromTheRightInAQuarterSecond) {
  scroller_->Configure(Page(), "", "", Anchor::Top, 0.0f);
  auto* own = engine::ui::RectTransform::Of(page_);
  // At this point the page is already opaque but still right of its resting place, so the slide is
  // seen while under way.
  StepFrames(3);  // building first, then sliding
  EXPECT_GT(own->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(page_->GetComponent<engine::ui::CanvasGroup>()->alpha(), 1.0f);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(own->anchoredPosition().x, 0.0f);
}

}  // namespace
