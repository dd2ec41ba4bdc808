/*
 * Checks the attaching of parts and cloned meshes on a small character built in code. The fixture
 * gives the setter one entry that can be resolved, with two placement rules, and one whose part
 * doesn't exist. The tests then configure with a known rule, no rule or an unknown rule, and look
 * at the hat's parent, placement and layer. The last test skips configuring and lets the first
 * clone request trigger it.
 */
#include "core/scene/JointParentSetter.h"

#include <gtest/gtest.h>

#include "core/scene/AttachableMesh.h"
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
    // The setter is a child of the character, which makes the character the root of the name
    // search. Both the skeleton and the hat are then within reach.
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

// Configures twice on purpose. On the second run the hat already hangs under the hand and must
// still be found, and its local height changes from 0.25 to 0.5. The feather shows that the layer
// also reaches children of a part.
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

// Neither entry is called "Child", so only the parent changes. With the hand at (1, 1, 0), the
// hat's world position of (0, 3, 0) has to survive the move.
TEST_F(JointParentSetterTest, ARuleNoEntryNamesKeepsTheWorldPlacement) {
  setter->AutoConfigure(std::string("Child"));
  EXPECT_EQ(hat->transform()->parent(), hand->transform());
  EXPECT_EQ(hat->transform()->position(), engine::Vector3(0, 3, 0));
}

// A mesh template outside the character: a visor meant for the hat.
TEST_F(JointParentSetterTest, ClonedMeshesAttachToAParentedPartOnTheCharactersLayer) {
  engine::GameObject* templateObject = CreateObject("Visor");
  CreateObject("Strap", templateObject);
  auto* visor = templateObject->AddComponent<AttachableMesh>();
  visor->data.AccessoriesParentName = "Hat";
  visor->data.offsetPosition = engine::Vector3(0, 0.1f, 0.2f);
  visor->data.localScale = engine::Vector3(2, 2, 2);
  auto* stray = CreateObject("Badge")->AddComponent<AttachableMesh>();
  stray->data.AccessoriesParentName = "Scarf";  // no such part

  ASSERT_TRUE(setter->InstantiateAndAttachChild(visor)) << "configures itself on first use";
  EXPECT_TRUE(setter->configured);
  // The feather is child 0, so the first clone is child 1.
  ASSERT_EQ(hat->transform()->childCount(), 2);
  engine::Transform* clone = hat->transform()->GetChild(1);
  EXPECT_NE(clone->gameObject(), templateObject);
  EXPECT_EQ(clone->localPosition(), engine::Vector3(0, 0.1f, 0.2f));
  EXPECT_EQ(clone->localScale(), engine::Vector3(2, 2, 2));
  EXPECT_EQ(clone->gameObject()->layer(), 9);
  EXPECT_EQ(clone->GetChild(0)->gameObject()->layer(), 9);
  EXPECT_EQ(templateObject->transform()->parent(), nullptr) << "the template stays where it was";
  EXPECT_FALSE(setter->InstantiateAndAttachChild(stray));
  EXPECT_FALSE(setter->InstantiateAndAttachChild(nullptr));

  // Only the two visor entries count: the null is skipped and the badge finds no part. The hat
  // goes from 2 children to 4, and the last clone is child 3.
  EXPECT_EQ(setter->InstantiateAndAttachChildren({visor, nullptr, stray, visor}), 2);
  ASSERT_EQ(hat->transform()->childCount(), 4);
  // Lets a frame pass before the lookup, so that clones whose destruction waits for the end of the
  // frame are gone.
  Step();
  EXPECT_EQ(engine::GameObject::Find("Badge(Clone)"), nullptr) << "a clone that fits nowhere is not left behind";
  engine::GameObject* named = hat->transform()->GetChild(3)->gameObject();
  EXPECT_EQ(named->name(), "Visor");
  EXPECT_FALSE(named->activeSelf());
  EXPECT_EQ(named->layer(), 9);
}

}  // namespace
