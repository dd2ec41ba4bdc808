// The send-gifts panel as its template builds it, around a gift flow.

#include "social/panels/UISendGiftsPanel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UITestSupport.h"
#include "protocol/friends.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/RoreviVozer.h"
#include "testing/EngineFixture.h"

namespace send_gifts_panel_test {

class SendGiftsPanelTest : public EngineFixture {};

// The panel blocks its buttons while a flow runs. A flow whose step is never
// answered never ends; its time-out drops the connection, which ends the
// flow's in-progress state, and the block must go with it.
TEST_F(SendGiftsPanelTest, TheBlockLastsWhileTheFlowRunsAndGoesWhenItsConnectionWent) {
  engine::ui::testsupport::TestCanvas canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("UISendGiftsPanel"), canvas.go);
  ASSERT_NE(go, nullptr);
  UISendGiftsPanel* panel = go->GetComponentInChildren<UISendGiftsPanel>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->blockBtn);
  go->SetActive(true);
  RoreviVozer* gifts = RoreviVozer::Instance();
  ASSERT_NE(gifts, nullptr);
  gifts->OnFlowBegin(GiftsManager::Flow::SendGifts);
  panel->OnGiftFlowBegin(GiftsManager::Flow::SendGifts);
  StepFrames(3);
  EXPECT_TRUE(panel->blockBtn->activeSelf()) << "blocked while the flow runs";
  gifts->OnConnectionLost();
  StepFrames(2);
  EXPECT_FALSE(panel->blockBtn->activeSelf());
}


// Friends' names come in any script: the search folds the case of every
// letter, not only of the ASCII ones.
TEST_F(SendGiftsPanelTest, TheSearchFoldsTheCaseOfNamesInAnyScript) {
  std::vector<protocol::friend_info> friends(3);
  const char* names[] = {"\u00c9mile", "\u0411\u043e\u0440\u0438\u0441", "Anna"};
  for (size_t i = 0; i < friends.size(); ++i) {
    friends[i].set_user_id("u" + std::to_string(i));
    friends[i].set_display_name(names[i]);
  }
  PlayWithFriendsManager::Instance().FriendsResponseReceived(friends);
  engine::ui::testsupport::TestCanvas canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("UISendGiftsPanel"), canvas.go);
  ASSERT_NE(go, nullptr);
  UISendGiftsPanel* panel = go->GetComponentInChildren<UISendGiftsPanel>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->searchInputField);
  go->SetActive(true);
  panel->Setup(false);
  StepFrames(3);
  ASSERT_EQ(panel->friendInviteDictionary.size(), 3u);

  struct Case {
    std::string typed;
    std::string listed;
  };
  const Case cases[] = {
      {"\u00e9mi", "\u00c9mile"},                                  // "émi" finds "Émile"
      {"\u0431\u043e\u0440", "\u0411\u043e\u0440\u0438\u0441"},  // "бор" finds "Борис"
      {"\u0411\u041e\u0420\u0418\u0421", "\u0411\u043e\u0440\u0438\u0441"},
  };
  for (const Case& c : cases) {
    panel->searchInputField->SetTextWithoutNotify(c.typed);
    StepFrames(3);
    std::vector<std::string> shown;
    for (const auto& [data, selected] : panel->friendInviteDictionary)
      if (data.friendInfo) shown.push_back(data.friendInfo->display_name());
    EXPECT_EQ(shown, std::vector<std::string>{c.listed}) << c.typed;
  }
}

}  // namespace send_gifts_panel_test
