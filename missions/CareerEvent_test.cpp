// The career's game event: the totals missions and achievements read.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/CareerChapterData.h"
#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventsSystem.h"
#include "missions/career.h"
#include "testing/EngineFixture.h"
#include "testing/HeardGameEvents.h"

namespace career_event_test {

// One stage's input. The cases use -1 in `stars` for a stage with no result shown yet, and
// `starsWon` for stars won that `stars` does not show.
struct StageStars {
  int32_t stars;
  int32_t starsWon;
};

// Chapters from 1, stages numbered chapter * 100 + position from 1.
CareerTables::Chapters MakeChapters(const std::vector<std::vector<StageStars>>& chapters) {
  CareerTables::Chapters out;
  for (size_t c = 0; c < chapters.size(); ++c) {
    auto chapter = std::make_shared<CareerChapterData>();
    chapter->ID = static_cast<int32_t>(c + 1);
    for (size_t s = 0; s < chapters[c].size(); ++s) {
      // The second stage of chapter 2 gets 2 * 100 + 2 = 202, the id the third case passes as its
      // current stage.
      const int32_t id = chapter->ID * 100 + static_cast<int32_t>(s + 1);
      auto stage = std::make_shared<CareerStageData>(
          id, chapter->ID, static_cast<int32_t>(s), id, engine::Vector3{}, engine::Vector3::one(), "", std::nullopt,
          Rerora::CareerStageTypes::single, 0, 0, Rerora::CareerPrizeTypes::none, "", 0, 0, 0.0f, 0.0f, false);
      stage->stars = chapters[c][s].stars;
      stage->starsWon = chapters[c][s].starsWon;
      // A -1 must not lower the chapter's sum. starsWon is left out of it, so {-1, 2} adds nothing
      // here, in line with the last case's currentChapterStars:0 beside currentStageStars:2.
      if (stage->stars > 0) chapter->stars += stage->stars;
      chapter->stages.push_back(stage);
    }
    out[chapter->ID] = chapter;
  }
  return out;
}

class CareerEventTest : public EngineFixture {
 protected:
  // The engine fixture comes first, then the event bus, and the listener last.
  void SetUp() override {
    EngineFixture::SetUp();
    RYGameEvents::GameEventsSystem::Initialize();
    heard = freekick::testing::HeardGameEvents::Listen(typeid(RYGameEvents::career));
  }
  std::shared_ptr<freekick::testing::HeardGameEvents> heard;
};

// A chapter's count ends with its first stage below three stars, whose own stars still count. The
// second case gives 3 + 2 = 5 and leaves out the 3 behind it, the third 3 + 3 + 1 = 7, and the
// last takes starsWon for the -1 stages: 3 + 3 + 2 = 8.
TEST_F(CareerEventTest, ChaptersCountUpToTheirFirstStageBelowThreeStars) {
  struct Case {
    const char* name;
    std::vector<std::vector<StageStars>> chapters;
    int32_t currentStage, currentChapter;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a fresh career", {{{-1, 0}, {-1, 0}}}, 101, 1,
       "updateType:CareerUpdate; careerStarsCount:0; chaptersCompleted:0; currentStageId:101; currentChapterId:1; "
       "currentChapterStars:0; currentStageStars:0"},
      {"a second stage of two stars stops its chapter's count there", {{{3, 0}, {2, 0}, {3, 0}}, {{-1, 0}}}, 201, 2,
       "updateType:CareerUpdate; careerStarsCount:5; chaptersCompleted:0; currentStageId:201; currentChapterId:2; "
       "currentChapterStars:0; currentStageStars:0"},
      {"a full chapter counts, the next counts its stars", {{{3, 0}, {3, 0}}, {{1, 0}, {-1, 0}}}, 202, 2,
       "updateType:CareerUpdate; careerStarsCount:7; chaptersCompleted:1; currentStageId:202; currentChapterId:2; "
       "currentChapterStars:1; currentStageStars:0"},
      {"stars won and not yet shown count", {{{3, 0}, {-1, 3}}, {{-1, 2}}}, 201, 2,
       "updateType:CareerUpdate; careerStarsCount:8; chaptersCompleted:1; currentStageId:201; currentChapterId:2; "
       "currentChapterStars:0; currentStageStars:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The listener is shared by the cases, so what the last one sent must go before the size is
    // checked.
    heard->data.clear();
    RYGameEvents::career::SendCareerAchievementEvent("CareerUpdate", MakeChapters(c.chapters), c.currentStage,
                                                     c.currentChapter);
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(heard->data.size(), 1u);
    EXPECT_EQ(heard->data[0], c.expected);
  }
}

}  // namespace career_event_test
