#include "platform/NativeAlert.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class NativeAlertTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::NativeAlert::Reset(); }
};

TEST_F(NativeAlertTest, AClickOnAButtonClosesTheAlertAndReportsOnce) {
  std::vector<std::string> clicks;
  platform::NativeAlert::Show({"", "Quit?", "No", {"Yes"}}, [&](const std::string& b) { clicks.push_back(b); });
  ASSERT_TRUE(platform::NativeAlert::Shown());
  EXPECT_FALSE(platform::NativeAlert::Click("Maybe"));
  EXPECT_TRUE(platform::NativeAlert::Shown());
  EXPECT_TRUE(platform::NativeAlert::Click("Yes"));
  EXPECT_FALSE(platform::NativeAlert::Shown());
  EXPECT_FALSE(platform::NativeAlert::Click("Yes"));
  EXPECT_EQ(clicks, std::vector<std::string>{"Yes"});
}

TEST_F(NativeAlertTest, ANewAlertDropsTheHandlerOfTheOldOne) {
  std::vector<std::string> clicks;
  platform::NativeAlert::Show({"", "first", "No", {}}, [&](const std::string&) { clicks.push_back("first"); });
  platform::NativeAlert::Show({"", "second", "No", {}}, [&](const std::string&) { clicks.push_back("second"); });
  EXPECT_TRUE(platform::NativeAlert::Click("No"));
  EXPECT_EQ(clicks, std::vector<std::string>{"second"});
}

}  // namespace
