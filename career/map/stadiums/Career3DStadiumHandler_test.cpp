/*
 * Checks how the stadium handler lays out a career map: which views are enabled, which stadiums
 * are live, where the lock and coming soon signs appear, and how model pools and bundles are
 * filled. Most tests build a map from short chapter specs, configure it with a medal count and
 * then move the scroller, since neighbours come to life only with a movement. The pool tests call
 * the warm-up steps directly and count the instances. One group works on the lock sign alone,
 * without a map.
 */
#include "career/map/stadiums/Career3DStadiumHandler.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "career/map/stadiums/Career3DStadiumInstance.h"
#include "career/map/stadiums/Career3DStageBlocker.h"
#include "config/ReroraABTests.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/TextMesh.h"
#include "presentation/stage/CareerCustomStageHandler.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "testing/career/CareerMapTestFixture.h"

namespace {

using career_map_test::ChapterSpec;
using KT = QuantizedDragMovementHandler::KeyPositionType;

// The helpers turn map state into short strings and sorted lists, so that a failed comparison
// shows the whole state at once.
class StadiumHandlerTest : public career_map_test::MapTest {
 protected:
  // Enabled and type of a chapter's views: lower, main, next, coming soon ('-' when absent).
  std::string Views(int32_t chapter) const {
    // The record is used without a null check, so the chapter must be part of the map that was
    // built.
    const auto* r = stadiums->FindStadium(chapter);
    std::string out;
    for (int32_t id : {r->lowerViewId, r->mainViewId, r->nextStadiumViewId, r->comingSoonViewId}) {
      const auto* kp = View(id);
      if (kp == nullptr) {
        out += "- ";
        continue;
      }
      out += kp->enabled ? "on" : "off";
      // P is Primary, S is Secondary and A stands for any other type. For example, "onS onP offA -
      // " is an enabled secondary lower view, an enabled primary main view, a disabled next view
      // and no coming soon view.
      out += kp->type == KT::Primary ? "P " : (kp->type == KT::Secondary ? "S " : "A ");
    }
    return out;
  }
  std::vector<int32_t> Live() const {
    // Sorted because the handler lists stadiums by when they appeared; the test of that order
    // calls the handler directly.
    std::vector<int32_t> ids = stadiums->GetVisibleStadiumIds();
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  void SettleOn(int32_t chapter) {
    // The flight takes 0.2 s and the step 0.3 s, so the scroller is at rest when the helper
    // returns.
    scroller->AnimateToKeyPosition(1, stadiums->GetStadiumDragIdx(chapter), true, 0.2f,
                                   QuantizedDragMovementHandler::Ease::Linear);
    StepSeconds(0.3);
  }
};

TEST_F(StadiumHandlerTest, FiveOpenChaptersRestOnTheirMainViewsWithTheComingSoonSignAtTheLast) {
  BuildMap({{1}, {2}, {3}, {4}, {5}});
  Configure(0);
  // Only the first chapter keeps its lower view on; for the later ones it is off, as chapters 3
  // and 5 show.
  EXPECT_EQ(Views(1), "onS onP offA - ");
  EXPECT_EQ(Views(3), "offS onP offA - ");
  EXPECT_EQ(Views(5), "offS onP onP onS ");
  EXPECT_EQ(stadiums->GetAllStadiumsIds(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // Only the centre is live after Configure, and no sign while stadium 5 is not.
  EXPECT_EQ(Live(), (std::vector<int32_t>{1}));
  ASSERT_NE(stadiums->comingSoon(), nullptr);
  EXPECT_FALSE(stadiums->comingSoon()->gameObject()->activeSelf());
  SettleOn(5);
  // Chapter 5 has no follower, so its only neighbour is 4. With 5 live, the coming soon sign has a
  // stadium to stand at and is switched on.
  EXPECT_EQ(Live(), (std::vector<int32_t>{4, 5}));
  EXPECT_TRUE(stadiums->comingSoon()->gameObject()->activeSelf());
  EXPECT_EQ(stadiums->comingSoon()->tfComingSoon->text, "career_coming_soon");
  // Nothing is locked, so no lock sign is made.
  EXPECT_EQ(stadiums->stageBlocker(), nullptr);
}

TEST_F(StadiumHandlerTest, MedalsEqualToAChaptersRequirementReachItAndTheNextIsLocked) {
  BuildMap({{1, 1, 0}, {2, 1, 2}, {3, 1, 4}, {4, 1, 6}, {5, 1, 3}});
  // Four medals meet chapter 3's requirement exactly, which counts as reached. Chapter 4 asks for
  // 6 and is the first locked one.
  Configure(4, 3);
  // The next view of the last open chapter is on and primary, because the lock sign is there to be
  // visited.
  EXPECT_EQ(Views(3), "offS onP onP - ");
  // The first locked chapter can still be seen, but its main view is only secondary, so it differs
  // from an open chapter's.
  EXPECT_EQ(Views(4), "offS onS offS - ");
  EXPECT_EQ(Views(5), "onS offP offS offS ");  // fewer medals asked after a locked chapter: still locked
  EXPECT_EQ(Live(), (std::vector<int32_t>{3}));
  Career3DStageBlocker* blocker = stadiums->stageBlocker();
  ASSERT_NE(blocker, nullptr);
  EXPECT_TRUE(blocker->gameObject()->activeSelf());
  // The sign shows the full requirement of the first locked chapter, not the 2 medals still
  // lacking.
  EXPECT_EQ(blocker->numberOfMedalsText->text, "6");
  EXPECT_EQ(blocker->mainTextMesh->text, "menu_requires");
  // Stadium 3 is on the left: the sign stands at its left placeholder.
  const auto* three = stadiums->FindStadium(3);
  const engine::Vector3 anchor = three->instantiatedStadium->blockerLeftPlaceholder->position();
  EXPECT_FLOAT_EQ(blocker->transform()->position().z, anchor.z);
}

TEST_F(StadiumHandlerTest, AnEmptyChapterIsExcludedAndTheNextJudgedAfterTheOneBefore) {
  BuildMap({{1, 1, 0}, {2, 0, 0}, {3, 1, 5}});
  std::vector<std::shared_ptr<CareerChapterData>> open, locked, excluded;
  // The return value is the requirement of the first locked chapter, here chapter 3's 5 medals.
  // Chapter 2 has 0 as its second spec value and lands in neither the open nor the locked list.
  EXPECT_EQ(stadiums->GetStadiumChaptersAvailability(1, open, locked, excluded), 5);
  ASSERT_EQ(open.size(), 1u);
  ASSERT_EQ(locked.size(), 1u);
  ASSERT_EQ(excluded.size(), 1u);
  EXPECT_EQ(locked[0]->ID, 3);
  EXPECT_EQ(excluded[0]->ID, 2);
  Configure(1);
  // The excluded chapter has every view off, while chapter 3 takes the place of the first locked
  // chapter right after chapter 1.
  EXPECT_EQ(Views(2), "offS offP offS - ");
  EXPECT_EQ(Views(3), "offS onS offS offS ");
}

TEST_F(StadiumHandlerTest, OnlyTheCentreAndItsLinkedNeighboursAreLive) {
  // The gap between ids 3 and 5 is the point of this map: neighbours are linked by consecutive
  // ids, not by their place in the list.
  BuildMap({{2}, {3}, {5}});
  Configure(0, 3);
  EXPECT_EQ(Live(), (std::vector<int32_t>{3}));
  SettleOn(3);  // the first movement brings the neighbours
  EXPECT_EQ(Live(), (std::vector<int32_t>{2, 3}));  // 5 does not follow 3
  SettleOn(5);
  EXPECT_EQ(Live(), (std::vector<int32_t>{5}));
  // Every stadium not live is back in its pool.
  EXPECT_EQ(stadiums->FindPool("")->freeCount(), stadiums->FindPool("")->items().size() - 1);
}

TEST_F(StadiumHandlerTest, VisibleStadiumsAreListedLastAppearedFirst) {
  BuildMap({{1}, {2}, {3}});
  Configure(0, 2);
  SettleOn(2);
  // Stadium 2 was the centre and appeared first, then 1 and then 3, so the newest comes first in
  // the list.
  EXPECT_EQ(stadiums->GetVisibleStadiumIds(), (std::vector<int32_t>{3, 1, 2}));
  stadiums->Free();
  EXPECT_TRUE(stadiums->GetVisibleStadiumIds().empty());
  // After Free no stadium has a view to scroll to, and -1 says so.
  EXPECT_EQ(stadiums->GetStadiumDragIdx(2), -1);
}

TEST_F(StadiumHandlerTest, TheLockSignsGlowAndMarkFollowTheNumberOfDigits) {
  auto* blocker = engine::Instantiate(engine::Template::Load("career/map/StageBlocker"))->GetComponent<Career3DStageBlocker>();
  ASSERT_NE(blocker, nullptr);
  struct Case {
    int32_t medals;
    bool big;
    engine::Transform* place;
  };
  // The values sit on both sides of each change in digits: 9 to 10 switches the glow and moves the
  // mark, 99 stays as 10 does, and 100 moves the mark again but keeps the big glow.
  for (const Case& c : std::vector<Case>{{9, false, blocker->xPlaceholder1.get()},
                                         {10, true, blocker->xPlaceholder2.get()},
                                         {99, true, blocker->xPlaceholder2.get()},
                                         {100, true, blocker->xPlaceholder3.get()}}) {
    blocker->Setup(c.medals);
    EXPECT_EQ(blocker->bigGlow->activeSelf(), c.big) << c.medals;
    EXPECT_EQ(blocker->smallGlow->activeSelf(), !c.big) << c.medals;
    EXPECT_FLOAT_EQ(blocker->xText->position().x, c.place->position().x) << c.medals;
    EXPECT_EQ(blocker->numberOfMedalsText->text, std::to_string(c.medals));
  }
}

// A stadium model of a custom bundle, as the bundle's load hands it over.
std::shared_ptr<CareerCustomStageHandler> CustomStage(const std::string& name, int32_t spawn) {
  // The template is parsed from inline JSON holding a single component, so no asset of that name
  // has to exist.
  auto data = std::make_shared<CareerCustomStageHandler>();
  data->stadiumName = name;
  data->stadiumToSpawn = spawn;
  data->careerStadiumTemplateObject = std::make_shared<engine::Template>(
      name, name + ".json",
      nlohmann::json::parse(R"({"name": "Custom", "components": [{"type": "Career3DStadiumInstance"}]})"));
  return data;
}

TEST_F(StadiumHandlerTest, WarmUpTakesTotalPlusOneInstancesAndReturnsEachToItsOwnPool) {
  // The fourth spec value names the stadium model and the fifth its bundle. The model name has to
  // equal the stadiumName in the loaded bundle data for the two to meet.
  BuildMap({{1, 1, 0, "custom", "b1"}});
  auto* visuals = CreateWith<EventCustomVisualHandler>("visuals");
  visuals->loadedCareerCustomStadium["b1"] = CustomStage("custom", 2);
  stadiums->DownloadStadiumBundle(true);
  ASSERT_EQ(stadiums->stadiums.size(), 2u);
  std::vector<bool> done;
  // Steps 0 to 5 answer false and step 6 true. The six instances are four of the default model and
  // two of the custom one, and all are free again afterwards.
  for (int32_t step = 0; step <= 6; ++step) done.push_back(stadiums->GenerateStadiums(step));
  EXPECT_EQ(done, (std::vector<bool>{false, false, false, false, false, false, true}));
  EXPECT_EQ(stadiums->FindPool("")->items().size(), 4u);
  EXPECT_EQ(stadiums->FindPool("")->freeCount(), 4u);
  EXPECT_EQ(stadiums->FindPool("custom")->items().size(), 2u);
  EXPECT_EQ(stadiums->FindPool("custom")->freeCount(), 2u);

  // Unloaded and loaded again, the custom model's pool comes last: its steps still take its own.
  stadiums->OnNewCustomStadiumBundleDataUnLoaded("b1");
  // Unloading the bundle removes the whole pool, not only its instances, so the lookup gives null.
  EXPECT_EQ(stadiums->FindPool("custom"), nullptr);
  visuals->loadedCareerCustomStadium["b1"] = CustomStage("custom", 2);
  stadiums->DownloadStadiumBundle(false);
  for (int32_t step = 0; step <= 6; ++step) stadiums->GenerateStadiums(step);
  // Step 5 is the last one that takes an instance and belongs to the custom model. A number beyond
  // all models, such as 99, falls back to the default pool.
  EXPECT_EQ(stadiums->GetStadiumPoolByNumber(5), stadiums->FindPool("custom"));
  EXPECT_EQ(stadiums->GetStadiumPoolByNumber(99), stadiums->FindPool(""));

  // The career's end destroys what waits; the pools stay, empty.
  stadiums->Destroy();
  EXPECT_TRUE(stadiums->FindPool("")->items().empty());
  EXPECT_TRUE(stadiums->FindPool("custom")->items().empty());
}

TEST_F(StadiumHandlerTest, OnlyTheDefaultModelWithNoSpawnWarmsOneInstance) {
  // Even with a spawn number of 0 the warm-up takes one instance at step 0 and reports the end at
  // step 1.
  stadiums->stadiums[0].stadiumSpawnNumber = 0;
  EXPECT_FALSE(stadiums->GenerateStadiums(0));
  EXPECT_TRUE(stadiums->GenerateStadiums(1));
  EXPECT_EQ(stadiums->FindPool("")->items().size(), 1u);
  EXPECT_EQ(stadiums->FindPool("")->freeCount(), 1u);
}

TEST_F(StadiumHandlerTest, CloudWarmUpEndsAtStepTwoWithTwoCloudsPerSide) {
  stadiums->useClouds = true;
  stadiums->CareerCloudsLeftTemplate = "career/map/CloudsLeft";
  stadiums->CareerCloudsRightTemplate = "career/map/CloudsRight";
  FrameDelayer* delayer = CreateWith<FrameDelayer>("delayer");
  stadiums->FillInFrameDelayer(delayer);
  auto* left = stadiums->cloudsPool(true);
  ASSERT_NE(left, nullptr);
  // Filling the delayer creates the pool but no clouds; those come one per step, at steps 0 and 1.
  EXPECT_TRUE(left->items().empty());
  EXPECT_FALSE(stadiums->GenerateLeftCouds(0, left));
  EXPECT_FALSE(stadiums->GenerateLeftCouds(1, left));
  EXPECT_TRUE(stadiums->GenerateLeftCouds(2, left));
  EXPECT_EQ(left->items().size(), 2u);
  EXPECT_EQ(left->freeCount(), 2u);
}

TEST_F(StadiumHandlerTest, WantedBundlesArePassedChaptersAndFourAhead) {
  BuildMap({{1, 1, 0, "", "b0"},
            {2, 1, 5, "", "b5"},
            {3, 1, 10, "", "b10"},
            {4, 1, 15, "", ""},
            {5, 1, 20, "", "b20"},
            {6, 1, 25, "", "b25"},
            {7, 1, 30, "", "b30"}});
  CareerManager* c = career;
  // The stars add up to 3 + 3 + 3 + 1 = 10, which is just what chapter 3 asks for.
  c->SetupProgressStatus(Status({3, 3, 3, 1}), true);
  ASSERT_EQ(c->GetPlayerStars(), 10);
  stadiums->CheckBundlesToDownload();
  // Chapter 4 is wanted but has no bundle; the one asking 30 is the fifth ahead.
  EXPECT_EQ(stadiums->customStadiumBundles(), (std::vector<std::string>{"b0", "b5", "b10", "b20", "b25"}));
  // Groups B and C of "career_revamp" take every chapter's bundle.
  for (const char* group : {"B", "C", "A"}) {
    SCOPED_TRACE(group);
    ReroraABTests* tests = ReroraABTests::Instance();
    // The object is created in the first round only and then reused, so each later round changes
    // the group of the same instance.
    if (tests == nullptr) tests = CreateWith<ReroraABTests>("tests");
    tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"career_revamp", group}});
    stadiums->CheckBundlesToDownload();
    // Six is the seven chapters less the one with an empty bundle name. Group A comes last to show
    // that the list is rebuilt on each call and shrinks back to five.
    EXPECT_EQ(stadiums->customStadiumBundles().size(), std::string(group) == "A" ? 5u : 6u);
  }
}

TEST_F(StadiumHandlerTest, ADownloadedSpawnCountIsCappedAndAKnownNameAddsNoModel) {
  BuildMap({{1, 1, 0, "custom", "b1"}, {2, 1, 0, "custom", "b2"}});
  auto* visuals = CreateWith<EventCustomVisualHandler>("visuals");
  visuals->loadedCareerCustomStadium["b1"] = CustomStage("custom", 100000);
  visuals->loadedCareerCustomStadium["b2"] = CustomStage("custom", 1);
  stadiums->DownloadStadiumBundle(true);
  // The default model and one custom model: both bundles carry the name "custom", so the second
  // adds nothing.
  ASSERT_EQ(stadiums->stadiums.size(), 2u);
  // The 100000 from the first bundle is cut to the handler's maximum, and the 1 from the second
  // does not replace it.
  EXPECT_EQ(stadiums->stadiums[1].stadiumSpawnNumber, stadiums->maxCustomStadiumSpawn);
}

TEST_F(StadiumHandlerTest, WithoutADefaultModelAStadiumIsSkippedAndLogged) {
  BuildMap({{1}, {2}});
  // Both chapters name no model of their own and rely on the default, so without it neither can
  // appear. Configure still has to run through and leave an error in the log.
  stadiums->stadiums.clear();
  Configure(0);
  EXPECT_TRUE(stadiums->GetVisibleStadiumIds().empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no default model"));
}

}  // namespace
