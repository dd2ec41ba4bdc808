// The club search filter of the packaged template against the game's club
// manager: the defaults from the club settings, the lines, what the pickers'
// choices put in the search, close against search, and the type picker.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubConfigurationData.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/CorvellClubsRequirementsHandler.h"
#include "clubs/filter/UIClubSearchFilterPopup.h"
#include "clubs/filter/UIClubTypeFilterPanel.h"
#include "clubs/pages/UIClubLeagueSelectionPanel.h"
#include "clubs/pages/UIClubLocationPanel.h"
#include "clubs/pages/UIClubRequirementsPanel.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "protocol/club_records.pb.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace club_search_filter_test {

using Option = UIClubTypeFilterPanel::ClubTypeFilterOptions;
using Type = RYClubs::ClubInviteType;
using WinningType = WinningsRequirement::WinningType;

// Fixes the player's id, level and experiment answers, so the popup's results rest on what each
// test configures.
class FilterClubManager : public CorvellClubManager {
 public:
  std::string GetUserId() override { return "me"; }
  int32_t GetPlayerLevel() override { return 10; }
  bool ABTestEnabled() override { return true; }
  // Ids are positions in the list: {0, 10000, 50000} gives id 1 the value 10000 and id 2 the value
  // 50000. The new handler replaces the old one whole, so no requirement of an earlier call is
  // left behind.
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

// SetUp leaves five leagues parsed, a club manager whose default type is open, and a canvas. A
// test then changes the defaults through Configure and Settings before Open, since the popup takes
// its starting choices from them.
class ClubSearchFilterTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // Five club leagues: the full range is 0 to 4.
    Load(R"({"clubLeaguesList": [{"id": 0, "clubsCount": 20}, {"id": 1, "clubsCount": 20}, {"id": 2, "clubsCount": 20},
                                 {"id": 3, "clubsCount": 20}, {"id": 4, "clubsCount": 20}]})");
    // Must follow Load, as it parses the league rows just loaded.
    manager->ParseClubLeagueData();
    clubs = CreateObject("Clubs")->AddComponent<FilterClubManager>();
    Configure(true);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    Step(0.0);  // the configuration is the running instance once started
  }
  // Fills in a new settings object on each call, so a test may call it again midway to change the
  // default type.
  void Configure(bool defaultTypeIsOpen) {
    auto settings = std::make_shared<RYClubs::ClubConfigurationData>();
    settings->clubSearchDefaultTypeIsOpen = defaultTypeIsOpen;
    clubs->FillClubConfigurationData(settings);
  }
  void Settings(const protocol::club_settings& settings) {
    // A fatal assertion in a helper ends the helper, not the test that called it. The check still
    // keeps the next line from using a null module.
    ASSERT_NE(clubs->GameServerModule(), nullptr);
    clubs->GameServerModule()->SetClubSearchSettings(settings);
  }
  // Builds club settings that carry a default search. A negative leagueFrom or winningsTo, or an
  // empty location, leaves that part of the filter unset, which differs from sending 0. The signed
  // 64-bit parameters hold -1 as well as the full uint32 range.
  static protocol::club_settings DefaultSearch(std::vector<protocol::club_type> types, std::string location = "",
                                               int64_t leagueFrom = -1, uint32_t leagueTo = 0, int64_t winningsTo = -1) {
    protocol::club_settings settings;
    // Shows the requirements line; tests that pass plain club_settings leave it unset and expect
    // the line hidden.
    settings.set_enable_winnings(true);
    protocol::search_club_filter* filter = settings.mutable_default_search()->mutable_filter();
    for (protocol::club_type type : types) filter->add_types(type);
    if (!location.empty()) filter->set_location(location);
    if (leagueFrom >= 0) {
      filter->mutable_league()->set_from(static_cast<uint32_t>(leagueFrom));
      filter->mutable_league()->set_to(leagueTo);
    }
    if (winningsTo >= 0) {
      // Winnings run from 0 up to winningsTo, so a case varies the upper end alone.
      filter->mutable_winnings()->set_from(0);
      filter->mutable_winnings()->set_to(static_cast<uint32_t>(winningsTo));
    }
    return settings;
  }
  // The popup as the dynamic manager makes it, shown.
  UIClubSearchFilterPopup* Open() {
    // A popup already made is shown again with the choices it holds, which is how a test reopens
    // it. Setting popup to null first gives a fresh one built from the template.
    if (popup == nullptr) {
      engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/UIClubSearchFilterPopup"), canvas_.go);
      popup = go->GetComponent<UIClubSearchFilterPopup>();
    }
    popup->Show();
    Step();
    return popup;
  }
  // A missing label gives a string that matches no expected line, so the test fails with a
  // readable value instead of dereferencing null.
  static std::string Line(const engine::Ref<engine::ui::Text>& label) { return label ? label->text() : "<none>"; }
  // The expected form of a line: the title, a space, then the current choice in colour. The tests
  // pass text ids for both, as the labels show ids here.
  static std::string Coloured(const std::string& title, const std::string& value) {
    return title + " <color=#DADA05>" + value + "</color>";
  }
  template <class T>
  T* Picker() {
    // A bare component on an empty object, without the picker's template. Tests write its
    // selection directly, hand it to the popup and call the matching Set method, so no button
    // press is needed.
    return CreateObject(typeid(T).name())->AddComponent<T>();
  }

  FilterClubManager* clubs = nullptr;
  UIClubSearchFilterPopup* popup = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

// With no default search in the settings, clubSearchDefaultTypeIsOpen decides between OPEN (1) and
// ANY (0). The other choices must come out the same in both rounds.
TEST_F(ClubSearchFilterTest, WithoutADefaultSearchTheConfigurationSetsTheType) {
  for (bool open : {true, false}) {
    Configure(open);
    Settings(protocol::club_settings{});
    // Without this the second round would reopen the first popup with the type already chosen.
    popup = nullptr;
    Open();
    EXPECT_EQ(popup->selectedInviteTypeIndex, static_cast<int32_t>(open ? Option::OPEN : Option::ANY));
    EXPECT_EQ(Line(popup->clubTypeText), Coloured("clubs_club_type_create_tab", open ? "clubs_type_open" : "clubs_requirement_any"));
    EXPECT_EQ(Line(popup->locationText), Coloured("clubs_location_create_tab", "clubs_requirement_any"));
    EXPECT_EQ(Line(popup->leagueText), Coloured("clubs_league_range", "clubs_requirement_any"));
    EXPECT_EQ(Line(popup->requirementText), Coloured("clubs_requirement", "clubs_requirement_userwinnings"));
    // The full range of the five leagues, 0 to 4, is what the league line above shows as "any".
    EXPECT_EQ(popup->selectedLeagueData.minmaxLeagues, (std::pair<int32_t, int32_t>{0, 4}));
    EXPECT_FALSE(popup->requirementsGO->activeSelf());  // enable_winnings unset
  }
}

TEST_F(ClubSearchFilterTest, ADefaultSearchSetsTheChoices) {
  // One default search and what the popup must make of it. No types and both types each give
  // option 0; an unset league and the full range 0 to 4 both read "any". The winnings cases sit on
  // either side of the short form: 499999 is written out as 499,999, while 500000 becomes 500K.
  struct Case {
    std::vector<protocol::club_type> types;
    int64_t leagueFrom;
    uint32_t leagueTo;
    int64_t winningsTo;
    int32_t option;
    std::string league, requirement;
  } cases[] = {
      {{}, -1, 0, -1, 0, "clubs_requirement_any", "clubs_requirement_any"},
      {{protocol::ClubTypeOpen, protocol::ClubTypeInviteOnly}, 0, 4, 499999, 0, "clubs_requirement_any", "499,999"},
      {{protocol::ClubTypeOpen}, 0, 3, 500000, 1, "club_league_range_div_3", "500K"},
      {{protocol::ClubTypeInviteOnly}, 2, 4, -1, 2, "club_league_range_div_4", "clubs_requirement_any"},
      // Closed clubs alone are no option: a fresh popup keeps its 0.
      {{protocol::ClubTypeClosed}, -1, 0, -1, 0, "clubs_requirement_any", "clubs_requirement_any"},
  };
  for (const Case& c : cases) {
    Settings(DefaultSearch(c.types, "FR", c.leagueFrom, c.leagueTo, c.winningsTo));
    popup = nullptr;  // a fresh popup each time
    Open();
    EXPECT_EQ(popup->selectedInviteTypeIndex, c.option) << c.league;
    // The default search's location is the one the search sends: the line shows it.
    EXPECT_EQ(popup->selectedCountryCode, "FR");
    EXPECT_EQ(Line(popup->locationText), Coloured("clubs_location_create_tab", "FR"));
    EXPECT_EQ(Line(popup->leagueText), Coloured("clubs_league_range", c.league));
    EXPECT_EQ(Line(popup->requirementText), Coloured("clubs_requirement", c.requirement));
    EXPECT_TRUE(popup->requirementsGO->activeSelf());
  }
}

TEST_F(ClubSearchFilterTest, PickedChoicesGoIntoTheSearch) {
  // The values the defined requirement below is measured against; its upper bound comes from the
  // entry after 10000.
  clubs->SetRequirementValues({0, 10000, 50000});
  Open();
  // Neither a reload callback nor a tab is needed, as this test does not press search.
  popup->Setup(RYClubs::ClubSearchData(10, true), nullptr, nullptr);

  auto* location = Picker<UIClubLocationPanel>();
  location->selectedLocationID = "ES";
  popup->locationPanel = location;
  popup->SetLocation();
  EXPECT_EQ(popup->clubSearchData.location, "ES");
  EXPECT_EQ(Line(popup->locationText), Coloured("clubs_location_create_tab", "ES"));

  auto* type = Picker<UIClubTypeFilterPanel>();
  type->selectionID = static_cast<int32_t>(Option::INVITE_ONLY);
  popup->clubTypeSelectionPanel = type;
  popup->SetClubType();
  EXPECT_EQ(popup->clubSearchData.inviteTypes, std::vector<Type>{Type::InviteOnly});

  auto* league = Picker<UIClubLeagueSelectionPanel>();
  // The last pair is the league range, and it is what must reach leagueFrom and leagueTo.
  league->selectedLeague = {3, false, "club_league_range_div_3", nullptr, {3, 4}};
  popup->leagueSelectionPanel = league;
  popup->SetLeagues();
  EXPECT_EQ(popup->clubSearchData.leagueFrom, 3u);
  EXPECT_EQ(popup->clubSearchData.leagueTo, 4u);

  // AnyValue must give 0 and 0. A defined 10000 starts at 10000 and ends at 50001, one above the
  // next value in the list, 50000.
  struct Case {
    WinningsRequirement requirement;
    uint32_t from, to;
  } cases[] = {{{0, WinningType::AnyValue, 0}, 0, 0}, {{2, WinningType::DefinedValue, 10000}, 10000, 50001}};
  auto* requirement = Picker<UIClubRequirementsPanel>();
  popup->requirementsPanel = requirement;
  for (const Case& c : cases) {
    requirement->selectedRequirement = c.requirement;
    popup->SetRequirements();
    EXPECT_EQ(popup->clubSearchData.requirementsFrom, c.from);
    EXPECT_EQ(popup->clubSearchData.requirementsTo, c.to);
  }
}

// Walks one popup through pick and close, pick and search, pick and close again, then a wipe. The
// choices a close returns to are empty at first and FR once a search has been made.
TEST_F(ClubSearchFilterTest, CloseGoesBackToTheChoicesInForceWhileSearchKeepsTheNewOnes) {
  Settings(protocol::club_settings{});
  Open();
  bool reloaded = false;
  // The callback captures a local by reference, so it must not run after the test body ends.
  popup->Setup(RYClubs::ClubSearchData(10, true), [&] { reloaded = true; }, nullptr);
  auto* location = Picker<UIClubLocationPanel>();
  popup->locationPanel = location;

  location->selectedLocationID = "ES";
  popup->SetLocation();
  Step();
  popup->Signal_OnButtonClose();
  // The search data goes back too: a later reload of the tab must not search in Spain.
  EXPECT_EQ(popup->clubSearchData.location, "");
  Step();
  Open();
  EXPECT_EQ(popup->selectedCountryCode, "");
  EXPECT_EQ(Line(popup->locationText), Coloured("clubs_location_create_tab", "clubs_requirement_any"));

  location->selectedLocationID = "FR";
  popup->SetLocation();
  Step();
  popup->Signal_OnSearchRelease();
  EXPECT_TRUE(reloaded);
  // Search moves the fallback: from here a close returns to FR, no longer to the empty location.
  EXPECT_EQ(popup->cachedSelectedCountryCode, "FR");
  Step();
  Open();
  EXPECT_EQ(Line(popup->locationText), Coloured("clubs_location_create_tab", "FR"));
  // A pick cancelled after that search leaves the search's data as it was.
  location->selectedLocationID = "IT";
  popup->SetLocation();
  Step();
  popup->Signal_OnButtonClose();
  EXPECT_EQ(popup->clubSearchData.location, "FR");

  // Leaving the tab wipes the choices back to the defaults.
  popup->WipeCachedData(10);
  // The flag is cleared by hand so that the next opening takes the default location again.
  popup->alreadySelectedLocation = false;
  Open();
  EXPECT_EQ(popup->selectedCountryCode, "");
  // Ten is the number given to Setup and WipeCachedData, as against the 50 in the popup's own
  // initialiser.
  EXPECT_EQ(popup->clubSearchData.count, 10u);
}

TEST_F(ClubSearchFilterTest, TheTypePickerMapsOptionsToAdmissionTypes) {
  EXPECT_EQ(UIClubTypeFilterPanel::InviteTypesOf(0), (std::vector<Type>{Type::Open, Type::InviteOnly}));
  EXPECT_EQ(UIClubTypeFilterPanel::InviteTypesOf(1), std::vector<Type>{Type::Open});
  EXPECT_EQ(UIClubTypeFilterPanel::InviteTypesOf(2), std::vector<Type>{Type::InviteOnly});
  // The first number past the known options searches no type at all, whereas the label lookup
  // below falls back to "any" for an unknown index.
  EXPECT_TRUE(UIClubTypeFilterPanel::InviteTypesOf(3).empty());
  EXPECT_EQ(UIClubSearchFilterPopup::GetLocalisedIDOfSelectedOptions(7), "clubs_requirement_any");

  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/UIClubTypeFilterPanel"), canvas_.go);
  auto* panel = go->GetComponent<UIClubTypeFilterPanel>();
  // Fatal, because the lines below index the highlights up to 2.
  ASSERT_EQ(panel->selectionBGs.size(), 3u);
  panel->Show();
  panel->Setup(2);
  EXPECT_FALSE(panel->selectionBGs[0]->activeSelf());
  EXPECT_TRUE(panel->selectionBGs[2]->activeSelf());
  // A non-empty action, so that finding it null after Reset proves Reset dropped it.
  panel->confirmAction = [] {};
  // Makes the default ANY, so Reset has to move the selection from 2 to 0.
  Configure(false);
  panel->Reset();
  EXPECT_EQ(panel->selectionID, 0);
  EXPECT_TRUE(panel->selectionBGs[0]->activeSelf());
  EXPECT_EQ(panel->confirmAction, nullptr);
}

}  // namespace club_search_filter_test
