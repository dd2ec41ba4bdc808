/*
 * Runs stages and links as the instantiator builds them from a small career, and checks them by
 * the objects that are active, their scales and their materials. Two fixtures share the map set up
 * by MapTest: one builds three stages, the other a single link between two. Records have to be
 * changed before a stage is built, because it reads them in its Setup. Animations advance only
 * when a test steps frames, so the step lengths are chosen against the waits in the routines.
 */
#include "career/map/stages/Career3DStageInstance.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "career/UICareer3DPage.h"
#include "testing/career/CareerMapTestFixture.h"
#include "career/map/stages/Career3DLinkInstance.h"
#include "core/TaskExecutorScript.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "persistence/LocalizationManager.h"
#include "protocol/friends.pb.h"
#include "career/map/UIFriendsGroup.h"

namespace {

using career_map_test::ChapterSpec;

// One chapter with stages 1 to 3. The stages are not built in SetUp, so each test can first change
// the records and then call Built.
class StageInstanceTest : public career_map_test::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    TimeManager::Instance();
    instantiator->Initialize(scroller);
    BuildMap({{1, 3}});
    // Mini-game stages: playable as soon as they are reached.
    for (const auto& [id, stage] : career->StagesData()) stage->stageType = Rerora::CareerStageTypes::single;
    // A static flag that opening the popup turns off, so the value left by an earlier test must
    // not decide this one.
    UICareer3DPage::canTap = true;
  }
  void TearDown() override {
    // The friend check is static too and would otherwise go on accepting everyone in later tests.
    CareerManager::isFriend = {};
    MapTest::TearDown();
  }
  // Builds the whole chapter from the records as they are now and returns one of its stages.
  // Calling it again in the same test sets the stages up anew, which is how a changed title gets
  // shown.
  Career3DStageInstance* Built(int32_t id) {
    Career3DStageInstantiator::Records records;
    for (const auto& [stageId, stage] : career->StagesData()) records.push_back(stage);
    instantiator->InstantiateGroup(1, records, stadiums->transform(), true, std::nullopt, std::nullopt);
    return instantiator->GetInstantiatedStage(id);
  }
  // Which of the six medal objects show, earned first: "B S G b s g".
  static std::string MedalsShown(const Career3DStageInstance& s) {
    // One letter for each active object, so a stage with one medal reads "Bsg". Medals the stage
    // does not have are left out.
    std::string out;
    const std::pair<engine::Transform*, const char*> all[] = {
        {s.BronzeMedal.get(), "B"}, {s.SilverMedal.get(), "S"}, {s.GoldMedal.get(), "G"},
        {s.BronzeMedalOff.get(), "b"}, {s.SilverMedalOff.get(), "s"}, {s.GoldMedalOff.get(), "g"}};
    for (const auto& [medal, name] : all)
      if (medal != nullptr && medal->gameObject()->activeSelf()) out += name;
    return out;
  }
};

// The count is kept as given even where the picture is the same: 5 shows three medals but stays 5,
// and -1 stays -1.
TEST_F(StageInstanceTest, MedalsShowAsTheStarCountAsksAndNoneShowsNotEvenThePlaces) {
  Career3DStageInstance* stage = Built(1);
  ASSERT_NE(stage, nullptr);
  const std::pair<int32_t, const char*> cases[] = {{-1, ""}, {0, ""}, {1, "Bsg"}, {2, "BSg"}, {3, "BSG"}, {5, "BSG"}};
  for (const auto& [medals, shown] : cases) {
    stage->SetupMedals(medals);
    EXPECT_EQ(MedalsShown(*stage), shown) << medals;
    EXPECT_EQ(stage->currentMedals, medals);
  }
}

TEST_F(StageInstanceTest, SetupShowsTheNumberTheLookAndTheLockOfTheStage) {
  // Three stars on stage 1 open stage 2, which has none itself and so keeps stage 3 locked: one
  // open gold stage, one open plain stage and one locked stage in a single map.
  career->StagesData().at(1)->stars = 3;
  career->StagesData().at(2)->customTitleId = "menu_play";
  // The stars were written straight into the record, so the career is brought up to date before
  // the stages ask whether they are playable.
  career->UpdateCareerStatus(-1, -1);
  Career3DStageInstance* first = Built(1);
  Career3DStageInstance* second = instantiator->GetInstantiatedStage(2);
  Career3DStageInstance* third = instantiator->GetInstantiatedStage(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(first->StageNumberTexts[0]->text, "1");
  EXPECT_EQ(second->StageNumberTexts[0]->text, "2") << "no language loaded: the number, not the key";
  // Three medals: the gold look, reported as Current.
  EXPECT_EQ(first->GetState(), Career3DStageInstance::StageState::Current);
  EXPECT_TRUE(first->glowPlane->activeSelf());
  EXPECT_FALSE(first->padlock->activeSelf());
  // Stage 3 waits for stage 2: locked, padlock, no number, no medals.
  EXPECT_EQ(third->GetState(), Career3DStageInstance::StageState::Off);
  EXPECT_TRUE(third->padlock->activeSelf());
  EXPECT_FALSE(third->StageNumber->activeSelf());
  EXPECT_EQ(MedalsShown(*third), "");
  // A playable stage marked fake-locked looks locked too.
  second->Setup(second->stageData, false, true, nullptr, 2);
  EXPECT_EQ(second->GetState(), Career3DStageInstance::StageState::Off);
  EXPECT_FALSE(second->currentFx->activeSelf());
}

// A stage's own title shows in the player's language; one the language lacks
// shows the stage's number rather than the title's key.
TEST_F(StageInstanceTest, AStagesOwnTitleShowsItsTextOrElseItsNumber) {
  LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
  // The text file must exist before the LocalizationManager is created, since that is what loads
  // it.
  std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary)
      << R"({"stage_title_final": "Final"})";
  CreateWith<TaskExecutorScript>("TaskExecutorScript");
  auto* texts = CreateWith<LocalizationManager>("LocalizationManager");
  // The texts arrive some frames after the manager is created. The loop steps frames and sleeps 1
  // ms each time to give the loading real time, and gives up after 3000 rounds.
  for (int i = 0; i < 3000 && texts->TextCount() == 0; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Stops here if nothing was loaded; otherwise the second case would pass merely because no title
  // can be found.
  ASSERT_GT(texts->TextCount(), 0u);
  // The first key is in the file above. The second is not, so stage 2 falls back to its number.
  const std::pair<const char*, const char*> cases[] = {{"stage_title_final", "Final"}, {"stage_title_lacking", "2"}};
  for (const auto& [title, shown] : cases) {
    career->StagesData().at(2)->customTitleId = title;
    Built(1);
    Career3DStageInstance* second = instantiator->GetInstantiatedStage(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->StageNumberTexts[0]->text, shown) << title;
  }
  LocalizationManager::hooks().deviceLocale = {};
}

// Covers a full run, a run from the middle, one with nothing to add and one from -1. The case from
// 2 to 2 expects no step but still one end event.
TEST_F(StageInstanceTest, TheMedalsRoutineAddsEachMissingMedalInOrderThenEnds) {
  struct Case {
    int32_t from, to;
    std::vector<std::string> steps;  // what shows each time the earned medals change
  } cases[] = {
      {0, 3, {"Bsg", "BSg", "BSG"}},
      {1, 3, {"BSg", "BSG"}},
      {2, 2, {}},
      {-1, 1, {"Bsg"}},
  };
  for (const Case& c : cases) {
    Career3DStageInstance* stage = Built(1);
    // Sets the starting count on the stage itself, leaving the record alone, so each case can
    // begin from its own number.
    stage->SetupMedals(c.from);
    int ended = 0;
    const engine::EventToken token = stage->OnMedalAnimationEnded.Subscribe(
        [&ended](Career3DStageInstance*, const Career3DStageInstance::OnStageEventEventArgs& e) {
          EXPECT_EQ(e.stepId, 0);
          ++ended;
        });
    // No effects are given; the routine still keeps its waits and shows the medals.
    stage->AnimateMedalsReceived(c.to, nullptr, nullptr, nullptr);
    std::vector<std::string> seen;
    std::string last = MedalsShown(*stage);
    // The 200 frames are only a limit, so that a missing end event fails the test instead of
    // hanging it.
    for (int frame = 0; frame < 200 && ended == 0; ++frame) {
      Step();
      // The text up to the first small letter is the earned part. When silver comes, "Bsg" first
      // becomes "Bg" as the empty place goes, still "B" and not counted; then "BSg" makes it "BS",
      // and that is the step.
      const std::string now = MedalsShown(*stage);
      // Only the earned medals count as a step; the empty places change with them.
      if (now != last && now.find_first_of("BSG") != std::string::npos &&
          now.substr(0, now.find_first_of("bsg")) != last.substr(0, last.find_first_of("bsg")))
        seen.push_back(now);
      last = now;
    }
    EXPECT_EQ(ended, 1) << c.from << " to " << c.to;
    EXPECT_EQ(seen, c.steps) << c.from << " to " << c.to;
    // Without a step the count stays where it started; otherwise it must have reached the target,
    // also from -1, where bronze sets it to 1.
    EXPECT_EQ(stage->currentMedals, c.steps.empty() ? c.from : c.to);
    // The listener holds a reference to this turn's ended, and the next Built may return the same
    // pooled stage, so it must not outlive the turn.
    stage->OnMedalAnimationEnded.Unsubscribe(token);
  }
}

// The test reads canTap as the sign that the popup was opened, because TryOpenPopup clears it just
// before asking for the panel.
TEST_F(StageInstanceTest, ATapOpensThePopupWithLivesTheRefillPanelWithoutAndNothingWhenLockedOrBlocked) {
  Career3DStageInstance* first = Built(1);
  Career3DStageInstance* locked = instantiator->GetInstantiatedStage(2);
  ASSERT_NE(locked, nullptr);
  career->Health = 1;
  // Makes sure the lock is what stops the next tap, since health is 1 and taps are allowed.
  ASSERT_FALSE(career->IsStagePlayable(2));
  locked->Signal_OnSelected();
  EXPECT_TRUE(UICareer3DPage::canTap);

  // No interface scene here: the popup's slot is empty, but taps are blocked all the same.
  first->Signal_OnSelected();
  EXPECT_FALSE(UICareer3DPage::canTap);
  UICareer3DPage::canTap = true;
  // No health and a time of -1 leave no way to play, so the selection must do nothing at all.
  career->Health = 0;
  career->infiniteMatchesTime = -1;
  first->FakeSelection();  // never the refill panel
  EXPECT_TRUE(UICareer3DPage::canTap);
  // A running time is enough on its own: health is still 0 here.
  career->infiniteMatchesTime = 30;
  first->FakeSelection();
  EXPECT_FALSE(UICareer3DPage::canTap);
  UICareer3DPage::canTap = false;
  career->Health = 3;
  first->Signal_OnSelected();  // the page blocks taps
  EXPECT_FALSE(UICareer3DPage::canTap);
}

TEST_F(StageInstanceTest, FriendsShowOnAStageWithFriendsButNeverOnTheFirst) {
  // Accepts any user id as a friend, so the three made-up ones below are not filtered out.
  CareerManager::isFriend = [](const std::string&) { return true; };
  protocol::career_friends_progress data;
  // One friend on stage 1, two on stage 2 and none on stage 3. The first stage therefore hides its
  // group despite having a friend, the third for want of one.
  for (const auto& [id, stage] : std::vector<std::pair<std::string, int32_t>>{{"a", 1}, {"b", 2}, {"c", 2}}) {
    protocol::friend_progress* f = data.add_progress();
    f->set_user_id(id);
    f->set_stage(stage);
  }
  // Must come before Built, because the stages fetch their friends during Setup.
  career->OnCareerFriendsProgressReceived(&data);
  Built(1);
  Career3DStageInstance* first = instantiator->GetInstantiatedStage(1);
  Career3DStageInstance* second = instantiator->GetInstantiatedStage(2);
  Career3DStageInstance* third = instantiator->GetInstantiatedStage(3);
  EXPECT_FALSE(first->friendsGroup->gameObject()->activeSelf());
  EXPECT_TRUE(second->friendsGroup->gameObject()->activeSelf());
  EXPECT_EQ(second->friendsGroup->friendProgreses.size(), 2u);
  EXPECT_FALSE(third->friendsGroup->gameObject()->activeSelf());
}

// Stage objects are pooled: whatever a routine left behind, the next Setup
// must show the stage whole.
TEST_F(StageInstanceTest, APooledStageSetUpAgainShowsItsCurrentEffectAndNumberWhole) {
  Career3DStageInstance* first = Built(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->currentFx.get(), nullptr);
  first->AnimateToNonCurrentStage();
  // Longer than the one second of shrinking, so the routine has finished: the effect is off and
  // its scale is still close to zero, which is what the next Setup has to repair.
  StepSeconds(1.2);
  ASSERT_FALSE(first->currentFx->activeSelf());
  first->Setup(first->stageData, true, false, nullptr, 2);
  EXPECT_TRUE(first->currentFx->activeSelf());
  const engine::Vector3 scale = first->currentFx->transform()->localScale();
  EXPECT_FLOAT_EQ(scale.x, 1.0f);
  EXPECT_FLOAT_EQ(scale.y, 1.0f);
  EXPECT_FLOAT_EQ(scale.z, 1.0f);

  // An unlock cut short in its fade: the numbers get their own materials back.
  Career3DStageInstance* locked = instantiator->GetInstantiatedStage(3);
  ASSERT_NE(locked, nullptr);
  ASSERT_EQ(locked->GetState(), Career3DStageInstance::StageState::Off);
  std::vector<std::pair<engine::Renderer*, std::shared_ptr<engine::Material>>> shared;
  for (auto& text : locked->StageNumberTexts) {
    engine::Renderer* renderer = text->gameObject()->GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    // A text without a shared material gets one, so that there is a definite material to compare
    // with afterwards.
    if (!renderer->sharedMaterial()) renderer->SetSharedMaterial(std::make_shared<engine::Material>());
    shared.emplace_back(renderer, renderer->sharedMaterial());
  }
  ASSERT_FALSE(shared.empty());
  locked->AnimateStageUnlocked(nullptr, 1);
  // The waits before the fade add up to 0.4 + 0.3 = 0.7 s and each text fades for 0.15 s, so 0.75
  // s falls within the first fade.
  StepSeconds(0.75);  // past the padlock and the effect, into the fade
  ASSERT_NE(shared.front().first->sharedMaterial().get(), shared.front().second.get()) << "the fade has begun";
  // Stage 3 is still locked, so this Setup takes the padlock branch; the materials must come back
  // all the same, since the routines are stopped before either branch.
  locked->Setup(locked->stageData, false, false, nullptr, 2);
  for (const auto& [renderer, material] : shared) EXPECT_EQ(renderer->sharedMaterial().get(), material.get());
}

// A chapter of two stages has one link, with id 1. Here the group is built in SetUp already, as
// the link tests do not change the records.
class LinkInstanceTest : public career_map_test::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    TimeManager::Instance();
    instantiator->Initialize(scroller);
    BuildMap({{1, 2}});
    Career3DStageInstantiator::Records records;
    for (const auto& [stageId, stage] : career->StagesData()) records.push_back(stage);
    instantiator->InstantiateGroup(1, records, stadiums->transform(), true, std::nullopt, std::nullopt);
    link = instantiator->GetInstantiatedLink(1);
    ASSERT_NE(link, nullptr);
  }
  // Uses the balloon the link already has, or makes one at scale 0.085, the value a test compares
  // against to see whether the taking has begun.
  LinkPrizeItem* Balloon() {
    if (!link->linkPrizeItemIngame) {
      engine::GameObject* go = CreateObject("LinkBalloon");
      LinkPrizeItem* balloon = go->AddComponent<LinkPrizeItem>();
      balloon->desiredScale = 0.085f;
      balloon->Setup("prize", "3", true, nullptr, 0);
      link->linkPrizeItemIngame = balloon;
    }
    return link->linkPrizeItemIngame.get();
  }
  Career3DLinkInstance* link = nullptr;
};

TEST_F(LinkInstanceTest, TheLitPartGrowsOverTheDurationAndTheBalloonIsTakenOncePastAThird) {
  // The second argument is the link's length, seen as its z scale of 0.5. The lit and unlit parts
  // always have to add up to 1, whatever that length is.
  link->Setup(false, 0.5f);
  EXPECT_FLOAT_EQ(link->LitFraction(), 0.0f);
  EXPECT_FLOAT_EQ(link->offLink->localScale().z, 1.0f);
  EXPECT_FLOAT_EQ(link->transform()->localScale().z, 0.5f);
  LinkPrizeItem* balloon = Balloon();
  link->AnimateTo(true, 1.0f, nullptr);
  bool takenBeforeAThird = false;
  // With a duration of 1 the time run equals the lit share: at 0.2 the lit part is 0.2 and the
  // unlit part 0.8. The loop watches the balloon's scale, since any drop below 0.085 means that it
  // is being taken.
  while (link->animationTime < 0.3f) {
    Step(0.1);
    EXPECT_NEAR(link->LitFraction(), link->animationTime, 1e-5f);
    EXPECT_NEAR(link->offLink->localScale().z, 1.0f - link->animationTime, 1e-5f);
    takenBeforeAThird = takenBeforeAThird || balloon->transform()->localScale().x < 0.085f;
  }
  EXPECT_FALSE(takenBeforeAThird);
  // Brings the run to at least 1.1 s, past its duration of 1, and leaves the balloon time to
  // vanish: taken at about 0.33 s, it is gone by about 0.83 s.
  StepSeconds(0.8);  // past a third: the balloon shrinks away over 0.5 s
  EXPECT_FALSE(balloon->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(link->LitFraction(), 1.0f);
  EXPECT_FALSE(link->IsAnimating());
}

TEST_F(LinkInstanceTest, ASecondTargetRestartsTheRunningRoutineAndTakesNoBalloonTwice) {
  link->Setup(false, 1.0f);
  LinkPrizeItem* balloon = Balloon();
  link->AnimateTo(true, 1.0f, nullptr);
  // Half way is past a third, so the balloon is already being taken when the direction changes.
  StepSeconds(0.5);
  EXPECT_TRUE(link->IsAnimating());
  // The new target starts its time from 0 again, and the balloon goes on shrinking on its own.
  link->AnimateTo(false, 1.0f, nullptr);
  EXPECT_FLOAT_EQ(link->animationTime, 0.0f);
  StepSeconds(0.6);
  EXPECT_FALSE(balloon->gameObject()->activeSelf());
  // Shown again by hand after the first taking is over: if the second run took it too, it would be
  // hidden once more.
  balloon->gameObject()->SetActive(true);
  StepSeconds(1.0);
  EXPECT_TRUE(balloon->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(link->LitFraction(), 0.0f);
}

TEST_F(LinkInstanceTest, ARunWithoutDurationEndsAtOnceAndALinkPooledMidRunAnimatesAgain) {
  link->Setup(false, 1.0f);
  link->AnimateTo(true, 0.0f, nullptr);
  Step();
  Step();
  EXPECT_FLOAT_EQ(link->LitFraction(), 1.0f);  // no duration: done on the first timed step

  // Going dark mirrors lighting up: at 0.5 s the lit part is 1 - 0.5 = 0.5.
  link->AnimateTo(false, 1.0f, nullptr);
  StepSeconds(0.5);
  EXPECT_GT(link->animationTime, 0.3f);
  EXPECT_NEAR(link->LitFraction(), 1.0f - link->animationTime, 1e-5f);
  // Pooled mid-run: the run's record goes with it.
  link->gameObject()->SetActive(false);
  link->gameObject()->SetActive(true);
  EXPECT_FALSE(link->IsAnimating());
  // Only a link that has forgotten the broken run can start this one and reach its end.
  link->AnimateTo(true, 0.5f, nullptr);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(link->LitFraction(), 1.0f);
}

TEST_F(LinkInstanceTest, ABalloonWithAnUnknownPrizeKeepsItsIconAndTextButTakesItsSideAndScale) {
  engine::GameObject* go = CreateObject("SideBalloon");
  engine::GameObject* left = CreateObject("Left", go);
  engine::GameObject* right = CreateObject("Right", go);
  LinkPrizeItem* balloon = go->AddComponent<LinkPrizeItem>();
  balloon->imageLeft = left;
  balloon->imageRight = right;
  balloon->desiredScale = 0.5f;
  // With false as the third argument the balloon shows its right image and hides the left one, and
  // it takes the scale from desiredScale even though the prize is unknown.
  balloon->Setup("unknown", "4", false, nullptr, 0.3f);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_TRUE(right->activeSelf());
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);
  // A duration of 0 has to hide the balloon within a single frame.
  balloon->AnimateTaking(0.0f);
  Step();
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace
