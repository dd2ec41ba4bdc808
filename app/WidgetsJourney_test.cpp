// The shared widgets of the shipped client's interface scene, reached through
// the app's own start-up.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "testing/ClientFixture.h"
#include "ui/widgets/InfoBalloonShower.h"
#include "ui/widgets/UIAnimatedIconFeedback.h"
#include "ui/widgets/UIRatioAdapter.h"

namespace {

using freekick::testing::ClientFixture;
using IconType = UIAnimatedIcon::IconType;

// Adds nothing to the fixture but a suite name; each test starts the client itself before touching
// the interface.
class WidgetsJourneyTest : public ClientFixture {};

TEST_F(WidgetsJourneyTest, TheInterfaceFliesRewardIconsFromItsPools) {
  ASSERT_TRUE(StartClient());
  // Waits for the feedback object to exist, since the next line fetches it and the loop
  // dereferences it.
  ASSERT_TRUE(RunUntil([] { return UIAnimatedIconFeedback::Get() != nullptr; }));
  UIAnimatedIconFeedback* feedback = UIAnimatedIconFeedback::Get();
  for (IconType type : {IconType::MissionPoint, IconType::StarsIcon, IconType::BallPerkCommonIcon}) {
    EXPECT_EQ(feedback->PoolOf(type)->items().size(), 10u);
  }
  const engine::Vector3 from = feedback->transform()->position();
  // The target lies 300 across and 400 up, a path of 500 units. Nine icons fit in the pool of ten.
  feedback->SpawnIcons(IconType::MissionPoint, from, from + engine::Vector3{300, 400, 0}, 9);
  StepFrames(2);
  // Checked before the wait below, which would pass at once if no icon had left the pool. One icon
  // in flight is enough: 9 free is below 10.
  EXPECT_LT(feedback->PoolOf(IconType::MissionPoint)->freeCount(), 10u);
  ASSERT_TRUE(RunUntil([&] { return feedback->PoolOf(IconType::MissionPoint)->freeCount() == 10u; }, 1200));
  // The page area keeps clear of notches (none on this desktop).
  const engine::GameObject* safe = engine::GameObject::Find("Interface/Canvas/UIRoot/RatioAdapter");
  // The assertions end the test on null, before the margin is read through these pointers.
  ASSERT_NE(safe, nullptr);
  ASSERT_NE(safe->GetComponent<UIRatioAdapter>(), nullptr);
  EXPECT_FLOAT_EQ(safe->GetComponent<UIRatioAdapter>()->TopMargin(), 0.0f);
}

TEST_F(WidgetsJourneyTest, HintBalloonsComeFromTheInterfacesPool) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return InfoBalloonShower::Get() != nullptr; }));
  engine::GameObject* anchorObject = engine::GameObject::Find("Interface/Canvas/UIRoot/RatioAdapter");
  ASSERT_NE(anchorObject, nullptr);
  auto* anchor = engine::ui::RectTransform::Of(anchorObject);
  InfoBalloonImage* balloon = InfoBalloonShower::Get()->ShowUiInfoBalloon("hint", anchor, nullptr, {0.5f, 0.5f}, {}, false);
  ASSERT_NE(balloon, nullptr);
  StepFrames(2);
  EXPECT_TRUE(balloon->gameObject()->activeInHierarchy());
  balloon->Hide(0.0f);
  // Hiding with 0 may still take some frames to switch the object off, so the test polls, up to a
  // limit of 120.
  ASSERT_TRUE(RunUntil([&] { return !balloon->gameObject()->activeSelf(); }, 120));
  // Exactly one free balloon shows that the hidden one went back to the pool and that no other is
  // waiting there.
  EXPECT_EQ(InfoBalloonShower::Get()->FreeImageBalloons(), 1u);
}

}  // namespace
