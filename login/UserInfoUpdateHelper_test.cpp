/*
 * Checks the order, the duplicate handling and the mid-pass removal of update listeners. The
 * listeners append to one shared log, so the order across them can be compared as a plain list. A
 * separate test at the end covers the user details value.
 */
#include "login/UserInfoUpdateHelper.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "social/friends/CoreUserDetails.h"
#include "testing/EngineFixture.h"

namespace {

struct Listener : UserInfoUpdateListener {
  Listener(std::string name, std::vector<std::string>& heard) : name(std::move(name)), heard(heard) {}
  void OnUserInfoUpdateReceived(const protocol::user_info_update& data) override {
    heard.push_back(name + ":" + std::to_string(data.final_amount()));
    // Runs after the entry is logged, so a listener that leaves here has still recorded this
    // update.
    if (onReceive) onReceive();
  }
  std::string name;
  std::vector<std::string>& heard;
  std::function<void()> onReceive;
};

class UserInfoUpdateHelperTest : public EngineFixture {
 protected:
  static protocol::user_info_update Update(int32_t amount) {
    protocol::user_info_update update;
    update.set_type(protocol::user_info_update::Coins);
    update.set_final_amount(amount);
    return update;
  }
  // Shared by a test's listeners; an entry reads name:amount, such as a:5.
  std::vector<std::string> heard;
};

TEST_F(UserInfoUpdateHelperTest, ListenersHearEachUpdateOnceInTheirOrder) {
  Listener a("a", heard), b("b", heard);
  UserInfoUpdateHelper::AddListener(&a);
  UserInfoUpdateHelper::AddListener(&b);
  // The second add of a changes nothing, and so does removing the stranger, who never joined.
  UserInfoUpdateHelper::AddListener(&a);
  Listener stranger("s", heard);
  UserInfoUpdateHelper::RemoveListener(&stranger);
  UserInfoUpdateHelper::OnUserInfoUpdateReceived(Update(5));
  EXPECT_EQ(heard, (std::vector<std::string>{"a:5", "b:5"}));
}

TEST_F(UserInfoUpdateHelperTest, ListenerLeavingMidPassDoesNotMakeTheNextMissTheUpdate) {
  Listener a("a", heard), b("b", heard), c("c", heard);
  UserInfoUpdateHelper::AddListener(&a);
  UserInfoUpdateHelper::AddListener(&b);
  UserInfoUpdateHelper::AddListener(&c);
  // The gift flow's step leaves once it has seen what it waited for.
  a.onReceive = [&] { UserInfoUpdateHelper::RemoveListener(&a); };
  // One that leaves on another's turn is not called after it left.
  b.onReceive = [&] { UserInfoUpdateHelper::RemoveListener(&c); };
  // The pass starts with a, b and c; a logs and leaves, b logs and removes c, and c is skipped.
  UserInfoUpdateHelper::OnUserInfoUpdateReceived(Update(1));
  EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1"}));
  heard.clear();
  UserInfoUpdateHelper::OnUserInfoUpdateReceived(Update(2));
  // Only b is left. Its callback removes c once more, which has no effect.
  EXPECT_EQ(heard, (std::vector<std::string>{"b:2"}));
}

TEST(CoreUserDetailsTest, MissingIdIsEmptyAndTheTextNamesBoth) {
  EXPECT_EQ(CoreUserDetails(std::nullopt, "Ann").Id, "");
  const CoreUserDetails ann("42", "Ann");
  EXPECT_EQ(ann.ToString(), "[Id: 42, DisplayName: Ann]");
  const CoreUserDetails copy = ann.Clone();
  EXPECT_EQ(copy.Id, "42");
  EXPECT_EQ(copy.DisplayName, "Ann");
}

}  // namespace
