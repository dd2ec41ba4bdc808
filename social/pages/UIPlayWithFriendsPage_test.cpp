/*
 * Checks the friends page in two ways. The list, search, cache and badge rules are static
 * functions, so plain tests feed them hand-made friends and contacts and compare ids, names or
 * positions. The gift flow and input lock need a live page, so those tests run in an engine
 * fixture and drive it in the order show, flow begin, then hide or flow end. They observe the
 * outcome through the input state of UIRoot, the block object, the id of the running gift
 * interaction and the currency bar hook.
 */
#include "social/pages/UIPlayWithFriendsPage.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Regex.h"
#include "social/friends/UIGiftData.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"

namespace play_with_friends_page_test {

using Page = UIPlayWithFriendsPage;
using Invitable = PlayWithFriendsManager::InvitableFriend;

protocol::friend_info Friend(const std::string& id, const std::string& name, bool online, uint64_t winnings,
                             bool challengeable = true) {
  protocol::friend_info f;
  f.set_user_id(id);
  f.set_display_name(name);
  f.set_level(5);
  f.set_total_winnings(winnings);
  f.set_country_code("ES");
  f.set_challengeable(challengeable);
  // Set only for online friends, so an offline friend leaves the field untouched, not explicitly
  // false.
  if (online) f.set_is_online(true);
  return f;
}

std::vector<std::string> Ids(const std::vector<protocol::friend_info>& friends) {
  std::vector<std::string> out;
  for (const auto& f : friends) out.push_back(f.user_id());
  return out;
}

TEST(PlayWithFriendsSortTest, OnlineThenRecentlyOnlineThenChallengeableThenWinningsThenName) {
  struct Case {
    const char* what;
    std::vector<protocol::friend_info> friends;
    std::map<std::string, double> recent;
    std::vector<std::string> expected;
  };
  // Each case makes a lower key point the other way wherever it can, so the order proves which key
  // wins. In the third, "no" has winnings of 500 against 10 and still comes second because it
  // can't be challenged. In the last, a plain byte comparison would put "Bob" before "anna", as
  // capitals sort first; case folding gives anna, Bob, zoe.
  const std::vector<Case> cases = {
      {"online first whatever the winnings",
       {Friend("rich", "Rich", false, 900000), Friend("poor", "Poor", true, 1)}, {}, {"poor", "rich"}},
      {"the recently-online index ascending",
       {Friend("late", "Late", false, 50), Friend("soon", "Soon", false, 10)}, {{"late", 40.0}, {"soon", 3.0}}, {"soon", "late"}},
      {"challengeable before not",
       {Friend("no", "No", true, 500, false), Friend("yes", "Yes", true, 10, true)}, {}, {"yes", "no"}},
      {"winnings descending",
       {Friend("low", "Low", true, 10), Friend("high", "High", true, 20)}, {}, {"high", "low"}},
      {"equal all else: by name, case folded",
       {Friend("z", "zoe", true, 10), Friend("b", "Bob", true, 10), Friend("a", "anna", true, 10)}, {}, {"a", "b", "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto recent = [&c](const protocol::friend_info& f) {
      const auto it = c.recent.find(f.user_id());
      // Friends absent from the map share one index, so this key ties and the later keys decide.
      // An index of 3 comes before 40, which puts "soon" ahead despite its lower winnings.
      return it != c.recent.end() ? it->second : 120.0;
    };
    EXPECT_EQ(Ids(Page::SortFriends(c.friends, true, recent)), c.expected);
  }
}

TEST(PlayWithFriendsSortTest, WithoutTheRecentlyOnlineKeyWinningsDecide) {
  const std::vector<protocol::friend_info> friends = {Friend("late", "Late", false, 50), Friend("soon", "Soon", false, 10)};
  // The index favours "soon", 1 against 99, while the winnings favour "late", 50 against 10. With
  // the flag false the index must have no say, so "late" leads.
  const auto recent = [](const protocol::friend_info& f) { return f.user_id() == "soon" ? 1.0 : 99.0; };
  EXPECT_EQ(Ids(Page::SortFriends(friends, false, recent)), (std::vector<std::string>{"late", "soon"}));
}

std::vector<Invitable> Invitables(int32_t n) {
  std::vector<Invitable> out;
  // Numbering from 100 keeps the names at three digits for up to 900 contacts, so text order and
  // numeric order agree.
  for (int32_t i = 0; i < n; ++i) out.push_back({"fb" + std::to_string(i), "Contact " + std::to_string(100 + i), ""});
  return out;
}

// Positions (0-based among invitables) after which an invite-more row stands.
std::vector<int32_t> InviteMoreAfter(const std::vector<FriendsData::UIFriendData>& entries) {
  std::vector<int32_t> out;
  int32_t invitables = 0;
  for (const auto& e : entries) {
    if (e.facebookUser) ++invitables;
    // Records how many contacts came before the row, so a value of 5 means it stands after the
    // fifth contact.
    if (e.isFbSpamInvite) out.push_back(invitables);
  }
  return out;
}

TEST(PlayWithFriendsEntriesTest, InviteMoreRowsFollowTheIntervalsAndTheLastRepeats) {
  // The first interval applies once and the last one repeats: 5, then 5 + 10 = 15, then 25. The
  // next would be 35, past the 30 contacts.
  const auto entries = Page::BuildEntries({}, Invitables(30), "", {5, 10});
  EXPECT_EQ(InviteMoreAfter(entries), (std::vector<int32_t>{5, 15, 25}));
  EXPECT_EQ(InviteMoreAfter(Page::BuildEntries({}, Invitables(20), "", {3, 5})), (std::vector<int32_t>{3, 8, 13, 18}));
  // Never after the last invitable.
  EXPECT_EQ(InviteMoreAfter(Page::BuildEntries({}, Invitables(25), "", {5, 10})), (std::vector<int32_t>{5, 15}));
  EXPECT_TRUE(InviteMoreAfter(Page::BuildEntries({}, Invitables(30), "", {})).empty());
}

TEST(PlayWithFriendsEntriesTest, ASearchKeepsMatchingNamesInAnyCaseAndAddsNoInviteRows) {
  const std::vector<protocol::friend_info> friends = {Friend("j", "Joanna", true, 1), Friend("b", "Bob", true, 1)};
  const std::vector<Invitable> invitables = {{"fb1", "ANNE", ""}, {"fb2", "Bill", ""}, {"fb3", "Hannah", ""},
                                             {"fb4", "Carl", ""}, {"fb5", "Dora", ""},  {"fb6", "Eve", ""}};
  // The text is trimmed before it reaches the filter; the check below stops the test if that
  // fails, since the matches would then mean nothing.
  const std::string search = Page::Trim("  ann ");
  ASSERT_EQ(search, "ann");
  // An interval of 1 would place invite rows between the contacts if no search were set, so their
  // absence comes from the search alone. "ann" is found inside Joanna and Hannah as well as at the
  // start of ANNE.
  const auto entries = Page::BuildEntries(friends, invitables, search, {1});
  std::vector<std::string> names;
  // Relies on each entry holding either a friend or a contact.
  for (const auto& e : entries) names.push_back(e.friendInfo ? e.friendInfo->display_name() : e.facebookUser->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Joanna", "ANNE", "Hannah"}));
  EXPECT_TRUE(InviteMoreAfter(entries).empty());
}

TEST(PlayWithFriendsEntriesTest, TheSearchPatternJudgesEachCharacterAlone) {
  // Without a pattern every character is accepted.
  EXPECT_TRUE(Page::CharacterAllowed(nullptr, U'#'));
  // Anchored at both ends around a single class, the pattern can match only a one-character text,
  // which is how it is applied.
  const platform::Regex letters("^[a-zA-Z ]$");
  EXPECT_TRUE(Page::CharacterAllowed(&letters, U'a'));
  EXPECT_TRUE(Page::CharacterAllowed(&letters, U' '));
  EXPECT_FALSE(Page::CharacterAllowed(&letters, U'7'));
  EXPECT_FALSE(Page::CharacterAllowed(&letters, U'é'));
}

TEST(PlayWithFriendsEntriesTest, TheSpriteCacheHoldsTheFriendsCappedByMemoryNeverBelowTheEditorsSize) {
  struct Case {
    int32_t friends, configured;
    bool small;
    int32_t size;
  };
  // The cap is 25 on small memory and 250 otherwise, and the configured size is applied after it.
  // So 100 friends on small memory give 25, but with 40 configured the result rises to 40, above
  // the cap.
  for (const Case& c : std::vector<Case>{{100, 20, true, 25}, {100, 20, false, 100}, {400, 20, false, 250},
                                         {5, 20, false, 20}, {100, 40, true, 40}})
    EXPECT_EQ(UIPlayWithFriendsPage::SpriteCacheSizeFor(c.friends, c.configured, c.small), c.size)
        << c.friends << " friends, " << c.configured << (c.small ? " small" : "");
}

TEST(PlayWithFriendsEntriesTest, TheBadgeShowsNineAtMost) {
  EXPECT_EQ(Page::BadgeCount(12), 9);
  EXPECT_EQ(Page::BadgeCount(3), 3);
  EXPECT_EQ(Page::BadgeCount(0), 0);
  EXPECT_EQ(Page::BadgeCount(-1), 0);
}

class PlayWithFriendsPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    page = CreateWith<Page>("PlayWithFriendsPage");
    block = CreateObject("Block");
    // Starts inactive, so finding it active later shows that the page switched it on.
    block->SetActive(false);
    page->blockGo = block;
  }
  Page* page = nullptr;
  engine::GameObject* block = nullptr;
};

TEST_F(PlayWithFriendsPageTest, HidingDuringAGiftFlowGivesInputBack) {
  page->OnShow(nullptr);
  page->OnGiftFlowBegin(GiftsManager::Flow::SendGifts);
  EXPECT_FALSE(UIRoot::InputsEnabled());
  EXPECT_TRUE(block->activeSelf());
  page->OnHide(nullptr);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(block->activeSelf());
  EXPECT_TRUE(page->userIdOfGiftInteraction.empty());
}

// A collecting flow holds the currency bar's counting back; its end no longer
// reaches a hidden page, so the hide gives the bar back, and only then.
TEST_F(PlayWithFriendsPageTest, HidingDuringACollectingFlowResumesTheCurrencyBar) {
  std::vector<bool> calls;
  Page::hooks().currencyBarUpdates = [&calls](bool enabled) { calls.push_back(enabled); };
  page->OnShow(nullptr);
  page->OnGiftFlowBegin(GiftsManager::Flow::AcceptGift);
  // The bar is suspended as the flow begins, before any hide.
  ASSERT_EQ(calls, (std::vector<bool>{false}));
  page->OnHide(nullptr);
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));

  // Emptied so that the second half counts only the calls of a flow that sends gifts.
  calls.clear();
  page->OnShow(nullptr);
  page->OnGiftFlowBegin(GiftsManager::Flow::SendGifts);
  page->OnHide(nullptr);
  EXPECT_TRUE(calls.empty()) << "a flow that collects nothing left the bar alone";
  // The hooks are shared by all pages and the lambda refers to a local vector, so it must not
  // outlive this test.
  Page::hooks().currencyBarUpdates = nullptr;
}

TEST_F(PlayWithFriendsPageTest, HidingLeavesAnInputLockThatIsNotThePagesOwn) {
  page->OnShow(nullptr);
  // The page has begun no flow and holds no lock itself, so input can stay disabled after the hide
  // only because of this guard.
  WaitGuard other("a wait of another page", 60.0);
  page->OnHide(nullptr);
  EXPECT_FALSE(UIRoot::InputsEnabled());
  other.Release();
}

TEST_F(PlayWithFriendsPageTest, OneGiftInteractionAtATimeAndNoneHeldWhenNoFlowStarts) {
  page->OnShow(nullptr);
  UIGiftData gift;
  gift.giftData.CoreDetails = {"u-gone", "Gone"};
  gift.giftData.Amount = 50;
  gift.giftType = UIGiftData::GiftType::GIFT_TO_ACCEPT;
  // The manager holds no such gift: nothing starts and nothing is held.
  EXPECT_FALSE(page->OnAcceptGift(gift));
  EXPECT_TRUE(page->userIdOfGiftInteraction.empty());
  // While another interaction runs a second accept is refused.
  page->userIdOfGiftInteraction = "u-busy";
  EXPECT_FALSE(page->OnAcceptGift(gift));
  EXPECT_EQ(page->userIdOfGiftInteraction, "u-busy");
  // Ending the flow clears the held id, which lets the next accept through.
  page->OnGiftFlowEnd(GiftsManager::Flow::AcceptGift, true);
  EXPECT_TRUE(page->userIdOfGiftInteraction.empty());
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

TEST_F(PlayWithFriendsPageTest, TheBadgeIsHiddenWithAnEmptyInbox) {
  engine::GameObject* badge = CreateObject("Badge");
  // Only the badge object is bound and its text is left unset, so hiding it must work without the
  // text.
  page->giftBadgeGo = badge;
  page->SetupGiftBadge();
  EXPECT_FALSE(badge->activeSelf());
}

}  // namespace play_with_friends_page_test
