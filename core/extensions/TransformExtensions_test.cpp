/*
 * Tests two separate sets of helpers: child lookup and activation on small trees of engine
 * objects, and typed extension fields on protobuf messages. The extension tests fill a message,
 * pass it through its serialized bytes and read the parsed copy. One uses a message with no
 * declared fields, so the values live among its unknown fields. The other uses the clubs messages
 * and checks the helpers against the library's own extension accessors in both directions.
 */
#include "core/extensions/TransformExtensions.h"

#include <gtest/gtest.h>

#include "core/extensions/Extensions.h"

#include <google/protobuf/empty.pb.h>
#include "protocol/chat.pb.h"
#include "protocol/club_records.pb.h"
#include "protocol/club_wrappers.pb.h"
#include "testing/EngineFixture.h"

namespace {

// Supplies CreateObject for the trees; the extension tests need no engine objects and use plain
// TEST.
class TransformExtensionsTest : public EngineFixture {};

TEST_F(TransformExtensionsTest, FindPrefersAShallowMatchAndActivateChoosesTheFirst) {
  engine::GameObject* root = CreateObject("root");
  engine::GameObject* a = CreateObject("a", root);
  engine::GameObject* deep = CreateObject("target", a);
  engine::GameObject* shallow = CreateObject("target", CreateObject("b", root));
  (void)deep;
  // Both targets sit two levels below root. No direct child of root matches, so the search enters
  // a, the first child, and finds its target before b is looked into.
  EXPECT_EQ(TransformExtensions::FindChildRecursive(root->transform(), "target"), deep->transform());
  EXPECT_EQ(TransformExtensions::FindChildRecursive(a->transform(), "target"), deep->transform());
  EXPECT_EQ(TransformExtensions::FindChildRecursive(root->transform(), "nope"), nullptr);
  (void)shallow;

  engine::GameObject* menu = CreateObject("menu");
  engine::GameObject* x = CreateObject("x", menu);
  engine::GameObject* y1 = CreateObject("y", menu);
  engine::GameObject* y2 = CreateObject("y", menu);
  // Two children share the name y: the first is chosen, and the second is switched off along with
  // x.
  EXPECT_EQ(TransformExtensions::ActivateChild(menu->transform(), "y"), y1->transform());
  EXPECT_FALSE(x->activeSelf());
  EXPECT_TRUE(y1->activeSelf());
  EXPECT_FALSE(y2->activeSelf());
  // A name without a match still switches every child off, including the y1 activated above.
  EXPECT_EQ(TransformExtensions::ActivateChild(menu->transform(), "z"), nullptr);
  EXPECT_FALSE(y1->activeSelf());
  EXPECT_THROW(TransformExtensions::FindChildRecursive(nullptr, "x"), std::invalid_argument);
  // Passes by returning: a missing node is ignored here, whereas the search throws.
  TransformExtensions::DeactivateChildren(nullptr);
}

// Member and application helpers reuse the same field numbers. Here winnings and gift_donors both
// go in as field 4, one as a varint and the other as bytes, and both must read back correctly, so
// reads have to tell the two forms apart. level and failure_reason share field 5 and the varint
// form, so one message can't keep both.
TEST(ExtensionsTest, ExtensionFieldsRoundTripThroughTheWire) {
  google::protobuf::Empty carrier;  // no fields of its own, like the clubs messages
  Extensions::Setrank(&carrier, 3);
  Extensions::Setrank(&carrier, 7);  // the last occurrence counts
  Extensions::Setdisplay_name(&carrier, "Ana");
  // Above the 32-bit maximum of 4294967295, so a narrowed value would show.
  Extensions::Setwinnings(&carrier, 5000000000ull);
  Extensions::Setfailure_reason(&carrier, 2);
  protocol::user_info_update update;
  update.set_type(protocol::user_info_update::Coins);
  update.set_delta_amount(-40);
  Extensions::Addupdates(&carrier, update);
  // The same update goes in twice to show that a repeated field keeps duplicates.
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
  // rank also uses field 1, but as a varint, so it must not be taken for a cost_info message.
  EXPECT_TRUE(Extensions::Getcost_info(&back).empty());
  EXPECT_EQ(Extensions::Getlevel(nullptr), 0u);
  EXPECT_EQ(Extensions::Getcountry_code(nullptr), "");
  EXPECT_THROW(Extensions::Setlevel(nullptr, 1), std::invalid_argument);
}

// The clubs messages declare these fields as extensions, so the protocol
// library reads them into the message's extension set, not its unknown
// fields: the helpers must reach them there, both ways.
TEST(ExtensionsTest, TheClubsMessagesOwnExtensionFieldsReadAndWrite) {
  using protocol::application_member_data;
  using protocol::clubs_application_specific;
  // Filled through the library's accessors alone, so the reads below don't depend on the helpers'
  // own writing.
  application_member_data sent;
  sent.SetExtension(application_member_data::rank, 3);
  sent.SetExtension(application_member_data::display_name, "Ana");
  sent.SetExtension(application_member_data::country_code, "PT");
  sent.SetExtension(application_member_data::winnings, 5000000000ull);
  sent.SetExtension(application_member_data::level, 12);
  sent.SetExtension(application_member_data::league, 4);
  application_member_data member;
  ASSERT_TRUE(member.ParseFromString(sent.SerializeAsString()));
  EXPECT_EQ(Extensions::Getrank(&member), 3u);
  EXPECT_EQ(Extensions::Getdisplay_name(&member), "Ana");
  EXPECT_EQ(Extensions::Getcountry_code(&member), "PT");
  EXPECT_EQ(Extensions::Getwinnings(&member), 5000000000ull);
  EXPECT_EQ(Extensions::Getlevel(&member), 12u);
  EXPECT_EQ(Extensions::Getleague(&member), 4u);
  // The other direction: the helper writes over a parsed value, and the library's accessor must
  // see the new one.
  Extensions::Setrank(&member, 9);
  Extensions::Setdisplay_name(&member, "Bea");
  EXPECT_EQ(member.GetExtension(application_member_data::rank), 9u);
  EXPECT_EQ(Extensions::Getrank(&member), 9u);
  application_member_data back;
  ASSERT_TRUE(back.ParseFromString(member.SerializeAsString()));
  EXPECT_EQ(back.GetExtension(application_member_data::display_name), "Bea");
  EXPECT_EQ(back.GetExtension(application_member_data::level), 12u);

  clubs_application_specific data;
  protocol::user_info_update update;
  update.set_type(protocol::user_info_update::Coins);
  update.set_delta_amount(-40);
  update.set_final_amount(960);
  Extensions::Addupdates(&data, update);
  // Addupdates serializes its argument during the call, so changing and reusing `update` leaves
  // the first entry at -40.
  update.set_delta_amount(-50);
  Extensions::Addupdates(&data, update);
  Extensions::Addcost_info(&data, update);
  Extensions::Addgift_donors(&data, "u1");
  Extensions::Addgift_donors(&data, "u2");
  protocol::club_chat_msg_reference ref;
  ref.set_msg_id(77);
  Extensions::Setmsg_ref(&data, ref);
  Extensions::Setfailure_reason(&data, protocol::CensoredName);
  clubs_application_specific received;
  ASSERT_TRUE(received.ParseFromString(data.SerializeAsString()));
  EXPECT_EQ(received.ExtensionSize(clubs_application_specific::updates), 2);
  EXPECT_EQ(received.GetExtension(clubs_application_specific::failure_reason), protocol::CensoredName);
  ASSERT_EQ(Extensions::Getupdates(&received).size(), 2u);
  EXPECT_EQ(Extensions::Getupdates(&received)[1].delta_amount(), -50);
  ASSERT_EQ(Extensions::Getcost_info(&received).size(), 1u);
  EXPECT_EQ(Extensions::Getgift_donors(&received), (std::vector<std::string>{"u1", "u2"}));
  const auto msgRef = Extensions::Getmsg_ref<protocol::club_chat_msg_reference>(&received);
  ASSERT_TRUE(msgRef.has_value());
  EXPECT_EQ(msgRef->msg_id(), 77u);
  EXPECT_EQ(Extensions::Getfailure_reason(&received), static_cast<int32_t>(protocol::CensoredName));
  const clubs_application_specific none;
  // An absent msg_ref reads as nullopt, which keeps it distinct from a reference that is present
  // with default values.
  EXPECT_FALSE(Extensions::Getmsg_ref<protocol::club_chat_msg_reference>(&none).has_value());
  EXPECT_TRUE(Extensions::Getupdates(&none).empty());
}

}  // namespace
