// The invite panel as its template builds it: who is listed and selected,
// the select-all switch in step with the checks, and an invite that puts the
// invited on cooldown (or, refused, changes nothing).

#include "social/panels/UIFriendsInvitePanel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "platform/DateTime.h"
#include "social/PlayWithFriendsManager.h"
#include "social/panels/UIFriendInviteCouple.h"
#include "social/panels/UIFriendInviteItem.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/UIToggleObjectSwapper.h"

namespace friends_invite_panel_test {

using Contact = PlayWithFriendsManager::InvitableFriend;

// The letter falls from 'z' as the index rises, so the list starts "Contact z0", "Contact y1", and
// wraps after 26 entries. The index at the end keeps ids and names unique for any n, and 0 gives
// an empty list.
std::vector<Contact> Contacts(int32_t n) {
  std::vector<Contact> out;
  for (int32_t i = 0; i < n; ++i) {
    // Listed in reverse name order, so that a sorted list is told apart.
    const std::string name = "Contact " + std::string(1, static_cast<char>('z' - i % 26)) + std::to_string(i);
    out.push_back({"fb-" + std::to_string(i), name, "https://pics/" + std::to_string(i)});
  }
  return out;
}

// Builds the real panel from its template on a test canvas, with the manager's clock and invite
// call replaced by hooks. The hooks capture this fixture and read its fields at call time, so a
// test steers time and the invite result by assigning now and inviteSucceeds.
class FriendsInvitePanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PlayWithFriendsManager::Hooks& h = PlayWithFriendsManager::hooks();
    h.localNow = [this] { return now; };
    // The ids are recorded before the answer, so invited is filled for a refused invite as well.
    // The answer comes inside the call itself; no frame has to pass for it.
    h.inviteFriends = [this](const std::string&, const std::string&, const std::vector<std::string>& ids, auto answer) {
      invited = ids;
      answer(inviteSucceeds, "req-1", ids);
    };
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/friends/FriendsInvitePanel"), canvas.go);
    ASSERT_NE(go, nullptr);
    panel = go->GetComponent<UIFriendsInvitePanel>();
    ASSERT_NE(panel, nullptr);
  }
  void TearDown() override {
    // The hooks point into this fixture, so they are emptied before it goes away.
    PlayWithFriendsManager::hooks() = {};
    EngineFixture::TearDown();
  }
  // The contacts are set before OnShow, so the fill that it starts finds them.
  void Show(int32_t contacts) {
    PlayWithFriendsManager::Instance().invitableList = Contacts(contacts);
    panel->OnShow("Popup");
    Built();
  }
  // The fill and the opening run over several frames. The wait is capped at 600 frames, so a fill
  // that never ends fails the assertion instead of hanging the test. A failed ASSERT leaves only
  // this helper, not the test that called it.
  void Built() {
    for (int i = 0; i < 600 && (panel->fillingScroller || panel->checkIfEnterFinished); ++i) Step();
    ASSERT_FALSE(panel->fillingScroller);
    Step();
  }
  // Walks the panel's pooled rows, each holding two places, and returns the items in use, first
  // place before second. Pooled rows that are inactive are passed over, and so is a place switched
  // off within an active row.
  std::vector<UIFriendInviteItem*> ShownItems() const {
    std::vector<UIFriendInviteItem*> items;
    for (const auto& row : panel->Pool()) {
      if (!row || !row->activeInHierarchy()) continue;
      const UIFriendInviteCouple* couple = row->GetComponent<UIFriendInviteCouple>();
      for (UIFriendInviteItem* item : {couple->FriendInviteItem1.get(), couple->FriendInviteItem2.get()})
        if (item != nullptr && item->gameObject()->activeSelf()) items.push_back(item);
    }
    return items;
  }
  bool SelectAllOn() const { return panel->selectAllCheck->IsOn(); }

  platform::DateTime now{2026, 12, 30, 12, 0, 0};
  bool inviteSucceeds = true;
  std::vector<std::string> invited;
  engine::ui::testsupport::TestCanvas canvas;
  UIFriendsInvitePanel* panel = nullptr;
};

TEST_F(FriendsInvitePanelTest, WithNobodyToInviteTheSwitchLooksDisabledAndInviteIsOff) {
  Show(0);
  EXPECT_FALSE(panel->selectAllCheck->gameObject()->activeSelf());
  EXPECT_TRUE(panel->selectAllDisabled->activeSelf());
  EXPECT_FLOAT_EQ(panel->tfSelectAll->color().r, 0.7f);
  EXPECT_FALSE(panel->btInvite->interactable());
}

// Two contacts share a row, so seven need four rows with one place left over. Contacts(7) runs
// from "Contact z0" down to "Contact t6", so an unsorted list would fail the comparison at its
// first pair.
TEST_F(FriendsInvitePanelTest, SevenContactsFillFourRowsAllSelectedByName) {
  Show(7);
  EXPECT_EQ(panel->Rows(), 4);
  ASSERT_EQ(panel->scrollerEntries.size(), 7u);
  // Comparing neighbours is enough to prove the whole order. The comparison is strict, so a
  // contact listed twice would fail too.
  for (size_t i = 1; i < panel->scrollerEntries.size(); ++i)
    EXPECT_LT(panel->scrollerEntries[i - 1]->Name(), panel->scrollerEntries[i]->Name());
  EXPECT_EQ(panel->SelectedCount(), 7);
  EXPECT_TRUE(SelectAllOn());
  // The last row's second place stays empty.
  EXPECT_EQ(ShownItems().size(), 7u);
  EXPECT_TRUE(panel->btInvite->interactable());
}

// The picker is passed in, which makes the draw repeatable. Returning hi - 1 takes the end of what
// is left each time: fb-4 out of five, fb-3 out of four, then fb-2 out of three.
TEST_F(FriendsInvitePanelTest, OverTheLimitContactsAreDrawnAtRandomInTheOrderDrawn) {
  // Always the last one left: the draw order is the reverse of the list.
  const auto drawn = UIFriendsInvitePanel::PickCandidates(Contacts(5), 3, [](int32_t, int32_t hi) { return hi - 1; });
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].id, "fb-4");
  EXPECT_EQ(drawn[1].id, "fb-3");
  EXPECT_EQ(drawn[2].id, "fb-2");

  // The same limit seen through the panel: of 120 contacts 50 are listed, and all of them start
  // selected. Only the counts are checked here, not which contacts were drawn.
  Show(120);
  EXPECT_EQ(panel->scrollerEntries.size(), 50u);
  EXPECT_EQ(panel->SelectedCount(), 50);
}

TEST_F(FriendsInvitePanelTest, TheSelectAllSwitchFollowsTheChecksAndSpreadsItsOwnState) {
  Show(4);
  UIFriendInviteItem* first = ShownItems().at(0);
  // A tap is imitated in two parts, first the check's own state and then the message that reports
  // it.
  first->SetCheckActive(false);
  first->Signal_OnSwitch(false);
  EXPECT_FALSE(SelectAllOn());
  EXPECT_TRUE(panel->btInvite->interactable()) << "three are still selected";
  // Only the message is sent this time, and it is enough to bring the select-all switch back on.
  first->Signal_OnSwitch(true);
  EXPECT_TRUE(SelectAllOn());

  // Again the widget's state comes first and its message second. The message has to reach the
  // selection, the invite button and the check of each shown item.
  panel->selectAllCheck->SetIsOn(false);
  panel->Signal_OnSelectAllSwitch(false);
  EXPECT_EQ(panel->SelectedCount(), 0);
  EXPECT_FALSE(panel->btInvite->interactable());
  for (UIFriendInviteItem* item : ShownItems()) EXPECT_FALSE(item->check->IsOn());
  panel->selectAllCheck->SetIsOn(true);
  panel->Signal_OnSelectAllSwitch(true);
  EXPECT_EQ(panel->SelectedCount(), 4);
  EXPECT_TRUE(panel->btInvite->interactable());
}

TEST_F(FriendsInvitePanelTest, AnAnsweredInviteCoolsTheInvitedDownAndARefusedOneChangesNothing) {
  Show(4);
  // One of the four is left out, so the invite must carry three ids, and this contact must be the
  // one that stays listed later.
  ShownItems().at(0)->Signal_OnSwitch(false);
  inviteSucceeds = false;
  panel->Signal_OnInviteRelease();
  EXPECT_EQ(invited.size(), 3u);
  Built();
  // The list is counted only after a possible refill has ended, so a contact wrongly removed would
  // show here.
  EXPECT_EQ(panel->scrollerEntries.size(), 4u) << "refused: nobody on cooldown";

  inviteSucceeds = true;
  Step();
  // The selection is not touched between the two invites, so this one relies on the refused invite
  // having kept it: the three ticked contacts go out and one entry remains.
  panel->Signal_OnInviteRelease();
  Built();
  ASSERT_EQ(panel->scrollerEntries.size(), 1u) << "the three invited are gone";
  // The list's data and the item on screen must name the same remaining contact.
  EXPECT_EQ(panel->scrollerEntries[0]->Id(), ShownItems().at(0)->userId);
  EXPECT_FALSE(PlayWithFriendsManager::Instance().CanInteractWithFriend(invited[0]));

  // After "inviteFriendCooldown" (10,080 s without a configuration) they come back.
  now = now.AddSeconds(10081);
  panel->OnShow("Popup");
  Built();
  EXPECT_EQ(panel->scrollerEntries.size(), 4u);
}

// An item shows its contact, lets a contact on cooldown be seen but not
// ticked, and keeps a picture only for the address it asked last.
TEST_F(FriendsInvitePanelTest, AnItemShowsItsContactAndTakesOnlyItsOwnPicture) {
  Show(2);
  UIFriendInviteItem* item = ShownItems().at(0);
  const auto carla = std::make_shared<const Vel_Facebook::Utils::FacebookUser>("fb-a", "<b>Carla</b>", "https://pics/a");
  const auto dani = std::make_shared<const Vel_Facebook::Utils::FacebookUser>("fb-b", "Dani", "https://pics/b");
  // The cooldown must be in place before the item is set up with this contact, because the
  // expected untickable check depends on it.
  PlayWithFriendsManager::Instance().SetFriendCooldown("fb-b", now.AddSeconds(60));

  struct Case {
    std::shared_ptr<const Vel_Facebook::Utils::FacebookUser> user;
    bool checkOn;
    std::string name;
    bool tickable;
  };
  for (const Case& c : {Case{carla, true, "<b>Carla</b>", true}, Case{dani, false, "Dani", false}}) {
    item->Setup(c.user, c.checkOn);
    EXPECT_EQ(item->tfUserName->text(), c.name);
    // Rich text stays off, so the tags in the first name are shown as typed instead of turning it
    // bold.
    EXPECT_FALSE(item->tfUserName->supportRichText()) << c.name;
    EXPECT_EQ(item->check->IsOn(), c.checkOn) << c.name;
    EXPECT_EQ(item->check->button->IsInteractable(), c.tickable) << c.name;
    EXPECT_EQ(item->avatarUrl, c.user->PictureUrl());
    EXPECT_EQ(item->userId, c.user->Id());
  }

  const auto picture = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  // The address handed back with the picture is compared with the one asked for last. The first
  // contact's address no longer matches, so its picture is ignored; the next call matches and is
  // shown.
  item->OnAvatarReceived(picture, "https://pics/a");
  EXPECT_NE(item->avatarImage->sprite(), picture) << "a late picture of the contact shown before";
  item->OnAvatarReceived(picture, "https://pics/b");
  EXPECT_EQ(item->avatarImage->sprite(), picture);
}

}  // namespace friends_invite_panel_test
