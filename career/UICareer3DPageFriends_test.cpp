// The friends beside the career map: the three nearest ahead of and behind the chapter in view
// fill the slots, nearest first, and slots without a friend are hidden.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "career/UICareer3DPage.h"
#include "career/UICareerFriend.h"
#include "career/map/Career3DManager.h"
#include "protocol/career.pb.h"
#include "testing/career/CareerTestFixture.h"

namespace {

struct FriendsSlotsCase {
  const char* name;
  std::vector<int32_t> friendStages;
  std::vector<std::optional<int32_t>> ahead;   // the stage each slot shows, none when hidden
  std::vector<std::optional<int32_t>> behind;
};

class CareerPageFriendsTest : public career_test::CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    keptIsFriend_ = CareerManager::isFriend;
    CareerManager::isFriend = [](const std::string&) { return true; };
    Build({{2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}});  // chapter k: stages 2k - 1 and 2k
    map = CreateWith<Career3DManager>("map");
    page = CreateWith<UICareer3DPage>("page");
    for (size_t i = 0; i < 3; ++i) {
      page->friendsAboveUi[i] = CreateWith<UICareerFriend>("ahead");
      page->friendsBellowUi[i] = CreateWith<UICareerFriend>("behind");
    }
  }
  void TearDown() override {
    CareerManager::isFriend = keptIsFriend_;
    CareerTest::TearDown();
  }
  static std::optional<int32_t> Shows(const engine::Ref<UICareerFriend>& slot) {
    return slot->gameObject()->activeSelf() ? std::optional<int32_t>(slot->stage) : std::nullopt;
  }

  Career3DManager* map = nullptr;
  UICareer3DPage* page = nullptr;

 private:
  std::function<bool(const std::string&)> keptIsFriend_;
};

TEST_F(CareerPageFriendsTest, TheNearestThreeEachSideFillTheSlotsAndTheRestAreHidden) {
  const std::vector<FriendsSlotsCase> cases = {
      {"five ahead, three behind", {7, 8, 9, 10, 11, 2, 3, 4}, {7, 8, 9}, {4, 3, 2}},
      {"one ahead, none behind", {9}, {9, std::nullopt, std::nullopt}, {std::nullopt, std::nullopt, std::nullopt}},
      // Nobody counts as behind on the first stage; one in the chapter in view is neither side.
      {"first stage and own chapter", {1, 5, 12}, {12, std::nullopt, std::nullopt}, {std::nullopt, std::nullopt, std::nullopt}},
  };
  for (const FriendsSlotsCase& c : cases) {
    SCOPED_TRACE(c.name);
    career->currentStageId = 5;  // chapter 3
    protocol::career_friends_progress progress;
    int32_t n = 0;
    for (int32_t stage : c.friendStages) {
      protocol::friend_progress* entry = progress.add_progress();
      entry->set_user_id("friend" + std::to_string(++n));
      entry->set_stage(stage);
    }
    career->OnCareerFriendsProgressReceived(&progress);
    map->currentVisualizedChapter = 3;
    page->UpdateFriendsAboveAndBelow();
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Shows(page->friendsAboveUi[i]), c.ahead[i]) << "ahead slot " << i;
      EXPECT_EQ(Shows(page->friendsBellowUi[i]), c.behind[i]) << "behind slot " << i;
    }
  }
}

}  // namespace
