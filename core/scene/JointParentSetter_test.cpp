#include "core/scene/JointParentSetter.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "testing/EngineFixture.h"

namespace {

// A character: the setter beside a skeleton with a hand joint and a loose hat.
class JointParentSetterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* character = CreateObject("Character");
    engine::GameObject* skeleton = CreateObject("Skeleton", character);
    hand = CreateObject("hand_R", CreateObject("arm_R", skeleton));
    hand->transform()->SetPosition(engine::Vector3(1, 1, 0));
    hat = CreateObject("Hat", character);
    CreateObject("Feather", hat);
    hat->transform()->SetPosition(engine::Vector3(0, 3, 0));
    engine::GameObject* setterObject = CreateObject("Setter", character);
    setterObject->SetLayer(9);
    setter = setterObject->AddComponent<JointParentSetter>();
    JointParentSetter::PartToParentJoint entry;
    entry.GOName = "Hat";
    entry.JointName = "hand_R";
    JointParentSetter::PositionData male;
    male.positioningRuleId = "Male";
    male.manualLocalPosition = engine::Vector3(0, 0.5f, 0);
    JointParentSetter::PositionData female;
    female.positioningRuleId = "Female";
    female.manualLocalPosition = engine::Vector3(0, 0.25f, 0);
    entry.PositionDataCfg = {male, female};
    setter->allPartsToParentJoints = {entry, {"Missing", "hand_R", {}}};
  }
  engine::GameObject* hand = nullptr;
  engine::GameObject* hat = nullptr;
  JointParentSetter* setter = nullptr;
};

TEST_F(JointParentSetterTest, PartsJoinTheirJointPlacedByTheRuleOnTheCharactersLayer) {
  setter->AutoConfigure(std::string("Female"));
  EXPECT_TRUE(setter->configured);
  EXPECT_EQ(hat->transform()->parent(), hand->transform());
  EXPECT_EQ(hat->transform()->localPosition(), engine::Vector3(0, 0.25f, 0));
  EXPECT_EQ(hat->layer(), 9);
  EXPECT_EQ(hat->transform()->GetChild(0)->gameObject()->layer(), 9);
  ASSERT_EQ(setter->allParentedPartReferences.size(), 1u) << "an entry whose part is missing is skipped";

  setter->AutoConfigure(std::nullopt);
  EXPECT_EQ(hat->transform()->localPosition(), engine::Vector3(0, 0.5f, 0)) << "no rule takes the first entry";
}

TEST_F(JointParentSetterTest, ARuleNoEntryNamesKeepsTheWorldPlacement) {
  setter->AutoConfigure(std::string("Child"));
  EXPECT_EQ(hat->transform()->parent(), hand->transform());
  EXPECT_EQ(hat->transform()->position(), engine::Vector3(0, 3, 0));
}

}  // namespace
