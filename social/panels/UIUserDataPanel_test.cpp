/*
 * Drives the profile popup without a server: a hook records the ids it asks for, and each test
 * hands answers to OnDataReceived itself. Steps between the calls let the popup's waiting routine
 * run and time pass. The cases cover the 10 s limit from both sides, answers for another user, the
 * loading look of the built template, and closing with a header attached.
 */
#include "social/panels/UIUserDataPanel.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "social/profile/UIUserDataContent.h"
#include "social/profile/UIUserDataHeader.h"
#include "testing/EngineFixture.h"

namespace user_data_panel_test {

class UserDataPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Set before the panel exists, so no request can be made unrecorded.
    UIUserDataPanel::hooks().requestUserInfo = [this](const std::string& id) { asked.push_back(id); };
    panel = CreateWith<UIUserDataPanel>("UserDataPanel");
  }
  // An answer carrying nothing but the id, which is enough to test whether the popup accepts it.
  static protocol::user_data User(const std::string& id) {
    protocol::user_data u;
    u.set_user_id(id);
    return u;
  }
  UIUserDataPanel* panel = nullptr;
  std::vector<std::string> asked;
};

// The 10.5 s step passes the 10 s limit, so the wait is over before the answer arrives. The Step
// after the answer matters: without it, Filled would be false merely because no frame had run.
TEST_F(UserDataPanelTest, AnAnswerAfterTenSecondsNoLongerFillsThePopup) {
  panel->OnShow("u-late", true, false, false);
  Step();
  EXPECT_EQ(asked, std::vector<std::string>{"u-late"});
  StepSeconds(10.5);
  EXPECT_FALSE(panel->Waiting());
  panel->OnDataReceived(User("u-late"));
  Step();
  EXPECT_FALSE(panel->Filled());
}

// The counterpart at 9.5 s: the limit must not cut off an answer that is slow but in time.
TEST_F(UserDataPanelTest, AnAnswerJustInsideTheTenSecondsStillFills) {
  panel->OnShow("u-slow", true, false, false);
  Step();
  StepSeconds(9.5);
  EXPECT_TRUE(panel->Waiting());
  panel->OnDataReceived(User("u-slow"));
  Step();
  EXPECT_TRUE(panel->Filled());
}

// The popup as its template builds it: a profile that never comes leaves the
// empty look, but no spinner goes on turning as if it were on its way.
TEST_F(UserDataPanelTest, NoAnswerInTimeStopsEverySpinner) {
  engine::ui::testsupport::TestCanvas canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/profile/UIUserDataPanel"), canvas.go);
  ASSERT_NE(go, nullptr);
  // The true argument includes inactive objects, so the panel is found even if the template starts
  // it switched off.
  UIUserDataPanel* shipped = go->GetComponentInChildren<UIUserDataPanel>(true);
  ASSERT_NE(shipped, nullptr);
  ASSERT_TRUE(shipped->userDataHeader && shipped->userDataContent);
  UIUserDataHeader* header = shipped->userDataHeader.get();
  UIUserDataContent* content = shipped->userDataContent.get();
  const std::pair<const char*, engine::GameObject*> spinners[] = {{"avatar", header->loadingAvatar.get()},
                                                                  {"cups", header->loadingEventCups.get()},
                                                                  {"info", content->loadingInfo.get()},
                                                                  {"ball", content->loadingBall.get()}};
  header->ResetData();
  content->ResetData();
  shipped->OnShow("u-silent", false, false, false);
  Step();
  // Checked before the time runs out too; otherwise spinners that never turned would pass the
  // final loop.
  for (const auto& [name, spinner] : spinners) {
    ASSERT_NE(spinner, nullptr) << name;
    EXPECT_TRUE(spinner->activeSelf()) << name << " turns while the profile is on its way";
  }
  StepSeconds(10.5);
  EXPECT_FALSE(shipped->Waiting());
  EXPECT_FALSE(shipped->Filled());
  for (const auto& [name, spinner] : spinners) EXPECT_FALSE(spinner->activeSelf()) << name;
}

TEST_F(UserDataPanelTest, OnlyItsOwnUsersAnswerFillsAndAReopeningAsksAgain) {
  panel->OnShow("u-a", true, false, false);
  Step();
  panel->OnDataReceived(User("u-b"));
  Step();
  EXPECT_FALSE(panel->Filled());
  panel->OnShow("u-a", true, false, false);
  Step();
  // The second opening uses the same id and must still send a request, so two are recorded.
  EXPECT_EQ(asked.size(), 2u);
  panel->OnDataReceived(User("u-a"));
  Step();
  EXPECT_TRUE(panel->Filled());
}


TEST_F(UserDataPanelTest, OpeningBWhileALoadsIgnoresAsLateAnswer) {
  panel->OnShow("u-a", false, false, false);
  Step();
  panel->OnShow("u-b", false, false, false);
  Step();
  // The answer to the first opening comes after the second one has replaced it, and must not end
  // the wait for u-b.
  panel->OnDataReceived(User("u-a"));
  Step();
  EXPECT_FALSE(panel->Filled());
  panel->OnDataReceived(User("u-b"));
  Step();
  EXPECT_TRUE(panel->Filled());
  EXPECT_EQ(panel->userData.user_id(), "u-b");
}

TEST_F(UserDataPanelTest, ClosingWithTheZoomedPictureOpenClosesOnlyThePicture) {
  auto* header = CreateObject("Header")->AddComponent<UIUserDataHeader>();
  header->zoomedImageRoot = CreateObject("Zoom");
  panel->userDataHeader = header;
  Step();
  header->Signal_OnZoomReleased();
  ASSERT_TRUE(header->ZoomedImageOpen());
  Step();
  panel->Signal_OnCloseRelease();
  EXPECT_FALSE(header->ZoomedImageOpen());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(UserDataPanelTest, ClosingLetsTheHeadersStripGo) {
  // Accepts whatever badge id it is given, so the strip's content does not depend on real season
  // data.
  UIUserDataHeader::hooks().seasonBadge = [](int32_t id) -> std::optional<UIUserDataHeader::Known> {
    return UIUserDataHeader::Known{id, 0, false};
  };
  auto* header = CreateObject("Header")->AddComponent<UIUserDataHeader>();
  panel->userDataHeader = header;
  protocol::user_data user = User("u-badges");
  user.add_season_pass_badges()->set_id(10001);
  header->FillData(user, "u-badges", false, false, std::nullopt);
  // The strip must hold something first, or finding it empty after OnHide would prove nothing.
  ASSERT_EQ(header->allBadgeSliderData.size(), 1u);
  panel->OnHide();
  EXPECT_TRUE(header->allBadgeSliderData.empty());
}

}  // namespace user_data_panel_test
