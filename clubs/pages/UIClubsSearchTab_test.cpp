// The club search tab and its rows from the packaged club page, against a
// scripted club server module: what a search sends, how answers and the
// player's own entries fill the list, paging by cursor while the list is
// dragged at its end, and what each row sends and shows for its answers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/ClubsSearchListAdapter.h"
#include "clubs/pages/UIClubItem.h"
#include "clubs/pages/UIClubPage.h"
#include "clubs/pages/UIClubsSearchTab.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"

namespace clubs_search_tab_test {

using Entry = std::shared_ptr<RYClubs::ClubEntryItem>;

// Notes starts by the name searched and follow-up pages by their cursor.
class SearchServerModule : public club_test_support::ScriptedClubServerModule {
 public:
  using ScriptedClubServerModule::ScriptedClubServerModule;
  // Either argument may be absent, so a call logs only the parts it carries: a start with name
  // "Kings" adds "start 'Kings'", and a fetch with cursor "c-1" and count 10 adds "fetch c-1 x10".
  // Nothing is answered here. The tests raise the manager's events themselves, which lets them
  // choose when an answer arrives and what it holds.
  void RequestSearchClub(const std::optional<RYClubs::ClubSearchData>& search,
                         const std::optional<RYClubs::ClubFetchdata>& fetch) override {
    if (search) sent.push_back("start '" + search->name + "'");
    if (fetch) sent.push_back("fetch " + fetch->cursor + " x" + std::to_string(fetch->count));
  }
};

// "coins" against each demanded value, as the requirement sheet gives it.
class CoinRequirements : public RYClubs::ClubRequirementsHandler {
 public:
  void ParseRequirements() override {
    for (int32_t value : {0, 10000}) {
      RYClubs::ClubRequirementConfigData row;
      row.id = static_cast<int32_t>(clubRequirementConfigData.size());
      row.requirementValue = value;
      row.actionDataCheck = "CHECK(VAR(coins) >= " + std::to_string(value) + ")";
      SetRequirement(row);
    }
  }
  // Reads coins anew at each call, so a test can change the balance between two presses. With the
  // initial 500 the check against 0 holds and the one against 10000 fails; at 20000 both hold.
  std::unique_ptr<RYGameEvents::GameEventTriggerData> CreateEventTriggerData() override {
    return std::make_unique<RYGameEvents::GameEventTriggerData>("coins", coins);
  }
  int32_t coins = 500;
};

class SearchClubManager : public club_test_support::ScriptedClubManager {
 public:
  void CreateClubServerModule() override { clubServerModule = std::make_unique<SearchServerModule>(this); }
  void SetOwnEntries(std::vector<Entry> entries) { userInvitesAndApplicationsReceived = std::move(entries); }
  // The rows must be parsed before the table is handed over. The manager owns the table
  // afterwards, so the returned pointer is only for changing coins and stays valid only while the
  // manager keeps this table.
  CoinRequirements* UseRequirements() {
    auto table = std::make_unique<CoinRequirements>();
    table->ParseRequirements();
    CoinRequirements* raw = table.get();
    clubRequirementsHandler = std::move(table);
    return raw;
  }
};

// The template argument decides the kind of entry (join, request to join, invite or pending),
// which UIClubItem::KindOf later reads back from the object's dynamic type.
template <class T>
Entry Make(const std::string& id, const std::string& name, int32_t members = 3) {
  auto entry = std::make_shared<T>();
  entry->id = id;
  entry->name = name;
  entry->members = members;
  return entry;
}

// Ids follow the index, so Results(0, 10) and Results(10, 5) make two pages without a common club:
// club-0 to club-9, then club-10 to club-14.
std::vector<Entry> Results(int32_t from, int32_t count) {
  std::vector<Entry> out;
  for (int32_t i = from; i < from + count; ++i)
    out.push_back(Make<RYClubs::ClubSearchItemJoin>("club-" + std::to_string(i), "Club " + std::to_string(i)));
  return out;
}

class ClubsSearchTabTest : public EngineFixture {
 protected:
  // The manager and its configuration exist before the page is instantiated, so no start-up code
  // of the page runs without them. A failed ASSERT here keeps the test body from running, which is
  // why the tests use tab and list unchecked.
  void SetUp() override {
    EngineFixture::SetUp();
    manager = CreateObject("Clubs")->AddComponent<SearchClubManager>();
    auto config = std::make_shared<RYClubs::ClubConfigurationData>();
    config->ClubMaxMemberCount = 20;
    // Searches list open and by-application clubs, so applications stay listed too.
    config->clubSearchDefaultTypeIsOpen = false;
    manager->FillClubConfigurationData(config);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/UIClubPage"), canvas_.go);
    root->SetActive(true);
    page = root->GetComponent<UIClubPage>();
    tab = page->searchTabObject.get();
    ASSERT_NE(tab, nullptr);
    list = tab->searchList.get();
    ASSERT_NE(list, nullptr);
    Step();
  }
  // The hook outlives a single test, and some tests install a lambda that captures a local vector
  // by reference. Clearing it here keeps a later call from reaching a vector that is gone.
  void TearDown() override {
    ClubPagesHooks::Get().showClubInfo = nullptr;
    EngineFixture::TearDown();
  }

  std::vector<std::string>& sent() { return manager->server().sent; }
  void Show() {
    tab->OnShow();
    Step();
  }
  // Raises the manager's event as a server answer would and then lets the fill finish. The tab
  // spaces entries by timerOffsetBetweenElementSpawns, 0.1 s, so 30 of them take about 3 s of the
  // 4. An empty cursor, the default, names no next page.
  void Answer(const std::vector<Entry>& results, const std::string& cursor = {}) {
    manager->onClubSearchResponseReceived(results, cursor);
    // Fills pace themselves over game time; long enough for 30 entries.
    StepSeconds(4.0);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    for (const Entry& e : list->GetElements()) ids.push_back(e->id);
    return ids;
  }
  // A short drag on the list after it was moved to its end.
  void DragAtTheEnd() {
    list->SetNormalizedOffset(1.0f);
    Step();
    PageDriver driver(harness());
    const engine::Vector2 centre = PageDriver::CentreOf(list->gameObject());
    driver.Drag(centre, {centre.x, centre.y + 60.0f}, 8);
    Step();
  }
  // Looks only at the rows that have a view now, so it returns null for an entry that is listed
  // but scrolled out of sight. Views are reused for other entries; look the row up again after the
  // list has changed.
  UIClubItem* RowOf(const std::string& id) const {
    for (int32_t i = 0; i < list->VisibleItemsCount(); ++i) {
      auto* holder = dynamic_cast<ClubsSearchItemViewsHolder*>(list->GetItemViewsHolder(i));
      if (holder != nullptr && holder->item && holder->item->clubItem && holder->item->clubItem->id == id)
        return holder->item.get();
    }
    return nullptr;
  }

  SearchClubManager* manager = nullptr;
  UIClubPage* page = nullptr;
  UIClubsSearchTab* tab = nullptr;
  ClubsSearchListAdapter* list = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

TEST_F(ClubsSearchTabTest, AnEmptyFirstAnswerShowsTheNoResultLabelAndEndsLoading) {
  Show();
  EXPECT_EQ(sent(), std::vector<std::string>{"start ''"});
  EXPECT_TRUE(tab->IsLoading());
  Answer({});
  EXPECT_FALSE(tab->IsLoading());
  EXPECT_TRUE(tab->NoResultShown());
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(ClubsSearchTabTest, NoAnswerEndsTheWaitWithTheNoResultLabel) {
  Show();
  // With the default wait of 10 s this checks at about 9 s and then at about 11 s. The second of
  // margin on either side absorbs the frames that Show and the stepping add.
  StepSeconds(tab->answerWaitSeconds - 1.0f);
  EXPECT_TRUE(tab->IsLoading());
  StepSeconds(2.0f);
  EXPECT_FALSE(tab->IsLoading());
  EXPECT_TRUE(tab->NoResultShown());
}

// Each own entry is put at the top in turn, so club-2 goes in first and club-9 lands above it. The
// results are club-1, club-2 and club-3; club-2 is already there as an invitation, so only club-1
// and club-3 follow.
TEST_F(ClubsSearchTabTest, OwnEntriesGoOnTopTheLaterFirstAndAnInvitationReplacesItsClubsResult) {
  manager->SetOwnEntries({Make<RYClubs::ClubSearchItemInvite>("club-2", "Club 2"),
                          Make<RYClubs::ClubSearchItemPendingJoin>("club-9", "Club 9")});
  Show();
  Answer(Results(1, 3));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"club-9", "club-2", "club-1", "club-3"}));
  const std::vector<Entry> shown = list->GetElements();
  EXPECT_EQ(UIClubItem::KindOf(shown[0].get()), UIClubItem::ClubItemType::PendingJoin);
  EXPECT_EQ(UIClubItem::KindOf(shown[1].get()), UIClubItem::ClubItemType::Invite);
  // The rows show the entry's own controls and background.
  UIClubItem* invite = RowOf("club-2");
  ASSERT_NE(invite, nullptr);
  EXPECT_TRUE(invite->acceptInviteGo->activeSelf());
  EXPECT_FALSE(invite->joinGo->activeSelf());
  EXPECT_TRUE(invite->highlightedBg->activeSelf());
  UIClubItem* open = RowOf("club-1");
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->joinGo->activeSelf());
  EXPECT_FALSE(open->highlightedBg->activeSelf());
  EXPECT_FALSE(tab->NoResultShown());
}

// The filter on own entries is case-sensitive: "Curve Kings" contains "Kings", "kings lane" does
// not. Search results are not filtered by name, so "Club 1" stays although it lacks the typed
// word.
TEST_F(ClubsSearchTabTest, ATypedNameIsSearchedTrimmedAndKeepsOnlyOwnEntriesThatContainIt) {
  manager->SetOwnEntries({Make<RYClubs::ClubSearchItemInvite>("club-k", "Curve Kings"),
                          Make<RYClubs::ClubSearchItemInvite>("club-l", "kings lane")});
  Show();
  Answer({});
  sent().clear();
  engine::ui::InputField* field = tab->searchInputField.get();
  // Setting the text without notification keeps the field's own events out, so only the signals
  // called below can start a search. The focus signal comes after it, which makes "Kings" the text
  // that the confirmation is compared with.
  field->SetTextWithoutNotify("Kings");
  Step();
  tab->Signal_OnGiveFocusToInputSearch();
  // Confirmed unchanged: nothing is sent.
  Step();
  tab->Signal_OnInputFieldSearch();
  EXPECT_TRUE(sent().empty());
  // The raw text now differs from the one at focus, so the search goes out, although trimming
  // brings it back to "Kings".
  field->SetTextWithoutNotify("  Kings ");
  Step();
  tab->Signal_OnInputFieldSearch();
  EXPECT_EQ(sent(), std::vector<std::string>{"start 'Kings'"});
  Answer(Results(1, 1));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"club-k", "club-1"}));
}

// A drag at the end of the list asks for the next page only with a cursor,
// below 30 entries, and once until that page is in.
TEST_F(ClubsSearchTabTest, ADragAtTheEndFetchesOnePageByCursorBelowThirtyEntries) {
  struct Case {
    int32_t listed;
    std::string cursor;
    std::vector<std::string> sent;
  };
  // At 29 entries a full page of 10 is still requested, not just the one entry that fits below the
  // limit of 30. At 30 the limit stops the request, and with 5 entries the empty cursor does.
  const Case cases[] = {
      {29, "c-1", {"fetch c-1 x10"}},
      {30, "c-1", {}},
      {5, "", {}},
  };
  for (const Case& c : cases) {
    sent().clear();
    Show();
    Answer(Results(0, c.listed), c.cursor);
    ASSERT_EQ(list->Count(), c.listed);
    sent().clear();
    DragAtTheEnd();
    // The first drag's request is still unanswered here, so this second one must add nothing to
    // the log.
    DragAtTheEnd();
    EXPECT_EQ(sent(), c.sent) << c.listed << " " << c.cursor;
    tab->OnHide();
  }
}

TEST_F(ClubsSearchTabTest, AnEmptyFollowUpPageOrOneCarryingOwnEntriesStopsPaging) {
  Show();
  Answer(Results(0, 10), "c-1");
  sent().clear();
  DragAtTheEnd();
  EXPECT_EQ(sent(), std::vector<std::string>{"fetch c-1 x10"});
  // This page brings no new cursor, yet the tab keeps "c-1" and the next drag sends a second
  // request. Only the empty answer after that ends paging, so the count stays at 2.
  Answer(Results(10, 5));
  EXPECT_EQ(list->Count(), 15);
  // The page is in: the same cursor may be asked again, and here the server has nothing more.
  DragAtTheEnd();
  EXPECT_EQ(sent().size(), 2u);
  Answer({});
  DragAtTheEnd();
  EXPECT_EQ(sent().size(), 2u);

  // The player's invitation comes with every page.
  tab->OnHide();
  manager->SetOwnEntries({Make<RYClubs::ClubSearchItemInvite>("club-i", "Invited")});
  sent().clear();
  Show();
  Answer(Results(0, 10), "c-1");
  DragAtTheEnd();
  Answer(Results(10, 5), "c-2");
  // 10 results, the invitation and 5 more make 16: the invitation comes with both pages but is
  // listed once. Paging then stops even though "c-2" was given and 16 is below 30.
  EXPECT_EQ(list->Count(), 16);
  DragAtTheEnd();
  EXPECT_EQ(sent(), (std::vector<std::string>{"start ''", "fetch c-1 x10"}));
}

TEST_F(ClubsSearchTabTest, ANewSearchDuringAFillKeepsTheOldResultsOut) {
  Show();
  // The event is raised directly because Answer would let the fill run to its end. After one frame
  // only part of the 20 entries is in, and the ASSERT_LT below makes sure of that before the new
  // search starts.
  manager->onClubSearchResponseReceived(Results(0, 20), "");
  Step();
  ASSERT_LT(list->Count(), 20);
  tab->searchInputField->SetTextWithoutNotify("Club 5");
  Step();
  tab->Signal_OnInputFieldSearch();
  // The 4 s stepped here would be enough for the first fill to add its remaining entries if it
  // were still running, so a list of exactly one club shows that it was stopped.
  Answer({Make<RYClubs::ClubSearchItemJoin>("club-5", "Club 5")});
  EXPECT_EQ(Listed(), std::vector<std::string>{"club-5"});
}

TEST_F(ClubsSearchTabTest, AnInvitationArrivingWhileShownLandsOnTop) {
  Show();
  Answer(Results(0, 2));
  RYClubs::ClubInfo club;
  club.Id = "club-7";
  club.Name = "Seven";
  manager->onInviteReceived("Dara", club);
  Step();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"club-7", "club-0", "club-1"}));
}

// ---- rows ----

TEST_F(ClubsSearchTabTest, RowChecksStopARequestWithTheirBalloon) {
  // The player has 500 coins and region "GB". Joining club-r and applying to club-a both demand
  // 10000, and club-f lies in "ES", so all three presses end in a balloon and send nothing. Region
  // "undefined" does not restrict, so the invitation to club-n goes through.
  CoinRequirements* requirements = manager->UseRequirements();
  manager->SetCurrentUserRegionForClub("GB");
  auto rich = Make<RYClubs::ClubSearchItemJoin>("club-r", "Rich");
  rich->winnings_required = 10000;
  auto apply = Make<RYClubs::ClubSearchItemRequestJoin>("club-a", "By application");
  apply->winnings_required = 10000;
  auto far = Make<RYClubs::ClubSearchItemInvite>("club-f", "Far");
  far->club_region_id = "ES";
  auto near = Make<RYClubs::ClubSearchItemInvite>("club-n", "Near");
  near->club_region_id = "undefined";
  manager->SetOwnEntries({far, near});
  Show();
  Answer({rich, apply});
  sent().clear();

  Step();

  RowOf("club-r")->Signal_OnJoinRelease();
  Step();
  RowOf("club-a")->Signal_OnRequestJoinRelease();
  Step();
  RowOf("club-f")->Signal_OnAcceptInviteRelease();
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(RowOf("club-r")->lastBalloon(), "clubs_no_requirements");
  EXPECT_EQ(RowOf("club-a")->lastBalloon(), "clubs_no_requirements");
  EXPECT_EQ(RowOf("club-f")->lastBalloon(), "club_another_region");

  Step();

  Step();
  RowOf("club-n")->Signal_OnAcceptInviteRelease();
  // The row checks the requirement again at each press: 20000 now meets the 10000 that stopped the
  // same row before, without a new search.
  requirements->coins = 20000;
  Step();
  RowOf("club-r")->Signal_OnJoinRelease();
  EXPECT_EQ(sent(), (std::vector<std::string>{"accept club-n", "join club-r"}));
}

TEST_F(ClubsSearchTabTest, ACooledDownApplicationKeepsItsRowAndAnotherRowsJoinLeavesItAlone) {
  Show();
  Answer({Make<RYClubs::ClubSearchItemRequestJoin>("club-a", "Apply here"), Make<RYClubs::ClubSearchItemJoin>("club-j", "Join")});
  UIClubItem* applied = RowOf("club-a");
  Step();
  applied->Signal_OnRequestJoinRelease();
  // Answers the application that is in flight. The row shows its balloon and stays listed, so the
  // player can still see the club.
  manager->onRequestError(19);
  Step();
  EXPECT_EQ(applied->lastBalloon(), "clubs_cooled_down");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"club-a", "club-j"}));

  Step();

  Step();
  RowOf("club-j")->Signal_OnJoinRelease();
  // Both rows can hear this event, but only the one whose join is pending may act on it: club-j
  // leaves the list and club-a stays.
  manager->onJoinSuccessful();
  Step();
  EXPECT_EQ(Listed(), std::vector<std::string>{"club-a"});
  // The error ended the application's flow: a later success is not its.
  manager->onApplySuccessful();
  Step();
  EXPECT_EQ(Listed(), std::vector<std::string>{"club-a"});
}

TEST_F(ClubsSearchTabTest, ARecycledRowIgnoresTheAnswerToItsPreviousEntrysRequest) {
  std::vector<std::string> opened;
  ClubPagesHooks::Get().showClubInfo = [&](const RYClubs::ClubInfo& club, const std::string&) { opened.push_back(club.Id); };
  Show();
  Answer(Results(0, 2));
  UIClubItem* row = RowOf("club-0");
  Step();
  row->Signal_OnClubInfo();
  Step();
  row->Signal_OnJoinRelease();
  // Gives the view another entry while the information and join requests for club-0 are both
  // unanswered, as scrolling would. Their answers must then neither open the panel nor take an
  // entry off the list.
  row->Setup(tab, Make<RYClubs::ClubSearchItemJoin>("club-x", "Recycled"));
  RYClubs::ClubInfo old;
  old.Id = "club-0";
  manager->onClubInfoReceived(old);
  manager->onJoinSuccessful();
  Step();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(list->Count(), 2);
}

TEST_F(ClubsSearchTabTest, AClubInfoAnswerForTheTappedRowOpensThePanelOnce) {
  std::vector<std::string> opened;
  ClubPagesHooks::Get().showClubInfo = [&](const RYClubs::ClubInfo& club, const std::string&) { opened.push_back(club.Id); };
  Show();
  Answer(Results(0, 2));
  sent().clear();
  Step();
  RowOf("club-1")->Signal_OnClubInfo();
  EXPECT_EQ(sent(), std::vector<std::string>{"club club-1"});
  RYClubs::ClubInfo other, asked;
  other.Id = "club-0";
  asked.Id = "club-1";
  // The answer for club-0 does not match the row's request and is ignored. The first one for
  // club-1 opens the panel and uses the request up, so the repeated one does nothing.
  manager->onClubInfoReceived(other);
  manager->onClubInfoReceived(asked);
  manager->onClubInfoReceived(asked);
  EXPECT_EQ(opened, std::vector<std::string>{"club-1"});
}

}  // namespace clubs_search_tab_test
