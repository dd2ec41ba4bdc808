#include "core/extensions/TransformExtensions.h"

#include <gtest/gtest.h>

#include "core/extensions/Extensions.h"

#include <google/protobuf/empty.pb.h>
#include "testing/EngineFixture.h"

namespace {

class TransformExtensionsTest : public EngineFixture {};

TEST_F(TransformExtensionsTest, FindPrefersAShallowMatchAndActivateChoosesTheFirst) {
  engine::GameObject* root = CreateObject("root");
  engine::GameObject* a = CreateObject("a", root);
  engine::GameObject* deep = CreateObject("target", a);
  engine::GameObject* shallow = CreateObject("target", CreateObject("b", root));
  (void)deep;
  EXPECT_EQ(TransformExtensions::FindChildRecursive(root->transform(), "target"), deep->transform());
  EXPECT_EQ(TransformExtensions::FindChildRecursive(a->transform(), "target"), deep->transform());
  EXPECT_EQ(TransformExtensions::FindChildRecursive(root->transform(), "nope"), nullptr);
  (void)shallow;

  engine::GameObject* menu = CreateObject("menu");
  engine::GameObject* x = CreateObject("x", menu);
  engine::GameObject* y1 = CreateObject("y", menu);
  engine::GameObject* y2 = CreateObject("y", menu);
  EXPECT_EQ(TransformExtensions::ActivateChild(menu->transform(), "y"), y1->transform());
  EXPECT_FALSE(x->activeSelf());
  EXPECT_TRUE(y1->activeSelf());
  EXPECT_FALSE(y2->activeSelf());
  EXPECT_EQ(TransformExtensions::ActivateChild(menu->transform(), "z"), nullptr);
  EXPECT_FALSE(y1->activeSelf());
  EXPECT_THROW(TransformExtensions::FindChildRecursive(nullptr, "x"), std::invalid_argument);
  TransformExtensions::DeactivateChildren(nullptr);
}

TEST(ExtensionsTest, ExtensionFieldsRoundTripThroughTheWire) {
  google::protobuf::Empty carrier;  // no fields of its own, like the clubs messages
  Extensions::Setrank(&carrier, 3);
  Extensions::Setrank(&carrier, 7);  // the last occurrence counts
  Extensions::Setdisplay_name(&carrier, "Ana");
  Extensions::Setwinnings(&carrier, 5000000000ull);
  Extensions::Setfailure_reason(&carrier, 2);
  protocol::user_info_update update;
  update.set_type(protocol::user_info_update::Coins);
  update.set_delta_amount(-40);
  Extensions::Addupdates(&carrier, update);
  Extensions::Addupdates(&carrier, update);
  Extensions::Addgift_donors(&carrier, "u1");
  Extensions::Addgift_donors(&carrier, "u2");

  google::protobuf::Empty back;
  ASSERT_TRUE(back.ParsePartialFromString(carrier.SerializePartialAsString()));
  EXPECT_EQ(Extensions::Getrank(&back), 7u);
  EXPECT_EQ(Extensions::Getdisplay_name(&back), "Ana");
  EXPECT_EQ(Extensions::Getwinnings(&back), 5000000000ull);
  EXPECT_EQ(Extensions::Getfailure_reason(&back), 2);
  ASSERT_EQ(Extensions::Getupdates(&back).size(), 2u);
  EXPECT_EQ(Extensions::Getupdates(&back)[1].delta_amount(), -40);
  EXPECT_EQ(Extensions::Getgift_donors(&back), (std::vector<std::string>{"u1", "u2"}));
  EXPECT_TRUE(Extensions::Getcost_info(&back).empty());
  EXPECT_EQ(Extensions::Getlevel(nullptr), 0u);
  EXPECT_EQ(Extensions::Getcountry_code(nullptr), "");
  EXPECT_THROW(Extensions::Setlevel(nullptr, 1), std::invalid_argument);
}

}  // namespace
