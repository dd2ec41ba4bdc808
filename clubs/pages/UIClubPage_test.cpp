// The club page from its packaged template: the tab a showing lands on by
// membership, and the chat tab's unread badge with its grow animation.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "clubs/ClubTestSupport.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubPage.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/UITab.h"

namespace club_page_test {

using Tab = UIClubPage::ClubTab;

// Switches membership by setting userClub directly: a made club for a member, null for a player
// without one.
class MemberClubManager : public club_test_support::ScriptedClubManager {
 public:
  void SetMember(bool member) { userClub = member ? club_test_support::MakeClub("club-1", "Lions") : nullptr; }
};

class ClubPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The manager and its configuration exist before the page is instantiated, because the page
    // looks the manager up through ClubManager::Get().
    manager = CreateObject("Clubs")->AddComponent<MemberClubManager>();
    manager->FillClubConfigurationData(std::make_shared<RYClubs::ClubConfigurationData>());
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/UIClubPage"), canvas_.go);
    root->SetActive(true);
    page = root->GetComponent<UIClubPage>();
    Step();
  }
  void TearDown() override {
    // The hooks are shared between tests, and the badge test's lambda refers to a local variable,
    // so it must be removed before another test can call it.
    ClubPagesHooks::Get().unreadChatMessages = nullptr;
    EngineFixture::TearDown();
  }

  MemberClubManager* manager = nullptr;
  UIClubPage* page = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

// Covers both memberships with all five starting tabs, ten cases in all. Besides currentTab it
// checks the two group objects and that only the shown tab's object is active.
TEST_F(ClubPageTest, AShowingKeepsATabOfThePlayersGroupAndOtherwiseOpensItsFirst) {
  struct Case {
    bool member;
    Tab before, shown;
  };
  const Case cases[] = {
      {true, Tab::MyClub, Tab::MyClub},   {true, Tab::Chat, Tab::Chat},     {true, Tab::League, Tab::League},
      {true, Tab::Clubs, Tab::MyClub},    {true, Tab::Create, Tab::MyClub}, {false, Tab::MyClub, Tab::Clubs},
      {false, Tab::Chat, Tab::Clubs},     {false, Tab::League, Tab::Clubs}, {false, Tab::Clubs, Tab::Clubs},
      {false, Tab::Create, Tab::Create},
  };
  for (const Case& c : cases) {
    manager->SetMember(c.member);
    // ShowTab does not look at membership, so it can put the page on a tab of the wrong group;
    // OnShow then has to correct it. For a member on Create the expected result is MyClub.
    page->ShowTab(c.before);
    page->OnShow();
    Step();
    const std::string label = std::string(c.member ? "member " : "newcomer ") + UIClubPage::TabName(c.before);
    EXPECT_EQ(page->currentTab, c.shown) << label;
    EXPECT_EQ(page->inAClub->activeSelf(), c.member) << label;
    EXPECT_EQ(page->notInAClub->activeSelf(), !c.member) << label;
    for (Tab t : {Tab::MyClub, Tab::Chat, Tab::League, Tab::Clubs, Tab::Create})
      EXPECT_EQ(page->TabFor(t)->gameObject()->activeSelf(), t == c.shown) << label << " " << UIClubPage::TabName(t);
  }
}

// Walks the count through 0, 1, 2, 0, 1. The first 1 plays the animation, 2 does not, the second 0
// arms it again and the last 1 plays it, which gives the expected total of 2.
TEST_F(ClubPageTest, TheUnreadBadgeGrowsWhenItComesBackFromNothing) {
  int32_t unread = 0;
  ClubPagesHooks::Get().unreadChatMessages = [&] { return unread; };
  // The badge is on the chat tab's button, which members see.
  manager->SetMember(true);
  page->OnShow();
  Step();
  engine::Animation* grow = page->chatUnreadMessageBadgeAnim.get();
  ASSERT_NE(grow, nullptr);
  int32_t grown = 0;
  for (int32_t n : {0, 1, 2, 0, 1}) {
    unread = n;
    page->SetUnreadMessages();
    EXPECT_EQ(page->newMessagesCountCanvasGroup->alpha(), n > 0 ? 1.0f : 0.0f) << n;
    if (n > 0) { EXPECT_EQ(page->newMessagesCountText->text(), std::to_string(n)); }
    if (grow->IsPlaying("ClubChatOnlineGrow")) ++grown;
    // Stopped after each step, so IsPlaying in the next one can only report a fresh start.
    grow->Stop();
  }
  EXPECT_EQ(grown, 2);
}

// Compares subscriber counts with the starting number instead of fixed values, so other
// subscribers do not disturb the result.
TEST_F(ClubPageTest, TheCreateTabsShowingsWaitForANewClubOnceAndTheClubEndsTheWait) {
  const size_t before = manager->onClubInfoReceived.Count();
  for (int32_t i = 0; i < 3; ++i) {
    // Going back to Clubs makes each round a real switch to Create; three rounds must still add a
    // single subscription.
    page->ShowTab(Tab::Clubs);
    page->ShowTab(Tab::Create);
  }
  EXPECT_EQ(manager->onClubInfoReceived.Count(), before + 1);
  // Raising the event runs the page's handler, which drops its own subscription, so the count
  // returns to the starting number.
  manager->onClubInfoReceived(*club_test_support::MakeClub("club-9", "New"));
  EXPECT_EQ(manager->onClubInfoReceived.Count(), before);
}

}  // namespace club_page_test
