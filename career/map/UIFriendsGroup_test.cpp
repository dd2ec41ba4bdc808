// The friends groups of the career map with the packaged label: the badge,
// one open group at a time with labels lent from the shared pool, the other
// badges fading out meanwhile, and a freed or stuck group never blocking the rest.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "career/map/UIFriendLabel.h"
#include "career/map/UIFriendsGroup.h"
#include "testing/EngineFixture.h"

namespace friends_group_test {

std::vector<protocol::friend_progress> Friends(int32_t count, int32_t stage = 4) {
  std::vector<protocol::friend_progress> out;
  for (int32_t i = 0; i < count; ++i) {
    protocol::friend_progress f;
    f.set_user_id("f" + std::to_string(i));
    f.set_stage(stage);
    out.push_back(f);
  }
  return out;
}

class FriendsGroupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
  }
  UIFriendsGroup* Group(int32_t stage, int32_t friends) {
    engine::GameObject* go = CreateObject("Friends" + std::to_string(stage));
    go->SetActive(false);
    auto* group = go->AddComponent<UIFriendsGroup>();
    engine::GameObject* label = engine::Instantiate(engine::Template::Load("career/map/FriendLabel"), go);
    group->mainLabel = label->GetComponent<UIFriendLabel>();
    group->poolTemplate = "career/map/FriendLabel";
    const std::vector<engine::Vector3> ring = {{0, 0, 0}, {-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    for (size_t n = 2; n <= 5; ++n) group->uiCombinations.push_back({{ring.begin(), ring.begin() + static_cast<long>(n)}});
    go->SetActive(true);
    Step();
    group->Setup(Friends(friends), stage, 0);
    return group;
  }
  bool PlusShown(const UIFriendsGroup* group) const {
    const engine::SpriteRenderer* plus = group->mainLabel->plus.get();
    return plus != nullptr && plus->gameObject()->activeSelf();
  }
  static size_t Lent(const UIFriendsGroup* group) {
    size_t n = 0;
    for (const auto& label : group->allShownLabels) n += label && label->gameObject()->activeInHierarchy() ? 1 : 0;
    return n;
  }
};

TEST_F(FriendsGroupTest, AGroupOfOneShowsNoPlusAndATapOpensTheProfile) {
  UIFriendsGroup* one = Group(4, 1);
  EXPECT_FALSE(PlusShown(one));
  EXPECT_TRUE(one->OnFirendLabelClick());
  EXPECT_EQ(UIFriendsGroup::currentOpened, -1);

  UIFriendsGroup* two = Group(5, 2);
  EXPECT_TRUE(PlusShown(two));
  EXPECT_EQ(UIFriendsGroup::labelPool.size(), 5u);  // made once for every group
}

TEST_F(FriendsGroupTest, SevenFriendsOpenWithFiveLabelsAtTheirPlaces) {
  UIFriendsGroup* group = Group(4, 7);
  EXPECT_FALSE(group->OnFirendLabelClick());
  StepSeconds(0.4);
  EXPECT_EQ(UIFriendsGroup::currentOpened, 4);
  EXPECT_EQ(UIFriendsGroup::nextToOpen, -1);
  ASSERT_EQ(group->allShownLabels.size(), 5u);
  EXPECT_EQ(Lent(group), 5u);
  EXPECT_EQ(group->allShownLabels[4]->transform()->localPosition(), (engine::Vector3{1, -1, 0}));
  EXPECT_FALSE(PlusShown(group));
  // A tap on an open group's label opens that friend's profile.
  EXPECT_TRUE(group->OnFirendLabelClick());

  group->ForceCollapse();
  StepSeconds(0.3);
  EXPECT_EQ(UIFriendsGroup::currentOpened, -1);
  EXPECT_EQ(Lent(group), 1u);
  EXPECT_TRUE(PlusShown(group));
  EXPECT_EQ(group->mainLabel->transform()->localPosition(), group->initialPos);
}

TEST_F(FriendsGroupTest, WhileOneGroupIsOpenTheOtherBadgesFadeOutAndComeBack) {
  UIFriendsGroup* a = Group(4, 3);
  UIFriendsGroup* b = Group(6, 2);
  a->OnFirendLabelClick();
  StepSeconds(0.5);
  EXPECT_FALSE(b->mainLabel->visible);
  EXPECT_TRUE(a->mainLabel->visible);
  a->ForceCollapse();
  StepSeconds(0.5);
  EXPECT_TRUE(b->mainLabel->visible);

  // Asking another group to open closes the open one first.
  a->OnFirendLabelClick();
  StepSeconds(0.5);
  b->OnFirendLabelClick();
  StepSeconds(0.6);
  EXPECT_EQ(UIFriendsGroup::currentOpened, 6);
  EXPECT_EQ(Lent(a), 1u);
  EXPECT_EQ(Lent(b), 2u);
}

TEST_F(FriendsGroupTest, AFreedOpenGroupLetsTheOthersOpen) {
  UIFriendsGroup* a = Group(4, 3);
  UIFriendsGroup* b = Group(6, 2);
  a->OnFirendLabelClick();
  StepSeconds(0.5);
  a->CollapseImediate();
  EXPECT_EQ(UIFriendsGroup::currentOpened, -1);
  EXPECT_EQ(Lent(a), 1u);
  b->OnFirendLabelClick();
  StepSeconds(0.5);
  EXPECT_EQ(UIFriendsGroup::currentOpened, 6);
}

TEST_F(FriendsGroupTest, AGroupWaitingOnOneThatNeverClosesGivesUp) {
  UIFriendsGroup* b = Group(6, 2);
  UIFriendsGroup::currentOpened = 99;  // a group gone without collapsing
  b->OnFirendLabelClick();
  StepSeconds(3.0);
  EXPECT_EQ(UIFriendsGroup::nextToOpen, -1);
  EXPECT_EQ(UIFriendsGroup::currentOpened, 99);
  EXPECT_TRUE(b->collapsed);
}

TEST_F(FriendsGroupTest, EntriesWithoutAUserAreDropped) {
  std::vector<protocol::friend_progress> friends = Friends(2);
  friends.insert(friends.begin(), 2, protocol::friend_progress{});
  UIFriendsGroup* group = Group(4, 0);
  group->Setup(friends, 4, 0);
  ASSERT_EQ(group->friendProgreses.size(), 2u);
  EXPECT_EQ(group->friendProgreses[0].user_id(), "f0");
  // No record in the friend list: the default picture, and no loading sign turning for a picture that never comes.
  EXPECT_FALSE(group->mainLabel->LoadingShown());
}

}  // namespace friends_group_test
