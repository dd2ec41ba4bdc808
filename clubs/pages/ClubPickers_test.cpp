// The club setting pickers from their packaged templates: the requirement
// rows and preselection, the type handed to the opener, the location search
// on localised names and its refill selection, and the league ranges.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubTestSupport.h"
#include "clubs/CorvellClubsRequirementsHandler.h"
#include "clubs/pages/ClubLeagueSelectionListAdapter.h"
#include "clubs/pages/ClubRequirementsListAdapter.h"
#include "clubs/pages/LocationListAdapter.h"
#include "clubs/pages/UIClubLeagueSelectionPanel.h"
#include "clubs/pages/UIClubLocationPanel.h"
#include "clubs/pages/UIClubRequirementsPanel.h"
#include "clubs/pages/UIClubTypeSelectionPanel.h"
#include "config/ConfigurationManager.h"
#include "core/TaskExecutorScript.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/LocalizationManager.h"
#include "testing/EngineFixture.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace club_pickers_test {

using WinningType = WinningsRequirement::WinningType;

// A manager whose requirement table holds the given values, ids from 0.
class PickerClubManager : public club_test_support::ScriptedClubManager {
 public:
  // Replaces the whole requirement table, so rows from an earlier call do not linger. Ids follow
  // the order of the values: {0, 10000, 50000} gives 10000 the id 1.
  void SetRequirementValues(const std::vector<int32_t>& values) {
    auto handler = std::make_unique<CorvellClubsRequirementsHandler>();
    for (size_t i = 0; i < values.size(); ++i) {
      RYClubs::ClubRequirementConfigData row;
      row.id = static_cast<int32_t>(i);
      row.requirementValue = values[i];
      handler->SetRequirement(row);
    }
    clubRequirementsHandler = std::move(handler);
  }
};

// Sets up what the pickers read: a club manager with four countries, a canvas, and English texts
// loaded from a file.
class ClubPickersTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager = CreateObject("Clubs")->AddComponent<PickerClubManager>();
    auto config = std::make_shared<RYClubs::ClubConfigurationData>();
    // The expected lists below keep this order. GB and US are both here because their names start
    // with "United", which gives the search a text with two hits.
    config->ClubCountryCodes = {"ES", "FR", "GB", "US"};
    manager->FillClubConfigurationData(config);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    // The locale and the language file are in place before the component that reads them is
    // created.
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary) << R"({
      "ES": "Spain", "FR": "France", "GB": "United Kingdom", "US": "United States",
      "AE": "\u00c9mirats arabes unis", "RU": "\u0420\u043e\u0441\u0441\u0438\u044f",
      "clubs_requirement_any": "Any", "clubs_requirement_userwinnings": "My winnings"})";
    auto* texts = CreateWith<LocalizationManager>("LocalizationManager");
    // The language file is parsed on a thread of its own; bounded wait.
    for (int i = 0; i < 3000 && texts->TextCount() == 0; ++i) {
      // Each round runs one engine frame and sleeps at least a millisecond, so the wait gives up
      // only after three seconds or more.
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal failure in the set-up keeps GoogleTest from running the test body, so no picker is
    // tested against missing texts.
    ASSERT_GT(texts->TextCount(), 0u);
  }

  // Builds a panel from its packaged template under the test canvas and runs one frame after
  // showing it, so that a test begins with a panel that has been through an update. The template
  // must carry a T, as the component is used without a null test.
  template <class T>
  T* Open(const std::string& name) {
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/" + name), canvas_.go);
    T* panel = go->GetComponent<T>();
    panel->Show();
    Step();
    return panel;
  }

  PickerClubManager* manager = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

// Three table values give four entries, because the row for the user's own winnings is put in
// front. The value 0 turns into the "Any" row, and the other two keep their amounts.
TEST_F(ClubPickersTest, RequirementRowsLeadWithTheUsersWinningsAndPreselectTheMatchingAmount) {
  manager->SetRequirementValues({0, 10000, 50000});
  auto* panel = Open<UIClubRequirementsPanel>("UIClubRequirementsPanel");
  bool confirmed = false;
  panel->confirmAction = [&] { confirmed = true; };
  panel->canShowUserWinnings = true;
  panel->SetupScrollerSection();
  // The leading 0 is not the wanted row's place, which is 3: the row is found by its amount of
  // 50000.
  panel->ScrollToItem({0, WinningType::DefinedValue, 50000});
  Step();

  ASSERT_EQ(panel->scrollerEntries.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(panel->scrollerEntries[static_cast<size_t>(i)].requirementIndex, i);
  EXPECT_EQ(panel->scrollerEntries[0].winningType, WinningType::UsersWinnings);
  EXPECT_EQ(panel->scrollerEntries[1].winningType, WinningType::AnyValue);
  // The flag is down again once the rows are in and the frame has passed.
  EXPECT_FALSE(panel->fillingScroller);

  ClubRequirementsListAdapter* list = panel->requirementsListAdapter.get();
  // Text and selection mark of each row in view. The list may show only part of its entries, so
  // the checks below rely on the last visible row and not on a fixed count.
  std::vector<std::pair<std::string, bool>> rows;
  for (int32_t i = 0; i < list->VisibleItemsCount(); ++i) {
    auto* holder = dynamic_cast<RequirementsItemViewsHolder*>(list->GetItemViewsHolder(i));
    rows.emplace_back(holder->locationItem->amountText->text(), holder->locationItem->IsSelected());
  }
  ASSERT_FALSE(rows.empty());
  // 50,000 is the last entry, so after scrolling to it, it has to be the bottom visible row and
  // the only marked one.
  EXPECT_EQ(rows.back(), (std::pair<std::string, bool>{"50,000+", true}));
  for (size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_FALSE(rows[i].second) << rows[i].first;
  EXPECT_EQ(panel->selectedRequirement.amount, 50000);

  // The whole list from its start: the texts in table order.
  list->JumpTo(0);
  list->Refresh(false);
  std::vector<std::string> texts;
  for (int32_t i = 0; i < list->VisibleItemsCount(); ++i)
    texts.push_back(dynamic_cast<RequirementsItemViewsHolder*>(list->GetItemViewsHolder(i))->locationItem->amountText->text());
  EXPECT_EQ(texts, (std::vector<std::string>{"My winnings", "Any", "10,000+", "50,000+"}));

  panel->Signal_OnConfirmRelease();
  EXPECT_TRUE(confirmed);
}

// With the winnings row left out, a request for it finds nothing to select and must leave the
// selection alone.
TEST_F(ClubPickersTest, UsersWinningsPreselectionWithoutItsRowKeepsThePreviousSelection) {
  manager->SetRequirementValues({0, 10000});
  auto* panel = Open<UIClubRequirementsPanel>("UIClubRequirementsPanel");
  // The second argument leaves out the winnings row, so the list holds just "Any" and 10,000.
  panel->Setup(nullptr, false);
  Step();
  panel->ScrollToItem({0, WinningType::UsersWinnings, 0});
  // This type alone does not show whether the request was ignored, so the end of the test repeats
  // it after a real selection.
  EXPECT_EQ(panel->selectedRequirement.winningType, WinningType::UsersWinnings);
  ClubRequirementsListAdapter* list = panel->requirementsListAdapter.get();
  // No row may be marked: "Any" is marked only when asked for by type, even though it comes from
  // the value 0 and the request also carries the amount 0.
  for (int32_t i = 0; i < list->VisibleItemsCount(); ++i)
    EXPECT_FALSE(dynamic_cast<RequirementsItemViewsHolder*>(list->GetItemViewsHolder(i))->locationItem->IsSelected()) << i;

  panel->ScrollToItem({1, WinningType::DefinedValue, 10000});
  // The amount asked for here is 0, so finding 10000 afterwards proves that the earlier selection
  // survived.
  panel->ScrollToItem({0, WinningType::UsersWinnings, 0});
  EXPECT_EQ(panel->selectedRequirement.amount, 10000);
}

// The confirm action takes no argument and reads the panel's `selectedInviteType`, so the list of
// handed types records what was selected at each confirmation.
TEST_F(ClubPickersTest, TypePickerHandsTheOpenedTypeAndTheTappedOne) {
  auto* panel = Open<UIClubTypeSelectionPanel>("UIClubTypeSelectionPanel");
  std::vector<RYClubs::ClubInviteType> handed;
  panel->SetOnConfirmAction([&] { handed.push_back(panel->selectedInviteType); });
  panel->Setup(RYClubs::ClubInviteType::Closed);
  // The selection id is the type's place among the backgrounds: Closed is 2, InviteOnly is 1.
  EXPECT_EQ(panel->selectionID, 2);
  EXPECT_FALSE(panel->selectionBGs[0]->activeSelf());
  EXPECT_TRUE(panel->selectionBGs[2]->activeSelf());
  panel->Signal_OnConfirmRelease();
  // Running a frame puts the next tap in a frame of its own, in keeping with the pages' rule of
  // one input per frame.
  Step();
  panel->Setup(static_cast<RYClubs::ClubInviteType>(7));  // out of range: nothing changes
  EXPECT_EQ(panel->selectionID, 2);
  panel->Signal_OnSelectRelease(1);
  Step();
  panel->Signal_OnConfirmRelease();
  // One entry per confirmation: Closed from the set-up, then InviteOnly from the tap. The refused
  // value 7 was never handed on.
  EXPECT_EQ(handed, (std::vector<RYClubs::ClubInviteType>{RYClubs::ClubInviteType::Closed, RYClubs::ClubInviteType::InviteOnly}));
  EXPECT_TRUE(panel->selectionBGs[1]->activeSelf());
}

// Each new search text refills the list and moves the selection to the first row of the result, so
// "united" gives GB and US and selects GB.
TEST_F(ClubPickersTest, LocationSearchMatchesLocalisedNamesAndSelectsTheFirstRowOfEachFill) {
  auto* panel = Open<UIClubLocationPanel>("UIClubLocationPanel");
  panel->DisplayScroller(false);
  panel->ScrollToItem("GB");
  EXPECT_EQ(panel->selectedLocationID, "GB");
  EXPECT_EQ(panel->scrollerEntries, (std::vector<std::string>{"ES", "FR", "GB", "US"}));

  struct Case {
    std::string typed;
    std::vector<std::string> listed;
    bool noResults;
  };
  // The cases run on one panel and build on each other: the second finds nothing and keeps GB from
  // the first, and the empty text brings back the full list and selects ES.
  const Case cases[] = {
      {"  uNiTeD ", {"GB", "US"}, false},  // case and blanks ignored; both "United" names
      {"gb", {}, true},                    // the code itself is not searched
      {"", {"ES", "FR", "GB", "US"}, false},
  };
  for (const Case& c : cases) {
    // The text is set without a change event, so the panel has to notice it by itself during the
    // following frame.
    panel->searchInputField->SetTextWithoutNotify(c.typed);
    Step();
    EXPECT_EQ(panel->scrollerEntries, c.listed) << c.typed;
    EXPECT_EQ(panel->noResultsGo->activeSelf(), c.noResults) << c.typed;
    // An empty fill has no first row: the selection stays.
    if (!c.listed.empty()) { EXPECT_EQ(panel->selectedLocationID, c.listed.front()) << c.typed; }
  }
  EXPECT_TRUE(panel->lensGO->activeSelf());

  // A code the list does not hold leaves the fill's selection.
  panel->ScrollToItem("DE");
  // ES comes from the last case, whose empty search listed all four countries.
  EXPECT_EQ(panel->selectedLocationID, "ES");
}

// The "any" row has an empty code and is not subject to the search. A text that matches no country
// therefore leaves one row, and the "no results" object stays hidden because the list is not
// empty.
TEST_F(ClubPickersTest, LocationAnyRowStaysThroughASearchAndIsSelectedByTheEmptyCode) {
  auto* panel = Open<UIClubLocationPanel>("UIClubLocationPanel");
  panel->DisplayScroller(true);
  panel->ScrollToItem("FR");
  // FR is selected first, so that an empty code afterwards shows a real change of selection.
  panel->ScrollToItem("");
  EXPECT_EQ(panel->selectedLocationID, "");
  panel->searchInputField->SetTextWithoutNotify("zzz");
  Step();
  EXPECT_EQ(panel->scrollerEntries, (std::vector<std::string>{""}));
  EXPECT_FALSE(panel->noResultsGo->activeSelf());
  auto* holder = dynamic_cast<LocationItemViewsHolder*>(panel->locationListAdapter->GetItemViewsHolder(0));
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->locationItem->anyHolderGO->activeSelf());
  EXPECT_TRUE(holder->locationItem->IsSelected());

  // Choosing the selected "any" row again, now with deselecting allowed, still ends on the empty
  // code.
  panel->SetCanDeselect(true);
  panel->ItemSelected("");
  EXPECT_EQ(panel->selectedLocationID, "");
}

// Names in other scripts and accented capitals fold too, letter by letter.
TEST_F(ClubPickersTest, LocationSearchFoldsTheCaseOfLettersBeyondAscii) {
  // Takes the place of the fixture's country list. The names for AE and RU are already in the
  // language file, so only the codes change.
  auto config = std::make_shared<RYClubs::ClubConfigurationData>();
  config->ClubCountryCodes = {"AE", "ES", "RU"};
  manager->FillClubConfigurationData(config);
  auto* panel = Open<UIClubLocationPanel>("UIClubLocationPanel");
  panel->DisplayScroller(false);
  struct Case {
    std::string typed;
    std::vector<std::string> listed;
  };
  // The stored name begins with a capital É, which takes two bytes in UTF-8, so lowering ASCII
  // letters alone would miss the first case.
  const Case cases[] = {
      {"\u00e9mirats", {"AE"}},                // "émirats" finds "Émirats arabes unis"
      {"\u00c9MIRATS ARABES", {"AE"}},         // and so does its upper case
      {"\u0440\u043e\u0441\u0441", {"RU"}},   // "росс" finds "Россия"
      {"\u0420\u041e\u0421\u0421\u0418\u042f", {"RU"}},
  };
  for (const Case& c : cases) {
    panel->searchInputField->SetTextWithoutNotify(c.typed);
    Step();
    EXPECT_EQ(panel->scrollerEntries, c.listed) << c.typed;
    EXPECT_FALSE(panel->noResultsGo->activeSelf()) << c.typed;
  }
}

// With no countries the fill has to finish within the call itself: no frame is run before the
// checks. A flag left up would make the panel look as if it were still filling.
TEST_F(ClubPickersTest, LocationPickerWithoutACountryListEndsItsFill) {
  manager->FillClubConfigurationData(std::make_shared<RYClubs::ClubConfigurationData>());
  auto* panel = Open<UIClubLocationPanel>("UIClubLocationPanel");
  panel->DisplayScroller(false);
  EXPECT_FALSE(panel->fillingScroller);
  EXPECT_TRUE(panel->scrollerEntries.empty());
  EXPECT_EQ(panel->locationListAdapter->Count(), 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no country list"));
}

// Leagues are numbered from 0, so with 5 of them the top is 4 and each row spans from its own
// league up to 4. The divisions in the keys count the other way: the range from league 1 is
// division 5 - 1 = 4, the one from league 4 is division 1. Without leagues just the "any" row
// remains, with the empty range 0 to -1.
TEST_F(ClubPickersTest, LeagueRowsStandForRangesUpToTheTopLeague) {
  auto* config = config_test::AddSheetsConfigurationManager(*CreateObject("configuration"));
  struct Case {
    int32_t leagues;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {5, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}, {"", "club_league_range_div_4", "club_league_range_div_3",
                                                     "club_league_range_div_2", "club_league_range_div_1"}},
      {0, {{0, -1}}, {""}},
  };
  auto* panel = Open<UIClubLeagueSelectionPanel>("UIClubLeagueSelectionPanel");
  for (const Case& c : cases) {
    // A fresh dictionary for each case, or the five leagues of the first would still be there in
    // the second. The rows can stay blank, since the ranges follow from the leagues alone.
    config->clubLeagueDictionary.emplace();
    for (int32_t i = 0; i < c.leagues; ++i) (*config->clubLeagueDictionary)[i] = ConfigRow{};
    // The same panel is set up again for each case, so its entries must be replaced and not added
    // to.
    panel->Setup(nullptr);
    std::vector<std::pair<int32_t, int32_t>> ranges;
    std::vector<std::string> keys;
    for (const LeagueSelectionData& row : panel->scrollerEntries) {
      ranges.push_back(row.minmaxLeagues);
      keys.push_back(row.leagueLocalisationID);
    }
    EXPECT_EQ(ranges, c.ranges) << c.leagues;
    EXPECT_EQ(keys, c.keys) << c.leagues;
    EXPECT_TRUE(panel->scrollerEntries.front().isAnyOption);
  }

  // Four divisions with icons for three: the fourth shows none.
  panel->leagueSprites.resize(2);
  config->clubLeagueDictionary.emplace();
  for (int32_t i = 0; i < 4; ++i) (*config->clubLeagueDictionary)[i] = ConfigRow{};
  panel->Setup(nullptr);
  // Ids fall from the top of the list: with 4 leagues, entry 1 after the "any" row has id 3 and
  // entry 2 has id 2.
  EXPECT_EQ(panel->scrollerEntries[1].id, 3);
  EXPECT_EQ(panel->scrollerEntries[1].leagueIcon, nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no icon for division 3"));

  panel->ScrollToItem(panel->scrollerEntries[2]);
  EXPECT_EQ(panel->selectedLeague.id, 2);
}

}  // namespace club_pickers_test
